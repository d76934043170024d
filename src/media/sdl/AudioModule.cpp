#include "media/sdl/AudioModule.h"

#include "media/sdl/SdlAudio.h"

#include <new>

namespace {

// SdlAudio as LateAudio wants it.
class ModuleAudio final : public LateAudio::Device {
public:
    WavePlayer& wavePlayer() override { return audio_.wavePlayer(); }
    MidiPlayer& midiPlayer() override { return audio_.midiPlayer(); }

private:
    SdlAudio audio_;
};

} // namespace

LateAudio::Device* metrivo_open_audio_1() noexcept
{
    // No exception crosses into the program; the one SdlAudio can throw is std::bad_alloc (or
    // std::system_error when its threads cannot start).
    try {
        return new ModuleAudio;
    } catch (...) {
        return nullptr;
    }
}
