// TDBGridEh: the data grid. A QTableView over a data source's dataset whose
// columns come from a column collection (TDBGridColumnsEh): each column shows
// one field, with its own title, width, maximum width, alignment and
// visibility, in the collection's order. Read-only; the current row follows
// the dataset's current record and moves it; the user may drag titles to
// reorder columns, resize them up to their maximum width, select rectangles,
// whole columns (Ctrl or Shift and a title click) or everything (the corner
// or Ctrl+A), copy the selection with Ctrl+C and find text with Ctrl+F.
//
// Rows have one fixed height and the model answers from the dataset's
// columns directly, so a grid over a million records scrolls and refilters
// without measuring rows.
#pragma once

#include "ColumnsEh.h"
#include "GridText.h"

#include <DataSource.h>

#include <QPointer>
#include <QTableView>

#include <QMenu>
class TDBGridEhModel;
class TGridTitleEh;
class TGridIndicatorEh;
class TGridFindDialogEh;

class TDBGridEh : public QTableView
{
    Q_OBJECT
public:
    explicit TDBGridEh(QWidget *parent = nullptr);
    ~TDBGridEh() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *Value);
    TDataSet *DataSet() const;

    TDBGridColumnsEh *Columns() const { return FColumns; }

    // Colours as stored values ($BBGGRR or a system colour).
    quint32 Color() const { return FColor; }
    void SetColor(quint32 Value);
    quint32 FixedColor() const { return FFixedColor; }
    void SetFixedColor(quint32 Value);
    quint32 FooterColor() const { return FFooterColor; } // kept; the grid shows no footer rows
    void SetFooterColor(quint32 Value) { FFooterColor = Value; }

    int TitleHeight() const { return FTitleHeight; }
    void SetTitleHeight(int Value);
    int RowHeight() const;

    // The grid only shows data; ReadOnly is kept for callers that ask.
    bool ReadOnly() const { return true; }

    // The menu a right click opens (not owned).
    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *Value) { FPopupMenu = Value; }

    // The current column: its display position, the column and its field.
    int SelectedIndex() const;
    void SetSelectedIndex(int Value);
    TColumnEh *SelectedColumn() const;
    TField *SelectedField() const;

    // The model column of a column (its display position among the columns
    // whose field the dataset has), or -1.
    int SectionOfColumn(const TColumnEh *Column) const;
    TColumnEh *ColumnOfSection(int Section) const;

    // The selection as TAB-separated lines, as Ctrl+C puts it on the clipboard.
    QString SelectionText() const;
    void CopySelection();
    // Finds text from the current cell on, in the visible columns (or only
    // the current one) and makes the cell found current. False when none.
    bool FindText(const QString &What, const GridText::FindOptions &Options, bool CurrentColumnOnly = false);
    void ShowFindDialog();
    TGridFindDialogEh *FindDialog() const { return FFindDialog; }

signals:
    // A click on a data cell; the column is the clicked cell's.
    void OnCellClick(TColumnEh *Column);
    // A click on a title (without Ctrl or Shift, which select columns).
    void OnTitleClick(TColumnEh *Column);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void ColumnsChanged();
    void ApplyColumns();
    void ApplyColumn(TColumnEh *Column);
    int CurrentSection() const;
    void ApplyColors();
    void ApplyRowHeight();
    void FollowDataSet(int row);
    void UpdateRow(int row);
    void TitleClicked(int section);
    void SelectColumns(int section, Qt::KeyboardModifiers modifiers);
    void SectionMoved(int logical, int oldVisual, int newVisual);
    void SectionResized(int logical, int oldSize, int newSize);
    QVector<int> VisibleSections() const;

    TDBGridColumnsEh *FColumns;
    TDBGridEhModel *FModel;
    TGridTitleEh *FTitle;
    TGridIndicatorEh *FIndicator;
    TGridFindDialogEh *FFindDialog = nullptr;
    QPointer<QMenu> FPopupMenu;
    quint32 FColor;
    quint32 FFixedColor;
    quint32 FFooterColor;
    int FTitleHeight = 18;
    TColumnEh *FCurrentColumn = nullptr; // the current cell's column
    int FCurrentSection = 0;   // the current cell's model column, when no column owns it
    int FColumnAnchor = -1;    // the section a Shift+title click extends from
    bool FApplying = false;    // header changes made by the grid itself
    bool FFollowing = false;   // a current-row change coming from the dataset
};
