/*
 * Places a glyph and caption along one axis of the paint rectangle and centres them across the
 * other. Automatic margin and spacing are worked out first, then each layout sets positions from
 * its own edge.
 */
#include "ButtonLayout.h"

using namespace Buttons;

TButtonPlacement PlaceGlyphAndText(const QRect &client, const QPoint &offset, QSize glyph, QSize text,
                                   TButtonLayout layout, int margin, int spacing, bool rightToLeft)
{
    if (rightToLeft) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const int w = client.width();
    const int h = client.height();
    const int gw = glyph.width(), gh = glyph.height();
    const int tw = text.width(), th = text.height();
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;

    QPoint gpos, tpos;
    if (horizontal) {
        // Centring rounds up: h 20 and gh 15 give y 3.
        gpos.setY((h - gh + 1) / 2);
        tpos.setY((h - th + 1) / 2);
    } else {
        gpos.setX((w - gw + 1) / 2);
        tpos.setX((w - tw + 1) / 2);
    }

    // Spacing separates two present items only.
    if (tw == 0 || gw == 0)
        spacing = 0;

    // Along the layout axis: the room, the glyph and the text.
    const int room = horizontal ? w : h;
    const int g = horizontal ? gw : gh;
    const int t = horizontal ? tw : th;
    // A margin of -1 with negative spacing makes three equal gaps: room 100, glyph 16 and text 40
    // give margin and spacing 14. With a fixed spacing the pair is centred. With a fixed margin,
    // half of what is left becomes the spacing.
    if (margin == -1) {
        if (spacing < 0) {
            margin = (room - g - t) / 3;
            spacing = margin;
        } else {
            margin = (room - g - spacing - t + 1) / 2;
        }
    } else if (spacing < 0) {
        spacing = (room - margin - g - t) / 2;
    }

    switch (layout) {
    case blGlyphLeft:
        gpos.setX(margin);
        tpos.setX(gpos.x() + gw + spacing);
        break;
    case blGlyphRight:
        // Right and bottom layouts measure the margin from the far edge and put the text before
        // the glyph.
        gpos.setX(w - margin - gw);
        tpos.setX(gpos.x() - spacing - tw);
        break;
    case blGlyphTop:
        gpos.setY(margin);
        tpos.setY(gpos.y() + gh + spacing);
        break;
    case blGlyphBottom:
        gpos.setY(h - margin - gh);
        tpos.setY(gpos.y() - spacing - th);
        break;
    }

    TButtonPlacement result;
    result.GlyphPos = gpos + client.topLeft();
    // Only the text takes the press offset.
    result.TextBounds = QRect(tpos + client.topLeft() + offset, QSize(tw, th));
    return result;
}
