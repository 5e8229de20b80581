// The grid: its look, its columns on the header, and the current record.
#include "DBGridEh.h"

#include "GridParts.h"

#include <QApplication>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace {

// A stored colour: $BBGGRR, or a system colour (high byte set) taken from
// the application's palette.
QColor StoredColor(quint32 v, QPalette::ColorRole systemRole)
{
    // The high byte marks a system colour: a value such as 0xFF000005 has it set, so the palette
    // role passed in is used and the low bytes are ignored.
    if (v & 0xFF000000u)
        return QApplication::palette().color(systemRole);
    // Otherwise the low three bytes are red, green and blue from the lowest byte up: 0x0000FF
    // gives red 255, green 0, blue 0.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Defaults for Color and FixedColor. Both have the system-colour byte set, so StoredColor takes
// Base and Button from the application palette.
constexpr quint32 clWindow = 0xFF000005;
constexpr quint32 clBtnFace = 0xFF00000F;
// The current row's tint and the grid lines.
const QColor kRowHighlight(0xCC, 0xDF, 0xF6);
const QColor kGridLine(0xC8, 0xD0, 0xD8);

} // namespace

// FColumns is built before FModel because the model keeps a pointer to the collection. The title
// row and the indicator column are the grid's own header views.
TDBGridEh::TDBGridEh(QWidget *parent)
    : QTableView(parent),
      FColumns(new TDBGridColumnsEh(this)),
      FModel(new TDBGridEhModel(FColumns, this)),
      FTitle(new TGridTitleEh(this)),
      FIndicator(new TGridIndicatorEh(this)),
      FColor(clWindow),
      FFixedColor(clBtnFace),
      FFooterColor(clWindow)
{
    // The headers are installed before the model is set. ApplyRowHeight and ApplyColumns later
    // size them through FTitle and FIndicator.
    setHorizontalHeader(FTitle);
    setVerticalHeader(FIndicator);
    // Titles sort and nominate; records are never selected whole.
    disconnect(FTitle, SIGNAL(sectionPressed(int)), this, SLOT(selectColumn(int)));
    disconnect(FTitle, SIGNAL(sectionEntered(int)), this, SLOT(_q_selectColumn(int)));
    disconnect(FIndicator, SIGNAL(sectionPressed(int)), this, SLOT(selectRow(int)));
    disconnect(FIndicator, SIGNAL(sectionEntered(int)), this, SLOT(_q_selectRow(int)));

    setModel(FModel);
    setItemDelegate(new TGridCellDelegateEh(this));
    // Cells never open editors; ReadOnly always answers true.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Selection is per cell, so a mouse drag or Shift+click spans a rectangle. Whole columns come
    // only from SelectColumns and the corner button.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(true); // the corner selects everything
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);
    setFrameShape(QFrame::NoFrame);

    // After every reset the header is laid out again from the columns, and then the current cell
    // is put back on the dataset's current row. This order matters because FollowDataSet looks up
    // the current section in the rebuilt mapping.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumns();
        FollowDataSet(FModel->currentRow());
    });
    connect(FModel, &TDataSetModel::currentRowChanged, this, &TDBGridEh::FollowDataSet);
    connect(FColumns, &TDBGridColumnsEh::ItemsChanged, this, &TDBGridEh::ColumnsChanged);
    connect(FColumns, &TDBGridColumnsEh::ItemChanged, this, &TDBGridEh::ApplyColumn);
    connect(FTitle, &QHeaderView::sectionClicked, this, &TDBGridEh::TitleClicked);
    connect(FTitle, &QHeaderView::sectionMoved, this, &TDBGridEh::SectionMoved);
    connect(FTitle, &QHeaderView::sectionResized, this, &TDBGridEh::SectionResized);
    // An indicator press makes that row current in the current section, or in section 0 when
    // CurrentSection gives -1.
    connect(FIndicator, &TGridIndicatorEh::RowPressed, this, [this](int row) {
        setCurrentIndex(FModel->index(row, std::max(0, CurrentSection())));
    });
    // The column passed on is null when the clicked section belongs to no column, which is the
    // case when the collection is empty and every field is shown.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit OnCellClick(ColumnOfSection(index.column()));
    });

    // These run once with the default colours and the initial font. Later changes come through
    // SetColor, SetFixedColor and changeEvent.
    ApplyColors();
    ApplyRowHeight();
}

TDBGridEh::~TDBGridEh()
{
    // The model's data link lets go of the source before the view goes.
    FModel->SetDataSource(nullptr);
}

TDataSource *TDBGridEh::DataSource() const
{
    return FModel->DataSource();
}

void TDBGridEh::SetDataSource(TDataSource *Value)
{
    // The same source again does nothing, so the model is not reset for no reason.
    if (Value == FModel->DataSource())
        return;
    FModel->SetDataSource(Value);
}

