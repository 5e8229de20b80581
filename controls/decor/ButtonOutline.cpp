/*
 * Produces button shapes as polygon sets and turns them into the regions the button paints with.
 * BuildOutline maps a button kind and its clamped parameters to vertex lists, and UserOutline
 * rescales a traced outline. BuildShapeRegions derives further polygon sets from an outline,
 * rotates and centres them, then converts them to window, border, focus and bevel-face regions.
 * Regions can also be stored as a little-endian rectangle list, either raw or as text that spends
 * two characters per byte.
 */
#include "ButtonOutline.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

namespace IAever {

namespace {

constexpr double Pi = 3.14159265358979323846;

// A point on the button's ellipse, or on that ellipse scaled by k about the
// centre; phi 0 is the top centre and grows clockwise.
QPoint Ellipse(int w, int h, double phi, double k = 1.0)
{
    return QPoint(RoundHalfEven(k * w / 2.0 * std::sin(phi) + w / 2.0),
                  RoundHalfEven(-k * h / 2.0 * std::cos(phi) + h / 2.0));
}

// Points are evenly spaced clockwise from the top; n of zero or less gives none.
Tpoints EllipsePoints(int w, int h, int n, double k = 1.0)
{
    Tpoints points;
    for (int i = 0; i < n; ++i)
        points.append(Ellipse(w, h, 2 * Pi * i / n, k));
    return points;
}

Tpoints RoundRectPoints(int w, int h, int depth)
{
    const int r = 2 * depth;
    const double angles[3] = {Pi / 8, Pi / 4, 3 * Pi / 8};
    auto rs = [r](double t) { return RoundHalfEven(r * std::sin(t)); };
    auto rc = [r](double t) { return RoundHalfEven(r * std::cos(t)); };

    Tpoints p;
    p << QPoint(r, 0) << QPoint(w - r, 0);
    for (double t : angles)
        p << QPoint(w - r + rs(t), r - rc(t));
    p << QPoint(w, r) << QPoint(w, h - r);
    for (double t : angles)
        p << QPoint(w - r + rc(t), h - r + rs(t));
    p << QPoint(w - r, h) << QPoint(r, h);
    for (double t : angles)
        p << QPoint(r - rs(t), h - r + rc(t));
    p << QPoint(0, h - r) << QPoint(0, r);
    for (double t : angles)
        p << QPoint(r - rc(t), r - rs(t));
    return p;
}

Tpoints StarPoints(int w, int h, int peaks)
{
    // Outer and inner vertices alternate, with the inner ones half a step round on the ellipse
    // scaled by k. From five peaks up, k puts each inner vertex where the edges joining every
    // second outer vertex cross; five peaks give about 0.382. Below five the ratio would be zero
    // or negative, so a third is used.
    const double k = peaks < 5 ? 1.0 / 3.0 : std::cos(2 * Pi / peaks) / std::cos(Pi / peaks);
    Tpoints points;
    for (int i = 0; i < peaks; ++i) {
        const double phi = 2 * Pi * i / peaks;
        points << Ellipse(w, h, phi) << Ellipse(w, h, phi + Pi / peaks, k);
    }
    return points;
}

// Angle of vertex i of count spread over an arc of angle a centred on the
// top. A single vertex has no step; it sits in the middle.
double ArcStep(int i, int count, double a)
{
    // Example: three vertices over angle a sit at -a/2, 0 and a/2.
    return count > 1 ? i * a / (count - 1) - a / 2 : 0.0;
}

TOutline ArcOutline(const TOutlineParams &p)
{
    const double a = p.arcAngle;
    // Angles under 0.1 radian, negatives included, give the plain rectangle and keep the height.
    if (a < 0.1)
        return {RectOutline(p.width, p.height), std::nullopt};

    const int w = p.width;
    const int m = std::max(w, p.height) / std::max(p.depth, 2);
    const int b = RoundHalfEven(m * p.radiusRatio);
    int r, f, h;
    // From pi up the radius is half the width. Below pi it is chosen so the chord spans the width,
    // r = w / (2 sin(a/2)). h is how far down the inner arc's ends lie, or the outer arc's ends
    // from pi up. Example: width 100, a pi/2 and ratio 0.5 give r 71, f 36 and h 46.
    if (a >= Pi) {
        r = w / 2;
        f = RoundHalfEven(p.radiusRatio * r);
        h = RoundHalfEven(r - r * std::cos(a / 2));
    } else {
        r = RoundHalfEven(w / (2 * std::sin(a / 2)));
        f = RoundHalfEven(r * p.radiusRatio);
        h = RoundHalfEven(r * (1 - std::cos(a / 2) * p.radiusRatio));
    }

    // The outer arc's m points fill the front from left to right. The inner arc's b points, m
    // times radiusRatio, fill the back.
    Tpoints points(m + b);
    for (int i = 0; i < m; ++i) {
        const double phi = ArcStep(i, m, a);
        points[i] = QPoint(RoundHalfEven(r * std::sin(phi) + w / 2.0),
                           RoundHalfEven(r - r * std::cos(phi)));
    }
    // The inner arc runs back, so the outline stays clockwise.
    for (int v = 0; v < b; ++v) {
        const double phi = ArcStep(v, b, a);
        points[m + b - v - 1] = QPoint(RoundHalfEven(f * std::sin(phi) + w / 2.0),
                                       RoundHalfEven(r - f * std::cos(phi)));
    }
    TOutline outline;
    outline.set.append(points, 0);
    outline.newHeight = h;
    return outline;
}

Tpoints NinthsPoints(int w, int h, std::initializer_list<std::pair<int, int>> grid)
{
    Tpoints points;
    for (const auto &[i, j] : grid)
        points << QPoint(i * w / 9, j * h / 9);
    return points;
}

qint32 ReadInt32(const QByteArray &data, int offset)
{
    // There is no bounds check here; RegionFromData checks sizes before each read.
    return qFromLittleEndian<qint32>(data.constData() + offset);
}

void AppendInt32(QByteArray &data, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    data.append(bytes, 4);
}

// Four fields (header size, type, count, byte size) take 16 bytes, and a 16-byte bounding
// rectangle takes the rest. Each rectangle after the header is four int32s.
constexpr int HeaderSize = 32;
constexpr int RectSize = 16;
constexpr qint32 RectanglesType = 1;

} // namespace

TPolygonSet RectOutline(int width, int height)
{
    width = ClampSize(width);
    height = ClampSize(height);
    TPolygonSet set;
    // The four corners, clockwise from the origin, form one polygon at level 0.
    set.append({QPoint(0, 0), QPoint(width, 0), QPoint(width, height), QPoint(0, height)}, 0);
    return set;
}

TOutline BuildOutline(const TOutlineParams &given)
{
    // Works on a copy, so the caller's parameters stay as given. arcAngle is only capped above.
    TOutlineParams p = given;
    p.width = ClampSize(p.width);
    p.height = ClampSize(p.height);
    p.depth = ClampSize(p.depth);
    // The button accepts only these ranges; a caller outside them gets the
    // nearest one, so vertex counts stay whole and bounded (a negative
    // ratio once made a negative count).
    p.peaks = std::clamp(p.peaks, 3, 20);
    p.radiusRatio = std::isnan(p.radiusRatio) ? 0.0 : std::clamp(p.radiusRatio, 0.0, 1.0);
    p.arcAngle = std::isnan(p.arcAngle) ? 0.0 : std::min(p.arcAngle, 2 * Pi);
    const int w = p.width;
    const int h = p.height;
    // This sets the vertex spacing of the curved kinds: a 120x80 ellipse with depth 4 gets 120 / 4
    // = 30 vertices.
    const int step = std::max(p.depth, 2);
    TOutline outline;
    TPolygonSet &set = outline.set;

    switch (p.kind) {
    case bkRect:
    case bkUser:
        set = RectOutline(w, h);
        break;
    case bkRoundRect:
        set.append(RoundRectPoints(w, h, p.depth), 0);
        break;
    case bkElliptic:
        set.append(EllipsePoints(w, h, std::max(w, h) / step), 0);
        break;
    case bkPoly:
        set.append(EllipsePoints(w, h, p.peaks), 0);
        break;
    case bkPolyStar:
        set.append(StarPoints(w, h, p.peaks), 0);
        break;
    case bkArc:
        // Returns directly so ArcOutline's newHeight is kept.
        return ArcOutline(p);
    case bkDonut: {
        // The donut doubles the vertex count and adds the ring scaled by radiusRatio at level 1.
        const int n = 2 * std::max(w, h) / step;
        set.append(EllipsePoints(w, h, n), 0);
        set.append(EllipsePoints(w, h, n, p.radiusRatio), 1);
        break;
    }
    case bkArrow:
        // The shaft runs between a third and two thirds of the height, and the head runs from half
        // the width to the right edge.
        set.append({QPoint(0, h / 3), QPoint(w / 2, h / 3), QPoint(w / 2, 0), QPoint(w, h / 2),
                    QPoint(w / 2, h), QPoint(w / 2, 2 * h / 3), QPoint(0, 2 * h / 3)},
                   0);
        break;
    case bkArrow1:
        set.append({QPoint(0, h), QPoint(0, h / 4), QPoint(w / 12, h / 6),
                    QPoint(2 * w / 3, h / 6), QPoint(2 * w / 3, 0), QPoint(w, h / 4),
                    QPoint(2 * w / 3, h / 2), QPoint(2 * w / 3, h / 3),
                    QPoint(5 * w / 24, h / 3), QPoint(w / 6, 9 * h / 24), QPoint(w / 6, h)},
                   0);
        break;
    case bkArrow2:
        set.append({QPoint(w / 6, 0), QPoint(w / 6, 15 * h / 24), QPoint(5 * w / 24, 2 * h / 3),
                    QPoint(2 * w / 3, 2 * h / 3), QPoint(2 * w / 3, h / 2), QPoint(w, 3 * h / 4),
                    QPoint(2 * w / 3, h), QPoint(2 * w / 3, 5 * h / 6),
                    QPoint(w / 12, 5 * h / 6), QPoint(0, 3 * h / 4), QPoint(0, 0)},
                   0);
        break;
    case bkCross:
        set.append(NinthsPoints(w, h, {{2, 3}, {3, 2}, {3, 1}, {4, 0}, {5, 0}, {6, 1},
                                       {6, 2}, {7, 3}, {8, 3}, {9, 4}, {9, 5}, {8, 6},
                                       {7, 6}, {6, 7}, {6, 8}, {5, 9}, {4, 9}, {3, 8},
                                       {3, 7}, {2, 6}, {1, 6}, {0, 5}, {0, 4}, {1, 3}}),
                   0);
        break;
    case bkCutRect:
        set.append({QPoint(0, h / 6), QPoint(w / 6, 0), QPoint(w, 0), QPoint(w, 5 * h / 6),
                    QPoint(5 * w / 6, h), QPoint(0, h)},
                   0);
        break;
    case bkCross1:
        set.append(NinthsPoints(w, h, {{0, 0}, {2, 0}, {4, 2}, {5, 2}, {7, 0}, {9, 0},
                                       {9, 2}, {7, 4}, {7, 5}, {9, 7}, {9, 9}, {7, 9},
                                       {5, 7}, {4, 7}, {2, 9}, {0, 9}, {0, 7}, {2, 5},
                                       {2, 4}, {0, 2}}),
                   0);
        break;
    }
    return outline;
}

TPolygonSet UserOutline(const TPolygonSet &traced, const QRect &box, int width, int height,
                        int depth)
{
    width = ClampSize(width);
    height = ClampSize(height);
    const bool emptyBox = box.width() <= 0 || box.height() <= 0;
    // Scaling in 64 bits keeps the products in range before the division. A point no farther than
    // the minimum distance from the last kept point is dropped: with depth 3 a step of (2,2)
    // squares to 8 and goes, while one of (3,1) squares to 10 and stays. An empty box maps every
    // point to the origin, so no polygon survives.
    const qint64 minDistance = std::max(ClampSize(depth), 2);
    TPolygonSet result;
    for (int i = 0; i < traced.polygonCount(); ++i) {
        Tpoints kept;
        for (const QPoint &p : traced.polygon(i)) {
            const QPoint scaled = emptyBox
                ? QPoint(0, 0)
                : QPoint(int(qint64(p.x() - box.x()) * width / box.width()),
                         int(qint64(p.y() - box.y()) * height / box.height()));
            if (!kept.isEmpty()) {
                const qint64 dx = scaled.x() - kept.last().x();
                const qint64 dy = scaled.y() - kept.last().y();
                if (dx * dx + dy * dy <= minDistance * minDistance)
                    continue;
            }
            kept.append(scaled);
        }
        // Polygons left with fewer than three points are dropped; the others keep their traced
        // level.
        if (kept.size() >= 3)
            result.append(kept, traced.levels[i]);
    }
    return result;
}

std::optional<QRegion> RegionFromData(const QByteArray &data)
{
    // The type field must hold the rectangle-list value. The bounding rectangle at offset 16 is
    // never read.
    if (data.size() < HeaderSize || ReadInt32(data, 0) != HeaderSize
        || ReadInt32(data, 4) != RectanglesType)
        return std::nullopt;
    const qint32 count = ReadInt32(data, 8);
    // The count must fit in the bytes present, so no read passes the end: 100 bytes allow (100 -
    // 32) / 16 = 4 rectangles.
    if (count < 0 || count > (data.size() - HeaderSize) / RectSize)
        return std::nullopt;

    QRegion region;
    for (int i = 0; i < count; ++i) {
        const int at = HeaderSize + i * RectSize;
        const qint32 left = ReadInt32(data, at), top = ReadInt32(data, at + 4);
        const qint32 right = ReadInt32(data, at + 8), bottom = ReadInt32(data, at + 12);
        // Coordinates past the geometry's extent would overflow the
        // arithmetic on the outline; such data is no region.
        for (const qint32 v : {left, top, right, bottom})
            if (v < -kMaxExtent || v > kMaxExtent)
                return std::nullopt;
        // Empty or inverted rectangles are skipped, not rejected.
        if (right > left && bottom > top)
            region += QRect(int(left), int(top), int(right - left), int(bottom - top));
    }
    return region;
}

QByteArray RegionData(const QRegion &region)
{
    // The byte-size field is the count times 16. Rectangles are written with exclusive right and
    // bottom edges, and an empty region gives count 0 and 32 bytes.
    QByteArray data;
    const QRect bounds = region.boundingRect();
    AppendInt32(data, HeaderSize);
    AppendInt32(data, RectanglesType);
    AppendInt32(data, region.rectCount());
    AppendInt32(data, region.rectCount() * RectSize);
    auto appendRect = [&data](const QRect &r) {
        AppendInt32(data, r.x());
        AppendInt32(data, r.y());
        AppendInt32(data, r.x() + r.width());
        AppendInt32(data, r.y() + r.height());
    };
    appendRect(bounds);
    for (const QRect &r : region)
        appendRect(r);
    return data;
}

std::optional<QRegion> DecodeStringRegion(const QString &text)
{
    // Each byte takes two characters: either '!' and then the byte plus 128, or the byte itself
    // and then a filler that is skipped. A trailing odd character is ignored, and a code outside 0
    // to 255 rejects the text. Example: '!' followed by U+00A0 decodes to byte 0x20.
    QByteArray data;
    data.reserve(text.size() / 2);
    for (int i = 0; i + 1 < text.size(); i += 2) {
        const int code = text[i] == QLatin1Char('!') ? text[i + 1].unicode() - 128
                                                     : text[i].unicode();
        if (code < 0 || code > 255)
            return std::nullopt;
        data.append(char(code));
    }
    return RegionFromData(data);
}

QString EncodeStringRegion(const QRegion &region)
{
    QString text;
    for (char c : RegionData(region)) {
        const uchar byte = uchar(c);
        // Space, control bytes, '!' and bytes from 0x7F up are escaped. So a '!' in the first
        // position marks an escape, and any other first character is the byte itself.
        if (byte <= 0x20 || byte == '!' || byte >= 0x7F)
            text += QLatin1Char('!') + QChar(byte + 128);
        else
            text += QChar(byte) + QLatin1Char(' ');
    }
    return text;
}

TShapeRegions BuildShapeRegions(const TPolygonSet &outline, const TShapeParams &params)
{
    // p1 and p4 come from InsetPolygons with d, p4 taken from p1. p2 uses 2d+4 for the border
    // kinds and d+4 otherwise, so d 3 gives 10 or 7.
    const int d = params.depth;
    const bool doubleBorder = params.kind3d == dk3dBorder || params.kind3d == dk3dBorderFlatten;
    TPolygonSet p = outline;
    TPolygonSet p1 = InsetPolygons(p, d);                                // inner edge of the outer bevel
    TPolygonSet p2 = InsetPolygons(p, doubleBorder ? 2 * d + 4 : d + 4); // focus outline
    TPolygonSet p3 = p;                                                  // outer border
    TPolygonSet p4 = InsetPolygons(p1, d);                               // inner border

    const int cx = params.button.width() / 2;
    const int cy = params.button.height() / 2;
    const QPoint centring((params.window.width() - params.button.width()) / 2,
                          (params.window.height() - params.button.height()) / 2);
    // Rotation runs about the button's own centre, before the shift that centres the button in the
    // window; a 100x60 button in a 120x80 window moves by (10, 10).
    for (TPolygonSet *set : {&p, &p1, &p2, &p3, &p4}) {
        *set = RotatePolygons(*set, cx, cy, params.angle);
        for (QPoint &point : set->points)
            point += centring;
    }

    // The outer bevel faces lie between p and p1, the inner ones between p4 and p1.
    const TBevelFaces outer = SplitBevel(p, p1);
    const TBevelFaces inner = SplitBevel(p4, p1);

    TShapeRegions regions;
    regions.window = PolygonsToRegion(p);
    regions.outBorder = PolygonsToRegion(p3);
    regions.inBorder = PolygonsToRegion(p4);
    regions.selected = PolygonsToRegion(p2);
    regions.upUpper = FacesToRegion(outer.lit);
    regions.upDownner = FacesToRegion(outer.shaded);
    regions.upUpper1 = FacesToRegion(inner.lit);
    regions.upDownner1 = FacesToRegion(inner.shaded);
    return regions;
}

} // namespace IAever
