/*
 * Paints a shaped button's face into an RGB32 image. PaintFace does it in order: a plain or
 * gradient background, then the main bitmap's glyph, then the caption, and last the bevels,
 * borders and focus outline, which are drawn through the regions in TShapeRegions so they lie on
 * top. Colours are stored as 0x00BBGGRR, with the high byte 0xFF marking a system colour that the
 * application palette supplies. Lighter and Darker step each channel by 32, and every bevel,
 * emboss and line shade comes from them. Gradients are drawn as hard-edged 3-pixel bands or rings
 * whose colours come from GradientColor.
 */
#include "ButtonOutlineFace.h"

#include "ButtonOutlinePlacement.h"
#include "VclColor.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace IAever {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Clamps a channel computed by Blend to 0..255, which matters when the step index lies outside
// 0..n.
int Channel(int value)
{
    return std::clamp(value, 0, 255);
}

// The system colours a button is given by default or is likely to be given.
QRgb SystemColor(quint32 index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 5: return pal.color(QPalette::Active, QPalette::Base).rgb();        // window
    case 6:                                                                  // window frame
    case 21: return pal.color(QPalette::Active, QPalette::Shadow).rgb();     // 3-D dark shadow
    case 8: return pal.color(QPalette::Active, QPalette::Text).rgb();        // window text
    case 15: return pal.color(QPalette::Active, QPalette::Button).rgb();     // button face
    case 16: return pal.color(QPalette::Active, QPalette::Dark).rgb();       // button shadow
    case 18: return pal.color(QPalette::Active, QPalette::ButtonText).rgb(); // button text
    case 20: return pal.color(QPalette::Active, QPalette::Light).rgb();      // button highlight
    case 22: return pal.color(QPalette::Active, QPalette::Midlight).rgb();   // 3-D light
    // Any other index gives opaque black.
    default: return qRgb(0, 0, 0);
    }
}

// Picks the colour of band s out of n. Without a bitmap it blends c1 towards c2. With a bitmap it
// samples the column at s/n of its width, on row bitmapLine, then applies variant: -1 darkens, 1
// lightens and 2 lightens twice.
QRgb GradientColor(const TGradient &g, int n, int s)
{
    if (g.bitmap.isNull())
        return Blend(g.c1, g.c2, n, s);
    // The last band would fall one column past the bitmap; it takes the
    // last column.
    const int column = n == 0 ? 0 : std::min(s * g.bitmap.width() / n, g.bitmap.width() - 1);
    // A bitmapLine at or past the bitmap's height falls back to row 0.
    const int row = g.bitmapLine < g.bitmap.height() ? g.bitmapLine : 0;
    const QRgb pixel = g.bitmap.pixel(column, row);
    switch (g.variant) {
    case -1: return Darker(pixel);
    case 1: return Lighter(pixel);
    case 2: return Lighter(Lighter(pixel));
    default: return pixel;
    }
}

// Fills the face with parallel 3-pixel bands at g.angle, given in tenths of a degree. n is the
// number of bands that cover the face's extent across the band direction. For example, a 90x30
// face at angle 0 has s=0 and c=1, so n=round(30/3)=10; l=0 and m=90, and the 11 bands run
// leftward from x=90 at y=0, 3, ..., 30.
void PaintLinear(QPainter &p, QSize size, const TGradient &g)
{
    const double w = size.width();
    const double h = size.height();
    const double t = g.angle * Pi / 1800;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const int n = RoundHalfEven((std::fabs(w * s) + std::fabs(h * c)) / 3);
    // Each band is drawn as long as the face's diagonal, so it crosses the whole face at any
    // angle.
    const double length = std::sqrt(w * w + h * h);
    // Where the first band starts, so that the bands sweep the whole face.
    double l, m;
    // The four branches choose the start point by the quadrant of the angle, which is given by the
    // signs of cos and sin.
    if (c >= 0 && s >= 0) {
        l = -w * c * s;
        m = w * c * c;
    } else if (c < 0 && s >= 0) {
        l = h * c * c;
        m = h * c * s;
    } else if (c < 0) {
        l = h + w * c * s;
        m = w * s * s;
    } else {
        l = h * s * s;
        m = w - h * c * s;
    }
    // Each band is the 3-pixel strip around its line. Strips of neighbouring
    // bands meet exactly, where 3-pixel pens at a slant would leave pixel
    // gaps between them; level bands cover the same rows a pen would.
    const QPointF across(1.5 * s, 1.5 * c);
    // Shifts the geometry onto pixel centres so the strip edges fall on whole pixel boundaries.
    const QPointF centre(0.5, 0.5);
    p.setPen(Qt::NoPen);
    for (int step = 0; step <= n; ++step) {
        const QPointF from(m + 3 * step * s, l + 3 * step * c);
        const QPointF to(from.x() - length * c, from.y() + length * s);
        const QPointF strip[4] = {from + centre - across, to + centre - across,
                                  to + centre + across, from + centre + across};
        p.setBrush(QColor(GradientColor(g, n, step)));
        p.drawPolygon(strip, 4);
    }
    p.setBrush(Qt::NoBrush);
}

