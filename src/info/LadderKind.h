#pragma once

#include "core/Quantities.h"

// The unit ladder screens (frmSchaal1 ... frmSchaal3), one in each row of the quantity table
// (core/Quantities.h).
namespace LadderKinds {

// The quantity's ladder, as its row holds it.
inline const LadderKind& of(Quantity quantity)
{
    return Quantities::of(quantity).ladder;
}

// Label14, the same on every ladder screen.
QString whyConvert();

} // namespace LadderKinds
