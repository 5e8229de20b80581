// The data-aware list behind the lookup controls' drop-down: it shows a
// window of consecutive records of a list dataset, one record per row and
// one column per list field, marks the row whose key field equals the
// current key value, and moves the list dataset's current record as the
// user steps, clicks, scrolls or types a prefix. It never copies anything
// into another dataset itself, and it reads only the data link's window of
// records, never the whole dataset.
//
// TMMPopupGrid is the same list as a top-level popup window that the lookup
// memos drop down under themselves; it never takes the activation (and so
// never the focus) from the control that opened it.
#pragma once

#include "LookupLogic.h"
#include "LookupTypes.h"

#include <DataSource.h>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>

class QScrollBar;
class QTimer;
class TDBLookControl;

// The link from a list control to its list dataset's data source.
class TListSrcLink : public TDataLink
{
public:
    explicit TListSrcLink(TDBLookControl *control) : FDBLookControl(control) {}

    // The owning control; none while it is being destroyed.
    TDBLookControl *FDBLookControl;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void LayoutChanged() override;
};

// Key field, list fields, key value and typed search of a list control.
class TDBLookControl : public QWidget
{
    Q_OBJECT
public:
    explicit TDBLookControl(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~TDBLookControl() override;

    QString KeyField() const { return FKeyFieldName; }
    // Raises the dataset's field-not-found error when the list dataset
    // lacks it (the list stays inactive).
    void SetKeyField(const QString &Value);
    // Field names separated by ';'; empty shows the key field.
    QString ListField() const { return FListFieldName; }
    void SetListField(const QString &Value);
    int ListFieldIndex() const { return FListFieldIndex; }
    void SetListFieldIndex(int Value);
    TDataSource *ListSource() const;
    void SetListSource(TDataSource *Value);

    // Locates Value exactly in the key field and makes the key value that
    // of whatever record is then current.
    void EntryLocate(const QVariant &Value);

    // Resolved state, for owners and tests.
    bool ListActive() const { return FListActive; }
    TField *KeyFieldObject() const { return FKeyField; }
    TField *ListFieldObject() const { return FListField; }
    QList<TField *> ListFields() const { return FListFields; }
    QString SearchText() const { return FSearchText; }

protected:
    virtual void KeyValueUpdated() {}
    virtual void RebuildListFields();
    virtual void ListDataChanged() {}
    // Makes V the key value; the list box repaints and fires OnClick.
    virtual void ChooseKeyValue(const QVariant &V) = 0;

    // Typed prefix search on the list field (ftString data fields only),
    // with one two-second window shared by every list control.
    void IncrementalSearch(QChar Key);
    TListSrcLink *ListLink() const { return FListLink.get(); }

    std::unique_ptr<TListSrcLink> FListLink;
    QString FKeyFieldName;
    QString FListFieldName;
    int FListFieldIndex = 0;
    TField *FKeyField = nullptr;
    TField *FListField = nullptr;
    QList<TField *> FListFields;
    QVariant FKeyValue;
    QString FSearchText;
    bool FListActive = false;
    bool FFocused = false;

private:
    friend class TListSrcLink;
    // The moment of the last typed-search key of any list control.
    static Lookup::TickWindow &SharedSearchTick();
};

// The list box: rows, painting, keys, mouse, scrolling.
class TDBSpecialListBox : public TDBLookControl
{
    Q_OBJECT
public:
    explicit TDBSpecialListBox(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~TDBSpecialListBox() override;

    QVariant KeyValue() const { return FKeyValue; }
    void SetKeyValue(const QVariant &Value);
    // Display text of the list field at the key value.
    QString SelectedItem() const { return FSelectedItem; }
    // Rows of the list, clamped to 1..100; sets the height to fit them.
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // Background, stored $BBGGRR or a system colour (clWindow by default).
    quint32 Color() const { return FColor; }
    void SetColor(quint32 Value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);

    // Sets position and size; the height snaps to whole rows.
    void SetBounds(int Left, int Top, int Width, int Height);

    // Height of one row, and of the frame around the rows.
    int RowHeight() const;
    virtual int BorderHeight() const;
    // The rows' area (inside the frame, left of the scroll bar).
    QRect ClientRect() const;

    // The window of records shown: current record's row and the rows filled.
    int RecordIndex() const { return FRecordIndex; }
    int RecordCount() const { return FRecordCount; }
    bool Tracking() const { return FTracking; }
    // The display text of a shown row, all list fields joined by blanks.
    QString RowText(int Row) const;
    // The shown row at the key value, or -1.
    int SelectedRow() { return KeyRowIndex(); }

    // Key handling, also used by owners that keep the focus themselves
    // (Page Up/Down, Home, End, arrows); returns whether the key was one.
    bool ListKeyDown(int Key);
    // Character handling: the typed prefix search.
    void ListKeyPress(QChar Key);
    // Scroll-bar commands.
    void ScrollCommand(Lookup::TScrollCommand Command, int ThumbPosition = 0);
    QScrollBar *ScrollBar() const { return FScrollBar; }
    // One auto-scroll step (what each tick of the timer runs).
    void ScrollStep();
    bool TimerActive() const { return FTimerActive; }
    int ScrollTimerInterval() const;

signals:
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint &Pos);
    void OnMouseMove(Qt::KeyboardModifiers Shift, const QPoint &Pos);
    void OnMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint &Pos);

protected:
    void KeyValueUpdated() override;
    void RebuildListFields() override;
    void ListDataChanged() override;
    void ChooseKeyValue(const QVariant &V) override;
    // Whether the focus rectangle is drawn round the selected row.
    virtual bool ShowsFocus() const;

    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool event(QEvent *e) override;
    // Takes the focus on a press; false when it did not arrive.
    virtual bool TakeFocus();

    // Re-applies the current height after a font or frame change.
    void ReapplyHeight();
    void StopTracking();

    int FRecordIndex = 0;
    int FRecordCount = 0;
    int FRowCount = 1;
    TBorderStyle FBorderStyle = bsSingle;
    bool FPopup = false;
    bool FKeySelected = false;
    bool FTracking = false;
    bool FTimerActive = false;
    bool FLockPosition = false;
    int FMousePos = 0;
    QString FSelectedItem;

private:
    bool LocateKeyValue();
    int KeyRowIndex();
    void SelectCurrentRow();
    void SelectRowAt(int Y);
    void SyncScrollBar();
    void StopScrollTimer();
    void MousePress(QMouseEvent *e, bool doubleClick);
    void ScrollBarAction(int action);
    void LayoutScrollBar();

    quint32 FColor;
    bool FCtl3D = true;
    QScrollBar *FScrollBar;
    QTimer *FScrollTimer;
    int FBoundsDepth = 0;
};

// The list as a popup window of its owner: a thin border, a tool window
// that never takes activation; logically still the owner's child.
class TMMPopupGrid : public TDBSpecialListBox
{
    Q_OBJECT
public:
    explicit TMMPopupGrid(QWidget *owner);

    int BorderHeight() const override;
    // Shows the window at a screen position, without resizing it and
    // without activating it.
    void ShowAt(const QPoint &ScreenPos);

protected:
    bool ShowsFocus() const override;
    bool TakeFocus() override;
};
