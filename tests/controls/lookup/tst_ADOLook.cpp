// The lookup memo over in-memory datasets: the display through the data
// link, the typed prefix search and its time window, stepping keys, the
// float edit, the drop-down list (keys, placement, the narrow-control rule),
// the Show properties, confirmations, the grid-editor key protocol, and the
// failure paths the control must survive.
#include "ADOLook.h"
#include "FakeGrid.h"
#include "LookupFixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace LookupFixture;
using namespace MMStd;

namespace {

// A window holding one memo, shown and active so that focus works.
struct Form
{
    // The form's window is 400 by 120 at the given point; Form(QPoint(50, 50)) and Form(QPoint(50,
    // screen.bottom() - 80)) use it to place the memo near the top or near the bottom of the
    // screen.
    QWidget window;
    TADOLookup *memo;

    // The memo is 171 by 21, the size the drop-down width, alignment offsets and height checks
    // below rely on. The window is shown and made active before setFocus, because Qt only gives
    // focus to a widget in the active window, and several tests check hasFocus.
    explicit Form(const QPoint &at = QPoint(100, 100))
    {
        window.setGeometry(QRect(at, QSize(400, 120)));
        memo = new TADOLookup(&window);
        memo->setObjectName(QStringLiteral("PrincipalLkCbo"));
        memo->setGeometry(23, 48, 171, 21);
        window.show();
        QApplication::setActiveWindow(&window);
        memo->setFocus();
    }
    // The memo always shows the main dataset's Principal with IncFind on. Only with withLookup
    // does it also get the lookup dataset, using Principal as both display and key; tests that
    // pass false check that search, stepping and list keys then do nothing.
    void bind(Directory &d, bool withLookup = true)
    {
        memo->SetDataSource(d.mainSource.get());
        memo->SetDataField(QStringLiteral("Principal"));
        memo->SetIncFind(true);
        if (withLookup) {
            memo->SetLookupSource(d.lookupSource.get());
            memo->SetLookupDisplay(QStringLiteral("Principal"));
            memo->SetKeyField(QStringLiteral("Principal"));
        }
    }
};

// A record navigator bar: told which control is active.
class FakeNavigator : public QObject
{
    Q_OBJECT
public slots:
    // Each call is appended, so enterAndExit can check the order: the memo when it gets the focus,
    // then nullptr when it loses it.
    void SetActiveControl(QWidget *control) { active << control; }

public:
    QList<QWidget *> active;
};

} // namespace

// QtTest runs each private slot as one test, and a slot ending in _data supplies the rows for the
// test of the same name.
class ADOLookTest : public QObject
{
    Q_OBJECT
private slots:
    void displayFollowsDataset();
    void accessibility();
    void copyShortcutsStillWork();
    void constructionDefaults();
    void incrementalSearchFindsPrefixInAnyCase();
    void incrementalSearchTimeWindow_data();
    void incrementalSearchTimeWindow();
    void incrementalSearchStopsAt32Characters();
    void missChangesNothing();
    void nonAsciiPrefix();
    void handlerReceivesKeyAndControlIsReenabled();
    void withoutLookupSourceKeysDoNothing();
    void withoutDataSourceCharactersAreIgnored();
    void rejectedCharacterBeeps();
    void steppingKeysMoveLookup_data();
    void steppingKeysMoveLookup();
    void floatEditSearch();
    void floatEditKeys_data();
    void floatEditKeys();
    void f4TogglesList();
    void f4WithoutPromptButtonDoesNothing();
    void escapeClosesWithoutTakingRow();
    void enterClosesAndTakesRow();
    void clickInListTakesRow();
    void listKeysMoveListWhileOpen();
    void promptButtonPressTogglesList();
    void findButtonAppliesSearch();
    void listOpensAboveNearScreenBottom();
    void narrowControlNeverOpensList();
    void dropDownAlignment_data();
    void dropDownAlignment();
    void clickElsewhereClosesList();
    void entryLocateFailureClosesList();
    void showDualRefusedWhilePromptHidden();
    void showPropertiesAndLoaded();
    void shiftF2AsksDeleteEvenInLookupMode();
    void editingPostsTrimmedText_data();
    void editingPostsTrimmedText();
    void saveQuestionCancelled();
    void gridEditorKeys_data();
    void gridEditorKeys();
    void lookupSourceDestroyed();
    void dataSourceDestroyed();
    void enterAndExit();
    void windowMoveClosesListWithoutTakingRow();
    void floatEditTakesCharCase();
    void paintCopyShowsFieldText();
    void buttonsLayout();
};

// The memo is bound without a lookup source, so its text comes only from the main dataset through
// the data link, which is ordered by SchoolName. The last record there is Linwood Ave, whose
// principal is Parata, Kiri.
void ADOLookTest::displayFollowsDataset()
{
    Directory d;
    Form f;
    f.bind(d, false);
    QCOMPARE(f.memo->text(), d.mainText("Principal"));
    QVERIFY(f.memo->isReadOnly());
    d.main->Next();
    QCOMPARE(f.memo->text(), d.mainText("Principal"));
    d.main->Last();
    QCOMPARE(f.memo->text(), QStringLiteral("Parata, Kiri"));
    QCOMPARE(f.memo->cursorPosition(), 0); // the start of the value shows

    // Another field, then no dataset: the text stays as it was.
    f.memo->SetDataField(QStringLiteral("SchoolRoll"));
    QCOMPARE(f.memo->text(), QStringLiteral("180"));
    // Removing the dataset leaves the last text in place but clears Field(). With SchoolRoll the
    // memo had shown the float 180 as "180".
    d.mainSource->SetDataSet(nullptr);
    QCOMPARE(f.memo->text(), QStringLiteral("180"));
    QVERIFY(!f.memo->Field());
}

// The accessible name, the description from SetHint and the text interface's contents are all
// expected from the bound memo. The tooltip is set only once ShowHint is on.
void ADOLookTest::accessibility()
{
    Directory d;
    Form f;
    f.bind(d);
    f.memo->SetHint(QStringLiteral("The school's principal"));
    QCOMPARE(f.memo->accessibleName(), QStringLiteral("Principal"));
    QCOMPARE(f.memo->accessibleDescription(), QStringLiteral("The school's principal"));
    QCOMPARE(f.memo->toolTip(), QString()); // hints are not shown by default
    f.memo->SetShowHint(true);
    QCOMPARE(f.memo->toolTip(), QStringLiteral("The school's principal"));

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f.memo);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Principal"));
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), d.mainText("Principal"));
    QCOMPARE(f.memo->PromptButton()->objectName(), QStringLiteral("PromptButton"));
    QVERIFY(!f.memo->PromptButton()->accessibleName().isEmpty());
}

