#pragma once

class SdlAudio;

// The audio targets' one device for the whole run: SDL's dummy driver, opened by their shared
// LLVMFuzzerInitialize (audio_init.cpp) before the first input.
namespace Fuzz {

SdlAudio& audio();

} // namespace Fuzz
