// A Qt table model over a data source's dataset: one row per record of the
// filtered, sorted view, one column per field, display text and alignment
// from the fields, titles from their display labels. It follows every change
// of the dataset and keeps a current row in step with the dataset's cursor
// both ways: the dataset scrolling emits currentRowChanged, and
// setCurrentRow moves the dataset.
#pragma once

#include "DataSource.h"

#include <QAbstractTableModel>

#include <memory>

class TDataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDataSetModel(QObject *parent = nullptr);
    ~TDataSetModel() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *src);
    TDataSet *DataSet() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    int currentRow() const;
    // The field shown in a column, or nullptr.
    TField *fieldAt(int column) const;

public slots:
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    void reset();

    class Link;
    std::unique_ptr<Link> m_link;
    int m_rows = 0;
    int m_cols = 0;
};
