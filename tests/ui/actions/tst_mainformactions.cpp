// The main window's hand-offs through the recording services: map and link
// launches by the system's version, the address copies, and the spreadsheet
// copy of the real directory (the data module on the shipped data file).
#include "MainformActions.h"
#include "RecordText.h"

#include "AppFixture.h"
#include "DataSet.h"
#include "Datamodule.h"
#include "FakeServices.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

// Every field of a dataset as a visible column, in field order.
QList<TGridCopyColumn> allColumns(const TDataSet &ds)
{
    // Both the field name and the column title are the field's own name, so the header row lists
    // the field names.
    QList<TGridCopyColumn> out;
    for (int i = 0; i < ds.FieldCount(); ++i)
        out.append({ds.Fields(i)->FieldName(), ds.Fields(i)->FieldName()});
    return out;
}

// A one-school table with the fields the copies read.
std::unique_ptr<TMemDataSet> oneSchool(const QStringList &values)
{
    // Every field is a string of size 255. values.value(i) gives an empty string past the end of
    // the list, so a short list leaves the trailing fields empty. One record is appended, then the
    // dataset is opened.
    auto ds = std::make_unique<TMemDataSet>();
    const QStringList names = {"SchoolName", "Street", "Suburb", "City", "Territorial_Authority",
                               "PostalAddress1", "PostalAddress2", "PostalAddress3", "PostalCode"};
    QVariantList row;
    for (int i = 0; i < names.size(); ++i) {
        ds->AddField(names[i], ftString, 255);
        row << values.value(i);
    }
    ds->AppendRecordValues(row);
    ds->Open();
    return ds;
}

// Keeps only the message texts, in the order they were shown.
QStringList shownTexts(const RecordingMessages &m)
{
    QStringList out;
    for (const auto &s : m.shown)
        out << s.text;
    return out;
}

} // namespace

class MainformActionsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versionValue();
    void mapLaunchByVersion_data();
    void mapLaunchByVersion();
    void mapWithEmptySuburb();
    void mapWithNoAddress();
    void webLinkRelease_data();
    void webLinkRelease();
    void webLinkHover();
    void postalCopyWithEmptySecondLine();
    void physicalCopyKeepsBrackets();
    void gridCopyOfTheWholeDirectory();
    void gridCopyWithEveryColumnHidden();
    void gridCopyStripsBracketsAndFlattensValues();
    void gridCopyWithNoRecords();
    void gridCopyOfClosedDataset();
    void gridCopyProblemKeepsPartialText();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<RecordingMessages> m_messages;
    std::unique_ptr<RecordingLauncher> m_launcher;
    std::unique_ptr<RecordingClipboard> m_clipboard;
};

// The data module is built once, over a copy in the temporary folder. The 2562 records and 41
// fields checked here are what the whole-directory copy later relies on: 2563 lines and 40 tabs.
void MainformActionsTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_dm = std::make_unique<TDM>(TDMSetup{m_folder.path() + QLatin1Char('/'), QStringLiteral(":/FBDBF")});
    QVERIFY(m_dm->QRL->Active());
    QCOMPARE(m_dm->QRL->RecordCount(), 2562);
    QCOMPARE(m_dm->QRL->FieldCount(), 41);
}

void MainformActionsTest::init()
{
    // Each test starts with empty recordings for messages, launches and the clipboard.
    m_messages = std::make_unique<RecordingMessages>();
    m_launcher = std::make_unique<RecordingLauncher>();
    m_clipboard = std::make_unique<RecordingClipboard>();
    // Earlier tests filter and move QRL, so each test clears the filter and returns to the first
    // record.
    TDataSet *qrl = m_dm->QRL;
    qrl->SetFiltered(false);
    qrl->SetFilter(QString());
    qrl->First();
}

void MainformActionsTest::cleanup()
{
    // Released in the reverse order of creation.
    m_clipboard.reset();
    m_launcher.reset();
    m_messages.reset();
}

void MainformActionsTest::versionValue()
{
    // While this object lives, CurrentVersion reads "6.3"; any other key reads as an empty string.
    FixedSystemVersion version(QStringLiteral("6.3"));
    QCOMPARE(GetWinVersionValue(QStringLiteral("CurrentVersion")), QStringLiteral("6.3"));
    QCOMPARE(GetWinVersionValue(QStringLiteral("ProductName")), QString());
}

void MainformActionsTest::mapLaunchByVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("method"); // -1: nothing launched, a warning instead

    QTest::newRow("6.1: browser") << "6.1" << int(RecordingLauncher::Browser);
    QTest::newRow("6.3: chooser") << "6.3" << int(RecordingLauncher::Chooser);
    QTest::newRow("Debian 12: chooser") << "12" << int(RecordingLauncher::Chooser);
    QTest::newRow("comma decimal") << "6,3" << -1;
    QTest::newRow("empty") << "" << -1;
}

