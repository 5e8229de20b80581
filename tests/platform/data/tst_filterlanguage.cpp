/*
 * Checks the dataset's filter language end to end. Most cases build a fixture dataset with
 * makeSchools or makeSchoolsWithNulls, open it, set a filter text and switch filtering on, then
 * compare the names left in the view, joined by bars, with the expected string. Further cases
 * cover NULL cells under three-valued logic, number literals at the edges of float and double
 * range, LIKE runs at every offset, the messages EFilterError carries, random text, very long AND
 * chains, and a rejected text that must keep the filter already in force. The default locale is
 * fixed for the whole class, so date texts such as '1/02/2000' read the same way on every machine.
 */
#include "DataSet.h"
#include "Fixture.h"

#include <QLocale>
#include <QTest>

#include <string>
#include <vector>

class TestFilterLanguage : public QObject
{
    Q_OBJECT
private slots:
    // Numbers and dates show in one known locale; the one before comes
    // back at the end, whatever failed.
    void initTestCase()
    {
        // QLocale() with no arguments is the current default, which cleanupTestCase puts back.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
    }
    void cleanupTestCase() { QLocale::setDefault(m_locale); }

    void evaluate_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");

        // The six fixture names in the order the unfiltered view shows them; the "whole table"
        // case expects exactly this string.
        const QString all = "Aberdeen School|Bay View College|abbey road|\u0100whina School|O'Neill's Academy|Bay View College Annex";
        // Only "Aberdeen School" and "abbey road" hold "AB" once both sides are upper-cased; plain
        // LIKE would miss "Aberdeen".
        QTest::newRow("quick-find text, any position") << "(UPPER(SchoolName) like UPPER('%ab%'))"
                                                       << "Aberdeen School|abbey road";
        // Inside a text constant '' stands for one apostrophe, so the pattern becomes %O'N% and
        // finds "O'Neill's Academy".
        QTest::newRow("doubled apostrophe") << "(UPPER(SchoolName) like UPPER('%o''n%'))" << "O'Neill's Academy";
        // Without UPPER, 'ab%' keeps the lower-case "abbey road" and drops "Aberdeen School".
        QTest::newRow("like is case-sensitive") << "(SchoolName like 'ab%')" << "abbey road";
        QTest::newRow("two terms joined by AND") << "(SchoolName like 'Bay%') AND (SchoolName like '%Annex%')"
                                                 << "Bay View College Annex";
        QTest::newRow("number, as typed") << "(SchoolRoll >= 100)"
                                          << "Aberdeen School|Bay View College|O'Neill's Academy|Bay View College Annex";
        QTest::newRow("number, not equal") << "(SchoolRoll <> 100)"
                                           << "Aberdeen School|Bay View College|abbey road|\u0100whina School|O'Neill's Academy";
        QTest::newRow("float keeps 7 figures") << "(Latitude = -36.84816)" << "Aberdeen School";
        QTest::newRow("constant first") << "(-36.84816 = Latitude)" << "Aberdeen School";
        // The blank before the opening parenthesis is skipped before parsing.
        QTest::newRow("quoted date, leading blank") << " (Opened = '1/02/2000')" << "Aberdeen School|abbey road";
        QTest::newRow("date range") << "(Opened < '1/1/2000') OR (Opened > '1/1/2005')"
                                    << "Bay View College|\u0100whina School|O'Neill's Academy";
        QTest::newRow("boolean as text") << " (Boarding = 'true')" << "Bay View College|O'Neill's Academy";
        QTest::newRow("boolean, any case") << "(Boarding = 'FALSE') and (Staff > 5)" << "Aberdeen School|\u0100whina School";
        // Found by fuzzing: the quick-find edit takes any number for a
        // boolean (zero false, other true) and the filter refused it.
        QTest::newRow("boolean as a number") << " (Boarding = '5')" << "Bay View College|O'Neill's Academy";
        // The blanks around the text and the exponent are accepted: 0e3 is still zero, so it means
        // false and keeps the four non-boarding schools.
        QTest::newRow("boolean as zero") << " (Boarding = ' 0e3 ')" << "Aberdeen School|abbey road|\u0100whina School|Bay View College Annex";
        // As a boolean only non-zero counts, so 1e999 means true here, while the same text against
        // a number column is an error (see "text beyond a double").
        QTest::newRow("boolean as a huge number") << " (Boarding = '1e999')" << "Bay View College|O'Neill's Academy";
        QTest::newRow("integer") << "(Staff <= 5)" << "abbey road|Bay View College Annex";
        // NOT of the OR keeps rolls from 100 to 1000 inclusive.
        QTest::newRow("NOT and parentheses") << "NOT ((SchoolRoll < 100) OR (SchoolRoll > 1000))"
                                             << "Aberdeen School|Bay View College|Bay View College Annex";
        QTest::newRow("underscore is one character") << "(SchoolName like '_whina%')" << "\u0100whina School";
        QTest::newRow("non-ASCII upper-cased") << "(UPPER(SchoolName) like UPPER('\u0101whina%'))" << "\u0100whina School";
        QTest::newRow("trailing blanks ignored in =") << "(Principal = 'Bo Tane')" << "Bay View College";
        QTest::newRow("empty text") << "(Principal = '')" << "abbey road|Bay View College Annex";
        QTest::newRow("NOT LIKE") << "(SchoolName NOT LIKE '%School%')"
                                  << "Bay View College|abbey road|O'Neill's Academy|Bay View College Annex";
        QTest::newRow("field names in any case, quoted") << "([schoolroll] = 12)" << "abbey road";
        // 'B%x' needs a leading B and a trailing x, which only the Annex has.
        QTest::newRow("anchored both ends") << "(SchoolName like 'B%x')" << "Bay View College Annex";
        QTest::newRow("pattern without wildcard is equality") << "(SchoolName like 'abbey road')" << "abbey road";
        QTest::newRow("IS NULL never true here") << "(SchoolName IS NULL)" << "";
        QTest::newRow("whole table") << "(SchoolRoll >= 0)" << all;
    }
    void evaluate()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        auto ds = makeSchools();
        ds->Open();
        ds->SetFilter(filter);
        ds->SetFiltered(true);
        // names gives the view's SchoolName values joined by '|', so an empty expected string
        // means no record passed.
        QCOMPARE(names(*ds), expected);
    }

    // SQL's three-valued logic over NULL cells: a comparison with NULL is
    // unknown, NOT unknown is unknown, unknown AND false is false, unknown
    // OR true is true, and only a true result keeps a record.
    void threeValuedLogic_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("IS NULL, text") << "(Principal IS NULL)" << "Rimu College|Miro Primary";
        QTest::newRow("IS NOT NULL, float") << "(SchoolRoll IS NOT NULL)" << "Kauri School|Totara Area|Miro Primary";
        QTest::newRow("IS NULL, date") << "(Opened IS NULL)" << "Totara Area|Matai Kura";
        QTest::newRow("IS NULL, boolean") << "(Boarding IS NULL)" << "Totara Area";
        QTest::newRow("IS NULL, integer") << "(Staff IS NULL)" << "Rimu College|Miro Primary";
        QTest::newRow("NOT IS NULL") << "NOT (Staff IS NULL)" << "Kauri School|Totara Area|Matai Kura";
        QTest::newRow("comparison with NULL is not true") << "(SchoolRoll > 0)" << "Kauri School|Totara Area|Miro Primary";
        QTest::newRow("nor is its negation") << "NOT (SchoolRoll > 0)" << "";
        // From the IS NULL cases, Rimu College and Matai Kura have a NULL roll and Rimu College
        // and Miro Primary a NULL Staff, so only Kauri School and Totara Area are true on both
        // sides.
        QTest::newRow("unknown AND true is unknown") << "(SchoolRoll > 0) AND (Staff > 0)" << "Kauri School|Totara Area";
        QTest::newRow("NOT (unknown AND false) is true") << "NOT ((SchoolRoll > 0) AND (Boarding = FALSE))"
                                                         << "Rimu College|Matai Kura";
        QTest::newRow("unknown OR true is true") << "(SchoolRoll > 1000) OR (Boarding = TRUE)"
                                                 << "Rimu College|Matai Kura";
        // Rimu College and Matai Kura pass the OR through Boarding = TRUE, so NOT drops them.
        // Totara Area has a NULL Boarding, so its OR is at best unknown and NOT keeps it out.
        // Kauri School and Miro Primary are false on both sides.
        QTest::newRow("NOT (unknown OR false) is unknown") << "NOT ((SchoolRoll > 1000) OR (Boarding = TRUE))"
                                                           << "Kauri School|Miro Primary";
        QTest::newRow("= NULL is never true") << "(Principal = NULL)" << "";
        QTest::newRow("<> NULL is never true") << "(Principal <> NULL)" << "";
        // LIKE '%' is true for every non-NULL text, so NOT rejects those, and for NULL cells NOT
        // unknown stays unknown: no record is left.
        QTest::newRow("LIKE on NULL is unknown") << "NOT (Principal LIKE '%')" << "";
        QTest::newRow("UPPER of NULL stays NULL") << "(UPPER(Principal) IS NULL)" << "Rimu College|Miro Primary";
    }
    void threeValuedLogic()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        auto ds = makeSchoolsWithNulls();
        ds->Open();
        ds->SetFilter(filter);
        ds->SetFiltered(true);
        QCOMPARE(names(*ds), expected);
    }

    // Number literals beyond a double are errors; beyond a FLOAT column's
    // range they still compare as the numbers they are.
    void numbersAtTheEdges_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        const QString all = "Aberdeen School|Bay View College|abbey road|\u0100whina School|O'Neill's Academy|Bay View College Annex";
        // 1e39 is beyond float's largest value but still fits a double, so it compares as the
        // number itself and every roll is below it.
        QTest::newRow("above float's range") << "(SchoolRoll < 1e39)" << all;
        QTest::newRow("below float's range") << "(SchoolRoll < -1e39)" << "";
        QTest::newRow("constant first") << "(1e300 > Latitude)" << all;
        QTest::newRow("integer field, huge constant") << "(Staff > 1e300)" << "";
        // '1e39' fits a double, unlike '1e999' in the malformed cases, so it raises no error and
        // no roll equals it.
        QTest::newRow("text constant beyond float") << "(SchoolRoll <> '1e39')" << all;
        QTest::newRow("smallest float still found") << "(SchoolRoll > 1e-45)" << all;
    }
    void numbersAtTheEdges()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        auto ds = makeSchools();
        ds->Open();
        ds->SetFilter(filter);
        ds->SetFiltered(true);
        QCOMPARE(names(*ds), expected);
    }

    // LIKE's runs are found at every place in cells of every length around
    // the eight-byte steps of the search, and near misses are not taken.
    void likeFindsRunsAnywhere_data()
    {
        QTest::addColumn<QString>("run");
        QTest::newRow("one byte") << "q";
        QTest::newRow("two bytes") << "qr";
        QTest::newRow("repeated bytes") << "qqr";
        QTest::newRow("seven bytes") << "qrstuvw";
        QTest::newRow("long run") << "qrstuvwxyz";
    }
    void likeFindsRunsAnywhere()
    {
        QFETCH(QString, run);
        const std::string needle = run.toStdString();
        TMemDataSet ds;
        ds.AddField("Name", ftString, 255);
        std::vector<std::string> cells;
        // Cell lengths 0 to 26 cover three full eight-byte steps and a two-byte tail, so the run
        // starts at every offset relative to those steps.
        for (size_t len = 0; len <= 26; ++len) {
            cells.push_back(std::string(len, 'q')); // only the first byte, repeated
            for (size_t at = 0; at + 1 <= len; ++at) {
                std::string s(len, 'a');
                // Only as much of the run as fits is written: a 7-byte run at offset 22 of a
                // 26-byte cell leaves just "qrst", which must not match.
                s.replace(at, std::min(needle.size(), len - at), needle, 0, std::min(needle.size(), len - at));
                cells.push_back(s); // whole where it fits, cut short at the end
                if (needle.size() > 1 && at + needle.size() <= len) {
                    std::string miss = s;
                    // The near miss differs from the run only in its last byte, so a search that
                    // stops a byte early would wrongly take it.
                    miss[at + needle.size() - 1] = 'b';
                    cells.push_back(miss);
                }
            }
        }
        int expected = 0;
        for (const std::string &c : cells) {
            ds.AppendRecordValues({QString::fromStdString(c)});
            // std::string::find gives the reference count that the LIKE filter must reproduce.
            expected += c.find(needle) != std::string::npos;
        }
        ds.Open();
        ds.SetFilter("(Name like '%" + run + "%')");
        ds.SetFiltered(true);
        QCOMPARE(ds.RecordCount(), expected);
        for (int row = 0; row < ds.RecordCount(); ++row)
            QVERIFY(ds.DisplayTextAt(row, 0).contains(run));
        // Filtering stays on, so the new text takes effect at once and RecordCount reflects it.
        ds.SetFilter("(Name like 'a%" + run + "%a')"); // a run between two others
        int between = 0;
        for (const std::string &c : cells)
            between += c.size() >= 2 && c.front() == 'a' && c.back() == 'a'
                && c.substr(1, c.size() - 2).find(needle) != std::string::npos;
        QCOMPARE(ds.RecordCount(), between);
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown field") << "(Nope = 1)" << "Field 'Nope' not found";
        QTest::newRow("unterminated text") << "(SchoolName = 'abc)" << "unterminated text constant";
        QTest::newRow("missing parenthesis") << "(SchoolRoll >= 100" << "expected ')'";
        QTest::newRow("dangling operator") << "(SchoolRoll >= )" << "unexpected ')'";
        QTest::newRow("not a condition") << "SchoolRoll" << "not a condition";
        QTest::newRow("text against number") << "(SchoolRoll = 'many')" << "is not a valid number";
        QTest::newRow("bad date") << "(Opened = '31/02/2000')" << "is not a valid date";
        QTest::newRow("unquoted date") << "(Opened >= 1/2/2000)" << "unexpected character '/'";
        QTest::newRow("trailing junk") << "(SchoolRoll > 1) 2" << "unexpected '2'";
        QTest::newRow("AND on a number") << "SchoolRoll AND (Staff > 1)" << "a condition is needed";
        QTest::newRow("empty parentheses") << "()" << "unexpected ')'";
        // 100000 parentheses must be refused with an error instead of recursing until the stack
        // runs out.
        QTest::newRow("nested too deeply") << QString(100000, u'(') + "Staff > 1" + QString(100000, u')')
                                           << "nested too deeply";
        QTest::newRow("NOT upon NOT") << QString("NOT ").repeated(100000) + "(Staff > 1)" << "nested too deeply";
        QTest::newRow("number beyond a double") << "(SchoolRoll > 1e999)" << "the number 1e999 is out of range";
        QTest::newRow("negative number beyond a double") << "(Staff < -2e308)" << "the number -2e308 is out of range";
        QTest::newRow("text beyond a double") << "(SchoolRoll = '1e999')" << "'1e999' is not a valid number";
        // Found by fuzzing: a "%1" in the text was taken for a place of the
        // message and replaced by the position.
        QTest::newRow("percent signs quoted as typed")
            << "(SchoolName like '%1' AND)"
            << "\"(SchoolName like '%1' AND)\": unexpected ')' at position 26";
    }
    void malformed()
    {
        QFETCH(QString, filter);
        QFETCH(QString, message);
        auto ds = makeSchools();
        ds->Open();
        ds->SetFilter(filter); // only compiled when filtering is switched on
        try {
            ds->SetFiltered(true);
            QFAIL("no error raised");
        } catch (const EFilterError &e) {
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
        // A rejected filter leaves the dataset as it was.
        QVERIFY(!ds->Filtered());
        QCOMPARE(ds->RecordCount(), 6);
    }

    // Any text either compiles or is refused with EFilterError: random runs
    // of the language's pieces never crash the parser or the evaluator.
    void randomTextNeverCrashes()
    {
        const QStringList pieces = {"(", ")", "SchoolName", "SchoolRoll", "Opened", "Boarding", "UPPER(", "LOWER(",
                                    "'a%'", "'''", "'", "12", "-3.5", ".5", "=", "<>", "<=", ">", "like", "NOT",
                                    "AND", "OR", "IS", "NULL", "[Staff]", "\"Principal\"", "'1/02/2000'", "'true'",
                                    "%", "_", ",", "!", "e5", " "};
        auto ds = makeSchools();
        ds->Open();
        quint32 seed = 2562;
        // A linear congruential generator with a fixed seed yields the same 3000 texts on every
        // run, 15 bits per call.
        auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 16) & 0x7fff; };
        int compiled = 0;
        for (int i = 0; i < 3000; ++i) {
            QString text;
            // n runs from next() % 9 down to 0 inclusive, so each text has one to nine pieces.
            for (int n = int(next() % 9); n >= 0; --n)
                text += pieces[int(next()) % pieces.size()] + QLatin1Char(' ');
            // With filtering off, SetFilter only stores the text, so any EFilterError comes from
            // SetFiltered(true) inside the try.
            ds->SetFiltered(false);
            ds->SetFilter(text);
            try {
                ds->SetFiltered(true);
                ++compiled;
                QVERIFY(ds->RecordCount() <= 6);
            } catch (const EFilterError &) {
                QVERIFY(!ds->Filtered());
                QCOMPARE(ds->RecordCount(), 6);
            }
        }
        // At least one text must have compiled, so the evaluator was exercised too and not only
        // the error path.
        QVERIFY(compiled > 0);
    }

    void longChainsStayShallow()
    {
        // A pasted text with thousands of bar-separated terms becomes one
        // long AND chain; it must neither overflow the stack nor slow down.
        QStringList terms;
        for (int i = 0; i < 200000; ++i)
            terms << "(SchoolName like '%o%')";
        auto ds = makeSchools();
        ds->Open();
        ds->SetFilter(terms.join(" AND ") + " OR (Staff = 2)");
        ds->SetFiltered(true);
        // The LIKE is case-sensitive, so "O'Neill's Academy", whose only O is a capital, passes
        // neither the chain nor Staff = 2.
        QCOMPARE(names(*ds), QString("Aberdeen School|Bay View College|abbey road|\u0100whina School|Bay View College Annex"));
    }

    void rejectedTextKeepsPreviousFilter()
    {
        auto ds = makeSchools();
        ds->Open();
        ds->SetFilter("(Staff > 10)");
        ds->SetFiltered(true);
        QCOMPARE(ds->RecordCount(), 2);
        // While filtering is on, SetFilter compiles at once, so the bad text throws from SetFilter
        // itself.
        QVERIFY_THROWS_EXCEPTION(EFilterError, ds->SetFilter("(Staff >"));
        // Both the old text and its two-record view survive the refused one.
        QCOMPARE(ds->Filter(), QString("(Staff > 10)"));
        QCOMPARE(ds->RecordCount(), 2);
    }

private:
    QLocale m_locale;
};

QTEST_GUILESS_MAIN(TestFilterLanguage)
#include "tst_filterlanguage.moc"
