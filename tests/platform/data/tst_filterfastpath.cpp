// The filter's column scans (FilterProgram::SelectRows) against the record
// by record evaluator (Matches): the same rows in the same order for every
// shape the scans serve, over generated directory rows with NULLs and
// non-ASCII text, in stored and sorted order, for all rows and for narrowed
// subsets; and the shapes they must leave to the evaluator.
#include "DataSet.h"
#include "FilterProgram.h"
#include "QrlGenerator.h"

#include <QtTest>

#include <algorithm>
#include <random>

namespace {

// Names with case mappings that change length or meaning (ß, ŉ, the Turkish
// dotted and dotless i, a title-case digraph), accents and a byte-order mark.
const char *const kOddNames[] = {
    "Stra\xc3\x9f" "e School",        // Straße
    "STRASSE SCHOOL",
    "\xc3\x84rger Kura",              // Ärger
    "\xc4\xb0stanbul \xc4\xb1 College", // İstanbul ı
    "\xc7\x85" "emal High",            // ǅemal
    "\xc5\x89" "ote Area",             // ŉote
    "\xc4\x80whina ka School",        // Āwhina
    "\xef\xbb\xbf" "Kaka Point",       // with a byte-order mark
    "ka_ka 100% School",
    "  Trailing blanks   ",
    "",
};

std::unique_ptr<TMemDataSet> makeDirectory(int rows, std::mt19937 &rng)
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddField("Id", ftInteger);
    ds->AddField("SchoolName", ftString, 255);
    ds->AddField("Suburb", ftString, 255);
    ds->AddField("SchoolRoll", ftSingle);
    const qrl::Generator g(rows);
    qrl::Record r;
    const QVariant null;
    for (int i = 0; i < rows; ++i) {
        g.Fill(i, r);
        QVariant name = QString::fromStdString(r.text[qrl::SchoolName]);
        QVariant suburb = QString::fromStdString(r.text[qrl::Suburb]);
        QVariant roll = r.number[qrl::SchoolRoll];
        const unsigned pick = rng() % 20;
        if (pick == 0)
            name = QString::fromUtf8(kOddNames[rng() % std::size(kOddNames)]);
        else if (pick == 1)
            name = null;
        if (rng() % 15 == 0)
            suburb = null;
        if (rng() % 15 == 0)
            roll = null;
        ds->AppendRecordValues({i, name, suburb, roll});
    }
    return ds;
}

// A piece of a stored value, as someone would type it to find it.
QString pieceOf(TDataSet &ds, int field, std::mt19937 &rng)
{
    for (int tries = 0; tries < 20; ++tries) {
        const QString v = ds.rawDisplayText(int(rng() % unsigned(ds.StoredRecordCount())), field);
        if (v.isEmpty())
            continue;
        const int len = 1 + int(rng() % 5);
        const int from = int(rng() % unsigned(v.size()));
        return v.mid(from, len);
    }
    return QStringLiteral("ka");
}

QString quoted(QString s)
{
    return s.replace(u'\'', QStringLiteral("''"));
}

// A term of the shapes the scans serve: text holding or starting with a
// piece, upper-cased on both sides or not; or a number comparison.
QString fastTerm(TDataSet &ds, std::mt19937 &rng)
{
    static const char *const ops[] = {"=", "<>", "<", ">", "<=", ">="};
    if (rng() % 4 == 0)
        return QStringLiteral("(SchoolRoll %1 %2)").arg(QLatin1String(ops[rng() % 6])).arg(int(rng() % 600));
    const bool name = rng() % 3 != 0;
    const QString field = name ? QStringLiteral("SchoolName") : QStringLiteral("Suburb");
    QString piece = pieceOf(ds, name ? 1 : 2, rng);
    piece.remove(u'%');
    piece.remove(u'_');
    if (piece.isEmpty())
        piece = QStringLiteral("a");
    const QString lead = rng() % 3 == 0 ? QString() : QStringLiteral("%");
    if (rng() % 2 == 0) {
        if (rng() % 2 == 0)
            piece = piece.toUpper();
        return QStringLiteral("(UPPER(%1) like UPPER('%2%3%'))").arg(field, lead, quoted(piece));
    }
    return QStringLiteral("(%1 like '%2%3%')").arg(field, lead, quoted(piece));
}

// The evaluator's answer: each row of rows that Matches passes.
std::vector<int> evaluated(const FilterProgram &p, const std::vector<int> &rows)
{
    std::vector<int> out;
    for (int r : rows)
        if (p.Matches(r))
            out.push_back(r);
    return out;
}

} // namespace

class TestFilterFastPath : public QObject
{
    Q_OBJECT

private slots:
    void scansEqualTheEvaluator_data();
    void scansEqualTheEvaluator();
    void otherShapesAreLeftToTheEvaluator_data();
    void otherShapesAreLeftToTheEvaluator();
    void datasetViewsEqualTheEvaluator();
};

