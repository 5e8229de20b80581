// The string grid's keyboard and mouse: navigation, the in-place editor,
// range selection, row moving and the click event; row insertion and
// deletion.
#include "StringGrid.h"

#include "StringGridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

#include <algorithm>

using namespace ColGridTypes;

QModelIndex TStringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    int key = 0;
    switch (cursorAction) {
    case MoveUp: key = Qt::Key_Up; break;
    case MoveDown: key = Qt::Key_Down; break;
    case MoveLeft: key = Qt::Key_Left; break;
    case MoveRight: key = Qt::Key_Right; break;
    case MoveHome: key = Qt::Key_Home; break;
    case MoveEnd: key = Qt::Key_End; break;
    case MovePageUp: key = Qt::Key_PageUp; break;
    case MovePageDown: key = Qt::Key_PageDown; break;
    case MoveNext: key = Qt::Key_Tab; break;
    case MovePrevious: key = Qt::Key_Backtab; break;
    }
    const QPoint target = NavigationTarget(key, modifiers);
    return m_cells->index(target.y(), target.x());
}

// Starts from the current cell, applies the key, then clamps the result into the non-fixed cells.
// For example, with 5 columns and FixedCols 1, Tab at column 4 of row 3 goes to column 1 of row 4,
// and on the last row it wraps to the first non-fixed row.
QPoint TStringGrid::NavigationTarget(int key, Qt::KeyboardModifiers modifiers) const
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool rowSelect = m_options & goRowSelect;
    int col = m_col;
    int row = m_row;
    switch (key) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    // Pages by the number of fully visible rows, at least one, so a grid too small to show a whole
    // row still moves. With 10 visible rows, PageUp from row 25 targets row 15.
    case Qt::Key_PageUp: row -= std::max(1, VisibleRowCount()); break;
    case Qt::Key_PageDown: row += std::max(1, VisibleRowCount()); break;
    // Home goes to the first non-fixed column. With Ctrl, or when whole rows are selected, it also
    // goes to the first non-fixed row.
    case Qt::Key_Home:
        col = FixedCols();
        if (ctrl || rowSelect)
            row = FixedRows();
        break;
    case Qt::Key_End:
        col = ColCount() - 1;
        if (ctrl || rowSelect)
            row = RowCount() - 1;
        break;
    case Qt::Key_Tab:
        if (++col >= ColCount()) {
            col = FixedCols();
            if (++row >= RowCount())
                row = FixedRows();
        }
        break;
    case Qt::Key_Backtab:
        if (--col < FixedCols()) {
            col = ColCount() - 1;
            if (--row < FixedRows())
                row = RowCount() - 1;
        }
        break;
    default: break;
    }
    // The clamp keeps fixed cells out of reach. Up from row FixedRows gives FixedRows - 1, which
    // is clamped back, so the target equals the current cell.
    return QPoint(std::clamp(col, FixedCols(), ColCount() - 1), std::clamp(row, FixedRows(), RowCount() - 1));
}

void TStringGrid::keyPressEvent(QKeyEvent *e)
{
    BaseKeyPress(e);
}

// Handles navigation, editing and typed characters. Events it does not use are ignored, so they
// pass on to the parent widget.
void TStringGrid::BaseKeyPress(QKeyEvent *e)
{
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        // Enter and F2 are accepted even without goEditing, so they never reach the parent.
        if (m_options & goEditing)
            SetEditorMode(true);
        e->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Without goTabs, Tab is ignored and travels on like any unused key.
        if (!(m_options & goTabs)) {
            e->ignore();
            return;
        }
        [[fallthrough]];
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: {
        // In row-select mode the whole row is current, so Left and Right scroll the columns by one
        // instead of moving the cell.
        if ((m_options & goRowSelect) && (key == Qt::Key_Left || key == Qt::Key_Right)) {
            SetLeftCol(LeftCol() + (key == Qt::Key_Left ? -1 : 1));
            e->accept();
            return;
        }
        const QPoint target = NavigationTarget(key, mods);
        // Shift extends the selection only under goRangeSelect. It never does so for Tab or
        // Backtab (Shift+Tab arrives as Backtab).
        const bool extend = (mods & Qt::ShiftModifier) && (m_options & goRangeSelect) && key != Qt::Key_Tab
                            && key != Qt::Key_Backtab;
        // OnClick is raised only when the current cell really changes. An unchanged target without
        // Shift still collapses any range onto the current cell, as Home in the first column does.
        if (target != QPoint(m_col, m_row)) {
            SetCurrentCell(target.x(), target.y(), !extend);
            emit OnClick();
        } else if (!extend) {
            SetCurrentCell(target.x(), target.y(), true);
        }
        e->accept();
        return;
    }
    default: break;
    }
    // A printable character opens the editor with that key. m_forwarding marks the event so
    // eventFilter passes it to the new editor untouched rather than to EditorKey. The rollback
    // clears the mark once edit returns.
    if (!e->text().isEmpty() && e->text().front().isPrint() && (m_options & goEditing)) {
        const QScopedValueRollback<QEvent *> forwarding(m_forwarding, e);
        edit(m_cells->index(m_row, m_col), AnyKeyPressed, e);
        e->accept();
        return;
    }
    e->ignore();
}

