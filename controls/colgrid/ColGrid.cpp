// The column grid's set-up, properties, rows, requests and cell file.
#include "ColGrid.h"

#include "CellFile.h"
#include "ColGridStyles.h"
#include "StringGridModel.h"

#include <QScrollBar>

using namespace ColGridTypes;
using namespace ColGridStyles;

// The base string grid is built first, so its Cells() store exists when the body hands it the two
// callbacks below. The column collection is created with the grid as its parent, and the indicator
// and button image lists are taken from GridImages.
TColGrid::TColGrid(QWidget *parent)
    : TStringGrid(parent)
    , FColumns(new TGridColumns(this))
    , FIndicators(GridImages::Indicators())
    , FButtonImages(GridImages::ButtonImages())
{
    SetDefaultRowHeight(16);
    // Column 0 is narrowed to 10 pixels; every other column keeps the base grid's width.
    SetColWidth(0, 10);
    SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing | goTabs);
    SetScrollBars(ssBoth);
    // Both lambdas capture this, so the destructor clears them. The title callback gives an empty
    // string for a column with no definition.
    Cells()->SetCheckCells([this](int col, int row) { return IsCheckCell(col, row); });
    Cells()->SetColumnTitles([this](int col) {
        const TGColumn *def = Definition(col);
        return def ? def->Title() : QString();
    });
    // The widget and its viewport both accept drops, so drag events reach dragEnterEvent,
    // dragMoveEvent and the event() override, which all lead to DragScroll.
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The horizontal bar's commands act once the bar has scrolled.
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &TColGrid::HorizontalScrollAction,
            Qt::QueuedConnection);
    // Because the connection is queued, a released thumb becomes one Left or Right key only after
    // the bar has settled on its value.
    connect(horizontalScrollBar(), &QScrollBar::sliderReleased, this, &TColGrid::HorizontalThumbReleased,
            Qt::QueuedConnection);
}

TColGrid::~TColGrid()
{
    // The cells outlive this part of the grid; they must not ask it about
    // check cells while the view is taken down.
    Cells()->SetCheckCells(nullptr);
    Cells()->SetColumnTitles(nullptr);
}

void TColGrid::SetColumns(const TGridColumns &Value)
{
    // Only the definitions are replaced: FColumns keeps pointing at the same collection, so a
    // pointer taken from Columns() still refers to the grid's columns.
    FColumns->Assign(Value);
}

void TColGrid::SetReadOnly(bool Value)
{
    // The flag is only stored. KeyDown, KeyPress and CellReadOnly read it the next time they run,
    // so no repaint is needed.
    FReadOnly = Value;
}

void TColGrid::SetShowIndicators(bool Value)
{
    // The grid repaints only on a real change, because PaintCell draws the indicator.
    if (Value == FShowIndicators)
        return;
    FShowIndicators = Value;
    viewport()->update();
}

void TColGrid::SetDeleteBlankRows(bool Value)
{
    // The flag is only stored; it takes effect at the next LeaveRow, Clear or ClearAll.
    FDeleteBlank = Value;
}

void TColGrid::SetAutomaticScrolling(bool Value)
{
    fAutomaticScrolling = Value;
}

void TColGrid::SetRowHighlight(bool Value)
{
    if (Value == FRowHighlight)
        return;
    FRowHighlight = Value;
    viewport()->update();
}

TGColumn *TColGrid::Definition(int ACol) const
{
    return FColumns->GetColumn(ACol);
}

bool TColGrid::IsCheckCell(int ACol, int ARow) const
{
    const TGColumn *def = Definition(ACol);
    // A tick cell needs a definition, must lie outside the fixed rows and columns, and must have
    // the check or check-box style. For example, with one fixed row, row 0 is never a tick cell,
    // even in a cbsCheck column.
    return def && ARow >= FixedRows() && ACol >= FixedCols()
           && (def->ButtonStyle() == cbsCheck || def->ButtonStyle() == cbsCheckBox);
}

bool TColGrid::CanEditShow() const
{
    const TGColumn *def = Definition(Col());
    // Only cbsCheck hides the in-place editor, because those cells change through the space bar or
    // a click (ToggleCell). cbsCheckBox cells fall through to the base rule.
    if (def && Row() >= FixedRows() && Col() >= FixedCols() && def->ButtonStyle() == cbsCheck)
        return false;
    return TStringGrid::CanEditShow();
}

