// Polygon sets and the operations the shaped button builds its window
// outline, bevels and borders from: shrinking, turning, splitting into
// lit and shaded faces, and converting to and from regions.
//
// Coordinates are integer pixels with y growing downward. Outlines run
// clockwise on the screen, holes included. Angles are tenths of a degree.
// Everything here rounds half to even and divides truncating toward zero.
#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRegion>
#include <QVector>

#include <optional>

using Tpoints = QVector<QPoint>;
using Tintegers = QVector<qint32>;

// Vertices of traced region outlines, each with its corner code: 1 to 4 a
// convex corner whose filled quadrant is south-east, south-west, north-west
// or north-east; -1 to -4 a concave corner whose empty quadrant is that one.
struct TRgnpoints
{
    Tpoints points;
    Tintegers types;
};

// Polygons stored one after another: polygon i has counts[i] vertices and
// is levels[i] deep (0 an outline, 1 a hole in it, 2 an island in that hole).
struct TPolygonSet
{
    Tpoints points;
    Tintegers counts;
    Tintegers levels;

    int polygonCount() const { return counts.size(); }
    bool isEmpty() const { return counts.isEmpty(); }
    // First vertex of polygon i within points.
    int firstVertex(int i) const;
    Tpoints polygon(int i) const;
    void append(const Tpoints &polygon, int level);
    bool operator==(const TPolygonSet &other) const;
    bool operator!=(const TPolygonSet &other) const { return !(*this == other); }
};

// The two kinds of four-point faces SplitBevel makes.
struct TBevelFaces
{
    QVector<QPolygon> lit;
    QVector<QPolygon> shaded;
};

// The extent, in pixels either way, of every coordinate and size the
// geometry accepts: far beyond any screen, and small enough that no sum or
// product of a few of them overflows an int. Input beyond it is clamped or
// refused where it enters.
constexpr int kMaxExtent = 1 << 20;
inline int ClampExtent(int v) { return v < -kMaxExtent ? -kMaxExtent : (v > kMaxExtent ? kMaxExtent : v); }
inline int ClampSize(int v) { return v < 0 ? 0 : (v > kMaxExtent ? kMaxExtent : v); }

// Rounds to the nearest integer, halves to the even neighbour. Values past
// +-2^30 saturate there and NaN gives 0, so the conversion is always defined.
int RoundHalfEven(double value);

// Even crossings on both sides of the point, each side counted separately.
// Consecutive duplicate vertices are skipped, and where the horizontal line
// runs through vertices the edges before and after the run decide whether
// the run is a crossing.
bool PointInPolygon(const Tpoints &polygon, double px, double py);
// The plain test the inset probes with: no duplicate skipping, no run rule.
bool PointInPolygonSimple(const Tpoints &polygon, double px, double py);

// Moves every vertex d pixels into the filled area along its corner's
// bisector (2d at corners sharper than 60 degrees), then undoes crossings
// between neighbouring moves.
TPolygonSet InsetPolygons(const TPolygonSet &set, int d);
// Turns every vertex about (cx, cy); positive angles turn counter-clockwise
// on the screen.
TPolygonSet RotatePolygons(const TPolygonSet &set, int cx, int cy, int angle);
// Faces between two sets of the same structure, one per edge of the outer
// set: lit where the edge runs up or to the right of the diagonal.
TBevelFaces SplitBevel(const TPolygonSet &outer, const TPolygonSet &inner);

// Odd-even regions of the polygons, holes subtracted and islands added by
// level. An empty set gives no region at all (not an empty one).
std::optional<QRegion> PolygonsToRegion(const TPolygonSet &set);
// Four-point faces filled together with the odd-even rule; none for no faces.
std::optional<QRegion> FacesToRegion(const QVector<QPolygon> &faces);

// The corners of a region's outline with their codes, ordered top to bottom
// and left to right. A corner where two rectangles touch diagonally appears
// twice, once for each way the outline passes through it.
TRgnpoints RegionCorners(const QRegion &region);
// The outline of a region as clockwise polygons, each starting at its top
// left vertex, one-pixel staircases smoothed to diagonals, with levels by
// containment.
TPolygonSet RegionToPolygons(const QRegion &region);
