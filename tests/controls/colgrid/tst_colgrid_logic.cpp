// The column grid's rules without a window: the cell model, the cell file,
// number and money texts, typed-character filters, and the grid geometry.
#include "CellFile.h"
#include "CellRules.h"
#include "GridGeometry.h"
#include "StringGridModel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

class tst_ColGridLogic : public QObject
{
    Q_OBJECT

private slots:
    void model_underTester();
    void model_countsAreCapped();
    void model_insertAndDeleteRows();
    void model_moveRowCarriesObjects();
    void model_clearFreesSharedObjectOnce();

    void file_writesEveryCellFromTheFixedRowsOn();
    void file_readGrowsRowsAndCutsTheValue();
    void file_acceptsLfAndCrLf();
    void file_parseLine_data();
    void file_parseLine();
    void file_malformedLineStopsAndKeepsEarlierCells();
    void file_skipsCellsOutsideTheGrid();
    void file_textsThatDoNotSurvive_data();
    void file_textsThatDoNotSurvive();
    void file_saveAndLoadThroughDisk();
    void file_missingFileAndUnwritablePath();

    void rules_ticks();
    void rules_parseNumber_data();
    void rules_parseNumber();
    void rules_moneyText();
    void rules_typedCharacters();
    void rules_textLeft_data();
    void rules_textLeft();
    void rules_dragScroll_data();
    void rules_dragScroll();

    void geometry_startsAndHits();
    void geometry_scrollLimits();

private:
    // Columns are set before rows, and both counts go through the model's caps.
    static void Fill(TStringGridModel &m, int cols, int rows)
    {
        m.SetColCount(cols);
        m.SetRowCount(rows);
    }
};

void tst_ColGridLogic::model_underTester()
{
    TStringGridModel m;
    // The tester watches every signal the changes below emit and fails the test through QtTest on
    // any inconsistent one.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
    Fill(m, 3, 4);
    m.SetCell(1, 1, "a");
    m.InsertBlankRow(1);
    m.DeleteRow(0, 2);
    m.MoveRow(0, 2);
    m.SetColCount(2);
    m.ClearCells(0, 0, true, true, false);
    // Fill makes 4 rows, InsertBlankRow 5, and DeleteRow above its minimum of 2 removes one;
    // MoveRow, SetColCount and ClearCells leave the count alone.
    QCOMPARE(m.rowCount(), 4);
}

void tst_ColGridLogic::model_countsAreCapped()
{
    TStringGridModel m;
    m.SetColCount(TStringGridModel::MaxCols + 5);
    // A count above MaxCols is cut to it, not refused; a negative row count below becomes 0.
    QCOMPARE(m.ColCount(), TStringGridModel::MaxCols);
    m.SetColCount(1);
    m.SetRowCount(-3);
    QCOMPARE(m.RowCount(), 0);
    m.SetRowCount(TStringGridModel::MaxRows + 1);
    QCOMPARE(m.RowCount(), TStringGridModel::MaxRows);
    m.InsertBlankRow(0); // already full: refused
    QCOMPARE(m.RowCount(), TStringGridModel::MaxRows);
}

void tst_ColGridLogic::model_insertAndDeleteRows()
{
    TStringGridModel m;
    Fill(m, 2, 3);
    m.SetCell(1, 1, "one");
    m.SetCell(1, 2, "two");
    // The blank row goes in at index 1, pushing "one" and "two" down to rows 2 and 3.
    m.InsertBlankRow(1);
    QCOMPARE(m.RowCount(), 4);
    QCOMPARE(m.RowTexts(1), QStringList({"", ""}));
    QCOMPARE(m.Cell(1, 2), "one");
    QCOMPARE(m.Cell(1, 3), "two");

    // Above the minimum the row goes; at the minimum it is emptied in place.
    m.DeleteRow(1, 2);
    QCOMPARE(m.RowCount(), 3);
    QCOMPARE(m.Cell(1, 1), "one");
    // At 3 rows this call removes row 2, reaching the minimum of 2; the next call, at the minimum,
    // only empties row 1, which held "one".
    m.DeleteRow(2, 2);
    m.DeleteRow(1, 2);
    QCOMPARE(m.RowCount(), 2);
    QVERIFY(!m.RowHasText(1));
}

