#include "media/SdlAudio.h"

#include "media/SdlMidiPlayer.h"
#include "media/SdlWavePlayer.h"

#include <QFile>

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

// 44.1 kHz, 16 bit, stereo. 1024 frames a buffer (23 ms) keeps an effect's start within about one
// buffer of the click while leaving the audio thread enough room for FluidSynth.
constexpr int sampleRate = 44100;
constexpr int channels = 2;
constexpr int bufferFrames = 1024;

// The system's default General MIDI SoundFont when one is configured, else Debian's TimGM6mb.
QByteArray soundFont()
{
    const QString preferred = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");
    if (QFile::exists(preferred))
        return QFile::encodeName(preferred);
    return QByteArrayLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

} // namespace

SdlAudio::SdlAudio()
{
    // SDL would otherwise catch SIGINT and SIGTERM for an event queue nobody reads, and the
    // program could no longer be stopped from a terminal or by the session.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "METRIVO");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        Mix_SetSoundFonts(soundFont().constData());
        Mix_Init(MIX_INIT_MID);
        // No SDL_AUDIO_ALLOW_SAMPLES_CHANGE: the buffer stays 1024 frames, which the WAV player
        // counts on.
        if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, channels, bufferFrames, nullptr,
                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE)
            == 0) {
            open_ = true;
        } else {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    wave_ = std::make_unique<SdlWavePlayer>(open_, bufferFrames);
    midi_ = std::make_unique<SdlMidiPlayer>(open_);
}

SdlAudio::~SdlAudio()
{
    // The players let go of their track and their callback while the device is still open.
    midi_.reset();
    wave_.reset();
    if (!open_)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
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