void TestFilterFastPath::scansEqualTheEvaluator_data()
{
    QTest::addColumn<uint>("seed");
    for (uint seed = 1; seed <= 6; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

void TestFilterFastPath::scansEqualTheEvaluator()
{
    QFETCH(uint, seed);
    std::mt19937 rng(seed);
    auto ds = makeDirectory(4000, rng);
    ds->Open();

    std::vector<int> stored(size_t(ds->StoredRecordCount()));
    std::iota(stored.begin(), stored.end(), 0);
    std::vector<int> shuffled = stored;
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    for (int i = 0; i < 60; ++i) {
        QString text = fastTerm(*ds, rng);
        for (unsigned more = rng() % 3; more > 0; --more)
            text += QStringLiteral(" and ") + fastTerm(*ds, rng);
        const FilterProgram program(*ds, text);
        // Every order and size of rows: all in stored or random order, a
        // narrowed few, and a large part in random order.
        const std::vector<int> few(shuffled.begin(), shuffled.begin() + 300);
        const std::vector<int> many(shuffled.begin(), shuffled.begin() + 2500);
        const std::vector<int> *const orders[] = {&stored, &shuffled, &few, &many};
        for (const std::vector<int> *rows : orders) {
            std::vector<int> got;
            QVERIFY2(program.SelectRows(*rows, got), qPrintable(text));
            QVERIFY2(got == evaluated(program, *rows), qPrintable(text));
        }
    }
}

void TestFilterFastPath::otherShapesAreLeftToTheEvaluator_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("'_' matches one character") << "(UPPER(SchoolName) like UPPER('%k_ka%'))";
    QTest::newRow("an inner '%'") << "(SchoolName like '%ka%Sch%')";
    QTest::newRow("a suffix") << "(SchoolName like '%School')";
    QTest::newRow("an exact text") << "(SchoolName like 'Kaka Point')";
    QTest::newRow("NOT LIKE") << "(SchoolName not like '%ka%')";
    QTest::newRow("OR") << "(SchoolName like '%ka%') or (SchoolRoll > 100)";
    QTest::newRow("an AND with OR inside") << "(SchoolRoll > 1) and ((Suburb like '%a%') or (SchoolRoll < 5))";
    QTest::newRow("a text comparison") << "SchoolName = 'Kaka Point'";
    QTest::newRow("IS NULL") << "SchoolRoll is null";
}

void TestFilterFastPath::otherShapesAreLeftToTheEvaluator()
{
    QFETCH(QString, filter);
    std::mt19937 rng(7);
    auto ds = makeDirectory(500, rng);
    ds->Open();
    const FilterProgram program(*ds, filter);
    std::vector<int> rows(size_t(ds->StoredRecordCount()));
    std::iota(rows.begin(), rows.end(), 0);
    std::vector<int> out;
    QVERIFY(!program.SelectRows(rows, out));
    QVERIFY(out.empty());
    // The dataset still filters by them, record by record.
    ds->SetFilter(filter);
    ds->SetFiltered(true);
    QCOMPARE(ds->RecordCount(), int(evaluated(program, rows).size()));
}

// Through the dataset: sorted and unsorted, from the whole table and
// narrowed as a term grows, with a record-filter handler seeing exactly the
// records the expression passed.
void TestFilterFastPath::datasetViewsEqualTheEvaluator()
{
    std::mt19937 rng(11);
    auto ds = makeDirectory(6000, rng);
    ds->Open();
    const int idField = ds->FieldByName("Id")->Index();
    const auto view = [&] {
        std::vector<int> out;
        for (int row = 0; row < ds->RecordCount(); ++row)
            out.push_back(ds->ValueAt(row, idField).toInt());
        return out;
    };
    std::vector<int> handled;
    ds->SetOnFilterRecord(TFilterRecordEvent([&](TDataSet &d, bool &accept) {
        handled.push_back(d.FieldByName("Id")->AsInteger());
        accept = d.FieldByName("Id")->AsInteger() % 7 != 0;
    }).WithNarrowing({}, [](const QVariant &, const QVariant &) { return true; }));

    for (const QString sort : {QString(), QStringLiteral("SchoolName"), QStringLiteral("SchoolRoll:D;Suburb")}) {
        ds->SetFiltered(false);
        ds->SetFilter(QString());
        ds->SetIndexFieldNames(sort);
        const std::vector<int> order = view();
        ds->SetFiltered(true);
        QString word = pieceOf(*ds, 1, rng).toUpper();
        word.remove(u'%');
        word.remove(u'_');
        word.remove(u'\'');
        // Typing the word letter by letter: each filter after the first
        // narrows the last view.
        int previous = 0;
        for (int len = 1; len <= word.size(); ++len) {
            const QString text = QStringLiteral("(UPPER(SchoolName) like UPPER('%%1%'))").arg(word.left(len));
            handled.clear();
            ds->SetFilter(text);
            const FilterProgram program(*ds, text);
            const std::vector<int> passed = evaluated(program, order);
            std::vector<int> expected;
            std::copy_if(passed.begin(), passed.end(), std::back_inserter(expected), [](int r) { return r % 7 != 0; });
            // The first letter tests every record; the next ones only those
            // the last view holds, which the handler has already thinned.
            QCOMPARE(handled, len == 1 ? passed : expected);
            QCOMPARE(ds->LastFilteringTested(), len == 1 ? ds->StoredRecordCount() : previous);
            QCOMPARE(view(), expected);
            previous = int(expected.size());
        }
    }
}

QTEST_GUILESS_MAIN(TestFilterFastPath)
#include "tst_filterfastpath.moc"