// Fills the face with concentric 3-pixel rings, with c1 at the centre and c2 at the outside. For a
// 60x80 face the diagonal is 100, so n=round(50/3)=17 and the outermost disk has radius 52.5,
// which reaches past the corners.
void PaintCircular(QPainter &p, QSize size, const TGradient &g)
{
    const double w = size.width();
    const double h = size.height();
    const int n = RoundHalfEven(std::sqrt(w * w + h * h) / 2 / 3);
    // Rings 3 pixels wide, outermost first, each filled inside: a disk out
    // to the ring's outer edge in the ring's colour gives the same picture
    // without pixel gaps between neighbouring rings.
    const QPointF centre(size.width() / 2 + 0.5, size.height() / 2 + 0.5);
    p.setPen(Qt::NoPen);
    for (int step = n; step >= 0; --step) {
        p.setBrush(QColor(GradientColor(g, n, step)));
        p.drawEllipse(centre, 3 * step + 1.5, 3 * step + 1.5);
    }
    p.setBrush(Qt::NoBrush);
}

// Clips the painter to the region and fills its bounding box, so only the region's pixels change.
void FillRegion(QPainter &p, const std::optional<QRegion> &region, QRgb color)
{
    if (!region)
        return; // no region, nothing to paint through
    p.save();
    p.setClipRegion(*region);
    p.fillRect(region->boundingRect(), QColor(color));
    p.restore();
}

// Paints only the region's one-pixel edge, as computed by FrameRegion.
void FrameRegionWith(QPainter &p, const std::optional<QRegion> &region, QRgb color)
{
    if (region)
        FillRegion(p, FrameRegion(*region), color);
}

// The gradient is laid out for the whole face and then clipped, so the bands in a bevel line up
// with the geometry of a face gradient.
void GradientRegion(QPainter &p, QSize size, const std::optional<QRegion> &region,
                    const TGradient &g)
{
    if (!region)
        return;
    p.save();
    p.setClipRegion(*region);
    PaintGradient(p, size, g);
    p.restore();
}

