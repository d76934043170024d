#include "media/sdl/FluidMidiPlayer.h"

#include <QFile>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The program shows no message about music: FluidSynth's own log lines stay out of the terminal.
void quietFluidSynth()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

// The whole file when it can be read and starts like a standard MIDI file; empty otherwise.
QByteArray readTrack(const QString& path)
{
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.size() < 14 || !bytes.startsWith("MThd"))
        return {};
    return bytes;
}

// Asks the kernel to read the whole file into its page cache, without waiting and without taking
// memory of the program: the audio thread then never waits for the disk when a track picks an
// instrument whose samples are not loaded yet.
void readAhead(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    ::close(fd);
}

} // namespace

FluidMidiPlayer::FluidMidiPlayer(int sampleRate, const QString& soundFont, Loading loading)
    : sampleRate_(sampleRate)
    , soundFont_(soundFont)
{
    quietFluidSynth();
    if (sampleRate_ <= 0) {
        load_ = Load::Failed;
        return;
    }
    if (loading == Loading::Background)
        loader_ = std::thread([this] { std::call_once(loadOnce_, [this] { load(); }); });
}

FluidMidiPlayer::~FluidMidiPlayer()
{
    if (loader_.joinable())
        loader_.join();
    fluid_synth_t* synth = synth_.load();
    if (player_)
        delete_fluid_player(player_);
    if (synth)
        delete_fluid_synth(synth);
    if (settings_)
        delete_fluid_settings(settings_);
}

QString FluidMidiPlayer::chosenSoundFont()
{
    const QString chosen = qEnvironmentVariable("METRIVO_SOUNDFONT");
    if (!chosen.isEmpty())
        return chosen;
    return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

bool FluidMidiPlayer::finishLoading()
{
    if (load_ == Load::Failed)
        return false;
    std::call_once(loadOnce_, [this] { load(); });
    return load_ == Load::Ready;
}

void FluidMidiPlayer::load()
{
    // Everything slow happens here: the user-interface thread and the audio thread never wait for
    // the SoundFont.
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    if (settings) {
        fluid_settings_setnum(settings, "synth.sample-rate", sampleRate_);
        fluid_settings_setnum(settings, "synth.gain", gain);
        // Our tracks are a few voices at a time; the chorus costs CPU for little.
        fluid_settings_setint(settings, "synth.polyphony", 96);
        fluid_settings_setint(settings, "synth.chorus.active", 0);
        // Only the samples of the instruments the channels have selected are in memory, not the
        // whole SoundFont's (5.5 MiB of TimGM6mb): the music sounds the same. They are read when
        // a track changes instrument, from the page cache that readAhead() fills.
        fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
        // The file player counts time in rendered samples, not by the clock: a track lasts
        // exactly its length in samples, however late the device pulls them.
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        synth = new_fluid_synth(settings);
    }
    const QByteArray path = QFile::encodeName(soundFont_);
    readAhead(path);
    if (!synth || path.isEmpty()
        || fluid_synth_sfload(synth, path.constData(), 1) == FLUID_FAILED) {
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
        load_ = Load::Failed;
        std::lock_guard lock(commandsMutex_);
        commands_.clear();
        return;
    }
    settings_ = settings;
    // From here render() plays: first the commands given while the SoundFont was loading.
    synth_ = synth;
    load_ = Load::Ready;
}

void FluidMidiPlayer::send(Command command)
{
    if (load_ == Load::Failed)
        return;
    {
        std::lock_guard lock(commandsMutex_);
        // A start or a stop makes every command before it moot, so the list stays short however
        // long nothing renders (while there is no audio device).
        if (command.kind != Command::Count)
            commands_.clear();
        commands_.push_back(std::move(command));
        quiet_ = false;
    }
    if (wakeUp_)
        wakeUp_();
}

void FluidMidiPlayer::start()
{
    if (track_.isEmpty()) {
        playing_ = false;
        send({ Command::Stop, {}, 0, 0 });
        return;
    }
    playing_ = true;
    send({ Command::Start, track_, playCount_, ++generation_ });
}

void FluidMidiPlayer::setFileName(const QString& path)
{
    fileName_ = path;
    // A track is a few kilobytes: reading it again is cheap, and the SoundFont stays loaded.
    track_ = readTrack(path);
    start();
}

void FluidMidiPlayer::setPlayCount(int count)
{
    playCount_ = count;
    // Also for the track playing now.
    send({ Command::Count, {}, count, 0 });
}

void FluidMidiPlayer::play()
{
    if (playState() == PlayState::Playing)
        return;
    start();
}

void FluidMidiPlayer::stop()
{
    playing_ = false;
    send({ Command::Stop, {}, 0, 0 });
}

MidiPlayer::PlayState FluidMidiPlayer::playState() const
{
    switch (load_.load()) {
    case Load::Pending:
        return PlayState::Other;
    case Load::Failed:
        return PlayState::Stopped;
    case Load::Ready:
        break;
    }
    return playing_ && ended_ != generation_ ? PlayState::Playing : PlayState::Stopped;
}

void FluidMidiPlayer::render(std::int16_t* out, int frames)
{
    fluid_synth_t* synth = synth_;
    if (!synth) {
        std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(std::int16_t));
        return;
    }
    bool quiet = false;
    {
        // Held only to take the commands: the caller's thread never waits for the synthesis.
        std::lock_guard lock(commandsMutex_);
        applying_.swap(commands_);
        if (!applying_.empty())
            quietFrames_ = 0;
        quiet = quietFrames_ >= sampleRate_ / 4;
        quiet_ = quiet;
    }
    for (const Command& command : applying_)
        apply(command);
    applying_.clear();

    // Nothing sounds and nothing will until the next command: the synthesizer (its reverb too) is
    // not run on silence.
    if (quiet) {
        std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(std::int16_t));
        return;
    }

    // Rendered as floats and rounded here without dither, so silence is exact zeros.
    scratch_.resize(static_cast<size_t>(frames) * 2);
    fluid_synth_write_float(synth, frames, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
    int any = 0;
    for (size_t i = 0; i < scratch_.size(); ++i) {
        const float v = std::clamp(scratch_[i] * 32768.0F, -32768.0F, 32767.0F);
        out[i] = static_cast<std::int16_t>(std::lround(v));
        any |= out[i];
    }
    // Quiet: no track, no voice, and the reverb's tail has died away below the last bit.
    if (!player_ && any == 0 && fluid_synth_get_active_voice_count(synth) == 0)
        quietFrames_ += frames;
    else
        quietFrames_ = 0;

    // The last play has ended (or the file could not be parsed).
    if (player_ && fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) {
        ended_ = playerGeneration_;
        stopPlayer();
    }
}

