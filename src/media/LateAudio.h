#pragma once

#include "media/MidiPlayer.h"
#include "media/WavePlayer.h"

#include <functional>
#include <memory>
#include <optional>

// The program's audio (device, effects player and MIDI player) built late: the players it hands out
// exist from the start, but the device opens and the music engine starts (its SoundFont loading)
// only when open() is called, once the first window is on the screen. A player used before that
// opens everything at once, so no sound and no command is ever lost. Until then the MIDI player
// reports what a player still opening its file reports (PlayState::Other) and keeps the play count
// it is given for the real player. All calls come from the user-interface thread.
class LateAudio {
public:
    // What open() builds: the device with its two players, closed again when destroyed.
    class Device {
    public:
        virtual ~Device() = default;
        virtual WavePlayer& wavePlayer() = 0;
        virtual MidiPlayer& midiPlayer() = 0;
    };
    using Opener = std::function<std::unique_ptr<Device>()>;

    explicit LateAudio(Opener opener);
    ~LateAudio();
    LateAudio(const LateAudio&) = delete;
    LateAudio& operator=(const LateAudio&) = delete;

    // Builds the device, once; later calls do nothing.
    void open();
    bool isOpen() const { return device_ != nullptr; }

    WavePlayer& wavePlayer() { return wave_; }
    MidiPlayer& midiPlayer() { return midi_; }

private:
    class LateWave final : public WavePlayer {
    public:
        explicit LateWave(LateAudio& audio)
            : audio_(audio)
        {
        }
        void play(const QByteArray& wavImage) override;

    private:
        LateAudio& audio_;
    };

    class LateMidi final : public MidiPlayer {
    public:
        explicit LateMidi(LateAudio& audio)
            : audio_(audio)
        {
        }
        void setFileName(const QString& path) override;
        QString fileName() const override;
        void setPlayCount(int count) override;
        void play() override;
        void stop() override;
        PlayState playState() const override;

    private:
        MidiPlayer& opened();
        LateAudio& audio_;
    };

    Opener opener_;
    std::unique_ptr<Device> device_;
    std::optional<int> playCount_; // given before the opening
    LateWave wave_ { *this };
    LateMidi midi_ { *this };
};
