#pragma once

#include <QColor>

// The colours the screens share. A colour only one screen uses stays with that screen.
namespace Palette {

inline const QColor navy { 0x00, 0x00, 0x80 };
inline const QColor darkRed { 0x80, 0x00, 0x00 };
inline const QColor red { 0xFF, 0x00, 0x00 };
// The blue and red of the texts on the ladder, prefix and farewell screens.
inline const QColor textBlue { 0x00, 0x00, 0xC0 };
inline const QColor textRed { 0xC0, 0x00, 0x00 };
inline const QColor yellow { 0xFF, 0xFF, 0x00 };
inline const QColor lightYellow { 0xFF, 0xFF, 0xC0 };
// The light grey of every screen and of the keys.
inline const QColor lightGrey { 0xE0, 0xE0, 0xE0 };

} // namespace Palette
