#pragma once

#include "media/LateAudio.h"

// The audio device as a loadable module of its own, metrivo-audio.so beside the program: SdlAudio
// with its two players, and with them SDL2, SDL2_mixer, FluidSynth and their libraries. The
// program does not link any of them: it loads the module only once its first window is on the
// screen (app/AudioModuleLoader), so the dynamic loader's work for some forty libraries no longer
// comes before that window.
//
// The module exports one C function, which builds the device with its two players; the caller
// owns the result (delete it through LateAudio::Device, in the same process). Across the module's
// edge only the virtual functions of LateAudio::Device, WavePlayer and MidiPlayer are called, and
// Qt's own types (in the shared QtCore) pass: no exception, no dynamic_cast and no other symbol.
// The number in the name is the version of those three interfaces: a change to any of them
// changes it here, so a module from another build is refused by name instead of called wrongly.
namespace AudioModule {
inline constexpr char fileName[] = "metrivo-audio.so";
inline constexpr char entryName[] = "metrivo_open_audio_1";
} // namespace AudioModule

// The entry (named in AudioModule::entryName). Returns null when the device cannot be built.
extern "C" __attribute__((visibility("default"))) LateAudio::Device*
metrivo_open_audio_1() noexcept;
