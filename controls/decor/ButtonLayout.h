// Placement of a button's glyph and caption inside its paint rectangle.
// Pure arithmetic: the caller measures the caption.
#pragma once

#include "Buttons.h"

#include <QPoint>
#include <QRect>
#include <QSize>

struct TButtonPlacement
{
    QPoint GlyphPos;
    QRect TextBounds;
};

// client: the paint rectangle; offset: the press shift, applied to the text
// only; glyph and text: their sizes (empty when absent). A margin of -1
// centres; a negative spacing is shared out evenly. rightToLeft swaps the
// left and right layouts. Every division truncates toward zero.
TButtonPlacement PlaceGlyphAndText(const QRect &client, const QPoint &offset, QSize glyph, QSize text,
                                   Buttons::TButtonLayout layout, int margin, int spacing,
                                   bool rightToLeft);