TDataSet *TDBGridEh::DataSet() const
{
    return FModel->DataSet();
}

// --- look -------------------------------------------------------------------------

void TDBGridEh::SetColor(quint32 Value)
{
    // An unchanged value does not rebuild the palette.
    if (Value == FColor)
        return;
    FColor = Value;
    ApplyColors();
}

void TDBGridEh::SetFixedColor(quint32 Value)
{
    if (Value == FFixedColor)
        return;
    FFixedColor = Value;
    ApplyColors();
}

void TDBGridEh::ApplyColors()
{
    // Every colour group gets the same roles, so the grid looks the same whether it is active,
    // inactive or disabled. The delegate reads Base, Text and AlternateBase from this palette.
    QPalette pal = palette();
    const QColor base = StoredColor(FColor, QPalette::Base);
    const QColor fixed = StoredColor(FFixedColor, QPalette::Button);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, base);
        pal.setColor(group, QPalette::Window, base);
        pal.setColor(group, QPalette::Button, fixed);
        pal.setColor(group, QPalette::ButtonText, Qt::black);
        pal.setColor(group, QPalette::Text, Qt::black);
        pal.setColor(group, QPalette::AlternateBase, kRowHighlight);
        pal.setColor(group, QPalette::Mid, kGridLine); // QTableView's grid lines
    }
    // Only the Inactive group gets its own highlight, a darker shade of the row tint. The delegate
    // uses it for selected cells while the grid lacks focus; the Active Highlight keeps the
    // palette's own value.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, kRowHighlight.darker(115));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(pal);
    setGridStyle(Qt::SolidLine);
    viewport()->update();
}

void TDBGridEh::SetTitleHeight(int Value)
{
    // Heights below one are ignored, as is a repeat of the current height.
    if (Value == FTitleHeight || Value < 1)
        return;
    FTitleHeight = Value;
    // TGridTitleEh::sizeHint reports the same height through TitleHeight. updateGeometries then
    // lays the viewport out again under the new title row.
    FTitle->setFixedHeight(FTitleHeight);
    updateGeometries();
}

int TDBGridEh::RowHeight() const
{
    // The indicator's default section size is the one height that every row takes.
    return FIndicator->defaultSectionSize();
}

void TDBGridEh::ApplyRowHeight()
{
    // One height for every row, from the font: nothing is measured per row.
    const int h = fontMetrics().height() + 3;
    // A minimum of 1 keeps the font-derived height from being raised to the header's minimum
    // section size. For example, a font 13 px high gives rows 16 px high.
    FIndicator->setMinimumSectionSize(1);
    FIndicator->setDefaultSectionSize(h);
    FTitle->setFont(font());
}

void TDBGridEh::changeEvent(QEvent *e)
{
    QTableView::changeEvent(e);
    // A font change recomputes the row height and the title font. A tooltip change is mirrored
    // into the accessible description.
    if (e->type() == QEvent::FontChange)
        ApplyRowHeight();
    else if (e->type() == QEvent::ToolTipChange)
        setAccessibleDescription(toolTip());
}

// --- columns on the header ------------------------------------------------------------

int TDBGridEh::SectionOfColumn(const TColumnEh *Column) const
{
    // The model keeps the section-to-column map. The result is -1 for a null column or for a
    // column whose field the dataset lacks.
    return FModel->SectionOfColumn(Column);
}

TColumnEh *TDBGridEh::ColumnOfSection(int Section) const
{
    return FModel->ColumnOfSection(Section);
}

void TDBGridEh::ColumnsChanged()
{
    // Columns added, removed, moved or bound anew: the model maps them
    // again. A title dragged by the user is still moving inside the header,
    // so that case waits for the event loop.
    if (FCurrentColumn && FColumns->IndexOf(FCurrentColumn) < 0)
        FCurrentColumn = nullptr;
    // FApplying is set while the grid itself changes the header, which includes SectionMoved
    // calling Move during a drag. A reset at that point would rebuild the header under the moving
    // section, so the rebuild is queued instead.
    if (FApplying) {
        QMetaObject::invokeMethod(this, [this] { FModel->RebuildColumns(); }, Qt::QueuedConnection);
        return;
    }
    FModel->RebuildColumns();
}

void TDBGridEh::ApplyColumns()
{
    // The model's columns are in display order: the header shows them in
    // that order, at the columns' widths, hidden where the column is.
    QScopedValueRollback<bool> guard(FApplying, true);
    // Each section is moved to the visual slot matching its number, so afterwards visual order
    // equals logical order, which SectionMoved relies on. For example, with visual order [2,0,1],
    // s=0 moves from slot 1 to 0, giving [0,2,1]; s=1 then moves from slot 2 to 1, giving [0,1,2].
    const int sections = FModel->columnCount();
    for (int s = 0; s < sections; ++s) {
        const int visual = FTitle->visualIndex(s);
        if (visual != s)
            FTitle->moveSection(visual, s);
        const TColumnEh *c = ColumnOfSection(s);
        // Sections without a column are shown at the default width.
        const bool visible = !c || c->Visible();
        FTitle->setSectionHidden(s, !visible);
        if (visible)
            FTitle->resizeSection(s, c ? c->Width() : GridEh::kDefaultColumnWidth);
    }
    FTitle->viewport()->update();
    viewport()->update();
}

