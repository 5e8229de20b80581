// Narrowing: a filter that can only pass fewer records than the last one is
// tested over the last view alone. The implication rule on its own, then the
// dataset: the narrowed view always equals a full scan, and every change
// that could make the last view stale forces the full scan.
#include "DataSet.h"
#include "FilterProgram.h"
#include "Fixture.h"
#include "QrlGenerator.h"

#include <QtTest>

#include <random>

namespace {

// The view as storage records, by the Id column.
QList<int> ids(TDataSet &ds)
{
    // Reading Id instead of row numbers lets views in different orders, or taken before and after
    // a Refresh, be compared record by record.
    const int id = ds.FieldByName("Id")->Index();
    QList<int> out;
    for (int row = 0; row < ds.RecordCount(); ++row)
        out << ds.ValueAt(row, id).toInt();
    return out;
}

// The directory's generated rows, with an Id, a few text and FLOAT columns.
std::unique_ptr<TMemDataSet> makeDirectory(int rows)
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddField("Id", ftInteger);
    ds->AddField("SchoolName", ftString, 255);
    ds->AddField("Suburb", ftString, 255);
    ds->AddField("SchoolType", ftString, 255);
    ds->AddField("SchoolRoll", ftSingle);
    ds->AddField("Decile", ftSingle);
    const qrl::Generator g(rows);
    qrl::Record r;
    for (int i = 0; i < rows; ++i) {
        g.Fill(i, r);
        ds->AppendRecordValues({i, QString::fromStdString(r.text[qrl::SchoolName]),
                                QString::fromStdString(r.text[qrl::Suburb]),
                                QString::fromStdString(r.text[qrl::SchoolType]), r.number[qrl::SchoolRoll],
                                r.number[qrl::Decile]});
    }
    return ds;
}

// A record filter that looks at nothing but the record, and says so.
TFilterRecordEvent pureHandler(int *calls)
{
    // The empty first argument gives no state to compare, and the second answers true for any
    // pair, so the dataset may narrow whenever the filter text does. calls counts how often the
    // handler ran.
    return TFilterRecordEvent([calls](TDataSet &, bool &) { ++*calls; })
        .WithNarrowing({}, [](const QVariant &, const QVariant &) { return true; });
}

} // namespace

class TestFilterNarrowing : public QObject
{
    Q_OBJECT

private slots:
    void implies_data();
    void implies();
    void impliesNeedsTheSameDataset();
    void longChainsGiveUp();

    void narrowsOverTheLastView();
    void filteringOffAndOnKeepsTheLastView();
    void changesForgetTheLastView_data();
    void changesForgetTheLastView();
    void handlers_data();
    void handlers();
    void randomTypingEqualsAFullScan_data();
    void randomTypingEqualsAFullScan();
};

