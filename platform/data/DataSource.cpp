/*
 * Wires data sources to the links that follow them. A source holds one dataset and the list of its
 * attached links, while SetDataSet keeps the dataset's own list of sources in step. Dataset events
 * arrive at notify, which passes them to each link's dataEvent and then to the owner's handlers. A
 * link recomputes its active and editing state in updateState and its record window in
 * updateWindow, then calls virtual hooks that subclasses override. The field link resolves its
 * field by name and tracks whether the control has changed the value.
 */
#include "DataSource.h"

#include <algorithm>

// --- TDataSource -------------------------------------------------------------

TDataSource::TDataSource(QObject *parent) : QObject(parent) {}

TDataSource::~TDataSource()
{
    // Dropping the dataset first sends deActiveChange, so the links go inactive before they are
    // detached.
    SetDataSet(nullptr);
    // The list is copied because each SetDataSource call removes that link from m_links during the
    // loop.
    const auto links = m_links;
    for (TDataLink *l : links)
        l->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet *ds)
{
    if (ds == m_dataSet)
        return;
    if (m_dataSet) {
        auto &v = m_dataSet->m_sources;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    m_dataSet = ds;
    if (ds)
        ds->m_sources.push_back(this);
    // deActiveChange is let through even while the source is disabled, so the links always
    // re-evaluate their state.
    notify(deActiveChange, {});
}

void TDataSource::SetEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    notify(deActiveChange, {});
}

TDataSetState TDataSource::State() const
{
    // A disabled source, or one with no dataset, reports inactive whatever state the dataset is
    // in.
    return (m_dataSet && m_enabled) ? m_dataSet->State() : dsInactive;
}

void TDataSource::Edit()
{
    if (m_autoEdit && m_dataSet && m_dataSet->State() == dsBrowse)
        m_dataSet->Edit();
}

void TDataSource::notify(TDataEvent event, TDataEventInfo info)
{
    if (!m_enabled && event != deActiveChange)
        return;
    // Iterating over a copy lets a link's hook attach or detach links; links added during the pass
    // are not notified.
    const auto links = m_links;
    for (TDataLink *l : links) {
        // A link may detach another while we notify; skip the ones gone.
        if (std::find(m_links.begin(), m_links.end(), l) != m_links.end())
            l->dataEvent(event, info);
    }
    // The owner's handlers run after every link. OnDataChange receives a field only for a record
    // change, and null otherwise.
    if (event == deDataSetChange || event == deDataSetScroll || event == deRecordChange) {
        if (OnDataChange)
            OnDataChange(event == deRecordChange ? info.field : nullptr);
    } else if (event == deUpdateState || event == deActiveChange) {
        if (OnStateChange)
            OnStateChange();
    }
}

void TDataSource::addLink(TDataLink *l)
{
    m_links.push_back(l);
}

void TDataSource::removeLink(TDataLink *l)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), l), m_links.end());
}

// --- TDataLink ---------------------------------------------------------------

TDataLink::TDataLink() = default;

TDataLink::~TDataLink()
{
    if (m_source)
        m_source->removeLink(this);
}

void TDataLink::SetDataSource(TDataSource *src)
{
    if (src == m_source)
        return;
    if (m_source)
        m_source->removeLink(this);
    // Leaving a source ends the link's life on it: a field link must let go
    // of the old dataset's field even when the new source is active too.
    if (m_active) {
        // The flags are reset before ActiveChanged, so the hook sees the link as inactive.
        m_active = false;
        m_editing = false;
        m_firstRow = 0;
        ActiveChanged();
    }
    m_source = src;
    if (src)
        src->addLink(this);
    // If the new source is active, updateState sets the link active and calls ActiveChanged a
    // second time.
    updateState();
}

TDataSet *TDataLink::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool r)
{
    if (r == m_readOnly)
        return;
    m_readOnly = r;
    updateState();
}

void TDataLink::SetBufferCount(int n)
{
    // The count is at least one; a request for 0 becomes 1.
    n = std::max(1, n);
    if (n == m_bufferCount)
        return;
    m_bufferCount = n;
    updateWindow();
    if (m_active)
        DataSetChanged();
}

int TDataLink::ActiveRecord() const
{
    TDataSet *ds = DataSet();
    if (!m_active || !ds || ds->IsEmpty())
        return 0;
    // The position is the read row minus the window's top: with ReadRow 12 and m_firstRow 10 it is
    // 2.
    return ds->ReadRow() - m_firstRow;
}

void TDataLink::SetActiveRecord(int i)
{
    TDataSet *ds = DataSet();
    if (!m_active || !ds || ds->IsEmpty())
        return;
    // The index is clamped to the window: with i = 5 and three rows in the window, it reads row
    // m_firstRow + 2.
    ds->SetReadRow(m_firstRow + std::clamp(i, 0, RecordCount() - 1));
}