void MainformActionsTest::mapLaunchByVersion()
{
    QFETCH(QString, version);
    QFETCH(int, method);
    // The default locale is restored right after ShowMap and before any check, because a failing
    // QCOMPARE returns from the function early.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE"))); // a decimal comma changes nothing
    TDataSet &qrl = *m_dm->QRL;
    // Moves off the first record, to the 18th.
    qrl.MoveBy(17);
    ShowMap(qrl, version);
    QLocale::setDefault(QLocale::c());
    if (method < 0) {
        QVERIFY(m_launcher->launches.isEmpty());
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text, QStringLiteral("An error occured !"));
        QCOMPARE(m_messages->shown[0].kind, MessageService::Warning);
        return;
    }
    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(m_launcher->launches.size(), 1);
    QCOMPARE(int(m_launcher->launches[0].method), method);
    // The URL must be exactly MapRequest of the place text, and the place text must begin with the
    // trimmed school name.
    QCOMPARE(m_launcher->launches[0].url, MapRequest(MapPlaceText(qrl)));
    QVERIFY(MapPlaceText(qrl).startsWith(TrimText(qrl.FieldByName(QStringLiteral("SchoolName"))->AsString())));
}

void MainformActionsTest::mapWithEmptySuburb()
{
    TDataSet &qrl = *m_dm->QRL;
    qrl.SetFilter(QStringLiteral("Suburb = ''"));
    qrl.SetFiltered(true);
    QVERIFY(qrl.RecordCount() > 0);
    const QString street = TrimText(qrl.FieldByName(QStringLiteral("Street"))->AsString());
    const QString city = TrimText(qrl.FieldByName(QStringLiteral("City"))->AsString());
    ShowMap(qrl, QStringLiteral("6.1"));
    QCOMPARE(m_launcher->launches.size(), 1);
    const QString place = MapPlaceText(qrl);
    // An empty suburb still leaves its separator, so street and city end up joined by two spaces.
    QVERIFY(place.endsWith(QLatin1Char(' ') + street + QStringLiteral("  ") + city));
    // Decoded, the query is "q=" followed by the place text.
    QCOMPARE(m_launcher->launches[0].url.query(QUrl::FullyDecoded), QStringLiteral("q=") + place);
}

void MainformActionsTest::mapWithNoAddress()
{
    // Name " ", street "", suburb a tab and city "" are all blank once trimmed, so a plain message
    // is shown and nothing is launched.
    auto ds = oneSchool({" ", "", "\t", ""});
    ShowMap(*ds, QStringLiteral("6.1"));
    QVERIFY(m_launcher->launches.isEmpty());
    QCOMPARE(shownTexts(*m_messages), QStringList{QStringLiteral("No address showing!")});
    QCOMPARE(m_messages->shown[0].kind, MessageService::Plain);
}

void MainformActionsTest::webLinkRelease_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("launched"); // "browser URL" or "chooser URL"

    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("no Ctrl") << int(Qt::NoModifier) << "www.kowhai.school.nz" << "6.1" << false << "" << "";
    QTest::newRow("Ctrl, empty field") << ctrl << " " << "6.1" << true << "No address showing!" << "";
    QTest::newRow("Ctrl, 6.1") << ctrl << " www.kowhai.school.nz " << "6.1" << true << ""
                               << "browser http://www.kowhai.school.nz";
    QTest::newRow("Ctrl, 6.3") << ctrl << "https://kowhai.school.nz/a?b=1" << "6.3" << true << ""
                               << "chooser https://kowhai.school.nz/a?b=1";
    QTest::newRow("Ctrl, version no number") << ctrl << "www.kowhai.school.nz" << "6,1" << true
                                             << "Cannot follow link!" << "";
}

void MainformActionsTest::webLinkRelease()
{
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, version);
    QFETCH(bool, handled);
    QFETCH(QString, message);
    QFETCH(QString, launched);
    QCOMPARE(WebLinkMouseUp(Qt::KeyboardModifiers(modifiers), text, version), handled);
    QCOMPARE(shownTexts(*m_messages), message.isEmpty() ? QStringList() : QStringList{message});
    if (message == QLatin1String("Cannot follow link!"))
        QCOMPARE(m_messages->shown[0].kind, MessageService::Warning);
    // Each launch is written as "browser URL" or "chooser URL", to match the single expected
    // column.
    QStringList got;
    for (const auto &l : m_launcher->launches)
        got << (l.method == RecordingLauncher::Browser ? QStringLiteral("browser ") : QStringLiteral("chooser "))
                   + l.url.toString();
    QCOMPARE(got, launched.isEmpty() ? QStringList() : QStringList{launched});
}