// Ctrl+A and Ctrl+C copy the shown principal without starting a typed search, so SearchText stays
// empty and the lookup dataset stays on record 1.
void ADOLookTest::copyShortcutsStillWork()
{
    Directory d;
    FakeClock clock;
    Form f;
    f.bind(d);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(f.memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), d.mainText("Principal"));
    QCOMPARE(f.memo->SearchText(), QString()); // no search for the letters
    QCOMPARE(d.lookup->RecNo(), 1);
}

// The memo is built without a parent or data; these are its defaults. The find button's image
// colour here differs from the 0xFF0000 that a recreated button gets in showPropertiesAndLoaded.
void ADOLookTest::constructionDefaults()
{
    TADOLookup memo;
    QCOMPARE(memo.height(), 21);
    QVERIFY(memo.isReadOnly());
    QVERIFY(memo.ShowFindButton() && memo.FindButton());
    QVERIFY(memo.ShowPromptButton() && memo.PromptButton());
    QVERIFY(!memo.ShowDualButton());
    QCOMPARE(memo.FindButton()->ButtonType(), btSearch);
    QCOMPARE(memo.FindButton()->ImageColor(), 0xEF6D3Du);
    QCOMPARE(memo.PromptButton()->ButtonType(), btDown);
    QCOMPARE(memo.DropDownCount(), 8);
    QCOMPARE(memo.DropDownWidth(), 0);
    QCOMPARE(memo.DropDownAlign(), daLeft);
    QCOMPARE(memo.EditMode(), emLookup);
    QVERIFY(memo.ConfirmSave() && memo.ConfirmDelete());
    QVERIFY(!memo.IncFind() && !memo.AutoFind() && !memo.EnterToTab() && !memo.ReadOnly());
    QVERIFY(!memo.Grid()->isVisible() && !memo.FloatEdit()->isVisible());
    // The list is a top-level window, yet its parent is the memo, so it goes when the memo goes
    // and can reach past the form's edges.
    QVERIFY(memo.Grid()->isWindow()); // a window of its own over the screen
    QCOMPARE(memo.Grid()->parentWidget(), &memo);
}

// The lookup dataset is ordered by Principal with a case-sensitive order: Abbott, Baker, Jones,
// Kerr, Lee, Moana, Ngata, Otis, Parata, Smith, Smythe, smart. Typing "s" then "m" gives the
// search text "sm", which matches Smith first regardless of case. Directory's after-scroll hook
// then moves the main dataset to Aranui High.
void ADOLookTest::incrementalSearchFindsPrefixInAnyCase()
{
    Directory d;
    FakeClock clock;
    Form f;
    f.bind(d);
    QTest::keyClick(f.memo, Qt::Key_S, Qt::NoModifier);
    clock.advance(100);
    QTest::keyClick(f.memo, Qt::Key_M, Qt::NoModifier);
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Smith, Anne"));
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Aranui High")); // the main dataset followed
    QCOMPARE(f.memo->text(), QStringLiteral("Smith, Anne"));
    QCOMPARE(f.memo->SearchText(), QStringLiteral("sm"));
    clock.advance(100);
    // "sma" no longer fits "Smith" or "Smythe", so the search moves on to "smart, Ben", and the
    // main dataset follows it to Bayview School.
    QTest::keyClick(f.memo, Qt::Key_A);
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("smart, Ben"));
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Bayview School"));
}

void ADOLookTest::incrementalSearchTimeWindow_data()
{
    // Each row is the pause after "k", the search text expected after "l", and the principal the
    // lookup dataset should then be on.
    QTest::addColumn<int>("pause");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QString>("expected");
    // "k" finds Kerr; then "l": within the window "kl" finds nothing, after
    // it "l" alone finds Lee.
    QTest::newRow("3 s later") << 3000 << QStringLiteral("k") << QStringLiteral("Kerr, Gus");
    // A 3500 ms pause lies outside the window, so the search starts again from "l" alone. With
    // 3000 ms the text becomes "kl", which matches nothing, and the dataset stays on Kerr.
    QTest::newRow("3.5 s later") << 3500 << QStringLiteral("l") << QStringLiteral("Lee, Hana");
}

void ADOLookTest::incrementalSearchTimeWindow()
{
    QFETCH(int, pause);
    QFETCH(QString, searchText);
    QFETCH(QString, expected);
    Directory d;
    FakeClock clock;
    Form f;
    f.bind(d);
    QTest::keyClick(f.memo, Qt::Key_K);
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Kerr, Gus"));
    // The pause goes through FakeClock, which the memo's tick source reads, so no real time
    // passes.
    clock.advance(pause);
    QTest::keyClick(f.memo, Qt::Key_L);
    QCOMPARE(f.memo->SearchText(), searchText);
    QCOMPARE(d.lookupText("Principal"), expected);
}

// The long name is 36 characters long and is typed one character at a time, 50 ms apart, which
// stays inside the typed-search window.
void ADOLookTest::incrementalSearchStopsAt32Characters()
{
    Directory d;
    // A principal with a long name to type.
    const QString longName = QStringLiteral("Abcdefghijklmnopqrstuvwxyzabcdefghij");
    // The extra school is added only to the lookup dataset; the order by Principal is set again
    // after reopening. "Abbott" still sorts first because 'b' comes before 'c'.
    d.lookup->Close();
    d.lookup->AppendRecordValues({200, QStringLiteral("Long School"), longName, 1.0f});
    d.lookup->Open();
    d.lookup->SetIndexFieldNames(QStringLiteral("Principal"));
    FakeClock clock;
    Form f;
    f.bind(d);
    for (int i = 0; i < 32; ++i) {
        QTest::keyClicks(f.memo, longName.mid(i, 1));
        clock.advance(50);
    }
    // Only the first 32 characters are kept, and that prefix still finds the long name.
    QCOMPARE(f.memo->SearchText(), longName.left(32));
    QCOMPARE(d.lookupText("Principal"), longName);
    d.lookup->First(); // away; a 33rd character must not search again
    // A 33rd character leaves both SearchText and the dataset alone, so the lookup stays on
    // Abbott, where First() put it.
    QTest::keyClicks(f.memo, longName.mid(32, 1));
    QCOMPARE(f.memo->SearchText(), longName.left(32));
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Abbott, Carol"));
}

