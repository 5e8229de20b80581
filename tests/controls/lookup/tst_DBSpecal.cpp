// The data-aware list box and its popup form over in-memory datasets:
// field resolution and its errors, the buffer window, key deltas and the
// re-locate rule, the typed prefix search and its shared time window, mouse
// tracking with the auto-scroll timer, the scroll bar, painting, row-count
// clamping and what screen readers see.
#include "DBSpecal.h"
#include "LookupFixture.h"
#include "VclColor.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace LookupFixture;

namespace {

// A list of the schools by principal, keyed by school number.
struct ListFixture
{
    // The members are destroyed in reverse order, so the window, and with it the list it owns,
    // goes before the source and the dataset the list is bound to. The dataset is built by
    // MakeSchools with "Principal" as its argument, and the later tests read record numbers in
    // that order.
    std::unique_ptr<TMemDataSet> ds = MakeSchools(QStringLiteral("Principal"));
    TDataSource source;
    QWidget window;
    // The window is the list's Qt parent and deletes it; nothing else owns the list.
    TDBSpecialListBox *list = new TDBSpecialListBox(&window);

    // Both fields are set before SetListSource, so the list resolves them in one step when it
    // binds; fieldErrors shows that a source bound with no key field stays inactive. The height of
    // 10 given to resize does not last, because SetRowCount resizes the list to whole rows, as
    // rowCountClamps checks.
    explicit ListFixture(int rows = 5, const QString &listField = QStringLiteral("Principal"))
    {
        source.SetDataSet(ds.get());
        window.resize(300, 300);
        list->resize(200, 10);
        list->SetRowCount(rows);
        list->SetKeyField(QStringLiteral("SchoolNumber"));
        list->SetListField(listField);
        list->SetListSource(&source);
        window.show();
        // Making the window active lets the key clicks and focus changes in the tests reach the
        // list.
        QApplication::setActiveWindow(&window);
    }
    // Gives the principal of the dataset's current record, which tests compare after a key, click
    // or search has moved the dataset.
    QString current() const { return ds->FieldByName(QStringLiteral("Principal"))->AsString(); }
    // Gives a y one pixel below the top of the given row: with client top t and row height h, row
    // 2 is at t + 2h + 1, safely inside that row.
    int rowY(int row) const { return list->ClientRect().top() + row * list->RowHeight() + 1; }
};

} // namespace

class DBSpecalTest : public QObject
{
    Q_OBJECT
private slots:
    void fieldResolution();
    void fieldErrors_data();
    void fieldErrors();
    void listFieldIndexFallsBack_data();
    void listFieldIndexFallsBack();
    void rowCountClamps_data();
    void rowCountClamps();
    void windowOfRecords();
    void keyValueLocates();
    void keyDeltas_data();
    void keyDeltas();
    void downWithKeyOutsideWindowRelocates();
    void typedPrefixSearch();
    void typedPrefixWindowIsShared();
    void typedPrefixOnNumberFieldDoesNothing();
    void mouseSelectsRow();
    void autoScrollIntervals_data();
    void autoScrollIntervals();
    void scrollBarPositions();
    void scrollBarCommands_data();
    void scrollBarCommands();
    void paintFewerRecordsThanRows();
    void paintColumnsAndHighlight();
    void accessibleRows();
    void popupNeverTakesFocus();
    void sourceDestroyed();
};

void DBSpecalTest::fieldResolution()
{
    // A ';' separates list field names: here there are two columns, and the first name is the one
    // ListFieldObject returns.
    ListFixture f(5, QStringLiteral("Principal;SchoolName"));
    QVERIFY(f.list->ListActive());
    QCOMPARE(f.list->KeyFieldObject()->FieldName(), QStringLiteral("SchoolNumber"));
    QCOMPARE(f.list->ListFields().size(), 2);
    QCOMPARE(f.list->ListFieldObject()->FieldName(), QStringLiteral("Principal"));
    // Empty ListField: the key field is the only column.
    f.list->SetListField(QString());
    QCOMPARE(f.list->ListFields().size(), 1);
    QCOMPARE(f.list->ListFieldObject(), f.list->KeyFieldObject());
    // A closed dataset makes the list inactive and empty.
    f.ds->Close();
    QVERIFY(!f.list->ListActive());
    QCOMPARE(f.list->RecordCount(), 0);
}