void TDBGridEh::ApplyColumn(TColumnEh *Column)
{
    // A column whose field the dataset lacks has no section, so there is nothing to show.
    const int s = SectionOfColumn(Column);
    if (s < 0)
        return;
    // The guard marks these header changes as the grid's own, so SectionMoved and SectionResized
    // ignore them.
    QScopedValueRollback<bool> guard(FApplying, true);
    FTitle->setSectionHidden(s, !Column->Visible());
    if (Column->Visible())
        FTitle->resizeSection(s, Column->Width());
    FTitle->viewport()->update();
    viewport()->update();
}

void TDBGridEh::SectionMoved(int logical, int, int newVisual)
{
    // Moves made by ApplyColumns must not be written back into the collection.
    if (FApplying)
        return;
    // The user dragged a title: the collection follows the header.
    TColumnEh *c = ColumnOfSection(logical);
    if (!c)
        return;
    // Sections stood in display order before the drag, so the section
    // numbered newVisual is the column that stood where the title was
    // dropped: the dragged column takes its place in the collection, and
    // the model maps the new order once the header has finished moving.
    const TColumnEh *target = ColumnOfSection(newVisual);
    QScopedValueRollback<bool> guard(FApplying, true);
    // For example, with columns A, B and C at sections 0 to 2, dropping C where A stood gives
    // newVisual 0 and a target index of 0. Move(2,0) makes the order C, A, B, and the queued
    // rebuild then lines the header up again. When no column owns the target section, newVisual
    // itself is used as the index.
    FColumns->Move(c->Index(), target ? target->Index() : newVisual);
}

void TDBGridEh::SectionResized(int logical, int, int newSize)
{
    if (FApplying || newSize == 0) // 0: the section was hidden
        return;
    TColumnEh *c = ColumnOfSection(logical);
    if (!c)
        return;
    // For example, with MaxWidth 100 a drag to 140 keeps 100. The column stores 100, and the
    // queued ApplyColumn pulls the section back to 100 once the header has finished its resize.
    const int kept = c->ClampWidth(newSize);
    {
        QScopedValueRollback<bool> guard(FApplying, true);
        // The guard marks the width write as the grid's own, so resize signals it triggers are not
        // taken as the user's.
        c->SetWidth(kept);
    }
    if (kept != newSize) // beyond the maximum width: back to it
        QMetaObject::invokeMethod(
            this, [this, c] {
                // The column may have been removed from the collection before the queued call
                // runs.
                if (FColumns->IndexOf(c) >= 0) // still a column of this grid
                    ApplyColumn(c);
            },
            Qt::QueuedConnection);
}

QVector<int> TDBGridEh::VisibleSections() const
{
    QVector<int> out;
    const int sections = FModel->columnCount();
    // The loop walks visual positions, so the list comes out in screen order and skips hidden
    // sections. Copy, find and the trailing grid lines all use it.
    for (int visual = 0; visual < sections; ++visual) {
        const int s = FTitle->logicalIndex(visual);
        if (s >= 0 && !FTitle->isSectionHidden(s))
            out.push_back(s);
    }
    return out;
}

// --- current record -------------------------------------------------------------------

int TDBGridEh::CurrentSection() const
{
    // A current column takes precedence because its section number changes whenever the columns
    // are rebuilt. It gives -1 if the column is no longer mapped. Otherwise the remembered section
    // is used, or -1 when that section lies past the model's columns.
    if (FCurrentColumn)
        return SectionOfColumn(FCurrentColumn);
    return FCurrentSection < FModel->columnCount() ? FCurrentSection : -1;
}

int TDBGridEh::SelectedIndex() const
{
    const TColumnEh *c = SelectedColumn();
    return c ? c->Index() : -1;
}

void TDBGridEh::SetSelectedIndex(int Value)
{
    // A column with no section leaves both the current cell and the remembered column unchanged.
    const int s = SectionOfColumn(FColumns->Items(Value));
    if (s < 0)
        return;
    FCurrentColumn = FColumns->Items(Value);
    FCurrentSection = s;
    const int row = FModel->currentRow();
    // With no current record, the column is only remembered. It is used when a record becomes
    // current.
    if (row >= 0)
        setCurrentIndex(FModel->index(row, s));
}

