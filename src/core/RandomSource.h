#pragma once

#include <random>

// The process-wide uniform random generator. Until it is first reseeded it runs from a fixed seed,
// so the first draw after program start is the same at every start (the first series' step).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform number r with 0 <= r < 1.
    virtual double next() = 0;
    // Reseeds from the system clock.
    virtual void reseedFromClock() = 0;
};

class ClockRandom final : public RandomSource {
public:
    double next() override;
    void reseedFromClock() override;

private:
    std::mt19937 engine_ { 5489u };
};
