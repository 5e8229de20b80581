// TIncFind: an editable one-line memo over a fixed list of entries, each a
// code, a description and a value, that the program fills. As the user
// types, the memo finds the first description starting with the typed
// text, completes the text when only that one description matches, and
// keeps its drop-down list scrolled there. When the text is one of the
// descriptions, Enter (or leaving the memo) filters a dataset on that
// entry's code. A column grid can carry it as a floating cell editor: the
// grid fills it through SelectValue and gets the chosen description back
// when the memo is left.
//
// The drop-down list, TMMPopupList, is a window of its own under the memo
// that never takes the keyboard focus: the memo keeps it and passes the
// list's keys on. A drawn prompt button in the memo's right edge opens and
// closes it.
//
// Hosting as a grid's cell editor (FloatControl): Tab, Shift+Tab, Left,
// Right (and Enter with EnterToTab) end the edit by giving the host the
// focus. When the memo is left while visible, a host whose class is or
// derives from TColGrid gets the memo's text (when it is a description,
// else an empty text) through its invokable SetCurrentCellText(QString);
// then a host widget gets a key press of Tab (the edit ended with Tab or
// Right) or Left, and the memo hides itself. Leaving the window (another
// window activated) does not end the edit.
#pragma once

#include "DesnBtn.h"
#include "LookupTypes.h"
#include "MMStd.h"

#include <DataSource.h>

#include <QLineEdit>
#include <QListView>
#include <QPointer>

class QStringListModel;
class TIncFind;

// The list of descriptions shown under the memo. Its items are the
// descriptions of the memo's entries; it is shown without activation and
// has no focus of its own.
class TMMPopupList : public QListView
{
    Q_OBJECT
public:
    explicit TMMPopupList(TIncFind *combo);

    TIncFind *Combo() const { return FCombo; }
    QStringList Items() const;
    int Count() const;
    QString Item(int index) const;

    // The selected item, -1 when none; writing -1 clears the selection.
    // Selecting scrolls the item into view.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The first visible row; writing it scrolls the list.
    int TopIndex() const;
    void SetTopIndex(int index);
    int ItemHeight() const;

    // The list box's prefix search: selects and returns the first item after
    // After (wrapping round) that starts with Text; -1 and no change when none.
    int SelectString(int After, const QString &Text);

    // The list's key-down: Down/F8, Up/F7, Page Down, Page Up step the
    // selection (pages of the owner's DropDownCount rows). True when the
    // key is one of those.
    bool KeyDown(int key, Qt::KeyboardModifiers shift);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    friend class TIncFind;
    void AddItem(const QString &text);
    void ClearItems();

    void ApplyTopIndex();

    TIncFind *FCombo;
    QStringListModel *FModel;
    int FTopIndex = 0; // kept while hidden, where the view does not scroll
};

namespace IncFind {

// The memo's prompt button: a press opens the list, or closes it when open.
class TPromptButton : public TDesignBtn
{
    Q_OBJECT
public:
    explicit TPromptButton(TIncFind *owner);

protected:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos) override;

private:
    TIncFind *Owner() const;
};

} // namespace IncFind

class TIncFind : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(TDataSource *FilterSource READ FilterSource WRITE SetFilterSource)
    Q_PROPERTY(QString FilterField READ FilterField WRITE SetFilterField)
    Q_PROPERTY(bool EnterToTab READ EnterToTab WRITE SetEnterToTab)
    Q_PROPERTY(bool ShowPromptButton READ ShowPromptButton WRITE SetShowPromptButton)
    Q_PROPERTY(int DropDownAlign READ DropDownAlignValue WRITE SetDropDownAlignValue)
    Q_PROPERTY(int DropDownWidth READ DropDownWidth WRITE SetDropDownWidth)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_PROPERTY(quint32 ListColor READ ListColor WRITE SetListColor)
    Q_PROPERTY(QFont ListFont READ ListFont WRITE SetListFont)
    Q_PROPERTY(bool EnableNull READ EnableNull WRITE SetEnableNull)
    Q_PROPERTY(QString SelectedCode READ SelectedCode)