void tst_ColGridLogic::model_moveRowCarriesObjects()
{
    TStringGridModel m;
    Fill(m, 2, 4);
    QObject tag;
    for (int r = 0; r < 4; ++r)
        m.SetCell(0, r, QString::number(r));
    m.SetObject(1, 1, &tag);
    // Row 1 is taken out and put back at index 3, so rows 2 and 3 move up: the order becomes 0, 2,
    // 3, 1, and the object in (1, 1) travels with its row.
    m.MoveRow(1, 3);
    QCOMPARE(m.Cell(0, 3), "1");
    QCOMPARE(m.Object(1, 3), &tag);
    QCOMPARE(m.Cell(0, 1), "2");
    // Moving the last row to the top gives 1, 0, 2, 3.
    m.MoveRow(3, 0);
    QCOMPARE(m.Cell(0, 0), "1");
    QCOMPARE(m.Cell(0, 1), "0");
}

void tst_ColGridLogic::model_clearFreesSharedObjectOnce()
{
    TStringGridModel m;
    Fill(m, 3, 3);
    // QPointer turns null when its object is deleted, which is how the test sees that the object
    // stored in two cells was freed.
    QPointer<QObject> shared = new QObject;
    QObject kept;
    m.SetObject(1, 1, shared);
    m.SetObject(2, 2, shared);
    m.SetObject(0, 0, &kept);
    m.SetCell(0, 0, "fixed");
    m.SetCell(2, 2, "x");
    // With these flags the objects from (1, 1) onward are freed while the texts stay; shared sits
    // in both (1, 1) and (2, 2), so it must be freed just once.
    m.ClearCells(1, 1, false, true, true);
    QVERIFY(shared.isNull());
    QCOMPARE(m.Cell(2, 2), "x"); // texts stay
    QCOMPARE(m.Object(0, 0), &kept); // before the start: untouched
    // These flags clear the text at (0, 0) but keep its object.
    m.ClearCells(0, 0, true, false, false);
    QCOMPARE(m.Cell(0, 0), "");
    QCOMPARE(m.Object(0, 0), &kept);
}

void tst_ColGridLogic::file_writesEveryCellFromTheFixedRowsOn()
{
    TStringGridModel m;
    Fill(m, 3, 2);
    m.SetCell(0, 1, "never written");
    m.SetCell(1, 0, "title row");
    m.SetCell(1, 1, "a");
    // Only cells from the fixed count on in both directions are written, row by row, as
    // col;row;text ended by CR LF, empty texts included; column 0 and row 0 never appear.
    QCOMPARE(CellFile::Write(m, 1), QByteArray("1;1;a\r\n2;1;\r\n"));
    m.SetCell(2, 1, "Zürich");
    // Texts are written as UTF-8, so the ü takes two bytes.
    QCOMPARE(CellFile::Write(m, 1), QByteArray("1;1;a\r\n2;1;Z\xc3\xbcrich\r\n"));
}

void tst_ColGridLogic::file_readGrowsRowsAndCutsTheValue()
{
    TStringGridModel m;
    Fill(m, 3, 3);
    // Row 5 is past the 3 rows, so the model grows to 6; the value loses its leading blank and
    // stops at its own ';', dropping "c".
    CellFile::Read(m, 1, "2;5; b;c");
    QCOMPARE(m.RowCount(), 6);
    QCOMPARE(m.Cell(2, 5), "b");
}

void tst_ColGridLogic::file_acceptsLfAndCrLf()
{
    TStringGridModel m;
    Fill(m, 3, 2);
    // CR LF and bare LF both end a line, and the empty last line is skipped without error.
    CellFile::Read(m, 1, "1;1;x\r\n2;1;y\n1;2;z\r\n\r\n");
    QCOMPARE(m.RowTexts(1), QStringList({"", "x", "y"}));
    QCOMPARE(m.Cell(1, 2), "z");
}

