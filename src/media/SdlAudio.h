#pragma once

#include <memory>

class WavePlayer;
class MidiPlayer;
class SdlWavePlayer;
class SdlMidiPlayer;

// The program's one audio device, opened through SDL2_mixer for the whole run and shared by the
// sound effects (WavePlayer) and the MIDI music (MidiPlayer, decoded by FluidSynth with the
// system's General MIDI SoundFont). Build it once, in the application object. Without an audio
// device both players stay silent, without a message, and nothing else changes. Destroying it
// stops the music at once and closes the device.
class SdlAudio {
public:
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    WavePlayer& wavePlayer();
    MidiPlayer& midiPlayer();

private:
    bool open_ = false;
    std::unique_ptr<SdlWavePlayer> wave_;
    std::unique_ptr<SdlMidiPlayer> midi_;
};
