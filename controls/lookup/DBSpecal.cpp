// The list controls: the link to the list dataset, field resolution and
// the key value, the typed search, and the list box's rows and bounds. Keys,
// mouse and scroll bar are in DBSpecalInput.cpp, painting in
// DBSpecalPaint.cpp, what screen readers see in DBSpecalAccessible.cpp.
#include "DBSpecal.h"

#include "VclColor.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

void InstallListAccessibility(); // DBSpecalAccessible.cpp

// --- TListSrcLink -------------------------------------------------------------

void TListSrcLink::ActiveChanged()
{
    // An activity change rebuilds the field lists, while the other three notices only refresh rows
    // and highlight. Every notice is dropped once a destructor has nulled FDBLookControl.
    if (FDBLookControl)
        FDBLookControl->RebuildListFields();
}

void TListSrcLink::DataSetChanged()
{
    if (FDBLookControl)
        FDBLookControl->ListDataChanged();
}

void TListSrcLink::DataSetScrolled(int)
{
    if (FDBLookControl)
        FDBLookControl->ListDataChanged();
}

void TListSrcLink::LayoutChanged()
{
    if (FDBLookControl)
        FDBLookControl->ListDataChanged();
}

// --- TDBLookControl -------------------------------------------------------------

TDBLookControl::TDBLookControl(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , FListLink(std::make_unique<TListSrcLink>(this))
{
    // Opaque painting tells Qt the control covers every pixel itself, so no background is erased
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

TDBLookControl::~TDBLookControl()
{
    // The link is detached before it is destroyed, so any notice raised during its teardown finds
    // no control.
    FListLink->FDBLookControl = nullptr;
    FListLink.reset();
}

Lookup::TickWindow &TDBLookControl::SharedSearchTick()
{
    // A single function-local static is shared by every list control, so the typing window is
    // timed across all of them rather than per control.
    static Lookup::TickWindow tick;
    return tick;
}

void TDBLookControl::SetKeyField(const QString &Value)
{
    if (Value == FKeyFieldName)
        return;
    FKeyFieldName = Value;
    RebuildListFields();
}

void TDBLookControl::SetListField(const QString &Value)
{
    if (Value == FListFieldName)
        return;
    FListFieldName = Value;
    RebuildListFields();
}

void TDBLookControl::SetListFieldIndex(int Value)
{
    if (Value == FListFieldIndex)
        return;
    FListFieldIndex = Value;
    RebuildListFields();
}

TDataSource *TDBLookControl::ListSource() const
{
    return FListLink->DataSource();
}

// The link reports the source's activity, which rebuilds the fields; a
// destroyed source detaches the link itself, so the list never refers to it.
void TDBLookControl::SetListSource(TDataSource *Value)
{
    FListLink->SetDataSource(Value);
}

void TDBLookControl::RebuildListFields()
{
    // State is cleared first and FListActive is set only at the end, so any throw below leaves the
    // list inactive with no fields.
    FListActive = false;
    FKeyField = nullptr;
    FListField = nullptr;
    FListFields.clear();
    if (!FListLink->Active() || FKeyFieldName.isEmpty())
        return;
    TDataSet *ds = FListLink->DataSet();
    FKeyField = ds->FieldByName(FKeyFieldName);
    try {
        FListFields = ds->GetFieldList(FListFieldName);
    } catch (const EDatabaseError &) {
        FListFields.clear();
        // A failed field list is reported under the list field's name.
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(FListFieldName));
    }
    if (FListFields.isEmpty())
        FListFields.append(FKeyField);
    // An index outside the list falls back to the first field: with two list fields, index 1 picks
    // the second and index 5 the first. With no list fields named, the key field is shown.
    FListField = (FListFieldIndex >= 0 && FListFieldIndex < FListFields.size()) ? FListFields.at(FListFieldIndex)
                                                                               : FListFields.first();
    FListActive = true;
}

void TDBLookControl::EntryLocate(const QVariant &Value)
{
    if (!FListActive)
        return;
    FListLink->DataSet()->Locate(FKeyFieldName, Value);
    // The key chosen is that of whatever record is current after the Locate.
    ChooseKeyValue(FKeyField->Value());
}

void TDBLookControl::IncrementalSearch(QChar Key)
{
    if (!FListField || FListField->FieldKind() != fkData || FListField->DataType() != ftString)
        return;
    const ushort k = Key.unicode();
    // Backspace (8) and Escape (27) clear the typed text; other control and unprintable characters
    // are ignored.
    if (k == 8 || k == 27) {
        FSearchText.clear();
        return;
    }
    if (k < 32 || !Key.isPrint())
        return;
    // A pause longer than the list window restarts the text: "a" then "b" in time searches "ab",
    // but a pause then "c" searches "c".
    if (SharedSearchTick().Elapsed(Lookup::TickCount(), Lookup::kListSearchWindowMs))
        FSearchText.clear();
    if (FSearchText.size() >= Lookup::kMaxSearchLength)
        return;
    const QString s = FSearchText + Key;
    TDataSet *ds = FListLink->DataSet();
    // Only a successful partial, case-insensitive match extends FSearchText, so a key that finds
    // nothing is dropped.
    if (ds->Locate(FListField->FieldName(), s, loCaseInsensitive | loPartialKey)) {
        ChooseKeyValue(FKeyField->Value());
        FSearchText = s;
    }
}

// --- TDBSpecialListBox --------------------------------------------------------------

TDBSpecialListBox::TDBSpecialListBox(QWidget *parent, Qt::WindowFlags flags)
    : TDBLookControl(parent, flags)
    , FColor(clWindow)
    , FScrollBar(new QScrollBar(Qt::Vertical, this))
    , FScrollTimer(new QTimer(this))
{
    InstallListAccessibility();
    // The range stays empty until rows arrive. With tracking off, the value is not applied while
    // dragging; the release sends scPosition with the slider position.
    FScrollBar->setRange(0, 0);
    FScrollBar->setPageStep(1);
    FScrollBar->setFocusPolicy(Qt::NoFocus);
    FScrollBar->setTracking(false);
    FScrollBar->hide();
    connect(FScrollBar, &QAbstractSlider::actionTriggered, this, &TDBSpecialListBox::ScrollBarAction);
    connect(FScrollBar, &QAbstractSlider::sliderReleased, this,
            [this] { ScrollCommand(Lookup::scPosition, FScrollBar->sliderPosition()); });
    connect(FScrollTimer, &QTimer::timeout, this, &TDBSpecialListBox::ScrollStep);
    resize(121, height());
    // The 7 rows set the starting height: with rows 16 high and a border of 4, that is 7 × 16 + 4
    // = 116.
    SetRowCount(7);
}

TDBSpecialListBox::~TDBSpecialListBox()
{
    // No notice may reach the half-destroyed list.
    FListLink->FDBLookControl = nullptr;
}

void TDBSpecialListBox::SetKeyValue(const QVariant &Value)
{
    if (Lookup::SameKey(Value, FKeyValue))
        return;
    FKeyValue = Value;
    KeyValueUpdated();
}

void TDBSpecialListBox::SetRowCount(int Value)
{
    Value = Lookup::ClampRowCount(Value);
    const QRect g = geometry();
    SetBounds(g.x(), g.y(), g.width(), RowHeight() * Value + BorderHeight());
}

void TDBSpecialListBox::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    // The row count is kept and the height is recomputed for the new border.
    SetRowCount(FRowCount);
    update();
}

