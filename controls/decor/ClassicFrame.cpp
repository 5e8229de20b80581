#include "ClassicFrame.h"

#include "VclColor.h"

#include <QPainter>

namespace ClassicFrame {

namespace {

struct RingColors
{
    quint32 Light; // 0 = ring not drawn
    quint32 Dark;
};

// Colour of the outer ring's light and dark sides for a border combination.
// A lone inner border is drawn in the outer position with its own colours.
RingColors OuterColors(int borders, bool soft)
{
    const int outer = borders & (BdrRaisedOuter | BdrSunkenOuter);
    const int inner = borders & (BdrRaisedInner | BdrSunkenInner);
    const int which = outer ? outer : inner;
    switch (which) {
    case BdrRaisedOuter:
        return {soft ? clBtnHighlight : cl3DLight, cl3DDkShadow};
    case BdrSunkenOuter:
        return {soft ? cl3DDkShadow : clBtnShadow, clBtnHighlight};
    case BdrRaisedInner:
        return {clBtnHighlight, clBtnShadow};
    case BdrSunkenInner:
        return {cl3DDkShadow, cl3DLight};
    default:
        return {0, 0};
    }
}

RingColors InnerColors(int borders, bool soft)
{
    if (!(borders & (BdrRaisedOuter | BdrSunkenOuter)))
        return {0, 0}; // the lone inner border already went into the outer ring
    switch (borders & (BdrRaisedInner | BdrSunkenInner)) {
    case BdrRaisedInner:
        return {soft ? cl3DLight : clBtnHighlight, clBtnShadow};
    case BdrSunkenInner:
        return {soft ? clBtnShadow : cl3DDkShadow, cl3DLight};
    default:
        return {0, 0};
    }
}

void Ring(QPainter &p, const QRect &r, quint32 light, quint32 dark)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const QColor lc = ColorToQColor(light);
    const QColor dc = ColorToQColor(dark);
    p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), lc);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), lc);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dc);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), dc);
}

} // namespace

void DrawEdge(QPainter &p, QRect &r, int borders, int flags)
{
    const bool soft = flags & Soft;
    RingColors outer = OuterColors(borders, soft);
    RingColors inner = InnerColors(borders, soft);
    if (flags & FlatLook) {
        if (outer.Light)
            outer = {clBtnShadow, clBtnShadow};
        if (inner.Light)
            inner = {clBtnFace, clBtnFace};
    }
    QRect inside = r;
    if (outer.Light) {
        Ring(p, inside, outer.Light, outer.Dark);
        inside.adjust(1, 1, -1, -1);
    }
    if (inner.Light) {
        Ring(p, inside, inner.Light, inner.Dark);
        inside.adjust(1, 1, -1, -1);
    }
    if ((flags & FillMiddle) && inside.isValid())
        p.fillRect(inside, ColorToQColor(clBtnFace));
    if (flags & Adjust)
        r = inside;
}

void DrawPushFrame(QPainter &p, QRect &r, bool pushed, bool flat, bool adjust)
{
    // The system draws every flat push frame as a sunken edge in flat colours,
    // so pushed or not it looks the same.
    const int borders = (pushed || flat) ? EdgeSunken : EdgeRaised;
    int flags = FillMiddle | Soft;
    if (flat)
        flags |= FlatLook;
    QRect frame = r;
    DrawEdge(p, frame, borders, flags | Adjust);
    if (adjust)
        r = frame;
}

} // namespace ClassicFrame
