// The incremental find memo in a window: typing and completion, the beep,
// the list's keys and placement, filtering on Enter, and the grid-editor
// keys and exit protocol.
#include "IncFind.h"

#include <DataSet.h>
#include <DataSource.h>
#include <FakeServices.h>
#include <Messages.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include <memory>

// A stand-in for the column grid: the memo recognises its host by this
// class name and hands it the cell text through SetCurrentCellText.
class TColGrid : public QWidget
{
    Q_OBJECT
public:
    // Built as a child of the test window; the memo is given it through SetFloatControl and then
    // acts as its floating cell editor.
    explicit TColGrid(QWidget *parent)
        : QWidget(parent)
    {
        // Strong focus lets the grid take the focus back when the memo exits, which gridEditorKeys
        // checks with grid->hasFocus().
        setFocusPolicy(Qt::StrongFocus);
    }
    // Invokable, so it can be called through Qt's meta-object system by name. Each call appends
    // one entry, so comparing against a one-element list proves the memo handed the cell text over
    // exactly once.
    Q_INVOKABLE void SetCurrentCellText(const QString &text) { cellTexts << text; }
    QStringList cellTexts;
    // Key codes of every key press the grid receives, in order; modifiers are not kept.
    QList<int> keys;

protected:
    // Tab included: a grid moves its current cell on Tab rather than the focus.
    bool event(QEvent *e) override
    {
        // Events other than key presses go to QWidget, so showing, focus and painting still work.
        if (e->type() != QEvent::KeyPress)
            return QWidget::event(e);
        // The key is recorded and the event reported as handled, so nothing travels on to the
        // window.
        keys << static_cast<QKeyEvent *>(e)->key();
        return true;
    }
};

namespace {

// Installed by init in place of the program's message service. It keeps each shown text and counts
// beeps, so tests can check reports and beeps without any dialog opening.
class RecordedMessages : public MessageService
{
public:
    Answer Show(const QString &text, Kind, QWidget *) override
    {
        texts << text;
        // Always answers Ok, so no test waits on a user.
        return Ok;
    }
    void Beep() override { ++beeps; }
    QStringList texts;
    int beeps = 0;
};

// Three entries at indices 0, 1 and 2. "Apple" and "Apricot" share the prefix "ap", so a prefix
// search has two candidates; "Banana" is the only one starting with "b".
void fillFruit(TIncFind *memo)
{
    memo->AddValues("1", "Apple", "v1");
    memo->AddValues("2", "Apricot", "v2");
    memo->AddValues("3", "Banana", "v3");
}

} // namespace

// Every test slot runs in a fresh window that init builds and cleanup destroys.
class TestIncFind : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void noMatchInAShortListKeepsTheText();
    void anyCharacterIsSearchedFor();
    void searchRestartsPastTwentyCharacters();
    void enableNull();
    void pageKeys();
    void enterFiltersOnTheCode();
    void filterErrorIsReported();
    void dropDownPlacement();
    void opensAboveNearTheScreenBottom();
    void listNeverTakesTheFocus();
    void pickWithTheMouseStandsOverTypedText();
    void cancelNoticeAndPromptButton();
    void escapeAndDelete();
    void focusRules();
    void selectValue();
    void gridEditorKeys_data();
    void gridEditorKeys();
    void enterStaysInAGridEditorWithoutEnterToTab();
    void enterToTabMovesOn();
    void leavingTheWindowKeepsTheGridEdit();
    void promptButtonAndLayout();
    void accessibility();

private:
    // Sends each character of keys to the memo as a separate key click, so the memo searches once
    // per character.
    void typeKeys(const QString &keys) { QTest::keyClicks(m_memo, keys); }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(m_memo, key, mods); }

    // Owns the memo and the line edit as its children; resetting it deletes all three.
    std::unique_ptr<QWidget> m_window;
    TIncFind *m_memo = nullptr;
    // A second focus target, used to take the focus away from the memo.
    QLineEdit *m_other = nullptr;
    RecordedMessages m_messages;
    // The message service in place before init; cleanup puts it back.
    MessageService *m_previous = nullptr;
};