void tst_ColGridLogic::file_parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error"); // part of the message, empty when it parses

    QTest::newRow("plain") << "1;2;abc" << 1 << 2 << "abc" << "";
    QTest::newRow("blanks and tabs trimmed") << " 1 ;\t2 ; abc \t" << 1 << 2 << "abc" << "";
    QTest::newRow("value ends at its own ;") << "2;5; b;c" << 2 << 5 << "b" << "";
    QTest::newRow("empty value") << "2;1;" << 2 << 1 << "" << "";
    QTest::newRow("signed number") << "+1;2;x" << 1 << 2 << "x" << "";
    QTest::newRow("no ; at all") << "garbage" << 0 << 0 << "" << "Line 7 of the cell file is not";
    QTest::newRow("one ; only") << "1;2" << 0 << 0 << "" << "Line 7";
    QTest::newRow("column not a number") << "x;2;a" << 0 << 0 << "" << "column \"x\" is not a whole number";
    QTest::newRow("row not a number") << "1;2.5;a" << 0 << 0 << "" << "row \"2.5\" is not a whole number";
    QTest::newRow("empty row") << "1;;a" << 0 << 0 << "" << "Line 7";
    // Rows are taken from 0 to 999999 and columns from 0 to 9999; outside that the message names
    // the number and the range.
    QTest::newRow("negative row") << "1;-1;a" << 0 << 0 << "" << "row -1 is outside 0 to 999999";
    QTest::newRow("huge row") << "1;1000000;a" << 0 << 0 << "" << "row 1000000 is outside";
    QTest::newRow("huge column") << "10000;1;a" << 0 << 0 << "" << "column 10000 is outside 0 to 9999";
    // A number too large for an int is refused, checked only by the prefix.
    QTest::newRow("beyond any integer") << "1;99999999999999999999;a" << 0 << 0 << "" << "Line 7";
}

void tst_ColGridLogic::file_parseLine()
{
    QFETCH(QString, line);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, value);
    QFETCH(QString, error);
    try {
        // ParseLine either returns the three fields or throws ECellFileError; a row with an error
        // text must throw, and one with an empty error text must not.
        const CellFile::Line parsed = CellFile::ParseLine(line, 7);
        QVERIFY2(error.isEmpty(), "a malformed line parsed");
        QCOMPARE(parsed.Col, col);
        QCOMPARE(parsed.Row, row);
        QCOMPARE(parsed.Value, value);
    } catch (const ECellFileError &e) {
        QVERIFY2(!error.isEmpty(), qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
        QVERIFY2(e.Message().startsWith("Line 7"), qPrintable(e.Message()));
    }
}

void tst_ColGridLogic::file_malformedLineStopsAndKeepsEarlierCells()
{
    TStringGridModel m;
    Fill(m, 3, 2);
    try {
        CellFile::Read(m, 1, "1;1;first\n2;3;second\n1;x;bad\n2;1;never\n");
        QFAIL("no error for a malformed line");
    } catch (const ECellFileError &e) {
        QVERIFY(e.Message().startsWith("Line 3 "));
    }
    QCOMPARE(m.Cell(1, 1), "first");
    QCOMPARE(m.Cell(2, 3), "second");
    QCOMPARE(m.Cell(2, 1), "");
    QCOMPARE(m.RowCount(), 4);

    // A refused row number grows nothing.
    try {
        // The row is checked against its range before the model grows, so the count stays at 4.
        CellFile::Read(m, 1, "1;999999999;x\n");
        QFAIL("no error for a huge row");
    } catch (const ECellFileError &) {
    }
    QCOMPARE(m.RowCount(), 4);
}

void tst_ColGridLogic::file_skipsCellsOutsideTheGrid()
{
    TStringGridModel m;
    Fill(m, 3, 2);
    // With fixed count 1, column 0 and row 0 are fixed and column 3 is past the three columns;
    // these lines are skipped without error and only (1, 1) is set.
    CellFile::Read(m, 1, "0;1;col zero\n3;1;past the last column\n1;0;fixed row\n1;1;ok\n");
    QCOMPARE(m.RowTexts(0), QStringList({"", "", ""}));
    QCOMPARE(m.RowTexts(1), QStringList({"", "ok", ""}));
}

