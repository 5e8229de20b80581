#include "RotateRGN1.h"

#include <QHash>
#include <QPolygon>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Direction from g to p, counter-clockwise with y pointing up.
double DirectionTo(QPoint g, QPoint p)
{
    const int dx = p.x() - g.x();
    const int dy = p.y() - g.y();
    if (dx == 0)
        return dy < 0 ? Pi / 2 : -Pi / 2;
    return std::atan2(double(-dy), double(dx));
}

// Whether the rational x = num / den lies strictly between lo and hi.
bool StrictlyBetween(qint64 num, qint64 den, qint64 lo, qint64 hi)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return lo * den < num && num < hi * den;
}

// Whether the moves a0->a1 and b0->b1 cross: their lines meet at an x that
// lies strictly inside both moves' x ranges. Parallel moves never cross.
bool MovesCross(QPoint a0, QPoint a1, QPoint b0, QPoint b1)
{
    const qint64 ax = a1.x() - a0.x(), ay = a1.y() - a0.y();
    const qint64 bx = b1.x() - b0.x(), by = b1.y() - b0.y();
    const qint64 den = ax * by - ay * bx;
    if (den == 0)
        return false;
    // Crossing at a0 + s * (ax, ay) with s = num / den, so its x is
    // (a0.x * den + num * ax) / den, kept exact as a fraction.
    const qint64 num = (qint64(b0.x()) - a0.x()) * by - (qint64(b0.y()) - a0.y()) * bx;
    const qint64 xNum = qint64(a0.x()) * den + num * ax;
    return StrictlyBetween(xNum, den, std::min(a0.x(), a1.x()), std::max(a0.x(), a1.x()))
        && StrictlyBetween(xNum, den, std::min(b0.x(), b1.x()), std::max(b0.x(), b1.x()));
}

Tpoints InsetPolygon(const Tpoints &poly, int level, int d)
{
    const int n = poly.size();
    Tpoints moved = poly;
    QVector<int> sharpness(n, 0);
    const bool outline = level % 2 == 0;

    for (int i = 0; i < n; ++i) {
        const QPoint g = poly[i];
        int prev = -1, next = -1;
        for (int k = 1; k < n && prev < 0; ++k) {
            if (poly[(i - k + n) % n] != g)
                prev = (i - k + n) % n;
        }
        for (int k = 1; k < n && next < 0; ++k) {
            if (poly[(i + k) % n] != g)
                next = (i + k) % n;
        }
        if (prev < 0 || next < 0)
            continue; // every other vertex sits on g

        const double a1 = DirectionTo(g, poly[prev]);
        const double a2 = DirectionTo(g, poly[next]);
        const double o = (a1 - a2) / 2;
        const double v = (a1 + a2) / 2;
        sharpness[i] = std::abs(RoundHalfEven(1000 * std::cos(o)));
        const double sinO = std::fabs(std::sin(o));
        if (sinO < 0.001)
            continue; // both neighbours lie the same way: no bisector to move along

        // The bisector is a line; a short probe along it tells which way
        // the filled area lies.
        const double t = 0.011 / sinO;
        const bool probeInside =
            PointInPolygonSimple(poly, g.x() + std::cos(v) * t, g.y() - std::sin(v) * t);
        const double sign = probeInside == outline ? 1.0 : -1.0;
        // Very sharp corners would shoot far past the opposite side.
        const double dist = sinO < 0.5 ? 2.0 * d : d / sinO;
        moved[i] = g
            + QPoint(RoundHalfEven(sign * std::cos(v) * dist),
                     RoundHalfEven(-sign * std::sin(v) * dist));
    }

    // Neighbouring moves that cross would fold the inset outline over
    // itself; the blunter corner follows the sharper one. Sharpness only
    // grows, so this settles.
    bool changed = n > 1;
    while (changed) {
        changed = false;
        for (int k = 0; k < n; ++k) {
            const int j = (k + 1) % n;
            if (!MovesCross(poly[k], moved[k], poly[j], moved[j]))
                continue;
            if (sharpness[k] < sharpness[j]) {
                moved[k] = moved[j];
                sharpness[k] = sharpness[j];
                changed = true;
            } else if (sharpness[j] < sharpness[k]) {
                moved[j] = moved[k];
                sharpness[j] = sharpness[k];
                changed = true;
            }
        }
    }
    return moved;
}

QRegion PolygonRegion(const Tpoints &poly)
{
    if (poly.size() < 3)
        return QRegion();
    return QRegion(QPolygon(poly), Qt::OddEvenFill);
}

// Directions a traced outline moves in, on the screen.
enum Direction { East, South, West, North };

// The direction an outline arrives at and leaves a corner of each code,
// keeping the filled area on its right.
Direction Arrival(int code)
{
    switch (code) {
    case 1: return North;
    case 2: return East;
    case 3: return South;
    case 4: return West;
    case -1: return West;
    case -2: return North;
    case -3: return East;
    default: return South; // -4
    }
}

