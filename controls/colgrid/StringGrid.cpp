/*
 * Builds a string grid on a QTableView with its headers, view gridlines and pixel scrolling set
 * aside: a TGridAxis per direction lays out columns and rows, scrolling moves the first shown row
 * and column by whole cells, and the current cell and anchor live in the grid's fields and are
 * pushed into the view's selection model. Model row and column signals keep the size lists as long
 * as the model's counts, and CountsChanged re-clamps fixed counts, current cell and scroll
 * position after sizes, counts or options change. m_selfChange marks the grid's own changes so
 * currentChanged only follows moves from outside.
 */
#include "StringGrid.h"

#include "StringGridModel.h"
#include "VclColor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

using namespace ColGridTypes;

// The in-place editor: a frameless line edit in the grid's font, whose key
// events the grid sees first. It never toggles check cells itself.
class TStringGridDelegate : public QStyledItemDelegate
{
public:
    explicit TStringGridDelegate(TStringGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    // Built anew for each edit, so its read-only state is the cell's at the moment editing starts.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setFont(m_grid->font());
        editor->setObjectName(QStringLiteral("InplaceEdit"));
        editor->setAccessibleName(QStringLiteral("Cell editor"));
        editor->setReadOnly(m_grid->CellReadOnly(index.column(), index.row()));
        editor->installEventFilter(m_grid);
        return editor;
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Uses the grid's cell rectangle, which is empty for a cell not shown.
        editor->setGeometry(m_grid->visualRect(index));
    }

    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &) override
    {
        // Every event the view passes here is declined, including the clicks the base delegate
        // would use to toggle checkable items.
        return false;
    }

private:
    TStringGrid *m_grid;
};

TStringGrid::TStringGrid(QWidget *parent)
    : QTableView(parent)
    , m_cells(new TStringGridModel(this))
    , m_delegate(new TStringGridDelegate(this))
    , m_options(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect)
    , m_color(clWindow)
    , m_fixedColor(clBtnFace)
{
    setModel(m_cells);
    setItemDelegate(m_delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The view's corner button belongs to its headers, which the grid does not use.
    setCornerButtonEnabled(false);
    // Disabling does not hide the button, so the direct-child buttons are hidden as well.
    for (QAbstractButton *corner : findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        corner->hide();
    // Line spacing comes from each axis's LineWidth, set in SetOptions.
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(AnyKeyPressed | EditKeyPressed | DoubleClicked);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    viewport()->setMouseTracking(true);

    // Rows and columns keep their sizes through every change of the model.
    connect(m_cells, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        // New rows take the default height at the model's positions, keeping Sizes index-aligned
        // with the model rows.
        m_rows.Sizes.insert(first, last - first + 1, m_defaultRowHeight);
        CountsChanged();
    });
    connect(m_cells, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first, int last) {
        m_rows.Sizes.remove(first, last - first + 1);
        CountsChanged();
    });
    connect(m_cells, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int from, int, const QModelIndex &, int dest) {
                // For a move down, dest counts the row's old slot, so one is taken off: moving row
                // 1 before row 4 puts it at index 3.
                m_rows.Sizes.move(from, dest > from ? dest - 1 : dest);
                viewport()->update();
            });
    connect(m_cells, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex &, int first, int last) {
        m_cols.Sizes.insert(first, last - first + 1, m_defaultColWidth);
        CountsChanged();
    });
    connect(m_cells, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex &, int first, int last) {
        m_cols.Sizes.remove(first, last - first + 1);
        CountsChanged();
    });
    connect(m_cells, &QAbstractItemModel::dataChanged, viewport(), qOverload<>(&QWidget::update));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Skipped while SyncScrollBars sets the bar, so only user scrolling moves the top row; the
        // value is a row index.
        if (!m_syncingBars)
            SetTopRow(value);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_syncingBars)
            SetLeftCol(value);
    });

    m_cells->SetColCount(5);
    m_cells->SetRowCount(5);
    // Fixed counts, current cell and anchor are set after the counts, at the first scrolled cell
    // (1, 1).
    m_cols.FixedCount = 1;
    m_rows.FixedCount = 1;
    m_cols.First = m_rows.First = 1;
    m_col = m_row = m_anchorCol = m_anchorRow = 1;
    // Applies the default options, and its CountsChanged sizes the axes from the viewport.
    SetOptions(m_options);
    SyncSelection();
}

TStringGrid::~TStringGrid() = default;

QString TStringGrid::Cell(int col, int row) const
{
    return m_cells->Cell(col, row);
}

void TStringGrid::SetCell(int col, int row, const QString &text)
{
    m_cells->SetCell(col, row, text);
}

QObject *TStringGrid::Object(int col, int row) const
{
    return m_cells->Object(col, row);
}

