#pragma once

#include "media/LateAudio.h"

#include <QStringList>

#include <memory>

// A LateAudio device over recording players the test keeps; its opener logs "open" each time it
// builds one, so a test sees when (and how often) the audio was opened.
class FakeAudioDevice final : public LateAudio::Device {
public:
    FakeAudioDevice(WavePlayer& wave, MidiPlayer& midi)
        : wave_(wave)
        , midi_(midi)
    {
    }
    WavePlayer& wavePlayer() override { return wave_; }
    MidiPlayer& midiPlayer() override { return midi_; }

    static LateAudio::Opener opener(WavePlayer& wave, MidiPlayer& midi, QStringList& log)
    {
        return [&wave, &midi, &log] {
            log << QStringLiteral("open");
            return std::make_unique<FakeAudioDevice>(wave, midi);
        };
    }

private:
    WavePlayer& wave_;
    MidiPlayer& midi_;
};
