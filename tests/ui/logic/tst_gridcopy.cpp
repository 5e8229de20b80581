// The spreadsheet copy over small datasets: line and cell separators, the
// cell rules by field type, hidden columns, the failure path, and what the
// walk does to the dataset and its controls.
#include "GridCopy.h"

#include "DataSet.h"
#include "DataSource.h"

#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<TMemDataSet> sample()
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->AddField(QStringLiteral("Name"), ftString, 255);
    ds->AddField(QStringLiteral("Roll"), ftSingle);
    ds->AddField(QStringLiteral("Notes"), ftMemo);
    ds->AddField(QStringLiteral("Staff"), ftInteger);
    ds->AddField(QStringLiteral("Logo"), ftBlob);
    ds->AppendRecordValues({QStringLiteral("Kowhai [North]"), 120.5f, QStringLiteral("say \"hi\" [x]"), 9,
                            QByteArray("\x89PNG")});
    ds->AppendRecordValues({QStringLiteral("Aro\tValley\r\nSchool"), 0.0f, QStringLiteral("a\tb\nc"), QVariant(),
                            QVariant()});
    ds->AppendRecordValues({QStringLiteral("Bay"), 7.0f, QString(), 3, QVariant()});
    ds->Open();
    return ds;
}

const QList<TGridCopyColumn> kAll = {{QStringLiteral("Name"), QStringLiteral("School Name")},
                                     {QStringLiteral("Roll"), QStringLiteral("Roll")},
                                     {QStringLiteral("Notes"), QStringLiteral("Notes")},
                                     {QStringLiteral("Staff"), QStringLiteral("Staff")},
                                     {QStringLiteral("Logo"), QStringLiteral("Logo [img]")}};

// Counts the notices a data source passes on.
class CountingLink : public TDataLink
{
public:
    int scrolls = 0;
    int changes = 0;

protected:
    void DataSetChanged() override { ++changes; }
    void DataSetScrolled(int) override { ++scrolls; }
};

} // namespace

class GridCopyTest : public QObject
{
    Q_OBJECT
private slots:
    void stripBrackets();
    void cellsByType();
    void columnsInTheOrderGiven();
    void everyColumnHidden();
    void followsFilterAndSort();
    void walkKeepsControlsQuietAndEndsOnFirst();
    void failureKeepsPartialText();
};

void GridCopyTest::stripBrackets()
{
    QCOMPARE(StripBrackets(QStringLiteral("[a]b[[c]]")), QStringLiteral("abc"));
    QCOMPARE(StripBrackets(QString()), QString());
}

void GridCopyTest::cellsByType()
{
    auto ds = sample();
    const TGridCopyText copy = BuildGridCopyText(*ds, kAll);
    QVERIFY(copy.Complete);
    // Titles keep their brackets; string and number cells lose theirs; the
    // memo is quoted as it stands (brackets and quotes kept); a binary cell
    // is empty; TAB, CR and LF inside a value become single spaces.
    QCOMPARE(copy.Text, QStringLiteral("School Name\tRoll\tNotes\tStaff\tLogo [img]\r"
                                       "Kowhai North\t120.5\t\"say \"hi\" [x]\"\t9\t\r"
                                       "Aro Valley  School\t0\t\"a b c\"\t\t\r"
                                       "Bay\t7\t\"\"\t3\t\r"));
}

void GridCopyTest::columnsInTheOrderGiven()
{
    auto ds = sample();
    const TGridCopyText copy = BuildGridCopyText(*ds, {kAll[3], kAll[0]});
    QCOMPARE(copy.Text, QStringLiteral("Staff\tSchool Name\r9\tKowhai North\r\tAro Valley  School\r3\tBay\r"));
}

void GridCopyTest::everyColumnHidden()
{
    auto ds = sample();
    const TGridCopyText copy = BuildGridCopyText(*ds, {});
    QVERIFY(copy.Complete);
    QCOMPARE(copy.Text, QStringLiteral("\r"));
}

void GridCopyTest::followsFilterAndSort()
{
    auto ds = sample();
    ds->SetIndexFieldNames(QStringLiteral("Roll:D"));
    ds->SetFilter(QStringLiteral("Roll > 1"));
    ds->SetFiltered(true);
    QCOMPARE(BuildGridCopyText(*ds, {kAll[1]}).Text, QStringLiteral("Roll\r120.5\r7\r"));
}

void GridCopyTest::walkKeepsControlsQuietAndEndsOnFirst()
{
    auto ds = sample();
    TDataSource source;
    source.SetDataSet(ds.get());
    CountingLink link;
    link.SetDataSource(&source);
    ds->Last();
    int scrolls = 0, scrollsWhileEnabled = 0;
    ds->SetAfterScroll([&](TDataSet &d) {
        ++scrolls;
        scrollsWhileEnabled += d.ControlsDisabled() ? 0 : 1;
    });
    link.scrolls = link.changes = 0;

    const TGridCopyText copy = BuildGridCopyText(*ds, kAll);
    QVERIFY(copy.Complete);
    QCOMPARE(ds->RecNo(), 1);
    QVERIFY(!ds->ControlsDisabled());
    // One move to the first record before the walk (the grid follows it),
    // then the walk and the move back unseen, then one change notice.
    QCOMPARE(scrollsWhileEnabled, 1);
    QVERIFY(scrolls >= 3);
    QCOMPARE(link.scrolls, 1);
    QCOMPARE(link.changes, 1);
}

void GridCopyTest::failureKeepsPartialText()
{
    auto ds = sample();
    const TGridCopyText copy =
        BuildGridCopyText(*ds, {kAll[0], {QStringLiteral("NoSuchField"), QStringLiteral("Gone")}, kAll[1]});
    QVERIFY(!copy.Complete);
    QVERIFY(copy.Error.contains(QStringLiteral("NoSuchField")));
    QCOMPARE(copy.Text, QStringLiteral("School Name\tGone\tRoll\rKowhai North\t"));
    QVERIFY(!ds->ControlsDisabled());
}

QTEST_APPLESS_MAIN(GridCopyTest)
#include "tst_gridcopy.moc"
