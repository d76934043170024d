// The initialiser of the fuzz targets that play (sound, midi_track): one audio device on SDL's
// dummy driver for the whole run.

#include "FuzzAudio.h"

#include "media/sdl/SdlAudio.h"

#include <SDL_mixer.h>

#include <cstdlib>

namespace {

SdlAudio* device = nullptr;

} // namespace

SdlAudio& Fuzz::audio()
{
    return *device;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static SdlAudio theAudio;
    theAudio.waitForDevice();
    device = &theAudio;
    // The music player loads the SoundFont with every new track; where the fuzzed input is the
    // track, the small General MIDI SoundFont keeps that fixed cost low (the system's default may
    // be 150 MB).
    Mix_SetSoundFonts("/usr/share/sounds/sf2/TimGM6mb.sf2");
    return 0;
}