// An enabled caption with a fully transparent font colour is not drawn. A disabled caption is
// drawn in the button's own colour, and it is not drawn at all when the button colour is clNone.
void DrawCaption(QPainter &p, const TFaceState &state)
{
    const QRgb base = ResolveColor(state.buttonColor);
    QRgb textColor;
    if (state.enabled) {
        if (state.fontColor.alpha() == 0)
            return;
        textColor = state.fontColor.rgb();
    } else {
        if (state.buttonColor == clNone)
            return;
        textColor = base;
    }
    const QVector<TCaptionPiece> pieces = SplitCaption(state.caption);
    if (pieces.isEmpty())
        return;

    // The three passes would blur into each other with blended glyph edges.
    QFont font = state.font;
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    QVector<int> widths;
    // a is the caption's total advance width and b is the height of one line; TurnedTextBox uses
    // both.
    int a = 0;
    for (const TCaptionPiece &piece : pieces) {
        widths.append(metrics.horizontalAdvance(piece.text));
        a += widths.last();
    }
    const int b = metrics.height();

    // With captionFixed the text box is measured at its angle relative to the button and aligned
    // in the unturned button size. Its origin is then mapped into the window by
    // TurnedCaptionOrigin.
    const int boxAngle = state.captionFixed ? state.captionAngle - state.buttonAngle : state.captionAngle;
    const TTurnedText box = TurnedTextBox(a, b, boxAngle);
    const QSize extent = state.captionFixed ? state.button : state.size;
    // Left, right, top and bottom alignment keep the caption depth + 4 pixels from the edge.
    const int inset = state.depth + 4;
    QPoint origin(AlignH(state.captionHAlign, extent.width(), box.width, inset, state.captionLeft),
                  AlignV(state.captionVAlign, extent.height(), box.height, inset, state.captionTop));
    // box.origin is where the text's start corner sits inside its turned bounding box.
    origin += box.origin;
    if (state.captionFixed)
        origin = TurnedCaptionOrigin(state.size, state.button, origin, state.buttonAngle);

    struct Pass
    {
        QPoint shift;
        QRgb color;
    };
    QVector<Pass> passes;
    // Embossed draws a lit copy up-left and a dark copy down-right, and pressed swaps the two. The
    // text pass is appended last so it covers both.
    if (state.caption3dKind == ckEmbossed)
        passes = {{QPoint(-1, -1), Lighter(base)}, {QPoint(1, 1), Darker(base)}};
    else if (state.caption3dKind == ckPressed)
        passes = {{QPoint(-1, -1), Darker(base)}, {QPoint(1, 1), Lighter(base)}};
    passes.append({QPoint(0, 0), textColor});

    const double drawAngle = state.captionAngle * Pi / 1800;
    for (const Pass &pass : passes) {
        // A pressed button moves every pass one pixel right and down.
        QPoint at = origin + pass.shift + (state.pressed ? QPoint(1, 1) : QPoint(0, 0));
        p.setPen(QColor(pass.color));
        for (int i = 0; i < pieces.size(); ++i) {
            QFont pieceFont = font;
            pieceFont.setUnderline(pieces[i].underline);
            p.setFont(pieceFont);
            // The text's top left corner sits at `at`, turned about it.
            p.save();
            p.translate(at);
            // The angle is negated because Qt turns clockwise on the downward y axis, so positive
            // caption angles turn the text counterclockwise on screen.
            p.rotate(-state.captionAngle / 10.0);
            p.drawText(QPoint(0, metrics.ascent()), pieces[i].text);
            p.restore();
            // The next piece starts one advance further along the turned baseline. A 20-pixel
            // piece at angle 900 moves the start by (0, -20), that is, upward.
            at += QPoint(RoundHalfEven(widths[i] * std::cos(drawAngle)),
                         -RoundHalfEven(widths[i] * std::sin(drawAngle)));
        }
    }
}