void tst_ColGridLogic::file_textsThatDoNotSurvive_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("semicolon") << "a;b" << "a";
    QTest::newRow("line break") << "one\r\ntwo" << "one";
    QTest::newRow("surrounding blanks") << "  padded  " << "padded";
    QTest::newRow("plain text survives") << "Plain text" << "Plain text";
}

void tst_ColGridLogic::file_textsThatDoNotSurvive()
{
    QFETCH(QString, text);
    QFETCH(QString, loaded);
    TStringGridModel saved;
    Fill(saved, 2, 2);
    saved.SetCell(1, 1, text);
    TStringGridModel m;
    Fill(m, 2, 2);
    try {
        // A ';' in the text cuts the value and surrounding blanks are trimmed; a line break splits
        // the cell into "1;1;one" and a line "two" with no ';', which throws after "one" is
        // stored.
        CellFile::Read(m, 1, CellFile::Write(saved, 1));
    } catch (const ECellFileError &e) {
        // The second half of a broken line is not a cell line.
        QVERIFY(text.contains('\n'));
        QVERIFY(e.Message().startsWith("Line 2 "));
    }
    QCOMPARE(m.Cell(1, 1), loaded);
}

void tst_ColGridLogic::file_saveAndLoadThroughDisk()
{
    // The folder and its files are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString name = dir.filePath("cells.txt");
    TStringGridModel m;
    Fill(m, 3, 3);
    m.SetCell(1, 1, "Ōtaki");
    m.SetCell(2, 2, "b");
    CellFile::Save(m, 1, name);
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // For 3 by 3 with fixed count 1, the four cells come out row by row, column within row.
    QCOMPARE(f.readAll(), QByteArray("1;1;\xc5\x8ctaki\r\n2;1;\r\n1;2;\r\n2;2;b\r\n"));

    TStringGridModel back;
    // back starts with 2 rows; Load grows it to 3 for row 2 of the file.
    Fill(back, 3, 2);
    CellFile::Load(back, 1, name);
    QCOMPARE(back.RowCount(), 3);
    QCOMPARE(back.Cell(1, 1), "Ōtaki");
    QCOMPARE(back.Cell(2, 2), "b");
}

void tst_ColGridLogic::file_missingFileAndUnwritablePath()
{
    QTemporaryDir dir;
    TStringGridModel m;
    Fill(m, 2, 2);
    // A missing file and a missing folder both throw.
    QVERIFY_THROWS_EXCEPTION(ECellFileError, CellFile::Load(m, 1, dir.filePath("none.txt")));
    QVERIFY_THROWS_EXCEPTION(ECellFileError, CellFile::Save(m, 1, dir.filePath("no/such/folder/cells.txt")));

    // A failed save leaves the previous file whole.
    const QString name = dir.filePath("cells.txt");
    {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("1;1;old\r\n");
    }
    // Taking write permission off the folder should make the save fail; where it doesn't, refused
    // stays false and the failure checks are skipped.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool refused = !QFileInfo(dir.path()).isWritable();
    if (refused)
        QVERIFY_THROWS_EXCEPTION(ECellFileError, CellFile::Save(m, 1, name));
    // Write permission is given back so QTemporaryDir can remove the folder.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    if (refused)
        QCOMPARE(f.readAll(), QByteArray("1;1;old\r\n"));
}

void tst_ColGridLogic::rules_ticks()
{
    // Only the exact text "True" counts as ticked; case matters.
    QVERIFY(CellRules::IsTicked("True"));
    QVERIFY(!CellRules::IsTicked("true"));
    QVERIFY(!CellRules::IsTicked("TRUE"));
    QVERIFY(!CellRules::IsTicked(""));
    // Toggled gives "False" only for exactly "True", and "True" for anything else, "true" and
    // empty included.
    QCOMPARE(CellRules::Toggled("true"), "True");
    QCOMPARE(CellRules::Toggled("True"), "False");
    QCOMPARE(CellRules::Toggled(""), "True");
    QCOMPARE(CellRules::Toggled("False"), "True");
}

