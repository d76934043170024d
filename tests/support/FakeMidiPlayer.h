#pragma once

#include "media/MidiPlayer.h"

#include <QString>
#include <QStringList>

// A MidiPlayer that records every call ("file <path>", "count 20", "play", "stop") and reports
// whatever state the test sets. Like the real one, play and stop change the state, and setting a
// file name starts playing (auto-start) unless `autoStart` is off (a player still opening).
class FakeMidiPlayer final : public MidiPlayer {
public:
    void setFileName(const QString& path) override
    {
        calls << QStringLiteral("file ") + path;
        file = path;
        state = autoStart ? PlayState::Playing : PlayState::Other;
    }
    QString fileName() const override { return file; }
    void setPlayCount(int n) override
    {
        calls << QStringLiteral("count %1").arg(n);
        count = n;
    }
    void play() override
    {
        calls << QStringLiteral("play");
        if (state == PlayState::Stopped)
            state = PlayState::Playing;
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        state = PlayState::Stopped;
    }
    PlayState playState() const override { return state; }

    QStringList calls;
    QString file;
    int count = 20;
    bool autoStart = true;
    PlayState state = PlayState::Stopped;
};
