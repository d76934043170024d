#include "media/sdl/SdlAudio.h"

#include "media/sdl/FluidMidiPlayer.h"
#include "media/sdl/SdlWavePlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <vector>

namespace {

// 44.1 kHz, 16 bit, stereo. 1024 frames a buffer (23 ms) keeps an effect's start within about one
// buffer of the click while leaving the audio thread enough room for FluidSynth.
constexpr int sampleRate = 44100;
constexpr int channels = 2;
constexpr int bufferFrames = 1024;

} // namespace

// What the mixer's music hook needs: the synthesizer and the device's layout.
struct MusicStream {
    FluidMidiPlayer* player = nullptr;
    int channels = 2;
    std::vector<std::int16_t> stereo; // for a device that is not stereo
};

namespace {

// Runs on the audio thread, with SDL's audio lock held: the music is the first thing in each
// buffer, the effect channels are mixed over it.
void renderMusic(void* data, Uint8* stream, int bytes)
{
    auto* music = static_cast<MusicStream*>(data);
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
{
    // SDL would otherwise catch SIGINT and SIGTERM for an event queue nobody reads, and the
    // program could no longer be stopped from a terminal or by the session.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "METRIVO");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        // No SDL_AUDIO_ALLOW_SAMPLES_CHANGE: the buffer stays 1024 frames, which the WAV player
        // counts on; nor a format change: the music is rendered as 16-bit samples.
        if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, channels, bufferFrames, nullptr,
                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE)
            == 0) {
            open_ = true;
        } else {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    int rate = 0;
    Uint16 format = 0;
    int deviceChannels = 0;
    if (open_)
        Mix_QuerySpec(&rate, &format, &deviceChannels);
    // The SoundFont starts loading now, while the intro shows.
    midi_ = std::make_unique<FluidMidiPlayer>(open_ ? rate : 0, FluidMidiPlayer::chosenSoundFont());
    wave_ = std::make_unique<SdlWavePlayer>(open_, bufferFrames);
    if (!open_)
        return;
    Mix_Volume(-1, effectVolume);
    stream_ = std::make_unique<MusicStream>();
    stream_->player = midi_.get();
    stream_->channels = deviceChannels > 0 ? deviceChannels : channels;
    Mix_HookMusic(&renderMusic, stream_.get());
}

SdlAudio::~SdlAudio()
{
    // The music leaves the mixer first (Mix_HookMusic returns with the audio thread out of the
    // hook); then the players let go of their track and callback while the device is still open.
    if (open_)
        Mix_HookMusic(nullptr, nullptr);
    midi_.reset();
    wave_.reset();
    if (!open_)
        return;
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
