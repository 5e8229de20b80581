// The find edit over in-memory datasets: typed prefixes, the float edit and
// the stepping keys move the main dataset itself within a 2 s typing
// window; a row picked from the list moves the main dataset to its key;
// change requests follow the text and wait for an open list; insert and
// delete act only in emEditing on a dataset that can be modified; the sort
// given to a table on entry; and the grid-editor key protocol.
#include "ADOLook.h"
#include "FakeGrid.h"
#include "FindEdit.h"
#include "LookupFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace LookupFixture;
using namespace MMStd;

namespace {

// A window holding one find edit on the school name, shown and active so
// that focus works, and a second control to leave it for.
struct Form
{
    QWidget window;
    TDBFindEdit *edit;
    QLineEdit *other;

    explicit Form(Datasets &d)
    {
        window.setGeometry(100, 100, 400, 120);
        other = new QLineEdit(&window);
        other->setGeometry(10, 90, 50, 20);
        edit = new TDBFindEdit(&window);
        edit->setObjectName(QStringLiteral("DBFindEdit1"));
        edit->setGeometry(23, 48, 171, 21);
        edit->SetDataSource(d.mainSource.get());
        edit->SetDataField(QStringLiteral("SchoolName"));
        edit->SetIncFind(true);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }
    void withList(Datasets &d)
    {
        edit->SetLookupSource(d.lookupSource.get());
        edit->SetLookupDisplay(QStringLiteral("Principal"));
        edit->SetKeyField(QStringLiteral("SchoolNumber"));
    }
};

} // namespace

class FindEditTest : public QObject
{
    Q_OBJECT
private slots:
    void constructionDefaults();
    void accessibility();
    void typingMovesMainDataset();
    void typingWindow_data();
    void typingWindow();
    void missLeavesMainWhereItWas();
    void floatEditSearchMovesMainDataset();
    void pendingSearchAppliedInsteadOfStepping();
    void steppingKeys_data();
    void steppingKeys();
    void listPickMovesMainToKey();
    void escapeLeavesMainWhereItWas();
    void sameSourceListMovesNothingElse();
    void lookupSourceDestroyedWhileOpen();
    void changeRequestsFollowText();
    void changeWhileListOpenAskedOnceAfterClose();
    void insertAndDelete_data();
    void insertAndDelete();
    void checkSaveBeforeStepping_data();
    void checkSaveBeforeStepping();
    void refreshOnlyCancels();
    void lookupIndexSortsTableOnly();
    void gridEditorKeys_data();
    void gridEditorKeys();

private:
    // No test may leave a message box waiting; tests that read messages
    // put their own recorder over this one.
    RecordingMessages m_quiet;
};

void FindEditTest::constructionDefaults()
{
    TDBFindEdit edit;
    QCOMPARE(edit.height(), 21);
    QVERIFY(edit.isReadOnly());
    QCOMPARE(edit.FindButton()->ButtonType(), btSearch);
    QCOMPARE(edit.PromptButton()->ButtonType(), btDown);
    QCOMPARE(edit.FindButton()->ImageColor(), 0u); // black on both
    QCOMPARE(edit.PromptButton()->ImageColor(), 0u);
    QCOMPARE(edit.DropDownCount(), 8);
    QCOMPARE(edit.EditMode(), emLookup);
    QVERIFY(edit.ConfirmSave() && edit.ConfirmDelete());
    QVERIFY(!edit.IncFind() && !edit.AutoFind() && !edit.NeedChange());
    QVERIFY(edit.Grid()->isWindow());
    // None of the lookup memo's own extras.
    const QMetaObject &meta = TDBFindEdit::staticMetaObject;
    QCOMPARE(meta.indexOfSignal("OnCloseUp()"), -1);
    QCOMPARE(meta.indexOfSignal("OnRequestLookup(QVariant)"), -1);
    // A button switched on later keeps the button's own blue.
    edit.SetShowFindButton(false);
    edit.SetShowFindButton(true);
    QCOMPARE(edit.FindButton()->ImageColor(), 0xFF0000u);
    // The grid reaches FloatControl as a property; none cannot clear it.
    QWidget grid;
    QVERIFY(edit.setProperty("FloatControl", QVariant::fromValue<QObject *>(&grid)));
    edit.SetFloatControl(nullptr);
    QCOMPARE(edit.FloatControl(), &grid);
}