void TestIncFind::init()
{
    // The recorder is a member that outlives each test, so its texts and beep count are reset here
    // before it is installed.
    m_messages = RecordedMessages();
    m_previous = SetMessages(&m_messages);
    m_window = std::make_unique<QWidget>();
    m_window->setGeometry(100, 100, 300, 200);
    m_memo = new TIncFind(m_window.get());
    m_memo->setObjectName("IncFind1");
    m_memo->setGeometry(10, 10, 150, 24);
    m_other = new QLineEdit(m_window.get());
    m_other->setGeometry(10, 100, 100, 24);
    fillFruit(m_memo);
    m_window->show();
    // The focus checks below only hold in the active window, so init waits for activation before
    // focusing the memo.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_memo->setFocus();
    QVERIFY(m_memo->hasFocus());
}

void TestIncFind::cleanup()
{
    // The window, and the memo with it, is deleted while the recorder is still installed; only
    // then does the previous service return.
    m_window.reset();
    SetMessages(m_previous);
}

void TestIncFind::typing_data()
{
    // Columns: the keys typed, the memo's expected text, its selected part, the list's ItemIndex
    // and TopIndex, and the number of beeps.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<int>("topIndex");
    QTest::addColumn<int>("beeps");

    // Two descriptions share "a" and "ap": no completion, the list's
    // selection on the second of them, the first at the top.
    QTest::newRow("a") << "a" << "a" << "" << 1 << 0 << 0;
    QTest::newRow("ap") << "ap" << "ap" << "" << 1 << 0 << 0;
    // One description: completed, selected from the last typed letter on.
    QTest::newRow("app completes") << "app" << "Apple" << "ple" << 0 << 0 << 0;
    QTest::newRow("case ignored") << "APP" << "Apple" << "ple" << 0 << 0 << 0;
    QTest::newRow("apr completes") << "apr" << "Apricot" << "ricot" << 1 << 1 << 0;
    // The selection starts at the position of the last typed letter. "b" is at position 0, so all
    // of "Banana" is selected; for "app" it starts at 2, giving "ple".
    QTest::newRow("one letter selects it all") << "b" << "Banana" << "Banana" << 2 << 2 << 0;
    // The "l" replaces the selected "ple". "appl" is still unique, so the text completes to
    // "Apple" again with the selection from position 3, "le".
    QTest::newRow("typing on through the completion") << "appl" << "Apple" << "le" << 0 << 0 << 0;
    // Nothing starts with x: the second item, all selected, and a beep.
    QTest::newRow("no match") << "x" << "Apricot" << "Apricot" << -1 << 0 << 1;
}

void TestIncFind::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, itemIndex);
    QFETCH(int, topIndex);
    QFETCH(int, beeps);

    // OnChange fires at least once per typed key; completion may add more emissions, hence the
    // lower bound.
    QSignalSpy changes(m_memo, &TIncFind::OnChange);
    typeKeys(keys);
    QCOMPARE(m_memo->text(), text);
    QCOMPARE(m_memo->selectedText(), selected);
    QCOMPARE(m_memo->Grid()->ItemIndex(), itemIndex);
    QCOMPARE(m_memo->Grid()->TopIndex(), topIndex);
    QCOMPARE(m_messages.beeps, beeps);
    // SearchText holds the keys as typed, not the completed text: for "APP" it stays in capitals.
    QCOMPARE(m_memo->SearchText(), keys);
    QVERIFY(changes.count() >= keys.size());
}

void TestIncFind::noMatchInAShortListKeepsTheText()
{
    // With a single entry, an unmatched "x" stays as the text. In the three-entry list the "no
    // match" row shows the text becoming "Apricot" instead.
    m_memo->ClearValues();
    m_memo->AddValues("1", "Apple", "v1");
    typeKeys("x");
    QCOMPARE(m_memo->text(), "x");
    QCOMPARE(m_messages.beeps, 1);

    // With no entries at all, "y" is appended to the "x" already there, giving "xy", and beeps
    // again.
    m_memo->ClearValues();
    typeKeys("y");
    QCOMPARE(m_memo->text(), "xy");
    QCOMPARE(m_messages.beeps, 2);
}

