// The grid's own copy of a selection, its find, its keys and its menu.
#include "DBGridEh.h"

#include "GridFindDialog.h"
#include "GridParts.h"

#include <WaitCursor.h>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <climits>

// --- copy and find ----------------------------------------------------------------------------

QString TDBGridEh::SelectionText() const
{
    // The result is empty when there is no dataset or no rows.
    TDataSet *ds = DataSet();
    if (!ds || FModel->rowCount() == 0)
        return QString();
    QItemSelection sel = selectionModel()->selection();
    // With nothing selected, the current cell alone is copied.
    if (sel.isEmpty() && currentIndex().isValid())
        sel.select(currentIndex(), currentIndex());
    if (sel.isEmpty())
        return QString();
    // top and bottom bound every range, and used marks each model column that any range touches.
    int top = INT_MAX, bottom = -1;
    QVector<bool> used(FModel->columnCount(), false);
    for (const QItemSelectionRange &r : sel) {
        top = std::min(top, r.top());
        bottom = std::max(bottom, r.bottom());
        for (int c = r.left(); c <= r.right(); ++c)
            used[c] = true;
    }
    QVector<int> columns;
    // Columns are kept in screen order and only while visible, so a hidden column is never copied.
    for (int s : VisibleSections())
        if (used[s])
            columns.push_back(s);
    // The rows and columns give a bounding box. selected tells GridText which cells inside that
    // box belong to one of the ranges.
    auto selected = [&sel](int row, int column) {
        for (const QItemSelectionRange &r : sel)
            if (row >= r.top() && row <= r.bottom() && column >= r.left() && column <= r.right())
                return true;
        return false;
    };
    // Text comes straight from the dataset's display text by field number, not through the model.
    auto text = [this, ds](int row, int column) { return ds->DisplayTextAt(row, FModel->FieldIndexOfSection(column)); };
    return GridText::SelectionText(top, bottom, columns, selected, text);
}

void TDBGridEh::CopySelection()
{
    WaitCursor hourglass;
    const QString text = SelectionText();
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

bool TDBGridEh::FindText(const QString &What, const GridText::FindOptions &Options, bool CurrentColumnOnly)
{
    TDataSet *ds = DataSet();
    if (!ds || What.isEmpty())
        return false;
    // The search columns are either the current section alone (0 when there is none) or every
    // visible section in screen order. fields maps each search column to its dataset field.
    const QVector<int> columns = CurrentColumnOnly ? QVector<int>{std::max(0, CurrentSection())} : VisibleSections();
    QVector<int> fields;
    for (int s : columns)
        fields.push_back(FModel->FieldIndexOfSection(s));
    GridText::Cell from;
    if (currentIndex().isValid())
        from = {currentIndex().row(), int(columns.indexOf(currentIndex().column()))};
    WaitCursor hourglass;
    const GridText::Cell found = GridText::FindNext(FModel->rowCount(), int(columns.size()), from, Options.forward,
        [&](int row, int column) {
            return GridText::CellMatches(ds->DisplayTextAt(row, fields[column]), What, Options);
        });
    if (!found.valid())
        return false;
    // found.column is a search-column position, which is turned back into a model section here.
    const QModelIndex index = FModel->index(found.row, columns[found.column]);
    setCurrentIndex(index);
    scrollTo(index);
    return true;
}

void TDBGridEh::ShowFindDialog()
{
    // The dialog is created on first use and then kept, with the grid as its parent.
    if (!FFindDialog)
        FFindDialog = new TGridFindDialogEh(this);
    FFindDialog->show();
    FFindDialog->raise();
    FFindDialog->activateWindow();
    FFindDialog->TextEdit()->setFocus();
    FFindDialog->TextEdit()->selectAll();
}

void TDBGridEh::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Copy)) {
        CopySelection();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Find)) {
        ShowFindDialog();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) { // refused: the grid is read-only
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TDBGridEh::contextMenuEvent(QContextMenuEvent *e)
{
    // A popup menu that has been set replaces the view's default handling. Through QPointer, a
    // menu that has been deleted reads as null.
    if (FPopupMenu) {
        FPopupMenu->popup(e->globalPos());
        e->accept();
        return;
    }
    QTableView::contextMenuEvent(e);
}
