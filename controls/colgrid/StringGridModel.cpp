/*
 * Holds the grid's cells as a list of rows, each a list of cells carrying a text and an object
 * pointer, and presents them to views as a flat Qt table model. Counts are clamped to MaxRows and
 * MaxCols, and every row is kept exactly m_colCount cells long. Structural changes are wrapped in
 * the model's begin/end notifications, and text changes emit dataChanged. Object changes are not
 * signalled. Optional callbacks decide which cells are check boxes and what the column titles are.
 */
#include "StringGridModel.h"

#include <QSet>

#include <algorithm>

TStringGridModel::TStringGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TStringGridModel::SetRowCount(int count)
{
    count = std::clamp(count, 0, MaxRows);
    const int old = RowCount();
    if (count == old)
        return;
    if (count > old) {
        beginInsertRows(QModelIndex(), old, count - 1);
        // New rows are built m_colCount cells wide, keeping every row as long as the column count.
        // Going from 3 to 5 inserts rows 3 and 4.
        m_rows.resize(count, Row(m_colCount));
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), count, old - 1);
        m_rows.resize(count);
        endRemoveRows();
    }
}

void TStringGridModel::SetColCount(int count)
{
    count = std::clamp(count, 0, MaxCols);
    const int old = m_colCount;
    if (count == old)
        return;
    if (count > old)
        beginInsertColumns(QModelIndex(), old, count - 1);
    else
        beginRemoveColumns(QModelIndex(), count, old - 1);
    // The count changes between begin and end, so views reading the model in the end notification
    // see the new width.
    m_colCount = count;
    for (Row &row : m_rows)
        row.resize(count);
    if (count > old)
        endInsertColumns();
    else
        endRemoveColumns();
}

bool TStringGridModel::Valid(int col, int row) const
{
    return row >= 0 && row < RowCount() && col >= 0 && col < m_colCount;
}

QString TStringGridModel::Cell(int col, int row) const
{
    return Valid(col, row) ? m_rows[row][col].Text : QString();
}

void TStringGridModel::SetCell(int col, int row, const QString &text)
{
    // Out-of-range cells are ignored, and an unchanged text emits nothing.
    if (!Valid(col, row) || m_rows[row][col].Text == text)
        return;
    m_rows[row][col].Text = text;
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
}

QObject *TStringGridModel::Object(int col, int row) const
{
    return Valid(col, row) ? m_rows[row][col].Object : nullptr;
}

void TStringGridModel::SetObject(int col, int row, QObject *object)
{
    if (Valid(col, row))
        m_rows[row][col].Object = object;
}

QStringList TStringGridModel::RowTexts(int row) const
{
    QStringList texts;
    if (row < 0 || row >= RowCount())
        return texts;
    texts.reserve(m_colCount);
    for (const CellData &c : m_rows[row])
        texts << c.Text;
    return texts;
}

bool TStringGridModel::RowHasText(int row) const
{
    if (row < 0 || row >= RowCount())
        return false;
    const Row &r = m_rows[row];
    return std::any_of(r.begin(), r.end(), [](const CellData &c) { return !c.Text.isEmpty(); });
}

void TStringGridModel::RowsChanged(int first, int last)
{
    // Nothing is emitted for an empty range or when there are no columns, where index(..., -1)
    // would be invalid.
    if (first <= last && m_colCount > 0)
        emit dataChanged(index(first, 0), index(last, m_colCount - 1));
}

void TStringGridModel::InsertBlankRow(int at)
{
    // At MaxRows the insert does nothing. at is clamped, so a value of RowCount() appends.
    if (RowCount() >= MaxRows)
        return;
    at = std::clamp(at, 0, RowCount());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, Row(m_colCount));
    endInsertRows();
}

void TStringGridModel::DeleteRow(int index, int minRowCount)
{
    if (index < 0 || index >= RowCount())
        return;
    // Below the minimum the row count must not change, so there are no begin/end calls, only
    // dataChanged. With minRowCount 2 and two rows, deleting row 0 shifts row 1 up and appends an
    // empty row, then rows 0..1 are reported changed.
    if (RowCount() > minRowCount) {
        beginRemoveRows(QModelIndex(), index, index);
        m_rows.remove(index);
        endRemoveRows();
        return;
    }
    // The count stays: the rows below move up and the last one is emptied.
    m_rows.remove(index);
    m_rows.append(Row(m_colCount));
    RowsChanged(index, RowCount() - 1);
}

void TStringGridModel::MoveRow(int from, int to)
{
    const int n = RowCount();
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    // Qt counts the destination before the row leaves, while QList::move uses the final index.
    // Moving 2 down to 5 therefore passes 6, and moving 5 up to 2 passes 2.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    m_rows.move(from, to);
    endMoveRows();
}

void TStringGridModel::ClearCells(int fromCol, int fromRow, bool texts, bool objects, bool freeObjects)
{
    fromCol = std::max(fromCol, 0);
    fromRow = std::max(fromRow, 0);
    QSet<QObject *> freed; // one object may stand in several cells
    for (int r = fromRow; r < RowCount(); ++r) {
        for (int c = fromCol; c < m_colCount; ++c) {
            CellData &cell = m_rows[r][c];
            if (texts)
                cell.Text.clear();
            if (objects) {
                if (freeObjects && cell.Object)
                    freed.insert(cell.Object);
                cell.Object = nullptr;
            }
        }
    }
    // Deletion waits until every cell's pointer is already cleared, and the set deletes each
    // object once.
    qDeleteAll(freed);
    // Only texts are reported, as objects are not part of data(). An empty range emits nothing.
    if (texts && fromCol < m_colCount && fromRow < RowCount())
        emit dataChanged(index(fromRow, fromCol), index(RowCount() - 1, m_colCount - 1));
}

void TStringGridModel::SetCheckCells(std::function<bool(int, int)> isCheck)
{
    m_isCheck = std::move(isCheck);
}

void TStringGridModel::SetColumnTitles(std::function<QString(int)> title)
{
    m_title = std::move(title);
    if (m_colCount > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_colCount - 1);
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Anything but a horizontal display title, or no callback, falls back to the base header. An
    // empty title from the callback falls back too.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_title || section < 0 || section >= m_colCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString title = m_title(section);
    return title.isEmpty() ? QAbstractTableModel::headerData(section, orientation, role) : QVariant(title);
}

int TStringGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RowCount();
}

int TStringGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_colCount;
}

QVariant TStringGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !Valid(index.column(), index.row()))
        return QVariant();
    const QString &text = m_rows[index.row()][index.column()].Text;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text;
    case Qt::CheckStateRole:
        // Check state exists only for cells the callback marks. The exact text "True" is checked
        // and anything else, "true" included, is unchecked.
        if (m_isCheck && m_isCheck(index.column(), index.row()))
            return text == QLatin1String("True") ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    default:
        return QVariant();
    }
}

bool TStringGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only EditRole is accepted, so a view's check-box toggle (CheckStateRole) is refused. A valid
    // cell returns true even when its text was unchanged.
    if (role != Qt::EditRole || !index.isValid() || !Valid(index.column(), index.row()))
        return false;
    SetCell(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell, fixed ones included, is editable here; the grid's edit() keeps the editor
    // off fixed cells.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    if (m_isCheck && m_isCheck(index.column(), index.row()))
        f |= Qt::ItemIsUserCheckable;
    return f;
}
