// The generated directory: at the shipped size its values have the shapes
// and counts of the real one, and each school's place, codes, names and kind
// agree with each other; at other sizes the same kinds of values.
#include "QrlGenerator.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <set>
#include <string>
#include <vector>

using namespace qrl;

namespace {

// Fills each of the n records in place by index from a generator made for exactly n rows.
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
    // A function-local static builds the shipped-size rows once, on first use, and every test then
    // shares them read-only.
    static const std::vector<Record> rows = makeRows(kShippedRows);
    return rows;
}

// Works on the raw UTF-8 bytes. Any byte of 0x80 or above belongs to a multi-byte character, and a
// value counts once however many such characters it has.
bool hasNonAscii(const std::string &s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return true;
    return false;
}

// Returns the position in kColumns, or -1 when no column has that name. textColumnShapes checks
// for -1 before indexing.
int columnIndex(const QString &name)
{
    for (int i = 0; i < kColumnCount; ++i)
        if (name == QLatin1String(kColumns[size_t(i)].name))
            return i;
    return -1;
}

QString text(const Record &r, int column)
{
    return QString::fromStdString(r.text[size_t(column)]);
}

// The parts of a text that are words: letters with inner apostrophes, a
// possessive "'s" dropped, lower case.
QStringList wordsOf(const QString &s)
{
    // A word is a run of letters, optionally joined to further letters by an ASCII or typographic
    // apostrophe. "O'Neill" stays one word, while hyphens, digits and spaces split words.
    static const QRegularExpression word(QStringLiteral(u"[\\p{L}]+(?:['’][\\p{L}]+)*"));
    QStringList out;
    for (auto it = word.globalMatch(s); it.hasNext();) {
        QString w = it.next().captured().toLower();
        // For example, "Mary's" matches as a whole, becomes "mary's", and loses its last two
        // characters, leaving "mary".
        if (w.endsWith(QLatin1String("'s")) || w.endsWith(QStringLiteral(u"’s")))
            w.chop(2);
        out << w;
    }
    return out;
}

// Latin letters only: how a word appears inside a mail or web address.
QString plain(QString w)
{
    // Decomposition splits a macron from its vowel, so the next line can drop just the mark. For
    // example, "māori" ends up as "maori".
    w = w.normalized(QString::NormalizationForm_D);
    // Anything outside a to z is removed, capitals included, so callers pass lower-case words.
    // "o'neill" becomes "oneill".
    w.remove(QRegularExpression(QStringLiteral("[^a-z]")));
    return w;
}

const QSet<QString> &vocabulary()
{
    // Built once from every word of every phrase, in the form wordsOf gives. Every text value is
    // checked against this set.
    static const QSet<QString> words = [] {
        QSet<QString> v;
        for (const std::string &phrase : Generator::Phrases())
            for (const QString &w : wordsOf(QString::fromStdString(phrase)))
                v << w;
        return v;
    }();
    return words;
}

// Whether a run of address letters is a string of listed words.
bool isWordChain(const QString &run)
{
    // An allowed piece is a listed word in address form, or that word with an "s" added.
    static const QSet<QString> parts = [] {
        QSet<QString> p;
        for (const QString &w : vocabulary())
            p << plain(w) << plain(w) + QLatin1Char('s');
        return p;
    }();
    // reach[k] tells whether the first k letters split into pieces, and reach[0] is true for the
    // empty prefix. Example: with pieces "st" and "marys", "stmarys" sets reach[2] from reach[0]
    // plus "st", then reach[7] from reach[2] plus "marys".
    std::vector<bool> reach(size_t(run.size()) + 1, false);
    reach[0] = true;
    for (int end = 1; end <= run.size(); ++end)
        for (int begin = 0; begin < end && !reach[size_t(end)]; ++begin)
            reach[size_t(end)] = reach[size_t(begin)] && parts.contains(run.mid(begin, end - begin));
    return reach.back();
}