void TestFilterNarrowing::implies_data()
{
    QTest::addColumn<QString>("wider");
    QTest::addColumn<QString>("narrower");
    QTest::addColumn<bool>("implies");

    const auto row = [](const char *name, const char *wider, const char *narrower, bool implies) {
        // fromUtf8 turns the escaped bytes of the non-ASCII case into the characters they encode.
        QTest::newRow(name) << QString::fromUtf8(wider) << QString::fromUtf8(narrower) << implies;
    };
    // LIKE, anywhere
    row("any grown", "SchoolName like '%ab%'", "SchoolName like '%abc%'", true);
    row("any grown in front", "SchoolName like '%ab%'", "SchoolName like '%xab%'", true);
    row("any same", "SchoolName like '%ab%'", "SchoolName like '%ab%'", true);
    row("any shrunk", "SchoolName like '%abc%'", "SchoolName like '%ab%'", false);
    // '%a%b%' passes "axb", which holds no "ab", so it is not narrower.
    row("any split by %", "SchoolName like '%ab%'", "SchoolName like '%a%b%'", false);
    // 'x%zab%' needs "zab" somewhere, and every such text also holds "ab".
    row("any in a later run", "SchoolName like '%ab%'", "SchoolName like 'x%zab%'", true);
    row("any by exact", "SchoolName like '%ab%'", "SchoolName like 'cab'", true);
    // '%' passes every non-NULL text, so any pattern implies it.
    row("all by anything", "SchoolName like '%'", "SchoolName like 'x'", true);
    row("%% by empty", "SchoolName like '%%'", "SchoolName like ''", true);
    // '' passes only the empty text, while '%' passes every text.
    row("empty by %", "SchoolName like ''", "SchoolName like '%'", false);
    row("non-ASCII grown", "SchoolName like '%\xc4\x80w%'", "SchoolName like '%\xc4\x80wh%'", true);
    // LIKE, prefix and suffix
    row("prefix grown", "SchoolName like 'ab%'", "SchoolName like 'abc%'", true);
    row("prefix by exact", "SchoolName like 'ab%'", "SchoolName like 'abc'", true);
    // '%abc%' passes "xabc", which does not start with "ab".
    row("prefix by any", "SchoolName like 'ab%'", "SchoolName like '%abc%'", false);
    row("prefix by later run", "SchoolName like 'ab%'", "SchoolName like 'x%abc%'", false);
    row("prefix shrunk", "SchoolName like 'abc%'", "SchoolName like 'ab%'", false);
    // Every text starting with "abc" holds "ab".
    row("any by prefix", "SchoolName like '%ab%'", "SchoolName like 'abc%'", true);
    row("suffix grown in front", "SchoolName like '%ab'", "SchoolName like '%xab'", true);
    row("suffix by any", "SchoolName like '%ab'", "SchoolName like '%ab%'", false);
    // Texts ending in "abc" do not end in "ab".
    row("suffix grown behind", "SchoolName like '%ab'", "SchoolName like '%abc'", false);
    row("exact grown", "SchoolName like 'ab'", "SchoolName like 'abc'", false);
    row("two runs", "SchoolName like '%a%b%'", "SchoolName like '%ax%b%'", false);
    // '_' is one character of any kind: only identical patterns
    row("underscore grown", "SchoolName like '%a_b%'", "SchoolName like '%a_bc%'", false);
    // '%a_b%' passes "axb", which lacks "ab".
    row("by underscore", "SchoolName like '%ab%'", "SchoolName like '%a_b%'", false);
    row("underscore same", "SchoolName like 'a_%'", "SchoolName like 'a_%'", true);
    // fields and case rules
    row("other field", "SchoolName like '%ab%'", "Principal like '%abc%'", false);
    row("UPPER grown", "UPPER(SchoolName) like UPPER('%ab%')", "UPPER(SchoolName) like UPPER('%abc%')", true);
    row("UPPER by plain", "UPPER(SchoolName) like UPPER('%ab%')", "SchoolName like '%ABC%'", false);
    row("plain by UPPER", "SchoolName like '%AB%'", "UPPER(SchoolName) like '%ABC%'", false);
    row("LOWER", "LOWER(SchoolName) like '%ab%'", "LOWER(SchoolName) like '%abc%'", false);
    // "abx" passes not like '%abc%' but fails not like '%ab%'.
    row("NOT LIKE grown", "SchoolName not like '%ab%'", "SchoolName not like '%abc%'", false);
    row("NOT LIKE shrunk", "SchoolName not like '%abc%'", "SchoolName not like '%ab%'", false);
    row("NOT LIKE same", "SchoolName not like '%ab%'", "SchoolName not like '%ab%'", true);
    row("NOT grown", "NOT (SchoolName like '%ab%')", "NOT (SchoolName like '%abc%')", false);
    // chains
    row("AND each grown", "(SchoolName like '%ab%') AND (SchoolName like '%cd%')",
        "(SchoolName like '%abx%') AND (SchoolName like '%cdy%')", true);
    // An added AND term can only remove records, while a dropped one can bring some back.
    row("AND term added", "(SchoolName like '%ab%')", "(SchoolName like '%ab%') AND (Principal like '%cd%')", true);
    row("AND term dropped", "(SchoolName like '%ab%') AND (Principal like '%cd%')", "(SchoolName like '%ab%')", false);
    row("AND one shrunk", "(SchoolName like '%ab%') AND (SchoolName like '%cd%')",
        "(SchoolName like '%abc%') AND (SchoolName like '%c%')", false);
    // Terms are paired regardless of order: >= 20 lies within >= 10 and "abc" holds "ab".
    row("AND reordered", "(SchoolName like '%ab%') AND (SchoolRoll >= 10)",
        "(SchoolRoll >= 20) AND (SchoolName like '%abc%')", true);
    row("OR grown", "(SchoolName like '%ab%') OR (Principal like '%x%')",
        "(SchoolName like '%abc%') OR (Principal like '%x%')", false);
    row("OR same", "(SchoolName like '%ab%') OR (Principal like '%x%')",
        "(SchoolName like '%ab%') OR (Principal like '%x%')", true);
    // FLOAT comparisons, at single precision
    row(">= tightened", "SchoolRoll >= 100", "SchoolRoll >= 150", true);
    row(">= loosened", "SchoolRoll >= 150", "SchoolRoll >= 100", false);
    // > 100 passes a subset of what >= 100 passes.
    row(">= by >", "SchoolRoll >= 100", "SchoolRoll > 100", true);
    row("> by >= above", "SchoolRoll > 100", "SchoolRoll >= 150", false); // a NaN passes >= only
    row("> tightened", "SchoolRoll > 100", "SchoolRoll > 100.5", true);
    row("> by = above", "SchoolRoll > 100", "SchoolRoll = 150", false);
    row(">= by = above", "SchoolRoll >= 100", "SchoolRoll = 150", true);
    row(">= by = below", "SchoolRoll >= 100", "SchoolRoll = 50", false);
    row("<= tightened", "SchoolRoll <= 100", "SchoolRoll < 50", true);
    row("< by <=", "SchoolRoll < 100", "SchoolRoll <= 50", false);
    // Every roll above 100 differs from 100.
    row("<> by >", "SchoolRoll <> 100", "SchoolRoll > 100", true);
    row("<> by <", "SchoolRoll <> 100", "SchoolRoll < 99", true);
    // >= 100 passes 100 itself, which <> 100 rejects.
    row("<> by >=", "SchoolRoll <> 100", "SchoolRoll >= 100", false);
    row("= other", "SchoolRoll = 100", "SchoolRoll = 101", false);
    row("same float", "SchoolRoll >= 100", "SchoolRoll >= 100.000001", true); // one float value
    // 150 <= SchoolRoll is SchoolRoll >= 150, which lies within >= 100.
    row("mirrored", "SchoolRoll >= 100", "150 <= SchoolRoll", true);
    row("other number field", "SchoolRoll >= 100", "Latitude >= 150", false);
    row("beyond float", "SchoolRoll <= 1e300", "SchoolRoll <= 1e40", true);
    // other number types
    row("integer tightened", "Staff >= 5", "Staff >= 10", true);
    // 10 < Staff is Staff > 10, which lies within Staff >= 5.
    row("integer mirrored", "Staff >= 5", "10 < Staff", true);
    row("integer loosened", "Staff < 5", "Staff < 10", false);
    // text comparisons, booleans, NULL tests: only identical
    row("text same", "SchoolName = 'Kauri School'", "SchoolName = 'Kauri School'", true);
    row("text tightened", "SchoolName >= 'K'", "SchoolName >= 'M'", false);
    row("boolean", "Boarding = TRUE", "Boarding = TRUE", true);
    row("not null by bound", "SchoolRoll IS NOT NULL", "SchoolRoll >= 100", false);
    // TRUE passes every record, and FALSE, below, passes none.
    row("TRUE by anything", "TRUE", "SchoolRoll >= 100", true);
    row("FALSE implies all", "SchoolRoll >= 100", "FALSE", true);
}

