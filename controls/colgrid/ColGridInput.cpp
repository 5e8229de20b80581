// The column grid's keys, typed characters, floating editors, mouse, wheel,
// focus, dragging and horizontal scroll bar.
#include "ColGrid.h"

#include "CellRules.h"
#include "ColGridStyles.h"
#include "FloatEditor.h"
#include "Messages.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QScrollBar>

using namespace ColGridTypes;
using namespace ColGridStyles;

// ---- Keys --------------------------------------------------------------------

void TColGrid::KeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    // The last-row test is taken before any deletion, so every branch below judges the row on
    // which the key was pressed.
    const bool last = Row() == RowCount() - 1;
    bool accept = true;
    switch (Key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Sideways moves hide every floater, including a focused one.
        HideFloaters(false);
        break;
    case Qt::Key_Up:
        // Up from a row left blank deletes it unless it is row 0. When it was the last row, Key is
        // also zeroed, so the string grid does not move as well.
        if (!LeaveRow(Row())) {
            if (last)
                Key = 0;
            if (Row() != 0)
                DeleteRow(Row());
        }
        break;
    case Qt::Key_Down:
        // Down from a blank row deletes it unless it is the last row, and always swallows the key.
        // Down from a kept last row adds one row first; for example, with 5 rows on row 4,
        // RowCount becomes 6 and the string grid then moves to row 5.
        if (!LeaveRow(Row())) {
            if (!last)
                DeleteRow(Row());
            Key = 0;
        } else if (last) {
            SetRowCount(RowCount() + 1);
        }
        break;
    case Qt::Key_PageDown:
        // PageDown and PageUp delete a blank row but still pass the key on. PageDown spares the
        // last row and PageUp spares row 1.
        if (!LeaveRow(Row()) && !last)
            DeleteRow(Row());
        break;
    case Qt::Key_PageUp:
        if (!LeaveRow(Row()) && Row() != 1)
            DeleteRow(Row());
        break;
    case Qt::Key_Insert:
        // LeaveRow still runs, and resets the indicator, even when the grid is read-only.
        if (LeaveRow(Row()) && !FReadOnly)
            RequestInsert(accept);
        break;
    case Qt::Key_Delete:
        // Only Ctrl+Delete asks to delete a row; a plain Delete passes through to the string grid.
        if ((Shift & Qt::ControlModifier) && !FReadOnly)
            RequestDelete(accept);
        break;
    case Qt::Key_F2:
        // Shift+F2 with neither Ctrl nor Alt asks to delete, so Shift+Ctrl+F2 posts. Every other
        // F2 posts, even on a read-only grid, and F2 never reaches the string grid.
        if (!FReadOnly && (Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ShiftModifier)
            RequestDelete(accept);
        else
            RequestPost(accept);
        Key = 0;
        break;
    default:
        break;
    }
}

bool TColGrid::KeyPress(QChar &Key)
{
    // A Tab skips every filter below and goes straight to StartEdit.
    if (Key != u'\t') {
        if (FReadOnly)
            Key = QChar();
        // The range from 8 to 126 covers backspace and printable ASCII. A key already cleared for
        // a read-only grid is null, so it sets no mark. The edit mark never replaces the insert
        // mark, so a new row keeps its mark while the user types in it.
        if (Key.unicode() >= 8 && Key.unicode() <= 126) {
            if (FAction != GridImages::InsertMark)
                FAction = GridImages::EditMark;
            viewport()->update();
        }
        const TGColumn *def = Definition(Col());
        // The column rules apply only outside row 0. Each rule sees the key as the rule before it
        // left it.
        if (def && Row() != 0) {
            if (def->ReadOnly())
                Key = QChar();
            if (IsNumberFormat(def->TextFormat()) && !CellRules::IsNumericChar(Key)) {
                Key = QChar();
                Messages().Beep();
            }
            // The space toggles the tick but is not cleared, so it still goes on to the floater
            // and StartEdit.
            if (def->ButtonStyle() == cbsCheck && Key == u' ')
                ToggleCell(Col(), Row());
            if (def->TextFormat() == tfAlphaCapsLock)
                Key = CellRules::CapsLock(Key);
        }
        if (!Key.isNull())
            ShowFloater(Col(), Row(), CellRect(Col(), Row()), gdFocused);
    }
    // The result is true only when a floater took the key. A refused key starts no edit.
    return !Key.isNull() && StartEdit(Key);
}

