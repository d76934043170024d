/*
 * Turns inotify events on folders into one answer: has a listed socket come into being? The paths
 * come from the environment or the caller, and the constructor opens one inotify descriptor and
 * tries to watch the folders around them. Once that descriptor is readable, socketAppeared()
 * drains the queue, compares the events with the paths and has addWatches() follow folders that
 * came or went. watched_ ties the kernel's watch descriptors to folder names and has to mirror
 * what the kernel still watches, because both methods rely on it.
 */
#include "media/sdl/ServerSocketWatch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

namespace {

// IN_ONLYDIR makes adding a watch fail when the path is not a folder. Removal needs no flag here,
// as the kernel reports the end of a watch with IN_IGNORED unasked.
constexpr std::uint32_t folderEvents = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool exists(const std::string& path)
{
    // Any kind of file at the path counts; no connection is tried.
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0;
}

std::string environment(const char* name)
{
    // An unset variable and an empty one both come back as "", so callers need to test for
    // emptiness alone.
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::vector<std::string> ServerSocketWatch::socketsFromEnvironment()
{
    std::vector<std::string> sockets;
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    const auto add = [&sockets](const std::string& path) {
        // Drops relative names, a lone "/", remote servers such as "tcp:host" and duplicates.
        // "unix:/tmp/a tcp:host" thus leaves just "/tmp/a".
        if (path.size() > 1 && path.front() == '/'
            && std::find(sockets.begin(), sockets.end(), path) == sockets.end())
            sockets.push_back(path);
    };

    // PulseAudio: PULSE_SERVER is a list of servers; the local ones are "unix:/path" or a path.
    const std::string pulseServer = environment("PULSE_SERVER");
    // A PULSE_SERVER that is set wins even if it names no local socket: the default paths below
    // are then not added.
    if (!pulseServer.empty()) {
        std::istringstream servers(pulseServer);
        std::string server;
        while (servers >> server)
            add(server.rfind("unix:", 0) == 0 ? server.substr(5) : server);
    } else if (const std::string pulseRuntime = environment("PULSE_RUNTIME_PATH");
               !pulseRuntime.empty()) {
        add(pulseRuntime + "/native");
    } else if (!runtime.empty()) {
        add(runtime + "/pulse/native");
    }

    // PipeWire: PIPEWIRE_REMOTE names the socket, in PIPEWIRE_RUNTIME_DIR or the runtime folder.
    std::string remote = environment("PIPEWIRE_REMOTE");
    if (remote.empty())
        remote = "pipewire-0";
    if (remote.front() == '/') {
        add(remote);
    } else {
        std::string folder = environment("PIPEWIRE_RUNTIME_DIR");
        if (folder.empty())
            folder = runtime;
        if (!folder.empty())
            add(folder + "/" + remote);
    }
    return sockets;
}

ServerSocketWatch::ServerSocketWatch()
    : ServerSocketWatch(socketsFromEnvironment())
{
}

ServerSocketWatch::ServerSocketWatch(std::vector<std::string> sockets)
    : sockets_(std::move(sockets))
{
    if (sockets_.empty())
        return;
    // Non-blocking mode is what lets the read loop in socketAppeared() end once the queue is
    // empty. Close-on-exec keeps the descriptor out of programs this process starts.
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    addWatches();
    // With no watch in place the descriptor could never become readable, so fd() reports -1
    // instead.
    if (fd_ >= 0 && watched_.empty()) {
        ::close(fd_);
        fd_ = -1;
    }
}

ServerSocketWatch::~ServerSocketWatch()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool ServerSocketWatch::watching(const std::string& folder) const
{
    return std::any_of(watched_.begin(), watched_.end(),
        [&folder](const Watched& w) { return w.folder == folder; });
}

// Each socket's folder where it exists, else the folder above it (for the folder's creation).
void ServerSocketWatch::addWatches()
{
    if (fd_ < 0)
        return;
    for (const std::string& socket : sockets_) {
        const std::string folder = folderOf(socket);
        // Nearest folder first, stopping at the first that is or can be watched. If
        // /run/user/1000/pulse is missing, /run/user/1000 gets the watch. A later call, once pulse
        // exists, adds pulse and keeps the other, so repeated calls are harmless.
        for (const std::string& candidate : { folder, folderOf(folder) }) {
            if (watching(candidate))
                break;
            const int descriptor = inotify_add_watch(fd_, candidate.c_str(), folderEvents);
            if (descriptor >= 0) {
                watched_.push_back({ descriptor, candidate });
                break;
            }
        }
    }
}

bool ServerSocketWatch::socketAppeared()
{
    if (fd_ < 0)
        return false;
    bool appeared = false;
    bool foldersChanged = false;
    std::vector<std::string> toLookFor; // sockets whose folder has just come
    alignas(inotify_event) std::array<char, 4096> buffer {};
    for (;;) {
        const ssize_t length = ::read(fd_, buffer.data(), buffer.size());
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            inotify_event event {};
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* name = buffer.data() + at + sizeof event;
            // Advances before any `continue` below, or the loop would stay on the same event.
            // event.len counts the name with its padding.
            at += static_cast<ssize_t>(sizeof event + event.len);
            const int wd = event.wd; // the event has a flexible array member: not for a lambda
            // The kernel has already dropped an ignored watch, so a stale entry would make
            // watching() claim the folder and addWatches() skip it. An overflow event carries
            // descriptor -1 and matches no entry.
            if (event.mask & (IN_IGNORED | IN_Q_OVERFLOW)) {
                // A watched folder has gone (or events were lost): watch anew, and look.
                watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                   [wd](const Watched& w) { return w.descriptor == wd; }),
                    watched_.end());
                foldersChanged = true;
                // A lost event may have been the socket's creation, so an overflow counts as an
                // appearance without proof.
                appeared = appeared || (event.mask & IN_Q_OVERFLOW);
                continue;
            }
            const auto where = std::find_if(watched_.begin(), watched_.end(),
                [wd](const Watched& w) { return w.descriptor == wd; });
            // Without a name (len 0), `name` would point at the next event or past the data.
            if (where == watched_.end() || event.len == 0)
                continue;
            const std::string path = where->folder + "/" + name;
            for (const std::string& socket : sockets_) {
                if (path == socket)
                    appeared = true;
                // The socket's folder has come: watch it, and the socket may be in it already.
                if ((event.mask & IN_ISDIR) && path == folderOf(socket)) {
                    foldersChanged = true;
                    toLookFor.push_back(socket);
                }
            }
        }
    }
    if (foldersChanged)
        addWatches();
    // Looked for only once the folder is watched, so a socket made in between is not missed.
    for (const std::string& socket : toLookFor)
        appeared = appeared || exists(socket);
    return appeared;
}
