// The pieces TDBGridEh is built from: the model over its dataset with the
// columns' titles and alignments, the title row, the indicator column and
// the cell painter.
#pragma once

#include "ColumnsEh.h"

#include <DataSetModel.h>

#include <QHeaderView>
#include <QStyledItemDelegate>

#include <vector>

class TDBGridEh;

// The dataset's model seen through the grid's columns: model column i is
// the collection's column i (display order), answering from the dataset's
// field by index, never by a search. Without columns every field shows, in
// the dataset's order.
class TDBGridEhModel : public TDataSetModel
{
    Q_OBJECT
public:
    explicit TDBGridEhModel(TDBGridColumnsEh *columns, QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Maps the columns again (a column added, removed, moved or bound to
    // another field); views see a reset.
    void RebuildColumns();

    TColumnEh *ColumnOfSection(int section) const
    {
        return section >= 0 && size_t(section) < m_owner.size() ? m_owner[size_t(section)] : nullptr;
    }
    int SectionOfColumn(const TColumnEh *column) const;
    // The dataset's field index a model column shows, or -1.
    int FieldIndexOfSection(int section) const
    {
        return section >= 0 && size_t(section) < m_fields.size() ? m_fields[size_t(section)] : -1;
    }
    TField *FieldOfSection(int section) const;

private:
    void Map();

    TDBGridColumnsEh *m_columns;
    std::vector<int> m_fields;         // per model column: the field index
    std::vector<TColumnEh *> m_owner;  // per model column: its column, or nullptr
};

// The title row: fixed-colour raised cells of one fixed height.
class TGridTitleEh : public QHeaderView
{
    Q_OBJECT
public:
    explicit TGridTitleEh(TDBGridEh *grid);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TDBGridEh *m_grid;
};

// The indicator column: a narrow fixed column with an arrow at the current
// record. A press on it moves to that record (it never selects records).
class TGridIndicatorEh : public QHeaderView
{
    Q_OBJECT
public:
    static constexpr int kWidth = 12;

    explicit TGridIndicatorEh(TDBGridEh *grid);
    QSize sizeHint() const override;

signals:
    void RowPressed(int row);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    TDBGridEh *m_grid;
};

// Paints a data cell: background (selection, current cell, current row or
// the grid's colour), then the text clipped to the cell with a small margin.
class TGridCellDelegateEh : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TGridCellDelegateEh(TDBGridEh *grid);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    TDBGridEh *m_grid;
};

// Paints a raised fixed cell (title or indicator) in the given colour.
void PaintFixedCell(QPainter *painter, const QRect &rect, const QColor &face);
