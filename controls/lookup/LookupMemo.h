// TCustomDBLookupMemo: what the two data-aware lookup memos have in common.
// A one-line memo shows one field of the current record of its main dataset
// (DataSource, DataField) and searches by typed prefix, by a small search
// edit that floats over its text, by stepping keys, or by a row picked from
// its popup list over a second dataset (LookupSource). A find button and a
// prompt button (which opens the list) can sit in its right edge. It edits
// its field behind confirmations and can serve as the floating cell editor
// of a grid.
//
// The data link, the Show properties and the layout, the keys and the
// key-press sequence, the float edit, the buttons, the drop-down list, the
// cancel-mode notice, the grid-editor protocol and painting as a copy live
// here, once. What a search moves differs: TADOLookup moves the lookup
// dataset and hands the found key on; TDBFindEdit moves the main dataset
// itself. They fill in the virtual hooks below.
//
// The one-line memo is a QLineEdit: it has one line by nature, its text
// margins are the formatting rectangle, it takes a mask for rounded
// corners, and screen readers read its text through the accessible text
// interface. Its accessible name is its DataField.
#pragma once

#include "DBSpecal.h"
#include "DesnBtn.h"
#include "LookupLogic.h"
#include "LookupTypes.h"
#include "MMStd.h"

#include <DataSource.h>

#include <QEvent>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>

class QPainter;
class TCustomDBLookupMemo;

namespace Lookup {

// Holds a dataset's controls off for as long as it lives.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(TDataSet *ds) : m_ds(ds) { m_ds->DisableControls(); }
    ~ControlsDisabled() { m_ds->EnableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    TDataSet *m_ds;
};

} // namespace Lookup

// The dialog-key notice a lookup memo working as a grid's cell editor sends
// its window when Tab (or Shift+Tab, sent as Right) ends the edit. A window
// that handles the key accepts the event; otherwise the focus moves on to
// the next control.
class TDialogKeyEvent : public QEvent
{
public:
    explicit TDialogKeyEvent(int key) : QEvent(Type()), m_key(key) {}
    static QEvent::Type Type();
    int Key() const { return m_key; }

private:
    int m_key;
};

// The borderless search edit that floats over the memo's text while the
// user types a search with IncFind off. Its parent is always a lookup memo.
class TFloatEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TFloatEdit(TCustomDBLookupMemo *owner);
    TCustomDBLookupMemo *Owner() const;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void KeyPressed(QKeyEvent *e);
};

// The find button: applies the typed search.
class TFindButton : public TDesignBtn
{
    Q_OBJECT
public:
    explicit TFindButton(TCustomDBLookupMemo *owner);

protected:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos) override;

private:
    TCustomDBLookupMemo *Owner() const;
};

// The prompt button: opens or closes the list; with the dual look a right
// press applies the typed search instead.
class TPromptButton : public TDesignBtn
{
    Q_OBJECT
public:
    explicit TPromptButton(TCustomDBLookupMemo *owner);

protected:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos) override;

private:
    TCustomDBLookupMemo *Owner() const;
};

class TCustomDBLookupMemo : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString LookupDisplay READ LookupDisplay WRITE SetLookupDisplay)
    Q_PROPERTY(QString KeyField READ KeyField WRITE SetKeyField)
    Q_PROPERTY(QString LookupIndex READ LookupIndex WRITE SetLookupIndex)
    Q_PROPERTY(bool IncFind READ IncFind WRITE SetIncFind)
    Q_PROPERTY(bool AutoFind READ AutoFind WRITE SetAutoFind)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool ShowFindButton READ ShowFindButton WRITE SetShowFindButton)
    Q_PROPERTY(bool ShowPromptButton READ ShowPromptButton WRITE SetShowPromptButton)
    Q_PROPERTY(bool ShowDualButton READ ShowDualButton WRITE SetShowDualButton)
    Q_PROPERTY(int DropDownWidth READ DropDownWidth WRITE SetDropDownWidth)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    // Set by a grid that places the memo over a cell as its editor.
    Q_PROPERTY(QObject *FloatControl READ FloatControl WRITE SetFloatControl)