void TestFilterNarrowing::implies()
{
    QFETCH(QString, wider);
    QFETCH(QString, narrower);
    QFETCH(bool, implies);
    auto ds = makeSchools();
    const FilterProgram w(*ds, wider), n(*ds, narrower);
    // The narrower program comes first: FilterImplies(n, w) asks whether every record n passes
    // also passes w.
    QCOMPARE(FilterImplies(n, w), implies);
    // Whatever the rule says, it must hold on the records themselves.
    if (implies) {
        // The programs compile against the closed dataset's fields, but Matches reads records, so
        // the dataset is opened first. A false answer only means nothing was proved, so it is not
        // checked against the records.
        ds->Open();
        for (int r = 0; r < ds->StoredRecordCount(); ++r)
            QVERIFY(!n.Matches(r) || w.Matches(r));
    }
}

void TestFilterNarrowing::impliesNeedsTheSameDataset()
{
    auto a = makeSchools(), b = makeSchools();
    // Both datasets come from makeSchools with equal fields and rows, yet programs from two
    // datasets are never related.
    const FilterProgram wide(*a, "SchoolName like '%a%'"), narrow(*b, "SchoolName like '%ab%'");
    QVERIFY(!FilterImplies(narrow, wide));
}

// Term-by-term comparison of two long chains is bounded: identical chains
// are still seen as such, the rest falls back to a full scan.
void TestFilterNarrowing::longChainsGiveUp()
{
    auto ds = makeSchools();
    QStringList terms;
    for (int i = 0; i < 3000; ++i)
        terms << QStringLiteral("(SchoolName like '%%1%')").arg(i);
    const FilterProgram wide(*ds, terms.join(" AND "));
    const FilterProgram same(*ds, terms.join(" AND "));
    // The last term was '%2999%', and "29990" holds "2999", so this chain truly narrows. At 3000
    // terms the comparison gives up and expects a full scan.
    terms.last() = QStringLiteral("(SchoolName like '%29990%')");
    const FilterProgram grown(*ds, terms.join(" AND "));
    QVERIFY(FilterImplies(same, wide));
    QVERIFY(!FilterImplies(grown, wide));
    terms.resize(40);
    terms.last() = QStringLiteral("(SchoolName like '%390%')");
    // After resize the list holds terms 0 to 38 and '%390%', so this compares 40 terms against the
    // first 39: an added term, short enough to be proved.
    QVERIFY(FilterImplies(FilterProgram(*ds, terms.join(" AND ")), FilterProgram(*ds, terms.mid(0, 39).join(" AND "))));
}

