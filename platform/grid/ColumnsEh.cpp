/*
 * Keeps a grid's column list and reports its changes. Column setters skip unchanged values, then
 * report through the collection. A change to one column's look is reported as ItemChanged for that
 * column, while adding, clearing, moving or rebinding columns is reported as ItemsChanged. Between
 * BeginUpdate and EndUpdate a change only sets a flag, and the final EndUpdate emits a single
 * ItemsChanged.
 */
#include "ColumnsEh.h"

#include <algorithm>

// --- TColumnEh ---------------------------------------------------------------

void TColumnEh::Changed()
{
    FCollection->NotifyItem(this);
}

void TColumnEh::SetFieldName(const QString &Value)
{
    if (Value == FFieldName)
        return;
    FFieldName = Value;
    FCollection->NotifyItems(); // the grid binds the column to another field
}

void TColumnEh::SetTitleCaption(const QString &Value)
{
    if (Value == FTitle.FCaption)
        return;
    FTitle.FCaption = Value;
    Changed();
}

void TColumnEh::SetTitleAlignment(GridEh::TAlignment Value)
{
    if (Value == FTitle.FAlignment)
        return;
    FTitle.FAlignment = Value;
    Changed();
}

// Caps the width at MaxWidth when one is set (0 means none) and keeps at least 1. For example,
// with MaxWidth 80, a width of 120 gives 80 and 0 gives 1.
int TColumnEh::ClampWidth(int Value) const
{
    if (FMaxWidth > 0)
        Value = std::min(Value, FMaxWidth);
    return std::max(Value, 1);
}

void TColumnEh::SetWidth(int Value)
{
    Value = ClampWidth(Value);
    if (Value == FWidth)
        return;
    FWidth = Value;
    Changed();
}

void TColumnEh::SetMaxWidth(int Value)
{
    Value = std::max(Value, 0);
    if (Value == FMaxWidth)
        return;
    FMaxWidth = Value;
    // Lowering the cap also trims a column wider than the cap, written straight into FWidth so
    // only one change is reported.
    if (FMaxWidth > 0 && Width() > FMaxWidth)
        FWidth = FMaxWidth;
    Changed();
}

void TColumnEh::SetAlignment(GridEh::TAlignment Value)
{
    // Until an alignment has been stored, the call stores it and notifies even when the value
    // equals FAlignment.
    if (FAlignmentStored && Value == FAlignment)
        return;
    FAlignment = Value;
    FAlignmentStored = true;
    Changed();
}

void TColumnEh::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    Changed();
}

int TColumnEh::Index() const
{
    return FCollection->IndexOf(this);
}

void TColumnEh::SetIndex(int Value)
{
    // Move clamps the target, so SetIndex(99) on five columns puts this column last.
    FCollection->Move(Index(), Value);
}

// --- TDBGridColumnsEh ----------------------------------------------------------

TDBGridColumnsEh::TDBGridColumnsEh(QObject *parent) : QObject(parent) {}

TDBGridColumnsEh::~TDBGridColumnsEh() = default;

TColumnEh *TDBGridColumnsEh::Items(int Index) const
{
    // An out-of-range index gives null instead of raising.
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)].get() : nullptr;
}

TColumnEh *TDBGridColumnsEh::Add()
{
    FItems.push_back(std::unique_ptr<TColumnEh>(new TColumnEh(this)));
    NotifyItems();
    return FItems.back().get();
}

void TDBGridColumnsEh::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    NotifyItems();
}

TColumnEh *TDBGridColumnsEh::FindColumnByFieldName(const QString &FieldName) const
{
    for (const auto &c : FItems)
        if (c->FFieldName.compare(FieldName, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

int TDBGridColumnsEh::VisibleCount() const
{
    return int(std::count_if(FItems.begin(), FItems.end(), [](const auto &c) { return c->FVisible; }));
}

int TDBGridColumnsEh::IndexOf(const TColumnEh *Column) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Column)
            return int(i);
    return -1;
}

void TDBGridColumnsEh::Move(int FromIndex, int ToIndex)
{
    const int n = Count();
    // An invalid source index is ignored, while the target is clamped into range; for example,
    // moving 0 to 10 with 3 columns lands it at 2.
    if (FromIndex < 0 || FromIndex >= n || n == 0)
        return;
    ToIndex = std::clamp(ToIndex, 0, n - 1);
    if (FromIndex == ToIndex)
        return;
    // The unique_ptr is moved out before the erase, so the column object itself survives and keeps
    // its address.
    auto item = std::move(FItems[size_t(FromIndex)]);
    FItems.erase(FItems.begin() + FromIndex);
    FItems.insert(FItems.begin() + ToIndex, std::move(item));
    NotifyItems();
}

void TDBGridColumnsEh::BeginUpdate()
{
    ++FUpdateCount;
}

void TDBGridColumnsEh::EndUpdate()
{
    // Unbalanced EndUpdate calls are ignored. Only the call that brings the count to zero can
    // emit, and only if something changed meanwhile.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    if (FChangedWhileUpdating) {
        FChangedWhileUpdating = false;
        emit ItemsChanged();
    }
}

void TDBGridColumnsEh::NotifyItem(TColumnEh *Column)
{
    if (FUpdateCount > 0)
        FChangedWhileUpdating = true;
    else
        emit ItemChanged(Column);
}

void TDBGridColumnsEh::NotifyItems()
{
    if (FUpdateCount > 0)
        FChangedWhileUpdating = true;
    else
        emit ItemsChanged();
}
