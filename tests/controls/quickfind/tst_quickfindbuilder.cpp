// The quick-find text logic, without a window or a dataset.
#include "HlsColour.h"
#include "QuickFindBuilder.h"

#include <QtTest>

using namespace QuickFind;

// Tests the quick-find text logic and the HLS colour helpers as plain functions, with no window or
// dataset. Typed text is normalised, its operators are read and stripped, it is split on bars, and
// each term is checked as a number, date or boolean. BuildFilterText then turns it into a filter
// expression for one field type, PlanSearch chooses the action for a search style, and
// FilterRecord decides each record during filtering. settingsNamed builds one of four
// RegionalSettings with the same fixed Today, so date results do not depend on the machine's
// locale or clock. These Q_DECLARE_METATYPE lines let the enums serve as QFETCH columns.
Q_DECLARE_METATYPE(TFieldType)
Q_DECLARE_METATYPE(TFieldKind)
Q_DECLARE_METATYPE(QuickFind::FilterOutcome::Kind)
Q_DECLARE_METATYPE(QuickFind::ApplyRule)
Q_DECLARE_METATYPE(QuickFind::SearchAction)

namespace {

// Dates typed without a year, and two-digit years, resolve against this fixed Today on every run.
const QDate kToday(2024, 6, 15);

// Only Today, the separators and the short date format are set. "nz" and "us" change just the
// format and keep the struct's default separators. Any other name stops the run through qFatal, so
// a mistyped settings column in a data row cannot pass unnoticed.
RegionalSettings settingsNamed(const QString &name)
{
    RegionalSettings s;
    s.Today = kToday;
    if (name == u"nz") { // day/month/year, month in two digits
        s.ShortDateFormat = QStringLiteral("d/MM/yyyy");
    } else if (name == u"us") {
        s.ShortDateFormat = QStringLiteral("M/d/yyyy");
    } else if (name == u"de") {
        s.DecimalSeparator = u',';
        s.DateSeparator = u'.';
        s.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    } else if (name == u"iso") {
        s.DateSeparator = u'-';
        s.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    } else {
        qFatal("unknown settings %s", qPrintable(name));
    }
    return s;
}

// This hint is expected for searchable fields outside the number, date and boolean hints,
// including single and auto-increment.
const QString kBarHint = QStringLiteral("Any char/number and word separator bar(I)\n"
                                        "The bar (I) acts like an AND.");

} // namespace

class TestQuickFindBuilder : public QObject
{
    Q_OBJECT

private slots:
    void normalise_data();
    void normalise();
    void operators_data();
    void operators();
    void splitText_data();
    void splitText();
    void valueTests_data();
    void valueTests();
    void buildFilterText_data();
    void buildFilterText();
    void locateAndLookAhead();
    void planSearch_data();
    void planSearch();
    void filterRecord_data();
    void filterRecord();
    void filterRecordReadsValueOnlyToCompare();
    void fieldHint_data();
    void fieldHint();
    void settingsFromLocale();
    void fade();
};

void TestQuickFindBuilder::normalise_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // The 250-character tail is longer than the 200-character cut seen in the leading-bar row.
    const QString tail(250, u'x');
    QTest::newRow("plain") << "abc" << "abc";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("double bar inside") << "a||b" << "a|b";
    // Bar pairs are collapsed in one left-to-right pass, so three bars inside become two. A
    // leading bar is then dropped, which is how "|||" and "||||" both end as "|" and a lone bar
    // ends as empty text.
    QTest::newRow("three bars inside, one pass") << "ab|||c" << "ab||c";
    QTest::newRow("three bars") << "|||" << "|";
    QTest::newRow("four bars") << "||||" << "|";
    QTest::newRow("lone bar") << "|" << "";
    QTest::newRow("leading bar") << "|ab" << "ab";
    // The cut to 200 characters shows only when a leading bar is dropped; the same long text
    // without a bar comes back whole.
    QTest::newRow("leading bar cuts at 200") << QString(u'|' + tail) << QString(200, u'x');
    QTest::newRow("long text without bar") << tail << tail;
}

void TestQuickFindBuilder::normalise()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(NormaliseSearchText(typed), kept);
}

