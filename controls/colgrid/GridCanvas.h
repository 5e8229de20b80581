// The drawing surface a grid hands to its cell painting and to the
// OnSetupCell handler: a painter with a current font, font colour, brush and
// pen colour, and the few text and fill operations cell drawing uses.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

class TGridCanvas
{
public:
    explicit TGridCanvas(QPainter &painter);

    QPainter &Painter() const { return m_painter; }

    QFont Font;
    QColor FontColor;
    QColor BrushColor;
    QColor PenColor;

    // Fills r (right and bottom exclusive in the usual QRect sense) with the brush.
    void FillRect(const QRect &r) const;
    // Fills r with the brush and draws text with its top-left at (x, y),
    // clipped to r.
    void TextRect(const QRect &r, int x, int y, const QString &text) const;
    // Outline in the pen colour, filled with the brush, from (left, top) to
    // (right, bottom) with the right and bottom edges excluded.
    void Rectangle(int left, int top, int right, int bottom) const;
    int TextWidth(const QString &text) const;

private:
    QPainter &m_painter;
};
