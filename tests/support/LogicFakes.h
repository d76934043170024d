#pragma once

#include "core/RandomSource.h"
#include "media/WavePlayer.h"

#include <QByteArray>
#include <QList>

#include <deque>
#include <functional>

// Recording fakes of the platform services the logic classes take (QtCore only).

// Records every sound. Like the real player it returns only when the sound has ended:
// `whilePlaying` runs inside play(), for what happens meanwhile (a pupil's click queued).
class FakeWavePlayer final : public WavePlayer {
public:
    QList<QByteArray> played;
    std::function<void()> whilePlaying;
    void play(const QByteArray& wav) override
    {
        played << wav;
        if (whilePlaying)
            whilePlaying();
    }
};

class FakeRandom final : public RandomSource {
public:
    std::deque<double> values;
    int reseeds = 0;
    double next() override
    {
        if (values.empty())
            return 0.0;
        double v = values.front();
        values.pop_front();
        return v;
    }
    void reseedFromClock() override { ++reseeds; }
};