void TestFilterNarrowing::narrowsOverTheLastView()
{
    auto ds = makeSchools();
    ds->SetIndexFieldNames("SchoolName:D");
    ds->SetFilter("UPPER(SchoolName) like UPPER('%e%')");
    ds->SetFiltered(true);
    // The filter and sort are set before Open, and opening tests all six records.
    ds->Open();
    QCOMPARE(ds->LastFilteringTested(), 6);
    const int wide = ds->RecordCount();
    // '%ee%' implies '%e%', so only the records of the last view are tested.
    ds->SetFilter("UPPER(SchoolName) like UPPER('%ee%')");
    QCOMPARE(ds->LastFilteringTested(), wide);
    QCOMPARE(names(*ds), QStringLiteral("Aberdeen School"));
    // '%e%' does not imply '%ee%', so all six records are tested again.
    ds->SetFilter("UPPER(SchoolName) like UPPER('%e%')"); // a letter taken back
    QCOMPARE(ds->LastFilteringTested(), 6);
    QCOMPARE(names(*ds),
             QStringLiteral("abbey road|O'Neill's Academy|Bay View College Annex|Bay View College|Aberdeen School"));
    ds->SetFilter("(UPPER(SchoolName) like UPPER('%e%')) AND (SchoolRoll > 100)");
    // An AND term added to the same LIKE narrows, so the five records of the last view are tested.
    QCOMPARE(ds->LastFilteringTested(), 5);
    QCOMPARE(names(*ds), QStringLiteral("O'Neill's Academy|Bay View College|Aberdeen School"));
    ds->SetFilter("(UPPER(SchoolName) like UPPER('%ew%')) AND (SchoolRoll > 200)");
    // "ew" holds "e" and > 200 lies within > 100, so both terms narrow and the three records of
    // the last view are tested.
    QCOMPARE(ds->LastFilteringTested(), 3);
    QCOMPARE(names(*ds), QStringLiteral("Bay View College"));
}

void TestFilterNarrowing::filteringOffAndOnKeepsTheLastView()
{
    // The quick-find edit switches filtering off, sets the text and switches
    // it on again for every search.
    auto ds = makeSchools();
    ds->Open();
    ds->SetFilter("SchoolName like '%a%'");
    ds->SetFiltered(true);
    const int wide = ds->RecordCount();
    ds->SetFiltered(false);
    // Switching filtering off shows all six records, but the filtered view is kept for the next
    // filter.
    QCOMPARE(ds->RecordCount(), 6);
    ds->SetFilter("SchoolName like '%ay%'");
    ds->SetFiltered(true);
    QCOMPARE(ds->LastFilteringTested(), wide);
    QCOMPARE(names(*ds), QStringLiteral("Bay View College|Bay View College Annex"));
}

// Each change is made between a wide filter and a narrower one; a stale
// view would miss the record the change made pass.
void TestFilterNarrowing::changesForgetTheLastView_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("post") << 0;
    QTest::newRow("append") << 1;
    QTest::newRow("raw value") << 2;
    QTest::newRow("refresh") << 3;
    QTest::newRow("sort") << 4;
    QTest::newRow("reopen") << 5;
    QTest::newRow("handler") << 6;
    QTest::newRow("delete") << 7;
}

