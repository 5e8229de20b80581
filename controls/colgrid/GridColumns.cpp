/*
 * Holds column definitions and their owning collection, which reports changes through one signal.
 * Setters record their member in the assigned flags and emit the collection's Changed with the
 * column's index; adding, deleting, clearing or copying the whole collection emits Changed(-1). A
 * column with no collection keeps its values but signals nothing.
 */
#include "GridColumns.h"

#include "VclColor.h"

TGColumn::TGColumn(TGridColumns *collection)
    : m_collection(collection)
    , FTitleFontColor(clWindowText)
    , FFontColor(clWindowText)
{
}

int TGColumn::Index() const
{
    // A linear search, so each change signal costs a scan of the collection.
    return m_collection ? m_collection->IndexOf(this) : -1;
}

void TGColumn::Changed(TGColumnValue member)
{
    FAssignedValues |= member;
    if (m_collection)
        emit m_collection->Changed(Index());
}

template <typename T> void TGColumn::Write(T &field, const T &value, TGColumnValue member)
{
    // The first write of a member always goes through, even of the value already held, so it
    // becomes assigned and signals.
    if ((FAssignedValues & member) && field == value)
        return;
    field = value;
    Changed(member);
}

void TGColumn::SetTitle(const QString &value)
{
    Write(FTitle, value, cvTitleCaption);
}

void TGColumn::SetTitleColor(quint32 value)
{
    Write(FTitleColor, value, cvTitleColor);
}

void TGColumn::SetTitleFont(const QFont &value)
{
    // Unlike Write, there is no equality test: every call signals.
    FTitleFont = value;
    Changed(cvTitleFont);
}

void TGColumn::SetTitleFontColor(quint32 value)
{
    FTitleFontColor = value;
    Changed(cvTitleFont);
}

void TGColumn::SetTitleAlignment(ColGridTypes::TAlignment value)
{
    Write(FTitleAlignment, value, cvTitleAlignment);
}

void TGColumn::SetFloater(QWidget *value)
{
    // A repeat is dropped only while the held floater is alive; after it is destroyed, writing
    // null again still signals.
    if (FFloater && (FAssignedValues & cvFloater) && FFloater == value)
        return;
    FFloater = value;
    Changed(cvFloater);
}

void TGColumn::SetFont(const QFont &value)
{
    FFont = value;
    Changed(cvFont);
}

void TGColumn::SetFontColor(quint32 value)
{
    FFontColor = value;
    Changed(cvFont);
}

void TGColumn::SetAlignment(ColGridTypes::TAlignment value)
{
    Write(FAlignment, value, cvAlignment);
}

void TGColumn::SetColor(quint32 value)
{
    Write(FColor, value, cvColor);
}

void TGColumn::SetButtonStyle(const QString &value)
{
    Write(FButtonStyle, value, cvButtonStyle);
}

void TGColumn::SetReadOnly(bool value)
{
    Write(FReadOnly, value, cvReadOnly);
}

void TGColumn::SetTextFormat(const QString &value)
{
    Write(FTextFormat, value, cvTextFormat);
}

void TGColumn::Assign(const TGColumn &source)
{
    if (&source == this)
        return;
    FTitle = source.FTitle;
    FTitleColor = source.FTitleColor;
    FTitleFont = source.FTitleFont;
    FTitleFontColor = source.FTitleFontColor;
    FTitleAlignment = source.FTitleAlignment;
    FFloater = source.FFloater;
    FFont = source.FFont;
    FFontColor = source.FFontColor;
    FAlignment = source.FAlignment;
    FColor = source.FColor;
    FButtonStyle = source.FButtonStyle;
    FReadOnly = source.FReadOnly;
    FTextFormat = source.FTextFormat;
    // One Changed for the whole copy; the copied flags make later writes of source's values count
    // as repeats.
    FAssignedValues = source.FAssignedValues;
    if (m_collection)
        emit m_collection->Changed(Index());
}

TGridColumns::TGridColumns(QObject *parent)
    : QObject(parent)
{
}

TGridColumns::~TGridColumns() = default;

TGColumn *TGridColumns::Add()
{
    // The back pointer lets the column find its index and signal changes.
    m_items.push_back(std::make_unique<TGColumn>(this));
    emit Changed(-1);
    return m_items.back().get();
}

TGColumn *TGridColumns::GetColumn(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)].get() : nullptr;
}

void TGridColumns::SetColumn(int index, const TGColumn &value)
{
    if (TGColumn *item = GetColumn(index))
        item->Assign(value);
}

void TGridColumns::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    emit Changed(-1);
}

void TGridColumns::Clear()
{
    if (m_items.empty())
        return;
    m_items.clear();
    emit Changed(-1);
}

void TGridColumns::Assign(const TGridColumns &source)
{
    if (&source == this)
        return;
    std::vector<std::unique_ptr<TGColumn>> items;
    items.reserve(source.m_items.size());
    for (const auto &item : source.m_items) {
        items.push_back(std::make_unique<TGColumn>(this));
        // This item is not yet in m_items, so its Assign emits Changed(-1); one more follows the
        // swap.
        items.back()->Assign(*item);
    }
    // The old columns are freed here, after all copies are built.
    m_items = std::move(items);
    emit Changed(-1);
}

int TGridColumns::IndexOf(const TGColumn *column) const
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == column)
            return int(i);
    return -1;
}