void tst_ColGridLogic::rules_parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << "1234.5" << true << 1234.5;
    QTest::newRow("dollar") << "$1234.5" << true << 1234.5;
    // A '$' is accepted only as the first character; group separators, decimal commas, "inf" and a
    // lone '$' are refused.
    QTest::newRow("dollar inside") << "12$34" << false << 0.0;
    QTest::newRow("blanks") << "  -7.25 " << true << -7.25;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("group separator") << "1,234.5" << false << 0.0;
    QTest::newRow("decimal comma") << "3,5" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("only a dollar") << "$" << false << 0.0;
}

void tst_ColGridLogic::rules_parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    // Independent of the locale: a comma-decimal default changes nothing.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::optional<double> parsed = CellRules::ParseNumber(text);
    // The default goes back to C right after the call so later tests don't run under the German
    // locale.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void tst_ColGridLogic::rules_moneyText()
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(CellRules::MoneyText(1234.5, us), "$1,234.50");
    QVERIFY(CellRules::MoneyText(-2, us).contains("$2.00")); // the sign is the locale's style
    const QLocale de(QLocale::German, QLocale::Germany);
    // The German format groups with '.', uses ',' for decimals and puts a no-break space before
    // the euro sign.
    QCOMPARE(CellRules::MoneyText(1234.5, de), QString("1.234,50\u00a0€"));
}

void tst_ColGridLogic::rules_typedCharacters()
{
    // Digits, '$', '-', '.' and backspace pass as numeric; space, ',', 'e' and '+' don't, although
    // ParseNumber accepts "1e3".
    for (QChar c : QStringLiteral("0123456789$-.\b"))
        QVERIFY(CellRules::IsNumericChar(c));
    for (QChar c : QStringLiteral("a ,e+"))
        QVERIFY(!CellRules::IsNumericChar(c));
    QVERIFY(!CellRules::IsNumericChar(QChar()));
    QCOMPARE(CellRules::CapsLock(u'a'), QChar(u'A'));
    QCOMPARE(CellRules::CapsLock(u'z'), QChar(u'Z'));
    // CapsLock raises only a to z; accented letters and digits come back unchanged.
    QCOMPARE(CellRules::CapsLock(u'é'), QChar(u'é'));
    QCOMPARE(CellRules::CapsLock(u'1'), QChar(u'1'));
}

void tst_ColGridLogic::rules_textLeft_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x");
    // The expected values fit left plus 2 (12), right minus width minus 5 (74 - 20 - 5 = 49), and
    // (left + right - width) / 2 for centre: (10 + 75 - 21) / 2 = 32, and (0 + 10 - 31) / 2 =
    // -10.5, giving -10.
    QTest::newRow("left") << int(ColGridTypes::taLeftJustify) << 10 << 74 << 20 << 12;
    QTest::newRow("right") << int(ColGridTypes::taRightJustify) << 10 << 74 << 20 << 49;
    QTest::newRow("centre, halves rounded down") << int(ColGridTypes::taCenter) << 10 << 75 << 21 << 32;
    QTest::newRow("centre, wider than the cell") << int(ColGridTypes::taCenter) << 0 << 10 << 31 << -10;
}

void tst_ColGridLogic::rules_textLeft()
{
    QFETCH(int, alignment);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, width);
    QFETCH(int, x);
    QCOMPARE(CellRules::TextLeft(ColGridTypes::TAlignment(alignment), left, right, width), x);
}

void tst_ColGridLogic::rules_dragScroll_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("below");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    // Grid of 20 rows and 10 columns.
    QTest::newRow("over row 0, scrolled") << 3 << 0 << false << false << 5 << 1 << -1 << 0;
    QTest::newRow("over row 0, top row 1") << 3 << 0 << false << false << 1 << 1 << 0 << 0;
    QTest::newRow("over column 0, scrolled") << 0 << 4 << false << false << 1 << 3 << 0 << -1;
    QTest::newRow("below the client area") << 3 << -1 << true << false << 1 << 1 << 1 << 0;
    QTest::newRow("below, at the last row") << 3 << -1 << true << false << 19 << 1 << 0 << 0;
    QTest::newRow("right of the client area") << -1 << 3 << false << true << 1 << 1 << 0 << 1;
    QTest::newRow("corner: one step each way") << -1 << -1 << true << true << 2 << 2 << 1 << 1;
    // Over a data cell nothing scrolls.
    QTest::newRow("over a data cell") << 3 << 4 << false << false << 2 << 2 << 0 << 0;
}

