#pragma once

#include "media/WavePlayer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// The state of SdlAudio's device that the effects need: whether it is open, the lock that the
// thread which opens and closes it holds while it does so, and the audio thread's sleep.
//
// While nothing sounds, the audio thread sleeps in the mixer's callback (a second at most at a
// time) rather than mixing silence forty times a second. It holds SDL's audio lock meanwhile, so
// whoever is about to make a sound or to call into the mixer first marks itself busy and wakes it
// (an Awake); the music wakes it by itself when it is given a command.
struct SdlDevice {
    // Held while the device is opened or closed, and while an effect plays on it.
    std::mutex mutex;
    std::atomic<bool> open { false };

    // Keeps the audio thread from sleeping for its lifetime, and wakes it now.
    class Awake {
    public:
        explicit Awake(SdlDevice& device)
            : device_(device)
        {
            ++device_.busy_;
            device_.wake();
        }
        ~Awake() { --device_.busy_; }
        Awake(const Awake&) = delete;
        Awake& operator=(const Awake&) = delete;

    private:
        SdlDevice& device_;
    };

    // Wakes the audio thread if it sleeps (after whatever would keep it awake has been set).
    void wake()
    {
        {
            // Taken and let go: a sleeper that has just found nothing to do is waiting by now,
            // and hears the call.
            std::lock_guard lock(sleepMutex_);
        }
        wakeUp_.notify_all();
    }

    // Called by the audio thread in the mixer's callback: sleeps while `quiet` holds and nobody
    // is busy, for `longest` at most.
    template <typename Quiet> void sleepWhileQuiet(Quiet quiet, std::chrono::milliseconds longest)
    {
        std::unique_lock lock(sleepMutex_);
        wakeUp_.wait_for(lock, longest, [&] { return busy_ > 0 || !quiet(); });
    }

private:
    std::atomic<int> busy_ { 0 };
    std::mutex sleepMutex_;
    std::condition_variable wakeUp_;
};

// Plays a WAV image from memory on one mixer channel of the open SDL2_mixer device and waits until
// it has been heard: until the mixer has finished the channel plus one audio buffer (the time the
// last mixed samples need to reach the device), and never before the sound's own length has
// passed since the call. Built by SdlAudio. While there is no device (none yet, lost, or being
// opened again at that moment) it plays nothing and returns at once.
class SdlWavePlayer final : public WavePlayer {
public:
    // bufferFrames: the device's buffer in sample frames, as opened.
    SdlWavePlayer(SdlDevice& device, int bufferFrames);
    ~SdlWavePlayer() override;

    void play(const QByteArray& wavImage) override;

    // Called by SdlAudio each time it has opened the device, with the device's mutex held.
    void deviceOpened();

private:
    static void channelFinished(int channel);
    void playOnDevice(const QByteArray& wavImage);

    SdlDevice& device_;
    int bufferFrames_;
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = true; // guarded by mutex_
};