void TestQuickFindBuilder::operators_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("stripped");

    QTest::newRow("none") << "7" << "=" << "7";
    QTest::newRow("at the end") << "5>" << ">" << "5";
    // "=>" is not an operator, so "=" is reported. With "<=>", the "<=" wins over "=". Text with
    // no operator reports "=". StripOperators removes every <, > and = wherever it sits, so "1>2"
    // becomes "12".
    QTest::newRow("reversed greater-equal") << "=>5" << "=" << "5";
    QTest::newRow("less-equal before equal") << "<=>5" << "<=" << "5";
    QTest::newRow("not equal") << "<>7" << "<>" << "7";
    QTest::newRow("between digits") << "1>2" << ">" << "12";
    QTest::newRow("greater-equal") << ">=100" << ">=" << "100";
    // Nothing is left once the operators go, the case BuildFilterText reports as EmptyValue.
    QTest::newRow("only operators") << "<>" << "<>" << "";
}

void TestQuickFindBuilder::operators()
{
    QFETCH(QString, text);
    QFETCH(QString, op);
    QFETCH(QString, stripped);
    QCOMPARE(GetOperator(text), op);
    QCOMPARE(StripOperators(text), stripped);
}

void TestQuickFindBuilder::splitText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("terms");

    QTest::newRow("two terms") << "a|b" << QStringList{"a", "b"};
    // A trailing bar adds no term, but leading and middle bars give empty terms. So "|" yields one
    // empty term, while empty text yields none.
    QTest::newRow("trailing bar") << "a|" << QStringList{"a"};
    QTest::newRow("empty middle") << "a||b" << QStringList{"a", "", "b"};
    QTest::newRow("lone bar") << "|" << QStringList{""};
    QTest::newRow("leading bar") << "|a" << QStringList{"", "a"};
    QTest::newRow("no bar") << "abc" << QStringList{"abc"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestQuickFindBuilder::splitText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, terms);
    QCOMPARE(SplitText(text, QStringLiteral("|")), terms);
}

void TestQuickFindBuilder::valueTests_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("date");
    QTest::addColumn<bool>("boolean");

    // Every valid number is also a valid boolean, and so are the words true and false in any case;
    // other words such as "yes" are not.
    QTest::newRow("integer") << "nz" << "12" << true << false << true;
    QTest::newRow("signed decimal") << "nz" << "-1.5" << true << false << true;
    QTest::newRow("exponent") << "nz" << "1E-3" << true << false << true;
    QTest::newRow("blanks around") << "nz" << " 7 " << true << false << true;
    QTest::newRow("leading point") << "nz" << ".5" << true << false << true;
    QTest::newRow("lone point") << "nz" << "." << false << false << false;
    // Found by fuzzing: these passed as numbers, and the filter they made
    // was refused as out of range.
    QTest::newRow("beyond a double") << "nz" << "5e352" << false << false << false;
    QTest::newRow("below a double") << "de" << "-1,5e-400" << false << false << false;
    QTest::newRow("large but a double") << "de" << "1,5e300" << true << false << true;
    QTest::newRow("exponent without digits") << "nz" << "1e" << false << false << false;
    QTest::newRow("two points") << "nz" << "1.2.3" << false << false << false;
    QTest::newRow("comma under point locale") << "nz" << "1,5" << false << false << false;
    QTest::newRow("comma locale") << "de" << "1,5" << true << false << true;
    // Under "de", "1.5" reads as day 1 of month 5 with the year taken from Today, so it is a date
    // though not a number.
    QTest::newRow("point under comma locale") << "de" << "1.5" << false << true << false;
    QTest::newRow("empty") << "nz" << "" << false << false << false;
    QTest::newRow("word true any case") << "nz" << "TrUe" << false << false << true;
    QTest::newRow("word false") << "nz" << "FALSE" << false << false << true;
    QTest::newRow("other word") << "nz" << "yes" << false << false << false;
    // The format has two-digit months, yet a one-digit month is accepted. Feb 29 exists in 2000
    // but not in 2001.
    QTest::newRow("full date") << "nz" << "29/2/2000" << false << true << false;
    QTest::newRow("no such day") << "nz" << "29/2/2001" << false << false << false;
    // With day first, 13 is read as the month and rejected.
    QTest::newRow("month 13") << "nz" << "1/13/2000" << false << false << false;
    // Blanks around the text and around each separator are tolerated.
    QTest::newRow("blanks in date") << "nz" << " 1 / 2 / 2000 " << false << true << false;
    QTest::newRow("four parts") << "nz" << "1/2/2000/3" << false << false << false;
    QTest::newRow("five-digit year") << "nz" << "1/2/20000" << false << false << false;
    // '/' is not the "de" separator, so IsValidDate rejects this raw text. BuildFilterText still
    // accepts slashes under "de" because it unifies separators first.
    QTest::newRow("wrong separator") << "de" << "1/2/2000" << false << false << false;
}

