// The cells of a string grid: a table of texts, each with an optional object
// beside it, as a Qt table model. Rows and columns are plain indices here;
// which of them are fixed is the view's business.
//
// The row and column counts are capped (MaxRows, MaxCols) so no input can
// grow the grid without bound; setters clamp to the caps.
#pragma once

#include <QAbstractTableModel>
#include <QVector>

#include <functional>

class TStringGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int MaxRows = 1000000;
    static constexpr int MaxCols = 10000;

    explicit TStringGridModel(QObject *parent = nullptr);

    int RowCount() const { return int(m_rows.size()); }
    void SetRowCount(int count);
    int ColCount() const { return m_colCount; }
    void SetColCount(int count);

    // Out-of-range reads give an empty text and no object; writes are ignored.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    QObject *Object(int col, int row) const;
    // The object is not owned; Clear with freeing deletes it.
    void SetObject(int col, int row, QObject *object);
    // The texts of one row, column 0 first.
    QStringList RowTexts(int row) const;
    // True when some cell of the row holds text.
    bool RowHasText(int row) const;

    // One more row; rows at and below `at` move down and row `at` is blank.
    void InsertBlankRow(int at);
    // Rows below `index` move up one and the last row becomes blank; then
    // the count drops by one unless it is already `minRowCount`.
    void DeleteRow(int index, int minRowCount);
    // Row `from` (text and objects) goes to `to`; the rows between shift by one.
    void MoveRow(int from, int to);
    // Empties texts and/or objects of every cell from (fromCol, fromRow) to the
    // last cell; freeObjects deletes the objects it lets go.
    void ClearCells(int fromCol, int fromRow, bool texts, bool objects, bool freeObjects);

    // Cells that assistive technology should read as check boxes (ticked
    // when their text is exactly "True").
    void SetCheckCells(std::function<bool(int col, int row)> isCheck);
    // The column names assistive technology reads as column headers.
    void SetColumnTitles(std::function<QString(int col)> title);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct CellData
    {
        QString Text;
        QObject *Object = nullptr;
    };
    using Row = QVector<CellData>;

    bool Valid(int col, int row) const;
    void RowsChanged(int first, int last);

    QVector<Row> m_rows;
    int m_colCount = 0;
    std::function<bool(int, int)> m_isCheck;
    std::function<QString(int)> m_title;
};
