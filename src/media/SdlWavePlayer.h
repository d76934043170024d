#pragma once

#include "media/WavePlayer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// The state of SdlAudio's device that the effects need: whether it is open, and the lock that the
// thread which opens and closes it holds while it does so.
struct SdlDevice {
    // Held while the device is opened or closed, and while an effect plays on it.
    std::mutex mutex;
    std::atomic<bool> open { false };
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
