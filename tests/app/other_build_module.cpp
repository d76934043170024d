// A stand-in for the audio module of another build: a loadable library whose entry carries another
// version number than the program asks for.
extern "C" __attribute__((visibility("default"))) void* metrivo_open_audio_0() noexcept
{
    return nullptr;
}