void TestQuickFindBuilder::valueTests()
{
    QFETCH(QString, settings);
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(bool, date);
    QFETCH(bool, boolean);
    const RegionalSettings s = settingsNamed(settings);
    QCOMPARE(IsValidNumber(text, s), number);
    QCOMPARE(IsValidDate(text, s), date);
    QCOMPARE(IsValidBoolean(text, s), boolean);
}

void TestQuickFindBuilder::buildFilterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<bool>("anyPos");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<FilterOutcome::Kind>("kind");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<ApplyRule>("rule");

    const auto ex = FilterOutcome::Expression;
    const auto empty = FilterOutcome::EmptyValue;
    const auto none = FilterOutcome::NoFilter;
    const QString sn = QStringLiteral("SchoolName");
    const QString roll = QStringLiteral("SchoolRoll");
    const QString f = QStringLiteral("F");
    using R = ApplyRule;

    // Text fields: "like" with wildcards, bars joined by AND.
    QTest::newRow("text: anywhere, upper, apostrophe doubled")
        << "ab'c" << sn << ftString << true << true << true << "nz"
        << ex << "(UPPER(SchoolName) like UPPER('%ab''c%'))" << R::A;
    // Position anywhere wraps the term as '%…%' and first position as '…%'. The escape flag
    // doubles apostrophes, and the upper flag wraps both sides in UPPER. These three flags shape
    // only text-field expressions.
    QTest::newRow("text: at start, no upper")
        << "ab" << sn << ftString << false << true << false << "nz"
        << ex << "(SchoolName like 'ab%')" << R::A;
    QTest::newRow("text: apostrophe left alone")
        << "ab'c" << sn << ftString << true << false << false << "nz"
        << ex << "(SchoolName like '%ab'c%')" << R::A;
    // Each bar term gets the same pattern, and the terms are joined with AND.
    QTest::newRow("text: bar means AND")
        << "ab|cd" << sn << ftString << true << false << false << "nz"
        << ex << "(SchoolName like '%ab%') AND (SchoolName like '%cd%')" << R::A;
    QTest::newRow("text: bar terms upper at start")
        << "ab|cd" << sn << ftWideString << false << false << true << "nz"
        << ex << "(UPPER(SchoolName) like UPPER('ab%')) AND (UPPER(SchoolName) like UPPER('cd%'))"
        << R::A;
    QTest::newRow("text: trailing bar, one term")
        << "ab|" << sn << ftString << true << false << false << "nz"
        << ex << "(SchoolName like '%ab%')" << R::A;
    // A lone bar leaves one empty term, giving the pattern '%%'.
    QTest::newRow("text: lone bar, one empty term")
        << "|" << sn << ftString << true << false << false << "nz"
        << ex << "(SchoolName like '%%')" << R::A;
    QTest::newRow("text: empty middle term")
        << "a||b" << sn << ftMemo << true << false << false << "nz"
        << ex << "(SchoolName like '%a%') AND (SchoolName like '%%') AND (SchoolName like '%b%')"
        << R::A;
    // A typed percent goes into the like pattern unchanged and acts as a wildcard, unlike in
    // FilterRecord, where it is matched literally.
    QTest::newRow("text: typed percent is a wildcard")
        << "5%" << sn << ftString << true << false << false << "nz"
        << ex << "(SchoolName like '%5%%')" << R::A;
    // "%1" and "%2" are copied as typed and are not replaced as argument placeholders.
    QTest::newRow("text: placeholder-like text stays literal")
        << "%1x%2" << sn << ftWideMemo << false << false << false << "nz"
        << ex << "(SchoolName like '%1x%2%')" << R::A;

    // Numbers: operator and value as typed.
    QTest::newRow("number: greater-equal")
        << ">=100" << roll << ftSingle << true << true << true << "nz"
        << ex << "(SchoolRoll >= 100)" << R::B;
    // All three flags are set, yet number expressions get no UPPER, quotes or wildcards. The
    // reversed "=>" is read as "=" and then stripped, so only 100 remains.
    QTest::newRow("number: reversed greater-equal is equal")
        << "=>100" << roll << ftSingle << true << true << true << "nz"
        << ex << "(SchoolRoll = 100)" << R::B;
    // An operator typed after the value still goes before it in the expression.
    QTest::newRow("number: operator after the value")
        << "100>" << roll << ftSingle << true << true << true << "nz"
        << ex << "(SchoolRoll > 100)" << R::B;
    QTest::newRow("number: not equal")
        << "<>7" << roll << ftInteger << true << true << true << "nz"
        << ex << "(SchoolRoll <> 7)" << R::B;
    QTest::newRow("number: no operator")
        << "12.5" << roll << ftFloat << true << true << true << "nz"
        << ex << "(SchoolRoll = 12.5)" << R::B;
    QTest::newRow("number: sign and exponent kept")
        << "<-1e3" << roll << ftCurrency << true << true << true << "nz"
        << ex << "(SchoolRoll < -1e3)" << R::B;
    // The comma typed under "de" is written as a point in the expression.
    QTest::newRow("number: comma locale writes a point")
        << "<1,5" << roll << ftSingle << true << true << true << "de"
        << ex << "(SchoolRoll < 1.5)" << R::B;
    // "1.5" is no number under "de", so a number field gets no filter, even though IsValidDate
    // takes it as a date; the field type alone decides which test applies.
    QTest::newRow("number: point under comma locale")
        << "1.5" << roll << ftSingle << true << true << true << "de"
        << none << "" << R::A;
    // Text made only of operators gives EmptyValue, which is kept apart from NoFilter for text
    // that fails validation.
    QTest::newRow("number: only operators")
        << "<>" << roll << ftSingle << true << true << true << "nz"
        << empty << "" << R::A;
    // Bars are refused for number fields, so "10|20" gives no filter.
    QTest::newRow("number: bars")
        << "10|20" << roll << ftSmallint << true << true << true << "nz"
        << none << "" << R::A;
    QTest::newRow("number: letters")
        << "abc" << roll << ftAutoInc << true << true << true << "nz"
        << none << "" << R::A;
    // With escape off, the apostrophe makes "1'" fail as a number.
    QTest::newRow("number: apostrophe is no number")
        << "1'" << roll << ftBCD << true << false << true << "nz"
        << none << "" << R::A;

    // Dates: separators unified, re-written in the short date format, quoted.
    QTest::newRow("date: dashes")
        << "1-2-2000" << f << ftDate << true << true << true << "nz"
        << ex << " (F = '1/02/2000')" << R::B;
    // Under "nz", dots are unified like dashes, and the date is rewritten through d/MM/yyyy as
    // '1/02/2000'. A single-term date or boolean expression starts with a space, unlike text and
    // number expressions.
    QTest::newRow("date: dots")
        << "1.2.2000" << f << ftDate << true << true << true << "nz"
        << ex << " (F = '1/02/2000')" << R::B;
    QTest::newRow("date: operator")
        << ">=1/2/2000" << f << ftDateTime << true << true << true << "nz"
        << ex << " (F >= '1/02/2000')" << R::B;
    // Against kToday, a two-digit 99 goes to the 1900s and 05 to the 2000s.
    QTest::newRow("date: two-digit year, last century")
        << "<1/2/99" << f << ftDate << true << true << true << "nz"
        << ex << " (F < '1/02/1999')" << R::B;
    QTest::newRow("date: two-digit year, this century")
        << "1/2/05" << f << ftDate << true << true << true << "nz"
        << ex << " (F = '1/02/2005')" << R::B;
    // A missing year is filled in from kToday's year.
    QTest::newRow("date: no year is this year")
        << "3/4" << f << ftDate << true << true << true << "nz"
        << ex << " (F = '3/04/2024')" << R::B;
    QTest::newRow("date: month first")
        << "12/31/2000" << f << ftDate << true << true << true << "us"
        << ex << " (F = '12/31/2000')" << R::B;
    // Read day first, 31 is the month, so the text fails and no filter is built.
    QTest::newRow("date: month first is no day first")
        << "12/31/2000" << f << ftDate << true << true << true << "nz"
        << none << "" << R::A;
    QTest::newRow("date: dotted locale")
        << "1.2.2000" << f << ftDate << true << true << true << "de"
        << ex << " (F = '01.02.2000')" << R::B;
    // Slashes typed under "de" are unified to dots and rewritten with two-digit day and month.
    QTest::newRow("date: slashes under dotted locale")
        << "<=1/2/2000" << f << ftDate << true << true << true << "de"
        << ex << " (F <= '01.02.2000')" << R::B;
    QTest::newRow("date: year first")
        << "2000/2/1" << f << ftDate << true << true << true << "iso"
        << ex << " (F = '2000-02-01')" << R::B;
    QTest::newRow("date: no such day")
        << "31/2/2000" << f << ftDate << true << true << true << "nz"
        << none << "" << R::A;
    QTest::newRow("date: only operators")
        << ">=" << f << ftDate << true << true << true << "nz"
        << empty << "" << R::A;
    // With bars, each term keeps its typed operator and value without reformatting or quotes,
    // there is no leading space, and the rule is B2 instead of B.
    QTest::newRow("date: bars, each term unquoted as typed")
        << ">=1/2/2000|<3-4-2000" << f << ftDate << true << true << true << "nz"
        << ex << "(F >= 1/2/2000) AND (F < 3-4-2000)" << R::B2;

    // Booleans: always "=", the value quoted as typed without operators.
    QTest::newRow("boolean: word")
        << "true" << f << ftBoolean << true << true << true << "nz"
        << ex << " (F = 'true')" << R::B;
    // Boolean expressions always use "=": typed operators are dropped, and the word keeps its
    // typed case inside quotes.
    QTest::newRow("boolean: operators dropped")
        << ">=FALSE" << f << ftBoolean << true << true << true << "nz"
        << ex << " (F = 'FALSE')" << R::B;
    QTest::newRow("boolean: number")
        << "1" << f << ftBoolean << true << true << true << "nz"
        << ex << " (F = '1')" << R::B;
    // A minus sign is dropped along with the operators, leaving '1'.
    QTest::newRow("boolean: minus dropped")
        << "-1" << f << ftBoolean << true << true << true << "nz"
        << ex << " (F = '1')" << R::B;
    QTest::newRow("boolean: other word")
        << "yes" << f << ftBoolean << true << true << true << "nz"
        << none << "" << R::A;
    QTest::newRow("boolean: only operators")
        << "=" << f << ftBoolean << true << true << true << "nz"
        << empty << "" << R::A;

    // Large integer and time fields fit none of the classes, so no filter is built even for text
    // that looks valid.
    QTest::newRow("no class: large integer")
        << "5" << f << ftLargeint << true << true << true << "nz"
        << none << "" << R::A;
    QTest::newRow("no class: time")
        << "10:00" << f << ftTime << true << true << true << "nz"
        << none << "" << R::A;
}