void TestIncFind::anyCharacterIsSearchedFor()
{
    m_memo->ClearValues();
    m_memo->AddValues("1", QString::fromUtf8("Łódź"), {});
    m_memo->AddValues("2", QString::fromUtf8("Łomża"), {});
    m_memo->AddValues("3", QString::fromUtf8("Élan"), {});
    // Characters past Latin-1 are typed text too, whatever the key.
    QTest::sendKeyEvent(QTest::Press, m_memo, Qt::Key_unknown, QString::fromUtf8("ł"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Press, m_memo, Qt::Key_unknown, QString::fromUtf8("ó"), Qt::NoModifier);
    // "ł" matches "Ł" ignoring case, and "łó" is the prefix of only "Łódź", so it completes with
    // the selection from position 1, "ódź".
    QCOMPARE(m_memo->text(), QString::fromUtf8("Łódź"));
    QCOMPARE(m_memo->selectedText(), QString::fromUtf8("ódź"));

    // So is the text an input method composes.
    m_other->setFocus();
    // The text is cleared while the memo is unfocused; entering with the Tab reason then also
    // forgets the search text (see focusRules).
    m_memo->clear();
    m_memo->setFocus(Qt::TabFocusReason);
    // An input method event carrying only a commit string stands for a finished composition; no
    // key event is involved.
    QInputMethodEvent compose;
    compose.setCommitString(QString::fromUtf8("é"));
    QApplication::sendEvent(m_memo, &compose);
    QCOMPARE(m_memo->SearchText(), QString::fromUtf8("é"));
    QCOMPARE(m_memo->text(), QString::fromUtf8("Élan"));
    // No beep, since "é" matches "Élan" ignoring case.
    QCOMPARE(m_messages.beeps, 0);
}

void TestIncFind::searchRestartsPastTwentyCharacters()
{
    m_memo->ClearValues();
    // Thirty q's, so after the third key this is the only entry starting with the typed q's;
    // "qq-other" differs at its third character.
    const QString longName = QString(30, QLatin1Char('q'));
    m_memo->AddValues("1", longName, "v");
    m_memo->AddValues("2", "qq-other", "v");
    typeKeys(QString(21, QLatin1Char('q')));
    // All 21 keys are kept: when the 21st arrived, the search text held only 20.
    QCOMPARE(m_memo->SearchText().size(), 21);
    QCOMPARE(m_memo->text(), longName);
    // The 22nd key finds the search text longer than 20 and starts again.
    typeKeys("b");
    // The search text starts again with the "b" alone, without the earlier q's.
    QCOMPARE(m_memo->SearchText(), "b");
}

void TestIncFind::enableNull()
{
    // Without EnableNull, clearing leaves no entries.
    m_memo->ClearValues();
    QCOMPARE(m_memo->EntryCount(), 0);

    // With EnableNull, clearing leaves one blank entry at index 0 in the descriptions, codes and
    // values alike.
    m_memo->SetEnableNull(true);
    m_memo->ClearValues();
    QCOMPARE(m_memo->EntryCount(), 1);
    QCOMPARE(m_memo->Descriptions(), QStringList{""});
    QCOMPARE(m_memo->CodeList(), QStringList{""});
    QCOMPARE(m_memo->ValueList(), QStringList{""});

    // The fruit now sit at indices 1 to 3, after the blank entry.
    fillFruit(m_memo);
    press(Qt::Key_F4);
    QVERIFY(m_memo->ListVisible());
    // The list opens with nothing selected.
    QCOMPARE(m_memo->Grid()->ItemIndex(), -1);
    press(Qt::Key_Down); // from nothing to the first real entry
    QCOMPARE(m_memo->Grid()->ItemIndex(), 1);
    press(Qt::Key_Return);
    QVERIFY(!m_memo->ListVisible());
    QCOMPARE(m_memo->text(), "Apple");
    // Enter takes the entry at index 1, so its code "1" becomes the selected code.
    QCOMPARE(m_memo->SelectedCode(), "1");
}

void TestIncFind::pageKeys()
{
    m_memo->ClearValues();
    // Twenty entries, "Item 00" to "Item 19", with codes "0" to "19", more than one page of the
    // default eight rows.
    for (int i = 0; i < 20; ++i)
        m_memo->AddValues(QString::number(i), QStringLiteral("Item %1").arg(i, 2, 10, QLatin1Char('0')), {});
    press(Qt::Key_Down); // closed list, prompt button shown: opens
    QVERIFY(m_memo->ListVisible());
    QCOMPARE(m_memo->Grid()->ItemIndex(), -1);

    TMMPopupList *list = m_memo->Grid();
    // From nothing, PageDown lands on the last row of the first 8-row page, index 7.
    press(Qt::Key_PageDown);
    QCOMPARE(list->ItemIndex(), 7);
    list->SetItemIndex(15);
    // 15 + 8 = 23 is past the end, so the selection clamps to 19.
    press(Qt::Key_PageDown); // on the last page: the last item
    QCOMPARE(list->ItemIndex(), 19);
    press(Qt::Key_PageDown);
    QCOMPARE(list->ItemIndex(), 19);
    // After clamping, the selection stays within the eight visible rows.
    QVERIFY(list->TopIndex() <= 19 && list->TopIndex() + 8 > 19); // in view
    press(Qt::Key_PageUp);
    // PageUp goes back one page: 19 − 8 = 11.
    QCOMPARE(list->ItemIndex(), 11);
    press(Qt::Key_F7);
    // F7 steps up one, from 11 to 10.
    QCOMPARE(list->ItemIndex(), 10);
    press(Qt::Key_F8);
    press(Qt::Key_Down);
    // F8 and Down each step down one: 10, then 11, then 12.
    QCOMPARE(list->ItemIndex(), 12);
    list->SetItemIndex(2);
    press(Qt::Key_PageUp);
    // 2 − 8 is below the first item, so PageUp clamps to 0.
    QCOMPARE(list->ItemIndex(), 0);
    press(Qt::Key_Up); // stays on the first
    QCOMPARE(list->ItemIndex(), 0);

    // A drop-down count of 3 makes a page three rows, so PageDown goes from 0 to 3.
    m_memo->SetDropDownCount(3);
    press(Qt::Key_PageDown);
    QCOMPARE(list->ItemIndex(), 3);
    // The memo's text is untouched until the list closes.
    QCOMPARE(m_memo->text(), QString());
}

void TestIncFind::enterFiltersOnTheCode()
{
    // An in-memory data set with codes 1, 2, 3 and 2, so a filter on code 2 keeps two records.
    TMemDataSet ds;
    ds.AddField("CODE", ftInteger);
    ds.AddField("NAME", ftString, 40);
    ds.AppendRecordValues({1, "apple tree"});
    ds.AppendRecordValues({2, "apricot tree"});
    ds.AppendRecordValues({3, "banana palm"});
    ds.AppendRecordValues({2, "apricot bush"});
    ds.Open();
    TDataSource source;
    source.SetDataSet(&ds);
    m_memo->SetFilterSource(&source);
    m_memo->SetFilterField("CODE");
    // The cursor starts on the fourth record, which shows later whether filtering moved it.
    ds.Last();

    // Not a description: Enter leaves the filter alone.
    typeKeys("ap");
    press(Qt::Key_Return);
    QCOMPARE(ds.Filter(), QString());
    QVERIFY(!ds.Filtered());
    // The unfiltered data set keeps its cursor on record 4.
    QCOMPARE(ds.RecNo(), 4);

    // Escape empties the memo before the list is used.
    press(Qt::Key_Escape);
    QCOMPARE(m_memo->text(), QString());
    press(Qt::Key_F4);
    // Down from nothing selects index 1, "Apricot".
    press(Qt::Key_Down);
    QCOMPARE(m_memo->Grid()->ItemIndex(), 1);
    press(Qt::Key_Return);
    QVERIFY(!m_memo->ListVisible());
    QCOMPARE(m_memo->text(), "Apricot");
    QCOMPARE(m_memo->selectedText(), "Apricot");
    // The filter is the field name, " = " and the chosen entry's code.
    QCOMPARE(ds.Filter(), "CODE = 2");
    QVERIFY(ds.Filtered());
    QCOMPARE(ds.RecordCount(), 2);
    // Filtering leaves two records and puts the cursor on the first of them, "apricot tree".
    QCOMPARE(ds.RecNo(), 1);
    QCOMPARE(ds.FieldByName("NAME")->AsString(), "apricot tree");
    // GetCodeValue returns the entry's value column, "v2", not its code "2".
    QCOMPARE(m_memo->GetCodeValue(), "v2");
    // No messages: the filter applied without error.
    QVERIFY(m_messages.texts.isEmpty());
}

void TestIncFind::filterErrorIsReported()
{
    TMemDataSet ds;
    ds.AddField("NAME", ftString, 40);
    ds.AppendRecordValues({"x"});
    ds.Open();
    TDataSource source;
    source.SetDataSet(&ds);
    m_memo->ClearValues();
    // The code goes into the filter unquoted: a text code names no field.
    m_memo->AddValues("abc", "Alpha", {});
    m_memo->SetFilterSource(&source);
    m_memo->SetFilterField("NAME");
    // "a" completes to the only description, "Alpha", which sets the filter at once with no Enter.
    typeKeys("a");
    QCOMPARE(m_memo->text(), "Alpha");
    // The failed filter is reported once through the message service, and the data set stays
    // unfiltered with its one record.
    QCOMPARE(m_messages.texts.size(), 1);
    QVERIFY(!ds.Filtered());
    QCOMPARE(ds.RecordCount(), 1);
}

void TestIncFind::dropDownPlacement()
{
    FixedScreens screens({QRect(0, 0, 1024, 768)}, QPoint());
    m_memo->ClearValues();
    fillFruit(m_memo);
    TMMPopupList *list = m_memo->Grid();
    // The memo's global top-left, the point from which all the list's coordinates below are worked
    // out.
    const QPoint topLeft = m_memo->mapToGlobal(QPoint(0, 0));

    press(Qt::Key_F4);
    QVERIFY(m_memo->ListVisible());
    const QRect r = list->geometry();
    QCOMPARE(r.top(), topLeft.y() + m_memo->height()); // under the memo
    QCOMPARE(r.left(), topLeft.x());
    // The list is two pixels wider than the memo.
    QCOMPARE(r.width(), m_memo->width() + 2);
    // Three items give three rows; the 4 extra pixels are the list's frame, two on each side.
    QCOMPARE(r.height(), list->ItemHeight() * 3 + 4);
    QCOMPARE(list->viewport()->height(), list->ItemHeight() * 3); // the three rows exactly
    press(Qt::Key_F4);
    QVERIFY(!m_memo->ListVisible());

    m_memo->SetDropDownWidth(200);
    m_memo->SetDropDownAlign(daRight);
    m_memo->SetDropDownCount(2);
    press(Qt::Key_F4);
    // Right-aligned with width 200: left = memo left + memo width − 200. Two rows: 2 × item height
    // + 4.
    QCOMPARE(list->geometry(), QRect(topLeft.x() + m_memo->width() - 200, topLeft.y() + m_memo->height(),
                                     200, list->ItemHeight() * 2 + 4));
    press(Qt::Key_F4);

    // A memo of 20 pixels or less opens nothing.
    m_memo->resize(20, m_memo->height());
    press(Qt::Key_F4);
    QVERIFY(!m_memo->ListVisible());
}

void TestIncFind::opensAboveNearTheScreenBottom()
{
    const QPoint topLeft = m_memo->mapToGlobal(QPoint(0, 0));
    // A monitor whose bottom is just under the memo.
    FixedScreens screens({QRect(0, 0, 1024, topLeft.y() + m_memo->height() + 40)}, QPoint());
    press(Qt::Key_F4);
    const QRect r = m_memo->Grid()->geometry();
    // One pixel inside the memo's client edge is the lowest row the list covers.
    const int py = topLeft.y() + 2 - 1;
    // The top is chosen so that the list's bottom row is py; the next check spells it out as
    // topLeft.y() + 1.
    QCOMPARE(r.top(), py - r.height() + 1);
    QCOMPARE(r.bottom(), topLeft.y() + 1);
    press(Qt::Key_F4);

    // No room above either: it stays below.
    FixedScreens tiny({QRect(0, topLeft.y() - 10, 1024, m_memo->height() + 50)}, QPoint());
    press(Qt::Key_F4);
    QCOMPARE(m_memo->Grid()->geometry().top(), topLeft.y() + m_memo->height());
}

void TestIncFind::listNeverTakesTheFocus()
{
    press(Qt::Key_F4);
    QVERIFY(m_memo->ListVisible());
    // Pending activation events are processed first, so a focus change caused by the list showing
    // would show up in the checks.
    QCoreApplication::processEvents();
    QVERIFY(m_memo->hasFocus());
    QCOMPARE(QApplication::activeWindow(), m_window.get());
    // The list's window is flagged so the system never gives it the focus.
    QVERIFY(m_memo->Grid()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    TMMPopupList *list = m_memo->Grid();
    const QRect item = list->visualRect(list->model()->index(2, 0));
    // Clicking the third row picks "Banana", closes the list, selects all the text and leaves the
    // focus in the memo.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QVERIFY(!m_memo->ListVisible());
    QCOMPARE(m_memo->text(), "Banana");
    QCOMPARE(m_memo->selectedText(), "Banana");
    QVERIFY(m_memo->hasFocus());
}

void TestIncFind::pickWithTheMouseStandsOverTypedText()
{
    press(Qt::Key_F4);
    typeKeys("app"); // completes to Apple while the list is open
    QCOMPARE(m_memo->text(), "Apple");
    TMMPopupList *list = m_memo->Grid();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    // The click replaces the completed "Apple" with "Banana", and the code follows to "3".
    QCOMPARE(m_memo->text(), "Banana");
    QCOMPARE(m_memo->SelectedCode(), "3");
}

void TestIncFind::cancelNoticeAndPromptButton()
{
    TDesignBtn *button = m_memo->PromptButton();
    QVERIFY(button);
    // Press and release go separately to the button; one click opens the list and the next closes
    // it.
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(m_memo->ListVisible());
    // A click inside the memo does not close an open list.
    QTest::mouseClick(m_memo, Qt::LeftButton, {}, QPoint(5, 5)); // the memo itself
    QVERIFY(m_memo->ListVisible());
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(!m_memo->ListVisible());

    press(Qt::Key_F4);
    QVERIFY(m_memo->ListVisible());
    m_memo->Grid()->SetItemIndex(1);
    // A press on another control closes the list and takes the focus.
    QTest::mousePress(m_other, Qt::LeftButton);
    QVERIFY(!m_memo->ListVisible());
    QVERIFY(m_other->hasFocus());
    // Closed by the cancel notice with a selection: the list's item is taken.
    QCOMPARE(m_memo->text(), "Apricot");
}

void TestIncFind::escapeAndDelete()
{
    typeKeys("ap");
    press(Qt::Key_F4);
    press(Qt::Key_Down);
    // Escape closes the list and empties both text and search, even though Down had selected an
    // item.
    press(Qt::Key_Escape);
    QVERIFY(!m_memo->ListVisible());
    QCOMPARE(m_memo->text(), QString());
    QCOMPARE(m_memo->SearchText(), QString());

    typeKeys("ba");
    QCOMPARE(m_memo->text(), "Banana");
    // Delete empties the text and the search text and clears the list's selection.
    press(Qt::Key_Delete);
    QCOMPARE(m_memo->text(), QString());
    QCOMPARE(m_memo->SearchText(), QString());
    QCOMPARE(m_memo->Grid()->ItemIndex(), -1);

    typeKeys("apr");
    // Backspace drops the last character of the search text: "apr" becomes "ap".
    press(Qt::Key_Backspace);
    QCOMPARE(m_memo->SearchText(), "ap");
}

void TestIncFind::focusRules()
{
    typeKeys("ap");
    // Leaving the memo keeps the search text.
    m_other->setFocus();
    QCOMPARE(m_memo->SearchText(), "ap");
    m_memo->setFocus(Qt::TabFocusReason); // entering forgets the search and selects the text
    QCOMPARE(m_memo->SearchText(), QString());
    QCOMPARE(m_memo->selectedText(), "ap");

    press(Qt::Key_F4);
    m_other->setFocus(); // losing the focus closes the list
    QVERIFY(!m_memo->ListVisible());

    m_memo->setFocus();
    press(Qt::Key_F4);
    m_memo->hide(); // so does hiding the memo
    QVERIFY(!m_memo->ListVisible());
}

void TestIncFind::selectValue()
{
    m_other->setFocus();
    // "ap" is not a whole description: it becomes the text as given, and the selected code and
    // value stay empty.
    m_memo->SetSelectValue("ap");
    QCOMPARE(m_memo->text(), "ap");
    QCOMPARE(m_memo->Grid()->ItemIndex(), 1); // moved on to the next "ap"
    QCOMPARE(m_memo->SelectedCode(), QString());
    QCOMPARE(m_memo->GetCodeValue(), QString());

    // "banana" equals the description "Banana" ignoring case, so its code and value are taken.
    m_memo->SetSelectValue("banana");
    QCOMPARE(m_memo->Grid()->ItemIndex(), 2);
    QCOMPARE(m_memo->SelectedCode(), "3"); // descriptions compare ignoring case
    QCOMPARE(m_memo->GetCodeValue(), "v3");

    // A text no description starts with replaces the previous cell's text.
    m_memo->SetSelectValue("Cherry");
    QCOMPARE(m_memo->text(), "Cherry");
    QCOMPARE(m_memo->Grid()->ItemIndex(), -1);

    // Past 79 characters only the first 79 are searched for.
    const QString long79 = QString(79, QLatin1Char('k'));
    m_memo->AddValues("9", long79 + "-one", "v9");
    m_memo->SetSelectValue(long79 + "-something else");
    QCOMPARE(m_memo->Grid()->ItemIndex(), 3);
}

void TestIncFind::gridEditorKeys_data()
{
    // Columns: key pressed, modifiers, EnterToTab, the cell text given through SetSelectValue, the
    // text the grid should receive, the key the grid should receive, and the key LastKey should
    // report.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("enterToTab");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("expectedCell");
    QTest::addColumn<int>("gridKey");
    QTest::addColumn<int>("lastKey");

    const int none = int(Qt::NoModifier);
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << false << "Banana" << "Banana" << int(Qt::Key_Tab)
                         << int(Qt::Key_Tab);
    // Shift+Tab reaches both the grid and LastKey as Key_Tab; the grid keeps key codes only, so
    // the Shift does not show.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false << "Banana"
                               << "Banana" << int(Qt::Key_Tab) << int(Qt::Key_Tab);
    QTest::newRow("Left") << int(Qt::Key_Left) << none << false << "Apple" << "Apple" << int(Qt::Key_Left)
                          << int(Qt::Key_Left);
    // Right reaches the grid as Tab, while LastKey still reports Right.
    QTest::newRow("Right is passed on as Tab") << int(Qt::Key_Right) << none << false << "Apple" << "Apple"
                                               << int(Qt::Key_Tab) << int(Qt::Key_Right);
    QTest::newRow("Enter as Tab") << int(Qt::Key_Return) << none << true << "Apricot" << "Apricot"
                                  << int(Qt::Key_Tab) << int(Qt::Key_Tab);
    // "Cherry" is no description, so the grid is handed an empty text.
    QTest::newRow("not a description empties the cell")
        << int(Qt::Key_Tab) << none << false << "Cherry" << "" << int(Qt::Key_Tab) << int(Qt::Key_Tab);
    // "banana" equals "Banana" ignoring case, so the cell keeps the text as it was given.
    QTest::newRow("a description in other letter case")
        << int(Qt::Key_Tab) << none << false << "banana" << "banana" << int(Qt::Key_Tab) << int(Qt::Key_Tab);
}

void TestIncFind::gridEditorKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, enterToTab);
    QFETCH(QString, cell);
    QFETCH(QString, expectedCell);
    QFETCH(int, gridKey);
    QFETCH(int, lastKey);

    // A new grid for each row, owned and deleted by the test window.
    auto *grid = new TColGrid(m_window.get());
    grid->setGeometry(170, 10, 100, 100);
    grid->show();
    m_memo->SetEnterToTab(enterToTab);
    // As the grid places its floater: float control, value, then the focus.
    grid->setFocus();
    m_memo->SetFloatControl(grid);
    m_memo->SetSelectValue(cell);
    m_memo->setFocus();
    QVERIFY(m_memo->hasFocus());
    // Counts OnExit signals; one key should end the edit exactly once.
    QSignalSpy exits(m_memo, &TIncFind::OnExit);

    // After the one key the focus is back in the grid, the memo hidden, and the grid has received
    // exactly one text and one key.
    QTest::keyClick(m_memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_memo->LastKey(), lastKey);
    QVERIFY(grid->hasFocus());
    QVERIFY(!m_memo->isVisible());
    QCOMPARE(grid->cellTexts, QStringList{expectedCell});
    QCOMPARE(grid->keys, QList<int>{gridKey});
    QCOMPARE(exits.count(), 1);
}

