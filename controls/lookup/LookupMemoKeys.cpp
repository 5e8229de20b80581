// TCustomDBLookupMemo: keys, focus, the cancel-mode notice, the grid-editor
// key protocol, and the float edit.
#include "LookupMemo.h"

#include "Messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>

using namespace MMStd;

namespace {

constexpr Qt::KeyboardModifiers kShiftState = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The character a key event types, or a null character. Of the control
// characters only Backspace, Enter and Escape count: Delete and the
// Ctrl+letter shortcuts (copy, select all) stay with the line edit.
QChar TypedChar(const QKeyEvent *e)
{
    const QString t = e->text();
    if (t.size() != 1)
        return QChar();
    const ushort c = t.at(0).unicode();
    if (c == 127 || (c < 32 && c != 8 && c != '\r' && c != 27))
        return QChar();
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier) && c >= 32)
        return QChar();
    return t.at(0);
}

// Whether an object offers an invokable method of this signature.
bool HasMethod(const QObject *o, const char *signature)
{
    return o->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

bool Printable(QChar c)
{
    return c.unicode() >= 32 && c.unicode() != 127 && c.isPrint();
}

} // namespace

QEvent::Type TDialogKeyEvent::Type()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// --- the key notification before processing ------------------------------------------

bool TCustomDBLookupMemo::event(QEvent *e)
{
    // A hidden widget gets its resize event only when shown: lay out then.
    if (e->type() == QEvent::Show && size() != FLaidOutSize)
        LayoutButtons();
    if (e->type() == QEvent::KeyPress && HandleKeyNotification(static_cast<QKeyEvent *>(e)))
        return true;
    return QLineEdit::event(e);
}

// Enter as Tab, and the grid editor's ending keys. True when the key was
// dealt with here.
bool TCustomDBLookupMemo::HandleKeyNotification(QKeyEvent *e)
{
    FLastKey = 0;
    int key = e->key();
    if (FEnterToTab && isVisible() && IsEnter(key))
        key = Qt::Key_Tab;
    if (FFloatControl && isVisible()) {
        FLastKey = key;
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            key = Qt::Key_Tab;
        if (FLastKey == Qt::Key_Tab || FLastKey == Qt::Key_Backtab) {
            const bool shifted = (e->modifiers() & Qt::ShiftModifier) || FLastKey == Qt::Key_Backtab;
            FLastKey = Qt::Key_Tab;
            SendDialogKey(shifted ? Qt::Key_Right : Qt::Key_Tab);
            return true;
        }
    }
    if (key == Qt::Key_Tab && key != e->key()) {
        // A key turned into Tab moves on as Tab does.
        focusNextPrevChild(!(e->modifiers() & Qt::ShiftModifier));
        return true;
    }
    return false;
}

// The form's dialog-key notice: the window may take the key (accepting the
// event); otherwise the focus moves on to the next control.
void TCustomDBLookupMemo::SendDialogKey(int Key)
{
    QWidget *form = window();
    TDialogKeyEvent ev(Key);
    ev.setAccepted(false);
    QCoreApplication::sendEvent(form, &ev);
    if (!ev.isAccepted())
        focusNextPrevChild(true);
}

// --- key-down and key-press ---------------------------------------------------------------

void TCustomDBLookupMemo::keyPressEvent(QKeyEvent *e)
{
    Guarded([&] { KeyPressed(e); });
}

void TCustomDBLookupMemo::KeyPressed(QKeyEvent *e)
{
    const QChar typed = TypedChar(e);
    KeyDown(e->key(), e->modifiers());
    if (typed.isNull()) {
        // Navigation and editing keys of the line edit itself.
        const int key = e->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
            || (key >= Qt::Key_F1 && key <= Qt::Key_F35)) {
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
        return;
    }
    QChar ch = typed;
    if (!KeyPress(ch) || !Printable(ch)) {
        if (typed.unicode() == 8 && !isReadOnly())
            QLineEdit::keyPressEvent(e);
        e->accept();
        return;
    }
    if (isReadOnly()) {
        e->accept();
        return;
    }
    QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(ch), e->isAutoRepeat(), ushort(e->count()));
    QLineEdit::keyPressEvent(&changed);
    e->accept();
}

