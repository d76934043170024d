#include "exercise/ExerciseKind.h"

#include <stdexcept>

namespace ExerciseKinds {

const std::array<ExerciseKind, 2 * Quantities::count>& all()
{
    static const std::array<ExerciseKind, 2 * Quantities::count> kinds = [] {
        std::array<ExerciseKind, 2 * Quantities::count> out;
        std::size_t i = 0;
        for (const QuantityRow& row : Quantities::all()) {
            for (const ExerciseKind& kind : row.exercises)
                out[i++] = kind;
        }
        return out;
    }();
    return kinds;
}

const ExerciseKind& of(Quantity quantity, Mode mode)
{
    for (const ExerciseKind& kind : all()) {
        if (kind.quantity == quantity && kind.mode == mode)
            return kind;
    }
    throw std::out_of_range("no exercise screen for this quantity and mode");
}

} // namespace ExerciseKinds