TColumnEh *TDBGridEh::SelectedColumn() const
{
    return ColumnOfSection(CurrentSection());
}

TField *TDBGridEh::SelectedField() const
{
    return FModel->FieldOfSection(CurrentSection());
}

void TDBGridEh::FollowDataSet(int row)
{
    // Rows outside the model, including -1 for no current record, are ignored.
    if (row < 0 || row >= FModel->rowCount())
        return;
    // The current cell stays in the current section, or moves to section 0 when there is none.
    const QModelIndex index = FModel->index(row, std::max(0, CurrentSection()));
    if (!index.isValid())
        return;
    // FFollowing tells currentChanged not to push this row back to the dataset, which would
    // otherwise send the change back round to FollowDataSet.
    QScopedValueRollback<bool> guard(FFollowing, true);
    // A move of the dataset scrolls the rows only; the columns stay put.
    const int left = horizontalScrollBar()->value();
    if (currentIndex() != index)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
    horizontalScrollBar()->setValue(left);
}

void TDBGridEh::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // An invalid current index, such as during a reset, keeps the remembered column and section.
    if (current.isValid()) {
        FCurrentSection = current.column();
        FCurrentColumn = ColumnOfSection(current.column());
    }
    // Only a row change repaints the old and new rows in full for the row tint, and the indicator
    // for its arrow.
    if (previous.row() != current.row()) {
        UpdateRow(previous.row());
        UpdateRow(current.row());
        FIndicator->viewport()->update();
    }
    // Only moves made in the grid itself move the dataset; moves arriving from the dataset are
    // skipped through FFollowing.
    if (!FFollowing && current.isValid())
        FModel->setCurrentRow(current.row()); // the dataset follows the grid
}

void TDBGridEh::UpdateRow(int row)
{
    if (row < 0)
        return;
    // The repaint covers the row's strip across the whole viewport width.
    viewport()->update(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
}

void TDBGridEh::paintEvent(QPaintEvent *e)
{
    QTableView::paintEvent(e);
    // The column lines run on below the last row.
    const int rows = FModel->rowCount();
    // bottom is the viewport y just below the last row, or 0 when there are no rows. Nothing is
    // drawn when the rows already reach the bottom of the viewport.
    const int bottom = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    if (!showGrid() || bottom >= viewport()->height() || rows < 0)
        return;
    QPainter p(viewport());
    p.setPen(QPen(palette().color(QPalette::Mid), 0));
    for (int s : VisibleSections()) {
        // x is each visible column's right edge, where QTableView draws its own vertical line. The
        // line is extended from bottom down to the foot of the viewport.
        const int x = columnViewportPosition(s) + columnWidth(s) - 1;
        if (x >= 0 && x < viewport()->width())
            p.drawLine(x, std::max(bottom, 0), x, viewport()->height());
    }
}

// --- titles --------------------------------------------------------------------------------

void TDBGridEh::TitleClicked(int section)
{
    // The modifiers are read from the application at click time, since sectionClicked carries
    // none.
    const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
    if (mods & (Qt::ControlModifier | Qt::ShiftModifier)) {
        SelectColumns(section, mods);
        return;
    }
    // A plain click sets the anchor that a later Shift+click extends from.
    FColumnAnchor = section;
    emit OnTitleClick(ColumnOfSection(section));
}

void TDBGridEh::SelectColumns(int section, Qt::KeyboardModifiers modifiers)
{
    const int rows = FModel->rowCount();
    // With no rows there is nothing to select.
    if (rows == 0)
        return;
    auto columnRange = [&](int s) { return QItemSelection(FModel->index(0, s), FModel->index(rows - 1, s)); };
    QItemSelection sel;
    // Shift with an anchor selects every section between the two in visual order, whichever was
    // clicked first. For example, an anchor at visual 4 and a click at visual 1 both select visual
    // positions 1 to 4.
    if ((modifiers & Qt::ShiftModifier) && FColumnAnchor >= 0) {
        int a = FTitle->visualIndex(FColumnAnchor), b = FTitle->visualIndex(section);
        if (a > b)
            std::swap(a, b);
        for (int v = a; v <= b; ++v)
            sel.merge(columnRange(FTitle->logicalIndex(v)), QItemSelectionModel::Select);
    } else {
        sel = columnRange(section);
        FColumnAnchor = section;
    }
    // Ctrl alone toggles: a column that is already selected is deselected. Ctrl+Shift always
    // selects.
    const bool toggle = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::ShiftModifier);
    const auto command = toggle && selectionModel()->isColumnSelected(section, QModelIndex())
                             ? QItemSelectionModel::Deselect
                             : QItemSelectionModel::Select;
    // Without Ctrl, the new columns replace the whole selection.
    if (!(modifiers & Qt::ControlModifier))
        selectionModel()->clearSelection();
    selectionModel()->select(sel, command);
}