// "j" finds Jones. "jq" matches nothing, so the 'q' is dropped: SearchText goes back to "j", and
// both the dataset and the text stay as they were.
void ADOLookTest::missChangesNothing()
{
    Directory d;
    FakeClock clock;
    Form f;
    f.bind(d);
    QTest::keyClick(f.memo, Qt::Key_J);
    const QString text = f.memo->text();
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Jones, Fay"));
    clock.advance(10);
    QTest::keyClick(f.memo, Qt::Key_Q);
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Jones, Fay"));
    QCOMPARE(f.memo->SearchText(), QStringLiteral("j"));
    QCOMPARE(f.memo->text(), text);
}

void ADOLookTest::nonAsciiPrefix()
{
    Directory d;
    d.lookup->Close();
    d.lookup->AppendRecordValues({300, QStringLiteral("Ōtaki School"), QStringLiteral("Ōtaki, Mere"), 90.0f});
    d.lookup->Open();
    d.lookup->SetIndexFieldNames(QStringLiteral("Principal"));
    FakeClock clock;
    Form f;
    f.bind(d);
    // The key code is Qt::Key_unknown and only the event text carries "ō", so the search must read
    // the typed text rather than the key. It matches "Ōtaki, Mere" regardless of case and keeps
    // the search text in lower case.
    QTest::sendKeyEvent(QTest::Press, f.memo, Qt::Key_unknown, QStringLiteral("ō"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, f.memo, Qt::Key_unknown, QStringLiteral("ō"), Qt::NoModifier);
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Ōtaki, Mere"));
    QCOMPARE(f.memo->SearchText(), QStringLiteral("ō"));
}

// Each search hit emits OnRequestLookup with the key field's value, here the principal.
void ADOLookTest::handlerReceivesKeyAndControlIsReenabled()
{
    Directory d;
    FakeClock clock;
    Form f;
    f.bind(d);
    QList<QVariant> keys;
    bool enabledInHandler = true;
    // The handler records whether the memo was enabled while it ran.
    connect(f.memo, &TADOLookup::OnRequestLookup, this, [&](const QVariant &k) {
        keys << k;
        enabledInHandler = f.memo->isEnabled();
    });
    QSignalSpy exits(f.memo, &TADOLookup::OnExit);
    QTest::keyClick(f.memo, Qt::Key_O);
    QCOMPARE(keys, QList<QVariant>{QStringLiteral("Otis, Jo")});
    // The memo is disabled while the handler runs, but OnExit is never emitted, and afterwards it
    // is enabled and focused again.
    QCOMPARE(exits.count(), 0); // disabled for the handler, but never left
    QVERIFY(!enabledInHandler);
    QVERIFY(f.memo->isEnabled());
    QVERIFY(f.memo->hasFocus());

    // A handler that raises: the error reaches the message service, and the
    // control is enabled and focused again.
    RecordingMessages messages;
    // The recording handler is swapped for one that throws EDatabaseError.
    disconnect(f.memo, &TADOLookup::OnRequestLookup, this, nullptr);
    connect(f.memo, &TADOLookup::OnRequestLookup, this,
            [](const QVariant &) { throw EDatabaseError(QStringLiteral("no such school")); });
    // Advancing 5000 ms closes the typed-search window, so "l" starts a new search, finds Lee and
    // calls the throwing handler.
    clock.advance(5000);
    QTest::keyClick(f.memo, Qt::Key_L);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("no such school")});
    QVERIFY(f.memo->isEnabled());
    QVERIFY(f.memo->hasFocus());
}

// The main dataset is moved to record 3. None of the keys, whether typed, stepping, list or
// escape, may move it, change the text or open the list while no lookup source is set.
void ADOLookTest::withoutLookupSourceKeysDoNothing()
{
    Directory d;
    Form f;
    f.bind(d, false);
    d.main->SetRecNo(3);
    const QString text = f.memo->text();
    for (int key : {int(Qt::Key_S), int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_F9), int(Qt::Key_F4),
                    int(Qt::Key_Escape), int(Qt::Key_PageDown)})
        QTest::keyClick(f.memo, Qt::Key(key));
    QCOMPARE(d.main->RecNo(), 3);
    QCOMPARE(f.memo->text(), text);
    QVERIFY(!f.memo->ListVisible());
}

// With a lookup source but no data source, and with IncFind off, a typed character neither opens
// the float edit nor sets NeedFind.
void ADOLookTest::withoutDataSourceCharactersAreIgnored()
{
    Directory d;
    Form f;
    f.memo->SetLookupSource(d.lookupSource.get());
    f.memo->SetIncFind(false);
    QTest::keyClick(f.memo, Qt::Key_S);
    QVERIFY(!f.memo->FloatEdit()->isVisible());
    QVERIFY(!f.memo->NeedFind());
    QCOMPARE(f.memo->text(), QString());
    QCOMPARE(d.lookup->RecNo(), 1);
}

// The field is SchoolRoll, a float. A letter is refused with exactly one beep through the message
// service; a digit is taken without a beep, so the count stays at 1.
void ADOLookTest::rejectedCharacterBeeps()
{
    Directory d;
    RecordingMessages messages;
    Form f;
    f.bind(d);
    f.memo->SetDataField(QStringLiteral("SchoolRoll"));
    QTest::keyClick(f.memo, Qt::Key_X);
    QCOMPARE(messages.beeps, 1);
    QTest::keyClick(f.memo, Qt::Key_5);
    QCOMPARE(messages.beeps, 1);
}

void ADOLookTest::steppingKeysMoveLookup_data()
{
    // Each row gives a key, its modifiers, and the principal that the lookup dataset, the main
    // dataset and the text should all show afterwards.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    // The lookup dataset starts on "Kerr, Gus" (the 4th principal).
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << QStringLiteral("Lee, Hana");
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << QStringLiteral("Lee, Hana");
    // Down, Page Down and F8 each step one record forward, from Kerr (4th) to Lee (5th). Up and F7
    // step one back, to Jones. Page Down moves a single record only while the list is shut.
    QTest::newRow("F8") << int(Qt::Key_F8) << 0 << QStringLiteral("Lee, Hana");
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << QStringLiteral("Jones, Fay");
    QTest::newRow("F7") << int(Qt::Key_F7) << 0 << QStringLiteral("Jones, Fay");
    // Ctrl+End goes to the last principal, "smart, Ben". End alone and Ctrl+Shift+End leave the
    // dataset where it is.
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << QStringLiteral("smart, Ben");
    QTest::newRow("End alone") << int(Qt::Key_End) << 0 << QStringLiteral("Kerr, Gus");
    QTest::newRow("Ctrl+Shift+End") << int(Qt::Key_End) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                    << QStringLiteral("Kerr, Gus");
}