void FindEditTest::accessibility()
{
    Datasets d;
    Form f(d);
    f.withList(d);
    f.edit->SetHint(QStringLiteral("Type a school's name"));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f.edit);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("SchoolName"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Type a school's name"));
    QVERIFY(!f.edit->FindButton()->accessibleName().isEmpty());
    f.edit->DropDown();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(f.edit->Grid());
    QVERIFY(list);
    QCOMPARE(list->childCount(), 8);
    QString selected;
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->state().selected)
            selected = list->child(i)->text(QAccessible::Name);
    QCOMPARE(selected, QStringLiteral("Smith, Anne")); // Aranui High's principal
}

void FindEditTest::typingMovesMainDataset()
{
    Datasets d;
    FakeClock clock;
    Form f(d);
    QTest::keyClick(f.edit, Qt::Key_K);
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Kelburn Normal"));
    clock.advance(100);
    QTest::keyClicks(f.edit, QStringLiteral("E"));
    QCOMPARE(f.edit->SearchText(), QStringLiteral("kE"));
    QCOMPARE(f.edit->text(), QStringLiteral("Kelburn Normal"));
    QCOMPARE(d.lookup->RecNo(), 1); // the lookup dataset is not searched
}

void FindEditTest::typingWindow_data()
{
    QTest::addColumn<int>("pause");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QString>("school");
    // "h" finds Hukanui; then "i": within the window "hi" finds nothing,
    // after it "i" alone finds Island Bay.
    QTest::newRow("2 s later") << 2000 << QStringLiteral("h") << QStringLiteral("Hukanui School");
    QTest::newRow("2.001 s later") << 2001 << QStringLiteral("i") << QStringLiteral("Island Bay School");
    QTest::newRow("2.5 s later") << 2500 << QStringLiteral("i") << QStringLiteral("Island Bay School");
}

void FindEditTest::typingWindow()
{
    QFETCH(int, pause);
    QFETCH(QString, searchText);
    QFETCH(QString, school);
    Datasets d;
    FakeClock clock;
    Form f(d);
    QTest::keyClick(f.edit, Qt::Key_H);
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Hukanui School"));
    clock.advance(pause);
    QTest::keyClick(f.edit, Qt::Key_I);
    QCOMPARE(f.edit->SearchText(), searchText);
    QCOMPARE(d.mainText("SchoolName"), school);

    // The lookup memo beside it keeps its own 3 s window on the same clock.
    Directory dir;
    TADOLookup memo(&f.window);
    memo.SetDataSource(dir.mainSource.get());
    memo.SetDataField(QStringLiteral("Principal"));
    memo.SetLookupSource(dir.lookupSource.get());
    memo.SetKeyField(QStringLiteral("Principal"));
    memo.SetIncFind(true);
    memo.show();
    memo.setFocus();
    QTest::keyClick(&memo, Qt::Key_S);
    clock.advance(pause);
    QTest::keyClick(&memo, Qt::Key_M);
    QCOMPARE(memo.SearchText(), QStringLiteral("sm"));
}

void FindEditTest::missLeavesMainWhereItWas()
{
    Datasets d;
    FakeClock clock;
    RecordingMessages messages;
    Form f(d);
    QTest::keyClick(f.edit, Qt::Key_J);
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Jasmine Kindy"));
    QTest::keyClick(f.edit, Qt::Key_Q);
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Jasmine Kindy"));
    QCOMPARE(f.edit->SearchText(), QStringLiteral("j"));
    QVERIFY(messages.shown.isEmpty());

    // Without a data source typing does nothing at all.
    f.edit->SetDataSource(nullptr);
    QTest::keyClick(f.edit, Qt::Key_A);
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Jasmine Kindy"));
    QVERIFY(messages.shown.isEmpty());
}