void MainformActionsTest::webLinkHover()
{
    // Bold set beforehand survives enter and leave; underline is present only while hovered.
    // Leaving restores the line edit's own I-beam cursor.
    QLineEdit field;
    QFont bold = field.font();
    bold.setBold(true);
    field.setFont(bold);
    WebLinkMouseEnter(&field);
    QVERIFY(field.font().bold());
    QVERIFY(field.font().underline());
    QCOMPARE(field.cursor().shape(), Qt::PointingHandCursor);
    WebLinkMouseEnter(&field); // a repeated enter changes nothing
    WebLinkMouseLeave(&field);
    QVERIFY(field.font().bold());
    QVERIFY(!field.font().underline());
    QCOMPARE(field.cursor().shape(), Qt::IBeamCursor); // the edit's own cursor again

    // On a plain child widget, leaving clears WA_SetCursor rather than setting some other cursor
    // shape.
    QWidget parent;
    QWidget *plain = new QWidget(&parent);
    WebLinkMouseEnter(plain);
    QCOMPARE(plain->cursor().shape(), Qt::PointingHandCursor);
    WebLinkMouseLeave(plain);
    QVERIFY(!plain->testAttribute(Qt::WA_SetCursor));
}

void MainformActionsTest::postalCopyWithEmptySecondLine()
{
    TDataSet &qrl = *m_dm->QRL;
    // Picks records whose empty second line sits between two non-empty lines.
    qrl.SetFilter(QStringLiteral("PostalAddress2 = '' AND PostalAddress1 <> '' AND PostalAddress3 <> ''"));
    qrl.SetFiltered(true);
    QVERIFY(qrl.RecordCount() > 0);
    CopyPostalAddress(qrl);
    // The clipboard records a clear and then the text.
    QCOMPARE(m_clipboard->operations.size(), 2);
    QCOMPARE(m_clipboard->operations[0], QStringLiteral("clear"));
    // Lines are the three postal lines and the postal code, joined by CRLF with none trailing. The
    // empty second line stays as an empty line, so there are exactly 3 CRs and 3 LFs.
    const QStringList lines = m_clipboard->text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], TrimText(qrl.FieldByName(QStringLiteral("PostalAddress1"))->AsString()));
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[3], qrl.FieldByName(QStringLiteral("PostalCode"))->DisplayText());
    QVERIFY(!m_clipboard->text.endsWith(QLatin1Char('\n')));
    QCOMPARE(m_clipboard->text.count(QLatin1Char('\n')), 3);
    QCOMPARE(m_clipboard->text.count(QLatin1Char('\r')), 3);
}

void MainformActionsTest::physicalCopyKeepsBrackets()
{
    // The street is trimmed, the empty suburb gives an empty line, the school name is left out,
    // and every bracket is kept.
    auto ds = oneSchool({"Kowhai [North]", " 12 [Main] Road ", "", "Nelson", "[Nelson] City"});
    CopyPhysicalAddress(*ds);
    QCOMPARE(m_clipboard->text, QStringLiteral("12 [Main] Road\r\n\r\nNelson\r\n[Nelson] City"));
}

void MainformActionsTest::gridCopyOfTheWholeDirectory()
{
    TDataSet &qrl = *m_dm->QRL;
    // Starts from record 501, so that the return to record 1 afterwards is observable.
    qrl.MoveBy(500);
    int scrollsUnderHourglass = 0, scrolls = 0;
    // Counts every scroll, and separately those made while a wait cursor is overriding.
    qrl.SetAfterScroll([&](TDataSet &) {
        ++scrolls;
        scrollsUnderHourglass += QApplication::overrideCursor() != nullptr
                                 && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    CopyVisibleColumns(qrl, allColumns(qrl));
    qrl.SetAfterScroll(nullptr);

    QVERIFY(m_messages->shown.isEmpty());
    QCOMPARE(m_clipboard->operations.size(), 2);
    QCOMPARE(m_clipboard->operations[0], QStringLiteral("clear"));
    const QString text = m_clipboard->text;
    // Rows end in a bare CR. Splitting leaves one empty last piece; the remaining 2563 lines are
    // the header plus 2562 records, each with 40 tabs for 41 columns.
    QVERIFY(!text.contains(QLatin1Char('\n')));
    QVERIFY(text.endsWith(QLatin1Char('\r')));
    QStringList lines = text.split(QLatin1Char('\r'));
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), 2563);
    for (const QString &line : std::as_const(lines))
        QCOMPARE(line.count(QLatin1Char('\t')), 40);
    // The header, then the rows in the query's order (by SchoolName).
    QVERIFY(lines[0].startsWith(QStringLiteral("SchoolNumber\tSchoolName\t")));
    qrl.MoveBy(41);
    QStringList cells;
    for (int f = 0; f < qrl.FieldCount(); ++f)
        cells << StripBrackets(qrl.Fields(f)->DisplayText());
    QCOMPARE(lines[42], cells.join(QLatin1Char('\t')));
    qrl.First();

    // Walked under the hourglass, which is gone afterwards; the query
    // stands on its first school.
    QVERIFY(scrollsUnderHourglass >= 2561);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(qrl.RecNo(), 1);
    QVERIFY(!qrl.ControlsDisabled());
}