// What every school of a region shares: its telephone areas, postcodes
// and the band of latitude it lies in.
struct RegionFacts
{
    // The exact Regional_Council text these facts apply to. Each council appears once in the
    // table.
    const char *council;
    // The digits allowed as the second character of a landline number. For example, "76" allows
    // numbers beginning "07" or "06".
    const char *codes;
    // Inclusive bounds for the postcode. A postcode of 0 is exempt from them in regionsAgree.
    int postLow, postHigh;
    // Inclusive bounds, in degrees, for the value held in the Longitude column, which the tests
    // treat as the latitude.
    double south, north;
};

// Ranges may overlap between councils, as Waikato's postcodes contain Bay of Plenty's, because
// each school is checked only against its own council's row.
const RegionFacts kRegionFacts[] = {
    {"Northland Region", "9", 100, 599, -36.5, -34.3},
    {"Auckland Region", "9", 600, 2699, -37.4, -36.0},
    {"Waikato Region", "76", 2100, 4399, -39.2, -36.5},
    {"Bay of Plenty Region", "7", 3000, 3999, -38.7, -37.3},
    {"Gisborne Region", "6", 4000, 4099, -39.0, -37.4},
    {"Hawke's Bay Region", "6", 4100, 4299, -40.5, -38.7},
    {"Taranaki Region", "6", 4300, 4699, -40.0, -38.8},
    {"Manawatu-Wanganui Region", "67", 3900, 5599, -40.8, -38.6},
    {"Wellington Region", "46", 5000, 6999, -41.7, -40.6},
    {"Tasman Region", "3", 7000, 7199, -42.0, -40.5},
    {"Nelson Region", "3", 7010, 7011, -41.4, -41.2},
    {"Marlborough Region", "3", 7100, 7299, -42.0, -40.9},
    {"West Coast Region", "3", 7800, 7899, -43.8, -41.1},
    {"Canterbury Region", "3", 7300, 8999, -45.0, -42.3},
    {"Otago Region", "3", 9000, 9599, -46.6, -44.3},
    {"Southland Region", "3", 9600, 9899, -47.2, -45.2},
    {"Area Outside Region", "3", 8942, 8942, -44.5, -43.5},
};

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
    void placesAgree_data();
    void placesAgree();
    void regionsAgree();
    void namesAgreeWithKind_data();
    void namesAgreeWithKind();
    void onlyListedWords();
    void principalTitles();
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
    // Every output is checked to be below n and never repeated. With n inputs, that means each of
    // 0 to n-1 is hit exactly once.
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
    // The number of values that end in a space.
    QTest::addColumn<int>("endInSpace");
    // The number of values holding any byte of 0x80 or above.
    QTest::addColumn<int>("nonAscii");

    // space and nonAscii default to 0, so most rows assert that no value ends in a space or holds
    // non-ASCII bytes.
    auto row = [](const char *c, int empty, int distinct, int max, int space = 0, int nonAscii = 0) {
        QTest::newRow(c) << QString::fromLatin1(c) << empty << distinct << max << space << nonAscii;
    };
    // A distinct count equal to kShippedRows means every school name is unique.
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
    // The ID and the name have the same number of empties, which matches the pairing textFormats
    // checks row by row.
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
    // A name missing from kColumns gives -1 and stops the test here, before any indexing.
    const int c = columnIndex(column);
    QVERIFY(c >= 0);
    QCOMPARE(kColumns[size_t(c)].type, Text);

    int empties = 0, longest = 0, spaces = 0, foreign = 0;
    std::set<std::string> values;
    for (const Record &r : shipped()) {
        const std::string &v = r.text[size_t(c)];
        // The set also collects the empty text, which is why the distinct counts include it.
        values.insert(v);
        empties += v.empty();
        // Lengths are in UTF-8 bytes, so a macron vowel counts as two.
        longest = std::max(longest, int(v.size()));
        spaces += !v.empty() && v.back() == ' ';
        foreign += hasNonAscii(v);
        // No value may begin with a space, even in columns where some values end in one.
        QVERIFY2(v.empty() || v.front() != ' ', v.c_str());
    }
    QCOMPARE(empties, empty);
    // -1 marks a column whose distinct count is not checked.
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
            // QString replaces invalid UTF-8 sequences when it decodes them, so re-encoding gives
            // back the same bytes only for valid input.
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
        // at(0) relies on school names never being empty, which textColumnShapes also asserts.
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
    // A value is paired when it ends in a space and the same text without that space also occurs,
    // as with "Mr A B " and "Mr A B".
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
        // The Community of Learning ID and name are empty together. A present ID is exactly five
        // digits.
        QCOMPARE(id.empty(), r.text[Community_of_Learning_Name].empty());
        QVERIFY(id.empty() || (id.size() == 5 && id.find_first_not_of("0123456789") == std::string::npos));
        // The first and third postal lines are empty together, and so are the territorial
        // authority and the regional council.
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

        // Walks the numeric columns from SchoolNumber to International_Students_Roll, skipping
        // text columns and both coordinates. This relies on those constants following kColumns'
        // order.
        for (int c = SchoolNumber; c <= International_Students_Roll; ++c) {
            if (kColumns[size_t(c)].type != Float || c == Longitude || c == Latitude)
                continue;
            const float v = r.number[size_t(c)];
            // float(int(v)) equals v only when v has no fractional part.
            QCOMPARE(v, float(int(v))); // whole numbers
            if (c >= SchoolRoll)
                QVERIFY(v >= 0 && v <= (c >= MELAA ? 999 : 9999));
        }
    }
    // Every school number is distinct, one per shipped row.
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
        // A position is absent only when both values are zero together.
        QCOMPARE(lon == 0, lat == 0);
        if (lon == 0) {
            ++nowhere;
            continue;
        }
        // The ranges show that Longitude holds the latitude and Latitude the longitude. Negative
        // longitudes fall past the date line.
        QVERIFY(lon >= -48 && lon <= -34);
        if (lat < 0) {
            QVERIFY(lat >= -180 && lat <= -170);
            ++eastOfDateLine;
        } else {
            QVERIFY(lat >= 166 && lat <= 179);
        }
        // The value is printed with 7 significant digits and its sign removed. Eight characters
        // mean two integer digits, a point and five decimals: -36.86123 gives "36.86123".
        sevenFigures += QString::number(double(lon), 'g', 7).remove(QLatin1Char('-')).size() == 8;
    }
    QCOMPARE(nowhere, 22);
    QCOMPARE(eastOfDateLine, 3);
    QVERIFY(sevenFigures > 1000); // most carry five decimals
}

