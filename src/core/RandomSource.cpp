/*
 * Scales Mersenne Twister output to fractions; reseeding restarts that same engine from the clock.
 */
#include "core/RandomSource.h"

#include <chrono>

double ClockRandom::next()
{
    // 32 random bits scaled into [0, 1): never reaches 1.
    return static_cast<double>(engine_()) / 4294967296.0;
}

void ClockRandom::reseedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    // seed_seq keeps 32 bits per value, so the count goes in as two halves.
    std::seed_seq seq { static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32) };
    engine_.seed(seq);
}
