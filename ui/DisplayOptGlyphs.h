// The column manager's pictures, drawn here: the two speed buttons' glyph
// strips (all on, all off) and the OK button's two-frame bitmap (confirm).
// Each strip is frames side by side, the normal one first and a greyed one
// for the disabled state after it; the pixels left out are one key colour
// (olive), as the buttons expect of their bitmaps.
#pragma once

#include <QImage>

namespace DisplayOptGlyphs {

// Olive (red 128, green 128, blue 0): the colour the buttons leave out.
constexpr unsigned kKeyColour = 0xFF808000u;

// "Set All On": 2 frames of 16 x 16, ticked boxes.
QImage AllOn();
// "Set All Off": 1 frame of 16 x 16, empty boxes.
QImage AllOff();
// The OK button: 2 frames of 18 x 18, 24-bit, a green tick.
QImage Confirm();

} // namespace DisplayOptGlyphs
