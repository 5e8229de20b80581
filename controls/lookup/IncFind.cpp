#include "IncFind.h"
#include "IncFindLogic.h"

#include <Messages.h>
#include <Screens.h>
#include <VclColor.h>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>

namespace {

// Searches restart once the typed text has grown past this many characters.
constexpr int MaxSearchChars = 20;
// The memo must be wider than this for its list to open.
constexpr int MinDropDownWidth = 20;

bool IsPrintable(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

} // namespace

TIncFind::TIncFind(QWidget *parent)
    : QLineEdit(parent)
    , FListColor(clWindow)
{
    setAccessibleName(QStringLiteral("Choose a value"));

    auto *button = new IncFind::TPromptButton(this);
    button->SetImageColor(0x008000);
    FPromptButton = button;

    FGrid = new TMMPopupList(this);

    connect(this, &QLineEdit::textChanged, this, &TIncFind::Change);
    LayoutButtons();
}

TIncFind::~TIncFind()
{
    qApp->removeEventFilter(this);
}

// --- properties ---

void TIncFind::SetShowPromptButton(bool Value)
{
    if (Value == FShowPromptButton)
        return;
    FShowPromptButton = Value;
    if (Value) {
        // Created later than the constructor's: it keeps the button's own colour.
        auto *button = new IncFind::TPromptButton(this);
        FPromptButton = button;
        button->show();
    } else {
        delete FPromptButton.data();
    }
    LayoutButtons();
}

void TIncFind::SetListColor(quint32 Value)
{
    if (Value == FListColor)
        return;
    FListColor = Value;
    QPalette pal = FGrid->palette();
    pal.setColor(QPalette::Base, ColorToQColor(Value));
    FGrid->setPalette(pal);
}

QFont TIncFind::ListFont() const
{
    return FGrid->font();
}

void TIncFind::SetListFont(const QFont &Value)
{
    FGrid->setFont(Value);
}

// --- entries ---

void TIncFind::AddValues(const QString &LCode, const QString &LDescription, const QString &LValue)
{
    FCodeList.append(LCode);
    FGrid->AddItem(LDescription);
    FValueList.append(LValue);
}

void TIncFind::ClearValues()
{
    FGrid->ClearItems();
    FCodeList.clear();
    FValueList.clear();
    if (FEnableNull)
        AddValues(QString(), QString(), QString());
}

QString TIncFind::GetCodeValue() const
{
    const int i = IncFindLogic::IndexOfText(FGrid->Items(), text());
    return i >= 0 ? FValueList.at(i) : QString();
}

QString TIncFind::SelectedCode() const
{
    const int i = IncFindLogic::IndexOfText(FGrid->Items(), text());
    return i >= 0 ? FCodeList.at(i) : QString();
}

void TIncFind::SetSelectValue(const QString &Text)
{
    const int first = FGrid->SelectString(-1, Text);
    if (first >= 0) {
        FGrid->SelectString(first, Text);
        setText(Text);
        ApplyFilter();
        return;
    }
    // No description starts with it: show the cell's own text rather than
    // whatever the memo held before.
    FGrid->SetItemIndex(-1);
    setText(Text);
}

void TIncFind::ApplyFilter()
{
    const int i = IncFindLogic::IndexOfText(FGrid->Items(), text());
    if (i < 0 || FFilterSource == nullptr || FFilterField.isEmpty())
        return;
    TDataSet *ds = FFilterSource->DataSet();
    if (ds == nullptr)
        return;
    try {
        ds->SetFilter(FFilterField + QStringLiteral(" = ") + FCodeList.at(i));
        ds->SetFiltered(true);
        ds->First();
    } catch (const EDatabaseError &e) {
        // Called from key and focus handlers: the error must not cross the
        // event loop.
        Messages().Show(e.Message(), MessageService::Error, this);
    }
}

// --- the list ---

bool TIncFind::ListVisible() const
{
    return FGrid->isVisible();
}

QRect TIncFind::DropDownGeometry() const
{
    IncFindLogic::DropDownInput in;
    // The placement counts on a memo framed by the platform's 2-pixel client
    // edge, so that the list lines up with the memo's outer edges; here the
    // style's frame may be thinner, so the memo is measured as if framed so.
    const int f = hasFrame() ? 2 : 0;
    in.ClientOrigin = mapToGlobal(QPoint(f, f));
    in.ClientHeight = height() - 2 * f;
    in.ControlSize = size();
    in.DropDownWidth = FDropDownWidth;
    in.AlignLeft = FDropDownAlign == daLeft;
    in.ItemHeight = FGrid->ItemHeight();
    in.Rows = IncFindLogic::DropDownRows(FDropDownCount, FGrid->Count());
    const QList<QRect> monitors = Screens().Monitors();
    const int m = Screens().MonitorOf(this);
    if (m >= 0 && m < monitors.size())
        in.Screen = monitors.at(m);
    else if (!monitors.isEmpty())
        in.Screen = monitors.first();
    return IncFindLogic::DropDownRect(in);
}

void TIncFind::DropDown()
{
    FSearchText.clear();
    FAcceptLookup = true;
    FSelectedFromList = false;
    if (ListVisible() || width() <= MinDropDownWidth)
        return;
    FGrid->setGeometry(DropDownGeometry());
    FGrid->show();
    FGrid->ApplyTopIndex();
    const int selected = FGrid->ItemIndex();
    if (selected >= 0)
        FGrid->SetItemIndex(selected); // scrolled into view
    // A press anywhere else closes the list (the platform's cancel notice).
    qApp->installEventFilter(this);
    setFocus(Qt::OtherFocusReason);
}

void TIncFind::CloseUp()
{
    if (ListVisible()) {
        FGrid->hide();
        qApp->removeEventFilter(this);
        FSelectedFromList = true;
        const int selected = FGrid->ItemIndex();
        if (FAcceptLookup && selected >= 0) {
            // The pick stands: a search typed before it would otherwise
            // complete the text back to its own match.
            FSearchText.clear();
            setText(FGrid->Item(selected));
        }
    }
    selectAll();
}

bool TIncFind::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress && watched->isWidgetType() && ListVisible()) {
        auto *w = static_cast<QWidget *>(watched);
        const bool ours = w == this || isAncestorOf(w) || w == FGrid || FGrid->isAncestorOf(w);
        if (!ours)
            CloseUp();
    }
    return false;
}

