/*
 * Looks up an exercise kind by scanning the quantity rows; the reference points into them, and no
 * match throws.
 */
#include "exercise/ExerciseKind.h"

#include <stdexcept>

namespace ExerciseKinds {

const ExerciseKind& of(Quantity quantity, Mode mode)
{
    for (const ExerciseKind& kind : all()) {
        if (kind.quantity == quantity && kind.mode == mode)
            return kind;
    }
    throw std::out_of_range("no exercise screen for this quantity and mode");
}

} // namespace ExerciseKinds
