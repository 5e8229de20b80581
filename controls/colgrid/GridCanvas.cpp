/*
 * Wraps a borrowed painter with public drawing state; each operation reads Font and the colours at
 * call time, so a cell painter sets them first.
 */
#include "GridCanvas.h"

#include <QFontMetrics>
#include <QPainter>

TGridCanvas::TGridCanvas(QPainter &painter)
    : m_painter(painter)
{
}

void TGridCanvas::FillRect(const QRect &r) const
{
    m_painter.fillRect(r, BrushColor);
}

void TGridCanvas::TextRect(const QRect &r, int x, int y, const QString &text) const
{
    m_painter.fillRect(r, BrushColor);
    if (text.isEmpty() || r.isEmpty())
        return;
    m_painter.save();
    m_painter.setClipRect(r, Qt::IntersectClip);
    m_painter.setFont(Font);
    m_painter.setPen(FontColor);
    // drawText places the baseline, so adding the ascent moves the text's top to y.
    m_painter.drawText(QPoint(x, y + QFontMetrics(Font).ascent()), text);
    m_painter.restore();
}

void TGridCanvas::Rectangle(int left, int top, int right, int bottom) const
{
    if (right - left < 1 || bottom - top < 1)
        return;
    // Inclusive corners drop the right and bottom edges: (0, 0, 10, 5) outlines pixels 0-9 across
    // and 0-4 down.
    const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    m_painter.fillRect(r, BrushColor);
    m_painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), PenColor);
    m_painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), PenColor);
    m_painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), PenColor);
    m_painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), PenColor);
}

int TGridCanvas::TextWidth(const QString &text) const
{
    return QFontMetrics(Font).horizontalAdvance(text);
}
