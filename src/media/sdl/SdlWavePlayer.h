#pragma once

#include "media/WavePlayer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

// Plays a WAV image from memory on one mixer channel of the open SDL2_mixer device and waits until
// it has been heard: until the mixer has finished the channel plus one audio buffer (the time the
// last mixed samples need to reach the device), and never before the sound's own length has
// passed since the call. Built by SdlAudio; with no device (`deviceOpen` false) it plays nothing.
class SdlWavePlayer final : public WavePlayer {
public:
    // bufferFrames: the device's buffer in sample frames, as opened.
    SdlWavePlayer(bool deviceOpen, int bufferFrames);
    ~SdlWavePlayer() override;

    void play(const QByteArray& wavImage) override;

private:
    static void channelFinished(int channel);

    bool open_;
    int bufferFrames_;
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = true; // guarded by mutex_
};