void ADOLookTest::steppingKeysMoveLookup()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    Directory d;
    Form f;
    f.bind(d);
    d.lookup->Locate(QStringLiteral("Principal"), QStringLiteral("Kerr, Gus"));
    QCOMPARE(f.memo->text(), QStringLiteral("Kerr, Gus"));
    QTest::keyClick(f.memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(d.lookupText("Principal"), expected);
    QCOMPARE(d.mainText("Principal"), expected);
    QCOMPARE(f.memo->text(), expected);
}

// With IncFind off, a typed character opens the float edit holding that character and moves the
// focus there. NeedFind stays true until the search is applied.
void ADOLookTest::floatEditSearch()
{
    Directory d;
    Form f;
    f.bind(d);
    f.memo->SetIncFind(false);
    QTest::keyClick(f.memo, Qt::Key_M);
    QVERIFY(f.memo->FloatEdit()->isVisible());
    QVERIFY(f.memo->FloatEdit()->hasFocus());
    QVERIFY(f.memo->NeedFind());
    QCOMPARE(f.memo->FloatEdit()->text(), QStringLiteral("m"));
    QTest::keyClicks(f.memo->FloatEdit(), QStringLiteral("oa"));
    QCOMPARE(d.lookup->RecNo(), 1); // nothing applied yet
    // F9 in the float edit applies "moa", which finds Moana. It also hides the float edit and
    // gives the focus back to the memo.
    QTest::keyClick(f.memo->FloatEdit(), Qt::Key_F9);
    QVERIFY(!f.memo->FloatEdit()->isVisible());
    QVERIFY(f.memo->hasFocus());
    QVERIFY(!f.memo->NeedFind());
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Moana, Ira"));
    QCOMPARE(f.memo->text(), QStringLiteral("Moana, Ira"));

    // With AutoFind, leaving the float edit applies its search.
    f.memo->SetAutoFind(true);
    QLineEdit other(&f.window);
    other.show();
    QTest::keyClick(f.memo, Qt::Key_P);
    QVERIFY(f.memo->FloatEdit()->isVisible());
    other.setFocus();
    QVERIFY(!f.memo->FloatEdit()->isVisible());
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Parata, Kiri"));
    QVERIFY(other.hasFocus()); // the focus stays where the user put it
}

void ADOLookTest::floatEditKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("listOpen");
    // Each applies the typed search ("mo" finds Moana) without stepping on.
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false;
    QTest::newRow("Up") << int(Qt::Key_Up) << false;
    QTest::newRow("F9") << int(Qt::Key_F9) << false;
    // F4 applies the search and opens the list with Moana selected.
    QTest::newRow("F4 opens the list") << int(Qt::Key_F4) << true;
    // A key of 0 stands for calling Navigate(nbNext), which applies the pending search instead of
    // stepping to Ngata.
    QTest::newRow("Navigate instead of stepping") << 0 << false;
}

void ADOLookTest::floatEditKeys()
{
    QFETCH(int, key);
    QFETCH(bool, listOpen);
    Directory d;
    Form f;
    f.bind(d);
    f.memo->SetIncFind(false);
    QTest::keyClick(f.memo, Qt::Key_M);
    QTest::keyClick(f.memo->FloatEdit(), Qt::Key_O);
    if (key)
        QTest::keyClick(f.memo->FloatEdit(), Qt::Key(key));
    else
        f.memo->Navigate(nbNext);
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Moana, Ira"));
    QVERIFY(!f.memo->FloatEdit()->isVisible());
    QVERIFY(!f.memo->NeedFind());
    QCOMPARE(f.memo->ListVisible(), listOpen);
    if (listOpen)
        QCOMPARE(f.memo->Grid()->SelectedItem(), QStringLiteral("Moana, Ira"));
}

// The list takes DropDownCount (8) rows. Its width is the control's 171, because DropDownWidth is
// 0. Its key value is the main dataset's current principal.
void ADOLookTest::f4TogglesList()
{
    Directory d;
    Form f;
    f.bind(d);
    QSignalSpy closed(f.memo, &TADOLookup::OnCloseUp);
    QTest::keyClick(f.memo, Qt::Key_F4);
    QVERIFY(f.memo->ListVisible());
    QVERIFY(f.memo->hasFocus()); // the list never takes the focus
    QCOMPARE(f.memo->Grid()->RowCount(), 8);
    QCOMPARE(f.memo->Grid()->width(), 171);
    QCOMPARE(f.memo->Grid()->KeyValue(), QVariant(d.mainText("Principal")));
    // The second F4 closes the list, clears its ListSource and emits OnCloseUp once.
    QTest::keyClick(f.memo, Qt::Key_F4);
    QVERIFY(!f.memo->ListVisible());
    QVERIFY(!f.memo->Grid()->ListSource());
    QCOMPARE(closed.count(), 1);
}

// F4 opens the list only while the prompt button is shown. DropDown still opens it, and once it is
// open F4 closes it.
void ADOLookTest::f4WithoutPromptButtonDoesNothing()
{
    Directory d;
    Form f;
    f.bind(d);
    f.memo->SetShowPromptButton(false);
    QTest::keyClick(f.memo, Qt::Key_F4);
    QVERIFY(!f.memo->ListVisible());
    // DropDown itself still works.
    f.memo->DropDown();
    QVERIFY(f.memo->ListVisible());
    QTest::keyClick(f.memo, Qt::Key_F4);
    QVERIFY(!f.memo->ListVisible());
}

