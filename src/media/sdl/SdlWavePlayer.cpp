#include "media/sdl/SdlWavePlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// Effects always play on this channel; one effect at a time, since play() waits for it.
constexpr int effectChannel = 0;

// The one player SDL_mixer's channel-finished callback reports to.
std::atomic<SdlWavePlayer*> current { nullptr };

} // namespace

SdlWavePlayer::SdlWavePlayer(SdlDevice& device, int bufferFrames)
    : device_(device)
    , bufferFrames_(bufferFrames)
{
    current = this;
}

SdlWavePlayer::~SdlWavePlayer()
{
    // SdlAudio has closed the device by now.
    Mix_ChannelFinished(nullptr);
    current = nullptr;
}

void SdlWavePlayer::deviceOpened()
{
    Mix_ChannelFinished(&SdlWavePlayer::channelFinished);
}

// Runs on the audio thread (or inside Mix_HaltChannel), with SDL's audio lock held.
void SdlWavePlayer::channelFinished(int channel)
{
    SdlWavePlayer* player = current;
    if (channel != effectChannel || !player)
        return;
    {
        std::lock_guard lock(player->mutex_);
        player->finished_ = true;
    }
    player->finishedChanged_.notify_all();
}

void SdlWavePlayer::play(const QByteArray& wavImage)
{
    if (wavImage.isEmpty() || !device_.open)
        return;
    // Never waits for a device that is being opened (that may take a while when a sound server is
    // missing): the effect is silent then, as it is without a device.
    std::unique_lock device(device_.mutex, std::try_to_lock);
    if (!device.owns_lock() || !device_.open)
        return;
    const SdlDevice::Awake awake(device_);
    playOnDevice(wavImage);
}

void SdlWavePlayer::playOnDevice(const QByteArray& wavImage)
{
    using Clock = std::chrono::steady_clock;
    const auto called = Clock::now();

    // Decoded into a chunk of the device's format; the caller's bytes are only read.
    SDL_RWops* rw = SDL_RWFromConstMem(wavImage.constData(), static_cast<int>(wavImage.size()));
    if (!rw)
        return;
    // The reader is closed here rather than by SDL_mixer, which leaves it open when it does not
    // recognise the bytes as a sound at all.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk)
        return;

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frequency <= 0 || frameBytes <= 0) {
        Mix_FreeChunk(chunk);
        return;
    }
    const auto microseconds = [frequency](double frames) {
        return std::chrono::microseconds(static_cast<long long>(frames * 1e6 / frequency));
    };
    const auto length = microseconds(static_cast<double>(chunk->alen / frameBytes));
    const auto oneBuffer = microseconds(bufferFrames_);

    {
        std::lock_guard lock(mutex_);
        finished_ = false;
    }
    // Our mutex is never held while SDL's audio lock is taken (the callback takes them the other
    // way round).
    if (Mix_PlayChannel(effectChannel, chunk, 0) < 0) {
        Mix_FreeChunk(chunk);
        return;
    }

    // A device that stops pulling samples must not hang the program: give up a second after the
    // sound should have ended.
    bool finished = false;
    {
        std::unique_lock lock(mutex_);
        finished = finishedChanged_.wait_until(lock,
            called + length + oneBuffer + std::chrono::seconds(1), [this] { return finished_; });
    }
    if (finished) {
        // The last mixed samples still have one buffer to go to the device; and however fast the
        // device pulls, the whole sound takes its length.
        const auto heard = std::max(Clock::now() + oneBuffer, called + length);
        std::this_thread::sleep_until(heard);
    }
    Mix_HaltChannel(effectChannel);
    Mix_FreeChunk(chunk);
}
