// TDBSpecialListBox: the rows' text and their painting, one column per list
// field, read from the data link's window of records.
#include "DBSpecal.h"

#include "VclColor.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

// Points the link's active record at the row to read its fields, then back at FRecordIndex, so the
// active record is the same before and after. An inactive list, or a row outside the filled
// window, gives an empty string.
QString TDBSpecialListBox::RowText(int Row) const
{
    if (!FListActive || Row < 0 || Row >= FRecordCount)
        return QString();
    FListLink->SetActiveRecord(Row);
    QStringList parts;
    for (TField *f : FListFields)
        parts << f->DisplayText();
    FListLink->SetActiveRecord(FRecordIndex);
    return parts.join(QLatin1Char(' '));
}

void TDBSpecialListBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor back = ColorToQColor(FColor);

    // The frame.
    if (BorderHeight() > 0) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        // A frame of 4 or more pixels gets a second, inner rectangle in the shadow colour.
        if (BorderHeight() >= 4) {
            p.setPen(palette().color(QPalette::Shadow));
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }

    const QRect client = ClientRect();
    p.setClipRect(client);
    p.translate(client.topLeft());
    p.setFont(font());
    const QFontMetrics fm(font());
    const int w0 = fm.horizontalAdvance(QLatin1Char('0'));
    const int h = fm.height();
    const int last = int(FListFields.size()) - 1;
    // Column separators use button shadow on a button-face background and button face otherwise,
    // so they stay visible against it.
    const QColor lineColor = ColorToQColor(FColor == clBtnFace ? clBtnShadow : clBtnFace);
    const int clientWidth = client.width();

    // Rows are laid out at the font height h. All FRowCount rows are painted, and rows past
    // FRecordCount get only the background.
    for (int i = 0; i < FRowCount; ++i) {
        QColor textColor = palette().color(QPalette::Text);
        QColor brush = back;
        // Unless a key has been selected, row 0 carries the focus rectangle. A row whose key field
        // equals the key value is highlighted and takes it as well.
        bool selected = !FKeySelected && i == 0;
        const QRect row(0, i * h, clientWidth, h);
        if (i < FRecordCount) {
            FListLink->SetActiveRecord(i);
            if (!FKeyValue.isNull() && FKeyField && Lookup::SameKey(FKeyField->Value(), FKeyValue)) {
                textColor = palette().color(QPalette::HighlightedText);
                brush = palette().color(QPalette::Highlight);
                selected = true;
            }
            int x = 0;
            for (int j = 0; j <= last; ++j) {
                TField *f = FListFields.at(j);
                // Every column but the last is DisplayWidth zero-digit widths plus 10 pixels, and
                // the last takes the rest. With a digit width of 7 and DisplayWidth 10, the column
                // is 80 pixels. A 1-pixel separator follows, so the next column starts at 81.
                const int width = j < last ? f->DisplayWidth() * w0 + 10 : clientWidth - x;
                const QString text = f->DisplayText();
                const QRect cell(x, row.top(), width, h);
                p.fillRect(cell, brush);
                p.save();
                p.setClipRect(cell, Qt::IntersectClip);
                p.setPen(textColor);
                const int offset = Lookup::TextOffset(f->Alignment(), width, fm.horizontalAdvance(text));
                p.drawText(x + offset, row.top() + fm.ascent(), text);
                p.restore();
                if (j < last) {
                    x += width;
                    p.setPen(lineColor);
                    p.drawLine(x, row.top(), x, row.bottom());
                    ++x;
                    // Stops laying out columns once the separator reaches the right edge of the
                    // rows' area.
                    if (x >= clientWidth)
                        break;
                }
            }
        } else {
            p.fillRect(row, brush);
        }
        if (selected && ShowsFocus()) {
            QStyleOptionFocusRect o;
            o.initFrom(this);
            o.rect = row;
            o.backgroundColor = brush;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
        }
    }
    // Whatever lies below the last whole row.
    if (FRowCount * h < client.height())
        p.fillRect(QRect(0, FRowCount * h, clientWidth, client.height() - FRowCount * h), back);
    // Puts back the active record that the loop moved, so the data link again points at
    // FRecordIndex after painting.
    if (FRecordCount > 0)
        FListLink->SetActiveRecord(FRecordIndex);
}