void TestQuickFindBuilder::buildFilterText()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(TFieldType, type);
    QFETCH(bool, anyPos);
    QFETCH(bool, escape);
    QFETCH(bool, upper);
    QFETCH(QString, settings);
    QFETCH(FilterOutcome::Kind, kind);
    QFETCH(QString, expression);
    QFETCH(ApplyRule, rule);

    // The anyPos column picks vfmAnyPos or vfmFirstPos, and each row's settings name is turned
    // into its RegionalSettings here.
    const FilterOutcome out = BuildFilterText(text, field, type, anyPos ? vfmAnyPos : vfmFirstPos,
                                              escape, upper, settingsNamed(settings));
    QCOMPARE(out.kind, kind);
    // The expression and rule columns are read only for the Expression kind; for other kinds their
    // values are never compared.
    if (kind == FilterOutcome::Expression) {
        QCOMPARE(out.text, expression);
        QCOMPARE(out.rule, rule);
    }
}

void TestQuickFindBuilder::locateAndLookAhead()
{
    // The key stays as typed, and the case-insensitive flag adds loCaseInsensitive to
    // loPartialKey.
    const LocateRequest ci = MakeLocateRequest(QStringLiteral("ab'c"), QStringLiteral("SchoolName"), true);
    QCOMPARE(ci.fieldName, QStringLiteral("SchoolName"));
    // Locate compares literally; a doubled apostrophe would never be found.
    QCOMPARE(ci.key, QStringLiteral("ab'c"));
    QCOMPARE(ci.options, TLocateOptions(loCaseInsensitive | loPartialKey));
    const LocateRequest cs = MakeLocateRequest(QStringLiteral("ab"), QStringLiteral("SchoolName"), false);
    QCOMPARE(cs.options, TLocateOptions(loPartialKey));

    // The look-ahead expression always matches anywhere and has no UPPER. With the flag set, the
    // apostrophe is doubled, and "%1" is copied literally.
    QCOMPARE(LookAheadExpression(QStringLiteral("ab'c"), QStringLiteral("SchoolName"), true),
             QStringLiteral("(SchoolName like '%ab''c%')"));
    QCOMPARE(LookAheadExpression(QStringLiteral("a%1"), QStringLiteral("N"), false),
             QStringLiteral("(N like '%a%1%')"));
}

