#pragma once

#include "core/Quantities.h"

#include <array>

// The six exercise screens, two of each row of the quantity table (core/Quantities.h).
namespace ExerciseKinds {

// The six, in the order frmLengte1, frmLengte2, frmInhoud1, frmInhoud2, frmMassa1, frmMassa2.
const std::array<ExerciseKind, 2 * Quantities::count>& all();
// The screen of a quantity and mode.
const ExerciseKind& of(Quantity quantity, Mode mode);

} // namespace ExerciseKinds