bool TStringGrid::CanEditShow() const
{
    return (m_options & goEditing) && !(m_options & goRowSelect)
           && ((m_options & goAlwaysShowEditor) || hasFocus() || (viewport() && viewport()->hasFocus()));
}

bool TStringGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Fixed cells and any cell other than the current one are refused. Qt's edit triggers
    // therefore can never open an editor away from the current cell.
    if (!index.isValid() || index.row() < FixedRows() || index.column() < FixedCols())
        return false;
    if (index.row() != m_row || index.column() != m_col || !CanEditShow())
        return false;
    return QTableView::edit(index, trigger, event);
}

// The base swallows no editor key; subclasses override this to intercept some.
bool TStringGrid::EditorKey(QWidget *, QKeyEvent *)
{
    return false;
}

bool TStringGrid::CellReadOnly(int, int) const
{
    return false;
}

void TStringGrid::SendToEditor(QWidget *editor, QKeyEvent *e)
{
    // The mark lasts only for the send, so eventFilter lets this event through instead of handing
    // it back to EditorKey again.
    const QScopedValueRollback<QEvent *> forwarding(m_forwarding, e);
    QApplication::sendEvent(editor, e);
}

bool TStringGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses reach EditorKey, and only those bound for a line edit that is a child of
    // the viewport (the in-place editor). The forwarded event is excluded.
    if (event->type() == QEvent::KeyPress && event != m_forwarding && watched->parent() == viewport()
        && qobject_cast<QLineEdit *>(watched))
        return EditorKey(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
    return QTableView::eventFilter(watched, event);
}

void TStringGrid::DeleteRow(int row)
{
    // m_selfChange keeps the selection model's echoes from being taken as outside moves. The model
    // keeps at least FixedRows + 1 rows: with one fixed row and two rows, deleting row 1 leaves
    // two rows with row 1 emptied.
    if (row < FixedRows() || row >= RowCount())
        return;
    const QScopedValueRollback<bool> guard(m_selfChange, true);
    m_cells->DeleteRow(row, FixedRows() + 1);
    CountsChanged();
}

void TStringGrid::InsertBlankRow(int row)
{
    const QScopedValueRollback<bool> guard(m_selfChange, true);
    m_cells->InsertBlankRow(row);
    CountsChanged();
}

// adjust maps a row's old index to its new one. Moving 2 to 5 sends 2 to 5 and 3..5 to 2..4.
// Moving 5 to 2 sends 5 to 2 and 2..4 to 3..5. All other rows are unchanged.
void TStringGrid::MoveRowAdjusting(int from, int to)
{
    auto adjust = [from, to](int r) {
        if (r == from)
            return to;
        if (from < to && r > from && r <= to)
            return r - 1;
        if (from > to && r >= to && r < from)
            return r + 1;
        return r;
    };
    // The current and anchor rows are remapped before the model moves, so they stay on the same
    // data rows.
    m_row = adjust(m_row);
    m_anchorRow = adjust(m_anchorRow);
    const QScopedValueRollback<bool> guard(m_selfChange, true);
    m_cells->MoveRow(from, to);
    SyncSelection();
    viewport()->update();
}

