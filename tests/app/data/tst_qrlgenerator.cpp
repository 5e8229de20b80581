// The invented directory: at the shipped size its values have the shapes
// and counts of the real one; at other sizes the same kinds of values.
#include "QrlGenerator.h"

#include <QSet>
#include <QtTest>

#include <set>
#include <string>
#include <vector>

using namespace qrl;

namespace {

std::vector<Record> makeRows(int n)
{
    const Generator g(n);
    std::vector<Record> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        g.Fill(i, rows[size_t(i)]);
    return rows;
}

const std::vector<Record> &shipped()
{
    static const std::vector<Record> rows = makeRows(kShippedRows);
    return rows;
}

bool hasNonAscii(const std::string &s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return true;
    return false;
}

int columnIndex(const QString &name)
{
    for (int i = 0; i < kColumnCount; ++i)
        if (name == QLatin1String(kColumns[size_t(i)].name))
            return i;
    return -1;
}

} // namespace

class QrlGeneratorTest : public QObject
{
    Q_OBJECT

private slots:
    void permutationIsBijection_data();
    void permutationIsBijection();
    void textColumnShapes_data();
    void textColumnShapes();
    void textIsCleanUtf8();
    void schoolNames();
    void textFormats();
    void numberColumns();
    void coordinates();
    void otherSizes_data();
    void otherSizes();
};

void QrlGeneratorTest::permutationIsBijection_data()
{
    QTest::addColumn<int>("n");
    for (int n : {1, 2, 3, 7, 64, 65, 2562, 9999, 100000})
        QTest::addRow("%d", n) << n;
}

void QrlGeneratorTest::permutationIsBijection()
{
    QFETCH(int, n);
    const Permutation p(uint32_t(n), 42);
    std::vector<bool> seen(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        const uint32_t x = p(uint32_t(i));
        QVERIFY(x < uint32_t(n));
        QVERIFY(!seen[x]);
        seen[x] = true;
    }
}

void QrlGeneratorTest::textColumnShapes_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("empty");
    QTest::addColumn<int>("distinct"); // counting the empty text; -1: not fixed
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<int>("endInSpace");
    QTest::addColumn<int>("nonAscii");

    auto row = [](const char *c, int empty, int distinct, int max, int space = 0, int nonAscii = 0) {
        QTest::newRow(c) << QString::fromLatin1(c) << empty << distinct << max << space << nonAscii;
    };
    row("SchoolName", 0, kShippedRows, 74, 0, 43);
    row("Telephone", 11, -1, 13);
    row("Fax", 399, -1, 11);
    row("Email", 72, -1, 44);
    row("Principal", 5, 2534, 35, 41, 2);
    row("Website", 209, -1, 70);
    row("Street", 0, -1, 40);
    row("Suburb", 1245, -1, 26);
    row("City", 0, -1, 20);
    row("PostalAddress1", 7, -1, 39);
    row("PostalAddress2", 1303, -1, 26);
    row("PostalAddress3", 7, -1, 20);
    row("Urban_Area", 0, 5, 20);
    row("SchoolType", 0, 14, 32);
    row("Definition", 0, 18, 51);
    row("Authority", 0, 4, 34);
    row("SchoolDonations", 0, 3, 59);
    row("Gender", 0, 6, 30);
    row("Territorial_Authority", 2, 88, 30);
    row("Regional_Council", 2, 18, 24);
    row("MOELocalOffice", 6, 12, 12);
    row("Education_Region", 0, 10, 29);
    row("General_Electorate", 0, 66, 21);
    row("Maori_Electorate", 0, 8, 15);
    row("Census_Area_Unit", 0, 1361, 32);
    row("Ward", 1, 220, 29);
    row("Community_of_Learning_ID", 660, -1, 5);
    row("Community_of_Learning_Name", 660, -1, 64, 9, 1010);
}

void QrlGeneratorTest::textColumnShapes()
{
    QFETCH(QString, column);
    QFETCH(int, empty);
    QFETCH(int, distinct);
    QFETCH(int, maxBytes);
    QFETCH(int, endInSpace);
    QFETCH(int, nonAscii);
    const int c = columnIndex(column);
    QVERIFY(c >= 0);
    QCOMPARE(kColumns[size_t(c)].type, Text);

    int empties = 0, longest = 0, spaces = 0, foreign = 0;
    std::set<std::string> values;
    for (const Record &r : shipped()) {
        const std::string &v = r.text[size_t(c)];
        values.insert(v);
        empties += v.empty();
        longest = std::max(longest, int(v.size()));
        spaces += !v.empty() && v.back() == ' ';
        foreign += hasNonAscii(v);
        QVERIFY2(v.empty() || v.front() != ' ', v.c_str());
    }
    QCOMPARE(empties, empty);
    if (distinct >= 0)
        QCOMPARE(int(values.size()), distinct);
    QCOMPARE(longest, maxBytes);
    QCOMPARE(spaces, endInSpace);
    QCOMPARE(foreign, nonAscii);
}

void QrlGeneratorTest::textIsCleanUtf8()
{
    // Only the macron vowels, capital O with macron, the en dash and the
    // right single quotation mark are outside ASCII.
    const QString allowed = QStringLiteral(u"āōūīŌ–’");
    for (const Record &r : shipped()) {
        for (int c = 0; c < kColumnCount; ++c) {
            if (kColumns[size_t(c)].type != Text)
                continue;
            const std::string &v = r.text[size_t(c)];
            const QString s = QString::fromStdString(v);
            QCOMPARE(s.toStdString(), v); // valid UTF-8
            for (QChar ch : s)
                QVERIFY2(ch.unicode() >= 0x20 && (ch.unicode() < 0x80 || allowed.contains(ch)), v.c_str());
        }
    }
}