// Chooses the parts by kind. The outer bevel is drawn for dk3D, dk3dsimple and dk3dBorder, and for
// every kind under the pointer. The inner bevel and inner border are drawn only for dk3dBorder, or
// for dk3dBorderFlatten under the pointer. The outer border is drawn for dk3D and dk3dBorder, or
// for the two flatten kinds under the pointer.
void DrawBevels(QPainter &p, const TFaceState &state)
{
    const TShapeRegions &r = *state.regions;
    const TIA3DKind k = state.button3DKind;
    const bool hot = state.hot;
    const bool outerBevel = k == dk3D || k == dk3dsimple || k == dk3dBorder || hot;
    const bool innerBevel = k == dk3dBorder || (k == dk3dBorderFlatten && hot);
    const bool outerBorder = k == dk3D || k == dk3dBorder
        || (hot && (k == dkFlatten || k == dk3dBorderFlatten));
    const QRgb b = ResolveColor(state.buttonColor);

    // With a gradient face the bevels get a lightened or darkened copy of the face gradient, and
    // pressing swaps them on the outer bevel only. In this branch the focus frame also needs the
    // button to be enabled.
    if (state.gradientKind != gkNone) {
        TGradient lighter{state.gradientKind, state.gradientAngle, Lighter(b),
                          Lighter(ResolveColor(state.buttonColor1)), 1,
                          state.gradientBitmap, state.gradientBitmapLine};
        TGradient darker = lighter;
        darker.c1 = Darker(b);
        darker.c2 = Darker(ResolveColor(state.buttonColor1));
        darker.variant = -1;
        if (outerBevel) {
            GradientRegion(p, state.size, r.upUpper, state.pressed ? darker : lighter);
            GradientRegion(p, state.size, r.upDownner, state.pressed ? lighter : darker);
        }
        if (innerBevel) {
            GradientRegion(p, state.size, r.upUpper1, lighter);
            GradientRegion(p, state.size, r.upDownner1, darker);
            FrameRegionWith(p, r.inBorder, Darker(Darker(b)));
        }
        if (outerBorder)
            FrameRegionWith(p, r.outBorder, Darker(Darker(b)));
        if (state.focused && state.showFocusRGN && state.enabled)
            FrameRegionWith(p, r.selected, Darker(b));
        return;
    }

    QRgb outerLit, outerShaded, innerLit, innerShaded, line;
    // Disabled bevels ignore the pressed state. The line colour goes lighter on dark buttons and
    // darker on light ones so it stays visible.
    if (!state.enabled) {
        outerLit = innerLit = Lighter(Lighter(b));
        outerShaded = innerShaded = Darker(Lighter(b));
        line = IsDark(b) ? Lighter(Lighter(Lighter(b))) : Darker(b);
    } else {
        innerLit = Lighter(b);
        innerShaded = Darker(b);
        outerLit = state.pressed ? Darker(b) : Lighter(b);
        outerShaded = state.pressed ? Lighter(b) : Darker(b);
        line = IsDark(b) ? Lighter(Lighter(b)) : Darker(Darker(b));
    }
    if (outerBevel) {
        FillRegion(p, r.upUpper, outerLit);
        FillRegion(p, r.upDownner, outerShaded);
    }
    if (innerBevel) {
        FillRegion(p, r.upUpper1, innerLit);
        FillRegion(p, r.upDownner1, innerShaded);
        FrameRegionWith(p, r.inBorder, line);
    }
    if (outerBorder)
        FrameRegionWith(p, r.outBorder, line);
    if (state.focused && state.showFocusRGN)
        FrameRegionWith(p, r.selected, line);
}

} // namespace

// Raises each channel by 32 and saturates at 255, so 100 becomes 132 and 230 becomes 255. The
// result is always opaque.
QRgb Lighter(QRgb c)
{
    auto up = [](int v) { return v >= 224 ? 255 : v + 32; };
    return qRgb(up(qRed(c)), up(qGreen(c)), up(qBlue(c)));
}

// Lowers each channel by 32 and stops at 0, so 20 becomes 0 and 100 becomes 68.
QRgb Darker(QRgb c)
{
    auto down = [](int v) { return v < 32 ? 0 : v - 32; };
    return qRgb(down(qRed(c)), down(qGreen(c)), down(qBlue(c)));
}

int Brightness(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c);
}

bool IsDark(QRgb c)
{
    // A channel sum under 361 counts as dark: (120,120,120) sums to 360 and is dark, while
    // (121,120,120) is not.
    return Brightness(c) < 361;
}

// Steps s/n of the way from c1 to c2, per channel, with integer division truncating. For a red
// channel from 0 to 255 with n=10 and s=3, the result is 3*255/10 = 76. If n is 0 the result is
// c1.
QRgb Blend(QRgb c1, QRgb c2, int n, int s)
{
    if (n == 0)
        return qRgb(qRed(c1), qGreen(c1), qBlue(c1));
    auto mix = [n, s](int a, int b) { return Channel(a + s * (b - a) / n); };
    return qRgb(mix(qRed(c1), qRed(c2)), mix(qGreen(c1), qGreen(c2)), mix(qBlue(c1), qBlue(c2)));
}

