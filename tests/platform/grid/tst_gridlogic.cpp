// The grid's column collection and text work, without a window.
#include "ColumnsEh.h"
#include "GridText.h"

#include <QSignalSpy>
#include <QTest>

// Each private slot is a QTest case; a slot ending in _data feeds rows to its same-named case,
// which runs once per row.
class TestGridLogic : public QObject
{
    Q_OBJECT
private slots:
    void columnsMoveAndNotify()
    {
        TDBGridColumnsEh cols;
        for (const char *f : {"A", "B", "C", "D"})
            cols.Add()->SetFieldName(QString::fromLatin1(f));
        QSignalSpy items(&cols, &TDBGridColumnsEh::ItemsChanged);
        QSignalSpy item(&cols, &TDBGridColumnsEh::ItemChanged);

        cols.Items(0)->SetIndex(2); // B C A D
        cols.Move(3, 0);            // D B C A
        // A target index past the end lands on the last index, 3, so B goes from 1 to the end.
        cols.Move(1, 99);           // clamped: D C A B
        QStringList order;
        for (int i = 0; i < cols.Count(); ++i)
            order << cols[i]->FieldName();
        QCOMPARE(order.join(""), QString("DCAB"));
        // Each of the three reorders, SetIndex included, raised exactly one ItemsChanged.
        QCOMPARE(items.count(), 3);
        // "a" finds the column named "A", now at index 2, so the lookup ignores case.
        QCOMPARE(cols.FindColumnByFieldName("a")->Index(), 2);

        // Column 0 is D after the moves; hiding it drops VisibleCount from 4 to 3.
        cols.Items(0)->SetVisible(false);
        cols.Items(0)->SetVisible(false); // unchanged: no notice
        QCOMPARE(item.count(), 1);
        QCOMPARE(cols.VisibleCount(), 3);

        // Between BeginUpdate and EndUpdate, notices are held back and merged.
        cols.BeginUpdate();
        cols.Move(0, 1);
        cols.Items(0)->SetWidth(10);
        QCOMPARE(items.count(), 3);
        cols.EndUpdate();
        QCOMPARE(items.count(), 4); // once, at the end
    }

    // 0 means no maximum; otherwise the width is cut to it, and a width below 1 becomes 1.
    void widthsKeepToTheMaximum_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("kept");
        QTest::newRow("no maximum") << 0 << 900 << 900;
        QTest::newRow("under") << 250 << 120 << 120;
        QTest::newRow("over") << 250 << 400 << 250;
        QTest::newRow("at least one pixel") << 0 << -5 << 1;
    }
    void widthsKeepToTheMaximum()
    {
        QFETCH(int, max);
        QFETCH(int, asked);
        QFETCH(int, kept);
        TDBGridColumnsEh cols;
        TColumnEh *c = cols.Add();
        // The maximum is set before the width, so SetWidth does the clamping; defaultsAndTitles
        // covers the other order.
        c->SetMaxWidth(max);
        c->SetWidth(asked);
        QCOMPARE(c->Width(), kept);
    }

    void defaultsAndTitles()
    {
        TDBGridColumnsEh cols;
        TColumnEh *c = cols.Add();
        c->SetFieldName("Telephone");
        // A new column reports the default width without storing one.
        QVERIFY(!c->WidthStored());
        QCOMPARE(c->Width(), GridEh::kDefaultColumnWidth);
        QCOMPARE(c->DisplayTitle(), QString("Telephone")); // no caption: the field name
        c->SetTitleCaption("Phone");
        QCOMPARE(c->DisplayTitle(), QString("Phone"));
        c->SetWidth(300);
        c->SetMaxWidth(200); // a lower maximum shrinks the width
        QCOMPARE(c->Width(), 200);
        QVERIFY(!c->AlignmentStored());
    }

    // SelectionText lays out one line per row, with cells in the order of the given column list,
    // joined by tabs.
    void selectionText()
    {
        const QVector<int> cols = {2, 0};
        auto selected = [](int row, int col) { return !(row == 1 && col == 0); };
        auto text = [](int row, int col) {
            return col == 2 && row == 0 ? QString("a\tb\nc") : QString("r%1c%2").arg(row).arg(col);
        };
        // Row 0: the tab and newline in column 2's text become spaces, then a tab and r0c0. Row 1:
        // r1c2, a tab, then an empty field for the unselected cell.
        QCOMPARE(GridText::SelectionText(0, 1, cols, selected, text), QString("a b c\tr0c0\nr1c2\t\n"));
        QCOMPARE(GridText::SelectionText(0, 1, {}, selected, text), QString("\n\n"));
    }

    // Case folding reaches letters outside ASCII, wholeCell needs the full cell text, and an empty
    // search text never matches.
    void cellMatches_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("match");
        QTest::newRow("part, any case") << "Bay View College" << "view" << false << false << true;
        QTest::newRow("part, case") << "Bay View College" << "view" << true << false << false;
        QTest::newRow("whole, any case") << "Bay" << "bAY" << false << true << true;
        QTest::newRow("whole refuses a part") << "Bay View" << "Bay" << false << true << false;
        QTest::newRow("macron") << "\u0100whina" << "\u0101WHINA" << false << false << true;
        QTest::newRow("empty finds nothing") << "x" << "" << false << false << false;
    }
    void cellMatches()
    {
        QFETCH(QString, cell);
        QFETCH(QString, what);
        QFETCH(bool, matchCase);
        QFETCH(bool, whole);
        QFETCH(bool, match);
        GridText::FindOptions o;
        o.matchCase = matchCase;
        o.wholeCell = whole;
        QCOMPARE(GridText::CellMatches(cell, what, o), match);
    }

    // FindNext scans along a row, then moves to the next row, and runs in reverse when searching
    // backwards; it starts past the given cell and returns an invalid Cell when it reaches the
    // grid's edge.
    void findWalksRowsThenStops()
    {
        // Hits at (0,1), (2,0), (2,2) in a 3 x 3 grid.
        auto hit = [](int r, int c) { return (r == 0 && c == 1) || (r == 2 && c == 0) || (r == 2 && c == 2); };
        using GridText::Cell;
        // Cell lists the row first and the column second, and at() swaps them, so each expected
        // QPoint reads (column, row).
        auto at = [](Cell c) { return QPoint(c.column, c.row); };
        QCOMPARE(at(GridText::FindNext(3, 3, Cell{}, true, hit)), QPoint(1, 0));
        QCOMPARE(at(GridText::FindNext(3, 3, Cell{0, 1}, true, hit)), QPoint(0, 2)); // past the current cell
        QCOMPARE(at(GridText::FindNext(3, 3, Cell{2, 0}, true, hit)), QPoint(2, 2));
        QVERIFY(!GridText::FindNext(3, 3, Cell{2, 2}, true, hit).valid()); // the end: no wrap
        QCOMPARE(at(GridText::FindNext(3, 3, Cell{2, 0}, false, hit)), QPoint(1, 0));
        // A default Cell starts before the first cell when searching forward and after the last
        // cell when searching backward.
        QCOMPARE(at(GridText::FindNext(3, 3, Cell{}, false, hit)), QPoint(2, 2));
        QVERIFY(!GridText::FindNext(0, 3, Cell{}, true, hit).valid());
    }
};

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, since nothing here needs a window.
QTEST_GUILESS_MAIN(TestGridLogic)
#include "tst_gridlogic.moc"