void TestFilterNarrowing::changesForgetTheLastView()
{
    QFETCH(int, change);
    auto ds = makeSchools();
    // The Id column is added to the fixture and filled with each record's storage index, so ids
    // reports records by their storage place.
    ds->AddField("Id", ftInteger);
    for (int r = 0; r < ds->StoredRecordCount(); ++r)
        ds->SetRawValue(r, ds->FieldByName("Id")->Index(), r);
    // A handler that would let the dataset narrow, were nothing changed.
    int calls = 0;
    ds->SetOnFilterRecord(pureHandler(&calls));
    ds->Open();
    ds->SetFilter("SchoolName like '%o%'");
    ds->SetFiltered(true);
    // The wide filter has been applied and is kept as the last view. '%oll%' implies '%o%', so
    // without a change the next filter would test only that view.
    ds->SetFiltered(false);
    switch (change) {
    case 0: // "abbey road" gains the narrower text
        // With filtering off and no sort, record number 3 is storage row 2, "abbey road", the same
        // row case 2 writes raw.
        ds->SetRecNo(3);
        ds->Edit();
        ds->FieldByName("SchoolName")->SetAsString("abbey college");
        ds->Post();
        break;
    case 1:
        ds->Append();
        ds->FieldByName("SchoolName")->SetAsString("New College");
        ds->FieldByName("Id")->SetAsInteger(6);
        ds->Post();
        break;
    case 2:
        // 13 is the byte length of "abbey college".
        ds->SetRawText(2, 0, "abbey college", 13);
        break;
    case 3: {
        // AppendRecord and SetRawText write storage directly, and Refresh then rebuilds the view
        // from it.
        const int r = ds->AppendRecord();
        ds->SetRawText(r, 0, "New College", 11);
        ds->SetRawValue(r, ds->FieldByName("Id")->Index(), r);
        ds->Refresh();
        break;
    }
    case 4:
        ds->SetIndexFieldNames("SchoolName");
        break;
    case 5:
        ds->Close();
        ds->Open();
        break;
    case 6:
        // Installing a handler again, even one declared pure, counts as a change.
        ds->SetOnFilterRecord(pureHandler(&calls));
        break;
    case 7:
        ds->SetRecNo(1); // the records after it move down in storage
        ds->Delete();
        break;
    }
    ds->SetFilter("SchoolName like '%oll%'");
    ds->SetFiltered(true);
    QCOMPARE(ds->LastFilteringTested(), ds->StoredRecordCount());
    const QList<int> narrowed = ids(*ds);
    // Comparing Ids also compares order, so a stale or misordered narrowed view would fail here.
    ds->Refresh(); // always a full scan
    QCOMPARE(narrowed, ids(*ds));
}

void TestFilterNarrowing::handlers_data()
{
    QTest::addColumn<bool>("declares");
    QTest::addColumn<bool>("narrows");
    QTest::newRow("undeclared") << false << false;
    QTest::newRow("declared, narrowing") << true << true;
    QTest::newRow("declared, widening") << true << false;
}

// A handler is trusted to narrow only when it says so for the two states
// it was called in.
void TestFilterNarrowing::handlers()
{
    QFETCH(bool, declares);
    QFETCH(bool, narrows);
    auto ds = makeSchools();
    int minimum = 100; // the handler's own state: the least roll it accepts
    QList<QPair<int, int>> asked;
    TFilterRecordEvent handler([&minimum](TDataSet &d, bool &accept) {
        // minimum is read each time the handler runs, so raising or lowering it changes what later
        // calls accept.
        accept = d.FieldByName("SchoolRoll")->AsFloat() >= minimum;
    });
    if (declares)
        handler = handler.WithNarrowing([&minimum] { return QVariant(minimum); },
                                        [&asked](const QVariant &now, const QVariant &then) {
                                            asked << qMakePair(now.toInt(), then.toInt());
                                            return now.toInt() >= then.toInt();
                                        });
    ds->SetOnFilterRecord(handler);
    ds->SetFilter("SchoolName like '%o%'");
    ds->SetFiltered(true);
    ds->Open();
    // Three records hold "o" and have a roll of at least 100.
    QCOMPARE(ds->RecordCount(), 3);
    // 200 accepts fewer records than 100 and 50 more, so only the first may be narrowed.
    minimum = narrows ? 200 : 50;
    const QString filter = QStringLiteral("SchoolName like '%ol%'");
    ds->SetFilter(filter);
    // An undeclared handler is never assumed to narrow, so a full scan of all six records follows
    // unless the handler declared and its comparer agreed.
    QCOMPARE(ds->LastFilteringTested(), declares && narrows ? 3 : 6);
    if (declares)
        QCOMPARE(asked, (QList<QPair<int, int>>{{minimum, 100}}));
    const QString got = names(*ds);
    ds->Refresh();
    QCOMPARE(got, names(*ds));
}