// --- typing ---

void TIncFind::SetTextSelected(const QString &value, int selStart)
{
    setText(value);
    const int start = std::clamp(selStart, 0, int(value.size()));
    setSelection(start, int(value.size()) - start);
}

void TIncFind::Change()
{
    if (!FChanging && hasFocus()) {
        QScopedValueRollback<bool> guard(FChanging, true);
        if (FSearchText.isEmpty()) {
            FGrid->SetItemIndex(-1);
            FGrid->SetTopIndex(0);
        } else {
            const int first = FGrid->SelectString(-1, FSearchText);
            if (first >= 0) {
                const int next = FGrid->SelectString(first, FSearchText);
                const int l = FSelectedFromList ? 1 : int(FSearchText.size());
                if (next == first) {
                    SetTextSelected(FGrid->Item(first), l - 1);
                    ApplyFilter();
                }
                FGrid->SetTopIndex(first);
            } else {
                // Nothing starts with the typed text. The second item stands
                // in for it; a list of fewer keeps the text as it is.
                if (FGrid->Count() >= 2) {
                    setText(FGrid->Item(1));
                    selectAll();
                }
                Messages().Beep();
            }
        }
    }
    emit OnChange();
}

bool TIncFind::KeyPress(int key, const QString &text)
{
    FAcceptLookup = true;
    FSelectedFromList = false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (ListVisible())
            CloseUp();
        ApplyFilter();
        return false;
    }
    if (key == Qt::Key_Escape && ListVisible()) {
        FAcceptLookup = false;
        CloseUp();
    }
    if (FSearchText.size() > MaxSearchChars)
        FSearchText.clear();
    if (key == Qt::Key_Backspace) {
        FSearchText.chop(1);
    } else if (key == Qt::Key_Escape) {
        FSearchText.clear();
        clear();
    } else if (IsPrintable(text)) {
        FSearchText += text;
    }
    return true;
}

bool TIncFind::KeyDown(QKeyEvent *e)
{
    FSelectedFromList = false;
    const int key = e->key();
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_F7:
    case Qt::Key_F8:
        if (ListVisible())
            FGrid->KeyDown(key, e->modifiers());
        if (key == Qt::Key_Down && !ListVisible() && FShowPromptButton)
            DropDown();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (ListVisible())
            FGrid->KeyDown(key, e->modifiers());
        return false; // the caret moves as well
    case Qt::Key_Delete:
        FSearchText.clear();
        clear();
        return true;
    case Qt::Key_F4:
        if (ListVisible() || !FShowPromptButton)
            CloseUp();
        else
            DropDown();
        return true;
    default:
        return false;
    }
}

