// The texts the main window hands out: version numbers and launch methods,
// the map request, the address copies, the web-link decision and the title.
#include "RecordText.h"
#include "VersionTitle.h"

#include "DataSet.h"

#include <QUrlQuery>
#include <QtTest>

#include <memory>

namespace {

// One school row's strings in field order, with the postal code as a float to match the ftSingle
// field.
struct School
{
    const char *name, *street, *suburb, *city, *territory;
    const char *postal1, *postal2, *postal3;
    float postalCode;
};

// Builds and opens an in-memory dataset with eight string fields and a PostalCode number; the
// tests read the first record straight after, then move with Next.
std::unique_ptr<TMemDataSet> schools(const QList<School> &rows)
{
    auto ds = std::make_unique<TMemDataSet>();
    // The field order here fixes the order of the values in each AppendRecordValues list below.
    for (const char *f : {"SchoolName", "Street", "Suburb", "City", "Territorial_Authority", "PostalAddress1",
                          "PostalAddress2", "PostalAddress3"})
        ds->AddField(QLatin1String(f), ftString, 255);
    ds->AddField(QStringLiteral("PostalCode"), ftSingle);
    for (const School &r : rows)
        ds->AppendRecordValues({QString::fromUtf8(r.name), QString::fromUtf8(r.street), QString::fromUtf8(r.suburb),
                                QString::fromUtf8(r.city), QString::fromUtf8(r.territory),
                                QString::fromUtf8(r.postal1), QString::fromUtf8(r.postal2),
                                QString::fromUtf8(r.postal3), r.postalCode});
    ds->Open();
    return ds;
}

} // namespace

// Logic only, with no widgets; several slots build a fresh dataset each time with schools().
class RecordTextTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each slot, undoing the locales set by versionReadsTheSameInEveryLocale.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void trimDropsBlanksAndControls();
    void launchMethodByVersion_data();
    void launchMethodByVersion();
    void versionReadsTheSameInEveryLocale();
    void placeTextKeepsThreeSpaces();
    void mapRequestEncodesThePlace_data();
    void mapRequestEncodesThePlace();
    void addressCopies();
    void webLinkDecision_data();
    void webLinkDecision();
    void title();
};

// Leading and trailing blanks and control characters go, including the trailing \x01, while the
// inner double space stays.
void RecordTextTest::trimDropsBlanksAndControls()
{
    QCOMPARE(TrimText(QStringLiteral(" \t\r\n x  y\x01 ")), QStringLiteral("x  y"));
    QCOMPARE(TrimText(QStringLiteral("\x7f")), QStringLiteral("\x7f")); // DEL is no blank
    QCOMPARE(TrimText(QString()), QString());
}

// The limit is 6.1 compared as a decimal: 6.10 equals 6.1 and gives Browser, while 6.11 is above
// it and gives Chooser. Comma decimals, two dots, inf and nan give no number at all.
void RecordTextTest::launchMethodByVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("method"); // -1: not a number

    const int browser = int(TLaunchMethod::Browser), chooser = int(TLaunchMethod::Chooser);
    QTest::newRow("6.1 is the limit") << "6.1" << browser;
    QTest::newRow("6.3") << "6.3" << chooser;
    QTest::newRow("6.0") << "6.0" << browser;
    QTest::newRow("whole number") << "12" << chooser;
    QTest::newRow("6.10 is 6.1") << "6.10" << browser;
    QTest::newRow("6.11") << "6.11" << chooser;
    QTest::newRow("surrounding blanks") << " 6.1 " << browser;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("words") << "unknown" << -1;
    QTest::newRow("comma decimal") << "6,3" << -1;
    QTest::newRow("two dots") << "6.1.0" << -1;
    QTest::newRow("infinity") << "inf" << -1;
    QTest::newRow("not a number") << "nan" << -1;
}

void RecordTextTest::launchMethodByVersion()
{
    QFETCH(QString, version);
    QFETCH(int, method);
    const std::optional<TLaunchMethod> m = LaunchMethodFor(version);
    // A missing result is mapped to -1 so it can sit in the same int column as the two methods.
    QCOMPARE(m ? int(*m) : -1, method);
}

// Regional settings with a decimal comma do not change how the system's
// version reads.
void RecordTextTest::versionReadsTheSameInEveryLocale()
{
    // German and French use a decimal comma, yet "6.3" still reads as 6.3 and "6,3" is still
    // rejected, so parsing does not follow the default locale.
    for (const char *name : {"de_DE", "fr_FR", "en_NZ"}) {
        QLocale::setDefault(QLocale(QLatin1String(name)));
        QCOMPARE(VersionNumber(QStringLiteral("6.3")), std::optional<double>(6.3));
        QCOMPARE(LaunchMethodFor(QStringLiteral("6.1")), std::optional<TLaunchMethod>(TLaunchMethod::Browser));
        QVERIFY(!VersionNumber(QStringLiteral("6,3")));
    }
}

