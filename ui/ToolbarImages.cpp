/*
 * Draws the toolbar glyphs and the application icon in code. Glyph makes a transparent,
 * antialiased kSize square and hands it to paintGlyph, which picks the picture by index and builds
 * it from a few helpers sharing one palette. Icon wraps one glyph. AppIcon draws on a 64-unit
 * canvas scaled to the asked size, and AppIconSet gathers six such sizes into one icon.
 */
#include "ToolbarImages.h"

#include <QPainter>
#include <QPainterPath>

namespace ToolbarImages {

namespace {

const QColor kInk(0x2B, 0x4C, 0x7E);
const QColor kBlue(0x3D, 0x6D, 0xEF);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kGreen(0x2E, 0x8B, 0x3E);
const QColor kRed(0xD0, 0x31, 0x2D);
const QColor kAmber(0xF2, 0xA9, 0x2C);

// A white sheet with an ink border, ruled every 2 units from 3 below the top and inset 2 at each
// side; for top 1.5 and height 10, the bottom is 11.5, so lines fall at 4.5, 6.5 and 8.5, each
// below the 10.5 limit.
void page(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(QColor(0x9A, 0xB0, 0xCF), 1));
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// A triangle with its point at tip and its base 3.5 back along dir, 3 to each side. This holds
// only for a unit dir. Example: tip (8,13) with dir (0,1) gives base corners (5,9.5) and (11,9.5).
// Pen and brush are the caller's.
void arrowHead(QPainter &p, QPointF tip, QPointF dir)
{
    const QPointF n(-dir.y(), dir.x());
    p.drawPolygon(QPolygonF({tip, tip - dir * 3.5 + n * 3, tip - dir * 3.5 - n * 3}));
}

// The shaft stops 3 short of each end, so the flat-capped line ends inside the heads. Example:
// (8,3) to (8,13) gives d = (0,1) and a shaft from y 6 to 10.
void doubleArrow(QPainter &p, QPointF a, QPointF b)
{
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::FlatCap));
    const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    p.drawLine(a + d * 3, b - d * 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    arrowHead(p, b, d);
    arrowHead(p, a, -d);
}

// Same outline every time; only the fill changes, so the filter and clear-filter glyphs match.
void funnel(QPainter &p, const QColor &fill)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(1.5, 2.5), QPointF(12.5, 2.5), QPointF(8.5, 7.5), QPointF(8.5, 13.5),
                             QPointF(5.5, 11.5), QPointF(5.5, 7.5)}));
}

