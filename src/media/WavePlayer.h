#pragma once

#include <QByteArray>

// Plays a complete WAV file image from memory and returns only when the sound has ended, so the
// caller's handler (and with it every timer and input of the program) waits for the sound.
// An empty buffer plays nothing; a buffer that is not a valid WAV image plays nothing and never
// crashes; without an audio device every call is silent. Music plays on meanwhile.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    virtual void play(const QByteArray& wavImage) = 0;
};

// Plays nothing, at once.
class SilentWavePlayer final : public WavePlayer {
public:
    void play(const QByteArray&) override { }
};
