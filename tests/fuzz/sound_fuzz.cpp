// Fuzz target: a sound effect as the exercise screens load and play it. The input is the WAV file
// in Geluid; loadSound reads it and the WAV player plays it on SDL's dummy audio driver. A broken
// file must play as silence: no crash, no sanitizer report.
//
// The player returns when the sound has ended, so a valid sound takes its length in time. Sounds
// whose header promises more than a quarter of a second are only decoded, not played, so that
// each input stays far below the one-second limit of a run. SDL allocates the size a chunk claims
// before it reads the chunk; a claim of gigabytes costs nothing in the program, but seconds under
// AddressSanitizer, which maps and poisons the whole claim: images with a chunk that claims more
// than the largest input are only loaded, not handed to SDL (sdl_audio_test plays such a file,
// "data size beyond the end", in the normal build).

#include "FuzzAudio.h"
#include "FuzzSupport.h"

#include "core/Folders.h"
#include "media/SoundLoader.h"
#include "media/WavePlayer.h"
#include "media/sdl/SdlAudio.h"

#include <SDL.h>

#include <memory>

namespace {

// Seconds of sound a WAV image's header promises; a negative number when SDL cannot read it.
double promisedSeconds(const QByteArray& image)
{
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(image.constData(), static_cast<int>(image.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length))
        return -1;
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0)
        return -1;
    return double(length) / frameBytes / spec.freq;
}

// Whether a RIFF chunk of the image claims more bytes than any fuzz input has.
bool claimsTooMuch(const QByteArray& image)
{
    constexpr quint32 largest = 4 * 1024 * 1024;
    const auto word = [&image](qsizetype at) {
        quint32 v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(image[at + i]);
        return v;
    };
    if (image.size() >= 8 && word(4) > largest)
        return true;
    for (qsizetype at = 12; at + 8 <= image.size();) {
        const quint32 size = word(at + 4);
        if (size > largest)
            return true;
        at += 8 + qsizetype(size) + (size & 1);
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::write(QStringLiteral("Geluid/effect.wav"), Fuzz::bytes(data, size));
    const FixedFolders folders(Fuzz::scratch().path(), Fuzz::scratch().path());
    const QByteArray sound = loadSound(folders, QStringLiteral("effect.wav"));
    if (!claimsTooMuch(sound) && promisedSeconds(sound) <= 0.25)
        Fuzz::audio().wavePlayer().play(sound);
    return 0;
}