void DBSpecalTest::fieldErrors_data()
{
    QTest::addColumn<QString>("keyField");
    QTest::addColumn<QString>("listField");
    QTest::addColumn<QString>("message");
    // The message quotes the whole ListField string, not just the missing name.
    QTest::newRow("key field") << "Nope" << "Principal" << "Field 'Nope' not found";
    QTest::newRow("list fields") << "SchoolNumber" << "Principal;Nope" << "Field 'Principal;Nope' not found";
}

void DBSpecalTest::fieldErrors()
{
    QFETCH(QString, keyField);
    QFETCH(QString, listField);
    QFETCH(QString, message);
    std::unique_ptr<TMemDataSet> ds = MakeSchools(QStringLiteral("Principal"));
    TDataSource source;
    source.SetDataSet(ds.get());
    TDBSpecialListBox list;
    list.SetListField(listField);
    list.SetListSource(&source); // no key field yet: inactive, no error
    QVERIFY(!list.ListActive());
    try {
        // The error comes when the last of source, key field and list fields is in place and
        // resolution runs, so it also reports a bad list field; the list stays inactive
        // afterwards.
        list.SetKeyField(keyField);
        QFAIL("no error");
    } catch (const EDatabaseError &e) {
        QCOMPARE(e.Message(), message);
    }
    QVERIFY(!list.ListActive());
    QCOMPARE(list.RecordCount(), 0);
}

void DBSpecalTest::listFieldIndexFallsBack_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("field");
    // An index past the last list field, or a negative one, falls back to the first list field
    // rather than failing.
    QTest::newRow("0") << 0 << "Principal";
    QTest::newRow("1") << 1 << "SchoolName";
    QTest::newRow("2, out of range") << 2 << "Principal";
    QTest::newRow("-1") << -1 << "Principal";
}

void DBSpecalTest::listFieldIndexFallsBack()
{
    QFETCH(int, index);
    QFETCH(QString, field);
    ListFixture f(5, QStringLiteral("Principal;SchoolName"));
    f.list->SetListFieldIndex(index);
    QCOMPARE(f.list->ListFieldObject()->FieldName(), field);
}

void DBSpecalTest::rowCountClamps_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("rows");
    // The row count is clamped to 1..100: 0 and -3 become 1, and 500 becomes 100.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-3") << -3 << 1;
    QTest::newRow("7") << 7 << 7;
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("500") << 500 << 100;
}

void DBSpecalTest::rowCountClamps()
{
    QFETCH(int, requested);
    QFETCH(int, rows);
    TDBSpecialListBox list;
    list.SetRowCount(requested);
    QCOMPARE(list.RowCount(), rows);
    // The height is derived from the row count: the border plus whole rows.
    QCOMPARE(list.height(), list.BorderHeight() + rows * list.RowHeight());
    // A height between rows snaps down to whole rows.
    list.SetBounds(0, 0, 100, list.BorderHeight() + 3 * list.RowHeight() + list.RowHeight() / 2);
    QCOMPARE(list.RowCount(), 3);
    QCOMPARE(list.height(), list.BorderHeight() + 3 * list.RowHeight());
}

void DBSpecalTest::windowOfRecords()
{
    ListFixture f(5);
    // RecordCount is the number of records in the shown window, at most the row count, not the
    // size of the dataset.
    QCOMPARE(f.list->RecordCount(), 5);
    QCOMPARE(f.list->RecordIndex(), 0);
    f.ds->SetRecNo(9);
    QCOMPARE(f.list->RecordCount(), 5);
    QCOMPARE(f.list->RecordIndex(), 4); // the window follows, the current record at its bottom
    QCOMPARE(f.list->RowText(4), f.current());
    // After Last the window holds the final five records with the last one at index 4, so row 0 is
    // the fifth record from the end.
    f.ds->Last();
    QCOMPARE(f.list->RecordIndex(), 4);
    QCOMPARE(f.list->RowText(0), QStringLiteral("Otis, Jo"));
}