void TIncFind::keyPressEvent(QKeyEvent *e)
{
    if (KeyDown(e)) {
        e->accept();
        return;
    }
    const int key = e->key();
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool special = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape
                         || key == Qt::Key_Backspace;
    if (special || (!command && IsPrintable(e->text()))) {
        if (!KeyPress(key, special ? QString() : e->text())) {
            e->accept();
            return;
        }
    }
    if (key == Qt::Key_Escape) {
        e->accept(); // the memo's own key: it does not reach a dialog's Cancel
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TIncFind::inputMethodEvent(QInputMethodEvent *e)
{
    // Text composed by an input method is typed text too.
    if (!e->commitString().isEmpty())
        KeyPress(0, e->commitString());
    QLineEdit::inputMethodEvent(e);
}

// --- grid-editor keys, focus and exit ---

bool TIncFind::GridEditorKey(QKeyEvent *e)
{
    FLastKey = 0;
    int key = e->key();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (key == Qt::Key_Backtab)
        key = Qt::Key_Tab;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (FEnterToTab && isVisible() && enter)
        key = Qt::Key_Tab;

    if (FFloatControl != nullptr && isVisible()) {
        FLastKey = key;
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            key = Qt::Key_Tab;
        if (key != Qt::Key_Tab)
            return false;
        // The edit ends: the focus goes back to the grid, and leaving the
        // memo hands the grid the text and the key (DoExit).
        auto *host = qobject_cast<QWidget *>(FFloatControl.data());
        if (host != nullptr && host->isVisible() && host->isEnabled())
            host->setFocus(Qt::TabFocusReason);
        else
            focusNextPrevChild(true);
        return true;
    }
    if (key == Qt::Key_Tab && enter) {
        focusNextPrevChild(!shift); // Enter acts as Tab
        return true;
    }
    return false;
}

bool TIncFind::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress && GridEditorKey(static_cast<QKeyEvent *>(e))) {
        e->accept();
        return true;
    }
    if (e->type() == QEvent::ToolTipChange)
        setAccessibleDescription(toolTip());
    return QLineEdit::event(e);
}

void TIncFind::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    // Coming back to the window is not entering the control.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    FSearchText.clear();
    selectAll();
    emit OnEnter();
}

void TIncFind::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (ListVisible())
        CloseUp();
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    DoExit();
}

void TIncFind::DoExit()
{
    if (FExiting)
        return;
    QScopedValueRollback<bool> guard(FExiting, true);
    ApplyFilter();
    QObject *host = FFloatControl.data();
    if (host != nullptr && isVisible()) {
        if (host->inherits("TColGrid")) {
            // Straight into the current cell, not through the grid's UpdateValue.
            const bool listed = IncFindLogic::IndexOfText(FGrid->Items(), text()) >= 0;
            QMetaObject::invokeMethod(host, "SetCurrentCellText", Qt::DirectConnection,
                                      Q_ARG(QString, listed ? text() : QString()));
        }
        int key = 0;
        if (FLastKey == Qt::Key_Tab || FLastKey == Qt::Key_Right)
            key = Qt::Key_Tab;
        else if (FLastKey == Qt::Key_Left)
            key = Qt::Key_Left;
        if (key != 0 && host->isWidgetType()) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(host, &press);
        }
        hide();
    }
    emit OnExit();
}

// --- layout ---

int TIncFind::FrameWidth() const
{
    return hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
}

void TIncFind::LayoutButtons()
{
    if (FLayingOut)
        return;
    QScopedValueRollback<bool> guard(FLayingOut, true);
    const int f = FrameWidth();
    const int need = IncFindLogic::MeasureTextHeight(fontMetrics().height(),
                                                     QFontMetrics(QApplication::font()).height());
    if (height() - 2 * f < need)
        resize(width(), need + 2 * f);
    const QSize client(width() - 2 * f, height() - 2 * f);
    const IncFindLogic::MemoLayout layout =
        IncFindLogic::LayoutButtons(client, true, FPromptButton != nullptr, hasFrame());
    if (FPromptButton != nullptr)
        FPromptButton->setGeometry(layout.Button.translated(f, f));
    setTextMargins(layout.TextMargins);
}

void TIncFind::resizeEvent(QResizeEvent *e)
{
    QLineEdit::resizeEvent(e);
    LayoutButtons();
}

void TIncFind::hideEvent(QHideEvent *e)
{
    // The list is a window of its own and would outlive a hidden memo.
    if (ListVisible())
        CloseUp();
    QLineEdit::hideEvent(e);
}

void TIncFind::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
        LayoutButtons();
}
