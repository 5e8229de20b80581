/*
 * Presents a dataset, reached through a data source, as a flat Qt table model. A private link
 * subclass receives the source's notices and turns them into model signals. Activation and data
 * changes reset the whole model, layout changes repaint the headers and the alignment, record
 * changes repaint the current row, and scrolling reports the current row. Row and column counts
 * are cached at each reset. The view is answered from those counts, checked against the live
 * dataset as well. The current row is read from and written to the dataset's cursor.
 */
#include "DataSetModel.h"

class TDataSetModel::Link : public TDataLink
{
public:
    explicit Link(TDataSetModel *model) : m_model(model) {}

protected:
    // Both notices can change the record count or the fields, so each one rebuilds the model
    // completely.
    void ActiveChanged() override { m_model->reset(); }
    void DataSetChanged() override { m_model->reset(); }
    void LayoutChanged() override
    {
        // Titles, widths or alignment changed; the rows did not.
        if (m_model->m_cols > 0)
            emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->m_cols - 1);
        if (m_model->m_rows > 0 && m_model->m_cols > 0)
            emit m_model->dataChanged(m_model->index(0, 0), m_model->index(m_model->m_rows - 1, m_model->m_cols - 1),
                                      {Qt::TextAlignmentRole});
    }
    // The window distance is ignored: the model reports the cursor's row, not the link's window
    // shift.
    void DataSetScrolled(int) override { emit m_model->currentRowChanged(m_model->currentRow()); }
    void RecordChanged(TField *) override
    {
        // The changed field is ignored and the whole current row is repainted. The guard skips a
        // cursor outside the cached rows, such as -1 when there is no dataset.
        const int row = m_model->currentRow();
        if (row >= 0 && row < m_model->m_rows)
            emit m_model->dataChanged(m_model->index(row, 0), m_model->index(row, m_model->m_cols - 1));
    }

private:
    TDataSetModel *m_model;
};

TDataSetModel::TDataSetModel(QObject *parent)
    : QAbstractTableModel(parent), m_link(std::make_unique<Link>(this))
{
}

TDataSetModel::~TDataSetModel()
{
    // Detaching here runs the link's ActiveChanged while the model is still whole, when the link
    // was active.
    m_link->SetDataSource(nullptr);
}

TDataSource *TDataSetModel::DataSource() const
{
    return m_link->DataSource();
}

void TDataSetModel::SetDataSource(TDataSource *src)
{
    m_link->SetDataSource(src);
    // SetDataSource calls ActiveChanged only when the link's activity flips, so this reset covers
    // a switch that sends no notice.
    reset();
}

TDataSet *TDataSetModel::DataSet() const
{
    // An inactive link or a disabled source looks like no dataset, so the model shows zero rows
    // and zero columns.
    return m_link->Active() ? m_link->DataSet() : nullptr;
}

void TDataSetModel::reset()
{
    beginResetModel();
    TDataSet *ds = DataSet();
    // The counts are cached between beginResetModel and endResetModel, so rowCount and columnCount
    // stay fixed until the next notice.
    m_rows = ds ? ds->RecordCount() : 0;
    m_cols = ds ? ds->FieldCount() : 0;
    endResetModel();
    emit currentRowChanged(currentRow());
}

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: an item under a valid parent has no children.
    return parent.isValid() ? 0 : m_rows;
}

int TDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

TField *TDataSetModel::fieldAt(int column) const
{
    TDataSet *ds = DataSet();
    return (ds && column >= 0 && column < m_cols) ? ds->Fields(column) : nullptr;
}

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    // The view may have shrunk since the last reset while the dataset held
    // its notices back; rows past its end answer nothing.
    TDataSet *ds = DataSet();
    // If the model cached 10 rows but the dataset now holds 8, row 9 fails the RecordCount test
    // and returns an empty QVariant.
    if (!ds || !index.isValid() || index.row() >= m_rows || index.column() >= m_cols
        || index.row() >= ds->RecordCount() || index.column() >= ds->FieldCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return ds->DisplayTextAt(index.row(), index.column());
    case Qt::EditRole:
        return ds->ValueAt(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const TAlignment a = ds->Fields(index.column())->Alignment();
        // Any alignment other than right or centre shows left; the vertical alignment is always
        // centred.
        const Qt::Alignment h = a == taRightJustify ? Qt::AlignRight : (a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal) {
        const TField *f = fieldAt(section);
        if (f && role == Qt::DisplayRole)
            return f->DisplayLabel();
        return QVariant();
    }
    // The vertical header numbers rows from one, so section 0 shows 1.
    if (role == Qt::DisplayRole && section >= 0 && section < m_rows)
        return section + 1;
    return QVariant();
}

int TDataSetModel::currentRow() const
{
    TDataSet *ds = DataSet();
    return ds ? ds->CurrentRow() : -1;
}

void TDataSetModel::setCurrentRow(int row)
{
    TDataSet *ds = DataSet();
    if (!ds || row < 0 || row >= ds->RecordCount() || row == ds->CurrentRow())
        return;
    // The cursor moves by a relative distance: from row 3 to row 7 this is MoveBy(4).
    ds->MoveBy(row - ds->CurrentRow());
}