void TStringGrid::SetObject(int col, int row, QObject *object)
{
    m_cells->SetObject(col, row, object);
}

int TStringGrid::ColCount() const
{
    return m_cells->ColCount();
}

void TStringGrid::SetColCount(int count)
{
    count = std::max(count, 1);
    // The fixed count shrinks to leave one scrolled column: with 3 fixed, SetColCount(2) leaves 1
    // fixed.
    if (count <= FixedCols())
        m_cols.FixedCount = count - 1;
    // Held through the model change, so currentChanged ignores any current-index moves it causes.
    const QScopedValueRollback<bool> guard(m_selfChange, true);
    m_cells->SetColCount(count);
}

int TStringGrid::RowCount() const
{
    return m_cells->RowCount();
}

void TStringGrid::SetRowCount(int count)
{
    count = std::max(count, 1);
    if (count <= FixedRows())
        m_rows.FixedCount = count - 1;
    const QScopedValueRollback<bool> guard(m_selfChange, true);
    m_cells->SetRowCount(count);
}

void TStringGrid::SetFixedCols(int count)
{
    // Clamped to leave at least one scrolled column; an unchanged count does nothing.
    count = std::clamp(count, 0, ColCount() - 1);
    if (count == FixedCols())
        return;
    m_cols.FixedCount = count;
    CountsChanged();
}

void TStringGrid::SetFixedRows(int count)
{
    count = std::clamp(count, 0, RowCount() - 1);
    if (count == FixedRows())
        return;
    m_rows.FixedCount = count;
    CountsChanged();
}

void TStringGrid::SetDefaultColWidth(int width)
{
    width = std::max(width, 0);
    m_defaultColWidth = width;
    // Every column is reset, including ones given their own width.
    std::fill(m_cols.Sizes.begin(), m_cols.Sizes.end(), width);
    CountsChanged();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    height = std::max(height, 0);
    m_defaultRowHeight = height;
    std::fill(m_rows.Sizes.begin(), m_rows.Sizes.end(), height);
    CountsChanged();
}

int TStringGrid::ColWidth(int col) const
{
    return col >= 0 && col < m_cols.Count() ? m_cols.Sizes[col] : 0;
}

void TStringGrid::SetColWidth(int col, int width)
{
    // Out-of-range columns and negative or unchanged widths are ignored; 0 is accepted.
    if (col < 0 || col >= m_cols.Count() || width < 0 || m_cols.Sizes[col] == width)
        return;
    m_cols.Sizes[col] = width;
    CountsChanged();
}

int TStringGrid::RowHeight(int row) const
{
    return row >= 0 && row < m_rows.Count() ? m_rows.Sizes[row] : 0;
}

void TStringGrid::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= m_rows.Count() || height < 0 || m_rows.Sizes[row] == height)
        return;
    m_rows.Sizes[row] = height;
    CountsChanged();
}

void TStringGrid::SetCol(int col)
{
    SetCurrentCell(col, m_row);
}

void TStringGrid::SetRow(int row)
{
    SetCurrentCell(m_col, row);
}

void TStringGrid::SetCurrentCell(int col, int row, bool moveAnchor)
{
    // Clamped to the scrolled cells, so a fixed cell never becomes current.
    col = std::clamp(col, FixedCols(), ColCount() - 1);
    row = std::clamp(row, FixedRows(), RowCount() - 1);
    const bool moved = col != m_col || row != m_row;
    m_col = col;
    m_row = row;
    // Keeping the anchor widens the selection from it to the new cell.
    if (moveAnchor) {
        m_anchorCol = col;
        m_anchorRow = row;
    }
    // Scrolls only on a real move, but selection and paint are always refreshed.
    if (moved)
        MakeVisible(col, row);
    SyncSelection();
    viewport()->update();
}

QRect TStringGrid::Selection() const
{
    // Row select wins over range select and spans all scrolled columns of the rows between anchor
    // and current.
    if (m_options & goRowSelect)
        return QRect(QPoint(FixedCols(), std::min(m_row, m_anchorRow)),
                     QPoint(ColCount() - 1, std::max(m_row, m_anchorRow)));
    // Example: current (3, 5) and anchor (1, 2) give columns 1-3 and rows 2-5.
    if (m_options & goRangeSelect)
        return QRect(QPoint(std::min(m_col, m_anchorCol), std::min(m_row, m_anchorRow)),
                     QPoint(std::max(m_col, m_anchorCol), std::max(m_row, m_anchorRow)));
    return QRect(m_col, m_row, 1, 1);
}

