#pragma once

#include "media/MidiPlayer.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

// The music host's player on FluidSynth: one synthesizer for the whole run, its SoundFont loaded
// once on a thread of its own, and one MIDI file player at a time on that synthesizer. The audio
// device pulls the sound with render().
//
// The calls of the MidiPlayer interface come from one thread (the user-interface thread) and never
// wait for the synthesizer: they read the file (a few kilobytes) and leave a command that render()
// carries out before its next samples. So the state they report is the state asked for, except
// that the end of the last play (or a file the synthesizer cannot parse) shows as Stopped as soon
// as render() has met it.
//
// While the SoundFont is still loading the player is "opening" (PlayState::Other): it remembers
// the file name and whether the track should play, and starts it as soon as the SoundFont is in.
// Auto-start is on and the initial play count is 20; a track plays that many times and then the
// player reports Stopped at the end of its last play. A count set while a track plays applies to
// that track too. stop() ends the notes at once; play() after a stop, or after the track ended by
// itself, starts it again from its beginning with the play count in force then; the same file name
// again does the same. A track change only replaces the file player: the SoundFont stays. A
// missing or unplayable file, a missing or broken SoundFont, and a player built without a device
// (`sampleRate` 0) are silent and report Stopped.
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

    // True while nothing sounds and nothing will until the next command: render() then writes
    // zeros without running the synthesizer. Read by the audio thread.
    bool quiet() const { return load_ == Load::Failed || quiet_; }
    // Called (on the calling thread) each time a command has been given, for an audio device that
    // sleeps while the player is quiet.
    void setWakeUp(std::function<void()> wakeUp) { wakeUp_ = std::move(wakeUp); }

    // Loads the SoundFont on the calling thread if that has not happened yet, else waits for the
    // loading thread. True when the SoundFont is usable.
    bool finishLoading();

    // Carries out the commands given meanwhile, then writes `frames` frames of interleaved 16-bit
    // stereo at the player's sample rate into `out`: the music, or silence. Called by the audio
    // thread (one thread at a time). Once nothing has sounded for a quarter of a second (no track,
    // every note and the reverb's tail died away) it writes zeros without running the
    // synthesizer, until the next command.
    void render(std::int16_t* out, int frames);

private:
    enum class Load { Pending, Ready, Failed };
    struct Command {
        enum Kind { Start, Stop, Count } kind;
        QByteArray track; // Start
        int count = 0; // Start, Count
        quint64 generation = 0; // Start
    };

    // Runs on the loading thread (or in finishLoading).
    void load();
    // The calling thread's side.
    void start();
    void send(Command command);
    // The rendering side.
    void apply(const Command& command);
    void startPlayer(const Command& command);
    void stopPlayer();
    static int onTick(void* data, int tick);

    const int sampleRate_;
    const QString soundFont_;
    std::atomic<Load> load_ { Load::Pending };
    std::once_flag loadOnce_;
    std::thread loader_;
    _fluid_hashtable_t* settings_ = nullptr; // set by load(), freed by the destructor

    // The calling thread's side.
    QString fileName_;
    QByteArray track_;
    int playCount_ = 20;
    bool playing_ = false; // a track was started and not stopped since
    quint64 generation_ = 0; // of the latest start

    // Between the two sides.
    std::mutex commandsMutex_;
    std::vector<Command> commands_; // guarded by commandsMutex_
    std::atomic<bool> quiet_ { false }; // set with commandsMutex_ held
    std::function<void()> wakeUp_;
    std::atomic<_fluid_synth_t*> synth_ { nullptr }; // published once the SoundFont is in
    std::atomic<quint64> ended_ { 0 }; // generation whose track has ended by itself

    // The rendering side.
    std::vector<Command> applying_;
    _fluid_player_t* player_ = nullptr;
    quint64 playerGeneration_ = 0;
    int playsWanted_ = 1; // counting the plays of the file player
    int playsStarted_ = 0;
    int lastTick_ = -1;
    int quietFrames_ = 0; // rendered in a row with nothing sounding
    std::vector<float> scratch_; // render()'s float samples
};
