#pragma once

#include "core/Quantities.h"

#include <array>

// The three unit ladder screens (frmSchaal1 ... frmSchaal3), one in each row of the quantity table
// (core/Quantities.h).
namespace LadderKinds {

// Length, volume, weight.
const std::array<LadderKind, Quantities::count>& all();
const LadderKind& of(Quantity quantity);

// Label14, the same on every ladder screen.
QString whyConvert();

} // namespace LadderKinds