bool TColGrid::StartEdit(QChar Key)
{
    // The handler may replace Key, and the floaters receive the replaced character.
    if (FOnStartEdit)
        FOnStartEdit(this, Key);
    bool took = false;
    // Every visible, enabled floater gets focus and the character, not only the current column's
    // floater. The last one in the loop ends up holding the focus.
    for (int i = 0; i < FColumns->Count(); ++i) {
        QWidget *floater = FColumns->GetColumn(i)->Floater();
        if (!floater || floater->isHidden() || !floater->isEnabled())
            continue;
        floater->setFocus();
        const FloatEditor::Kind kind = FloatEditor::KindOf(floater);
        // Find-edit and lookup floaters are told which grid they serve before the character
        // arrives.
        if (kind == FloatEditor::FindEdit || kind == FloatEditor::Lookup)
            FloatEditor::SetFloatControl(floater, this);
        FloatEditor::SendChar(floater, Key);
        took = true;
    }
    return took;
}

void TColGrid::ShowFloater(int ACol, int ARow, const QRect &Rect, TGridDrawState State)
{
    Q_UNUSED(ARow);
    const TGColumn *def = Definition(ACol);
    QWidget *floater = def ? def->Floater() : nullptr;
    // Only a focused cell with a floater gets one. The incremental-find value is read from the
    // current cell, not from ARow.
    if (!(State & gdFocused) || !floater)
        return;
    if (FloatEditor::KindOf(floater) == FloatEditor::IncFind) {
        FloatEditor::SetFloatControl(floater, this);
        FloatEditor::SetSelectValue(floater, Cell(Col(), Row()));
    }
    // Placed in the grid's parent's coordinates, as the editor shares that parent.
    QPoint topLeft(Rect.left() + x() + 2, Rect.top() + y() + 2);
    // The offset adds the grid's position in its parent plus a 2-pixel inset. For example, a cell
    // at (40,16) in a grid placed at (10,50) puts the floater at (52,68). A floater with a
    // different parent is mapped there through global coordinates.
    QWidget *host = parentWidget();
    QWidget *floaterParent = floater->parentWidget();
    if (host && floaterParent && floaterParent != host)
        topLeft = floaterParent->mapFromGlobal(host->mapToGlobal(topLeft));
    // The floater keeps the cell's size. raise() keeps it above its sibling widgets.
    floater->setGeometry(QRect(topLeft, Rect.size()));
    floater->show();
    floater->raise();
}

void TColGrid::HideFloaters(bool keepFocused)
{
    for (int i = 0; i < FColumns->Count(); ++i) {
        QWidget *floater = FColumns->GetColumn(i)->Floater();
        // With keepFocused, a floater that holds the focus stays shown.
        if (floater && !(keepFocused && FloatEditor::HasFocus(floater)))
            floater->hide();
    }
}