void TestQuickFindBuilder::planSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<TVozevFindStyle>("style");
    QTest::addColumn<TVozevFindMode>("mode");
    QTest::addColumn<SearchAction>("action");

    using A = SearchAction;
    // Empty text gives back the filter state for the filter and look-ahead styles, and does
    // nothing for navigate and custom.
    QTest::newRow("empty, filter") << "" << ftString << vfsFilter << vfmAnyPos << A::GiveBackFilterState;
    QTest::newRow("empty, look-ahead") << "" << ftString << vfsLookAhead << vfmFirstPos << A::GiveBackFilterState;
    QTest::newRow("empty, navigate") << "" << ftString << vfsNavigate << vfmFirstPos << A::Nothing;
    QTest::newRow("empty, custom") << "" << ftString << vfsCustomFilter << vfmAnyPos << A::Nothing;
    // Navigate locates on any type, even ones the filter style refuses; the custom style hands any
    // type, blobs included, to the custom filter.
    QTest::newRow("navigate, any type") << "x" << ftLargeint << vfsNavigate << vfmFirstPos << A::Locate;
    QTest::newRow("filter, text") << "x" << ftString << vfsFilter << vfmFirstPos << A::Filter;
    QTest::newRow("filter, boolean") << "x" << ftBoolean << vfsFilter << vfmAnyPos << A::Filter;
    QTest::newRow("filter, no class") << "x" << ftLargeint << vfsFilter << vfmAnyPos << A::Nothing;
    QTest::newRow("custom, any type") << "x" << ftBlob << vfsCustomFilter << vfmAnyPos << A::CustomFilter;
    // Look-ahead splits on mode: first position on text locates, and anywhere filters, integers
    // included. A single field at first position gets no action.
    QTest::newRow("look-ahead at start") << "x" << ftString << vfsLookAhead << vfmFirstPos << A::LookAheadLocate;
    QTest::newRow("look-ahead anywhere") << "x" << ftWideMemo << vfsLookAhead << vfmAnyPos << A::LookAheadFilter;
    QTest::newRow("look-ahead integer") << "1" << ftInteger << vfsLookAhead << vfmAnyPos << A::LookAheadFilter;
    QTest::newRow("look-ahead other number") << "1" << ftSingle << vfsLookAhead << vfmFirstPos << A::Nothing;
}

