#pragma once

#include "media/MidiPlayer.h"

struct _Mix_Music;

// The music host's player on SDL2_mixer (MIDI through FluidSynth). Opening a file happens inside
// setFileName, so the player is never seen "opening": it is Playing or Stopped. Auto-start is on
// and the initial play count is 20. stop() halts the track at once; play() after a stop, or after
// the track ended by itself, starts it again from its beginning with the play count in force at
// that moment. Setting the file name it already has restarts the track the same way, without
// opening the file again. A missing or unplayable file is silent and leaves the player Stopped
// (a file that FluidSynth only rejects once it reads it: within a few audio buffers). With no
// device (`deviceOpen` false) the player is always Stopped.
class SdlMidiPlayer final : public MidiPlayer {
public:
    explicit SdlMidiPlayer(bool deviceOpen);
    ~SdlMidiPlayer() override;
    SdlMidiPlayer(const SdlMidiPlayer&) = delete;
    SdlMidiPlayer& operator=(const SdlMidiPlayer&) = delete;

    void setFileName(const QString& path) override;
    QString fileName() const override { return fileName_; }
    void setPlayCount(int count) override { playCount_ = count; }
    void play() override;
    void stop() override;
    PlayState playState() const override;

private:
    // Halts and lets go of the track.
    void release();

    bool open_;
    QString fileName_;
    int playCount_ = 20;
    _Mix_Music* music_ = nullptr;
};