void MainformActionsTest::gridCopyWithEveryColumnHidden()
{
    // With no columns, the text is only the header's terminating CR and no message appears.
    CopyVisibleColumns(*m_dm->QRL, {});
    QCOMPARE(m_clipboard->text, QStringLiteral("\r"));
    QVERIFY(m_messages->shown.isEmpty());
}

void MainformActionsTest::gridCopyStripsBracketsAndFlattensValues()
{
    // The name has a bracketed word and a tab, and the street has a CRLF inside it.
    auto ds = oneSchool({"Kowhai [North]\tSchool", "12 Main\r\nRoad", "", "Nelson"});
    ds->Next(); // the copy starts from the first record wherever the dataset stands
    CopyVisibleColumns(*ds, {{QStringLiteral("SchoolName"), QStringLiteral("School Name")},
                             {QStringLiteral("Street"), QStringLiteral("Street")}});
    // Brackets are removed, the tab becomes a space and the CRLF becomes two spaces; the titles
    // form the header.
    QCOMPARE(m_clipboard->text, QStringLiteral("School Name\tStreet\rKowhai North School\t12 Main  Road\r"));
    // The address copy of the same record keeps its brackets.
    CopyPhysicalAddress(*ds);
    QVERIFY(m_clipboard->text.startsWith(QStringLiteral("12 Main\r\nRoad\r\n")));
    // The sixth value is PostalAddress1; the empty remaining postal lines still produce three
    // CRLFs, and the bracket is kept.
    CopyPostalAddress(*oneSchool({"", "", "", "", "", "[PO] Box 5"}));
    QCOMPARE(m_clipboard->text, QStringLiteral("[PO] Box 5\r\n\r\n\r\n"));
}

void MainformActionsTest::gridCopyWithNoRecords()
{
    TDataSet &qrl = *m_dm->QRL;
    // No matching record gives an information message and leaves the clipboard untouched.
    qrl.SetFilter(QStringLiteral("SchoolName = 'no such school'"));
    qrl.SetFiltered(true);
    QCOMPARE(qrl.RecordCount(), 0);
    CopyVisibleColumns(qrl, allColumns(qrl));
    QCOMPARE(shownTexts(*m_messages), QStringList{QStringLiteral("Oops! No records to copy ")});
    QCOMPARE(m_messages->shown[0].kind, MessageService::Information);
    QVERIFY(m_clipboard->operations.isEmpty());
}

void MainformActionsTest::gridCopyOfClosedDataset()
{
    // A closed dataset produces neither a message nor any clipboard operation.
    auto ds = oneSchool({"Kowhai"});
    ds->Close();
    CopyVisibleColumns(*ds, allColumns(*ds));
    QVERIFY(m_messages->shown.isEmpty());
    QVERIFY(m_clipboard->operations.isEmpty());
}

void MainformActionsTest::gridCopyProblemKeepsPartialText()
{
    TDataSet &qrl = *m_dm->QRL;
    // "Vanished" is not a field. The header is still written, along with the first record's
    // SchoolNumber and a tab. The copy then stops, keeps that partial text, shows its message
    // without the hourglass, re-enables controls and clears the override cursor.
    CopyVisibleColumns(qrl, {{QStringLiteral("SchoolNumber"), QStringLiteral("School Number")},
                             {QStringLiteral("Vanished"), QStringLiteral("Vanished")}});
    QCOMPARE(shownTexts(*m_messages), QStringList{QStringLiteral("Problem encountered ")});
    QCOMPARE(m_messages->shown[0].kind, MessageService::Information);
    QVERIFY(!m_messages->shown[0].hourglass);
    QCOMPARE(m_clipboard->text, QStringLiteral("School Number\tVanished\r") + qrl.FieldByName(QStringLiteral("SchoolNumber"))->DisplayText()
                                    + QLatin1Char('\t'));
    QVERIFY(!qrl.ControlsDisabled());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(MainformActionsTest)
#include "tst_mainformactions.moc"
