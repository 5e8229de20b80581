/*
 * Paints an etched frame dropped half a text line, so that its top edge crosses the caption. It
 * then blanks a window-coloured patch under the caption and writes the caption there.
 */
#include "GroupBox.h"

#include <QPainter>

void TGroupBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics fm(font());
    const int top = fm.height() / 2;
    const QRect frame = rect().adjusted(0, top, -1, -1);
    const QPalette &pal = palette();
    // Etched: a shadow line, and a light one a pixel in.
    p.setPen(pal.color(QPalette::Dark));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(pal.color(QPalette::Light));
    p.drawRect(frame.adjusted(1, 1, 0, 0));
    const QString caption = title();
    // With no title the frame stays unbroken.
    if (caption.isEmpty())
        return;
    // The patch starts at x 8 and is as wide as the caption's advance, spaces included.
    const QRect text(8, 0, fm.horizontalAdvance(caption), fm.height());
    p.fillRect(text, pal.color(QPalette::Window));
    p.setPen(pal.color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}