void DBSpecalTest::keyValueLocates()
{
    ListFixture f;
    QSignalSpy clicks(f.list, &TDBSpecialListBox::OnClick);
    // SetKeyValue moves the dataset to the record with that key and selects its row.
    f.list->SetKeyValue(107);
    QCOMPARE(f.current(), QStringLiteral("Jones, Fay"));
    QCOMPARE(f.list->SelectedItem(), QStringLiteral("Jones, Fay"));
    QCOMPARE(clicks.count(), 0); // setting the value is no choice of the user's
    // A key that is not there goes to the first record.
    f.list->SetKeyValue(999);
    QCOMPARE(f.ds->RecNo(), 1);
    // EntryLocate makes the current record's key the key value, found or not.
    f.ds->SetRecNo(5);
    // EntryLocate is the path that fires OnClick once; SetKeyValue fires none.
    f.list->EntryLocate(4711);
    QCOMPARE(f.list->KeyValue(), QVariant(f.ds->FieldByName(QStringLiteral("SchoolNumber"))->Value()));
    QCOMPARE(clicks.count(), 1);
    f.list->EntryLocate(112);
    QCOMPARE(f.current(), QStringLiteral("Parata, Kiri"));
}

void DBSpecalTest::keyDeltas_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("startRecNo");
    QTest::addColumn<int>("recNo");
    // Right acts as Down and Left as Up. Page keys move by the row count less one: with five rows,
    // 3 goes to 7 and 9 goes to 5, and Page Up from 2 stops at the first record.
    QTest::newRow("Down") << int(Qt::Key_Down) << 3 << 4;
    QTest::newRow("Right") << int(Qt::Key_Right) << 3 << 4;
    QTest::newRow("Up") << int(Qt::Key_Up) << 3 << 2;
    QTest::newRow("Left") << int(Qt::Key_Left) << 3 << 2;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 3 << 7;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 9 << 5;
    QTest::newRow("Page Up at the top") << int(Qt::Key_PageUp) << 2 << 1;
    QTest::newRow("Home") << int(Qt::Key_Home) << 6 << 1;
    QTest::newRow("End") << int(Qt::Key_End) << 2 << kSchoolCount;
}

void DBSpecalTest::keyDeltas()
{
    QFETCH(int, key);
    QFETCH(int, startRecNo);
    QFETCH(int, recNo);
    ListFixture f(5);
    f.ds->SetRecNo(startRecNo);
    // The key value is set to the start record first, so the key's record lies in the window and
    // the re-locate rule of the next test does not apply.
    f.list->SetKeyValue(f.ds->FieldByName(QStringLiteral("SchoolNumber"))->Value());
    QSignalSpy clicks(f.list, &TDBSpecialListBox::OnClick);
    QTest::keyClick(f.list, Qt::Key(key));
    QCOMPARE(f.ds->RecNo(), recNo);
    QCOMPARE(f.list->KeyValue(), f.ds->FieldByName(QStringLiteral("SchoolNumber"))->Value());
    // Each key press changes the record, copies its key into KeyValue and fires OnClick exactly
    // once.
    QCOMPARE(clicks.count(), 1);
}

void DBSpecalTest::downWithKeyOutsideWindowRelocates()
{
    // With three rows the window holds three records, so moving to record 10 leaves record 2
    // outside it.
    ListFixture f(3);
    f.list->SetKeyValue(105); // Baker, the second record
    QCOMPARE(f.ds->RecNo(), 2);
    f.ds->SetRecNo(10); // the key's record leaves the shown window
    QTest::keyClick(f.list, Qt::Key_Down);
    // Down first returns to the key's record, 2, instead of going on from the dataset's record 10.
    QCOMPARE(f.ds->RecNo(), 2); // re-located, not moved further
    QTest::keyClick(f.list, Qt::Key_Down);
    QCOMPARE(f.ds->RecNo(), 3);
    // With no key value at all, Down goes to the first record.
    ListFixture g(3);
    g.ds->SetRecNo(6);
    QTest::keyClick(g.list, Qt::Key_Down);
    QCOMPARE(g.ds->RecNo(), 1);
}

