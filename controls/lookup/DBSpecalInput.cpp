// TDBSpecialListBox: keys, mouse tracking with the auto-scroll timer, and
// the five-position scroll bar.
#include "DBSpecal.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>

// Shows the bar only while the list is active and ScrollBarShown accepts the filled rows against
// FRowCount. The range is 0..kScrollBarMax, and the position comes from Bof and Eof alone, not
// from a record number. The blocker keeps these programmatic changes from reaching ScrollBarAction
// and moving the dataset again. Each setter runs only when its value differs.
void TDBSpecialListBox::SyncScrollBar()
{
    const bool shown = FListActive && Lookup::ScrollBarShown(FRecordCount, FRowCount);
    const int max = shown ? Lookup::kScrollBarMax : 0;
    const int pos = shown ? Lookup::ScrollBarPosition(FListLink->DataSet()->Bof(), FListLink->DataSet()->Eof()) : 0;
    const QSignalBlocker block(FScrollBar);
    if (FScrollBar->maximum() != max)
        FScrollBar->setRange(0, max);
    if (FScrollBar->sliderPosition() != pos)
        FScrollBar->setSliderPosition(pos);
    if (FScrollBar->value() != pos)
        FScrollBar->setValue(pos);
    if (FScrollBar->isVisibleTo(this) != shown)
        FScrollBar->setVisible(shown);
}

// Maps the slider's step, page and end actions to scroll commands; ThumbPosition stays at its
// default of 0 for all of them.
void TDBSpecialListBox::ScrollBarAction(int action)
{
    using namespace Lookup;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        ScrollCommand(scLineUp);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        ScrollCommand(scLineDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        ScrollCommand(scPageUp);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        ScrollCommand(scPageDown);
        break;
    case QAbstractSlider::SliderToMinimum:
        ScrollCommand(scTop);
        break;
    case QAbstractSlider::SliderToMaximum:
        ScrollCommand(scBottom);
        break;
    default: // thumb tracking: nothing until it is released
        return;
    }
}

void TDBSpecialListBox::ScrollCommand(Lookup::TScrollCommand Command, int ThumbPosition)
{
    // Any scrolling ends the typed prefix, so the next key starts a fresh search.
    FSearchText.clear();
    if (FListActive) {
        // ScrollCommandMove uses the command and the current row within the window to choose a
        // relative step or a jump to the first or last record. A None result moves nothing.
        const Lookup::ListMove m = Lookup::ScrollCommandMove(Command, ThumbPosition, FRecordIndex, FRecordCount);
        TDataSet *ds = FListLink->DataSet();
        if (m.kind == Lookup::ListMove::By)
            ds->MoveBy(m.delta);
        else if (m.kind == Lookup::ListMove::First)
            ds->First();
        else if (m.kind == Lookup::ListMove::Last)
            ds->Last();
    }
    // Also runs when the list is inactive, which hides the bar.
    SyncScrollBar();
}

bool TDBSpecialListBox::ListKeyDown(int Key)
{
    // A key that maps to no move returns false, so keyPressEvent can still treat it as a
    // character.
    const Lookup::ListMove m = Lookup::ListKeyMove(Key, FRowCount);
    if (m.kind == Lookup::ListMove::None)
        return false;
    FSearchText.clear();
    if (!FListActive)
        return true;
    TDataSet *ds = FListLink->DataSet();
    if (m.kind == Lookup::ListMove::First) {
        ds->First();
    } else if (m.kind == Lookup::ListMove::Last) {
        ds->Last();
    } else {
        // Steps relative to the key row, not the current record. It first moves back onto the key
        // row, then applies the key's delta. With the key on row 3 and the current record on row
        // 1, it runs MoveBy(2) and then MoveBy(delta).
        const int r = KeyRowIndex();
        if (r >= 0) {
            ds->MoveBy(r - FRecordIndex);
            ds->MoveBy(m.delta);
        } else {
            // When the key value is not in the window, no step is taken and KeyValueUpdated runs
            // instead.
            KeyValueUpdated();
        }
    }
    // Whatever record is now current becomes the choice.
    SelectCurrentRow();
    return true;
}

void TDBSpecialListBox::ListKeyPress(QChar Key)
{
    IncrementalSearch(Key);
}