void tst_ColGridLogic::rules_dragScroll()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, below);
    QFETCH(bool, right);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, rows);
    QFETCH(int, cols);
    const CellRules::DragScroll step = CellRules::DragScrollStep(col, row, below, right, top, left, 20, 10);
    QCOMPARE(step.Rows, rows);
    QCOMPARE(step.Cols, cols);
}

void tst_ColGridLogic::geometry_startsAndHits()
{
    TGridAxis a;
    a.Sizes = {10, 16, 145, 20, 20};
    a.FixedCount = 1;
    a.First = 1;
    a.LineWidth = 1;
    a.Extent = 100;
    // The fixed column's 10 plus one line pixel; column 1 starts there, column 2 at 11 + 16 + 1 =
    // 28, and column 3 would start at 28 + 145 + 1 = 174, past the extent of 100.
    QCOMPARE(a.FixedExtent(), 11);
    QCOMPARE(a.Start(0), 0);
    QCOMPARE(a.Start(1), 11);
    QCOMPARE(a.Start(2), 28);
    QCOMPARE(a.Start(3), -1); // past the client area
    QCOMPARE(a.IndexAt(5), 0);
    QCOMPARE(a.IndexAt(10), -1); // the line after column 0
    // IndexAtOrLine gives a line pixel to the column before it.
    QCOMPARE(a.IndexAtOrLine(10), 0);
    QCOMPARE(a.IndexAt(99), 2);
    QCOMPARE(a.LastVisible(), 2);
    // Column 2 spans 28 to 172, cut off at 100, so it holds pixel 99 and is the last visible, but
    // only column 1, from 11 to 26, fits whole.
    QCOMPARE(a.FullyVisibleCount(), 1);

    a.First = 2; // column 1 scrolled off; the fixed column stays
    QCOMPARE(a.Start(1), -1);
    // With First at 2 the fixed column is followed directly by column 2.
    QCOMPARE(a.Start(2), 11);
    QCOMPARE(a.IndexAt(12), 2);

    a.LineWidth = 0; // no lines: cells touch
    a.First = 1;
    // Without lines column 2 starts at 10 + 16 = 26, and pixel 10 belongs to column 1.
    QCOMPARE(a.Start(2), 26);
    QCOMPARE(a.IndexAt(10), 1);
}

void tst_ColGridLogic::geometry_scrollLimits()
{
    TGridAxis rows;
    rows.Sizes = QVector<int>(20, 16);
    rows.FixedCount = 1;
    rows.First = 1;
    rows.LineWidth = 1;
    rows.Extent = 17 * 6; // the fixed row and five rows
    // Each row takes 16 + 1 = 17 pixels; after the fixed row's 17, 85 remain for exactly 5 rows,
    // so the largest first row is 20 - 5 = 15.
    QCOMPARE(rows.FullyVisibleCount(), 5);
    QCOMPARE(rows.MaxFirst(), 15);
    // Row 3 already lies within rows 1 to 5, so First stays; row 8 needs rows 4 to 8, so 4; row 19
    // needs the maximum, 15.
    QCOMPARE(rows.FirstToShow(3), 1);
    QCOMPARE(rows.FirstToShow(8), 4);
    QCOMPARE(rows.FirstToShow(19), 15);
    rows.First = 10;
    // From First 10, row 2 above the view becomes the first row.
    QCOMPARE(rows.FirstToShow(2), 2);
    QCOMPARE(rows.FirstToShow(0), 10); // fixed rows never scroll

    // A client area smaller than one row still shows that row.
    rows.Extent = 20;
    rows.First = 1;
    // After the fixed row's 17 pixels only 3 remain, yet the count is 1, so MaxFirst is 20 - 1 =
    // 19.
    QCOMPARE(rows.FullyVisibleCount(), 1);
    QCOMPARE(rows.MaxFirst(), 19);
}

QTEST_GUILESS_MAIN(tst_ColGridLogic)
#include "tst_colgrid_logic.moc"