void TestIncFind::enterStaysInAGridEditorWithoutEnterToTab()
{
    auto *grid = new TColGrid(m_window.get());
    m_memo->SetFloatControl(grid);
    // "b" completes to "Banana".
    typeKeys("b");
    press(Qt::Key_Return);
    // Without EnterToTab, Return is recorded but neither leaves the memo nor hands anything to the
    // grid.
    QCOMPARE(m_memo->LastKey(), int(Qt::Key_Return));
    QVERIFY(m_memo->hasFocus());
    QVERIFY(grid->cellTexts.isEmpty());

    // Leaving by the mouse ends the edit too, without a key for the grid.
    m_other->setFocus(Qt::MouseFocusReason);
    // The completed text reaches the grid when the focus moves away with the mouse.
    QCOMPARE(grid->cellTexts, QStringList{"Banana"});
    QVERIFY(grid->keys.isEmpty());
    QVERIFY(!m_memo->isVisible());
}

void TestIncFind::enterToTabMovesOn()
{
    m_memo->SetEnterToTab(true);
    m_memo->setFocus();
    // With no float control, Return with EnterToTab moves the focus to the next widget in tab
    // order, the line edit.
    press(Qt::Key_Return);
    QVERIFY(m_other->hasFocus());
    QVERIFY(m_memo->isVisible()); // only a grid editor hides itself
}

