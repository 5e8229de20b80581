// The bevel's vocabulary and its geometry: frame rings, line positions,
// outline points and arrowheads, computed without a window.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QVector>

namespace SMBevel {
Q_NAMESPACE

enum TSMArrow { smaNone, smaStart, smaFinish };
Q_ENUM_NS(TSMArrow)
enum TSMArrowType { atOutline, atSolid };
Q_ENUM_NS(TSMArrowType)
enum TSMBevelStyle { mbsLowered, mbsNone, mbsRaised };
Q_ENUM_NS(TSMBevelStyle)
enum TSMBevelShape {
    mbsBox,
    mbsBoxIn,
    mbsFrame,
    mbsTopLine,
    mbsBottomLine,
    mbsLeftLine,
    mbsRightLine,
    mbsTopLeftLine,
    mbsTopRightLine,
    mbsStar,
    mbsTriangle,
    mbsOctogon,
    mbsRoundRect,
    mbsSquare,
    mbsRoundSquare,
    mbsEllipse,
};
Q_ENUM_NS(TSMBevelShape)
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)
enum TTextLayout { tlTop, tlCenter, tlBottom };
Q_ENUM_NS(TTextLayout)
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
Q_ENUM_NS(TPenStyle)

// The two colours of a bevel: C1 and C2 as chosen by the style.
enum TBevelColor { bcFirst, bcSecond };

// Round to nearest, ties to even; saturates past +-2^30, NaN gives 0.
int RoundHalfEven(double value);

// A rectangle by its edges; an arrow's rectangle may run right to left.
struct TEdges
{
    int L, T, R, B;
    bool operator==(const TEdges &o) const { return L == o.L && T == o.T && R == o.R && B == o.B; }
};

// One-pixel rings drawn inward from a rectangle (right and bottom
// exclusive): the top-left colour owns the left column and top row, the
// bottom-right colour the right column and bottom row, including the
// bottom-left and top-right corners. Pieces are listed in drawing order.
struct TFrameRings
{
    QVector<QRect> Top;
    QVector<QRect> Bottom;
};
TFrameRings FrameRings(const TEdges &rect, int rings);

// A DrawFrame call of a framed shape.
struct TFrameCall
{
    TEdges Rect;
    TBevelColor TopColor;
    TBevelColor BottomColor;
};
// The frames of mbsBox, mbsBoxIn, mbsFrame and mbsSquare; empty for other shapes.
QVector<TFrameCall> FrameCalls(TSMBevelShape shape, int w, int h, int bevelWidth);

// How far a line carrying an arrow moves in from its edge.
int ArrowInset(int arrowAngle, int arrowLength);

struct TBevelLine
{
    QPoint P1;
    QPoint P2;
    TBevelColor Color;
};
struct TLineShape
{
    TBevelLine First;
    TBevelLine Second;
    bool HasArrow = false;
    TEdges ArrowRect{0, 0, 0, 0};
};
// The two lines of a line shape (mbsTopLine to mbsTopRightLine) and the
// rectangle its arrow is drawn on.
TLineShape LineShape(TSMBevelShape shape, int w, int h, int bevelWidth, int arrowInset, bool withArrow);
bool IsLineShape(TSMBevelShape shape);

// The band a solid pen of the given width covers along an axis-aligned line,
// so stacked lines meet without a gap; null for a slanted line.
QRect PenBand(const TBevelLine &line, int penWidth);

struct TArrowPoints
{
    QPoint Tip;
    QPoint Plus;
    QPoint Minus;
};
// The arrowhead at the start (L, T) or the finish (R, B) of a rectangle.
// Where the rectangle has no height (start) or no width (finish) the
// arrow points along the line's own direction.
TArrowPoints ArrowPoints(TSMArrow arrow, const TEdges &rect, int arrowAngle, int arrowLength);

// The polyline of mbsStar, mbsTriangle or mbsOctogon.
QVector<QPoint> OutlinePoints(TSMBevelShape shape, int w, int h, int bevelWidth);

// The rounded square of mbsRoundSquare, right and bottom exclusive.
TEdges RoundSquareRect(int w, int h);

} // namespace SMBevel