void ADOLookTest::escapeClosesWithoutTakingRow()
{
    Directory d;
    Form f;
    f.bind(d);
    QList<QVariant> keys;
    connect(f.memo, &TADOLookup::OnRequestLookup, this, [&](const QVariant &k) { keys << k; });
    // While the list is open, Down moves the lookup dataset through the list, so "moved" is where
    // the two steps left it.
    f.memo->DropDown();
    QTest::keyClick(f.memo, Qt::Key_Down);
    QTest::keyClick(f.memo, Qt::Key_Down);
    const QString moved = d.lookupText("Principal");
    f.memo->setText(QStringLiteral("scribbled"));
    // Escape closes without emitting OnRequestLookup. The text goes back to the field's value, and
    // the lookup dataset stays on the row it was moved to.
    QTest::keyClick(f.memo, Qt::Key_Escape);
    QVERIFY(!f.memo->ListVisible());
    QVERIFY(keys.isEmpty());
    QCOMPARE(f.memo->text(), d.mainText("Principal")); // back to the field's value
    QCOMPARE(d.lookupText("Principal"), moved);
}

void ADOLookTest::enterClosesAndTakesRow()
{
    Directory d;
    Form f;
    f.bind(d);
    QList<QVariant> keys;
    connect(f.memo, &TADOLookup::OnRequestLookup, this, [&](const QVariant &k) { keys << k; });
    f.memo->DropDown();
    QTest::keyClick(f.memo, Qt::Key_Down);
    // The selected row is read before Return, because Return closes the list and emits that row's
    // key once.
    const QString row = f.memo->Grid()->SelectedItem();
    QTest::keyClick(f.memo, Qt::Key_Return);
    QVERIFY(!f.memo->ListVisible());
    QCOMPARE(keys.size(), 1);
    QCOMPARE(keys.last(), QVariant(row));
}

// The lookup dataset is put on its first record, so the list opens with Abbott at the top.
void ADOLookTest::clickInListTakesRow()
{
    Directory d;
    Form f;
    f.bind(d);
    d.lookup->First();
    QList<QVariant> keys;
    connect(f.memo, &TADOLookup::OnRequestLookup, this, [&](const QVariant &k) { keys << k; });
    f.memo->DropDown();
    TMMPopupGrid *grid = f.memo->Grid();
    // The point lies 2 pixels into the third row (index 2) of the client area, which starting from
    // Abbott is Jones, Fay.
    const QPoint row2(10, grid->ClientRect().top() + 2 * grid->RowHeight() + 2);
    QTest::mousePress(grid, Qt::LeftButton, {}, row2);
    QVERIFY(f.memo->hasFocus()); // the press did not take the focus from the memo
    // The row is taken on the release: the list closes, OnRequestLookup gets Jones, and the main
    // dataset follows.
    QTest::mouseRelease(grid, Qt::LeftButton, {}, row2);
    QVERIFY(!f.memo->ListVisible());
    QCOMPARE(keys, QList<QVariant>{QStringLiteral("Jones, Fay")});
    QCOMPARE(d.mainText("Principal"), QStringLiteral("Jones, Fay"));
}

void ADOLookTest::listKeysMoveListWhileOpen()
{
    Directory d;
    Form f;
    f.bind(d);
    d.lookup->First();
    f.memo->DropDown();
    TMMPopupGrid *grid = f.memo->Grid();
    QCOMPARE(grid->SelectedItem(), QStringLiteral("Abbott, Carol"));
    // Page Down moves rows minus one while the list is open: from Abbott (1st) to Otis (8th). Home
    // and End go to the first and last rows and keep the list open.
    QTest::keyClick(f.memo, Qt::Key_PageDown); // 8 rows: 7 down
    QCOMPARE(grid->SelectedItem(), QStringLiteral("Otis, Jo"));
    QCOMPARE(d.mainText("Principal"), QStringLiteral("Otis, Jo")); // the main query follows the list
    QTest::keyClick(f.memo, Qt::Key_Home);
    QCOMPARE(grid->SelectedItem(), QStringLiteral("Abbott, Carol"));
    QTest::keyClick(f.memo, Qt::Key_End);
    QCOMPARE(grid->SelectedItem(), QStringLiteral("smart, Ben"));
    QVERIFY(f.memo->ListVisible());
}

