#pragma once

#include <memory>

class WavePlayer;
class MidiPlayer;
class SdlWavePlayer;
class FluidMidiPlayer;
struct MusicStream;

// The program's one audio device, opened through SDL2_mixer for the whole run and shared by the
// sound effects (WavePlayer, on the mixer's channels) and the MIDI music (MidiPlayer: one
// FluidSynth synthesizer rendered into the mixer's music stream). Build it once, after the first
// window is on the screen (LateAudio): the SoundFont starts loading at once on a thread of its
// own. Without an audio device both players stay silent, without a message, and nothing else
// changes. Destroying it stops the music at once and closes the device.
class SdlAudio {
public:
    // Mixer volume of the effect channels (of 128). With the synthesizer's gain this keeps an
    // effect over the loudest passage of any of our tracks below full scale, so nothing clips.
    static constexpr int effectVolume = 96;

    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    WavePlayer& wavePlayer();
    MidiPlayer& midiPlayer();

private:
    bool open_ = false;
    std::unique_ptr<SdlWavePlayer> wave_;
    std::unique_ptr<FluidMidiPlayer> midi_;
    std::unique_ptr<MusicStream> stream_;
};