Direction Departure(int code)
{
    switch (code) {
    case 1: return East;
    case 2: return South;
    case 3: return West;
    case 4: return North;
    case -1: return South;
    case -2: return West;
    case -3: return North;
    default: return East; // -4
    }
}

qint64 TwiceSignedArea(const Tpoints &poly)
{
    qint64 sum = 0;
    for (int i = 0; i < poly.size(); ++i) {
        const QPoint a = poly[i];
        const QPoint b = poly[(i + 1) % poly.size()];
        sum += qint64(a.x()) * b.y() - qint64(b.x()) * a.y();
    }
    return sum;
}

QVector<Tpoints> TraceOutlines(const TRgnpoints &corners)
{
    const Tpoints &pts = corners.points;
    const int count = pts.size();
    // Vertices on each row sorted by x, and on each column sorted by y;
    // corners come ordered by y then x, so rows fill sorted already.
    QHash<int, QVector<int>> rows, columns;
    for (int i = 0; i < count; ++i)
        rows[pts[i].y()].append(i);
    for (int i = 0; i < count; ++i)
        columns[pts[i].x()].append(i);
    for (auto &column : columns) {
        std::stable_sort(column.begin(), column.end(),
                         [&](int a, int b) { return pts[a].y() < pts[b].y(); });
    }

    QVector<bool> visited(count, false);
    QVector<Tpoints> outlines;
    for (int start = 0; start < count; ++start) {
        if (visited[start])
            continue;
        visited[start] = true;
        Tpoints outline{pts[start]};
        int current = start;
        for (int steps = 0; steps < count; ++steps) {
            const Direction dir = Departure(corners.types[current]);
            const QPoint from = pts[current];
            const bool horizontal = dir == East || dir == West;
            const QVector<int> &line = horizontal ? rows[from.y()] : columns[from.x()];
            const bool forward = dir == East || dir == South;
            auto coord = [&](int idx) { return horizontal ? pts[idx].x() : pts[idx].y(); };
            const int origin = horizontal ? from.x() : from.y();

            // The nearest vertex along the line that this edge can end at.
            int found = -1;
            int bestDistance = 0;
            for (int idx : line) {
                const int distance = forward ? coord(idx) - origin : origin - coord(idx);
                if (distance <= 0 || (visited[idx] && idx != start))
                    continue;
                if (Arrival(corners.types[idx]) != dir)
                    continue;
                if (found < 0 || distance < bestDistance) {
                    found = idx;
                    bestDistance = distance;
                }
            }
            if (found < 0 || found == start)
                break; // closed (or, for data no region gives, stuck)
            visited[found] = true;
            outline.append(pts[found]);
            current = found;
        }
        // Holes come out with the filled area on their right, which is
        // counter-clockwise; every outline here runs clockwise.
        if (TwiceSignedArea(outline) < 0)
            std::reverse(outline.begin() + 1, outline.end());
        outlines.append(outline);
    }
    return outlines;
}

// Drops the corners of one-pixel steps so that staircases become diagonals.
void SmoothStaircases(Tpoints &poly)
{
    // Height of a triangle whose apex sits one pixel step off the line.
    const double maxHeight = 1.0 / std::sqrt(2.0) + 1e-9;
    auto distance = [](QPoint a, QPoint b) { return std::hypot(double(a.x() - b.x()), double(a.y() - b.y())); };

    while (poly.size() >= 5) {
        const int n = poly.size();
        Tpoints kept;
        kept.reserve(n);
        for (int i = 0; i < n; ++i) {
            const QPoint prev = poly[(i - 1 + n) % n];
            const QPoint next = poly[(i + 1) % n];
            const double base = distance(prev, next);
            const double b = distance(poly[i], prev);
            const double c = distance(poly[i], next);
            const double s = (base + b + c) / 2;
            const double area = std::sqrt(s * (s - base) * (s - b) * (s - c));
            // A NaN area (rounding on a flat triangle) keeps the vertex.
            const bool drop = area > 0.1 && base > 0.1 && 2 * area / base <= maxHeight;
            if (!drop)
                kept.append(poly[i]);
        }
        if (kept.size() == n)
            break;
        poly = kept;
    }
}

} // namespace

int TPolygonSet::firstVertex(int i) const
{
    int first = 0;
    for (int k = 0; k < i; ++k)
        first += counts[k];
    return first;
}

Tpoints TPolygonSet::polygon(int i) const
{
    return points.mid(firstVertex(i), counts[i]);
}

void TPolygonSet::append(const Tpoints &polygon, int level)
{
    points += polygon;
    counts.append(polygon.size());
    levels.append(level);
}