public:
    ~TCustomDBLookupMemo() override;

    // --- data binding ---
    TDataSource *DataSource() const;
    // The link lets go by itself when the source is destroyed.
    void SetDataSource(TDataSource *Value);
    // The field shown; also the field searched. It is the memo's accessible
    // name.
    QString DataField() const;
    void SetDataField(const QString &Value);
    // The data link's field object, or none.
    TField *Field() const;
    // Source of the lookup dataset the list shows. The memo watches it and
    // lets go of it when it is destroyed.
    TDataSource *LookupSource() const { return FLookupSource; }
    void SetLookupSource(TDataSource *Value);
    // Field names shown in the list, separated by ';'.
    QString LookupDisplay() const { return FLookupDisplay; }
    void SetLookupDisplay(const QString &Value) { FLookupDisplay = Value; }
    // The key field's name, in both datasets.
    QString KeyField() const { return FKeyField; }
    void SetKeyField(const QString &Value) { FKeyField = Value; }
    // Sort order given to the searched dataset before searching.
    QString LookupIndex() const { return FLookupIndex; }
    void SetLookupIndex(const QString &Value) { FLookupIndex = Value; }
    // Stored only.
    QString KeyFieldIndex() const { return FKeyFieldIndex; }
    void SetKeyFieldIndex(const QString &Value) { FKeyFieldIndex = Value; }
    QString FirstField() const { return FFirstField; }
    void SetFirstField(const QString &Value) { FFirstField = Value; }

    // --- behaviour ---
    bool IncFind() const { return FIncFind; }
    void SetIncFind(bool Value) { FIncFind = Value; }
    bool AutoFind() const { return FAutoFind; }
    void SetAutoFind(bool Value) { FAutoFind = Value; }
    bool EnterToTab() const { return FEnterToTab; }
    void SetEnterToTab(bool Value) { FEnterToTab = Value; }
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    MMStd::TEditMode EditMode() const { return FEditMode; }
    void SetEditMode(MMStd::TEditMode Value);
    MMStd::TFieldTrim TrimField() const { return FFieldTrim; }
    void SetTrimField(MMStd::TFieldTrim Value) { FFieldTrim = Value; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase Value);
    bool ConfirmDelete() const { return FConfirmDelete; }
    void SetConfirmDelete(bool Value) { FConfirmDelete = Value; }
    bool ConfirmSave() const { return FConfirmSave; }
    void SetConfirmSave(bool Value) { FConfirmSave = Value; }
    // A record navigator bar told which control is active: its
    // SetActiveControl(QWidget*) slot, when it has one, is called with this
    // control on enter and none on exit.
    QObject *Navigator() const { return FNavigator; }
    void SetNavigator(QObject *Value) { FNavigator = Value; }

    // --- buttons ---
    bool ShowFindButton() const { return FShowFindButton; }
    void SetShowFindButton(bool Value);
    bool ShowPromptButton() const { return FShowPromptButton; }
    void SetShowPromptButton(bool Value);
    // Refused (stays as it is) while the prompt button is hidden.
    bool ShowDualButton() const { return FShowDualButton; }
    void SetShowDualButton(bool Value);
    // The buttons, or none when hidden.
    TDesignBtn *FindButton() const { return FFindButton; }
    TDesignBtn *PromptButton() const { return FPromptButton; }

    // --- the list ---
    TDropDownAlign DropDownAlign() const { return FDropDownAlign; }
    void SetDropDownAlign(TDropDownAlign Value) { FDropDownAlign = Value; }
    // 0 or less: as wide as the control.
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value) { FDropDownWidth = Value; }
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    // The list's own colour ($BBGGRR or a system colour) and font.
    quint32 ListColor() const;
    void SetListColor(quint32 Value);
    QFont ListFont() const;
    void SetListFont(const QFont &Value);
    TDBLookupListOptions ListOptions() const { return FOptions; } // stored only
    void SetListOptions(TDBLookupListOptions Value) { FOptions = Value; }
    TMMPopupGrid *Grid() const { return FGrid; }
    bool ListVisible() const;
    TFloatEdit *FloatEdit() const { return FFloatEdit; }

    // --- look ---
    // Background, stored $BBGGRR or a system colour (clWindow by default).
    quint32 Color() const { return FColor; }
    void SetColor(quint32 Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // The sunken 3-D border; off gives a flat one-pixel frame.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // The hint: the tooltip while ShowHint is on, and always the accessible
    // description.
    QString Hint() const { return FHint; }
    void SetHint(const QString &Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    // Word wrap never applies to a one-line memo; stored for form settings.
    bool WordWrap() const { return false; }
    void SetWordWrap(bool) {}

    // The formatting rectangle of the text, in client coordinates; the memo
    // draws its text inside it. DefaultEditRect is the one the memo's own
    // layout gives it (before any SetEditRect).
    QRect EditRect() const;
    void SetEditRect(const QRect &Value);
    QRect DefaultEditRect() const;

    // --- grid-editor use ---
    // The grid using this control as a cell editor. A write of none is
    // ignored. The grid receives UpdateValue(QString) (an invokable method
    // of its own) with the text, and the key that ended the edit.
    QObject *FloatControl() const { return FFloatControl; }
    void SetFloatControl(QObject *Value);

    // --- operations ---
    // Opens the popup list over the lookup dataset on the main record's key.
    void DropDown();
    // Closes the list, taking its row unless Escape closed it.
    void CloseUp();
    // A navigator command.
    virtual void Navigate(MMStd::TNavigateBtn Value) = 0;
    // The rule applied after the control has been read from a form: hidden
    // buttons are freed and the dual glyph chosen.
    void Loaded();

    // Paints the control as a copy for a container that repeats it (one
    // per row): the field's display text (nothing without a field) in a
    // plain one-line edit of the control's size, font and colours.
    void PaintCopy(QPainter *Painter, const QPoint &At);

    // The typed prefix of the incremental find.
    QString SearchText() const { return FSearchText; }
    // A search typed into the float edit waits to be applied.
    bool NeedFind() const { return FNeedFind; }

signals:
    // A drawn button was pressed.
    void OnButtonDown();
    void OnChange();
    void OnClick();
    void OnDblClick();
    void OnEnter();
    void OnExit();
    void OnMouseEnter();
    void OnMouseLeave();
    void OnMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint &Pos);
    void OnMouseMove(Qt::KeyboardModifiers Shift, const QPoint &Pos);
    void OnMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, const QPoint &Pos);

