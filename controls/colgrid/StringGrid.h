// TStringGrid: the string grid the column grid builds on. A grid of text
// cells over a TStringGridModel, with fixed rows and columns that never
// scroll, a current cell, a top row and left column (scrolling goes by whole
// cells), range selection, an in-place line editor, row moving by dragging
// in the fixed columns, and a click event raised on a mouse click and
// whenever the keyboard moves the current cell.
//
// It is a QTableView so that assistive technology reads it as a table (cells
// by row and column, tick cells as check boxes); the view's own headers,
// layout and painting are replaced by the grid's: fixed cells are cells.
#pragma once

#include "ColGridTypes.h"
#include "GridGeometry.h"

#include <QTableView>

class QStyledItemDelegate;
class TGridCanvas;
class TStringGridModel;

class TStringGrid : public QTableView
{
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount WRITE SetColCount)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE SetFixedCols)
    Q_PROPERTY(int FixedRows READ FixedRows WRITE SetFixedRows)
    Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE SetDefaultColWidth)
    Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE SetDefaultRowHeight)
    Q_PROPERTY(int Col READ Col WRITE SetCol)
    Q_PROPERTY(int Row READ Row WRITE SetRow)
    Q_PROPERTY(int TopRow READ TopRow WRITE SetTopRow)
    Q_PROPERTY(int LeftCol READ LeftCol WRITE SetLeftCol)
    Q_PROPERTY(ColGridTypes::TGridOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(quint32 FixedColor READ FixedColor WRITE SetFixedColor)
    Q_PROPERTY(bool DefaultDrawing READ DefaultDrawing WRITE SetDefaultDrawing)
    Q_PROPERTY(ColGridTypes::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)

public:
    explicit TStringGrid(QWidget *parent = nullptr);
    ~TStringGrid() override;

    TStringGridModel *Cells() const { return m_cells; }
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString &text);
    QObject *Object(int col, int row) const;
    void SetObject(int col, int row, QObject *object);

    int ColCount() const;
    void SetColCount(int count);
    int RowCount() const;
    void SetRowCount(int count);
    int FixedCols() const { return m_cols.FixedCount; }
    void SetFixedCols(int count);
    int FixedRows() const { return m_rows.FixedCount; }
    void SetFixedRows(int count);
    int DefaultColWidth() const { return m_defaultColWidth; }
    // Sets every column's width, as the original grid does.
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    // Sets every row's height.
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);

    // The current cell.
    int Col() const { return m_col; }
    void SetCol(int col);
    int Row() const { return m_row; }
    void SetRow(int row);
    // Moves the current cell (kept out of the fixed cells), scrolls it into
    // view; with moveAnchor the selection collapses onto it.
    void SetCurrentCell(int col, int row, bool moveAnchor = true);
    // Selected cells: left, top, right, bottom (QRect's corners).
    QRect Selection() const;

    int TopRow() const { return m_rows.First; }
    void SetTopRow(int row);
    int LeftCol() const { return m_cols.First; }
    void SetLeftCol(int col);
    int VisibleRowCount() const { return m_rows.FullyVisibleCount(); }
    int VisibleColCount() const { return m_cols.FullyVisibleCount(); }

    ColGridTypes::TGridOptions Options() const { return m_options; }
    void SetOptions(ColGridTypes::TGridOptions options);
    // Stored colours ($BBGGRR, or a system colour).
    quint32 Color() const { return m_color; }
    void SetColor(quint32 color);
    quint32 FixedColor() const { return m_fixedColor; }
    void SetFixedColor(quint32 color);
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool on);
    ColGridTypes::TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(ColGridTypes::TScrollStyle style);

    // The cell's rectangle in client (viewport) coordinates; empty when the
    // cell is not shown.
    QRect CellRect(int col, int row) const;
    // The cell at a client point as (column, row); each is -1 when the
    // point is on no column (row) of cells.
    QPoint MouseCoord(int x, int y) const;
    // The in-place editor is open.
    bool EditorMode() const;
    void SetEditorMode(bool on);
    void InvalidateCell(int col, int row);
    void InvalidateRow(int row);

    QModelIndex indexAt(const QPoint &point) const override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void keyboardSearch(const QString &search) override;

signals:
    void OnClick();
    void OnRowMoved(int FromIndex, int ToIndex);
    void OnTopLeftChanged();

protected:
    // Draws one cell; the canvas is prepared with the grid's font and the
    // cell's brush. The base draws the text at (left + 2, top + 2).
    virtual void DrawCell(TGridCanvas &canvas, int col, int row, const QRect &rect,
                          ColGridTypes::TGridDrawState state);
    // Whether the in-place editor may show for the current cell.
    virtual bool CanEditShow() const;
    // The base grid's row deletion: removes the row, keeping at least one.
    virtual void DeleteRow(int row);
    // The base key handling: navigation, Enter and F2 open the editor, a
    // typed character opens it with that character.
    void BaseKeyPress(QKeyEvent *e);
    // One more row; rows from `row` move down and `row` is blank.
    void InsertBlankRow(int row);
    // Moves rows, keeping the current row on the row it was on.
    void MoveRowAdjusting(int from, int to);
    // The cell to which an action of the keyboard moves the current one.
    QPoint NavigationTarget(int key, Qt::KeyboardModifiers modifiers) const;
    // The editor's key events pass through here first; returning true swallows one.
    virtual bool EditorKey(QWidget *editor, QKeyEvent *e);
    // Sends the editor a key event in place of one it was about to get.
    void SendToEditor(QWidget *editor, QKeyEvent *e);
    // Whether the in-place editor opens read-only on this cell.
    virtual bool CellReadOnly(int col, int row) const;
    // Pixels the grid's client area is offset from the widget's top left.
    QPoint ClientOrigin() const;

    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class TStringGridDelegate;

    void SyncAxes();
    void SyncScrollBars();
    void SyncSelection();
    void ClampCurrent();
    void MakeVisible(int col, int row);
    void CountsChanged();
    void PaintLines(QPainter &p) const;

    TStringGridModel *m_cells;
    QStyledItemDelegate *m_delegate;
    TGridAxis m_cols;
    TGridAxis m_rows;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    int m_col = 0;
    int m_row = 0;
    int m_anchorCol = 0;
    int m_anchorRow = 0;
    ColGridTypes::TGridOptions m_options;
    quint32 m_color;
    quint32 m_fixedColor;
    bool m_defaultDrawing = true;
    ColGridTypes::TScrollStyle m_scrollBars = ColGridTypes::ssBoth;
    // Mouse state between press and release: a click on a cell, a range
    // being dragged out, or a row being moved (m_moveFrom).
    bool m_clicking = false;
    int m_moveFrom = -1;
    int m_moveTo = -1;
    // Set while the grid itself changes the model or the selection, so the
    // selection model's echoes are not taken for moves from outside.
    bool m_selfChange = false;
    // A key event the grid itself hands to the editor, which the editor's
    // filter lets through untouched.
    QEvent *m_forwarding = nullptr;
    // Set while the grid sets its scroll bars from its top row and left column.
    bool m_syncingBars = false;
};