void TDBSpecialListBox::keyPressEvent(QKeyEvent *e)
{
    if (ListKeyDown(e->key()))
        return;
    // Only single-character text goes to the prefix search. Keys with no text, or with several
    // composed characters, fall through to the base handler.
    if (e->text().size() == 1) {
        ListKeyPress(e->text().at(0));
        return;
    }
    TDBLookControl::keyPressEvent(e);
}

void TDBSpecialListBox::ScrollStep()
{
    // The distance past the rows' area sets the pace. In a 100-pixel area, FMousePos -5 steps up
    // with distance 5, and FMousePos 102 steps down with distance 3. Inside the area the timer
    // stops.
    const int clientHeight = ClientRect().height();
    int direction;
    int distance;
    if (FMousePos < 0) {
        direction = -1;
        distance = -FMousePos;
    } else if (FMousePos >= clientHeight) {
        direction = 1;
        distance = FMousePos - clientHeight + 1;
    } else {
        StopScrollTimer();
        return;
    }
    // Re-selects only when MoveBy really moved. Holding the mouse past the first or last record
    // keeps the timer running without changing the choice.
    if (FListActive && FListLink->DataSet()->MoveBy(direction) != 0)
        SelectCurrentRow();
    // Restarts with an interval worked out from the current distance, so the pace follows how far
    // outside the mouse is.
    FScrollTimer->start(Lookup::AutoScrollInterval(distance));
    FTimerActive = true;
}

int TDBSpecialListBox::ScrollTimerInterval() const
{
    return FScrollTimer->interval();
}

void TDBSpecialListBox::StopScrollTimer()
{
    // FTimerActive mirrors the timer, so a second stop does nothing.
    if (!FTimerActive)
        return;
    FScrollTimer->stop();
    FTimerActive = false;
}

void TDBSpecialListBox::StopTracking()
{
    if (!FTracking)
        return;
    StopScrollTimer();
    FTracking = false;
}

bool TDBSpecialListBox::TakeFocus()
{
    setFocus(Qt::MouseFocusReason);
    return hasFocus();
}

// Shared by press and double-click. Only the left button selects, and only after the focus has
// really arrived. If TakeFocus fails, the press is dropped entirely and no OnMouseDown is emitted.
void TDBSpecialListBox::MousePress(QMouseEvent *e, bool doubleClick)
{
    const QPoint p = e->position().toPoint();
    if (e->button() == Qt::LeftButton) {
        FSearchText.clear();
        if (!TakeFocus())
            return;
        const int y = p.y() - ClientRect().top();
        if (doubleClick) {
            // A double click counts only on the current record's row. For example, y 40 at row
            // height 16 is row 2, which must equal FRecordIndex.
            if (y / RowHeight() == FRecordIndex)
                emit OnDblClick();
        } else {
            FTracking = true;
            SelectRowAt(y);
        }
    }
    emit OnMouseDown(e->button(), e->modifiers(), p);
}

void TDBSpecialListBox::mousePressEvent(QMouseEvent *e)
{
    MousePress(e, false);
}

void TDBSpecialListBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    MousePress(e, true);
}

void TDBSpecialListBox::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    if (FTracking) {
        const int y = p.y() - ClientRect().top();
        SelectRowAt(y);
        // Kept for ScrollStep, which the timer keeps repeating after the mouse stops moving.
        FMousePos = y;
        ScrollStep();
    }
    emit OnMouseMove(e->modifiers(), p);
}

void TDBSpecialListBox::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    if (FTracking) {
        // Tracking and its timer end before the final selection, so no later timer step can move
        // the record.
        StopTracking();
        SelectRowAt(p.y() - ClientRect().top());
    }
    emit OnMouseUp(e->button(), e->modifiers(), p);
}

bool TDBSpecialListBox::event(QEvent *e)
{
    // Losing the mouse to another window ends tracking, as cancel mode did.
    if (e->type() == QEvent::UngrabMouse || e->type() == QEvent::Hide || e->type() == QEvent::WindowDeactivate)
        StopTracking();
    return TDBLookControl::event(e);
}

void TDBSpecialListBox::focusInEvent(QFocusEvent *e)
{
    FFocused = true;
    update();
    TDBLookControl::focusInEvent(e);
}

void TDBSpecialListBox::focusOutEvent(QFocusEvent *e)
{
    FFocused = false;
    update();
    TDBLookControl::focusOutEvent(e);
}

bool TDBSpecialListBox::ShowsFocus() const
{
    // A popup draws the focus rectangle without holding the focus, since TMMPopupGrid never takes
    // it.
    return FFocused || FPopup;
}