void TColGrid::ToggleCell(int ACol, int ARow)
{
    // Only this cell is repainted after its text is toggled.
    SetCell(ACol, ARow, CellRules::Toggled(Cell(ACol, ARow)));
    InvalidateCell(ACol, ARow);
    // Screen readers hear the tick change as a check box's.
    if (!QAccessible::isActive())
        return;
    // The event goes out only when an accessibility client is active and the table interface
    // yields the cell; otherwise nothing is sent. The state marks only "checked" as changed.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface *cells = table ? table->tableInterface() : nullptr;
    if (QAccessibleInterface *cell = cells ? cells->cellAt(ARow, ACol) : nullptr) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(cell, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TColGrid::keyPressEvent(QKeyEvent *e)
{
    int key = e->key();
    KeyDown(key, e->modifiers());
    // A key that KeyDown zeroed is accepted here, so the string grid never sees it.
    if (key == 0) {
        e->accept();
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Moves first, then is typed (the view's own Tab carries no text).
        BaseKeyPress(e);
        QChar tab(u'\t');
        KeyPress(tab);
        return;
    }
    const QString text = e->text();
    // A typed key has text, is not the DEL character (127) and is not the Delete key. Anything
    // else goes to the string grid unfiltered.
    const bool typed = !text.isEmpty() && text.front().unicode() != 127 && key != Qt::Key_Delete;
    if (!typed) {
        BaseKeyPress(e);
        return;
    }
    const QChar original = text.front();
    QChar k = original;
    // A key that a floater took, or that was refused, is accepted and goes no further.
    if (KeyPress(k) || k.isNull()) {
        e->accept();
        return;
    }
    // An unchanged key passes on in its original event. A changed one, such as a capital, is
    // rebuilt with the new text and the same key code, and its acceptance is copied back.
    if (k == original) {
        BaseKeyPress(e);
        return;
    }
    QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(k), e->isAutoRepeat(), e->count());
    BaseKeyPress(&changed);
    e->setAccepted(changed.isAccepted());
}

bool TColGrid::EditorKey(QWidget *editor, QKeyEvent *e)
{
    const QString text = e->text();
    const int key = e->key();
    // The same filter runs for keys inside the in-place editor. False lets the editor handle the
    // key itself. Return, Enter, Escape, Tab and keys without text are never filtered.
    if (text.isEmpty() || text.front().unicode() == 127 || key == Qt::Key_Tab || key == Qt::Key_Backtab
        || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        return false;
    const QChar original = text.front();
    QChar k = original;
    if (KeyPress(k) || k.isNull())
        return true;
    if (k == original)
        return false;
    QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(k), e->isAutoRepeat(), e->count());
    SendToEditor(editor, &changed);
    return true;
}

// ---- Mouse, wheel, focus, dragging ---------------------------------------------

void TColGrid::mousePressEvent(QMouseEvent *e)
{
    // The row is recorded before the base press, which may move the current cell.
    const int oldRow = Row();
    TStringGrid::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        const QPoint pos = e->position().toPoint();
        const QPoint cell = MouseCoord(pos.x(), pos.y());
        const TGColumn *def = Definition(cell.x());
        // A tick toggles only when the clicked cell is the current one after the base press, and
        // only in an editable cbsCheck data cell.
        if (cell == QPoint(Col(), Row()) && def && cell.y() >= FixedRows() && !def->ReadOnly()
            && def->ButtonStyle() == cbsCheck)
            ToggleCell(cell.x(), cell.y());
    }
    // Clicking away from a blank row deletes it. For example, if row 3 is blank and row 6 is
    // clicked, row 3 goes, the clicked row becomes 5 and the current cell follows it. A click
    // above the blank row needs no adjustment.
    if (Row() != oldRow && !LeaveRow(oldRow)) {
        const int clicked = Row();
        DeleteRow(oldRow);
        // The clicked row moved up with the rows below the deleted one; the
        // current row follows it.
        if (oldRow < clicked)
            SetCurrentCell(Col(), clicked - 1);
    }
}

void TColGrid::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    // The signal fires before the base handling, with widget coordinates.
    emit OnMouseMove(e->modifiers(), pos.x(), pos.y());
    TStringGrid::mouseMoveEvent(e);
}