// Each case sets its own pen and brush, since the painter keeps what the previous helper left. An
// unknown index draws nothing.
void paintGlyph(QPainter &p, int index)
{
    switch (index) {
    // A lens with a thick round-capped handle running from its lower right.
    case iFind:
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(0xD8, 0xEC, 0xFF));
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9.5, 9.5), QPointF(13.5, 13.5));
        break;
    case iHeight:
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(3, 1.5), QPointF(13, 1.5));
        p.drawLine(QPointF(3, 14.5), QPointF(13, 14.5));
        doubleArrow(p, QPointF(8, 3), QPointF(8, 13));
        break;
    case iWidth:
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(1.5, 3), QPointF(1.5, 13));
        p.drawLine(QPointF(14.5, 3), QPointF(14.5, 13));
        doubleArrow(p, QPointF(3, 8), QPointF(13, 8));
        break;
    case iCopy:
        page(p, QRectF(1.5, 1.5, 8, 10));
        page(p, QRectF(6.5, 4.5, 8, 10));
        break;
    case iPaste:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kAmber);
        p.drawRoundedRect(QRectF(2.5, 2.5, 10, 12), 1, 1);
        p.setBrush(QColor(0xB0, 0xB8, 0xC4));
        p.drawRect(QRectF(5.5, 1.5, 4, 3));
        page(p, QRectF(7.5, 6.5, 7, 8));
        break;
    // Grid with a shaded header row, and a red arrow above it pointing right.
    case iColumns:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 3.5, 13, 11));
        p.fillRect(QRectF(2, 4, 12, 3), QColor(0xC0, 0xDE, 0xFE));
        p.drawLine(QPointF(6, 4), QPointF(6, 14));
        p.drawLine(QPointF(10, 4), QPointF(10, 14));
        p.setPen(QPen(kRed, 1.5));
        p.drawLine(QPointF(3, 1), QPointF(13, 1));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        arrowHead(p, QPointF(14.5, 1), QPointF(1, 0));
        break;
    case iSpreadsheet:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.fillRect(QRectF(2, 2, 12, 3), kGreen);
        p.setPen(QPen(QColor(0x7F, 0xA8, 0x86), 1));
        // Rows at y 7.5, 10.5 and 13.5, then two column lines.
        for (qreal y = 7.5; y < 14; y += 3)
            p.drawLine(QPointF(2, y), QPointF(14, y));
        p.drawLine(QPointF(6.5, 5), QPointF(6.5, 14));
        p.drawLine(QPointF(10.5, 5), QPointF(10.5, 14));
        break;
    case iFilter:
        funnel(p, QColor(0xA8, 0xCB, 0xF5));
        break;
    case iClearFilter:
        funnel(p, QColor(0xA8, 0xCB, 0xF5));
        p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 9), QPointF(14.5, 13.5));
        p.drawLine(QPointF(14.5, 9), QPointF(10, 13.5));
        break;
    // A teardrop pin: curves from the point at (8,15) up to (3,6), over the top half of a circle
    // centred at (8,6), and back down, with a white dot in the head.
    case iMap: {
        QPainterPath pin;
        pin.moveTo(8, 15);
        pin.cubicTo(5, 10.5, 3, 8.5, 3, 6);
        pin.arcTo(QRectF(3, 1, 10, 10), 180, -180);
        pin.cubicTo(13, 8.5, 11, 10.5, 8, 15);
        p.setPen(QPen(QColor(0x8E, 0x1F, 0x1C), 1));
        p.setBrush(kRed);
        p.drawPath(pin);
        p.setPen(Qt::NoPen);
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(6, 4, 4, 4));
        break;
    }
    case iWeb:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xA8, 0xCB, 0xF5));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5, 1.5, 6, 13));
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
        break;
    case iMail:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
        break;
    // Three bars at y 3.5, 7.5 and 11.5. Up makes them 2, 4.5 and 7 long, and down reverses that.
    // The arrow's head base at 5 or 11 meets its shaft.
    case iSortUp:
    case iSortDown: {
        const bool up = index == iSortUp;
        p.setPen(QPen(kInk, 1));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(8, 3.5 + i * 4), QPointF(8 + (up ? 2 + i * 2.5 : 7 - i * 2.5), 3.5 + i * 4));
        // One arrow, pointing the way the order runs.
        p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(3.5, up ? 14.5 : 1.5), QPointF(3.5, up ? 5 : 11));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        arrowHead(p, QPointF(3.5, up ? 1.5 : 14.5), QPointF(0, up ? -1 : 1));
        break;
    }
    case iInfo:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(7, 3.5, 2, 2));
        p.drawRect(QRectF(7, 6.5, 2, 6));
        break;
    // A door with an arrow that runs out past the right edge.
    case iExit:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xC9, 0x9A, 0x63));
        p.drawRect(QRectF(1.5, 1.5, 8, 13));
        doubleArrow(p, QPointF(6, 8), QPointF(15, 8));
        break;
    case iRefresh: {
        p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Qt takes arc angles in sixteenths of a degree. A sweep of 280 from 100 ends at 20,
        // leaving a gap at the upper right for the arrowhead drawn next.
        p.drawArc(QRectF(2.5, 2.5, 11, 11), 100 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(6, 0.5), QPointF(10, 3), QPointF(6, 5.5)}));
        break;
    }
    default:
        break;
    }
}

} // namespace

// Indexes outside 0..Count-1 give a null image. The fill is needed because a new QImage holds
// undefined pixels.
QImage Glyph(int index)
{
    if (index < 0 || index >= Count)
        return QImage();
    QImage img(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintGlyph(p, index);
    return img;
}

QIcon Icon(int index)
{
    return QIcon(QPixmap::fromImage(Glyph(index)));
}

// Drawn in 64 units and scaled. At size 16 the scale is 0.25, so the 48 by 44 card becomes 12 by
// 11. The four text lines alternate ending at 42 and 34.
QImage AppIcon(int size)
{
    // A school-directory card with a magnifier: the window's blues.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(0xD5, 0xE4, 0xF2));
    p.drawRoundedRect(QRectF(4, 8, 48, 44), 6, 6);
    p.fillRect(QRectF(5, 9, 46, 9), QColor(0xC0, 0xDE, 0xFE));
    p.setPen(QPen(QColor(0x2D, 0x62, 0xEE), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(12, 25 + i * 7), QPointF(i % 2 ? 34 : 42, 25 + i * 7));
    p.setPen(QPen(kInk, 4));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(32, 30, 20, 20));
    p.setPen(QPen(QColor(0xDE, 0x73, 0x58), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(49, 47), QPointF(59, 57));
    return img;
}

// Several pixel sizes let QIcon choose the nearest one for each place it is shown.
QIcon AppIconSet()
{
    QIcon icon;
    for (int s : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(AppIcon(s)));
    return icon;
}

} // namespace ToolbarImages