public:
    explicit TIncFind(QWidget *parent = nullptr);
    ~TIncFind() override;

    // --- properties ---
    // The dataset filtered on the chosen entry's code; not owned, and
    // forgotten when the source is destroyed.
    TDataSource *FilterSource() const { return FFilterSource; }
    void SetFilterSource(TDataSource *Value) { FFilterSource = Value; }
    QString FilterField() const { return FFilterField; }
    void SetFilterField(const QString &Value) { FFilterField = Value; }
    // Enter moves on as Tab does.
    bool EnterToTab() const { return FEnterToTab; }
    void SetEnterToTab(bool Value) { FEnterToTab = Value; }
    // Creates the button (glyph btDown, the button's default colour) or
    // frees it, and lays the memo out again.
    bool ShowPromptButton() const { return FShowPromptButton; }
    void SetShowPromptButton(bool Value);
    // daLeft lines the list's left edge up with the memo's; any other value
    // its right edge.
    TDropDownAlign DropDownAlign() const { return FDropDownAlign; }
    void SetDropDownAlign(TDropDownAlign Value) { FDropDownAlign = Value; }
    // 0: the memo's width plus two border widths.
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int Value) { FDropDownWidth = Value; }
    // Visible rows of the opened list; 0 counts as 1.
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int Value) { FDropDownCount = Value; }
    // The list's colour ($BBGGRR or a system colour) and font.
    quint32 ListColor() const { return FListColor; }
    void SetListColor(quint32 Value);
    QFont ListFont() const;
    void SetListFont(const QFont &Value);
    // ClearValues leaves one empty entry.
    bool EnableNull() const { return FEnableNull; }
    void SetEnableNull(bool Value) { FEnableNull = Value; }

    // --- entries ---
    void AddValues(const QString &LCode, const QString &LDescription, const QString &LValue);
    // Empties the entries; with EnableNull, one entry of empty texts stays.
    void ClearValues();
    int EntryCount() const { return int(FCodeList.size()); }
    QStringList CodeList() const { return FCodeList; }
    QStringList ValueList() const { return FValueList; }
    QStringList Descriptions() const { return FGrid->Items(); }

    // The value, and the code, of the entry whose description equals the
    // memo's text (ignoring case; the first such entry); empty when none.
    QString GetCodeValue() const;
    QString SelectedCode() const;
    // Selects the first description starting with Text and moves on to the
    // next one with that start, as the list's search does; shows Text and
    // filters. A text no description starts with is shown as it is, with
    // nothing selected.
    Q_INVOKABLE void SetSelectValue(const QString &Text);

    // Filters the filter source's dataset on the code of the entry whose
    // description is the memo's text. A dataset error goes to the message
    // service.
    void ApplyFilter();

    // --- the list ---
    void DropDown();
    void CloseUp();
    bool ListVisible() const;
    TMMPopupList *Grid() const { return FGrid; }
    TDesignBtn *PromptButton() const { return FPromptButton; }
    // The typed search text.
    QString SearchText() const { return FSearchText; }

    // --- grid-editor use ---
    // The grid that carries the memo as its cell editor; none clears it.
    QObject *FloatControl() const { return FFloatControl; }
    Q_INVOKABLE void SetFloatControl(QObject *Value) { FFloatControl = Value; }
    // The last key pressed while the memo serves a grid (0 otherwise); Tab,
    // Left or Right decides the key the grid is passed on leaving.
    int LastKey() const { return FLastKey; }

    // The rectangle the list's window takes when opened now, in screen pixels.
    QRect DropDownGeometry() const;

signals:
    // After every change of the text, once the search has run.
    void OnChange();
    void OnEnter();
    void OnExit();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class TMMPopupList;
    int DropDownAlignValue() const { return int(FDropDownAlign); }
    void SetDropDownAlignValue(int Value) { FDropDownAlign = TDropDownAlign(Value); }

    void Change();
    bool GridEditorKey(QKeyEvent *e);
    // The memo's key-down; true when the key goes no further.
    bool KeyDown(QKeyEvent *e);
    // The key-press sequence for Enter, Escape, Backspace (by key) or typed
    // text; false when the key is dropped.
    bool KeyPress(int key, const QString &text);
    void DoExit();
    void LayoutButtons();
    int FrameWidth() const;
    void SetTextSelected(const QString &value, int selStart);

    QPointer<TDesignBtn> FPromptButton;
    TMMPopupList *FGrid;
    bool FShowPromptButton = true;
    int FDropDownWidth = 0;
    int FDropDownCount = 8;
    TDropDownAlign FDropDownAlign = daLeft;
    bool FAcceptLookup = false;
    bool FSelectedFromList = false;
    QPointer<TDataSource> FFilterSource;
    QString FFilterField;
    QString FSearchText;
    bool FEnterToTab = false;
    bool FEnableNull = false;
    QStringList FCodeList;
    QStringList FValueList;
    QPointer<QObject> FFloatControl;
    int FLastKey = 0;
    quint32 FListColor;

    bool FChanging = false;  // the search is setting the text itself
    bool FExiting = false;   // the exit protocol is running
    bool FLayingOut = false; // LayoutButtons is raising the memo's height
};