void DBSpecalTest::typedPrefixSearch()
{
    // FakeClock drives the time that the typed prefix search reads, so advance() gives exact gaps
    // between keys.
    FakeClock clock;
    ListFixture f;
    QTest::keyClick(f.list, Qt::Key_S);
    clock.advance(500);
    QTest::keyClick(f.list, Qt::Key_M);
    // The search ignores case: typing "sm" finds "Smith, Anne", and the kept text is in lower
    // case.
    QCOMPARE(f.current(), QStringLiteral("Smith, Anne"));
    QCOMPARE(f.list->KeyValue(), QVariant(101));
    // The gap allowed between keys is up to and including 2000 ms; 2001 ms starts a new search
    // from the next letter.
    clock.advance(2000); // exactly two seconds: still the same search
    QTest::keyClick(f.list, Qt::Key_Y);
    QCOMPARE(f.current(), QStringLiteral("Smythe, Eve"));
    QCOMPARE(f.list->SearchText(), QStringLiteral("smy"));
    clock.advance(2001); // a pause: a new search
    QTest::keyClick(f.list, Qt::Key_K);
    QCOMPARE(f.current(), QStringLiteral("Kerr, Gus"));
    QCOMPARE(f.list->SearchText(), QStringLiteral("k"));
    // A miss keeps everything.
    QTest::keyClick(f.list, Qt::Key_Z);
    QCOMPARE(f.current(), QStringLiteral("Kerr, Gus"));
    QCOMPARE(f.list->SearchText(), QStringLiteral("k"));
    // Backspace and Escape forget the text.
    QTest::keyClick(f.list, Qt::Key_Backspace);
    QCOMPARE(f.list->SearchText(), QString());

    // A 33rd character is ignored.
    f.ds->Close();
    // The new record's 40-character text lets all 32 typed q's keep matching, since a miss would
    // leave the text short.
    f.ds->AppendRecordValues({300, QStringLiteral("X"), QString(40, QLatin1Char('q')), 1.0f});
    f.ds->Open();
    // Setting the source to null and back binds the list again to the reopened dataset.
    f.list->SetListSource(nullptr);
    f.list->SetListSource(&f.source);
    for (int i = 0; i < 32; ++i)
        QTest::keyClick(f.list, Qt::Key_Q);
    QCOMPARE(f.list->SearchText(), QString(32, QLatin1Char('q')));
    f.ds->First();
    // The 33rd character is dropped before any search, so neither the text nor the record, moved
    // to 1 just above, changes.
    QTest::keyClick(f.list, Qt::Key_Q);
    QCOMPARE(f.list->SearchText().size(), 32);
    QCOMPARE(f.ds->RecNo(), 1);
}

void DBSpecalTest::typedPrefixWindowIsShared()
{
    FakeClock clock;
    ListFixture a;
    ListFixture b;
    QTest::keyClick(a.list, Qt::Key_S);
    clock.advance(1500);
    // The two-second window is measured from the last key typed into any list, not per list.
    QTest::keyClick(b.list, Qt::Key_K); // another list's key restarts the shared window
    clock.advance(1500);
    QTest::keyClick(a.list, Qt::Key_M); // 3 s after a's "s", 1.5 s after any key: "sm"
    QCOMPARE(a.list->SearchText(), QStringLiteral("sm"));
}

void DBSpecalTest::typedPrefixOnNumberFieldDoesNothing()
{
    ListFixture f(5, QStringLiteral("SchoolRoll"));
    f.ds->SetRecNo(4);
    // A list field that is a number, here SchoolRoll, takes no typed search: the record and the
    // search text stay as they were.
    QTest::keyClick(f.list, Qt::Key_1);
    QCOMPARE(f.ds->RecNo(), 4);
    QCOMPARE(f.list->SearchText(), QString());
}

