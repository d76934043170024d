#pragma once

#include <QString>

// A MIDI player with the five operations the music host uses. Auto-start is on: giving it a file
// name starts playing that file once it is open. The initial play count is 20: a started track
// plays that many times in a row and then stops by itself. A missing or unplayable file stays
// silent, without a message.
class MidiPlayer {
public:
    enum class PlayState { Stopped, Playing, Other };

    virtual ~MidiPlayer() = default;
    virtual void setFileName(const QString& path) = 0;
    virtual QString fileName() const = 0;
    virtual void setPlayCount(int count) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual PlayState playState() const = 0;
};

// Plays nothing: keeps the file name it is given and reports Stopped, as a player without a device
// does.
class SilentMidiPlayer final : public MidiPlayer {
public:
    void setFileName(const QString& path) override { fileName_ = path; }
    QString fileName() const override { return fileName_; }
    void setPlayCount(int) override { }
    void play() override { }
    void stop() override { }
    PlayState playState() const override { return PlayState::Stopped; }

private:
    QString fileName_;
};
