#pragma once

#include <string>
#include <vector>

// Notices a sound server coming (back): watches, with inotify, the folders in which the sockets of
// PulseAudio (pipewire-pulse too) and PipeWire appear, `pulse/native` and `pipewire-0` in the
// runtime folder (XDG_RUNTIME_DIR), or where PULSE_SERVER, PIPEWIRE_RUNTIME_DIR and
// PIPEWIRE_REMOTE put them. A server that starts binds its socket anew, which shows as the
// socket's creation; a folder that is missing yet (`pulse/`) is watched for from the folder
// above it. Nothing runs meanwhile: the kernel queues the events on a file descriptor that the
// caller polls, so a machine that never has a sound server pays nothing for it.
class ServerSocketWatch {
public:
    // Watches the sockets the environment names. Without a runtime folder (or without inotify)
    // there is nothing to watch and fd() is -1.
    ServerSocketWatch();
    // Watches exactly these socket paths (absolute).
    explicit ServerSocketWatch(std::vector<std::string> sockets);
    ~ServerSocketWatch();
    ServerSocketWatch(const ServerSocketWatch&) = delete;
    ServerSocketWatch& operator=(const ServerSocketWatch&) = delete;

    // The descriptor to poll for reading, or -1.
    int fd() const { return fd_; }
    // Reads what has happened since the last call, without waiting; true when one of the sockets
    // was created (or moved into place) meanwhile.
    bool socketAppeared();

    // The socket paths the environment names, in the order given above (for tests).
    static std::vector<std::string> socketsFromEnvironment();

private:
    struct Watched {
        int descriptor = -1;
        std::string folder;
    };
    void addWatches();
    bool watching(const std::string& folder) const;

    int fd_ = -1;
    std::vector<std::string> sockets_;
    std::vector<Watched> watched_;
};