// Four trimmed parts are joined by single spaces, and an empty part still adds its separator: the
// empty third part leaves two spaces, and an all-empty row gives just three.
void RecordTextTest::placeTextKeepsThreeSpaces()
{
    auto ds = schools({{" Kowhai School ", "12 Main Road ", "", "\tNelson", "", "", "", "", 0},
                       {"", "", "", "", "", "", "", "", 0}});
    QCOMPARE(MapPlaceText(*ds), QStringLiteral("Kowhai School 12 Main Road  Nelson"));
    ds->Next();
    QCOMPARE(MapPlaceText(*ds), QStringLiteral("   "));
}

void RecordTextTest::mapRequestEncodesThePlace_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<QByteArray>("encoded");

    // Spaces become %20, not +; &, #, ', + and = are percent-encoded so they stay inside q; and
    // non-ASCII goes as UTF-8 bytes, for example Ā as %C4%80.
    QTest::newRow("spaces") << "Kowhai School 12 Main Road  Nelson"
                            << QByteArray("https://www.google.com/maps?q=Kowhai%20School%2012%20Main%20Road%20%20Nelson");
    QTest::newRow("ampersand and hash") << "St Mary's & St John #2"
                                        << QByteArray("https://www.google.com/maps?q=St%20Mary%27s%20%26%20St%20John%20%232");
    QTest::newRow("plus and equals") << "a+b=c" << QByteArray("https://www.google.com/maps?q=a%2Bb%3Dc");
    QTest::newRow("macron") << QString::fromUtf8("\xc4\x80whina") << QByteArray("https://www.google.com/maps?q=%C4%80whina");
}

void RecordTextTest::mapRequestEncodesThePlace()
{
    QFETCH(QString, place);
    QFETCH(QByteArray, encoded);
    const QUrl url = MapRequest(place);
    QVERIFY(url.isValid());
    QCOMPARE(url.toEncoded(), encoded);
    QCOMPARE(url.path(), QStringLiteral("/maps"));
    // Decoding q gives back the exact place text, so the encoding loses nothing.
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), place);
}

void RecordTextTest::addressCopies()
{
    auto ds = schools({{"Kowhai School", " 12 [Main] Road", "Stoke ", "Nelson", "Nelson City",
                        "PO Box 5 ", "", " Nelson", 7011}});
    // Each of the postal lines is trimmed and joined by CR LF; the empty second line stays as a
    // blank line, and the code 7011 prints with no decimals.
    QCOMPARE(PostalAddressText(*ds), QStringLiteral("PO Box 5\r\n\r\nNelson\r\n7011"));
    // Unlike the grid copy, brackets stay in the street text; only the surrounding blanks are
    // trimmed.
    QCOMPARE(PhysicalAddressText(*ds), QStringLiteral("12 [Main] Road\r\nStoke\r\nNelson\r\nNelson City"));
}

void RecordTextTest::webLinkDecision_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("action");

    // Ctrl decides: without it the result is None whatever the text. With it, blank or empty text
    // gives NoAddress, and Shift makes no difference.
    QTest::newRow("no Ctrl") << int(Qt::NoModifier) << "www.school.nz" << int(TWebLinkAction::None);
    QTest::newRow("Shift only") << int(Qt::ShiftModifier) << "www.school.nz" << int(TWebLinkAction::None);
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << "www.school.nz" << int(TWebLinkAction::Follow);
    QTest::newRow("Ctrl and Shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << "x.nz"
                                    << int(TWebLinkAction::Follow);
    QTest::newRow("Ctrl, empty") << int(Qt::ControlModifier) << "" << int(TWebLinkAction::NoAddress);
    QTest::newRow("Ctrl, blanks") << int(Qt::ControlModifier) << "  \t" << int(TWebLinkAction::NoAddress);
    QTest::newRow("no Ctrl, empty") << int(Qt::NoModifier) << "" << int(TWebLinkAction::None);
}

void RecordTextTest::webLinkDecision()
{
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, action);
    QCOMPARE(int(WebLinkActionFor(Qt::KeyboardModifiers(modifiers), text)), action);
    // Only a followed link builds a URL; a bare host name gets the http scheme.
    if (action == int(TWebLinkAction::Follow))
        QCOMPARE(WebLinkUrl(text).scheme(), QStringLiteral("http"));
}

void RecordTextTest::title()
{
    const TVersionNumbers v = GetVersionNumbers();
    // The four numbers come from the build's version data, so this row checks those exact values.
    QCOMPARE(QList<int>({v.Major, v.Minor, v.Release, v.Build}), QList<int>({2022, 4, 1, 17}));
    QCOMPARE(MainformTitle(), QStringLiteral("WV Scolindex version 2022.4.1  (Build 17)"));
    // The version text joins three numbers with dots, then two spaces, then the build in
    // parentheses.
    QCOMPARE(GetVersionText({1, 0, 0, 0}), QStringLiteral("1.0.0  (Build 0)"));
}

QTEST_APPLESS_MAIN(RecordTextTest)
#include "tst_recordtext.moc"
