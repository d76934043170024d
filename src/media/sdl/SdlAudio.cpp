#include "media/sdl/SdlAudio.h"

#include "media/sdl/FluidMidiPlayer.h"
#include "media/sdl/SdlWavePlayer.h"
#include "media/sdl/ServerSocketWatch.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// 44.1 kHz (SdlAudio::sampleRate), 16 bit, stereo. 1024 frames a buffer (23 ms) keeps an effect's
// start within about one buffer of the click while leaving the audio thread enough room for
// FluidSynth.
constexpr int channels = 2;
constexpr int bufferFrames = 1024;
constexpr std::chrono::milliseconds longestSleep { 1000 };

// libasound writes its complaints straight to stderr ("ALSA lib ... cannot find card '0'", eight
// lines at every start on a machine without a sound card, and again at every attempt to open the
// device). SDL reports the failure that counts through SDL_GetError, which reportOnce() passes on.
void quietAlsa(const char*, int, const char*, int, const char*, ...)
{
}

// The failures that only mean "no sound here": no card, no server, no such back-end.
bool meansNoDevice(const char* error)
{
    static constexpr std::array<const char*, 6> noDevice { "No such file or directory",
        "No such device", "not available", "No available audio device", "Connection refused",
        "Connection terminated" };
    for (const char* text : noDevice) {
        if (std::strstr(error, text))
            return true;
    }
    return false;
}

// A failure to open the device that the user should know of (a card that is busy or that we may
// not use, say) goes to stderr once a run, in one line; a machine without sound stays quiet.
// Called only while the device has never been open.
void reportOnce()
{
    static std::atomic<bool> reported { false };
    const char* error = SDL_GetError();
    if (!error || !*error || meansNoDevice(error) || reported.exchange(true))
        return;
    std::fprintf(stderr, "metrivo: geen geluid: %s\n", error);
}

// SDL's PipeWire back-end waits in SDL_OpenAudioDevice, without end, until its stream is linked to
// a sink, which only a session manager (WirePlumber) does; a server without one (still starting,
// or its session manager gone) would hold the keeper there, and the program's exit with it. Such a
// server has no default sink: the device is then not opened, but tried again as a missing one.
bool sinkChosen()
{
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "pipewire") != 0)
        return true;
    SDL_AudioSpec spec {};
    char* name = nullptr;
    if (SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0) {
        SDL_free(name);
        return true;
    }
    // Any other failure (a default sink not yet in SDL's list, say) is left to the opening.
    const char* error = SDL_GetError();
    return !error || !std::strstr(error, "could not find a default");
}

} // namespace

using Clock = std::chrono::steady_clock;

// What the mixer's music hook needs: the synthesizer and the device's layout.
struct MusicStream {
    FluidMidiPlayer* player = nullptr;
    SdlDevice* device = nullptr;
    int channels = 2;
    std::vector<std::int16_t> stereo; // for a device that is not stereo
    // When the audio thread was last seen in the hook (steady clock), for the keeper's check.
    std::atomic<Clock::rep> lastCall { 0 };

    void called() { lastCall.store(Clock::now().time_since_epoch().count()); }
};

namespace {

// Runs on the audio thread, with SDL's audio lock held: the music is the first thing in each
// buffer, the effect channels are mixed over it.
void renderMusic(void* data, Uint8* stream, int bytes)
{
    auto* music = static_cast<MusicStream*>(data);
    music->called();
    // Nothing to mix: the thread sleeps here until a sound is wanted (a second at most, so that
    // SDL still notices a device that has gone, and the keeper sees the thread alive).
    music->device->sleepWhileQuiet([music] { return music->player->quiet(); }, longestSleep);
    music->called();
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t)) / music->channels;
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    if (music->channels == 2) {
        music->player->render(out, frames);
        return;
    }
    music->stereo.resize(static_cast<size_t>(frames) * 2);
    music->player->render(music->stereo.data(), frames);
    for (int f = 0; f < frames; ++f) {
        const int left = music->stereo[static_cast<size_t>(2 * f)];
        const int right = music->stereo[static_cast<size_t>(2 * f + 1)];
        std::int16_t* frame = out + f * music->channels;
        if (music->channels == 1) {
            frame[0] = static_cast<std::int16_t>((left + right) / 2);
            continue;
        }
        frame[0] = static_cast<std::int16_t>(left);
        frame[1] = static_cast<std::int16_t>(right);
        for (int c = 2; c < music->channels; ++c)
            frame[c] = 0;
    }
}

} // namespace

SdlAudio::SdlAudio(SdlAudioOptions options)
    : options_(options)
    , device_(std::make_unique<SdlDevice>())
    , stream_(std::make_unique<MusicStream>())
    , watch_(std::make_unique<ServerSocketWatch>())
    , stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (stopFd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    snd_lib_error_set_handler(&quietAlsa);
    // SDL would otherwise catch SIGINT and SIGTERM for an event queue nobody reads, and the
    // program could no longer be stopped from a terminal or by the session.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "METRIVO");
    // The SoundFont starts loading now, while the intro shows; the music waits for the device.
    midi_ = std::make_unique<FluidMidiPlayer>(sampleRate, FluidMidiPlayer::chosenSoundFont());
    wave_ = std::make_unique<SdlWavePlayer>(*device_, bufferFrames);
    stream_->player = midi_.get();
    stream_->device = device_.get();
    midi_->setWakeUp([device = device_.get()] { device->wake(); });
    keeper_ = std::thread([this] { keep(); });
}