void ADOLookTest::promptButtonPressTogglesList()
{
    Directory d;
    Form f;
    f.bind(d);
    QSignalSpy pressed(f.memo, &TADOLookup::OnButtonDown);
    TDesignBtn *prompt = f.memo->PromptButton();
    // A left press opens the list and emits OnButtonDown.
    QTest::mousePress(prompt, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.memo->ListVisible());
    QTest::mouseRelease(prompt, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.memo->ListVisible()); // the click on the button is no cancel notice
    // Without the dual look a right press acts as a left one.
    QTest::mousePress(prompt, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!f.memo->ListVisible());
    QCOMPARE(pressed.count(), 2);
    // With the dual look a right press applies the search and leaves the list shut.
    f.memo->SetShowDualButton(true);
    QTest::mousePress(prompt, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(!f.memo->ListVisible());
    QCOMPARE(pressed.count(), 3);
}

void ADOLookTest::findButtonAppliesSearch()
{
    Directory d;
    Form f;
    f.bind(d);
    // IncFind is off, so "l" goes to the float edit. A press on the find button emits OnButtonDown
    // and applies "l", which finds Lee. It also hides the float edit and gives the focus back to
    // the memo.
    f.memo->SetIncFind(false);
    f.memo->SetAutoFind(true);
    QSignalSpy pressed(f.memo, &TADOLookup::OnButtonDown);
    QTest::keyClick(f.memo, Qt::Key_L);
    QVERIFY(f.memo->FloatEdit()->isVisible());
    QTest::mousePress(f.memo->FindButton(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(pressed.count(), 1);
    QVERIFY(!f.memo->FloatEdit()->isVisible());
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Lee, Hana"));
    QVERIFY(f.memo->hasFocus());
    QTest::mouseRelease(f.memo->FindButton(), Qt::LeftButton, {}, QPoint(5, 5));
}

void ADOLookTest::listOpensAboveNearScreenBottom()
{
    Directory d;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    {
        Form f(QPoint(50, 50));
        f.bind(d);
        f.memo->DropDown();
        const QPoint memoAt = f.memo->mapToGlobal(QPoint(0, 0));
        // Near the top of the screen the list opens under the memo, its top at the memo's global
        // top plus the memo's 21-pixel height.
        QCOMPARE(f.memo->Grid()->pos(), QPoint(memoAt.x(), memoAt.y() + 21));
    }
    {
        Form f(QPoint(50, screen.bottom() - 80));
        f.bind(d);
        f.memo->DropDown();
        const QPoint memoAt = f.memo->mapToGlobal(QPoint(0, 0));
        // QRect::bottom() is the last pixel row (top + height - 1), hence the + 1. The test first
        // checks that a list below would run past the screen.
        QVERIFY(memoAt.y() + 21 + f.memo->Grid()->height() > screen.bottom() + 1);
        // In that case the list opens above, its bottom edge meeting the memo's top.
        QCOMPARE(f.memo->Grid()->pos(), QPoint(memoAt.x(), memoAt.y() - f.memo->Grid()->height()));
    }
}

void ADOLookTest::narrowControlNeverOpensList()
{
    Directory d;
    Form f;
    f.bind(d);
    // At 20 pixels wide DropDown leaves the list shut; at 21 it opens.
    f.memo->resize(20, 21);
    f.memo->DropDown();
    QVERIFY(!f.memo->ListVisible());
    f.memo->resize(21, 21);
    f.memo->DropDown();
    QVERIFY(f.memo->ListVisible());
}

void ADOLookTest::dropDownAlignment_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("dx");
    // Each row gives the alignment, the DropDownWidth, and the list's left edge minus the memo's.
    // With the memo at 171 wide and a 200-wide list: right gives 171 - 200 = -29, and centre gives
    // -29 / 2 = -14.
    QTest::newRow("left") << int(daLeft) << 200 << 0;
    QTest::newRow("right") << int(daRight) << 200 << -29;
    QTest::newRow("centre") << int(daCenter) << 200 << -14;
    // At 100 wide the difference is 171 - 100 = 71, which halves to 35 for the centre.
    QTest::newRow("centre narrower") << int(daCenter) << 100 << 35; // -71 div 2 toward zero
    // A width of 0 makes the list as wide as the memo, so even right alignment adds no offset.
    QTest::newRow("as wide as the control") << int(daRight) << 0 << 0;
}

void ADOLookTest::dropDownAlignment()
{
    QFETCH(int, align);
    QFETCH(int, width);
    QFETCH(int, dx);
    Directory d;
    Form f;
    f.bind(d);
    f.memo->SetDropDownAlign(TDropDownAlign(align));
    f.memo->SetDropDownWidth(width);
    f.memo->DropDown();
    // The list's width is DropDownWidth when positive, else the memo's 171.
    QCOMPARE(f.memo->Grid()->width(), width > 0 ? width : 171);
    QCOMPARE(f.memo->Grid()->x(), f.memo->mapToGlobal(QPoint(0, 0)).x() + dx);
}

// A click on the memo leaves the list open. A press on another widget in the window closes it.
void ADOLookTest::clickElsewhereClosesList()
{
    Directory d;
    Form f;
    f.bind(d);
    QLineEdit other(&f.window);
    other.setGeometry(10, 90, 50, 20);
    other.show();
    f.memo->DropDown();
    QTest::mouseClick(f.memo, Qt::LeftButton, {}, QPoint(5, 5)); // the control itself: stays open
    QVERIFY(f.memo->ListVisible());
    QTest::mousePress(&other, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!f.memo->ListVisible());
}

void ADOLookTest::entryLocateFailureClosesList()
{
    Directory d;
    Form f;
    f.bind(d);
    // The key field names no field in the lookup dataset, so locating the current entry fails.
    f.memo->SetKeyField(QStringLiteral("NoSuchField"));
    // Called directly, DropDown lets the EDatabaseError out, and the list is left closed with no
    // ListSource.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, f.memo->DropDown());
    QVERIFY(!f.memo->ListVisible());
    QVERIFY(!f.memo->Grid()->ListSource());
    // Through the key, the error reaches the message service.
    RecordingMessages messages;
    // Through F4 the memo catches the same error and shows its text through the message service.
    QTest::keyClick(f.memo, Qt::Key_F4);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Field 'NoSuchField' not found")});
    QVERIFY(!f.memo->ListVisible());
}

// While the prompt button is hidden, PromptButton() is null and SetShowDualButton(true) is
// refused.
void ADOLookTest::showDualRefusedWhilePromptHidden()
{
    TADOLookup memo;
    memo.SetShowPromptButton(false);
    QVERIFY(!memo.PromptButton());
    memo.SetShowDualButton(true);
    QVERIFY(!memo.ShowDualButton());
    memo.SetShowPromptButton(true);
    // A prompt button that is shown again has the button's own default colour, not the colour the
    // constructor gives.
    QCOMPARE(memo.PromptButton()->ImageColor(), 0xFF0000u); // the button's own default
    memo.SetShowDualButton(true);
    QCOMPARE(memo.PromptButton()->ButtonType(), btDual);
    // The button type is chosen when ShowDualButton is set: turning IncFind on only gives
    // btIncDual after ShowDualButton is turned off and on again.
    memo.SetIncFind(true);
    memo.SetShowDualButton(false);
    memo.SetShowDualButton(true);
    QCOMPARE(memo.PromptButton()->ButtonType(), btIncDual);
}

void ADOLookTest::showPropertiesAndLoaded()
{
    TADOLookup memo;
    // Hiding the find button removes it, so FindButton() is null. Showing it again creates one
    // with the button's default colour.
    memo.SetShowFindButton(false);
    QVERIFY(!memo.FindButton());
    memo.SetShowFindButton(true);
    QVERIFY(memo.FindButton());
    QCOMPARE(memo.FindButton()->ImageColor(), 0xFF0000u);
    memo.SetIncFind(true);
    memo.SetShowDualButton(true);
    // After Loaded, with IncFind and ShowDualButton both on, the prompt button has type btIncDual.
    memo.Loaded();
    QCOMPARE(memo.PromptButton()->ButtonType(), btIncDual);
}

void ADOLookTest::shiftF2AsksDeleteEvenInLookupMode()
{
    Directory d;
    RecordingMessages messages;
    Form f;
    f.bind(d);
    int deleteRequests = 0;
    // The delete handler checks that it is passed the memo itself and counts its calls.
    f.memo->SetOnRequestDelete([&](TADOLookup *sender, bool &) {
        QCOMPARE(sender, f.memo);
        ++deleteRequests;
    });
    // In emLookup, Shift+F2 still asks "Delete Record?" as a confirmation and calls
    // OnRequestDelete. No record is deleted even though the default answer is Yes.
    QTest::keyClick(f.memo, Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Delete Record?")});
    QCOMPARE(messages.kinds.last(), MessageService::Confirmation);
    QCOMPARE(deleteRequests, 1);
    QCOMPARE(d.main->RecordCount(), kSchoolCount); // nothing deleted in emLookup

    // In emEditing the answer decides: Cancel keeps all 12 records, and Yes deletes one.
    f.memo->SetEditMode(emEditing);
    messages.answer = MessageService::Cancel;
    QTest::keyClick(f.memo, Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(d.main->RecordCount(), kSchoolCount);
    messages.answer = MessageService::Yes;
    QTest::keyClick(f.memo, Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(d.main->RecordCount(), kSchoolCount - 1);
}

void ADOLookTest::editingPostsTrimmedText_data()
{
    QTest::addColumn<int>("trim");
    QTest::addColumn<QString>("stored");
    QTest::newRow("none") << int(ftNone) << QStringLiteral("  Rua, Mere  ");
    QTest::newRow("left") << int(ftLeft) << QStringLiteral("Rua, Mere  ");
    QTest::newRow("right") << int(ftRight) << QStringLiteral("  Rua, Mere");
    QTest::newRow("both") << int(ftBoth) << QStringLiteral("Rua, Mere");
}

// The memo is bound to the main dataset only; emEditing and a trim mode are set from the row.
void ADOLookTest::editingPostsTrimmedText()
{
    QFETCH(int, trim);
    QFETCH(QString, stored);
    Directory d;
    RecordingMessages messages;
    Form f;
    f.memo->SetDataSource(d.mainSource.get());
    f.memo->SetDataField(QStringLiteral("Principal"));
    f.memo->SetEditMode(emEditing);
    f.memo->SetTrimField(TFieldTrim(trim));
    QVERIFY(f.memo->isReadOnly());
    // A space starts editing: the dataset goes into dsEdit and the memo becomes writable.
    // selectAll makes the typed text replace the old value.
    QTest::keyClick(f.memo, Qt::Key_Space); // automatic edit: the dataset edits
    QCOMPARE(d.main->State(), dsEdit);
    QVERIFY(!f.memo->isReadOnly());
    f.memo->selectAll();
    QTest::keyClicks(f.memo, QStringLiteral("  Rua, Mere  "));
    // F2 asks "Save Record?". The default Yes posts the text trimmed by the row's mode, returns
    // the dataset to dsBrowse and makes the memo read-only again.
    QTest::keyClick(f.memo, Qt::Key_F2);
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Save Record?")});
    QCOMPARE(d.main->State(), dsBrowse);
    QCOMPARE(d.mainText("Principal"), stored);
    QVERIFY(f.memo->isReadOnly());
}

// All save questions are answered with Cancel.
void ADOLookTest::saveQuestionCancelled()
{
    Directory d;
    RecordingMessages messages;
    messages.answer = MessageService::Cancel;
    Form f;
    f.bind(d);
    f.memo->SetEditMode(emEditing);
    const QString before = d.mainText("Principal");
    QTest::keyClick(f.memo, Qt::Key_Delete); // asks the link to edit
    QCOMPARE(d.main->State(), dsEdit);
    f.memo->setText(QStringLiteral("Changed"));
    // Down in edit state first asks whether to save. Cancel returns the dataset to dsBrowse
    // without writing "Changed", so the old principal can still be located.
    QTest::keyClick(f.memo, Qt::Key_Down); // stepping checks the save first
    QCOMPARE(messages.shown, QStringList{QStringLiteral("Save Record?")});
    QCOMPARE(d.main->State(), dsBrowse);
    QVERIFY(d.main->Locate(QStringLiteral("Principal"), before)); // nothing was written
}

void ADOLookTest::gridEditorKeys_data()
{
    // Each row gives the key pressed in the memo, its modifiers, the key FakeGrid should then
    // receive, and the dialog key it should be told of (0 for none).
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("gridKey");
    QTest::addColumn<int>("dialogKey");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << int(Qt::Key_Tab) << int(Qt::Key_Tab);
    // Shift+Tab reaches the grid as Tab but is reported as the dialog key Right.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << int(Qt::Key_Tab)
                               << int(Qt::Key_Right);
    // Left and Right report no dialog key. Left reaches the grid as Left and Right reaches it as
    // Tab.
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << int(Qt::Key_Tab) << 0;
}

void ADOLookTest::gridEditorKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, gridKey);
    QFETCH(int, dialogKey);
    Directory d;
    FakeGrid grid;
    grid.setGeometry(100, 100, 300, 200);
    grid.setFocusPolicy(Qt::StrongFocus);
    // The memo is a child of FakeGrid and shows SchoolName, whose first value in name order is
    // "Aranui High".
    auto *memo = new TADOLookup(&grid);
    memo->SetDataSource(d.mainSource.get());
    memo->SetDataField(QStringLiteral("SchoolName"));
    // SetFloatControl makes the grid the memo's owner as a cell editor. A later null is ignored.
    memo->SetFloatControl(&grid);
    memo->SetFloatControl(nullptr); // cannot be cleared
    QCOMPARE(memo->FloatControl(), &grid);
    grid.show();
    QApplication::setActiveWindow(&grid);
    memo->setFocus();
    QVERIFY(memo->hasFocus());
    // For every row, the grid's UpdateValue gets the memo's text exactly once, the grid then gets
    // one key, and the memo ends up hidden.
    QTest::keyClick(memo, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (dialogKey)
        QCOMPARE(grid.dialogKeys, QList<int>{dialogKey});
    else
        QVERIFY(grid.dialogKeys.isEmpty());
    if (!dialogKey) // the grid took no dialog key: the focus moved on by itself
        QVERIFY(!memo->hasFocus());
    // Where the memo still holds the focus, it is moved to the grid by hand before the keys are
    // compared.
    if (memo->hasFocus())
        grid.setFocus(); // the grid's own handling would move the focus
    QCOMPARE(grid.values, QStringList{QStringLiteral("Aranui High")});
    grid.keys.removeAll(Qt::Key_Shift); // the test's own modifier press
    QCOMPARE(grid.keys, QList<int>{gridKey});
    QVERIFY(!memo->isVisible());
}

void ADOLookTest::lookupSourceDestroyed()
{
    Directory d;
    FakeClock clock;
    Form f;
    f.bind(d);
    f.memo->DropDown();
    QVERIFY(f.memo->ListVisible());
    // Destroying the lookup source clears the memo's LookupSource and the list's ListSource, and
    // closes the list.
    d.lookupSource.reset();
    QVERIFY(!f.memo->LookupSource());
    QVERIFY(!f.memo->Grid()->ListSource());
    QVERIFY(!f.memo->ListVisible());
    // Afterwards typing, stepping and F4 must not use the destroyed source, and the list stays
    // shut.
    QTest::keyClick(f.memo, Qt::Key_S);
    QTest::keyClick(f.memo, Qt::Key_Down);
    QTest::keyClick(f.memo, Qt::Key_F4);
    QVERIFY(!f.memo->ListVisible());
}

void ADOLookTest::dataSourceDestroyed()
{
    Directory d;
    Form f;
    f.bind(d);
    // Destroying the data source clears both DataSource() and Field(). The same keys then leave
    // the list shut.
    d.mainSource.reset();
    QVERIFY(!f.memo->DataSource());
    QVERIFY(!f.memo->Field());
    QTest::keyClick(f.memo, Qt::Key_S);
    QTest::keyClick(f.memo, Qt::Key_Down);
    QTest::keyClick(f.memo, Qt::Key_F4);
    QVERIFY(!f.memo->ListVisible());
}

void ADOLookTest::enterAndExit()
{
    Directory d;
    Form f;
    f.bind(d);
    QLineEdit other(&f.window);
    other.show();
    other.setFocus();
    FakeNavigator nav;
    f.memo->SetNavigator(&nav);
    int changes = 0;
    f.memo->SetOnRequestChange([&](TADOLookup *, bool &) { ++changes; });
    // Change requests only while the control has the focus.
    f.memo->Navigate(nbNext);
    QCOMPARE(changes, 0);
    f.memo->setFocus();
    QCOMPARE(nav.active, QList<QWidget *>{f.memo});
    f.memo->Navigate(nbNext);
    QCOMPARE(changes, 1);
    // Opening the list keeps the memo active, so the navigator is told nothing more.
    f.memo->DropDown(); // opening the list is no leaving
    QCOMPARE(nav.active.size(), 1);
    // Moving the focus away tells the navigator nullptr and closes the list. After that Navigate
    // emits no change request.
    other.setFocus();
    QCOMPARE(nav.active, (QList<QWidget *>{f.memo, nullptr}));
    QVERIFY(!f.memo->ListVisible());
    f.memo->Navigate(nbNext);
    QCOMPARE(changes, 1);
}

void ADOLookTest::windowMoveClosesListWithoutTakingRow()
{
    Directory d;
    Form f;
    f.bind(d);
    QList<QVariant> keys;
    connect(f.memo, &TADOLookup::OnRequestLookup, this, [&](const QVariant &k) { keys << k; });
    f.memo->DropDown();
    QVERIFY(f.memo->ListVisible());
    // Moving the window closes an open list without emitting OnRequestLookup.
    f.window.move(f.window.pos() + QPoint(30, 0));
    QVERIFY(!f.memo->ListVisible());
    QVERIFY(keys.isEmpty());
}

void ADOLookTest::floatEditTakesCharCase()
{
    Directory d;
    Form f;
    f.bind(d);
    f.memo->SetIncFind(false);
    // With ecUpperCase the float edit shows typed letters in upper case: "n" opens it and "g"
    // follows, giving "NG".
    f.memo->SetCharCase(ecUpperCase);
    QTest::keyClick(f.memo, Qt::Key_N);
    QTest::keyClick(f.memo->FloatEdit(), Qt::Key_G);
    QCOMPARE(f.memo->FloatEdit()->text(), QStringLiteral("NG"));
    // Escape in the float edit does not apply the search; a click on the
    // memo itself hides it.
    QTest::mouseClick(f.memo, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!f.memo->FloatEdit()->isVisible());
}

void ADOLookTest::paintCopyShowsFieldText()
{
    Directory d;
    Form f;
    f.bind(d);
    // PaintCopy draws the memo into the painter at the given point, here over a white image of the
    // memo's size.
    QImage blank(f.memo->size(), QImage::Format_ARGB32);
    blank.fill(Qt::white);
    QImage copy = blank;
    {
        QPainter p(&copy);
        f.memo->PaintCopy(&p, QPoint(0, 0));
    }
    QVERIFY(copy != blank); // the text was drawn
    // Without a field nothing but the empty box.
    f.memo->SetDataField(QString());
    QImage empty = blank;
    {
        QPainter p(&empty);
        f.memo->PaintCopy(&p, QPoint(0, 0));
    }
    QVERIFY(empty != copy);
}

void ADOLookTest::buttonsLayout()
{
    QWidget w;
    auto *memo = new TADOLookup(&w);
    memo->setGeometry(0, 0, 171, 21);
    w.show();
    // With the 3-D frame the client area is 167 x 17: buttons of 17.
    QCOMPARE(memo->FindButton()->geometry(), QRect(2 + 167 - 17, 2, 17, 17));
    QCOMPARE(memo->PromptButton()->geometry(), QRect(2 + 167 - 34, 2, 17, 17));
    QCOMPARE(memo->FloatEdit()->geometry(), QRect(2 + 2, 2 + 2, 167 - 34 - 2, 17));
    memo->SetShowFindButton(false);
    // With the find button hidden, the prompt button moves to the right end. The default edit
    // rectangle then ends at x = 167 - 17 - 2 - 1 = 147.
    QCOMPARE(memo->PromptButton()->geometry(), QRect(2 + 167 - 17, 2, 17, 17));
    QCOMPARE(memo->DefaultEditRect(), QRect(QPoint(1, 1), QPoint(167 - 17 - 2 - 1, 17)));
    memo->SetShowPromptButton(false);
    // With neither button shown, the edit rectangle runs to x = 166.
    QCOMPARE(memo->DefaultEditRect(), QRect(QPoint(1, 1), QPoint(167 - 1, 17)));
    // The main window's rounding: the default rectangle shrunk by 4.
    memo->SetEditRect(memo->DefaultEditRect().adjusted(4, 4, -4, -4));
    // Shrinking (1, 1)-(166, 17) by 4 on each side gives (5, 5)-(162, 13).
    QCOMPARE(memo->EditRect(), QRect(QPoint(5, 5), QPoint(162, 13)));
}

// QTEST_MAIN builds the application object that the widgets need and runs every private slot. The
// included .moc file is required because Q_OBJECT classes are declared in this .cpp file.
QTEST_MAIN(ADOLookTest)
#include "tst_ADOLook.moc"