void TestFilterNarrowing::randomTypingEqualsAFullScan_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<bool>("handler");
    QTest::newRow("storage order") << QString() << false;
    QTest::newRow("sorted by name") << QStringLiteral("SchoolName:D") << false;
    QTest::newRow("sorted by roll, pure handler") << QStringLiteral("SchoolRoll;SchoolName") << true;
}

// Words from the generated directory typed letter by letter, in the shapes
// the quick-find edit writes, and some taken back: after every keystroke the
// view equals a full scan of the same filter, order included.
void TestFilterNarrowing::randomTypingEqualsAFullScan()
{
    QFETCH(QString, sort);
    QFETCH(bool, handler);
    auto ds = makeDirectory(qrl::kShippedRows);
    int calls = 0;
    if (handler)
        ds->SetOnFilterRecord(pureHandler(&calls));
    ds->SetIndexFieldNames(sort);
    ds->Open();
    // A fixed seed replays the same words and keystrokes on every run.
    std::mt19937 rng(20261212);
    // pick(n) returns a uniform value from 0 to n - 1.
    const auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    const QString columns[] = {"SchoolName", "Suburb", "SchoolType"};
    const int stored = ds->StoredRecordCount();
    int keystrokes = 0, narrowed = 0;
    for (int sequence = 0; sequence < 60; ++sequence) {
        const QString column = columns[pick(3)];
        const int shape = pick(5);
        ds->SetFilter(QString());
        // An empty filter with filtering on shows every record, so the record number picked below
        // can reach any of them.
        ds->SetFiltered(true);
        // The word: part of a value some record has.
        ds->SetRecNo(1 + pick(ds->RecordCount()));
        const QString value = ds->FieldByName(column)->AsString();
        const QString other = ds->FieldByName("SchoolName")->AsString();
        if (value.isEmpty())
            continue;
        const int from = pick(int(value.size()));
        // Apostrophes are removed so that the word fits inside a quoted constant.
        const QString word = value.mid(from, 1 + pick(6)).remove(u'\'');
        if (word.isEmpty())
            continue;
        const int rollFrom = pick(400);
        for (int len = 1; len <= word.size() + 2; ++len) {
            // Type on, then take the last two letters back.
            const QString typed = word.left(len <= word.size() ? len : word.size() - (len - word.size()));
            QString filter;
            switch (shape) {
            case 0: filter = QStringLiteral("(UPPER(%1) like UPPER('%%2%'))").arg(column, typed); break;
            case 1: filter = QStringLiteral("(%1 like '%2%')").arg(column, typed); break;
            case 2: // two bar-separated terms, the second typed
                filter = QStringLiteral("(%1 like '%%2%') AND (SchoolName like '%%3%')")
                             .arg(column, QString(other).remove(u'\'').left(2), typed);
                break;
            case 3: // a number tightened as digits are typed
                // The LIKE stays at the word's first letter while the roll bound rises by 7 per
                // keystroke, so each filter tightens the last.
                filter = QStringLiteral("(%1 like '%%2%') AND (SchoolRoll >= %3)")
                             .arg(column, word.left(1), QString::number(rollFrom + 7 * len));
                break;
            default:
                // Decile = len changes with every keystroke, and OR chains are only related when
                // identical, so this shape is expected to scan in full.
                filter = QStringLiteral("(%1 like '%%2%') OR (Decile = %3)").arg(column, typed, QString::number(len));
                break;
            }
            ds->SetFilter(filter);
            ++keystrokes;
            if (ds->LastFilteringTested() < stored)
                ++narrowed;
            const QList<int> got = ids(*ds);
            ds->Refresh();
            // Refresh always tests every stored record, which gives the reference view.
            QCOMPARE(ds->LastFilteringTested(), stored);
            QCOMPARE(got, ids(*ds));
        }
    }
    // The comparison means something only if narrowing happened often.
    QVERIFY2(narrowed * 4 > keystrokes, qPrintable(QStringLiteral("%1 of %2").arg(narrowed).arg(keystrokes)));
    // The pure handler ran if and only if it was installed.
    QCOMPARE(handler, calls > 0);
}

QTEST_GUILESS_MAIN(TestFilterNarrowing)
#include "tst_filternarrowing.moc"