void TStringGrid::SetTopRow(int row)
{
    // The upper bound is never below FixedRows, so clamp gets a valid range when every row fits.
    row = std::clamp(row, FixedRows(), std::max(m_rows.MaxFirst(), FixedRows()));
    if (row == m_rows.First)
        return;
    m_rows.First = row;
    SyncScrollBars();
    updateEditorGeometries();
    viewport()->update();
    emit OnTopLeftChanged();
}

void TStringGrid::SetLeftCol(int col)
{
    col = std::clamp(col, FixedCols(), std::max(m_cols.MaxFirst(), FixedCols()));
    if (col == m_cols.First)
        return;
    m_cols.First = col;
    SyncScrollBars();
    updateEditorGeometries();
    viewport()->update();
    emit OnTopLeftChanged();
}

void TStringGrid::SetOptions(TGridOptions options)
{
    m_options = options;
    // With a line option off its width is 0, and cells pack without gaps.
    m_cols.LineWidth = (options & goVertLine) ? 1 : 0;
    m_rows.LineWidth = (options & goHorzLine) ? 1 : 0;
    EditTriggers triggers = AnyKeyPressed | EditKeyPressed | DoubleClicked;
    if (options & goAlwaysShowEditor)
        triggers |= CurrentChanged;
    setEditTriggers(triggers);
    setTabKeyNavigation(options & goTabs);
    verticalScrollBar()->setTracking(options & goThumbTracking);
    horizontalScrollBar()->setTracking(options & goThumbTracking);
    // An open editor is committed and closed when row select comes on.
    if ((options & goRowSelect) && EditorMode())
        SetEditorMode(false);
    CountsChanged();
}

void TStringGrid::SetColor(quint32 color)
{
    if (color == m_color)
        return;
    m_color = color;
    viewport()->update();
}

void TStringGrid::SetFixedColor(quint32 color)
{
    if (color == m_fixedColor)
        return;
    m_fixedColor = color;
    viewport()->update();
}

void TStringGrid::SetDefaultDrawing(bool on)
{
    if (on == m_defaultDrawing)
        return;
    m_defaultDrawing = on;
    viewport()->update();
}