void TestQuickFindBuilder::planSearch()
{
    QFETCH(QString, text);
    QFETCH(TFieldType, type);
    QFETCH(TVozevFindStyle, style);
    QFETCH(TVozevFindMode, mode);
    QFETCH(SearchAction, action);
    QCOMPARE(PlanSearch(text, type, style, mode), action);
}

void TestQuickFindBuilder::filterRecord_data()
{
    QTest::addColumn<bool>("previous");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<TVozevFindStyle>("style");
    QTest::addColumn<TVozevFindMode>("mode");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("custom"); // 0 none, 1 keeps the flag, 2 clears it
    QTest::addColumn<bool>("accept");

    // A rejection from the previous handler stands; no comparison is made then.
    QTest::newRow("previous handler rejects")
        << false << "abe" << ftString << vfsFilter << vfmAnyPos << true << "Aberdeen" << 0 << false;
    QTest::newRow("anywhere, any case")
        << true << "DEE" << ftString << vfsFilter << vfmAnyPos << true << "Aberdeen" << 0 << true;
    // First position needs a prefix match: "dee" appears inside "Aberdeen" but not at its start.
    QTest::newRow("at start needs the start")
        << true << "dee" << ftString << vfsFilter << vfmFirstPos << true << "Aberdeen" << 0 << false;
    QTest::newRow("at start")
        << true << "abe" << ftString << vfsLookAhead << vfmFirstPos << true << "Aberdeen" << 0 << true;
    // Without IgnoreCase, "abe" does not match the "Abe" in "Aberdeen".
    QTest::newRow("case matters without IgnoreCase")
        << true << "abe" << ftString << vfsFilter << vfmAnyPos << false << "Aberdeen" << 0 << false;
    // The non-ASCII text and value are given as UTF-8 bytes and differ in case, so case folding
    // must reach beyond A to Z here.
    QTest::newRow("non-ASCII any case")
        << true << QString::fromUtf8("\xc3\xa9" "cole") << ftString << vfsFilter << vfmAnyPos << true
        << QString::fromUtf8("\xc3\x89" "COLE MAORI") << 0 << true;
    // The percent sign is compared literally here, so "50 Road" does not match "5%".
    QTest::newRow("percent is literal")
        << true << "5%" << ftString << vfsFilter << vfmAnyPos << true << "50 Road" << 0 << false;
    QTest::newRow("percent found literally")
        << true << "5%" << ftString << vfsFilter << vfmAnyPos << true << "Up 5% here" << 0 << true;
    // Text with a bar is accepted without comparing, because the filter expression does the work.
    // Number fields, integer look-ahead and dates are passed through the same way, even with an
    // empty value.
    QTest::newRow("bar accepts everything")
        << true << "x|y" << ftString << vfsFilter << vfmAnyPos << true << "zzz" << 0 << true;
    QTest::newRow("numbers left to the expression")
        << true << "5" << ftSingle << vfsFilter << vfmAnyPos << true << "7" << 0 << true;
    QTest::newRow("integer look-ahead left to the expression")
        << true << "12" << ftInteger << vfsLookAhead << vfmFirstPos << true << "999" << 0 << true;
    QTest::newRow("dates left to the expression")
        << true << "1/1/2000" << ftDateTime << vfsFilter << vfmAnyPos << true << "" << 0 << true;
    QTest::newRow("boolean word")
        << true << "true" << ftBoolean << vfsFilter << vfmAnyPos << true << "True" << 0 << true;
    // Operators are not stripped here, so "=true" fails against "True", and "1" does not equal
    // "True" either.
    QTest::newRow("boolean with operator")
        << true << "=true" << ftBoolean << vfsFilter << vfmAnyPos << true << "True" << 0 << false;
    QTest::newRow("boolean number")
        << true << "1" << ftBoolean << vfsFilter << vfmAnyPos << true << "True" << 0 << false;
    // Empty text matches nothing, even though every string contains the empty string.
    QTest::newRow("empty text is found nowhere")
        << true << "" << ftString << vfsFilter << vfmAnyPos << true << "abc" << 0 << false;
    // In the custom style the test receives the flag already set, as the keep-lambda checks.
    // Clearing it rejects a matching value, while keeping it accepts an unmatched one, so the
    // custom test replaces the comparison.
    QTest::newRow("custom test clears")
        << true << "abc" << ftString << vfsCustomFilter << vfmAnyPos << true << "abc" << 2 << false;
    QTest::newRow("custom test keeps, value unmatched")
        << true << "abc" << ftString << vfsCustomFilter << vfmAnyPos << true << "zzz" << 1 << true;
    // Without a test, the custom style falls back to comparing the text.
    QTest::newRow("custom style without a test compares")
        << true << "abc" << ftString << vfsCustomFilter << vfmAnyPos << true << "zzz" << 0 << false;
    // Outside the custom style the test is never called, so its clearing has no effect.
    QTest::newRow("custom test only in custom style")
        << true << "abc" << ftString << vfsFilter << vfmAnyPos << true << "abc" << 2 << true;
}

