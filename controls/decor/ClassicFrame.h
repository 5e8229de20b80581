// The classic (unthemed) edges and push-button frames of the original
// platform, drawn pixel for pixel in system colours. Shared by the
// self-painted buttons.
#pragma once

#include <QRect>

class QPainter;

namespace ClassicFrame {

// Edge borders; an outer and an inner one may be combined.
enum Border {
    BdrRaisedOuter = 0x1,
    BdrSunkenOuter = 0x2,
    BdrRaisedInner = 0x4,
    BdrSunkenInner = 0x8,
    EdgeRaised = BdrRaisedOuter | BdrRaisedInner,
    EdgeSunken = BdrSunkenOuter | BdrSunkenInner,
};

enum EdgeFlag {
    FillMiddle = 0x1, // fill the inside in the button-face colour
    Soft = 0x2, // the softer colour pairs of a push button
    FlatLook = 0x4, // flat: button-shadow outer ring, face-coloured inner ring
    Adjust = 0x8, // shrink the rectangle by the rings drawn
};

// One- or two-pixel edge around r (right and bottom exclusive). The light
// colour takes the top row and left column except their far corners; the
// dark colour the bottom row and right column.
void DrawEdge(QPainter &p, QRect &r, int borders, int flags);

// Push-button frame filled with the button face. A flat frame looks the same
// pushed or not, as the system draws it; a pushed raised frame turns sunken.
// With adjust, r becomes the face inside the two-pixel frame.
void DrawPushFrame(QPainter &p, QRect &r, bool pushed, bool flat, bool adjust);

} // namespace ClassicFrame