bool TPolygonSet::operator==(const TPolygonSet &other) const
{
    return points == other.points && counts == other.counts && levels == other.levels;
}

int RoundHalfEven(double value)
{
    constexpr double kLimit = double(1 << 30);
    if (!(value > -kLimit))
        return std::isnan(value) ? 0 : -(1 << 30);
    if (!(value < kLimit))
        return 1 << 30;
    return int(std::nearbyint(value));
}

bool PointInPolygonSimple(const Tpoints &poly, double px, double py)
{
    int left = 0, right = 0;
    const int n = poly.size();
    for (int i = 0; i < n; ++i) {
        const QPoint a = poly[i];
        const QPoint b = poly[(i + 1) % n];
        // First vertex included, last excluded.
        const bool spans = (a.y() <= py && py < b.y()) || (b.y() < py && py <= a.y());
        if (!spans)
            continue;
        const double x = a.x() + (py - a.y()) * (b.x() - a.x()) / double(b.y() - a.y());
        if (x > px)
            ++right;
        else if (x < px)
            ++left;
    }
    return left % 2 == 1 && right % 2 == 1;
}

bool PointInPolygon(const Tpoints &polygon, double px, double py)
{
    Tpoints poly;
    poly.reserve(polygon.size());
    for (const QPoint &p : polygon) {
        if (poly.isEmpty() || poly.last() != p)
            poly.append(p);
    }
    while (poly.size() > 1 && poly.last() == poly.first())
        poly.removeLast();

    // Start at a vertex off the line so that no run on it wraps around.
    const int n = poly.size();
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i) {
        if (poly[i].y() != py)
            start = i;
    }
    if (start < 0)
        return false;
    std::rotate(poly.begin(), poly.begin() + start, poly.end());

    int left = 0, right = 0;
    auto count = [&](double x) {
        if (x > px)
            ++right;
        else if (x < px)
            ++left;
    };
    int i = 0;
    while (i < n) {
        const QPoint a = poly[i];
        const QPoint b = poly[(i + 1) % n];
        if (b.y() != py) {
            if ((a.y() < py) != (b.y() < py))
                count(a.x() + (py - a.y()) * (b.x() - a.x()) / double(b.y() - a.y()));
            ++i;
            continue;
        }
        // A run of vertices on the line: one crossing when the edges into
        // and out of it come from opposite sides.
        int j = i + 1;
        while (poly[j % n].y() == py)
            ++j;
        const QPoint after = poly[j % n];
        if ((a.y() < py) != (after.y() < py))
            count(b.x());
        i = j;
    }
    return left % 2 == 1 && right % 2 == 1;
}

TPolygonSet InsetPolygons(const TPolygonSet &set, int d)
{
    TPolygonSet result;
    result.counts = set.counts;
    result.levels = set.levels;
    result.points.reserve(set.points.size());
    for (int i = 0; i < set.polygonCount(); ++i)
        result.points += InsetPolygon(set.polygon(i), set.levels[i], d);
    return result;
}

TPolygonSet RotatePolygons(const TPolygonSet &set, int cx, int cy, int angle)
{
    const double turn = angle * Pi / 1800;
    auto polar = [](double x, double y) {
        if (x == 0)
            return -y > 0 ? Pi / 2 : -Pi / 2;
        return std::atan2(-y, x);
    };

    TPolygonSet result = set;
    for (QPoint &p : result.points) {
        if (p.isNull())
            continue;
        const double r = std::hypot(double(p.x()), double(p.y()));
        const double phi = polar(p.x(), p.y()) + turn;
        p = QPoint(RoundHalfEven(r * std::cos(phi)), -RoundHalfEven(r * std::sin(phi)));
    }

    double tx = cx, ty = cy;
    if (cx != 0 || cy != 0) {
        const double r = std::hypot(double(cx), double(cy));
        const double phi = polar(cx, cy) + turn;
        tx = r * std::cos(phi);
        ty = -r * std::sin(phi);
    }
    const QPoint shift(RoundHalfEven(cx - tx), RoundHalfEven(cy - ty));
    for (QPoint &p : result.points)
        p += shift;
    return result;
}

TBevelFaces SplitBevel(const TPolygonSet &outer, const TPolygonSet &inner)
{
    Q_ASSERT(outer.counts == inner.counts);
    TBevelFaces faces;
    int first = 0;
    for (int count : outer.counts) {
        for (int l = 0; l < count; ++l) {
            const int a = first + l;
            const int b = first + (l + 1) % count;
            const QPolygon face{outer.points[a], inner.points[a], inner.points[b], outer.points[b]};
            const QPoint delta = outer.points[b] - outer.points[a];
            if (delta.y() < delta.x())
                faces.lit.append(face);
            else
                faces.shaded.append(face);
        }
        first += count;
    }
    return faces;
}