QRgb ResolveColor(quint32 stored)
{
    // A high byte of 0xFF marks a system colour, and the low byte indexes SystemColor. Otherwise
    // the low byte is red, the next byte green and the third byte blue.
    if (stored != clNone && (stored & 0xFF000000u) == 0xFF000000u)
        return SystemColor(stored & 0xFF);
    // clNone keeps its low bytes, white, as the colour arithmetic sees it.
    return qRgb(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
}

// Splits the caption into plain and underlined pieces. A single & underlines the next character,
// && gives a literal &, and a trailing & gives an underlined space. For example, "&File && Exit"
// becomes "F" underlined followed by "ile & Exit" plain.
QVector<TCaptionPiece> SplitCaption(const QString &caption)
{
    QVector<TCaptionPiece> pieces;
    QString plain;
    auto flush = [&] {
        if (!plain.isEmpty())
            pieces.append({plain, false});
        plain.clear();
    };
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            plain += caption[i];
            continue;
        }
        if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            plain += QLatin1Char('&');
            ++i;
            continue;
        }
        flush();
        if (i + 1 >= caption.size()) {
            pieces.append({QStringLiteral(" "), true});
            break;
        }
        // A character outside the basic plane is two code units.
        const int length = caption[i + 1].isHighSurrogate() && i + 2 < caption.size() ? 2 : 1;
        pieces.append({caption.mid(i + 1, length), true});
        i += length;
    }
    flush();
    return pieces;
}

// Computes the bounding box of an a x b text turned by angle, in tenths of a degree, and where the
// text's start corner sits in that box. At angle 0 the box is a x b with the origin at (0,0). At
// 900 the box is b x a with the origin at (0,a), so the text runs up from the bottom left.
TTurnedText TurnedTextBox(int a, int b, int angle)
{
    const double t = angle * Pi / 1800;
    const double s = std::sin(t);
    const double c = std::cos(t);
    const double as = std::fabs(s), ac = std::fabs(c);
    TTurnedText box;
    box.width = RoundHalfEven(a * ac + b * as);
    box.height = RoundHalfEven(a * as + b * ac);
    if (s <= 0 && c <= 0)
        box.origin = QPoint(box.width, RoundHalfEven(b * ac));
    else if (s <= 0)
        box.origin = QPoint(RoundHalfEven(b * as), 0);
    else if (c <= 0)
        box.origin = QPoint(RoundHalfEven(a * ac), box.height);
    else
        box.origin = QPoint(0, RoundHalfEven(a * as));
    return box;
}

// With extent 100, box 30 and inset 6, left gives 6, centre gives 35 and right gives 64. Centring
// ignores the inset, and haNone keeps the caller's position.
int AlignH(TIAHAlign align, int extent, int box, int inset, int position)
{
    switch (align) {
    case haLeft: return inset;
    case haCenter: return (extent - box) / 2;
    case haRight: return extent - inset - box;
    case haNone: break;
    }
    return position;
}

int AlignV(TIAVAlign align, int extent, int box, int inset, int position)
{
    switch (align) {
    case vaTop: return inset;
    case vaCenter: return (extent - box) / 2;
    case vaBottom: return extent - inset - box;
    case vaNone: break;
    }
    return position;
}

// Antialiasing is turned off so the bands and rings have hard edges. gkNone paints nothing, and
// save/restore leaves the caller's painter settings as they were.
void PaintGradient(QPainter &painter, QSize size, const TGradient &gradient)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (gradient.kind == gkLinear)
        PaintLinear(painter, size, gradient);
    else if (gradient.kind == gkCircular)
        PaintCircular(painter, size, gradient);
    painter.restore();
}

// Copies frameRect of src to destPos one pixel at a time, skipping any pixel that falls outside
// either image. Pixels are forced opaque; those equal to the key colour are left out, and the rest
// are ANDed with mask when a mask is given.
void CopyFrame(QImage &dest, QPoint destPos, const QImage &src, const QRect &frameRect,
               std::optional<QRgb> key, std::optional<QRgb> mask)
{
    for (int y = 0; y < frameRect.height(); ++y) {
        const int sy = frameRect.y() + y;
        const int dy = destPos.y() + y;
        if (sy < 0 || sy >= src.height() || dy < 0 || dy >= dest.height())
            continue;
        for (int x = 0; x < frameRect.width(); ++x) {
            const int sx = frameRect.x() + x;
            const int dx = destPos.x() + x;
            if (sx < 0 || sx >= src.width() || dx < 0 || dx >= dest.width())
                continue;
            QRgb pixel = src.pixel(sx, sy) | 0xFF000000u;
            if (key && pixel == (*key | 0xFF000000u))
                continue;
            if (mask)
                pixel &= *mask | 0xFF000000u;
            dest.setPixel(dx, dy, pixel);
        }
    }
}