void QrlGeneratorTest::placesAgree_data()
{
    // Facts of the places, written down independently of the generator.
    QTest::addColumn<QString>("place"); // a suburb or a town
    QTest::addColumn<QString>("authority");
    QTest::addColumn<QString>("council");
    QTest::addColumn<QString>("area"); // telephone area
    QTest::addColumn<int>("postLow");
    QTest::addColumn<int>("postHigh");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    auto row = [](const char *place, const char *ta, const char *rc, const char *area, int lo, int hi,
                  double lat, double lon) {
        QTest::newRow(place) << QString::fromUtf8(place) << QString::fromUtf8(ta) << QString::fromUtf8(rc)
                             << QString::fromUtf8(area) << lo << hi << lat << lon;
    };
    // Te One's negative longitude puts it past the date line, where coordinates() expects -180 to
    // -170.
    row("Kaitaia", "Far North District", "Northland Region", "09", 410, 410, -35.11, 173.26);
    row("Ponsonby", "Auckland - Waitemata", "Auckland Region", "09", 1011, 1011, -36.86, 174.74);
    row("Takapuna", "Auckland - Devonport-Takapuna", "Auckland Region", "09", 622, 622, -36.79, 174.77);
    row("Great Barrier Island", "Auckland - Great Barrier", "Auckland Region", "09", 991, 991, -36.2, 175.4);
    row("Hamilton East", "Hamilton City", "Waikato Region", "07", 3216, 3216, -37.79, 175.29);
    row("Mount Maunganui", "Tauranga City", "Bay of Plenty Region", "07", 3116, 3116, -37.64, 176.18);
    row("Taradale", "Napier City", "Hawke's Bay Region", "06", 4112, 4112, -39.53, 176.85);
    row("Hawera", "South Taranaki District", "Taranaki Region", "06", 4610, 4610, -39.59, 174.28);
    row("Feilding", "Manawatu District", "Manawatu-Wanganui Region", "06", 4702, 4702, -40.22, 175.57);
    row("Karori", "Wellington City", "Wellington Region", "04", 6012, 6012, -41.28, 174.74);
    row("Masterton", "Masterton District", "Wellington Region", "06", 5810, 5810, -40.95, 175.66);
    row("Riccarton", "Christchurch City", "Canterbury Region", "03", 8011, 8011, -43.53, 172.60);
    row("Queenstown", "Queenstown-Lakes District", "Otago Region", "03", 9300, 9300, -45.03, 168.66);
    row("Gore", "Gore District", "Southland Region", "03", 9710, 9710, -46.10, 168.94);
    row("Te One", "Chatham Islands Territory", "Area Outside Region", "03", 8942, 8942, -43.97, -176.53);
}