void TCustomDBLookupMemo::KeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    const Qt::KeyboardModifiers shift = Shift & kShiftState;
    if (Key == Qt::Key_Delete || (Key == Qt::Key_Backspace && FEditMode == emEditing)) {
        if (FDataLink->CanModify())
            FDataLink->Edit();
    }
    if (DataSource() && !ListVisible()) {
        switch (Key) {
        case Qt::Key_Escape:
            Navigate(nbCancel);
            break;
        case Qt::Key_PageUp:
        case Qt::Key_Up:
        case Qt::Key_F7:
            Navigate(nbPrior);
            break;
        case Qt::Key_PageDown:
        case Qt::Key_Down:
        case Qt::Key_F8:
            Navigate(nbNext);
            break;
        case Qt::Key_End:
            if (shift == Qt::ControlModifier)
                Navigate(nbLast);
            break;
        case Qt::Key_Home:
            if (shift == Qt::ControlModifier)
                HomeKey();
            break;
        case Qt::Key_F2:
            Navigate(shift == Qt::ShiftModifier ? nbDelete : nbPost);
            break;
        case Qt::Key_F5:
            Navigate(nbInsert);
            break;
        case Qt::Key_F9:
            FinishFind();
            break;
        default:
            break;
        }
    }
    if (ListVisible()) {
        switch (Key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down:
            FGrid->ListKeyDown(Key);
            break;
        default:
            break;
        }
    }
    if (Key == Qt::Key_F4) {
        if (ListVisible())
            CloseUp();
        else if (FShowPromptButton)
            DropDown();
    }
}

// One typed character; false when it is dropped. Key may change its case.
bool TCustomDBLookupMemo::KeyPress(QChar &Key)
{
    FAcceptLookup = true;
    const ushort k = Key.unicode();
    if (Printable(Key) && Field() && !Field()->IsValidChar(Key)) {
        Messages().Beep();
        return false;
    }
    if (k == '\r') {
        if (ListVisible())
            CloseUp();
        return false;
    }
    if (k == 27) {
        if (ListVisible()) {
            FAcceptLookup = false;
            CloseUp();
        }
        FDataLink->Reset();
        return false;
    }
    if (Printable(Key)) {
        // Without a data source there is nothing to search or edit.
        if (!DataSource())
            return false;
        if (!DataSource()->AutoEdit() || FEditMode == emLookup) {
            if (FIncFind)
                IncrementalSearch(Key);
            else
                ShowFloatEdit(Key);
        } else if (!ListVisible() && FDataLink->CanModify()) {
            FDataLink->Edit();
        }
    }
    Key = Lookup::ApplyCharCase(Key, FCharCase);
    return true;
}

void TCustomDBLookupMemo::ShowFloatEdit(QChar Key)
{
    FNeedFind = true;
    FFloatEdit->setText(text());
    FFloatEdit->selectAll(); // the typed character starts a new search text
    FFloatEdit->show();
    WatchCancelMode(true);
    FFloatEdit->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(Key));
    QCoreApplication::sendEvent(FFloatEdit, &press);
}

void TCustomDBLookupMemo::FocusBackFromFloatEdit()
{
    QWidget *f = QApplication::focusWidget();
    if (!f || f == FFloatEdit || f == this)
        setFocus(Qt::OtherFocusReason);
}

// --- entering and leaving ---------------------------------------------------------------------

bool TCustomDBLookupMemo::OwnsWidget(const QWidget *w) const
{
    return w && (w == this || isAncestorOf(w) || w == FGrid || FGrid->isAncestorOf(w));
}

void TCustomDBLookupMemo::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (!FInside && !FRequestingLookup)
        EnterControl();
}

void TCustomDBLookupMemo::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // The float edit and the list are parts of the control: focus moving to
    // them is no leaving.
    if (FRequestingLookup || (OwnsWidget(QApplication::focusWidget()) && QApplication::focusWidget() != this))
        return;
    if (FInside && QApplication::focusWidget() != this)
        Guarded([this] { ExitControl(); });
}

void TCustomDBLookupMemo::TellNavigator(QWidget *Active)
{
    if (FNavigator && HasMethod(FNavigator, "SetActiveControl(QWidget*)"))
        QMetaObject::invokeMethod(FNavigator, "SetActiveControl", Q_ARG(QWidget *, Active));
}

void TCustomDBLookupMemo::EnterControl()
{
    FInside = true;
    emit OnEnter();
    ControlEntered();
    TellNavigator(this);
}

