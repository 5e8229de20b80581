// TColGrid: a string grid whose columns are described by definitions
// (TGridColumns): header text, colours, fonts and alignments, read-only
// columns, numeric, money and capitals formats, tick cells ("True" and
// "False"), tick-box, colour-button and button cells, and floating editors
// laid over the current cell while the user types. On top of the string
// grid it adds a row indicator, deletion of rows left blank, insert, post,
// delete and update requests the application may veto, the cell file,
// scrolling while something is dragged over it, a highlight colour for the
// selected row, and wheel navigation.
//
// Assistive technology reads it as a table; tick and tick-box cells read as
// check boxes, checked when their text is exactly "True". The owner gives the
// grid its accessible name.
#pragma once

#include "GridCanvas.h"
#include "GridColumns.h"
#include "GridImages.h"
#include "StringGrid.h"

#include <functional>

class TColGrid : public TStringGrid
{
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool ShowIndicators READ ShowIndicators WRITE SetShowIndicators)
    Q_PROPERTY(bool DeleteBlankRows READ DeleteBlankRows WRITE SetDeleteBlankRows)
    Q_PROPERTY(bool AutomaticScrolling READ AutomaticScrolling WRITE SetAutomaticScrolling)
    Q_PROPERTY(bool RowHighlight READ RowHighlight WRITE SetRowHighlight)

