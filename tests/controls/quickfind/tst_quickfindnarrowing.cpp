// The quick-find edit typing into the generated directory: each keystroke
// after the first filters only the records the last one passed, and the
// view is always the one a full scan gives.
#include "VolFndEd.h"

#include <DataSet.h>
#include <DataSource.h>
#include <QrlGenerator.h>

#include <QApplication>
#include <QtTest>

#include <memory>
#include <random>

namespace {

// Builds an unopened in-memory table of `rows` generated records with the columns Id, SchoolName,
// Suburb and SchoolRoll. Id holds the loop index, so ids() can tell records apart by it. The one
// Record is reused, and Fill writes record i into it before it is appended.
std::unique_ptr<TMemDataSet> makeDirectory(int rows)
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddField("Id", ftInteger);
    ds->AddField("SchoolName", ftString, 255);
    ds->AddField("Suburb", ftString, 255);
    ds->AddField("SchoolRoll", ftSingle);
    const qrl::Generator g(rows);
    qrl::Record r;
    for (int i = 0; i < rows; ++i) {
        g.Fill(i, r);
        ds->AppendRecordValues({i, QString::fromStdString(r.text[qrl::SchoolName]),
                                QString::fromStdString(r.text[qrl::Suburb]), r.number[qrl::SchoolRoll]});
    }
    return ds;
}

// Reads column 0 (Id) of every visible row in view order. Two lists are equal only when the same
// records show in the same order, so a right set in a wrong order still fails.
QList<int> ids(TDataSet &ds)
{
    QList<int> out;
    for (int row = 0; row < ds.RecordCount(); ++row)
        out << ds.ValueAt(row, 0).toInt();
    return out;
}

} // namespace

class TestQuickFindNarrowing : public QObject
{
    Q_OBJECT

private slots:
    void recordTestNarrows_data();
    void recordTestNarrows();
    void typingEqualsAFullScan_data();
    void typingEqualsAFullScan();
    void chainedHandlerNeverNarrows();

private:
    void search(TVozevFindEdit &edit, const QString &text);
};

// Each row asks whether every record passing the new text `now` had to pass the old text `then`,
// for the given field type, find mode and case rule. For example, "ab" to "xab" narrows anywhere,
// because a value holding "xab" holds "ab". At the start it does not narrow, because a value
// starting with "xab" does not start with "ab".
void TestQuickFindNarrowing::recordTestNarrows_data()
{
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("narrows");
    QTest::newRow("typed on, anywhere") << "ab" << "abc" << int(ftString) << int(vfmAnyPos) << true << true;
    QTest::newRow("typed in front, anywhere") << "ab" << "xab" << int(ftString) << int(vfmAnyPos) << true << true;
    QTest::newRow("typed in front, at start") << "ab" << "xab" << int(ftString) << int(vfmFirstPos) << true << false;
    QTest::newRow("typed on, at start") << "ab" << "abc" << int(ftString) << int(vfmFirstPos) << true << true;
    QTest::newRow("other case, ignored") << "ab" << "ABc" << int(ftString) << int(vfmAnyPos) << true << true;
    QTest::newRow("other case, kept") << "ab" << "ABc" << int(ftString) << int(vfmAnyPos) << false << false;
    QTest::newRow("taken back") << "abc" << "ab" << int(ftString) << int(vfmAnyPos) << true << false;
    // A bar just typed expects no narrowing, while text typed after an existing bar does.
    QTest::newRow("bar typed") << "ab" << "ab|" << int(ftString) << int(vfmAnyPos) << true << false;
    QTest::newRow("after a bar") << "ab|" << "ab|c" << int(ftString) << int(vfmAnyPos) << true << true;
    QTest::newRow("emptied") << "ab" << "" << int(ftString) << int(vfmAnyPos) << true << true;
    QTest::newRow("from empty") << "" << "a" << int(ftString) << int(vfmAnyPos) << true << false;
    QTest::newRow("number field") << "5" << "1" << int(ftSingle) << int(vfmAnyPos) << true << true;
}

// Checks the pure rule alone, with no dataset or edit involved; note the argument order is now
// before then.
void TestQuickFindNarrowing::recordTestNarrows()
{
    QFETCH(QString, then);
    QFETCH(QString, now);
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, narrows);
    QCOMPARE(QuickFind::FilterRecordNarrows(now, then, TFieldType(type), TVozevFindMode(mode), ignoreCase), narrows);
}

// Types the text and fires the search at once, as the pause would.
void TestQuickFindNarrowing::search(TVozevFindEdit &edit, const QString &text)
{
    edit.setText(text);
    QTimer *delay = edit.SearchDelayTimer();
    // Runs the armed search now through the timer's signal instead of waiting for the pause. If
    // setText armed nothing, no search runs.
    if (delay->isActive())
        QVERIFY(QMetaObject::invokeMethod(delay, "timeout"));
}

// Rows vary mode, case rule, UPPER and sort order. The sorted rows check that the narrowed view
// keeps the dataset's own order, not just the right set.
void TestQuickFindNarrowing::typingEqualsAFullScan_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("withUpper");
    QTest::addColumn<QString>("sort");
    QTest::newRow("anywhere, UPPER") << int(vfmAnyPos) << true << true << QString();
    QTest::newRow("anywhere, sorted") << int(vfmAnyPos) << true << false << QStringLiteral("Suburb;SchoolName:D");
    QTest::newRow("at start, case kept") << int(vfmFirstPos) << false << false << QStringLiteral("SchoolRoll");
    QTest::newRow("at start, UPPER") << int(vfmFirstPos) << true << true << QString();
}

