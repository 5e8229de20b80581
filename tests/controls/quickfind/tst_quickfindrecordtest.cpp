// The quick-find edit's per-record test, prepared once a search and
// answered from the column's bytes, against the plain rule
// (QuickFind::FilterRecord on the decoded value) on values where bytes and
// text part ways: case mappings that change length, non-ASCII text,
// trailing blanks, empty and NULL values, bytes that are no UTF-8.
#include "VolFndEd.h"

#include <DataSet.h>
#include <DataSource.h>

#include <QtTest>

#include <memory>

namespace {

// Values as stored bytes; nullptr stores a NULL.
const char *const kValues[] = {
    nullptr,
    "",
    "   ",
    "Stra\xc3\x9f" "e ",                 // Straße, a trailing blank
    "STRASSE",
    "\xef\xac\x81sh Kura",               // ﬁsh: the ligature upper-cases to FI
    "\xc7\x85" "emal",                   // ǅemal: title case, upper Ǆ
    "\xc5\x89" "ote",                    // ŉote: upper-cases to two characters
    "\xc4\xb0stanbul",                   // İstanbul
    "\xc4\xb1rmak",                      // ırmak, dotless i
    "\xc3\x84rger \xc3\xa4rger",         // Ärger ärger
    "\xef\xbb\xbf" "Kaka",               // a byte-order mark first
    "\xff ka \xc3",                      // bytes that are no UTF-8
    "\xc0\xaf" "ka",                     // an overlong form
    "Kaka Point  ",
    "ka_ka 100%",
};

std::unique_ptr<TMemDataSet> makeValues(bool nameFirst)
{
    auto ds = std::make_unique<TMemDataSet>();
    if (!nameFirst)
        ds->AddField("Other", ftString, 255);
    ds->AddField("SchoolName", ftString, 255);
    ds->AddField("Code", ftFixedChar, 20);
    ds->AddField("Boarding", ftBoolean);
    if (nameFirst)
        ds->AddField("Other", ftString, 255);
    const int name = ds->FieldByName("SchoolName")->Index();
    const int code = ds->FieldByName("Code")->Index();
    const int boarding = ds->FieldByName("Boarding")->Index();
    for (const char *v : kValues) {
        const int r = ds->AppendRecord();
        if (v) {
            ds->SetRawText(r, name, v, int(std::strlen(v)));
            ds->SetRawText(r, code, v, int(std::strlen(v)));
        } else {
            ds->SetRawValue(r, name, QVariant());
            ds->SetRawValue(r, code, QVariant());
        }
        ds->SetRawValue(r, boarding, r % 3 == 0 ? QVariant() : QVariant(r % 2 == 0));
    }
    return ds;
}

} // namespace

class TestQuickFindRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void verdictsEqualTheRule_data();
    void verdictsEqualTheRule();
    void reopenedDatasetIsResolvedAgain();
};

void TestQuickFindRecordTest::verdictsEqualTheRule_data()
{
    QTest::addColumn<QString>("key");
    const char *const keys[] = {
        "ss", "SS", "\xc3\x9f", "stra\xc3\x9f" "e", "e ", " ", "   ", "fi", "FI", "\xef\xac\x81",
        "\xc7\x84", "\xc7\x86", "\xca\xbcN", "\xc5\x89", "i", "I", "\xc4\xb0", "\xc4\xb1", "\xc3\xa4",
        "\xc3\x84rger", "Kaka", "ka", "\xef\xbf\xbd", "%", "_", "100%", "true", "e", "S", "x"};
    for (const char *k : keys)
        QTest::addRow("%s", k) << QString::fromUtf8(k);
    // A lone surrogate: no UTF-8 stands for it.
    QTest::addRow("lone surrogate") << QString(QChar(0xD800));
}

void TestQuickFindRecordTest::verdictsEqualTheRule()
{
    QFETCH(QString, key);
    auto ds = makeValues(true);
    TDataSource source;
    source.SetDataSet(ds.get());
    ds->Open();
    TVozevFindEdit edit;
    edit.SetDataSource(&source);
    edit.SetFindStyle(vfsFilter);
    edit.setText(key);
    edit.SearchDelayTimer()->stop();
    QCOMPARE(edit.SearchText(), key);

    for (const char *fieldName : {"SchoolName", "Code", "Boarding"}) {
        edit.SetDataField(QString::fromLatin1(fieldName));
        const TField *field = ds->FieldByName(QString::fromLatin1(fieldName));
        for (TVozevFindMode mode : {vfmFirstPos, vfmAnyPos}) {
            edit.SetFindMode(mode);
            for (bool ignoreCase : {true, false}) {
                edit.SetIgnoreCase(ignoreCase);
                for (int row = 1; row <= ds->RecordCount(); ++row) {
                    ds->SetRecNo(row);
                    const bool expected = QuickFind::FilterRecord(
                        true, key, field->DataType(), vfsFilter, mode, ignoreCase,
                        [&] { return field->AsString(); }, {});
                    bool accept = false;
                    edit.FilterRecord(*ds, accept);
                    QVERIFY2(accept == expected,
                             qPrintable(QStringLiteral("%1, row %2 (%3), mode %4, ignore case %5")
                                            .arg(QString::fromLatin1(fieldName)).arg(row)
                                            .arg(field->AsString()).arg(int(mode)).arg(ignoreCase)));
                }
            }
        }
    }
}

// Reopened with its fields defined anew, the dataset holds the searched
// field at another place: the test finds it there.
void TestQuickFindRecordTest::reopenedDatasetIsResolvedAgain()
{
    auto ds = makeValues(true);
    TDataSource source;
    source.SetDataSet(ds.get());
    ds->Open();
    TVozevFindEdit edit;
    edit.SetDataSource(&source);
    edit.SetDataField(QStringLiteral("SchoolName"));
    edit.SetFindStyle(vfsFilter);
    edit.SetFindMode(vfmAnyPos);
    edit.setText(QStringLiteral("ka"));
    edit.SearchDelayTimer()->stop();
    const auto verdicts = [&] {
        QString out;
        for (int row = 1; row <= ds->RecordCount(); ++row) {
            ds->SetRecNo(row);
            bool accept = false;
            edit.FilterRecord(*ds, accept);
            out += accept ? u'1' : u'0';
        }
        return out;
    };
    const QString before = verdicts();
    QVERIFY(before.contains(u'1'));

    ds->Close();
    ds->ClearFields();
    auto other = makeValues(false); // "Other" first, its values empty
    ds->AddField("Other", ftString, 255);
    ds->AddField("SchoolName", ftString, 255);
    for (int r = 0; r < other->StoredRecordCount(); ++r) {
        const int rec = ds->AppendRecord();
        int len = 0;
        const char *p = other->rawTextPtr(r, other->FieldByName("SchoolName")->Index(), &len);
        ds->SetRawText(rec, 1, p, len);
        if (other->rawIsNull(r, other->FieldByName("SchoolName")->Index()))
            ds->SetRawValue(rec, 1, QVariant());
    }
    ds->Open();
    QCOMPARE(verdicts(), before);
}

QTEST_MAIN(TestQuickFindRecordTest)
#include "tst_quickfindrecordtest.moc"