std::optional<QRegion> PolygonsToRegion(const TPolygonSet &set)
{
    if (set.isEmpty())
        return std::nullopt;
    const int deepest = *std::max_element(set.levels.cbegin(), set.levels.cend());
    QRegion result;
    bool first = true;
    for (int level = 0; level <= deepest; ++level) {
        for (int i = 0; i < set.polygonCount(); ++i) {
            if (set.levels[i] != level)
                continue;
            const QRegion part = PolygonRegion(set.polygon(i));
            if (first)
                result = part;
            else if (level % 2 == 1)
                result -= part;
            else
                result += part;
            first = false;
        }
    }
    return result;
}

std::optional<QRegion> FacesToRegion(const QVector<QPolygon> &faces)
{
    if (faces.isEmpty())
        return std::nullopt;
    // One odd-even fill over all faces: where faces overlap, they cancel.
    QRegion result;
    for (const QPolygon &face : faces)
        result = result.xored(PolygonRegion(face));
    return result;
}

namespace {

// Point tests on a region by binary search. A QRegion keeps its rectangles
// in bands: sorted by top, each band's rectangles sharing top and bottom and
// sorted by left, so the band and then the rectangle holding a point can be
// found by halving instead of the linear walk of QRegion::contains.
class BandedRegion
{
public:
    explicit BandedRegion(const QRegion &region) : m_rects(region.begin(), region.end()) {}

    bool contains(QPoint p) const
    {
        // First rectangle whose band ends below p's row...
        auto it = std::partition_point(m_rects.cbegin(), m_rects.cend(),
                                       [&](const QRect &r) { return r.y() + r.height() <= p.y(); });
        if (it == m_rects.cend() || it->y() > p.y())
            return false;
        // ...then, within that band, the first rectangle ending right of p.
        const int top = it->y();
        const auto bandEnd = std::find_if(it, m_rects.cend(), [&](const QRect &r) { return r.y() != top; });
        it = std::partition_point(it, bandEnd, [&](const QRect &r) { return r.x() + r.width() <= p.x(); });
        return it != bandEnd && it->x() <= p.x();
    }

private:
    QVector<QRect> m_rects;
};

} // namespace

TRgnpoints RegionCorners(const QRegion &region)
{
    // Every corner of the union is a corner of some rectangle; which of the
    // four pixels around it are filled tells what kind of corner it is.
    std::map<std::pair<int, int>, bool> positions; // (y, x), ordered
    for (const QRect &r : region) {
        const int right = r.x() + r.width();
        const int bottom = r.y() + r.height();
        positions[{r.y(), r.x()}] = true;
        positions[{r.y(), right}] = true;
        positions[{bottom, right}] = true;
        positions[{bottom, r.x()}] = true;
    }

    const BandedRegion filled(region);
    TRgnpoints corners;
    auto add = [&](QPoint p, int code) {
        corners.points.append(p);
        corners.types.append(code);
    };
    for (const auto &entry : positions) {
        const QPoint p(entry.first.second, entry.first.first);
        const bool se = filled.contains(p);
        const bool sw = filled.contains(p + QPoint(-1, 0));
        const bool nw = filled.contains(p + QPoint(-1, -1));
        const bool ne = filled.contains(p + QPoint(0, -1));
        switch (int(se) + int(sw) + int(nw) + int(ne)) {
        case 1:
            add(p, se ? 1 : sw ? 2 : nw ? 3 : 4);
            break;
        case 3:
            add(p, !se ? -1 : !sw ? -2 : !nw ? -3 : -4);
            break;
        case 2:
            if (se && nw) {
                add(p, -4);
                add(p, -2);
            } else if (sw && ne) {
                add(p, -3);
                add(p, -1);
            }
            break; // two filled side by side: a point along an edge
        default:
            break; // inside or outside
        }
    }
    return corners;
}

TPolygonSet RegionToPolygons(const QRegion &region)
{
    QVector<Tpoints> outlines = TraceOutlines(RegionCorners(region));
    for (Tpoints &outline : outlines)
        SmoothStaircases(outline);

    // A point outside an outline's bounding box cannot be inside it; a
    // region with many islands would otherwise test every vertex of every
    // outline against every other outline.
    QVector<QRect> bounds;
    bounds.reserve(outlines.size());
    for (const Tpoints &outline : outlines)
        bounds.append(QPolygon(outline).boundingRect());

    TPolygonSet set;
    for (int i = 0; i < outlines.size(); ++i) {
        int level = 0;
        if (!outlines[i].isEmpty()) {
            const QPoint first = outlines[i].first();
            for (int k = 0; k < outlines.size(); ++k) {
                if (k != i && bounds[k].contains(first) && PointInPolygon(outlines[k], first.x(), first.y()))
                    ++level;
            }
        }
        set.append(outlines[i], level);
    }
    return set;
}