protected:
    // The requests whose handlers may refuse by clearing Accept.
    enum class TRequest { Insert, Post, Refresh, Delete, Change };

    // ButtonImageColor is the glyph colour of the two buttons made here;
    // BlockChange the starting value of FBlockChange.
    TCustomDBLookupMemo(QWidget *parent, quint32 ButtonImageColor, bool BlockChange);

    // Requests, each firing its handler when one is set.
    virtual void DoButtonDown();
    virtual void DoRequestInsert();
    virtual void DoRequestPost();
    virtual void DoRequestDelete();
    virtual void DoRequestChange();

    // --- what each memo does its own way ---
    // Calls the handler of Request, when one is set, with Accept.
    virtual void FireRequest(TRequest Request, bool &Accept) = 0;
    // Applies the typed search (F9, the find button, the float edit).
    virtual void FinishFind() = 0;
    // A printable character typed with IncFind on.
    virtual void IncrementalSearch(QChar Key) = 0;
    // Ctrl+Home.
    virtual void HomeKey() = 0;
    // Runs first when DropDown opens the list.
    virtual void BeforeDropDown() {}
    // Runs while the list is still open on CloseUp, and after it hid.
    virtual void ListClosing() {}
    virtual void ListClosed() {}
    // Run as the focus enters the control and as it leaves it.
    virtual void ControlEntered() {}
    virtual void ControlLeft() {}
    // Runs after every change of the text, after OnChange and before the
    // data link hears of the modification.
    virtual void AfterTextChange() {}
    // Whether the float edit's loss of focus may apply its search (beyond
    // a DataSource, AutoFind and no block).
    virtual bool AutoFindReady() const { return true; }
    // Whether Enter in the float edit moves on as Tab.
    virtual bool FloatEditEnterToTab() const { return false; }

    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void changeEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

    // --- shared helpers for the memos ---
    bool Confirm(const QString &Text) const;
    TDataSet *MainDataSet() const;
    TDataSet *LookupDataSet() const;
    bool MainEditing() const;
    // Asks "Save Record?" (when ConfirmSave is on), on yes DoRequestPost
    // and, when granted, Post followed by AfterPost; then Cancel.
    void SaveThenCancel(const std::function<void()> &AfterPost);
    // The navigator's Post: in emEditing, when the save is confirmed and the
    // main dataset edits, DoRequestPost and, when granted, Post.
    void PostRequested();
    // FinishFind with the automatic find of the float edit held off, cleared
    // again afterwards on every path.
    void FinishFindBlocked();
    // After the float edit hid: the focus comes back here unless it went to
    // another control.
    void FocusBackFromFloatEdit();
    // The text to search for: the float edit's, which then hides and gives
    // the focus back, when it is visible; otherwise the control's own.
    QString TakeSearchText();
    // The typed prefix with Key added, into Text: a pause of more than
    // WindowMs since the last character starts the prefix afresh. False when
    // the prefix is already as long as a search may be.
    bool ExtendSearchText(QChar Key, int WindowMs, QString &Text);
    // Sorts the dataset by LookupIndex, unless that is empty or in force.
    void SortByLookupIndex(TDataSet *DataSet) const;
    // Runs a handler of a user action; an error it raises is shown through
    // the message service instead of escaping into the event loop.
    void Guarded(const std::function<void()> &action);
    void HideList();

    // A plain edit used only to paint the control as a copy; made on first use.
    QLineEdit *FPaintControl = nullptr;
    QPointer<TDesignBtn> FFindButton;
    QPointer<TDesignBtn> FPromptButton;
    TMMPopupGrid *FGrid;
    TFloatEdit *FFloatEdit;
    bool FShowFindButton = true;
    bool FShowPromptButton = true;
    bool FShowDualButton = false;
    QString FLookupIndex;
    QString FLookupDisplay;
    int FDropDownWidth = 0;
    int FDropDownCount = 8;
    TDropDownAlign FDropDownAlign = daLeft;
    QPointer<TDataSource> FLookupSource;
    QMetaObject::Connection FLookupSourceGone;
    QString FKeyField;
    QString FKeyFieldIndex;
    QString FFirstField;
    bool FAcceptLookup = false;
    bool FDoThePost = false;
    QPointer<QObject> FFloatControl;
    int FLastKey = 0;
    QString FSearchText;
    bool FBlockChange;
    MMStd::TEditMode FEditMode = MMStd::emLookup;
    QPointer<QObject> FNavigator;
    bool FConfirmDelete = true;
    bool FConfirmSave = true;
    bool FNeedFind = false;
    TEditCharCase FCharCase = ecNormal;
    MMStd::TFieldTrim FFieldTrim = MMStd::ftNone;
    std::unique_ptr<TFieldDataLink> FDataLink;
    TDBLookupListOptions FOptions;
    bool FAutoFind = false;
    bool FIncFind = false;
    bool FBlockAutoFind = false;
    // When the last typed character of the incremental find came.
    Lookup::TickWindow SearchTickCount;
    bool FEnterToTab = false;
    // Set while a handler runs with the control disabled: the focus it
    // loses for that time is no leaving.
    bool FRequestingLookup = false;

