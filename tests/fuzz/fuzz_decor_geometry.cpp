// The shaped button's region text decoder and outline geometry on arbitrary
// input. The first byte picks what is fed:
//   0  region text: decoded, and a decoded region must survive encoding
//      and decoding again unchanged;
//   1  the region bytes themselves;
//   2  a polygon set (counts, levels, vertices from the bytes) through
//      inset, rotation, bevel split, regions and region tracing;
//   3  a button kind and size through the outline generators and every
//      region the button paints with, turned by any angle.
// Coordinates are read as 16-bit values; the geometry's own clamp to
// 2^20 is reached through the scale bit of case 2. Regions grow with the
// height of what they cover, so regions are made only of outlines that fit
// a large window (kRegionExtent); beyond it the polygon operations alone run.
#include "ButtonOutline.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace IAever;

namespace {

constexpr int kRegionExtent = 600;

class Reader
{
public:
    Reader(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    int16_t int16()
    {
        const uint8_t lo = byte();
        return int16_t(uint16_t(lo | (byte() << 8)));
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

void checkRegionText(const uint8_t *data, size_t size)
{
    // Region text arrives as 16-bit characters; pairs of bytes make one.
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += QChar(char16_t(data[i] | (data[i + 1] << 8)));
    const std::optional<QRegion> region = DecodeStringRegion(text);
    if (!region)
        return;
    const std::optional<QRegion> again = DecodeStringRegion(EncodeStringRegion(*region));
    if (!again || *again != *region)
        std::abort();
    (void)RegionToPolygons(*region);
}

TPolygonSet readPolygons(Reader &in, int scale)
{
    TPolygonSet set;
    const int polygons = 1 + in.byte() % 4;
    for (int p = 0; p < polygons && !in.atEnd(); ++p) {
        const int level = in.byte() % 3;
        const int vertices = in.byte() % 24;
        Tpoints polygon;
        for (int v = 0; v < vertices && !in.atEnd(); ++v)
            polygon.append(QPoint(in.int16() * scale, in.int16() * scale));
        set.append(polygon, level);
    }
    return set;
}

void checkPolygons(Reader &in)
{
    const uint8_t mode = in.byte();
    const int scale = mode & 1 ? 32 : 1;
    const int d = in.int16() % 64;
    const int angle = in.int16();
    const int cx = in.int16() * scale, cy = in.int16() * scale;
    const TPolygonSet set = readPolygons(in, scale);

    const TPolygonSet inset = InsetPolygons(set, d);
    const TPolygonSet turned = RotatePolygons(set, cx, cy, angle);
    const TPolygonSet turnedInset = RotatePolygons(inset, cx, cy, angle);
    (void)SplitBevel(turned, turnedInset);
    (void)PointInPolygon(set.points, cx, cy);
    const QRect bounds = QPolygon(turned.points).boundingRect();
    if (scale == 1 && bounds.width() <= kRegionExtent && bounds.height() <= kRegionExtent) {
        if (const std::optional<QRegion> region = PolygonsToRegion(turned)) {
            (void)RegionCorners(*region);
            (void)RegionToPolygons(*region);
        }
        const TBevelFaces faces = SplitBevel(set, inset);
        (void)FacesToRegion(faces.lit);
    }
}

void checkOutline(Reader &in)
{
    TOutlineParams params;
    params.kind = TIAButtonKind(in.byte() % (bkCross1 + 1));
    // Sizes of large buttons, and odd ones: negative and zero. (The outline
    // operations on far larger ones run in case 2.)
    params.width = in.int16() % 320;
    params.height = in.int16() % 320;
    params.depth = in.int16() % 40;
    params.peaks = in.int16() % 40;
    params.radiusRatio = double(in.int16()) / 8192.0;
    params.arcAngle = double(in.int16()) / 4096.0;
    const TOutline outline = BuildOutline(params);

    TShapeParams shape;
    shape.depth = params.depth;
    shape.kind3d = TIA3DKind(in.byte() % (dkNone + 1));
    shape.angle = in.int16();
    shape.button = QSize(params.width, outline.newHeight.value_or(params.height));
    shape.window = QSize(in.int16() % 480, in.int16() % 480);
    (void)BuildShapeRegions(outline.set, shape);

    if (const std::optional<QRegion> region = PolygonsToRegion(outline.set)) {
        const TPolygonSet traced = RegionToPolygons(*region);
        (void)UserOutline(traced, region->boundingRect(), params.width, params.height, params.depth);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Reader in(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: checkRegionText(data + 1, size - 1); break;
    case 1: (void)RegionFromData(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1))); break;
    case 2: checkPolygons(in); break;
    case 3: checkOutline(in); break;
    }
    return 0;
}
