#include "app/AudioModuleLoader.h"

#include "media/sdl/AudioModule.h"

#include <QFile>

#include <cstdio>
#include <dlfcn.h>

namespace {

// The device of a program without sound.
class SilentAudio final : public LateAudio::Device {
public:
    WavePlayer& wavePlayer() override { return wave_; }
    MidiPlayer& midiPlayer() override { return midi_; }

private:
    SilentWavePlayer wave_;
    SilentMidiPlayer midi_;
};

std::unique_ptr<LateAudio::Device> silent(const char* why)
{
    std::fprintf(stderr, "metrivo: geen geluid: %s\n", why);
    return std::make_unique<SilentAudio>();
}

} // namespace

std::unique_ptr<LateAudio::Device> openAudioModule(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder + u'/' + QLatin1String(AudioModule::fileName));
    // A path with a slash: dlopen loads that file and searches nowhere else. RTLD_NOW binds every
    // symbol of the module now, so a library it lacks fails here and not in the middle of a sound.
    void* module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return silent(dlerror());
    // The module stays loaded until the process ends, also after its device is gone: SDL,
    // FluidSynth and the sound libraries below them register per-thread destructors and exit
    // handlers and may leave threads of their own, and unloading their code while one of those can
    // still run crashes. So the handle is never closed.
    void* entry = dlsym(module, AudioModule::entryName);
    if (!entry)
        return silent(dlerror());
    // The pointer's type is the entry's declared type, so the call matches the module's function.
    const auto open = reinterpret_cast<decltype(&metrivo_open_audio_1)>(entry);
    std::unique_ptr<LateAudio::Device> device(open());
    if (!device)
        return silent("de geluidsmodule kon het geluid niet starten");
    return device;
}
