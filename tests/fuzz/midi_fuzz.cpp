// Fuzz target: a MIDI track in the music player. The input is written as a track file and its
// name handed to the program's MIDI player (SDL's dummy audio driver, the system SoundFont), which
// opens and starts it; the track is given a few audio buffers to be read and played, then the
// player moves on. A broken track must stay silent: no crash, no sanitizer report, no hang.

#include "FuzzAudio.h"
#include "FuzzSupport.h"

#include "media/MidiPlayer.h"
#include "media/sdl/SdlAudio.h"

#include <thread>

namespace {

int tracks = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Another name than the last input's: the player restarts a track of the same name without
    // reading it anew.
    const QString name = QStringLiteral("Geluid/track%1.mid").arg(++tracks % 2);
    const QString path = Fuzz::write(name, Fuzz::bytes(data, size));
    MidiPlayer& player = Fuzz::audio().midiPlayer();
    player.setFileName(path);
    // Two buffers of 1024 frames at 44.1 kHz: the decoder reads the track as it starts playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    (void)player.playState();
    player.stop();
    return 0;
}
