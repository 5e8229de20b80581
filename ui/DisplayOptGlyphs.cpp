#include "DisplayOptGlyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace DisplayOptGlyphs {

namespace {

const QColor kInk(0x2B, 0x4C, 0x7E);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kTick(0x2E, 0x8B, 0x3E);
// What the pictures stand on: the dialog's colour, so smoothed edges blend
// into it rather than into the key colour.
const QColor kGround(0xD5, 0xE4, 0xF2);

using Painter = std::function<void(QPainter &)>;

// Flattens a smoothly drawn frame onto the ground; pixels hardly touched
// become the key colour. `grey` gives the disabled look.
QImage Flatten(const QImage &drawn, bool grey)
{
    QImage out(drawn.size(), QImage::Format_RGB888);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = QColor::fromRgba(drawn.pixel(x, y));
            if (c.alpha() < 48) {
                out.setPixel(x, y, kKeyColour);
                continue;
            }
            const qreal a = c.alphaF();
            int r = qRound(c.redF() * 255 * a + kGround.red() * (1 - a));
            int g = qRound(c.greenF() * 255 * a + kGround.green() * (1 - a));
            int b = qRound(c.blueF() * 255 * a + kGround.blue() * (1 - a));
            if (grey) {
                const int v = 96 + qGray(r, g, b) / 2;
                r = g = b = v;
            }
            out.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return out;
}

QImage Frame(int size, const Painter &paint)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return img;
}

// Frames side by side: the normal picture, then (with `disabled`) a greyed copy.
QImage Strip(int size, bool disabled, const Painter &paint)
{
    const QImage drawn = Frame(size, paint);
    const int frames = disabled ? 2 : 1;
    QImage strip(size * frames, size, QImage::Format_RGB888);
    QPainter p(&strip);
    p.drawImage(0, 0, Flatten(drawn, false));
    if (disabled)
        p.drawImage(size, 0, Flatten(drawn, true));
    return strip;
}

void TickMark(QPainter &p, const QRectF &box, qreal width)
{
    QPainterPath tick;
    tick.moveTo(box.left() + box.width() * 0.18, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.78);
    tick.lineTo(box.left() + box.width() * 0.86, box.top() + box.height() * 0.20);
    p.setPen(QPen(kTick, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// Two boxes one below the other, with lines of text beside them.
void Boxes(QPainter &p, bool ticked)
{
    for (int i = 0; i < 2; ++i) {
        const QRectF box(1.5, 1.5 + i * 8, 5, 5);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(box);
        if (ticked)
            TickMark(p, box.adjusted(0, -1, 1.5, 0), 1.6);
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(9, 4 + i * 8), QPointF(15, 4 + i * 8));
    }
}

} // namespace

QImage AllOn()
{
    return Strip(16, true, [](QPainter &p) { Boxes(p, true); });
}

QImage AllOff()
{
    return Strip(16, false, [](QPainter &p) { Boxes(p, false); });
}

QImage Confirm()
{
    return Strip(18, true, [](QPainter &p) { TickMark(p, QRectF(2, 2, 14, 14), 2.6); });
}

} // namespace DisplayOptGlyphs
