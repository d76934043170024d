#include "media/sdl/SdlAudio.h"

#include "media/sdl/FluidMidiPlayer.h"
#include "media/sdl/SdlWavePlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <pthread.h>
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
void reportOnce()
{
    static std::atomic<bool> reported { false };
    const char* error = SDL_GetError();
    if (!error || !*error || meansNoDevice(error) || reported.exchange(true))
        return;
    std::fprintf(stderr, "metrivo: geen geluid: %s\n", error);
}

} // namespace

// What the mixer's music hook needs: the synthesizer and the device's layout.
struct MusicStream {
    FluidMidiPlayer* player = nullptr;
    SdlDevice* device = nullptr;
    int channels = 2;
    std::vector<std::int16_t> stereo; // for a device that is not stereo
};

namespace {

// Runs on the audio thread, with SDL's audio lock held: the music is the first thing in each
// buffer, the effect channels are mixed over it.
void renderMusic(void* data, Uint8* stream, int bytes)
{
    auto* music = static_cast<MusicStream*>(data);
    // Nothing to mix: the thread sleeps here until a sound is wanted (a second at most, so that
    // SDL still notices a device that has gone).
    music->device->sleepWhileQuiet([music] { return music->player->quiet(); }, longestSleep);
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

SdlAudio::SdlAudio()
    : device_(std::make_unique<SdlDevice>())
    , stream_(std::make_unique<MusicStream>())
{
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
    {
        std::lock_guard lock(keeperMutex_);
        stopping_ = true;
    }
    keeperWake_.notify_all();
    keeper_.join();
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
    keeperWake_.wait(lock, [this] { return attempted_; });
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
    std::unique_lock lock(keeperMutex_);
    while (!stopping_) {
        lock.unlock();
        if (!device_->open) {
            failed = open() ? 0 : failed + 1;
        } else if (lost()) {
            close();
            failed = 0;
        }
        lock.lock();
        if (!attempted_) {
            attempted_ = true;
            keeperWake_.notify_all();
        }
        if (stopping_)
            break;
        // A device lost just now is tried again only after the next interval.
        if (device_->open)
            keeperWake_.wait_for(lock, checkInterval);
        else
            keeperWake_.wait_for(lock, failed < quickRetries ? retryInterval : slowRetryInterval);
    }
    lock.unlock();
    // SDL keeps per-thread data (its error text) for every thread that calls it, and frees it by
    // itself only for threads it started.
    SDL_TLSCleanup();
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
        reportOnce();
        return false;
    }
    // No SDL_AUDIO_ALLOW_SAMPLES_CHANGE: the buffer stays 1024 frames, which the WAV player counts
    // on; nor a format or rate change: the music is rendered as 16-bit samples at sampleRate.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, channels, bufferFrames, nullptr,
            SDL_AUDIO_ALLOW_CHANNELS_CHANGE)
        != 0) {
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
    Mix_HookMusic(&renderMusic, stream_.get());
    // Whatever SDL reported before this device was opened is not about it.
    if (events_)
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    device_->open = true;
    return true;
}

bool SdlAudio::lost()
{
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