void TestQuickFindBuilder::filterRecord()
{
    QFETCH(bool, previous);
    QFETCH(QString, text);
    QFETCH(TFieldType, type);
    QFETCH(TVozevFindStyle, style);
    QFETCH(TVozevFindMode, mode);
    QFETCH(bool, ignoreCase);
    QFETCH(QString, value);
    QFETCH(int, custom);
    QFETCH(bool, accept);

    // When the custom column is 0, the std::function stays empty.
    std::function<void(bool &)> test;
    if (custom == 1)
        test = [](bool &a) { QVERIFY(a); };
    else if (custom == 2)
        test = [](bool &a) { a = false; };
    // The value is passed as a callable so FilterRecord can read it only when it needs to.
    QCOMPARE(FilterRecord(previous, text, type, style, mode, ignoreCase, [&] { return value; }, test),
             accept);
}

void TestQuickFindBuilder::filterRecordReadsValueOnlyToCompare()
{
    int reads = 0;
    const auto value = [&] {
        ++reads;
        return QStringLiteral("abc");
    };
    // All three calls are decided before a value read: a bar, a number field, and a previous
    // rejection.
    FilterRecord(true, QStringLiteral("a|b"), ftString, vfsFilter, vfmAnyPos, true, value, {});
    FilterRecord(true, QStringLiteral("5"), ftSingle, vfsFilter, vfmAnyPos, true, value, {});
    FilterRecord(false, QStringLiteral("a"), ftString, vfsFilter, vfmAnyPos, true, value, {});
    QCOMPARE(reads, 0);
    // "b" is found anywhere in "abc", the only call that compares, and so the only read.
    QVERIFY(FilterRecord(true, QStringLiteral("b"), ftString, vfsFilter, vfmAnyPos, true, value, {}));
    QCOMPARE(reads, 1);
}