void DBSpecalTest::mouseSelectsRow()
{
    ListFixture f(5);
    QSignalSpy up(f.list, &TDBSpecialListBox::OnMouseUp);
    // With the window at records 1..5, a press on row 2 makes record 3 current, starts mouse
    // tracking and takes the focus.
    QTest::mousePress(f.list, Qt::LeftButton, {}, QPoint(20, f.rowY(2)));
    QVERIFY(f.list->Tracking());
    QVERIFY(f.list->hasFocus());
    QCOMPARE(f.ds->RecNo(), 3);
    // The release on row 3 moves to record 4, ends tracking, sets the key value and fires
    // OnMouseUp once.
    QTest::mouseRelease(f.list, Qt::LeftButton, {}, QPoint(20, f.rowY(3)));
    QVERIFY(!f.list->Tracking());
    QCOMPARE(f.ds->RecNo(), 4);
    QCOMPARE(f.list->KeyValue(), f.ds->FieldByName(QStringLiteral("SchoolNumber"))->Value());
    QCOMPARE(up.count(), 1);
    // A double click on the current row.
    QSignalSpy dbl(f.list, &TDBSpecialListBox::OnDblClick);
    QTest::mouseDClick(f.list, Qt::LeftButton, {}, QPoint(20, f.rowY(3)));
    QCOMPARE(dbl.count(), 1);
}

void DBSpecalTest::autoScrollIntervals_data()
{
    // Each data row gives the expected timer interval and the direction of each step.
    QTest::addColumn<int>("below"); // pixel rows below the client area (negative: above)
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("move");
    // The interval falls by 15 ms for each pixel row outside: 200 − 15 × 1 = 185 and 200 − 15 × 13
    // = 5, and from the fourteenth pixel row on it is 0. A distance above the list gives the same
    // interval but steps up.
    QTest::newRow("first row below") << 1 << 185 << 1;
    QTest::newRow("second row below") << 2 << 170 << 1;
    QTest::newRow("thirteenth") << 13 << 5 << 1;
    QTest::newRow("fourteenth") << 14 << 0 << 1;
    QTest::newRow("far below") << 60 << 0 << 1;
    QTest::newRow("first row above") << -1 << 185 << -1;
}

void DBSpecalTest::autoScrollIntervals()
{
    QFETCH(int, below);
    QFETCH(int, interval);
    QFETCH(int, move);
    ListFixture f(5);
    f.ds->SetRecNo(10); // the window shows records 6..10
    // The press on row 2 of the window 6..10 makes record 8 current.
    QTest::mousePress(f.list, Qt::LeftButton, {}, QPoint(20, f.rowY(2)));
    const int recNo = f.ds->RecNo();
    const QRect client = f.list->ClientRect();
    // The last pixel row inside the list is top + height − 1, so below = 1 is the first pixel row
    // past it; above, below = −1 is the row just over the top.
    const int y = below > 0 ? client.top() + client.height() + below - 1 : client.top() + below;
    QTest::mouseMove(f.list, QPoint(20, y));
    QVERIFY(f.list->TimerActive());
    QCOMPARE(f.list->ScrollTimerInterval(), interval);
    const int afterMove = f.ds->RecNo(); // the row at the edge, then one step
    // Leaving the list downward first goes to the bottom row (record 8 + 2 = 10), then steps once
    // to 11; leaving upward goes to the top row, 6, then to 5.
    QCOMPARE(afterMove, (below > 0 ? recNo + (4 - 2) : recNo - 2) + move);
    // ScrollStep runs a single tick directly, so the test does not wait on the real timer.
    f.list->ScrollStep(); // one timer tick
    QCOMPARE(f.ds->RecNo(), afterMove + move);
    // Back inside: the timer stops; the release ends tracking.
    QTest::mouseMove(f.list, QPoint(20, f.rowY(1)));
    QVERIFY(!f.list->TimerActive());
    QTest::mouseRelease(f.list, Qt::LeftButton, {}, QPoint(20, f.rowY(1)));
    QVERIFY(!f.list->Tracking());
}