public:
    // Veto events: the handler may clear Accept (it starts true).
    using TDBActionEvent = std::function<void(TColGrid *Sender, bool &Accept)>;
    // A typed key about to start editing; the handler may change it.
    using TEditingEvent = std::function<void(TColGrid *Sender, QChar &Key)>;
    // The wheel: the handler sets Handled when it has dealt with it.
    using TMouseWheelUpDownEvent =
        std::function<void(TColGrid *Sender, Qt::KeyboardModifiers Shift, const QPoint &MousePos, bool &Handled)>;

    explicit TColGrid(QWidget *parent = nullptr);
    ~TColGrid() override;

    TGridColumns *Columns() const { return FColumns; }
    // Copies the definitions of Value (an empty collection empties Columns).
    void SetColumns(const TGridColumns &Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool ShowIndicators() const { return FShowIndicators; }
    void SetShowIndicators(bool Value);
    bool DeleteBlankRows() const { return FDeleteBlank; }
    void SetDeleteBlankRows(bool Value);
    bool AutomaticScrolling() const { return fAutomaticScrolling; }
    void SetAutomaticScrolling(bool Value);
    bool RowHighlight() const { return FRowHighlight; }
    void SetRowHighlight(bool Value);
    // Write-only in use: an OnSetupCell handler sets it to keep its own
    // brush over the column colour. Reset before each cell is drawn.
    void SetColorButton(bool Value) { FColorButton = Value; }
    // The indicator the current row shows: 0 arrow, 1 edit mark, 2 insert mark.
    int Action() const { return FAction; }

    TDBActionEvent OnRequestInsert() const { return FOnRequestInsert; }
    void SetOnRequestInsert(TDBActionEvent Handler) { FOnRequestInsert = std::move(Handler); }
    TDBActionEvent OnRequestPost() const { return FOnRequestPost; }
    void SetOnRequestPost(TDBActionEvent Handler) { FOnRequestPost = std::move(Handler); }
    TDBActionEvent OnRequestDelete() const { return FOnRequestDelete; }
    void SetOnRequestDelete(TDBActionEvent Handler) { FOnRequestDelete = std::move(Handler); }
    TDBActionEvent OnRequestUpdate() const { return FOnRequestUpdate; }
    void SetOnRequestUpdate(TDBActionEvent Handler) { FOnRequestUpdate = std::move(Handler); }
    TEditingEvent OnStartEdit() const { return FOnStartEdit; }
    void SetOnStartEdit(TEditingEvent Handler) { FOnStartEdit = std::move(Handler); }
    TMouseWheelUpDownEvent OnMouseWheelDown() const { return FOnMouseWheelDown; }
    void SetOnMouseWheelDown(TMouseWheelUpDownEvent Handler) { FOnMouseWheelDown = std::move(Handler); }
    TMouseWheelUpDownEvent OnMouseWheelUp() const { return FOnMouseWheelUp; }
    void SetOnMouseWheelUp(TMouseWheelUpDownEvent Handler) { FOnMouseWheelUp = std::move(Handler); }

    // Key handling before the string grid's own: hides floaters, deletes a
    // row left blank, adds a row below the last, asks for insert, delete and
    // post. Sets Key to 0 when the string grid is to ignore it.
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    // The typed-character filter: read-only grid and columns, number
    // columns, tick toggling with the space bar, capitals; then the floater
    // and StartEdit. Sets Key to 0 when refused; returns true when a
    // floating editor took the character.
    bool KeyPress(QChar &Key);
    // Hands a typed character to every visible, enabled floater. Returns
    // true when one took it.
    bool StartEdit(QChar Key);
    // Leaves row ARow: the indicator becomes the arrow; true when the row is
    // kept (DeleteBlankRows off, or some cell holds text).
    bool LeaveRow(int ARow);
    // A blank row at ARow; the indicator becomes the insert mark.
    void InsertRow(int ARow);
    // Row deletion: the rows below move up and the last is emptied; the row
    // count drops unless only one data row is left.
    void DeleteRow(int ARow) override;
    // Empties every cell from column 1 and row 1 (freeing the objects when
    // FreeObjects); with DeleteBlankRows, leaves one data row.
    void Clear(bool FreeObjects);
    void ClearObjects(bool FreeObjects);
    void ClearAll(bool FreeObjects);
    // The cell file. Errors are ECellFileError (CellFile.h); a failed load
    // keeps the cells read before the bad line.
    void SaveToFile(const QString &Filename) const;
    void LoadFromFile(const QString &Filename);

    virtual void ShowFloater(int ACol, int ARow, const QRect &Rect, ColGridTypes::TGridDrawState State);
    virtual void RequestInsert(bool &Accept);
    virtual void RequestPost(bool &Accept);
    virtual void RequestDelete(bool &Accept);
    virtual void RequestUpdate(bool &Accept);

    // The definition of column ACol, or nullptr beyond the collection.
    TGColumn *Definition(int ACol) const;

public slots:
    // A floating editor's result: if RequestUpdate accepts, the current
    // cell's text becomes Value.
    void UpdateValue(const QString &Value);
    // Sets the current cell's text directly (an editor that bypasses UpdateValue).
    void SetCurrentCellText(const QString &Value);

signals:
    // After a cell is drawn, whether or not default drawing is on. Connect
    // directly: the canvas lives only during the paint.
    void OnDrawCell(TGridCanvas *Canvas, int ACol, int ARow, QRect Rect, ColGridTypes::TGridDrawState State);
    // Before a cell is drawn: may change the canvas and call SetColorButton;
    // Value is a copy of the cell's text.
    void OnSetupCell(TGridCanvas *Canvas, int ACol, int ARow, QRect Rect, QString Value,
                     ColGridTypes::TGridDrawState State);
    void OnMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    bool CanEditShow() const override;
    void DrawCell(TGridCanvas &canvas, int ACol, int ARow, const QRect &ARect,
                  ColGridTypes::TGridDrawState AState) override;
    bool EditorKey(QWidget *editor, QKeyEvent *e) override;
    // The grid's or the column's ReadOnly makes the in-place editor read-only.
    bool CellReadOnly(int ACol, int ARow) const override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;

private:
    void PaintCell(TGridCanvas &canvas, int ACol, int ARow, const QRect &ARect, ColGridTypes::TGridDrawState AState);
    void ToggleCell(int ACol, int ARow);
    void HideFloaters(bool keepFocused);
    void DragScroll(const QPoint &clientPos);
    // The horizontal bar's commands become Left and Right keys (a released
    // thumb: Left in the left half of the grid's width, else Right).
    void HorizontalScrollAction(int action);
    void HorizontalThumbReleased();
    void SendHorizontalKey(int key);
    void QueueNumberWarning();
    void ShowNumberWarnings();
    bool IsCheckCell(int ACol, int ARow) const;

    TGridColumns *FColumns;
    TGridImageList FIndicators;
    int FAction = 0;
    bool FReadOnly = false;
    TDBActionEvent FOnRequestInsert;
    TDBActionEvent FOnRequestPost;
    TDBActionEvent FOnRequestDelete;
    TDBActionEvent FOnRequestUpdate;
    TEditingEvent FOnStartEdit;
    bool FShowIndicators = true;
    bool FDeleteBlank = true;
    TGridImageList FButtonImages;
    bool FColorButton = false;
    bool fAutomaticScrolling = true;
    bool FRowHighlight = true;
    TMouseWheelUpDownEvent FOnMouseWheelDown;
    TMouseWheelUpDownEvent FOnMouseWheelUp;
    // Bad numbers found while painting, warned about once painting is over.
    int FPendingWarnings = 0;
};