QRegion FrameRegion(const QRegion &region)
{
    // A pixel stays in the inner region only when all four of its neighbours are in the region, so
    // the difference is the region's one-pixel inner edge.
    const QRegion inner = region & region.translated(1, 0) & region.translated(-1, 0)
        & region.translated(0, 1) & region.translated(0, -1);
    return region - inner;
}

// The bitmap holds glyphs side by side, each fw wide: frame 0 is normal, 1 disabled, 2 hot and 3
// pressed. A frame that the glyph count lacks falls back to frame 0. The bitmap is inset by depth
// alone, not depth + 4 as the caption is.
void DrawMainBitmap(QImage &face, const TFaceState &state)
{
    const QImage &bitmap = state.mainBitmap;
    if (bitmap.isNull())
        return;
    const int glyphs = state.mainBitmapGlyphs;
    const int fw = bitmap.width() / glyphs;
    const QPoint at(AlignH(state.bitmapHAlign, state.size.width(), fw, state.depth, state.bitmapLeft),
                    AlignV(state.bitmapVAlign, state.size.height(), bitmap.height(), state.depth,
                           state.bitmapTop));

    int frame = 0;
    QPoint sourceShift;
    std::optional<QRgb> merge;
    if (!state.enabled) {
        if (glyphs >= 2)
            frame = 1;
        else if (!state.transparent)
            merge = Lighter(ResolveColor(state.buttonColor)); // the face's brush
    } else if (state.pressed) {
        if (glyphs == 4)
            frame = 3;
        else
            sourceShift = QPoint(-1, -1); // the picture shows one pixel right and down
    } else if (state.hot && glyphs >= 3) {
        frame = 2;
    }

    const QRect source(QPoint(frame * fw, 0) + sourceShift, QSize(fw, bitmap.height()));
    // For transparent bitmaps, the colour of the whole bitmap's top left pixel is the one left
    // out.
    const std::optional<QRgb> key =
        state.transparent ? std::optional<QRgb>(bitmap.pixel(0, 0)) : std::nullopt;
    CopyFrame(face, at, bitmap, source, key, merge);
}

QRgb PaintFace(QImage &face, const TFaceState &state)
{
    // The image is remade only when its size or format changes; otherwise earlier content remains
    // wherever nothing below paints over it.
    if (face.size() != state.size || face.format() != QImage::Format_RGB32) {
        face = QImage(state.size, QImage::Format_RGB32);
        face.fill(Qt::white);
    }
    const QRgb base = ResolveColor(state.buttonColor);
    const QRgb brush = state.enabled ? base : Lighter(base);

    // Custom drawing fills the face with customBrush and skips the bitmap and caption, but the
    // bevels are still drawn.
    if (state.customDraw) {
        face.fill(QColor(state.customBrush));
    } else {
        {
            // This painter is scoped so it has finished with the image before DrawMainBitmap
            // writes pixels into it directly.
            QPainter p(&face);
            if (state.gradientKind != gkNone) {
                TGradient g{state.gradientKind, state.gradientAngle, base,
                            ResolveColor(state.buttonColor1), 0,
                            state.gradientBitmap, state.gradientBitmapLine};
                if (!state.enabled) {
                    g.c1 = Lighter(g.c1);
                    g.c2 = Lighter(g.c2);
                    g.variant = 2;
                }
                PaintGradient(p, state.size, g);
            } else if (state.buttonColor != clNone) {
                p.fillRect(QRect(QPoint(0, 0), state.size), QColor(brush));
            }
        }
        DrawMainBitmap(face, state);
        QPainter p(&face);
        DrawCaption(p, state);
    }

    // The bevels come last so they lie over the background, the bitmap and the caption.
    if (state.drawBevels && state.regions) {
        QPainter p(&face);
        DrawBevels(p, state);
    }
    // Returns the face brush colour, lightened when disabled, even when custom drawing or a
    // gradient painted the face.
    return brush;
}

} // namespace IAever