void DBSpecalTest::scrollBarPositions()
{
    ListFixture f(5);
    QScrollBar *bar = f.list->ScrollBar();
    QVERIFY(bar->isVisible());
    // The bar has five positions, 0 to 4: record 6 sits at 2, and moving past the last record
    // gives 4.
    QCOMPARE(bar->maximum(), 4);
    QCOMPARE(bar->value(), 0); // at the beginning
    f.ds->SetRecNo(6);
    QCOMPARE(bar->value(), 2);
    f.ds->Last();
    f.ds->Next(); // past the end
    QCOMPARE(bar->value(), 4);
    // More rows than records: no bar.
    ListFixture g(20);
    QVERIFY(!g.list->ScrollBar()->isVisible());
    QCOMPARE(g.list->ScrollBar()->maximum(), 0);
}

void DBSpecalTest::scrollBarCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("recNo");
    // Start: the window shows records 4..8, current 6 (index 2).
    QTest::newRow("line up") << int(Lookup::scLineUp) << 0 << 3;
    QTest::newRow("line down") << int(Lookup::scLineDown) << 0 << 9;
    QTest::newRow("page up") << int(Lookup::scPageUp) << 0 << 1;
    QTest::newRow("page down") << int(Lookup::scPageDown) << 0 << 12;
    QTest::newRow("thumb 0") << int(Lookup::scPosition) << 0 << 1;
    QTest::newRow("thumb 2") << int(Lookup::scPosition) << 2 << 6;
    QTest::newRow("thumb 4") << int(Lookup::scPosition) << 4 << kSchoolCount;
    QTest::newRow("top") << int(Lookup::scTop) << 0 << 1;
    QTest::newRow("bottom") << int(Lookup::scBottom) << 0 << kSchoolCount;
    QTest::newRow("tracking") << int(Lookup::scTrack) << 3 << 6;
}

void DBSpecalTest::scrollBarCommands()
{
    QFETCH(int, command);
    QFETCH(int, position);
    QFETCH(int, recNo);
    ListFixture f(5);
    // Going to 8 and then back to 6 leaves the window at 4..8 with the current record at index 2,
    // the start every data row assumes.
    f.ds->SetRecNo(8);
    f.ds->SetRecNo(6);
    QCOMPARE(f.list->RecordIndex(), 2);
    f.list->ScrollCommand(Lookup::TScrollCommand(command), position);
    QCOMPARE(f.ds->RecNo(), recNo);
}

void DBSpecalTest::paintFewerRecordsThanRows()
{
    std::unique_ptr<TMemDataSet> ds = MakeSchools(QStringLiteral("Principal"));
    // The filter leaves three records for ten rows, so seven rows are empty and the bar is hidden.
    ds->SetFilter(QStringLiteral("SchoolRoll > 400"));
    ds->SetFiltered(true);
    QCOMPARE(ds->RecordCount(), 3);
    TDataSource source;
    source.SetDataSet(ds.get());
    QWidget w;
    auto *list = new TDBSpecialListBox(&w);
    list->resize(200, 10);
    list->SetRowCount(10);
    list->SetKeyField(QStringLiteral("SchoolNumber"));
    list->SetListField(QStringLiteral("Principal"));
    list->SetListSource(&source);
    list->SetColor(0x00FF00); // green background
    w.show();
    QCOMPARE(list->RowCount(), 10);
    QCOMPARE(list->RecordCount(), 3);
    QVERIFY(!list->ScrollBar()->isVisible());
    const QImage img = list->grab().toImage();
    const QRect client = list->ClientRect();
    const int h = list->RowHeight();
    const QColor green(0, 255, 0);
    for (int row = 3; row < 10; ++row) // empty rows: the background only
        for (int x = client.left(); x < client.right(); x += 7)
            QCOMPARE(img.pixelColor(x, client.top() + row * h + h / 2), green);
    // Rows with records carry text: not every pixel is the background.
    bool text = false;
    // Only the first row is scanned for a pixel that differs from the background.
    for (int x = client.left(); x < client.right() && !text; ++x)
        for (int y = client.top(); y < client.top() + h && !text; ++y)
            text = img.pixelColor(x, y) != green;
    QVERIFY(text);
}