void FindEditTest::floatEditSearchMovesMainDataset()
{
    Datasets d;
    Form f(d);
    f.edit->SetIncFind(false);
    QTest::keyClick(f.edit, Qt::Key_F);
    QVERIFY(f.edit->FloatEdit()->hasFocus());
    QVERIFY(f.edit->NeedFind());
    QTest::keyClick(f.edit->FloatEdit(), Qt::Key_A);
    QCOMPARE(d.main->RecNo(), 1); // nothing applied yet
    // Enter in the float edit is no Tab here, even with EnterToTab on.
    f.edit->SetEnterToTab(true);
    QTest::keyClick(f.edit->FloatEdit(), Qt::Key_Return);
    QVERIFY(f.edit->FloatEdit()->hasFocus());
    QTest::keyClick(f.edit->FloatEdit(), Qt::Key_F9);
    QVERIFY(!f.edit->FloatEdit()->isVisible());
    QVERIFY(!f.edit->NeedFind());
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Fairfield College"));
    QCOMPARE(f.edit->text(), QStringLiteral("Fairfield College"));

    // AutoFind on leaving needs no lookup source here.
    f.edit->SetAutoFind(true);
    QTest::keyClick(f.edit, Qt::Key_C);
    f.other->setFocus();
    QVERIFY(!f.edit->FloatEdit()->isVisible());
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Cobham Intermediate"));
    QVERIFY(f.other->hasFocus());

    // The find button applies the search the same way.
    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_E);
    QTest::mousePress(f.edit->FindButton(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(f.edit->FindButton(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Epuni School"));
}

void FindEditTest::pendingSearchAppliedInsteadOfStepping()
{
    Datasets d;
    Form f(d);
    f.edit->SetIncFind(false);
    QTest::keyClick(f.edit, Qt::Key_G);
    f.edit->Navigate(nbNext);
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Glenview School"));
    QVERIFY(!f.edit->NeedFind());
    f.edit->Navigate(nbNext); // now it steps
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Hukanui School"));
}

void FindEditTest::steppingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    // The main dataset starts on Dunstan High (the 4th school).
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << QStringLiteral("Epuni School");
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << QStringLiteral("Epuni School");
    QTest::newRow("F8") << int(Qt::Key_F8) << 0 << QStringLiteral("Epuni School");
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << QStringLiteral("Cobham Intermediate");
    QTest::newRow("F7") << int(Qt::Key_F7) << 0 << QStringLiteral("Cobham Intermediate");
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << QStringLiteral("Linwood Ave");
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << QStringLiteral("Aranui High");
    QTest::newRow("Home alone") << int(Qt::Key_Home) << 0 << QStringLiteral("Dunstan High");
    QTest::newRow("F9 finds the shown text") << int(Qt::Key_F9) << 0 << QStringLiteral("Dunstan High");
}

void FindEditTest::steppingKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    Datasets d;
    Form f(d);
    d.main->SetRecNo(4);
    QCOMPARE(f.edit->text(), QStringLiteral("Dunstan High"));
    QTest::keyClick(f.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(d.mainText("SchoolName"), expected);
    QCOMPARE(f.edit->text(), expected);
    QCOMPARE(d.lookup->RecNo(), 1);
}

void FindEditTest::listPickMovesMainToKey()
{
    Datasets d;
    Form f(d);
    f.withList(d);
    d.main->Locate(QStringLiteral("SchoolName"), QStringLiteral("Glenview School")); // Jones, Fay
    QTest::keyClick(f.edit, Qt::Key_F4);
    QVERIFY(f.edit->ListVisible());
    QCOMPARE(f.edit->Grid()->SelectedItem(), QStringLiteral("Jones, Fay")); // the list opens on the key
    QTest::keyClick(f.edit, Qt::Key_Down);
    QTest::keyClick(f.edit, Qt::Key_Down);
    QCOMPARE(d.lookupText("Principal"), QStringLiteral("Lee, Hana"));
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Glenview School")); // not before the list closes
    QTest::keyClick(f.edit, Qt::Key_Return);
    QVERIFY(!f.edit->ListVisible());
    QVERIFY(f.edit->hasFocus());
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Island Bay School")); // Lee, Hana's school
    QCOMPARE(f.edit->text(), QStringLiteral("Island Bay School"));

    // A click on a row takes it too, and an empty KeyField means DataField.
    f.edit->SetKeyField(QString());
    f.edit->SetLookupDisplay(QStringLiteral("SchoolName"));
    d.lookup->SetIndexFieldNames(QStringLiteral("SchoolName"));
    f.edit->DropDown();
    QCOMPARE(f.edit->KeyField(), QStringLiteral("SchoolName"));
    TMMPopupGrid *grid = f.edit->Grid();
    const QPoint row2(10, grid->ClientRect().top() + 2 * grid->RowHeight() + 2);
    QTest::mousePress(grid, Qt::LeftButton, {}, row2);
    QVERIFY(f.edit->hasFocus());
    QTest::mouseRelease(grid, Qt::LeftButton, {}, row2);
    QVERIFY(!f.edit->ListVisible());
    QCOMPARE(d.mainText("SchoolName"), d.lookupText("SchoolName"));
}

void FindEditTest::escapeLeavesMainWhereItWas()
{
    Datasets d;
    Form f(d);
    f.withList(d);
    f.edit->DropDown();
    QTest::keyClick(f.edit, Qt::Key_End);
    QTest::keyClick(f.edit, Qt::Key_Escape);
    QVERIFY(!f.edit->ListVisible());
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Aranui High"));

    // A window move closes the list without taking the row either.
    f.edit->DropDown();
    QTest::keyClick(f.edit, Qt::Key_End);
    f.window.move(f.window.pos() + QPoint(20, 0));
    QVERIFY(!f.edit->ListVisible());
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Aranui High"));
}

void FindEditTest::sameSourceListMovesNothingElse()
{
    Datasets d;
    RecordingMessages messages;
    Form f(d);
    // The list over the main dataset itself, keyed on a field the search
    // would fail on: closing takes the row the list moved to and nothing
    // else is searched.
    f.edit->SetLookupSource(d.mainSource.get());
    f.edit->SetLookupDisplay(QStringLiteral("SchoolName"));
    f.edit->SetKeyField(QStringLiteral("SchoolNumber"));
    f.edit->DropDown();
    QTest::keyClick(f.edit, Qt::Key_Down);
    QTest::keyClick(f.edit, Qt::Key_Return);
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Bayview School"));
    QVERIFY(messages.shown.isEmpty());
}

void FindEditTest::lookupSourceDestroyedWhileOpen()
{
    Datasets d;
    RecordingMessages messages;
    Form f(d);
    f.withList(d);
    f.edit->DropDown();
    QTest::keyClick(f.edit, Qt::Key_Down);
    d.lookupSource.reset();
    QVERIFY(!f.edit->LookupSource());
    QVERIFY(!f.edit->ListVisible());
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Aranui High")); // no row was taken
    QTest::keyClick(f.edit, Qt::Key_F4);
    QTest::keyClick(f.edit, Qt::Key_Down); // stepping still moves the main dataset
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Bayview School"));
    QVERIFY(!f.edit->ListVisible());
    QVERIFY(messages.shown.isEmpty());
}

void FindEditTest::changeRequestsFollowText()
{
    Datasets d;
    Form f(d);
    f.edit->clearFocus();
    f.other->setFocus();
    int changes = 0;
    f.edit->SetOnRequestChange([&](TDBFindEdit *sender, bool &accept) {
        QCOMPARE(sender, f.edit);
        accept = false; // refusing changes nothing
        ++changes;
    });
    // Not held back before the control is first entered, nor while it is
    // left.
    d.main->Next();
    QCOMPARE(changes, 1);
    f.edit->setFocus();
    f.other->setFocus();
    d.main->Next();
    QCOMPARE(changes, 2);
    QCOMPARE(f.edit->text(), QStringLiteral("Cobham Intermediate"));
    // A navigation asks nothing beyond its own change of the text.
    f.edit->Navigate(nbLast);
    QCOMPARE(changes, 3);
    f.edit->Navigate(nbLast);
    QCOMPARE(changes, 3);
}

void FindEditTest::changeWhileListOpenAskedOnceAfterClose()
{
    Datasets d;
    Form f(d);
    f.withList(d);
    int changes = 0;
    f.edit->SetOnRequestChange([&](TDBFindEdit *, bool &) { ++changes; });
    f.edit->DropDown();
    QCOMPARE(changes, 0);
    d.main->Next();
    d.main->Next();
    QCOMPARE(changes, 0);
    QVERIFY(f.edit->NeedChange());
    QTest::keyClick(f.edit, Qt::Key_Escape);
    QCOMPARE(changes, 1);
    QVERIFY(!f.edit->NeedChange());

    // Taking a row moves the main dataset while the list is still open:
    // again one request, after it closed.
    bool listOpenWhenAsked = true;
    f.edit->SetOnRequestChange([&](TDBFindEdit *, bool &) {
        listOpenWhenAsked = f.edit->ListVisible();
        ++changes;
    });
    f.edit->DropDown();
    QTest::keyClick(f.edit, Qt::Key_Down);
    QTest::keyClick(f.edit, Qt::Key_Return);
    QCOMPARE(changes, 2);
    QVERIFY(!listOpenWhenAsked);
}

void FindEditTest::insertAndDelete_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("stateAfterInsert");
    QTest::addColumn<bool>("deleteAsked");
    QTest::addColumn<int>("recordsAfterDelete");
    QTest::newRow("lookup mode") << int(emLookup) << false << int(dsBrowse) << true << kSchoolCount;
    QTest::newRow("editing") << int(emEditing) << false << int(dsInsert) << true << kSchoolCount - 1;
    QTest::newRow("editing a read-only dataset")
        << int(emEditing) << true << int(dsBrowse) << false << kSchoolCount;
}

void FindEditTest::insertAndDelete()
{
    QFETCH(int, mode);
    QFETCH(bool, readOnly);
    QFETCH(int, stateAfterInsert);
    QFETCH(bool, deleteAsked);
    QFETCH(int, recordsAfterDelete);
    Datasets d;
    d.main->SetReadOnly(readOnly);
    RecordingMessages messages;
    Form f(d);
    f.edit->SetEditMode(TEditMode(mode));
    int deleteRequests = 0;
    f.edit->SetOnRequestDelete([&](TDBFindEdit *, bool &) { ++deleteRequests; });

    QTest::keyClick(f.edit, Qt::Key_F5);
    QCOMPARE(int(d.main->State()), stateAfterInsert);
    if (readOnly) // the dataset refuses the insert with its own error
        QCOMPARE(messages.shown.size(), 1);
    d.main->Cancel();
    messages.shown.clear();

    QTest::keyClick(f.edit, Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(messages.shown, deleteAsked ? QStringList{QStringLiteral("Delete Record?")} : QStringList());
    QCOMPARE(deleteRequests, deleteAsked ? 1 : 0);
    QCOMPARE(d.main->RecordCount(), recordsAfterDelete);

    // Cancel keeps the record; an inactive dataset asks nothing.
    messages.answer = MessageService::Cancel;
    QTest::keyClick(f.edit, Qt::Key_F2, Qt::ShiftModifier);
    QCOMPARE(d.main->RecordCount(), recordsAfterDelete);
    d.main->Close();
    messages.shown.clear();
    QTest::keyClick(f.edit, Qt::Key_F2, Qt::ShiftModifier);
    QVERIFY(messages.shown.isEmpty());
}

void FindEditTest::checkSaveBeforeStepping_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<bool>("asked");
    QTest::newRow("edit in editing mode") << int(emEditing) << false << true;
    QTest::newRow("insert in editing mode") << int(emEditing) << true << true;
    QTest::newRow("insert in lookup mode") << int(emLookup) << true << true;
    QTest::newRow("edit in lookup mode") << int(emLookup) << false << false;
}

void FindEditTest::checkSaveBeforeStepping()
{
    QFETCH(int, mode);
    QFETCH(bool, inserting);
    QFETCH(bool, asked);
    Datasets d;
    RecordingMessages messages;
    Form f(d);
    f.edit->SetEditMode(TEditMode(mode));
    if (inserting)
        d.main->Append();
    else
        d.main->Edit();
    d.main->FieldByName(QStringLiteral("SchoolName"))->SetAsString(QStringLiteral("Motueka High"));
    int posts = 0;
    f.edit->SetOnRequestPost([&](TDBFindEdit *, bool &) { ++posts; });
    QTest::keyClick(f.edit, Qt::Key_Down);
    QCOMPARE(messages.shown, asked ? QStringList{QStringLiteral("Save Record?")} : QStringList());
    QCOMPARE(posts, asked ? 1 : 0);
    QCOMPARE(d.main->State(), dsBrowse);
    if (asked) {
        // Saved, found again by the shown text, then stepped on from there.
        QVERIFY(d.main->Locate(QStringLiteral("SchoolName"), QStringLiteral("Motueka High")));
        QCOMPARE(d.main->RecordCount(), inserting ? kSchoolCount + 1 : kSchoolCount);
    }
}

void FindEditTest::refreshOnlyCancels()
{
    Datasets d;
    Form f(d);
    d.main->SetRecNo(3);
    d.main->Edit();
    d.main->FieldByName(QStringLiteral("SchoolName"))->SetAsString(QStringLiteral("Scribbled"));
    f.edit->Navigate(nbRefresh);
    QCOMPARE(d.main->State(), dsBrowse);
    QCOMPARE(d.main->RecNo(), 3);
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Cobham Intermediate"));
}

void FindEditTest::lookupIndexSortsTableOnly()
{
    Datasets d;
    Form f(d);
    f.withList(d);
    f.other->setFocus();
    f.edit->SetLookupIndex(QStringLiteral("SchoolRoll"));
    f.edit->setFocus(); // entering in emLookup sorts the main table
    QCOMPARE(d.main->IndexFieldNames(), QStringLiteral("SchoolRoll"));
    QCOMPARE(d.lookup->IndexFieldNames(), QStringLiteral("Principal")); // never the lookup dataset
    QTest::keyClick(f.edit, Qt::Key_Down); // stepping follows the new order: 40, then 120
    QCOMPARE(d.mainText("SchoolName"), QStringLiteral("Glenview School"));

    // F9 sorts too; an empty LookupIndex leaves the order alone.
    d.main->SetIndexFieldNames(QStringLiteral("SchoolName"));
    QTest::keyClick(f.edit, Qt::Key_F9);
    QCOMPARE(d.main->IndexFieldNames(), QStringLiteral("SchoolRoll"));
    f.edit->SetLookupIndex(QString());
    QTest::keyClick(f.edit, Qt::Key_F9);
    QCOMPARE(d.main->IndexFieldNames(), QStringLiteral("SchoolRoll"));

    // A dataset that is no table (a query) keeps the order its owner gave it.
    TDataSet query;
    query.AddField(QStringLiteral("SchoolName"), ftString, 255);
    query.AppendRecordValues({QStringLiteral("Bayview School")});
    query.AppendRecordValues({QStringLiteral("Aranui High")});
    query.Open();
    TDataSource querySource;
    querySource.SetDataSet(&query);
    f.edit->SetDataSource(&querySource);
    QCOMPARE(f.edit->text(), QStringLiteral("Bayview School"));
    f.edit->SetLookupIndex(QStringLiteral("SchoolName"));
    QTest::keyClick(f.edit, Qt::Key_F9);
    QCOMPARE(query.IndexFieldNames(), QString());
    QCOMPARE(f.edit->text(), QStringLiteral("Bayview School"));
    // An unknown sort field is reported, not thrown into the event loop.
    RecordingMessages messages;
    f.edit->SetDataSource(d.mainSource.get());
    f.edit->SetLookupIndex(QStringLiteral("NoSuchField"));
    f.other->setFocus();
    f.edit->setFocus();
    QCOMPARE(messages.shown.size(), 1);
}

void FindEditTest::gridEditorKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("gridKey");
    QTest::addColumn<int>("dialogKey");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::Key_Tab) << int(Qt::Key_Tab);
    QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::Key_Left) << 0;
    QTest::newRow("Right") << int(Qt::Key_Right) << int(Qt::Key_Tab) << 0;
}

void FindEditTest::gridEditorKeys()
{
    QFETCH(int, key);
    QFETCH(int, gridKey);
    QFETCH(int, dialogKey);
    Datasets d;
    FakeGrid grid;
    grid.setGeometry(100, 100, 300, 200);
    grid.setFocusPolicy(Qt::StrongFocus);
    auto *edit = new TDBFindEdit(&grid);
    edit->SetDataSource(d.mainSource.get());
    edit->SetDataField(QStringLiteral("SchoolName"));
    edit->setProperty("FloatControl", QVariant::fromValue<QObject *>(&grid));
    grid.show();
    QApplication::setActiveWindow(&grid);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(grid.dialogKeys, dialogKey ? QList<int>{dialogKey} : QList<int>());
    if (edit->hasFocus())
        grid.setFocus(); // the grid's own handling would move the focus
    QCOMPARE(grid.values, QStringList{QStringLiteral("Aranui High")});
    QCOMPARE(grid.keys, QList<int>{gridKey});
    QVERIFY(!edit->isVisible());
}

QTEST_MAIN(FindEditTest)
#include "tst_FindEdit.moc"