// Every press clears the state of the previous gesture. Right and middle presses, and presses on
// no cell, do nothing more.
void TStringGrid::mousePressEvent(QMouseEvent *e)
{
    m_clicking = false;
    m_moveFrom = m_moveTo = -1;
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    const QPoint pos = e->position().toPoint();
    const QPoint cell = MouseCoord(pos.x(), pos.y());
    if (cell.x() < 0 || cell.y() < 0) {
        e->accept();
        return;
    }
    // A press in the fixed columns on a scrolling row starts a row move instead of a click.
    if ((m_options & goRowMoving) && cell.x() < FixedCols() && cell.y() >= FixedRows()) {
        m_moveFrom = m_moveTo = cell.y();
        e->accept();
        return;
    }
    // m_clicking is also set for fixed cells, so their release still raises OnClick. Only
    // non-fixed cells move the current cell, and Shift under goRangeSelect keeps the anchor.
    m_clicking = true;
    if (cell.x() >= FixedCols() && cell.y() >= FixedRows()) {
        const bool extend = (e->modifiers() & Qt::ShiftModifier) && (m_options & goRangeSelect);
        SetCurrentCell(cell.x(), cell.y(), !extend);
    }
    e->accept();
}

void TStringGrid::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    if (m_moveFrom >= 0) {
        // While moving a row, the pointer above the scrolling rows or below the viewport scrolls
        // one row per move event.
        if (pos.y() < m_rows.FixedExtent() && TopRow() > FixedRows())
            SetTopRow(TopRow() - 1);
        else if (pos.y() >= viewport()->height())
            SetTopRow(TopRow() + 1);
        // The pointer's y is clamped into the scrolling area first. A negative result from the
        // lookup is taken as the last row.
        const int row = m_rows.IndexAtOrLine(std::clamp(pos.y(), m_rows.FixedExtent(), viewport()->height() - 1));
        m_moveTo = row < 0 ? RowCount() - 1 : std::clamp(row, FixedRows(), RowCount() - 1);
        viewport()->update();
    } else if (m_clicking && (e->buttons() & Qt::LeftButton) && (m_options & goRangeSelect)
               && !(m_options & goRowSelect)) {
        const QPoint cell = MouseCoord(pos.x(), pos.y());
        if (cell.x() >= FixedCols() && cell.y() >= FixedRows()) {
            // Dragging sets the anchor to the cell under the pointer; the current cell stays where
            // the press put it.
            m_anchorCol = cell.x();
            m_anchorRow = cell.y();
            SyncSelection();
            viewport()->update();
        }
    }
    e->accept();
}

void TStringGrid::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    if (m_moveFrom >= 0) {
        const int from = m_moveFrom;
        const int to = m_moveTo;
        // The move state is cleared and the viewport repainted before any signal, so handlers see
        // a finished gesture.
        m_moveFrom = m_moveTo = -1;
        viewport()->update();
        // A drop on the starting row counts as a click, not a move.
        if (to >= FixedRows() && to != from) {
            MoveRowAdjusting(from, to);
            emit OnRowMoved(from, to);
        } else {
            emit OnClick();
        }
    } else if (m_clicking) {
        m_clicking = false;
        emit OnClick();
    }
    e->accept();
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The second press of a double click has already come as a press of
    // its own; here it only opens the editor.
    const QPoint pos = e->position().toPoint();
    // The first press already made the cell current, so only a double click on the current cell
    // opens the editor.
    if (MouseCoord(pos.x(), pos.y()) == QPoint(m_col, m_row) && (m_options & goEditing))
        edit(m_cells->index(m_row, m_col), DoubleClicked, e);
}

void TStringGrid::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags)
{
    // Qt passes the rectangle in viewport coordinates. Each corner is mapped to a cell, and a
    // corner on a fixed cell or on no cell (-1) drops the whole request. The selection flags are
    // ignored: the top-left cell becomes the anchor and the bottom-right one the current cell.
    const QPoint a = MouseCoord(rect.left(), rect.top());
    const QPoint b = MouseCoord(rect.right(), rect.bottom());
    if (a.x() < FixedCols() || a.y() < FixedRows() || b.x() < FixedCols() || b.y() < FixedRows())
        return;
    m_anchorCol = a.x();
    m_anchorRow = a.y();
    SetCurrentCell(b.x(), b.y(), false);
}

QRegion TStringGrid::visualRegionForSelection(const QItemSelection &) const
{
    // The whole viewport counts as the selection's region, so any selection change repaints all of
    // it.
    return QRegion(viewport()->rect());
}