void TestIncFind::leavingTheWindowKeepsTheGridEdit()
{
    auto *grid = new TColGrid(m_window.get());
    grid->show();
    m_memo->SetFloatControl(grid);
    typeKeys("b");
    press(Qt::Key_F4);
    QVERIFY(m_memo->ListVisible());

    // Another window comes to the front: the list closes, the edit goes on.
    QWidget other;
    other.setGeometry(500, 500, 100, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!m_memo->ListVisible());
    QVERIFY(m_memo->isVisible());
    QVERIFY(grid->cellTexts.isEmpty());

    // Back in the first window, the focus returns to the memo with the edit's text unchanged.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(m_memo->hasFocus());
    QCOMPARE(m_memo->text(), "Banana");
}

void TestIncFind::promptButtonAndLayout()
{
    TDesignBtn *button = m_memo->PromptButton();
    QVERIFY(button);
    QCOMPARE(button->ButtonType(), MMStd::btDown);
    // The first button gets its image colour from the memo; a button recreated later shows its own
    // default instead.
    QCOMPARE(button->ImageColor(), quint32(0x008000));
    QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
    const int f = m_memo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_memo);
    const int s = m_memo->height() - 2 * f;
    // f is the style's frame width and s the client height, and the square button sits at the
    // client's right edge. With the 24-pixel-high, 150-pixel-wide memo and f = 2: s = 20, giving
    // the rect (128, 2, 20, 20).
    QCOMPARE(button->geometry(), QRect(m_memo->width() - f - s, f, s, s));
    // The right text margin is the button's width plus 2, so text never runs under the button.
    QCOMPARE(m_memo->textMargins().right(), s + 2);

    m_memo->SetShowPromptButton(false);
    // Hiding the button deletes it, so PromptButton() returns null and the margin drops to 0.
    QVERIFY(!m_memo->PromptButton());
    QCOMPARE(m_memo->textMargins().right(), 0);
    press(Qt::Key_Down); // no button: Down does not open the list
    QVERIFY(!m_memo->ListVisible());
    press(Qt::Key_F4); // nor does F4
    QVERIFY(!m_memo->ListVisible());
    m_memo->DropDown(); // the program still can
    QVERIFY(m_memo->ListVisible());
    press(Qt::Key_F4);
    QVERIFY(!m_memo->ListVisible());

    m_memo->SetShowPromptButton(true);
    QVERIFY(m_memo->PromptButton());
    QCOMPARE(m_memo->PromptButton()->ImageColor(), quint32(0xFF0000)); // the button's own default
    QVERIFY(m_memo->PromptButton()->isVisible());

    // The list's colour and font.
    m_memo->SetListColor(0x0000FF);
    // The colour value holds red in its lowest byte, so 0x0000FF becomes red as the list's base
    // colour.
    QCOMPARE(m_memo->Grid()->palette().color(QPalette::Base), QColor(255, 0, 0));
    QFont big = m_memo->ListFont();
    big.setPixelSize(30);
    m_memo->SetListFont(big);
    // Rows grow with the list font, to at least its 30-pixel size.
    QVERIFY(m_memo->Grid()->ItemHeight() >= 30);

    // The client area never gets lower than the font needs.
    m_memo->resize(150, 6);
    QVERIFY(m_memo->height() - 2 * f >= m_memo->fontMetrics().height());
}

void TestIncFind::accessibility()
{
    // The name used until one is set explicitly.
    QCOMPARE(m_memo->accessibleName(), "Choose a value");
    m_memo->setToolTip("Pick a fruit");
    // The tooltip serves as the accessible description.
    QCOMPARE(m_memo->accessibleDescription(), "Pick a fruit");
    m_memo->setAccessibleName("Fruit");
    QCOMPARE(m_memo->accessibleName(), "Fruit");
    QCOMPARE(m_memo->PromptButton()->accessibleName(), "Open list");

    press(Qt::Key_F4);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_memo->Grid());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QVERIFY(list->tableInterface());
    // One row per fruit; the second row's cell reads "Apricot".
    QCOMPARE(list->tableInterface()->rowCount(), 3);
    QAccessibleInterface *cell = list->tableInterface()->cellAt(1, 0);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), "Apricot");
}

QTEST_MAIN(TestIncFind)
#include "tst_IncFind.moc"
