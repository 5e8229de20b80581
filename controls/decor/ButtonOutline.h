// The shaped button's outlines: one generator per button kind, the outline
// of a region chosen by the program, the region text format, and every
// region the button paints with, made from an outline in one step.
#pragma once

#include "RotateRGN1.h"

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace IAever {
Q_NAMESPACE

enum TIAButtonKind {
    bkRect,
    bkRoundRect,
    bkElliptic,
    bkPoly,
    bkPolyStar,
    bkArc,
    bkDonut,
    bkUser,
    bkArrow,
    bkArrow1,
    bkArrow2,
    bkCross,
    bkCutRect,
    bkCross1,
};
Q_ENUM_NS(TIAButtonKind)

enum TIA3DKind {
    dk3D,              // raised bevel and border
    dkFlatten,         // bevel and border only under the pointer
    dk3dsimple,        // raised bevel, no border
    dkFlattenSimple,   // bevel only under the pointer
    dk3dBorder,        // two bevels and two borders
    dk3dBorderFlatten, // the same, only under the pointer
    dkNone,            // bevel only under the pointer
};
Q_ENUM_NS(TIA3DKind)

enum TIAGradientKind { gkNone, gkLinear, gkCircular };
Q_ENUM_NS(TIAGradientKind)

enum TIACaption3dKind { ckSimple, ckEmbossed, ckPressed };
Q_ENUM_NS(TIACaption3dKind)

enum TIAHAlign { haLeft, haCenter, haRight, haNone };
Q_ENUM_NS(TIAHAlign)

enum TIAVAlign { vaTop, vaCenter, vaBottom, vaNone };
Q_ENUM_NS(TIAVAlign)

// What the generators need of the button. The angle only matters to the
// arc, which resizes its window to the turned box of its new height.
struct TOutlineParams
{
    TIAButtonKind kind = bkRect;
    int width = 0;
    int height = 0;
    int depth = 2;
    int peaks = 6;
    double radiusRatio = 0.5;
    double arcAngle = 2.0943951023931957;
};

struct TOutline
{
    TPolygonSet set;
    // The arc fits the button's height to its angle; other kinds keep it.
    std::optional<int> newHeight;
};

// The outline of every kind but bkUser (which gives the rectangle here; see
// UserOutline), clockwise, in button coordinates 0..width, 0..height.
// Parameters outside the button's ranges are taken at the nearest end:
// sizes 0 to 2^20, peaks 3 to 20, radiusRatio 0 to 1, arcAngle up to 2 pi
// (NaN ratios and angles count as 0).
TOutline BuildOutline(const TOutlineParams &params);
TPolygonSet RectOutline(int width, int height);

// A traced user outline scaled from its bounding box into the button, and
// thinned: vertices within max(depth, 2) pixels of the last kept one go,
// and so do polygons left with fewer than three vertices.
TPolygonSet UserOutline(const TPolygonSet &traced, const QRect &box, int width, int height,
                        int depth);

// Region data as text: two characters per byte, the byte's own character and
// a filler, or "!" and the byte plus 128. The bytes are a region data header
// (size 32, type 1, rectangle count, buffer size, bounds, little-endian)
// followed by the rectangles (left, top, right, bottom). Malformed text gives
// no region.
std::optional<QRegion> DecodeStringRegion(const QString &text);
QString EncodeStringRegion(const QRegion &region);
// The byte layout alone, for callers that hold the bytes.
std::optional<QRegion> RegionFromData(const QByteArray &data);
QByteArray RegionData(const QRegion &region);

// Everything the button paints with, in window coordinates.
struct TShapeRegions
{
    std::optional<QRegion> window;      // the window outline
    std::optional<QRegion> outBorder;   // outer border
    std::optional<QRegion> inBorder;    // inner border
    std::optional<QRegion> selected;    // focus outline
    std::optional<QRegion> upUpper;     // outer bevel, lit faces
    std::optional<QRegion> upDownner;   // outer bevel, shaded faces
    std::optional<QRegion> upUpper1;    // inner bevel, lit faces
    std::optional<QRegion> upDownner1;  // inner bevel, shaded faces
};

struct TShapeParams
{
    int depth = 2;
    TIA3DKind kind3d = dk3D;
    QSize button;   // unturned button size
    int angle = 0;  // tenths of a degree
    QSize window;   // the turned box the window has
};

// Insets the outline for the bevels, the borders and the focus outline,
// turns them all about the button's centre, centres them in the window and
// splits the bevels into lit and shaded faces after turning, so the light
// always comes from the top left of the screen.
TShapeRegions BuildShapeRegions(const TPolygonSet &outline, const TShapeParams &params);

} // namespace IAever
