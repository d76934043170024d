#pragma once

#include "core/RandomSource.h"
#include "media/WavePlayer.h"

#include <QByteArray>
#include <QList>

#include <deque>

// Recording fakes of the platform services the logic classes take (QtCore only).

class FakeWavePlayer final : public WavePlayer {
public:
    QList<QByteArray> played;
    void play(const QByteArray& wav) override { played << wav; }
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