void QrlGeneratorTest::schoolNames()
{
    int digit = 0, macronFirst = 0;
    for (const Record &r : shipped()) {
        const QString name = QString::fromStdString(r.text[SchoolName]);
        const QChar first = name.at(0);
        if (first.isDigit())
            ++digit;
        else if (first == QChar(0x014C))
            ++macronFirst;
        else
            QVERIFY2(first >= QLatin1Char('A') && first <= QLatin1Char('Z'), qPrintable(name));
    }
    QCOMPARE(digit, 1);
    QCOMPARE(macronFirst, 3);

    // Some principals occur with and without a trailing space.
    std::set<std::string> principals;
    for (const Record &r : shipped())
        principals.insert(r.text[Principal]);
    int paired = 0;
    for (const std::string &p : principals)
        if (!p.empty() && p.back() == ' ' && principals.count(p.substr(0, p.size() - 1)))
            ++paired;
    QVERIFY(paired > 0);
}

void QrlGeneratorTest::textFormats()
{
    for (const Record &r : shipped()) {
        for (int c : {Telephone, Fax})
            for (char ch : r.text[size_t(c)])
                QVERIFY(ch == ' ' || (ch >= '0' && ch <= '9'));
        const std::string &mail = r.text[Email];
        QVERIFY(mail.empty() || std::count(mail.begin(), mail.end(), '@') == 1);
        const QString web = QString::fromStdString(r.text[Website]);
        QVERIFY(web.isEmpty() || web.startsWith(QLatin1String("http://")) || web.startsWith(QLatin1String("https://")));
        QVERIFY(r.text[MOELocalOffice].find(' ') == std::string::npos);
        const std::string &id = r.text[Community_of_Learning_ID];
        QCOMPARE(id.empty(), r.text[Community_of_Learning_Name].empty());
        QVERIFY(id.empty() || (id.size() == 5 && id.find_first_not_of("0123456789") == std::string::npos));
        QCOMPARE(r.text[PostalAddress1].empty(), r.text[PostalAddress3].empty());
        QCOMPARE(r.text[Territorial_Authority].empty(), r.text[Regional_Council].empty());
    }
}

void QrlGeneratorTest::numberColumns()
{
    std::set<float> numbers;
    int below1000 = 0, zeroCode = 0, code110 = 0, decile99 = 0;
    for (const Record &r : shipped()) {
        const float n = r.number[SchoolNumber];
        QVERIFY(n >= 1 && n <= 9999);
        numbers.insert(n);

        const float code = r.number[PostalCode];
        QVERIFY(code >= 0 && code <= 9999);
        below1000 += code < 1000;
        zeroCode += code == 0;
        code110 += code == 110;

        const float decile = r.number[Decile];
        decile99 += decile == 99;
        QVERIFY(decile == 99 || (decile >= 0 && decile <= 10));

        for (int c = SchoolNumber; c <= International_Students_Roll; ++c) {
            if (kColumns[size_t(c)].type != Float || c == Longitude || c == Latitude)
                continue;
            const float v = r.number[size_t(c)];
            QCOMPARE(v, float(int(v))); // whole numbers
            if (c >= SchoolRoll)
                QVERIFY(v >= 0 && v <= (c >= MELAA ? 999 : 9999));
        }
    }
    QCOMPARE(int(numbers.size()), kShippedRows);
    QCOMPARE(below1000, 356);
    QCOMPARE(zeroCode, 11);
    QVERIFY(code110 > 0);
    QCOMPARE(decile99, 38);
}

void QrlGeneratorTest::coordinates()
{
    int nowhere = 0, eastOfDateLine = 0, sevenFigures = 0;
    for (const Record &r : shipped()) {
        const float lon = r.number[Longitude];
        const float lat = r.number[Latitude];
        QCOMPARE(lon == 0, lat == 0);
        if (lon == 0) {
            ++nowhere;
            continue;
        }
        QVERIFY(lon >= -48 && lon <= -34);
        if (lat < 0) {
            QVERIFY(lat >= -180 && lat <= -170);
            ++eastOfDateLine;
        } else {
            QVERIFY(lat >= 166 && lat <= 179);
        }
        sevenFigures += QString::number(double(lon), 'g', 7).remove(QLatin1Char('-')).size() == 8;
    }
    QCOMPARE(nowhere, 22);
    QCOMPARE(eastOfDateLine, 3);
    QVERIFY(sevenFigures > 1000); // most carry five decimals
}

void QrlGeneratorTest::otherSizes_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("one") << 1;
    QTest::newRow("hundred") << 100;
    QTest::newRow("twenty thousand") << 20000;
}

void QrlGeneratorTest::otherSizes()
{
    QFETCH(int, rows);
    const Generator g(rows);
    const std::vector<Record> data = makeRows(rows);
    std::set<std::string> names;
    int emptySuburbs = 0;
    for (const Record &r : data) {
        names.insert(r.text[SchoolName]);
        emptySuburbs += r.text[Suburb].empty();
        for (int c = 0; c < kColumnCount; ++c)
            QVERIFY(r.text[size_t(c)].size() <= 255);
    }
    QCOMPARE(int(names.size()), rows);
    QCOMPARE(emptySuburbs, g.Scaled(1245));
}

QTEST_APPLESS_MAIN(QrlGeneratorTest)

#include "tst_qrlgenerator.moc"
