#pragma once

#include "media/MidiPlayer.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

// The music host's player on FluidSynth: one synthesizer for the whole run, its SoundFont loaded
// once on a thread of its own, and one MIDI file player at a time on that synthesizer. The audio
// device pulls the sound with render(); nothing here waits for the device.
//
// While the SoundFont is still loading the player is "opening" (PlayState::Other): it remembers
// the file name and whether the track should play, and starts it as soon as the SoundFont is in.
// Auto-start is on and the initial play count is 20; a track plays that many times and then the
// player reports Stopped at the end of its last play. A count set while a track plays applies to
// that track too. stop() silences it at once; play() after a
// stop, or after the track ended by itself, starts it again from its beginning with the play count
// in force then; the same file name again does the same. A track change only replaces the file
// player: the SoundFont stays. A missing or unplayable file, a missing or broken SoundFont, and a
// player built without a device (`sampleRate` 0) are silent and report Stopped.
//
// All calls but render() come from one thread (the user-interface thread).
class FluidMidiPlayer final : public MidiPlayer {
public:
    // Background: the SoundFont loads on a thread started here. Deferred: nothing loads until
    // finishLoading() is called (tests use it to see the opening state).
    enum class Loading { Background, Deferred };

    // The synthesizer's master gain: the music's loudest passage of our tracks stays below
    // -10 dBFS, which leaves room for an effect on top (see SdlAudio).
    static constexpr float gain = 0.8F;

    FluidMidiPlayer(
        int sampleRate, const QString& soundFont, Loading loading = Loading::Background);
    ~FluidMidiPlayer() override;
    FluidMidiPlayer(const FluidMidiPlayer&) = delete;
    FluidMidiPlayer& operator=(const FluidMidiPlayer&) = delete;

    // The SoundFont the program uses: the file METRIVO_SOUNDFONT names when it is set, else
    // Debian's TimGM6mb (a small General MIDI set), whatever other SoundFonts the system has.
    static QString chosenSoundFont();

    void setFileName(const QString& path) override;
    QString fileName() const override { return fileName_; }
    void setPlayCount(int count) override;
    void play() override;
    void stop() override;
    PlayState playState() const override;

    // Loads the SoundFont on the calling thread if that has not happened yet, else waits for the
    // loading thread; then starts the track asked for meanwhile. True when the SoundFont is usable.
    bool finishLoading();

    // Writes `frames` frames of interleaved 16-bit stereo at the player's sample rate into `out`:
    // the music, or silence. Called by the audio thread.
    void render(std::int16_t* out, int frames);

private:
    enum class Load { Pending, Ready, Failed };

    // Runs on the loading thread (or in finishLoading).
    void load();
    // With mutex_ held: replaces the file player by a new one on the track, playing.
    void startLocked();
    static int onTick(void* data, int tick);
    // With mutex_ held: drops the file player and silences the notes it left sounding.
    void stopLocked();

    const int sampleRate_;
    const QString soundFont_;
    QString fileName_;

    mutable std::mutex mutex_;
    int playCount_ = 20; // guarded by mutex_
    std::atomic<Load> load_ { Load::Pending };
    QByteArray track_; // guarded by mutex_: the file's bytes, read when the name is set
    bool wanted_ = false; // guarded by mutex_: play once the SoundFont is in
    _fluid_hashtable_t* settings_ = nullptr; // guarded by mutex_ (with the two below)
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    int playsWanted_ = 1; // guarded by mutex_ (with the two below): counting the plays
    int playsStarted_ = 0;
    int lastTick_ = -1;
    std::vector<float> scratch_; // guarded by mutex_: render()'s float samples
    std::once_flag loadOnce_;
    std::thread loader_;
};
