#pragma once

#include "ui/Picture.h"

#include <QSize>

// The fixed background pictures drawn at a screen's top-left corner: a vertical gradient over
// 850 x 580 pixels, as twips 12750 x 8700 (kept as a narrow strip and stretched to that width).
namespace Backgrounds {

inline constexpr QSize twips { 850 * 15, 580 * 15 };

// Light blue: main menu and farewell screen.
Picture lightBlue();
// Sea green (53, 198, 164) to pale mint (181, 241, 221): ladder and prefix screens.
Picture seaGreen();

} // namespace Backgrounds