void TStringGrid::SetScrollBars(TScrollStyle style)
{
    m_scrollBars = style;
    // Bars appear as needed only on the chosen axes and stay off on the others.
    setVerticalScrollBarPolicy((style == ssVertical || style == ssBoth) ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy((style == ssHorizontal || style == ssBoth) ? Qt::ScrollBarAsNeeded
                                                                            : Qt::ScrollBarAlwaysOff);
}

QRect TStringGrid::CellRect(int col, int row) const
{
    const int x = m_cols.Start(col);
    const int y = m_rows.Start(row);
    if (x < 0 || y < 0)
        return QRect();
    // Position comes from the axes and full size from Sizes, so a cell partly past the edge keeps
    // its whole size; a cell not shown gives an empty rect.
    return QRect(x, y, m_cols.Sizes[col], m_rows.Sizes[row]);
}

QPoint TStringGrid::MouseCoord(int x, int y) const
{
    // Each coordinate is -1 over a grid line, past the last cell or outside the client area.
    return QPoint(m_cols.IndexAt(x), m_rows.IndexAt(y));
}

bool TStringGrid::EditorMode() const
{
    return state() == EditingState;
}

void TStringGrid::SetEditorMode(bool on)
{
    if (on == EditorMode())
        return;
    const QModelIndex current = m_cells->index(m_row, m_col);
    // Opens as an edit key would; closing commits the editor's text first, with no hint, so the
    // current cell stays.
    if (on)
        edit(current, EditKeyPressed, nullptr);
    else if (QWidget *editor = indexWidget(current)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TStringGrid::InvalidateCell(int col, int row)
{
    viewport()->update(CellRect(col, row));
}

void TStringGrid::InvalidateRow(int row)
{
    const int y = m_rows.Start(row);
    if (y >= 0)
        viewport()->update(QRect(0, y, viewport()->width(), m_rows.Sizes[row]));
}

QModelIndex TStringGrid::indexAt(const QPoint &point) const
{
    const QPoint cell = MouseCoord(point.x(), point.y());
    // A point on a line or past the cells gives an invalid index.
    return (cell.x() < 0 || cell.y() < 0) ? QModelIndex() : m_cells->index(cell.y(), cell.x());
}

QRect TStringGrid::visualRect(const QModelIndex &index) const
{
    return index.isValid() ? CellRect(index.column(), index.row()) : QRect();
}

void TStringGrid::scrollTo(const QModelIndex &index, ScrollHint)
{
    if (index.isValid())
        MakeVisible(index.column(), index.row());
}

void TStringGrid::keyboardSearch(const QString &)
{
    // A typed character edits a cell or is refused; it never searches.
}

void TStringGrid::MakeVisible(int col, int row)
{
    // Each axis moves First as little as needed; fixed or out-of-range indices leave it alone.
    const int top = m_rows.FirstToShow(row);
    const int left = m_cols.FirstToShow(col);
    if (top != m_rows.First || left != m_cols.First) {
        m_rows.First = top;
        m_cols.First = left;
        SyncScrollBars();
        updateEditorGeometries();
        viewport()->update();
        emit OnTopLeftChanged();
    }
}

void TStringGrid::SyncAxes()
{
    // Extents are the viewport's, so frame and scroll bars are excluded.
    m_cols.Extent = viewport()->width();
    m_rows.Extent = viewport()->height();
}

void TStringGrid::SyncScrollBars()
{
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    // The bars still signal their ranges (the scroll area shows and hides
    // them by those); their values echo the grid's and are not taken back.
    const QScopedValueRollback<bool> guard(m_syncingBars, true);
    // Bar values are cell indices, not pixels, from the fixed count to MaxFirst.
    v->setRange(FixedRows(), std::max(m_rows.MaxFirst(), FixedRows()));
    v->setPageStep(std::max(1, VisibleRowCount()));
    v->setSingleStep(1);
    v->setValue(m_rows.First);
    h->setRange(FixedCols(), std::max(m_cols.MaxFirst(), FixedCols()));
    h->setPageStep(std::max(1, VisibleColCount()));
    h->setSingleStep(1);
    h->setValue(m_cols.First);
}

void TStringGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // A current index matching the grid's cell is the echo of SyncSelection and is skipped.
    if (m_selfChange || !current.isValid() || (current.row() == m_row && current.column() == m_col))
        return;
    // Moved from outside the grid's own navigation: the editor's Tab, or
    // assistive technology setting the current cell.
    SetCurrentCell(current.column(), current.row());
    emit OnClick();
}

void TStringGrid::SyncSelection()
{
    const QScopedValueRollback<bool> guard(m_selfChange, true);
    QItemSelectionModel *sm = selectionModel();
    // With no scrolled row or column there is no cell to select, and the selection is left as it
    // was.
    if (!sm || ColCount() <= FixedCols() || RowCount() <= FixedRows())
        return;
    const QRect s = Selection();
    const QModelIndex current = m_cells->index(m_row, m_col);
    if (sm->currentIndex() != current)
        sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    // ClearAndSelect replaces the view's whole selection with the grid's rectangle.
    sm->select(QItemSelection(m_cells->index(s.top(), s.left()), m_cells->index(s.bottom(), s.right())),
               QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::ClampCurrent()
{
    const int fc = FixedCols();
    const int fr = FixedRows();
    // Upper bounds are raised to the lower ones, so clamp never gets a reversed range on a grid of
    // only fixed cells.
    m_col = std::clamp(m_col, fc, std::max(fc, ColCount() - 1));
    m_row = std::clamp(m_row, fr, std::max(fr, RowCount() - 1));
    m_anchorCol = std::clamp(m_anchorCol, fc, std::max(fc, ColCount() - 1));
    m_anchorRow = std::clamp(m_anchorRow, fr, std::max(fr, RowCount() - 1));
    m_cols.First = std::clamp(m_cols.First, fc, std::max(fc, m_cols.MaxFirst()));
    m_rows.First = std::clamp(m_rows.First, fr, std::max(fr, m_rows.MaxFirst()));
}

void TStringGrid::CountsChanged()
{
    // Fixed counts are cut first to leave a scrolled cell where there is one; extents then come
    // before ClampCurrent, since MaxFirst reads Extent.
    m_cols.FixedCount = std::clamp(m_cols.FixedCount, 0, std::max(0, ColCount() - 1));
    m_rows.FixedCount = std::clamp(m_rows.FixedCount, 0, std::max(0, RowCount() - 1));
    SyncAxes();
    ClampCurrent();
    SyncScrollBars();
    // Selection syncs after the current cell is clamped, so it never names a removed cell.
    SyncSelection();
    updateEditorGeometries();
    viewport()->update();
}

QPoint TStringGrid::ClientOrigin() const
{
    // The offset of the cell coordinates inside the widget, past its frame.
    return viewport()->geometry().topLeft();
}

void TStringGrid::updateGeometries()
{
    // Run by the view on its layout passes and after each resize, so extents and bar ranges follow
    // the viewport.
    SyncAxes();
    ClampCurrent();
    SyncScrollBars();
    QAbstractItemView::updateGeometries();
}

void TStringGrid::resizeEvent(QResizeEvent *e)
{
    QTableView::resizeEvent(e);
    updateGeometries();
}

// The pixel deltas are not applied; the viewport is repainted rather than shifted.
void TStringGrid::scrollContentsBy(int, int)
{
    // Scrolling goes by whole cells through the top row and left column.
    viewport()->update();
}