SdlAudio::~SdlAudio()
{
    stopping_ = true;
    const std::uint64_t one = 1;
    while (::write(stopFd_, &one, sizeof one) < 0 && errno == EINTR) { }
    keeper_.join();
    ::close(stopFd_);
    // The music leaves the mixer and the device closes; then the players let go of their track
    // and callback.
    close();
    if (events_)
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    midi_.reset();
    wave_.reset();
}

bool SdlAudio::deviceOpen() const
{
    return device_->open;
}

bool SdlAudio::waitForDevice()
{
    std::unique_lock lock(keeperMutex_);
    attemptedChanged_.wait(lock, [this] { return attempted_; });
    return device_->open;
}

// The keeper thread: opens the device, then checks it at a slow pace; a lost device is closed at
// once and opened again as soon as it can be.
void SdlAudio::keep()
{
    // SDL puts the removal of an open device on its event queue (without a video subsystem nobody
    // else reads it).
    pthread_setname_np(pthread_self(), "metrivo-audio");
    events_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    int failed = 0; // attempts in a row
    int quick = 0; // quick attempts left since a server's socket appeared
    while (!stopping_) {
        if (!device_->open) {
            const bool opened = open();
            failed = opened ? 0 : failed + 1;
            quick = opened ? 0 : std::max(0, quick - 1);
        } else if (lost()) {
            close();
            failed = 0;
        }
        {
            std::lock_guard lock(keeperMutex_);
            if (!attempted_) {
                attempted_ = true;
                attemptedChanged_.notify_all();
            }
        }
        // A device lost just now is tried again only after the next interval, or when a server's
        // socket appears.
        std::chrono::milliseconds wait = checkInterval;
        if (!device_->open) {
            wait = quick > 0                     ? socketRetryInterval
                : failed < options_.quickRetries ? retryInterval
                                                 : slowRetryInterval;
        }
        if (sleep(wait, !device_->open))
            quick = socketRetries;
    }
    // SDL keeps per-thread data (its error text) for every thread that calls it, and frees it by
    // itself only for threads it started.
    SDL_TLSCleanup();
}

bool SdlAudio::sleep(std::chrono::milliseconds timeout, bool watch)
{
    std::array<pollfd, 2> fds { { { stopFd_, POLLIN, 0 }, { watch_->fd(), POLLIN, 0 } } };
    const nfds_t count = watch && watch_->fd() >= 0 ? 2 : 1;
    const auto until = Clock::now() + timeout;
    while (!stopping_) {
        const auto left
            = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return false;
        const int ready = ::poll(fds.data(), count, static_cast<int>(left));
        if (ready > 0 && count == 2 && (fds[1].revents & POLLIN) && watch_->socketAppeared())
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
    return false;
}

bool SdlAudio::open()
{
    std::lock_guard device(device_->mutex);
    // Back through the back-end that gave sound before: a sound server that restarts is waited
    // for, rather than going around it to the sound card it may want back.
    if (!driver_.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver_.c_str(), SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) {
        if (driver_.empty())
            reportOnce();
        return false;
    }
    if (!sinkChosen()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // No SDL_AUDIO_ALLOW_SAMPLES_CHANGE: the buffer stays 1024 frames, which the WAV player counts
    // on; nor a format or rate change: the music is rendered as 16-bit samples at sampleRate.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, channels, bufferFrames, nullptr,
            SDL_AUDIO_ALLOW_CHANNELS_CHANGE)
        != 0) {
        if (driver_.empty())
            reportOnce();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (const char* driver = SDL_GetCurrentAudioDriver())
        driver_ = driver;
    int rate = 0;
    Uint16 format = 0;
    int deviceChannels = 0;
    Mix_QuerySpec(&rate, &format, &deviceChannels);
    stream_->channels = deviceChannels > 0 ? deviceChannels : channels;
    Mix_Volume(-1, effectVolume);
    wave_->deviceOpened();
    stream_->called();
    Mix_HookMusic(&renderMusic, stream_.get());
    // The mixer does not tell which of SDL's devices it opened: the one that plays (it is the only
    // one this process has).
    deviceId_ = 0;
    for (SDL_AudioDeviceID id = 1; id <= 16 && deviceId_ == 0; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
            deviceId_ = id;
    }
    // Whatever SDL reported before this device was opened is not about it.
    if (events_)
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    device_->open = true;
    return true;
}

bool SdlAudio::lost()
{
    if (!options_.detectLoss)
        return false;
    if (deviceId_ != 0 && SDL_GetAudioDeviceStatus(deviceId_) != SDL_AUDIO_PLAYING)
        return true;
    const auto lastCall = Clock::time_point(Clock::duration(stream_->lastCall.load()));
    if (Clock::now() - lastCall > stallLimit)
        return true;
    if (!events_)
        return false;
    std::array<SDL_Event, 8> events {};
    bool removed = false;
    int n = 0;
    while ((n = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT,
                SDL_AUDIODEVICEREMOVED, SDL_AUDIODEVICEREMOVED))
        > 0) {
        for (int i = 0; i < n; ++i)
            removed = removed || events[static_cast<size_t>(i)].adevice.iscapture == 0;
    }
    // The rest (devices added, say) tells us nothing.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return removed;
}

void SdlAudio::close()
{
    std::lock_guard device(device_->mutex);
    if (!device_->open)
        return;
    device_->open = false;
    const SdlDevice::Awake awake(*device_);
    // Mix_HookMusic returns with the audio thread out of the hook; the synthesizer keeps its state
    // for the next device.
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

WavePlayer& SdlAudio::wavePlayer()
{
    return *wave_;
}

MidiPlayer& SdlAudio::midiPlayer()
{
    return *midi_;
}
