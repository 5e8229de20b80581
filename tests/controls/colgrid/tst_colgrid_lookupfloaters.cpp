// The column grid with the real floating editors of the lookup controls:
// the incremental find memo, the lookup memo and the find edit placed over
// the current cell, receiving the typed character, and giving their value
// back.
#include "ColGridFixture.h"

#include "../lookup/LookupFixture.h"
#include "ADOLook.h"
#include "FindEdit.h"
#include "IncFind.h"

#include <QtTest>

using namespace ColGridTypes;
using namespace ColGridFixture;


// Each slot builds its own top-level widget and grid, so nothing carries from one test to the
// next; both tests use a four-row grid whose floater column holds the current cell when the first
// key arrives.
class tst_ColGridLookupFloaters : public QObject
{
    Q_OBJECT

private slots:
    void incFind_selectValueTypedKeyAndCellBack();
    void lookupMemo_typedKeyAndUpdateValue_data();
    void lookupMemo_typedKeyAndUpdateValue();
};

void tst_ColGridLookupFloaters::incFind_selectValueTypedKeyAndCellBack()
{
    ::RecordingMessages messages;
    QWidget top;
    top.resize(500, 300);
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"}, 4);
    g.setGeometry(10, 10, 400, 200);
    auto *find = new TIncFind(&top);
    find->AddValues("AKL", "Auckland", "1");
    find->AddValues("WLG", "Wellington", "2");
    find->AddValues("WHG", "Whanganui", "3");
    // The find stays hidden until the grid places and shows it for a typed key, which is what the
    // checks after the key press test.
    find->hide();
    // Only cells of column 1 use this floater, so the current cell set next must be in column 1.
    g.Columns()->GetColumn(1)->SetFloater(find);
    ShowFocused(top, g);
    g.SetCurrentCell(1, 1);

    // The key goes to the grid, not the find: the grid has to show the floater, give it focus and
    // pass the 'W' on to it.
    QTest::keyClick(&g, Qt::Key_W);
    QVERIFY(find->isVisible());
    QVERIFY(find->hasFocus());
    // Only the first letter is checked, case-insensitively, because the find may already complete
    // the text to a value that starts with W.
    QVERIFY2(find->text().startsWith("W", Qt::CaseInsensitive), qPrintable(find->text()));
    const QRect cell = g.CellRect(1, 1);
    // CellRect is in grid coordinates and the find is a child of top, so the expected position
    // adds the grid's (10, 10) offset and 2 more pixels in each direction; a cell at (11, 18)
    // would put the find at (23, 30).
    QCOMPARE(find->pos(), QPoint(cell.left() + 10 + 2, cell.top() + 10 + 2));

    QCOMPARE(find->FloatControl(), &g);
    QTest::keyClicks(find, "e");
    // After "We" the only matching value is Wellington, so the text is completed to that
    // description and not to Whanganui.
    QCOMPARE(find->text(), "Wellington");
    QTest::keyClick(find, Qt::Key_Tab); // ends the edit: the cell gets the description
    QCoreApplication::processEvents();
    QVERIFY(find->isHidden());
    // The cell takes the description, not the code "WLG" or the value "2" passed with it.
    QCOMPARE(g.Cell(1, 1), "Wellington");
}

void tst_ColGridLookupFloaters::lookupMemo_typedKeyAndUpdateValue_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("TADOLookup") << "TADOLookup";
    QTest::newRow("TDBFindEdit") << "TDBFindEdit";
}

void tst_ColGridLookupFloaters::lookupMemo_typedKeyAndUpdateValue()
{
    QFETCH(QString, kind);
    ::RecordingMessages messages;
    LookupFixture::Directory dir;
    QWidget top;
    top.resize(500, 300);
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"}, 4);
    g.setGeometry(10, 10, 400, 200);
    // The data row picks the concrete class, and both are driven only through the
    // TCustomDBLookupMemo interface, so the same checks cover both.
    TCustomDBLookupMemo *memo = kind == "TADOLookup" ? static_cast<TCustomDBLookupMemo *>(new TADOLookup(&top))
                                                     : static_cast<TCustomDBLookupMemo *>(new TDBFindEdit(&top));
    // The memo reads from the fixture directory's main source and its SchoolName field, in editing
    // mode, so it accepts the typed key.
    memo->SetDataSource(dir.mainSource.get());
    memo->SetDataField("SchoolName");
    memo->SetEditMode(MMStd::emEditing);
    memo->hide();
    g.Columns()->GetColumn(2)->SetFloater(memo);
    int updates = 0;
    // Each commit request from the grid is counted; the test expects exactly one after focus
    // leaves the memo.
    g.SetOnRequestUpdate([&](TColGrid *, bool &) { ++updates; });
    ShowFocused(top, g);
    g.SetCurrentCell(2, 1);

    QTest::keyClick(&g, Qt::Key_Z);
    QVERIFY(memo->isVisible());
    // Focus may sit in a child widget of the memo rather than the memo itself, so either case
    // passes.
    QVERIFY(memo->hasFocus() || memo->isAncestorOf(QApplication::focusWidget()));
    QVERIFY2(memo->text().contains("Z", Qt::CaseInsensitive), qPrintable(memo->text()));
    // Placed over the cell; the memo keeps at least its own minimum height.
    const QRect cell = g.CellRect(2, 1);
    // The placement follows the same rule as the find's: the grid's (10, 10) offset plus 2 pixels,
    // on top of the cell's grid coordinates.
    QCOMPARE(memo->pos(), QPoint(cell.left() + 10 + 2, cell.top() + 10 + 2));
    QCOMPARE(memo->width(), cell.width());
    QVERIFY(memo->height() >= cell.height());

    QCOMPARE(memo->FloatControl(), &g);
    // The text is saved before focus leaves, because the cell must end up with exactly what the
    // memo held.
    const QString typed = memo->text();
    g.setFocus(); // leaving the memo writes its text back through UpdateValue
    QCoreApplication::processEvents();
    QCOMPARE(updates, 1);
    QCOMPARE(g.Cell(2, 1), typed);
    QVERIFY(memo->isHidden());
}

QTEST_MAIN(tst_ColGridLookupFloaters)
#include "tst_colgrid_lookupfloaters.moc"