void TColGrid::wheelEvent(QWheelEvent *e)
{
    const int delta = e->angleDelta().y();
    // Only vertical wheel motion is handled here; a zero vertical delta goes to the base grid.
    if (delta == 0) {
        TStringGrid::wheelEvent(e);
        return;
    }
    // A negative delta means rolling down. When a handler exists it alone decides, and an
    // unhandled roll falls back to the base scrolling, not to row stepping.
    const TMouseWheelUpDownEvent &handler = delta < 0 ? FOnMouseWheelDown : FOnMouseWheelUp;
    if (handler) {
        bool handled = false;
        handler(this, e->modifiers(), e->position().toPoint(), handled);
        if (handled)
            e->accept();
        else
            TStringGrid::wheelEvent(e);
        return;
    }
    // With no handler, the wheel moves the current row by one, stopping at the last row and at the
    // first data row. The event is accepted either way.
    if (delta < 0) {
        if (Row() < RowCount() - 1)
            SetRow(Row() + 1);
    } else if (Row() - 1 >= FixedRows()) {
        SetRow(Row() - 1);
    }
    viewport()->update();
    e->accept();
}

void TColGrid::focusInEvent(QFocusEvent *e)
{
    TStringGrid::focusInEvent(e);
    // The base grid is handled first, then any floater without focus is hidden.
    HideFloaters(true);
    viewport()->update();
}

void TColGrid::focusOutEvent(QFocusEvent *e)
{
    // The floaters are hidden before the base grid loses focus.
    HideFloaters(true);
    TStringGrid::focusOutEvent(e);
}

void TColGrid::dragEnterEvent(QDragEnterEvent *e)
{
    TStringGrid::dragEnterEvent(e);
    // Accepting the entry keeps the moves coming, so the grid can scroll;
    // whether anything may be dropped is decided move by move.
    if (fAutomaticScrolling)
        e->accept();
}

void TColGrid::dragMoveEvent(QDragMoveEvent *e)
{
    TStringGrid::dragMoveEvent(e);
    // The move's position is already in client coordinates, so it is passed on directly.
    DragScroll(e->position().toPoint());
}

bool TColGrid::event(QEvent *e)
{
    // Drags over the scroll bars reach the grid itself, not its client area:
    // that is where "below" and "right of" the client area are.
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
        // Both event types can be read as QDragMoveEvent because QDragEnterEvent derives from it.
        // These events return true and never reach the base event().
        auto *drag = static_cast<QDragMoveEvent *>(e);
        if (e->type() == QEvent::DragEnter) {
            if (fAutomaticScrolling)
                drag->accept();
        } else {
            // The grid's coordinates are turned into client coordinates, so a point over a scroll
            // bar lies at or beyond the viewport's height or width.
            DragScroll(drag->position().toPoint() - ClientOrigin());
        }
        return true;
    }
    return TStringGrid::event(e);
}

void TColGrid::DragScroll(const QPoint &clientPos)
{
    if (!fAutomaticScrolling)
        return;
    const QPoint cell = MouseCoord(clientPos.x(), clientPos.y());
    // The cell under the point, whether the point is below or right of the client area, and the
    // current scroll position and sizes go to CellRules. A step of zero leaves that direction
    // alone.
    const CellRules::DragScroll step = CellRules::DragScrollStep(
        cell.x(), cell.y(), clientPos.y() >= viewport()->height(), clientPos.x() >= viewport()->width(), TopRow(),
        LeftCol(), RowCount(), ColCount());
    if (step.Rows != 0)
        SetTopRow(TopRow() + step.Rows);
    if (step.Cols != 0)
        SetLeftCol(LeftCol() + step.Cols);
}

void TColGrid::HorizontalScrollAction(int action)
{
    // Each command, whether a single step, a page step or a jump to an end, becomes just one Left
    // or Right key, so the bar moves the current column through the key path.
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderToMinimum:
        SendHorizontalKey(Qt::Key_Left);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderToMaximum:
        SendHorizontalKey(Qt::Key_Right);
        break;
    default:
        break; // thumb tracking and the end of scrolling send nothing
    }
}

void TColGrid::HorizontalThumbReleased()
{
    // The bar's value is compared with half of the grid's width in pixels.
    SendHorizontalKey(horizontalScrollBar()->value() < width() / 2 ? Qt::Key_Left : Qt::Key_Right);
}

void TColGrid::SendHorizontalKey(int key)
{
    // The synthetic press goes through keyPressEvent, so KeyDown hides the floaters first.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    keyPressEvent(&press);
}