void TestQuickFindNarrowing::typingEqualsAFullScan()
{
    QFETCH(int, mode);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, withUpper);
    QFETCH(QString, sort);
    auto ds = makeDirectory(qrl::kShippedRows);
    ds->SetIndexFieldNames(sort);
    ds->Open();
    TDataSource src;
    src.SetDataSet(ds.get());
    QWidget window;
    auto *edit = new TVozevFindEdit(&window);
    edit->SetDataSource(&src);
    edit->SetDataField("SchoolName");
    edit->SetFindStyle(vfsFilter);
    edit->SetFindMode(TVozevFindMode(mode));
    edit->SetIgnoreCase(ignoreCase);
    edit->SetFindWithUPPER(withUpper);

    // The fixed seed 1212 gives the same 40 words and prefixes on every run, so a failing
    // comparison reproduces.
    std::mt19937 rng(1212);
    // pick(n) draws uniformly from 0 to n-1.
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    const int stored = ds->StoredRecordCount();
    int searches = 0, narrowed = 0;
    for (int word = 0; word < 40; ++word) {
        // Each word starts from an unfiltered dataset, so its first keystroke is a full scan and
        // later ones can narrow from it.
        edit->ClearFilter();
        const int record = pick(stored);
        // Takes the stored SchoolName of a random record and strips apostrophes, so no generated
        // search text contains one.
        QString value = ds->rawDisplayText(record, 1).remove(u'\'');
        // At the start for vfmFirstPos, else anywhere; a second term after a bar now and then.
        const int from = mode == vfmFirstPos ? 0 : pick(int(value.size()));
        // Takes 2 to 6 characters from `from`; mid clips at the end of the value, so the text can
        // be shorter.
        QString text = value.mid(from, 2 + pick(5));
        // One time in four in any-position mode, the text becomes its first two characters, a bar,
        // and up to three characters from a random place in the value.
        if (mode == vfmAnyPos && pick(4) == 0)
            text = text.left(2) + u'|' + value.mid(pick(int(value.size())), 3);
        // Blank-only texts are skipped while the word counter still advances, so fewer than 40
        // words may be typed.
        if (text.trimmed().isEmpty())
            continue;
        // len runs one past the text: the last pass types size-1 characters, taking the final one
        // back. For "abc" the searches are "a", "ab", "abc", then "ab", ending on a step that must
        // not narrow.
        for (int len = 1; len <= text.size() + 1; ++len) {
            search(*edit, text.left(len <= text.size() ? len : text.size() - 1));
            ++searches;
            // A search counts as narrowed when the dataset filters and its last pass tested fewer
            // than all stored records, meaning only earlier survivors were tested.
            if (ds->Filtered() && ds->LastFilteringTested() < stored)
                ++narrowed;
            const QList<int> got = ids(*ds);
            ds->Refresh(); // a full scan, with the edit's filter and record test
            // The view reached by narrowing must equal the full scan's, record for record and in
            // order.
            QCOMPARE(got, ids(*ds));
        }
    }
    // More than a third of searches must narrow. For example, with 90 searches, 30 narrowed fails
    // (30*3 is not above 90) and 31 passes.
    QVERIFY2(narrowed * 3 > searches, qPrintable(QStringLiteral("%1 of %2").arg(narrowed).arg(searches)));
}

// A dataset that filtered by its own record test before the edit came: the
// edit's test asks that one too, whose verdicts may change, so every search
// scans in full.
void TestQuickFindNarrowing::chainedHandlerNeverNarrows()
{
    auto ds = makeDirectory(500);
    // Captured by reference, so changing it later changes the dataset's own verdicts without the
    // dataset being told.
    int minimum = 0;
    ds->SetOnFilterRecord(TFilterRecordEvent([&minimum](TDataSet &d, bool &accept) {
        accept = d.FieldByName("SchoolRoll")->AsFloat() >= minimum;
    }));
    ds->SetFiltered(true);
    ds->Open();
    TDataSource src;
    src.SetDataSet(ds.get());
    QWidget window;
    auto *edit = new TVozevFindEdit(&window);
    edit->SetDataSource(&src);
    edit->SetDataField("SchoolName");
    edit->SetFindStyle(vfsFilter);
    edit->SetFindMode(vfmAnyPos);
    search(*edit, "a");
    // All 500 stored records are tested on the first search.
    QCOMPARE(ds->LastFilteringTested(), 500);
    // Between "a" and "ar", which would narrow on text alone, the chained verdicts change. All 500
    // records must still be tested.
    minimum = 100;
    search(*edit, "ar");
    QCOMPARE(ds->LastFilteringTested(), 500);
    const QList<int> got = ids(*ds);
    ds->Refresh();
    // The view must match a full rescan made with minimum at 100.
    QCOMPARE(got, ids(*ds));
}

QTEST_MAIN(TestQuickFindNarrowing)
#include "tst_quickfindnarrowing.moc"
