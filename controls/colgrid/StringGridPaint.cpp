// The string grid's painting: every shown cell through DrawCell with the
// canvas prepared for it, then the grid lines, the focus rectangle and the
// row-moving mark.
#include "StringGrid.h"

#include "GridCanvas.h"
#include "VclColor.h"

#include <QPainter>

#include <algorithm>

using namespace ColGridTypes;

// With default drawing on, the cell text is written 2 pixels in from the rect's top-left corner;
// with it off, this draws nothing.
void TStringGrid::DrawCell(TGridCanvas &canvas, int col, int row, const QRect &rect, TGridDrawState)
{
    if (m_defaultDrawing)
        canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, Cell(col, row));
}

void TStringGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    // Filling the whole viewport first also covers the area past the last row and column.
    p.fillRect(viewport()->rect(), ColorToQColor(m_color));
    TGridCanvas canvas(p);
    const QRect sel = Selection();
    const bool focused = hasFocus();
    const QPalette &pal = palette();
    QVector<int> rows;
    QVector<int> cols;
    // Fixed rows come first, then scrolling rows from TopRow, never below FixedRows: with 1 fixed
    // row, TopRow 5 and LastVisible 9 the rows are 0, 5, 6, 7, 8, 9. Fixed ones with a negative
    // start are left out.
    for (int r = 0; r < FixedRows(); ++r)
        if (m_rows.Start(r) >= 0)
            rows << r;
    for (int r = std::max(TopRow(), FixedRows()); r <= m_rows.LastVisible(); ++r)
        rows << r;
    for (int c = 0; c < FixedCols(); ++c)
        if (m_cols.Start(c) >= 0)
            cols << c;
    for (int c = std::max(LeftCol(), FixedCols()); c <= m_cols.LastVisible(); ++c)
        cols << c;
    for (int r : rows) {
        for (int c : cols) {
            const QRect rect = CellRect(c, r);
            // A cell is skipped only when its rect is empty and its column or row has size zero.
            if (rect.isEmpty() && (m_cols.Sizes[c] == 0 || m_rows.Sizes[r] == 0))
                continue;
            TGridDrawState state;
            // Fixed cells get only gdFixed; they are never drawn as selected or focused.
            if (c < FixedCols() || r < FixedRows())
                state |= gdFixed;
            else {
                if (sel.contains(c, r))
                    state |= gdSelected;
                if (focused && c == m_col && r == m_row)
                    state |= gdFocused;
            }
            canvas.Font = font();
            canvas.PenColor = pal.color(QPalette::WindowText);
            if (state & gdFixed) {
                canvas.BrushColor = ColorToQColor(m_fixedColor);
                canvas.FontColor = pal.color(QPalette::WindowText);
            } else if ((state & gdSelected)
                       && (!(state & gdFocused) || (m_options & (goDrawFocusSelected | goRowSelect)))) {
                canvas.BrushColor = pal.color(QPalette::Highlight);
                canvas.FontColor = pal.color(QPalette::HighlightedText);
            } else {
                canvas.BrushColor = ColorToQColor(m_color);
                canvas.FontColor = pal.color(QPalette::Text);
            }
            // The brush fill comes before DrawCell, so the text lands on the cell's background.
            if (m_defaultDrawing)
                canvas.FillRect(rect);
            DrawCell(canvas, c, r, rect, state);
        }
    }
    // The lines are drawn after every cell, so cell fills do not cover them.
    PaintLines(p);
    if (focused && !(m_options & goRowSelect) && !EditorMode()) {
        const QRect r = CellRect(m_col, m_row);
        if (!r.isEmpty()) {
            QPen pen(pal.color(QPalette::Text), 1, Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            // Shrinking by one pixel keeps the dotted rectangle's right and bottom edges inside
            // the cell.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    if (m_moveFrom >= 0 && m_moveTo >= 0 && m_moveTo != m_moveFrom) {
        const int y = m_rows.Start(m_moveTo);
        if (y >= 0) {
            // The mark goes below the target row when moving down and above it when moving up; row
            // 4 from row 2, starting at 60 with size 20, gives lineY 80 and a bar over y 79 and
            // 80.
            const int lineY = m_moveTo > m_moveFrom ? y + m_rows.Sizes[m_moveTo] : y - 1;
            p.fillRect(QRect(0, lineY - 1, viewport()->width(), 2), pal.color(QPalette::Text));
        }
    }
}

void TStringGrid::PaintLines(QPainter &p) const
{
    const QColor fixedLine = ColorToQColor(clWindowFrame);
    const QColor line(192, 192, 192);
    // The lines stop at the end of the last visible column (its start plus its size plus one line
    // width), or at the viewport's edge if that comes first; with nothing visible, they have zero
    // length.
    const int right = std::min(viewport()->width(), m_cols.LastVisible() >= 0
                                                        ? m_cols.Start(m_cols.LastVisible())
                                                              + m_cols.Sizes[m_cols.LastVisible()] + m_cols.LineWidth
                                                        : 0);
    const int bottom = std::min(viewport()->height(), m_rows.LastVisible() >= 0
                                                          ? m_rows.Start(m_rows.LastVisible())
                                                                + m_rows.Sizes[m_rows.LastVisible()]
                                                                + m_rows.LineWidth
                                                          : 0);
    if (m_cols.LineWidth > 0) {
        for (int c = 0; c <= m_cols.LastVisible(); ++c) {
            const int x = m_cols.Start(c);
            if (x < 0)
                continue;
            const bool fixed = c < FixedCols();
            if (fixed ? !(m_options & goFixedVertLine) : !(m_options & goVertLine))
                continue;
            // Each vertical line sits in the gap right after its column; fixed columns use the
            // frame colour and their own option flag.
            p.fillRect(QRect(x + m_cols.Sizes[c], 0, m_cols.LineWidth, bottom), fixed ? fixedLine : line);
        }
    }
    if (m_rows.LineWidth > 0) {
        for (int r = 0; r <= m_rows.LastVisible(); ++r) {
            const int y = m_rows.Start(r);
            if (y < 0)
                continue;
            const bool fixed = r < FixedRows();
            if (fixed ? !(m_options & goFixedHorzLine) : !(m_options & goHorzLine))
                continue;
            // Horizontal lines work the same way below each row and reach the right limit computed
            // above.
            p.fillRect(QRect(0, y + m_rows.Sizes[r], right, m_rows.LineWidth), fixed ? fixedLine : line);
        }
    }
}