void QrlGeneratorTest::placesAgree()
{
    QFETCH(QString, place);
    QFETCH(QString, authority);
    QFETCH(QString, council);
    QFETCH(QString, area);
    QFETCH(int, postLow);
    QFETCH(int, postHigh);
    QFETCH(double, lat);
    QFETCH(double, lon);
    int seen = 0;
    for (const Record &r : shipped()) {
        // A school belongs to the place when either its suburb or its city matches.
        if (text(r, Suburb) != place && text(r, City) != place)
            continue;
        ++seen;
        const QString name = text(r, SchoolName);
        // A school with an empty territorial authority skips the authority and council checks.
        if (!text(r, Territorial_Authority).isEmpty()) {
            QCOMPARE(text(r, Territorial_Authority), authority);
            QCOMPARE(text(r, Regional_Council), council);
        }
        for (int c : {Telephone, Fax}) {
            const QString phone = text(r, c);
            // Numbers beginning "0800" or "02" are skipped. Any other number must start with the
            // area and a space, such as "09 " for Kaitaia.
            if (!phone.isEmpty() && !phone.startsWith(QLatin1String("0800")) && !phone.startsWith(QLatin1String("02")))
                QVERIFY2(phone.startsWith(area + QLatin1Char(' ')), qPrintable(name + QLatin1String(": ") + phone));
        }
        const int code = int(r.number[PostalCode]);
        // A postcode of 0 stands for none and passes.
        QVERIFY2(code == 0 || (code >= postLow && code <= postHigh), qPrintable(name));
        if (r.number[Longitude] != 0) {
            // The tolerance is 0.1 degree either way.
            QVERIFY2(std::abs(r.number[Longitude] - lat) < 0.1, qPrintable(name)); // the latitude figure
            QVERIFY2(std::abs(r.number[Latitude] - lon) < 0.1, qPrintable(name));
        }
    }
    QVERIFY(seen > 0);
}