int TDataLink::RecordCount() const
{
    TDataSet *ds = DataSet();
    if (!m_active || !ds)
        return 0;
    // Near the end the window is short: with 100 records, m_firstRow 95 and a buffer of 10, it
    // holds 5 rows.
    return std::min(m_bufferCount, ds->RecordCount() - m_firstRow);
}

bool TDataLink::Edit()
{
    if (!m_readOnly && m_source)
        m_source->Edit();
    // The result becomes true only after updateState has seen an edit or insert state.
    return m_editing;
}

void TDataLink::UpdateRecord()
{
    UpdateData();
}

void TDataLink::updateWindow()
{
    TDataSet *ds = DataSet();
    if (!m_active || !ds || ds->IsEmpty()) {
        m_firstRow = 0;
        return;
    }
    // Keep the window where it was as far as the current record allows.
    const int cur = ds->CurrentRow();
    // Example: with a buffer of 5, cur 12, 20 records and m_firstRow 3, lo is 8 and hi is 12, so
    // the window starts at 8. If m_firstRow were 10 it would stay at 10.
    const int lo = std::max(0, cur - m_bufferCount + 1);
    // hi stops the window from running past the end: with 14 records, cur 13 and a buffer of 5, hi
    // is 9.
    const int hi = std::min(cur, std::max(0, ds->RecordCount() - m_bufferCount));
    m_firstRow = std::clamp(m_firstRow, lo, hi);
}

void TDataLink::updateState()
{
    TDataSet *ds = DataSet();
    const bool active = m_source && m_source->Enabled() && ds && ds->Active();
    if (active != m_active) {
        m_active = active;
        m_firstRow = 0;
        updateWindow();
        ActiveChanged();
    }
    // ds is non-null whenever m_active is true, so calling State is reached only with a dataset.
    const bool editing = m_active && !m_readOnly && (ds->State() == dsEdit || ds->State() == dsInsert);
    if (editing != m_editing) {
        m_editing = editing;
        EditingChanged();
    }
}

void TDataLink::dataEvent(TDataEvent event, TDataEventInfo info)
{
    switch (event) {
    case deActiveChange:
        // The link re-evaluates its state and then, if active, redraws completely; the second
        // switch has no case for this event.
        updateState();
        if (m_active)
            DataSetChanged();
        break;
    case deUpdateState:
        updateState();
        break;
    default:
        break;
    }
    if (!m_active)
        return;
    switch (event) {
    case deDataSetChange:
        updateWindow();
        DataSetChanged();
        break;
    case deDataSetScroll: {
        // The window's own shift, which differs from the cursor's
        // (info.distance) while the cursor moves inside the window.
        const int before = m_firstRow;
        updateWindow();
        // With a buffer of 5 and m_firstRow 8, the cursor moving from 12 to 13 shifts the window
        // by 1, while moving from 12 to 10 shifts it by 0.
        DataSetScrolled(m_firstRow - before);
        break;
    }
    case deLayoutChange:
        LayoutChanged();
        break;
    case deRecordChange:
        RecordChanged(info.field);
        break;
    case deUpdateRecord:
        UpdateRecord();
        break;
    default:
        break;
    }
}

// --- TFieldDataLink ----------------------------------------------------------

void TFieldDataLink::SetFieldName(const QString &name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    updateField();
}

bool TFieldDataLink::CanModify() const
{
    return !ReadOnly() && m_field && !m_field->ReadOnly() && m_field->DataSet()->CanModify();
}

void TFieldDataLink::Reset()
{
    RecordChanged(nullptr);
}

void TFieldDataLink::updateField()
{
    TField *f = nullptr;
    // A field is looked up only while the link is active and has a name; otherwise the link holds
    // no field.
    if (Active() && !m_fieldName.isEmpty())
        f = DataSet()->FindField(m_fieldName);
    if (f != m_field) {
        m_field = f;
        m_modified = false;
    }
    // The control is told to redisplay even when the field is unchanged, for example after a
    // layout change.
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::ActiveChanged()
{
    // Clearing the field first makes any field found count as new, which clears the modified flag.
    m_field = nullptr;
    updateField();
    if (OnActiveChange)
        OnActiveChange();
}

void TFieldDataLink::LayoutChanged()
{
    updateField();
}

void TFieldDataLink::RecordChanged(TField *field)
{
    // A change to another field is ignored, while null stands for the whole record.
    if (field && field != m_field)
        return;
    m_modified = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData()
{
    // The control's value is pushed only when the control changed it, and only if a field is
    // bound.
    if (!m_modified)
        return;
    if (m_field && OnUpdateData)
        OnUpdateData();
    m_modified = false;
}
