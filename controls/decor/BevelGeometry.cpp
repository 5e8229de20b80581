/*
 * Computes the bevel's drawing geometry as plain values. This covers the frame rings of the boxed
 * shapes, line endpoints and pen bands for the line shapes, arrowheads, and the outline points of
 * star, triangle and octagon. No function keeps state, and a painter turns the returned
 * rectangles, points and colour tags into drawing calls. Each conversion from a floating-point
 * result to an integer goes through RoundHalfEven.
 */
#include "BevelGeometry.h"

#include <algorithm>
#include <cmath>

namespace SMBevel {

namespace {

constexpr double Pi = 3.14159265358979323846;

// arctan(num / den), with the limit where den is 0.
double Angle(int num, int den)
{
    // The den == 0 branches give atan's limits, and 0/0 gives 0.
    if (den != 0)
        return std::atan(double(num) / double(den));
    if (num > 0)
        return Pi / 2;
    if (num < 0)
        return -Pi / 2;
    return 0.0;
}

QPoint Rounded(double x, double y)
{
    return QPoint(RoundHalfEven(x), RoundHalfEven(y));
}

} // namespace

// std::nearbyint follows the current rounding mode. In the default to-nearest mode ties go to the
// even integer, so 2.5 gives 2 and 3.5 gives 4. The negated tests also catch NaN, which fails both
// comparisons.
int RoundHalfEven(double value)
{
    // Saturates past +-2^30 and gives 0 for NaN, so the conversion is
    // always defined.
    constexpr double kLimit = double(1 << 30);
    if (!(value > -kLimit))
        return std::isnan(value) ? 0 : -(1 << 30);
    if (!(value < kLimit))
        return 1 << 30;
    return int(std::nearbyint(value));
}

// r and b are made inclusive. Each ring moves all four edges in by one, and the loop stops early
// once the rectangle has collapsed. Example: rect 0,0,4,3 with one ring gives Top the column x0
// rows 0-1 and the row y0 x1-2. Bottom gets the column x3 rows 0-2 and the row y2 x0-2.
TFrameRings FrameRings(const TEdges &rect, int rings)
{
    TFrameRings result;
    int l = rect.L, t = rect.T, r = rect.R - 1, b = rect.B - 1;
    for (int i = 0; i < rings && l <= r && t <= b; ++i) {
        // Polylines leave out their last pixel: the top colour stops short
        // of both far corners, which the bottom colour then takes.
        if (b > t)
            result.Top.append(QRect(l, t, 1, b - t));
        if (r > l + 1)
            result.Top.append(QRect(l + 1, t, r - l - 1, 1));
        result.Bottom.append(QRect(r, t, 1, b - t + 1));
        if (r > l)
            result.Bottom.append(QRect(l, b, r - l, 1));
        ++l;
        ++t;
        --r;
        --b;
    }
    return result;
}

// Calls are listed in drawing order, so later frames paint over earlier ones. mbsBoxIn adds a
// second frame inset by bw with the colours swapped, while mbsFrame and mbsSquare draw two
// single-colour frames offset by bw. For mbsSquare with w 100, h 60 and bw 2, s is 60 and the
// frames are {22,2,80,60} and {20,0,78,58}.
QVector<TFrameCall> FrameCalls(TSMBevelShape shape, int w, int h, int bw)
{
    switch (shape) {
    case mbsBox:
        return {{{0, 0, w, h}, bcFirst, bcSecond}};
    case mbsBoxIn:
        return {{{0, 0, w, h}, bcFirst, bcSecond}, {{bw, bw, w - bw, h - bw}, bcSecond, bcFirst}};
    case mbsFrame:
        return {{{bw, bw, w, h}, bcFirst, bcFirst}, {{0, 0, w - bw, h - bw}, bcSecond, bcSecond}};
    case mbsSquare: {
        const int s = std::min(w, h);
        return {{{bw + (w - s) / 2, bw + (h - s) / 2, (w + s) / 2, (h + s) / 2}, bcFirst, bcFirst},
                {{(w - s) / 2, (h - s) / 2, (w + s) / 2 - bw, (h + s) / 2 - bw}, bcSecond, bcSecond}};
    }
    default:
        return {};
    }
}

int ArrowInset(int arrowAngle, int arrowLength)
{
    // Half the head angle: angle 60 and length 10 give sin 30° x 10 = 5.
    return RoundHalfEven(std::sin(arrowAngle * Pi / 180.0 / 2.0) * arrowLength);
}

bool IsLineShape(TSMBevelShape shape)
{
    // Relies on the six line shapes being contiguous in TSMBevelShape.
    return shape >= mbsTopLine && shape <= mbsTopRightLine;
}

// j is the arrow inset. With an arrow, both lines move in from the edge by j so the head fits, and
// ArrowRect spans the first line's band. Without one, the lines sit at bw/2 and 3*bw/2, which for
// bw 3 truncate to 1 and 4. Shapes that are not lines clear HasArrow.
TLineShape LineShape(TSMBevelShape shape, int w, int h, int bw, int j, bool withArrow)
{
    TLineShape s;
    s.HasArrow = withArrow;
    auto lines = [&s](QPoint a1, QPoint a2, QPoint b1, QPoint b2) {
        s.First = {a1, a2, bcFirst};
        s.Second = {b1, b2, bcSecond};
    };
    switch (shape) {
    case mbsTopLine:
        if (withArrow) {
            lines({0, j}, {w, j}, {0, j + bw}, {w, j + bw});
            s.ArrowRect = {0, j, w, j + bw};
        } else {
            lines({0, bw / 2}, {w, bw / 2}, {0, 3 * bw / 2}, {w, 3 * bw / 2});
        }
        break;
    case mbsBottomLine:
        if (withArrow) {
            lines({0, h - j - 2 * bw}, {w, h - j - 2 * bw}, {0, h - j - bw}, {w, h - j - bw});
            s.ArrowRect = {0, h - j - 2 * bw, w, h - j - bw};
        } else {
            lines({0, h - 3 * bw / 2}, {w, h - 3 * bw / 2}, {0, h - bw / 2}, {w, h - bw / 2});
        }
        break;
    case mbsLeftLine:
        if (withArrow) {
            lines({j, 0}, {j, h}, {j + bw, 0}, {j + bw, h});
            s.ArrowRect = {j, 0, j + bw, h};
        } else {
            lines({bw / 2, 0}, {bw / 2, h}, {3 * bw / 2, 0}, {3 * bw / 2, h});
        }
        break;
    case mbsRightLine:
        if (withArrow) {
            lines({w - j - 2 * bw, 0}, {w - j - 2 * bw, h}, {w - j - bw, 0}, {w - j - bw, h});
            s.ArrowRect = {w - j - 2 * bw, 0, w - j - bw, h};
        } else {
            lines({w - 3 * bw / 2, 0}, {w - 3 * bw / 2, h}, {w - bw / 2, 0}, {w - bw / 2, h});
        }
        break;
    case mbsTopLeftLine:
        // Diagonals lie the same with or without an arrow.
        lines({0, 0}, {w, h - 2 * bw}, {0, bw}, {w, h - bw});
        s.ArrowRect = {0, 0, w, h - bw};
        break;
    case mbsTopRightLine:
        lines({w, 0}, {0, h - 2 * bw}, {w, bw}, {bw, h - bw});
        // This arrow rectangle runs right to left, from w down to bw.
        s.ArrowRect = {w, 0, bw, h - bw};
        break;
    default:
        s.HasArrow = false;
        break;
    }
    return s;
}

// The band starts penWidth/2 before the line, so a 3-pixel pen on y = 5 covers rows 4 to 6. Its
// length is x2 - x1, which leaves out the far end point.
QRect PenBand(const TBevelLine &line, int penWidth)
{
    const int before = penWidth / 2;
    if (line.P1.y() == line.P2.y()) {
        const int x1 = std::min(line.P1.x(), line.P2.x());
        const int x2 = std::max(line.P1.x(), line.P2.x());
        return QRect(x1, line.P1.y() - before, x2 - x1, penWidth);
    }
    if (line.P1.x() == line.P2.x()) {
        const int y1 = std::min(line.P1.y(), line.P2.y());
        const int y2 = std::max(line.P1.y(), line.P2.y());
        return QRect(line.P1.x() - before, y1, penWidth, y2 - y1);
    }
    return QRect();
}

// h is half the head angle in radians. Start barbs lie at positive offsets from (L, T), and at the
// finish sign turns the barbs back toward (L, T). Example: a finish on 0,0,10,0 with angle 60 and
// length 10 gives theta 0, Tip (10,0), Plus (1,-5) and Minus (1,5).
TArrowPoints ArrowPoints(TSMArrow arrow, const TEdges &r, int arrowAngle, int arrowLength)
{
    const double h = arrowAngle * Pi / 180.0 / 2.0;
    const double al = arrowLength;
    TArrowPoints a;
    if (arrow == smaStart) {
        const double theta = Angle(r.R - r.L, r.B - r.T);
        a.Tip = QPoint(r.L, r.T);
        a.Plus = Rounded(r.L + al * std::sin(theta + h), r.T + al * std::cos(theta + h));
        a.Minus = Rounded(r.L + al * std::sin(theta - h), r.T + al * std::cos(theta - h));
    } else {
        const double theta = Angle(r.B - r.T, r.R - r.L);
        a.Tip = QPoint(r.R, r.B);
        // A rectangle without width takes the first form, so a vertical
        // line's barbs trail back along it.
        const double sign = r.R >= r.L ? -1.0 : 1.0;
        a.Plus = Rounded(r.R + sign * al * std::cos(theta + h), r.B + sign * al * std::sin(theta + h));
        a.Minus = Rounded(r.R + sign * al * std::cos(theta - h), r.B + sign * al * std::sin(theta - h));
    }
    return a;
}

// The inner box runs from bw to w and h. Star, triangle and octagon repeat their first point so
// the polyline closes. The star's points go top, lower left, right, left, lower right, which
// traces a pentagram. Example: the octagon at 32x32 with bw 2 cuts its corners by dx = dy = 10.
QVector<QPoint> OutlinePoints(TSMBevelShape shape, int w, int h, int bw)
{
    const int l = bw, t = bw, r = w, b = h;
    switch (shape) {
    case mbsStar: {
        const int dx = (r - l) / 6, dy = (b - t) / 6;
        return {{(r - l) / 2, t},           {l + dx, b - dy}, {r, (b - t) / 2 - dy},
                {l, (b - t) / 2 - dy},      {r - dx, b - dy}, {(r - l) / 2, t}};
    }
    case mbsTriangle:
        return {{l, b - 1}, {(r - l) / 2, t}, {r, b - 1}, {l, b - 1}};
    case mbsOctogon: {
        const int dx = (r - l) / 3, dy = (b - t) / 3;
        return {{l + dx, t},     {r - dx, t},     {r - 1, t + dy}, {r - 1, b - dy}, {r - dx, b - 1},
                {l + dx, b - 1}, {l, b - dy},     {l, t + dy},     {l + dx, t}};
    }
    default:
        return {};
    }
}

// Example: 100x60 gives {20,0,80,60}.
TEdges RoundSquareRect(int w, int h)
{
    const int s = std::min(w, h);
    return {(w - s) / 2, (h - s) / 2, (w + s) / 2, (h + s) / 2};
}

} // namespace SMBevel