void DBSpecalTest::paintColumnsAndHighlight()
{
    ListFixture f(5, QStringLiteral("SchoolNumber;Principal"));
    // A display width of 4 characters sizes the number column.
    f.ds->FieldByName(QStringLiteral("SchoolNumber"))->SetDisplayWidth(4);
    // Setting the list field to another order and back makes the list read its fields again after
    // the display width change.
    f.list->SetListField(QStringLiteral("Principal;SchoolNumber"));
    f.list->SetListField(QStringLiteral("SchoolNumber;Principal"));
    f.list->SetKeyValue(104); // Abbott: the first row
    f.list->setFocus();
    const QImage img = f.list->grab().toImage();
    const QRect client = f.list->ClientRect();
    const int w0 = f.list->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // The separator lies 10 pixels past four widths of '0' from the client's left edge.
    const int lineX = client.left() + 4 * w0 + 10;
    const int h = f.list->RowHeight();
    const QColor highlight = f.list->palette().color(QPalette::Highlight);
    // The separator line of an unselected row is the button-face colour.
    QCOMPARE(img.pixelColor(lineX, client.top() + 2 * h + h / 2), ColorToQColor(clBtnFace));
    // The key's row is highlighted (away from its text and focus rectangle).
    QCOMPARE(img.pixelColor(client.right() - 2, client.top() + h / 2), highlight);
    QVERIFY(img.pixelColor(client.right() - 2, client.top() + h + h / 2) != highlight);
}

void DBSpecalTest::accessibleRows()
{
    // With four rows, screen readers see one child per row, named by the row's list text.
    ListFixture f(4);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(f.list);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->childCount(), 4);
    QCOMPARE(iface->child(0)->role(), QAccessible::ListItem);
    QCOMPARE(iface->child(0)->text(QAccessible::Name), QStringLiteral("Abbott, Carol"));
    QCOMPARE(iface->child(3)->text(QAccessible::Name), QStringLiteral("Kerr, Gus"));
    QCOMPARE(iface->indexOfChild(iface->child(2)), 2);
    f.list->SetKeyValue(108); // Kerr
    // Only the row of the key value is reported as selected.
    QVERIFY(iface->child(3)->state().selected);
    QVERIFY(!iface->child(0)->state().selected);
}

void DBSpecalTest::popupNeverTakesFocus()
{
    std::unique_ptr<TMemDataSet> ds = MakeSchools(QStringLiteral("Principal"));
    TDataSource source;
    source.SetDataSet(ds.get());
    QWidget w;
    auto *owner = new QLineEdit(&w);
    w.show();
    QApplication::setActiveWindow(&w);
    owner->setFocus();
    // The popup is a top-level window of its own, with a border height of 2, and its owner keeps
    // the focus.
    auto *popup = new TMMPopupGrid(owner);
    QVERIFY(popup->isWindow());
    QCOMPARE(popup->BorderHeight(), 2);
    popup->SetRowCount(4);
    popup->SetKeyField(QStringLiteral("SchoolNumber"));
    // No list field is set, so the key field is the only column.
    popup->SetListSource(&source);
    popup->ShowAt(QPoint(300, 300));
    QCOMPARE(popup->pos(), QPoint(300, 300));
    QSignalSpy up(popup, &TDBSpecialListBox::OnMouseUp);
    // The y is one pixel of border, one row and one more pixel, which lands inside the second row,
    // so record 2 becomes current.
    QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(10, 1 + popup->RowHeight() + 1));
    QTest::mouseRelease(popup, Qt::LeftButton, {}, QPoint(10, 1 + popup->RowHeight() + 1));
    QCOMPARE(ds->RecNo(), 2);
    QCOMPARE(up.count(), 1);
    QVERIFY(owner->hasFocus());
}

void DBSpecalTest::sourceDestroyed()
{
    ListFixture f;
    auto source = std::make_unique<TDataSource>();
    source->SetDataSet(f.ds.get());
    f.list->SetListSource(source.get());
    QVERIFY(f.list->ListActive());
    // Destroying the source unbinds it from the list, which becomes inactive; a later key press
    // and repaint then run with no source at all.
    source.reset();
    QVERIFY(!f.list->ListSource());
    QVERIFY(!f.list->ListActive());
    QTest::keyClick(f.list, Qt::Key_Down);
    f.list->repaint();
}

QTEST_MAIN(DBSpecalTest)
#include "tst_DBSpecal.moc"