void QrlGeneratorTest::regionsAgree()
{
    // Every school's council, telephone area, postcode and position go
    // together; its postal town is its town; its web site and mail share a
    // name.
    for (const Record &r : shipped()) {
        const QString name = text(r, SchoolName);
        const QString council = text(r, Regional_Council);
        // PostalAddress3 is either empty or the same as City.
        QCOMPARE(text(r, PostalAddress3).isEmpty() || text(r, PostalAddress3) == text(r, City), true);
        const QString postal2 = text(r, PostalAddress2);
        // The second postal line is empty, the suburb, or "RD" followed by a single digit.
        QVERIFY2(postal2.isEmpty() || postal2 == text(r, Suburb) || QRegularExpression(QStringLiteral("^RD \\d$")).match(postal2).hasMatch(),
                 qPrintable(name));
        const QString mail = text(r, Email);
        const QString web = text(r, Website);
        if (!mail.isEmpty() && !web.isEmpty())
            QVERIFY2(web.contains(QStringLiteral("//www.") + mail.mid(mail.indexOf(QLatin1Char('@')) + 1))
                         || web.contains(QStringLiteral("//") + mail.mid(mail.indexOf(QLatin1Char('@')) + 1)),
                     qPrintable(name));
        // A school without a council skips the regional checks. By textFormats, its territorial
        // authority is empty too.
        if (council.isEmpty())
            continue;
        const RegionFacts *facts = nullptr;
        // There is no break, so the last matching entry would win, but councils are unique in
        // kRegionFacts.
        for (const RegionFacts &f : kRegionFacts)
            if (council == QLatin1String(f.council))
                facts = &f;
        QVERIFY2(facts, qPrintable(council));
        const QString phone = text(r, Telephone);
        // Numbers of any other length are skipped. For a landline, its second character must be
        // one of the council's codes.
        if (phone.size() == 11) // a landline: 0A NNN NNNN
            QVERIFY2(QByteArray(facts->codes).contains(phone.at(1).toLatin1()), qPrintable(name + QLatin1String(": ") + phone));
        const int code = int(r.number[PostalCode]);
        QVERIFY2(code == 0 || (code >= facts->postLow && code <= facts->postHigh), qPrintable(name));
        // Named lat because the Longitude column holds the latitude.
        const float lat = r.number[Longitude];
        if (lat != 0)
            QVERIFY2(lat >= facts->south && lat <= facts->north, qPrintable(name));
    }
}

void QrlGeneratorTest::namesAgreeWithKind_data()
{
    QTest::addColumn<QString>("name");   // a pattern of school names
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");  // a pattern of that column
    auto row = [](const char *tag, const char *name, const char *column, const char *value) {
        QTest::newRow(tag) << QString::fromUtf8(name) << QString::fromLatin1(column) << QString::fromUtf8(value);
    };
    // Each row pairs a pattern on the school name with the pattern its column must match. For
    // example, every name ending " Intermediate" must have a SchoolType of exactly "Intermediate".
    row("intermediate", " Intermediate$", "SchoolType", "^Intermediate$");
    row("college", " College$| College \\(", "SchoolType", "^Secondary ");
    row("high school", " High School$", "SchoolType", "^Secondary ");
    row("girls", "Girls' High School", "Gender", "^Single Sex \\(Girls School\\)$");
    row("boys", "Boys' High School", "Gender", "^Single Sex \\(Boys School\\)$");
    row("saints", "^St [A-Z][a-z]+'s ", "Authority", "^State : Integrated$");
    row("kura kaupapa", "^Te Kura Kaupapa Māori o ", "Definition", "^Kura Kaupapa Maori$");
    row("area school", " Area School", "SchoolType", "^Composite$");
    row("primary", " Primary School$", "SchoolType", "^(Contributing|Full Primary)$");
    row("teen parents", "Teen Parent Unit$", "SchoolType", "^Teen Parent Unit$");
    row("activity centre", "Activity Centre$", "SchoolType", "^Activity Centre$");
}