void TDBSpecialListBox::SetColor(quint32 Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

void TDBSpecialListBox::SetCtl3D(bool Value)
{
    if (Value == FCtl3D)
        return;
    FCtl3D = Value;
    // Ctl3D changes the border height only for a single border, so only then is the height redone.
    if (FBorderStyle == bsSingle)
        SetRowCount(FRowCount);
    update();
}

int TDBSpecialListBox::RowHeight() const
{
    // At least 1, so divisions by the row height never divide by zero.
    return std::max(1, fontMetrics().height());
}

int TDBSpecialListBox::BorderHeight() const
{
    if (FBorderStyle == bsNone)
        return 0;
    return FCtl3D ? 4 : 2; // a sunken two-pixel edge, or a thin border
}

QRect TDBSpecialListBox::ClientRect() const
{
    // Half the border is taken off each side, so a 4-pixel border leaves 2 pixels all round; a
    // visible scroll bar is also cut off the right.
    const int b = BorderHeight() / 2;
    QRect r = rect().adjusted(b, b, -b, -b);
    if (FScrollBar->isVisible())
        r.setRight(FScrollBar->geometry().left() - 1);
    return r;
}

void TDBSpecialListBox::SetBounds(int Left, int Top, int Width, int Height)
{
    // The depth counter stays raised until return, so the resize event from setGeometry below does
    // not snap the height a second time.
    QScopedValueRollback<int> depth(FBoundsDepth, FBoundsDepth + 1);
    const int rows = Lookup::RowsForHeight(Height, BorderHeight(), RowHeight());
    FRowCount = rows;
    if (rows != FListLink->BufferCount()) {
        FListLink->SetBufferCount(rows);
        ListDataChanged();
    }
    // The height is always whole rows plus the border, whatever Height asked for.
    setGeometry(Left, Top, Width, BorderHeight() + rows * RowHeight());
    LayoutScrollBar();
}

void TDBSpecialListBox::ReapplyHeight()
{
    const QRect g = geometry();
    SetBounds(g.x(), g.y(), g.width(), g.height());
}

void TDBSpecialListBox::resizeEvent(QResizeEvent *e)
{
    TDBLookControl::resizeEvent(e);
    // A resize from outside that leaves part of a row is snapped back to whole rows.
    if (FBoundsDepth == 0 && height() != BorderHeight() + FRowCount * RowHeight())
        ReapplyHeight();
    LayoutScrollBar();
}

void TDBSpecialListBox::changeEvent(QEvent *e)
{
    TDBLookControl::changeEvent(e);
    // A new font changes RowHeight, so the same geometry is re-applied to get the new row count.
    if (e->type() == QEvent::FontChange)
        ReapplyHeight();
}

void TDBSpecialListBox::LayoutScrollBar()
{
    const int b = BorderHeight() / 2;
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    FScrollBar->setGeometry(width() - b - w, b, w, height() - 2 * b);
}

void TDBSpecialListBox::RebuildListFields()
{
    // The destructor runs after the base rebuild even when it throws: an active list re-finds its
    // key, and an inactive one clears its rows.
    struct After {
        TDBSpecialListBox *box;
        ~After()
        {
            if (box->FListActive)
                box->KeyValueUpdated();
            else
                box->ListDataChanged();
        }
    } after{this};
    TDBLookControl::RebuildListFields();
}

bool TDBSpecialListBox::LocateKeyValue()
{
    // A null key never locates, and an exception from Locate counts as not found.
    if (FKeyValue.isNull())
        return false;
    try {
        return FListLink->DataSet()->Locate(FKeyFieldName, FKeyValue);
    } catch (const std::exception &) {
        return false;
    }
}

void TDBSpecialListBox::KeyValueUpdated()
{
    // A key that is not found falls back to the first record; while FLockPosition is set, the
    // dataset is left where it is.
    if (FListActive && !FLockPosition && !LocateKeyValue())
        FListLink->DataSet()->First();
    FSelectedItem = FListField ? FListField->DisplayText() : QString();
    // A locate onto the record already current sends no notice; the rows
    // and the highlight are brought up to date here either way.
    if (FListActive)
        ListDataChanged();
}

void TDBSpecialListBox::ListDataChanged()
{
    if (FListActive) {
        FRecordIndex = FListLink->ActiveRecord();
        FRecordCount = FListLink->RecordCount();
        // The key counts as unselected only when it is null and the dataset sits at its start.
        FKeySelected = !(FKeyValue.isNull() && FListLink->DataSet()->Bof());
    } else {
        FRecordIndex = 0;
        FRecordCount = 0;
        FKeySelected = false;
    }
    SyncScrollBar();
    update();
}

void TDBSpecialListBox::ChooseKeyValue(const QVariant &V)
{
    SetKeyValue(V);
    update();
    // OnClick is emitted for every choice, even when the key is unchanged.
    emit OnClick();
}

int TDBSpecialListBox::KeyRowIndex()
{
    if (FKeyValue.isNull() || !FKeyField)
        return -1;
    int found = -1;
    // Only the buffered rows are scanned, by moving the link's active record, which is restored
    // afterwards. The result is -1 for a null key, no key field, or a key not among those rows.
    for (int i = 0; i < FRecordCount && found < 0; ++i) {
        FListLink->SetActiveRecord(i);
        if (Lookup::SameKey(FKeyField->Value(), FKeyValue))
            found = i;
    }
    FListLink->SetActiveRecord(FRecordIndex);
    return found;
}

void TDBSpecialListBox::SelectCurrentRow()
{
    if (!FKeyField)
        return;
    // The position is locked, so choosing the row under the cursor does not make KeyValueUpdated
    // move the dataset.
    QScopedValueRollback<bool> lock(FLockPosition, true);
    ChooseKeyValue(FKeyField->Value());
}

void TDBSpecialListBox::SelectRowAt(int Y)
{
    if (!FListActive)
        return;
    Y = std::clamp(Y, 0, std::max(0, ClientRect().height() - 1));
    // Y is clamped into the client area first. With rows 16 high, Y 40 gives row 2, and from
    // buffer row 0 that is MoveBy(2), two records down.
    const int row = Y / RowHeight();
    FListLink->DataSet()->MoveBy(row - FRecordIndex);
    SelectCurrentRow();
}

// --- TMMPopupGrid -------------------------------------------------------------

TMMPopupGrid::TMMPopupGrid(QWidget *owner)
    : TDBSpecialListBox(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                                   | Qt::NoDropShadowWindowHint)
{
    // The popup is shown without activation, so the owner keeps focus while it is open.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Calls made during the list box's constructor cannot reach this class's BorderHeight, so the
    // height is snapped again here with the popup's border.
    ReapplyHeight();
}

int TMMPopupGrid::BorderHeight() const
{
    return FBorderStyle == bsNone ? 0 : 2; // a one-pixel border
}

void TMMPopupGrid::ShowAt(const QPoint &ScreenPos)
{
    move(ScreenPos);
    show();
}

// The owner keeps the focus while its list is open; the list shows it.
bool TMMPopupGrid::ShowsFocus() const
{
    return parentWidget() && parentWidget()->hasFocus();
}

bool TMMPopupGrid::TakeFocus()
{
    return true;
}