void TCustomDBLookupMemo::ExitControl()
{
    FInside = false;
    emit OnExit();
    TellNavigator(nullptr);
    if (ListVisible())
        HideList();
    if (FFloatControl) {
        QObject *grid = FFloatControl;
        if (HasMethod(grid, "UpdateValue(QString)"))
            QMetaObject::invokeMethod(grid, "UpdateValue", Q_ARG(QString, text()));
        int key = 0;
        if (FLastKey == Qt::Key_Tab || FLastKey == Qt::Key_Right)
            key = Qt::Key_Tab;
        else if (FLastKey == Qt::Key_Left)
            key = Qt::Key_Left;
        // Hidden first, so that the grid's handling of the key cannot bring
        // the focus back into the editor.
        hide();
        if (key) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(grid, &press);
        }
    }
    ControlLeft();
}

// --- the cancel-mode notice ---------------------------------------------------------------------

void TCustomDBLookupMemo::WatchCancelMode(bool On)
{
    On = On || ListVisible() || (FFloatEdit && FFloatEdit->isVisible());
    if (On == FWatchingCancelMode)
        return;
    FWatchingCancelMode = On;
    if (On)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool TCustomDBLookupMemo::eventFilter(QObject *watched, QEvent *e)
{
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) && watched->isWidgetType())
        CancelMode(static_cast<QWidget *>(watched));
    // The open list belongs under the control: when the window moves, is
    // resized, hides or loses the activation, it closes without taking its row.
    if (watched == window() && ListVisible()
        && (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Hide
            || e->type() == QEvent::WindowDeactivate)) {
        FAcceptLookup = false;
        Guarded([this] { CloseUp(); });
    }
    return QLineEdit::eventFilter(watched, e);
}

// A mouse button went down on Sender: the list closes unless Sender is part
// of this control; the float edit hides unless Sender is it or a button.
void TCustomDBLookupMemo::CancelMode(QWidget *Sender)
{
    const bool onButton = Sender && (Sender == FFindButton || Sender == FPromptButton);
    if (ListVisible() && !(Sender == this || onButton || Sender == FGrid || FGrid->isAncestorOf(Sender)))
        CloseUp();
    if (FFloatEdit->isVisible() && !(Sender == FFloatEdit || onButton)) {
        FFloatEdit->hide();
        WatchCancelMode(false);
    }
}

// --- TFloatEdit --------------------------------------------------------------------------------

TFloatEdit::TFloatEdit(TCustomDBLookupMemo *owner) : QLineEdit(owner)
{
    setFrame(false);
    setObjectName(QStringLiteral("FloatEdit"));
    setAccessibleName(QStringLiteral("Search text"));
}

TCustomDBLookupMemo *TFloatEdit::Owner() const
{
    return static_cast<TCustomDBLookupMemo *>(parentWidget());
}

bool TFloatEdit::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (Owner()->FloatEditEnterToTab() && isVisible() && IsEnter(k->key())) {
            focusNextPrevChild(true);
            return true;
        }
    }
    if (e->type() == QEvent::Hide)
        Owner()->WatchCancelMode(false);
    return QLineEdit::event(e);
}

void TFloatEdit::keyPressEvent(QKeyEvent *e)
{
    Owner()->Guarded([&] { KeyPressed(e); });
}

void TFloatEdit::KeyPressed(QKeyEvent *e)
{
    TCustomDBLookupMemo *o = Owner();
    o->FBlockAutoFind = false;
    const int key = e->key();
    if (o->DataSource() && !o->ListVisible()) {
        switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_F7:
        case Qt::Key_F8:
        case Qt::Key_F9:
            o->FBlockAutoFind = true;
            o->FinishFind();
            return;
        default:
            break;
        }
    }
    if (key == Qt::Key_F4) {
        if (!o->ListVisible() && o->FShowPromptButton) {
            o->FinishFind();
            o->DropDown();
        } else {
            o->CloseUp();
        }
        return;
    }
    // Typed letters take the owner's letter case.
    const QString t = e->text();
    if (t.size() == 1 && o->FCharCase != ecNormal) {
        const QChar c = Lookup::ApplyCharCase(t.at(0), o->FCharCase);
        if (c != t.at(0)) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(c), e->isAutoRepeat(), ushort(e->count()));
            QLineEdit::keyPressEvent(&changed);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
    // Enter ends here: it is no key of the owner's.
    if (IsEnter(key))
        e->accept();
}

void TFloatEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    TCustomDBLookupMemo *o = Owner();
    if (!isVisible())
        return;
    if (o->DataSource() && o->AutoFindReady() && o->FAutoFind && !o->FBlockAutoFind)
        o->Guarded([o] { o->FinishFind(); });
    o->FBlockAutoFind = false;
    hide();
    o->FocusBackFromFloatEdit();
    // The focus went elsewhere: the control is left.
    if (o->FInside && !o->OwnsWidget(QApplication::focusWidget()))
        o->ExitControl();
}