void FluidMidiPlayer::apply(const Command& command)
{
    switch (command.kind) {
    case Command::Start:
        startPlayer(command);
        break;
    case Command::Stop:
        stopPlayer();
        break;
    case Command::Count:
        playsWanted_ = std::max(command.count, 1);
        // FluidSynth's loop count is the number of plays still to begin.
        if (player_)
            fluid_player_set_loop(player_, std::max(playsWanted_ - playsStarted_, 0));
        break;
    }
}

void FluidMidiPlayer::startPlayer(const Command& command)
{
    stopPlayer();
    player_ = new_fluid_player(synth_);
    playerGeneration_ = command.generation;
    if (!player_) {
        ended_ = playerGeneration_;
        return;
    }
    // The player keeps its own copy of the bytes. Its loop count is the number of plays (never
    // endless: a file it cannot parse is tried that many times and no more).
    fluid_player_add_mem(
        player_, command.track.constData(), static_cast<size_t>(command.track.size()));
    playsWanted_ = std::max(command.count, 1);
    playsStarted_ = 0;
    lastTick_ = -1;
    fluid_player_set_loop(player_, playsWanted_);
    fluid_player_set_tick_callback(player_, &FluidMidiPlayer::onTick, this);
    fluid_player_play(player_);
}

// Runs inside render() at each step of the file player. FluidSynth would go on reporting
// "playing" for some seconds after the last play, until the last notes and the room have died
// away; the track has ended when its last play reaches the end of the file, so the player stops
// there.
int FluidMidiPlayer::onTick(void* data, int tick)
{
    auto* self = static_cast<FluidMidiPlayer*>(data);
    // The first tick of the first play; then the file starts again from tick 0 for each play.
    if (self->lastTick_ < 0 || tick < self->lastTick_)
        ++self->playsStarted_;
    self->lastTick_ = tick;
    if (self->playsStarted_ >= self->playsWanted_
        && tick >= fluid_player_get_total_ticks(self->player_))
        fluid_player_stop(self->player_);
    return FLUID_OK;
}

void FluidMidiPlayer::stopPlayer()
{
    if (!player_)
        return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
    fluid_synth_t* synth = synth_;
    // Held notes stop now; a pedal the track left down does not keep them.
    for (int channel = 0; channel < 16; ++channel)
        fluid_synth_cc(synth, channel, 64, 0);
    fluid_synth_all_notes_off(synth, -1);
}