private:
    friend class TFloatEdit;
    friend class TFindButton;
    friend class TPromptButton;

    // data link
    void DataChange();
    void EditingChange();
    void UpdateData();
    void TextChanged();
    // keys
    bool HandleKeyNotification(QKeyEvent *e);
    void KeyPressed(QKeyEvent *e);
    void KeyDown(int Key, Qt::KeyboardModifiers Shift);
    bool KeyPress(QChar &Key);
    void ShowFloatEdit(QChar Key);
    bool OwnsWidget(const QWidget *w) const;
    // What a press on the prompt button does, by mouse button.
    void PromptPressed(Qt::MouseButton button);
    void CancelMode(QWidget *Sender);
    void EnterControl();
    void TellNavigator(QWidget *Active);
    void ExitControl();
    void SendDialogKey(int Key);
    // list
    void WatchCancelMode(bool On);
    // layout and look
    int MeasureTextHeight() const;
    void LayoutButtons();
    void UpdateEditRect();
    void UpdatePromptGlyph();
    void UpdatePalette();
    void UpdateToolTip();
    TFindButton *CreateFindButton(quint32 ImageColor);
    TPromptButton *CreatePromptButton(MMStd::TButtonType Glyph, quint32 ImageColor);

    // Look.
    quint32 FColor;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    TAlignment FAlignment = taLeftJustify;
    QString FHint;
    bool FShowHint = false;
    QRect FEditRect; // empty: the memo's own layout
    QSize FLaidOutSize; // the size the buttons and text were last laid out for
    // Set while the memo's text is being loaded from the field, so that the
    // change does not count as the user's.
    bool FLoadingText = false;
    bool FWatchingCancelMode = false;
    bool FInside = false; // the focus is in the control (not its list)
};