void TestQuickFindBuilder::fieldHint_data()
{
    QTest::addColumn<TFieldType>("type");
    QTest::addColumn<TFieldKind>("kind");
    QTest::addColumn<QString>("hint");

    const QString numbers = QStringLiteral("Numbers and chars -, ., <, >, =, >=, <=, <> only.");
    const QString dates = QStringLiteral("Numbers and chars /, <, >, =, >=, <= , <> only.");
    // The number hint covers integer and BCD; single and auto-increment fields get the bar hint.
    QTest::newRow("integer") << ftInteger << fkData << numbers;
    QTest::newRow("BCD") << ftBCD << fkData << numbers;
    QTest::newRow("text") << ftString << fkData << kBarHint;
    QTest::newRow("single is not in the number hint") << ftSingle << fkData << kBarHint;
    QTest::newRow("auto-increment") << ftAutoInc << fkData << kBarHint;
    QTest::newRow("date") << ftDate << fkData << dates;
    QTest::newRow("date-time") << ftDateTime << fkData << dates;
    QTest::newRow("boolean") << ftBoolean << fkData << QStringLiteral("Words true or false only please");
    // Internal calculated fields are searchable. Calculated, lookup and aggregate fields cannot be
    // searched, whatever their type.
    QTest::newRow("internal calculated is searchable") << ftString << fkInternalCalc << kBarHint;
    const QString cannot = QStringLiteral("This column cannot be searched or sorted!");
    QTest::newRow("calculated") << ftString << fkCalculated << cannot;
    QTest::newRow("lookup") << ftInteger << fkLookup << cannot;
    QTest::newRow("aggregate") << ftDate << fkAggregate << cannot;
}

void TestQuickFindBuilder::fieldHint()
{
    QFETCH(TFieldType, type);
    QFETCH(TFieldKind, kind);
    QFETCH(QString, hint);
    // The hints are compared exactly, so the spacing inside the date hint's list must match too.
    QCOMPARE(FieldHint(type, kind), hint);
}

void TestQuickFindBuilder::settingsFromLocale()
{
    // Separators come from QLocale; for "nz" only the first character of the format is checked, so
    // the day comes first.
    const RegionalSettings nz = RegionalSettings::FromLocale(QLocale(QLocale::English, QLocale::NewZealand));
    QCOMPARE(nz.DecimalSeparator, QChar(u'.'));
    QCOMPARE(nz.DateSeparator, QChar(u'/'));
    QVERIFY(nz.ShortDateFormat.startsWith(u'd'));

    const RegionalSettings de = RegionalSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(de.DecimalSeparator, QChar(u','));
    QCOMPARE(de.DateSeparator, QChar(u'.'));
    // What the system's settings write, they read back.
    RegionalSettings fixed = de;
    // Today is pinned before parsing so that any year filled in from Today is fixed.
    fixed.Today = kToday;
    const QString written = FormatShortDate(QDate(2001, 2, 3), fixed);
    // What FormatShortDate writes, ParseDate must read back as the same date.
    QCOMPARE(ParseDate(written, fixed), QDate(2001, 2, 3));

    // Found by fuzzing: Arabic formats carry a right-to-left mark before
    // each '/', which was taken for the separator.
    RegionalSettings eg = RegionalSettings::FromLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    // Direction marks are skipped when taking the separator, so both typed slashes and the
    // locale's own formatted dates parse.
    QCOMPARE(eg.DateSeparator, QChar(u'/'));
    eg.Today = kToday;
    QCOMPARE(ParseDate(QStringLiteral("3/2/2001"), eg), QDate(2001, 2, 3));
    QCOMPARE(ParseDate(FormatShortDate(QDate(2001, 2, 3), eg), eg), QDate(2001, 2, 3));
}

void TestQuickFindBuilder::fade()
{
    // The default step turns black text dark grey.
    QCOMPARE(RaiseLuminance(0x000000, 40), quint32(0x2a2a2a));
    // Luminance runs from 0 for black to 240 for white. Black raised by 40 on this scale gives 42
    // (0x2a) per channel, close to 40 × 255 / 240 = 42.5.
    QCOMPARE(RgbToHls(0x000000).luminance, 0);
    QCOMPARE(RgbToHls(0xffffff).luminance, 240);
    // Past the top of the scale the channels are capped, not wrapped.
    QCOMPARE(RaiseLuminance(0xffffff, 40), quint32(0xffffff));
    // Silver raised by 200 goes past the top and is capped at white.
    QCOMPARE(RaiseLuminance(0xc0c0c0, 200), quint32(0xffffff));
    // A colour keeps its hue and gets lighter.
    QCOMPARE(RaiseLuminance(0x000080, 40), quint32(0x0000d5));
    // Red keeps its hue: its own channel stays at 0xff while the other two rise to 0x55.
    QCOMPARE(RaiseLuminance(0xff0000, 40), quint32(0xff5555));
    // A step of 0 returns the colour unchanged.
    QCOMPARE(RaiseLuminance(0x336699, 0), quint32(0x336699));
}

QTEST_APPLESS_MAIN(TestQuickFindBuilder)
#include "tst_quickfindbuilder.moc"