void QrlGeneratorTest::namesAgreeWithKind()
{
    QFETCH(QString, name);
    QFETCH(QString, column);
    QFETCH(QString, value);
    // The patterns are case-sensitive and unanchored unless they carry ^ or $ themselves.
    const QRegularExpression names(name);
    const QRegularExpression values(value);
    const int c = columnIndex(column);
    int seen = 0;
    for (const Record &r : shipped()) {
        const QString school = text(r, SchoolName);
        if (!names.match(school).hasMatch())
            continue;
        ++seen;
        QVERIFY2(values.match(text(r, c)).hasMatch(), qPrintable(school + QLatin1String(": ") + text(r, c)));
        // Every matched school whose type is Intermediate must also have a roll of at most 900,
        // whichever row's pattern matched it.
        if (text(r, SchoolType) == QLatin1String("Intermediate"))
            QVERIFY(r.number[SchoolRoll] <= 900);
    }
    // A pattern that matches no school fails the row.
    QVERIFY(seen > 0);
}

void QrlGeneratorTest::onlyListedWords()
{
    // Every word of every value comes from the generator's lists of places,
    // people and phrases; addresses are chains of those words.
    for (const Record &r : shipped()) {
        for (int c = 0; c < kColumnCount; ++c) {
            if (kColumns[size_t(c)].type != Text)
                continue;
            const QString v = text(r, c);
            // Addresses are split into runs of lower-case letters, and digits, dots, the @ and
            // capitals all end a run. Each run must be a chain of listed words.
            if (c == Email || c == Website) {
                static const QRegularExpression run(QStringLiteral("[a-z]+"));
                for (auto it = run.globalMatch(v); it.hasNext();) {
                    const QString part = it.next().captured();
                    QVERIFY2(isWordChain(part), qPrintable(v + QLatin1String(": ") + part));
                }
                continue;
            }
            // Every other text column is checked word by word against the vocabulary.
            for (const QString &w : wordsOf(v))
                QVERIFY2(vocabulary().contains(w), qPrintable(v + QLatin1String(": ") + w));
        }
    }
}

void QrlGeneratorTest::principalTitles()
{
    // Each set gets one extra name added. For families the extra is the empty string.
    const auto toSet = [](const std::vector<std::string> &names, const char *extra) {
        QSet<QString> s;
        for (const std::string &n : names)
            s << QString::fromStdString(n);
        s << QString::fromUtf8(extra);
        return s;
    };
    const QSet<QString> men = toSet(MaleNames(), kMacronMaleName);
    const QSet<QString> women = toSet(FemaleNames(), kMacronFemaleName);
    const QSet<QString> families = toSet(FamilyNames(), "");
    const QStringList menTitles{QStringLiteral("Mr"), QStringLiteral("Dr")};
    const QStringList womenTitles{QStringLiteral("Mrs"), QStringLiteral("Ms"), QStringLiteral("Miss"), QStringLiteral("Dr")};
    for (const Record &r : shipped()) {
        const QString p = text(r, Principal);
        if (p.isEmpty())
            continue;
        // SkipEmptyParts drops the empty piece that a trailing space would leave, so "Mr A B "
        // still gives three parts.
        const QStringList parts = p.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(parts.size(), 3);
        // The given name must be in exactly one of the two sets, and that set decides which titles
        // fit. "Dr" fits both.
        QVERIFY2(men.contains(parts[1]) != women.contains(parts[1]), qPrintable(p));
        QVERIFY2((men.contains(parts[1]) ? menTitles : womenTitles).contains(parts[0]), qPrintable(p));
        // Hyphenated family names are checked piece by piece.
        for (const QString &family : parts[2].split(QLatin1Char('-')))
            QVERIFY2(families.contains(family), qPrintable(p));
    }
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
    // g is built only to call Scaled, while makeRows builds its own generator for the same size.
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
    // School names stay unique at every size.
    QCOMPARE(int(names.size()), rows);
    // The number of empty suburbs must match Scaled(1245) for this size, where 1245 is the count
    // at the shipped size.
    QCOMPARE(emptySuburbs, g.Scaled(1245));
}

QTEST_APPLESS_MAIN(QrlGeneratorTest)

#include "tst_qrlgenerator.moc"