bool TColGrid::CellReadOnly(int ACol, int) const
{
    const TGColumn *def = Definition(ACol);
    // The row is ignored: read-only applies to a whole column, or to the whole grid.
    return FReadOnly || (def && def->ReadOnly());
}

// ---- Rows --------------------------------------------------------------------

bool TColGrid::LeaveRow(int ARow)
{
    // The indicator is reset to the arrow whether or not the row is kept. The result is false only
    // when DeleteBlankRows is on and no cell of ARow has text; callers then delete that row.
    FAction = GridImages::Arrow;
    viewport()->update();
    return !FDeleteBlank || Cells()->RowHasText(ARow);
}

void TColGrid::InsertRow(int ARow)
{
    InsertBlankRow(ARow);
    FAction = GridImages::InsertMark;
    viewport()->update();
}

void TColGrid::DeleteRow(int ARow)
{
    // The always-shown editor would sit on a row that moves under it.
    const bool alwaysShow = Options() & goAlwaysShowEditor;
    // The option is cleared only if it was set, and is put back only in that case, so a grid
    // without it is left untouched.
    if (alwaysShow)
        SetOptions(Options() & ~TGridOptions(goAlwaysShowEditor));
    TStringGrid::DeleteRow(ARow);
    if (alwaysShow)
        SetOptions(Options() | goAlwaysShowEditor);
}

void TColGrid::Clear(bool FreeObjects)
{
    // Clearing starts at column 1 and row 1, which leaves column 0 and row 0 alone; ClearAll
    // starts at 0,0. With DeleteBlankRows on, the grid shrinks to the fixed rows plus one empty
    // data row.
    Cells()->ClearCells(1, 1, true, true, FreeObjects);
    if (FDeleteBlank)
        SetRowCount(FixedRows() + 1);
}

void TColGrid::ClearObjects(bool FreeObjects)
{
    // The range is the same as Clear's, but the first flag is false and the row count never
    // changes.
    Cells()->ClearCells(1, 1, false, true, FreeObjects);
}

void TColGrid::ClearAll(bool FreeObjects)
{
    Cells()->ClearCells(0, 0, true, true, FreeObjects);
    if (FDeleteBlank)
        SetRowCount(FixedRows() + 1);
}

void TColGrid::SaveToFile(const QString &Filename) const
{
    CellFile::Save(*Cells(), FixedRows(), Filename);
}

void TColGrid::LoadFromFile(const QString &Filename)
{
    // The cells are emptied first without freeing objects, so after a load the grid holds only
    // what the file supplied, up to any bad line.
    Clear(false);
    CellFile::Load(*Cells(), FixedRows(), Filename);
}

// ---- Requests ----------------------------------------------------------------

void TColGrid::RequestInsert(bool &Accept)
{
    // Accept starts true and only the handler can clear it. The blank row goes in at the current
    // row only when the request is accepted.
    Accept = true;
    if (FOnRequestInsert)
        FOnRequestInsert(this, Accept);
    if (Accept)
        InsertRow(Row());
}

void TColGrid::RequestPost(bool &Accept)
{
    Accept = true;
    if (FOnRequestPost)
        FOnRequestPost(this, Accept);
    if (Accept) {
        // An accepted post only returns the indicator to the arrow; no cell is written here.
        FAction = GridImages::Arrow;
        viewport()->update();
    }
}

void TColGrid::RequestDelete(bool &Accept)
{
    Accept = true;
    if (FOnRequestDelete)
        FOnRequestDelete(this, Accept);
    if (Accept)
        DeleteRow(Row());
}

void TColGrid::RequestUpdate(bool &Accept)
{
    // RequestUpdate only asks the question; UpdateValue is the one that writes the cell.
    Accept = true;
    if (FOnRequestUpdate)
        FOnRequestUpdate(this, Accept);
}

void TColGrid::UpdateValue(const QString &Value)
{
    bool accept = true;
    // A floater's result lands in the current cell only if it is not vetoed. SetCurrentCellText
    // skips this request entirely.
    RequestUpdate(accept);
    if (accept)
        SetCell(Col(), Row(), Value);
}

void TColGrid::SetCurrentCellText(const QString &Value)
{
    SetCell(Col(), Row(), Value);
}
