// The update control file's parser: good files, every kind of refusal, and
// random bytes, which it must refuse or read without harm.
#include "UpdateControlFile.h"

#include <QRandomGenerator>
#include <QtTest>

class UpdateControlFileTest : public QObject
{
    Q_OBJECT
private slots:
    void readsAnOffer();
    void toleratesCrLfBomAndUnknownNames();
    void refuses_data();
    void refuses();
    void randomBytes();
    void newerVersion_data();
    void newerVersion();
};

// Header lines are Name: value up to the first blank line; what follows becomes WhatsNew.
void UpdateControlFileTest::readsAnOffer()
{
    const TUpdateParse r = ParseUpdateControlFile("WV-Scolindex-Update: 1\n"
                                                  "Version: 2023.1.0.20\n"
                                                  "Date: 15/02/2023\n"
                                                  "Time: 09:30\n"
                                                  "Page: https://example.org/scolindex/download\n"
                                                  "\n"
                                                  "Faster quick find.\n"
                                                  "\tMaps open with \xc4\x81 macrons.\n"
                                                  "\n\n");
    QVERIFY2(r.Ok, qPrintable(r.Error));
    QCOMPARE(r.Offer.Version, QVersionNumber({2023, 1, 0, 20}));
    // The date field is read day first, as the expected QDate shows.
    QCOMPARE(r.Offer.Date, QDate(2023, 2, 15));
    QCOMPARE(r.Offer.Time, QTime(9, 30));
    QCOMPARE(r.Offer.Page, QUrl(QStringLiteral("https://example.org/scolindex/download")));
    // The tab that starts a note line is kept, while the trailing blank lines are dropped.
    QCOMPARE(r.Offer.WhatsNew, QString::fromUtf8("Faster quick find.\n\tMaps open with \xc4\x81 macrons."));
}

// Accepted together: a leading BOM, CRLF endings, names in any case, no space after the colon or a
// space before it, padding around the value, and an unknown name, which is ignored.
void UpdateControlFileTest::toleratesCrLfBomAndUnknownNames()
{
    const TUpdateParse r = ParseUpdateControlFile("\xef\xbb\xbfWV-Scolindex-Update: 1\r\n"
                                                  "version:2023.2\r\n"
                                                  "Mirror: https://elsewhere.example/\r\n"
                                                  "PAGE :  https://example.org/d  \r\n");
    QVERIFY2(r.Ok, qPrintable(r.Error));
    QCOMPARE(r.Offer.Version, QVersionNumber(2023, 2));
    // Date and notes are optional; when absent, they come back null and empty.
    QVERIFY(r.Offer.Date.isNull());
    QCOMPARE(r.Offer.WhatsNew, QString());
}

// Each row must be refused: a format number other than 1, missing or repeated fields, a version
// that is not up to four plain numbers within range, a Page that is not https or carries user
// info, impossible dates and times, a line without a colon, a bare CR, a body with NUL, escape or
// bad UTF-8 bytes, or more than 64 KiB in all.
void UpdateControlFileTest::refuses_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray head = "WV-Scolindex-Update: 1\n";
    const QByteArray page = "Page: https://example.org/d\n";
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("HTML error page") << QByteArray("<html><body>404</body></html>");
    QTest::newRow("other format version") << QByteArray("WV-Scolindex-Update: 2\nVersion: 1\n" + page);
    QTest::newRow("no version") << QByteArray(head + page);
    QTest::newRow("no page") << QByteArray(head + "Version: 2023.1\n");
    QTest::newRow("version with letters") << QByteArray(head + "Version: 2023.1b\n" + page);
    QTest::newRow("version of five parts") << QByteArray(head + "Version: 1.2.3.4.5\n" + page);
    QTest::newRow("version part too large") << QByteArray(head + "Version: 70000\n" + page);
    QTest::newRow("negative version") << QByteArray(head + "Version: -1\n" + page);
    QTest::newRow("two versions") << QByteArray(head + "Version: 1\nVersion: 2\n" + page);
    QTest::newRow("http page") << QByteArray(head + "Version: 1\nPage: http://example.org/d\n");
    QTest::newRow("page to run") << QByteArray(head + "Version: 1\nPage: file:///usr/bin/xterm\n");
    QTest::newRow("page with credentials") << QByteArray(head + "Version: 1\nPage: https://u:p@example.org/\n");
    QTest::newRow("bad date") << QByteArray(head + "Version: 1\nDate: 31/02/2023\n" + page);
    QTest::newRow("bad time") << QByteArray(head + "Version: 1\nTime: 25:00\n" + page);
    QTest::newRow("line without colon") << QByteArray(head + "Version 1\n" + page);
    // The NUL is appended on its own because a C string literal ends at its first NUL byte.
    QByteArray nul = head + "Version: 1\n" + page + "\nnew";
    nul.append('\0');
    QTest::newRow("NUL byte") << nul;
    QTest::newRow("not UTF-8") << QByteArray(head + "Version: 1\n" + page + "\n\xff\xfe");
    QTest::newRow("bare CR") << QByteArray(head + "Version: 1\r" + page);
    QTest::newRow("escape in notes") << QByteArray(head + "Version: 1\n" + page + "\n\x1b[31mred\n");
    // The 65536 x's alone reach 64 KiB, so the total is over the limit whatever the header adds.
    QTest::newRow("over 64 KiB") << QByteArray(head + "Version: 1\n" + page + "\n" + QByteArray(65536, 'x'));
}

void UpdateControlFileTest::refuses()
{
    QFETCH(QByteArray, bytes);
    const TUpdateParse r = ParseUpdateControlFile(bytes);
    QVERIFY(!r.Ok);
    QVERIFY(!r.Error.isEmpty());
}

void UpdateControlFileTest::randomBytes()
{
    // A fixed seed makes every run, and any failure, repeat the same inputs.
    QRandomGenerator rng(20221117);
    const QByteArray good = "WV-Scolindex-Update: 1\nVersion: 2023.1\nPage: https://example.org/d\n\nnotes\n";
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes;
        // Even rounds are pure noise of 0 to 299 bytes; odd rounds overwrite 1 to 3 bytes of a
        // good file.
        if (i % 2 == 0) {
            bytes.resize(int(rng.bounded(300)));
            for (char &c : bytes)
                c = char(rng.bounded(256));
        } else {
            // A good file with a few bytes changed.
            bytes = good;
            for (int k = int(rng.bounded(1, 4)); k > 0; --k)
                bytes[int(rng.bounded(bytes.size()))] = char(rng.bounded(256));
        }
        const TUpdateParse r = ParseUpdateControlFile(bytes);
        // Either outcome is fine, but an accepted file must still have an https Page, and a
        // refusal must give a reason.
        if (r.Ok)
            QCOMPARE(r.Offer.Page.scheme(), QStringLiteral("https"));
        else
            QVERIFY(!r.Error.isEmpty());
    }
}

void UpdateControlFileTest::newerVersion_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("newer");

    QTest::newRow("same") << "2022.4.1.17" << false;
    QTest::newRow("next build") << "2022.4.1.18" << true;
    QTest::newRow("older build") << "2022.4.1.16" << false;
    QTest::newRow("next year") << "2023" << true;
    QTest::newRow("short and older") << "2022.4" << false;
    QTest::newRow("minor above") << "2022.10" << true;
}

void UpdateControlFileTest::newerVersion()
{
    QFETCH(QString, offered);
    QFETCH(bool, newer);
    QCOMPARE(IsNewerVersion(QVersionNumber::fromString(offered), QVersionNumber({2022, 4, 1, 17})), newer);
}

// QTEST_APPLESS_MAIN makes no application object; the parser needs none.
QTEST_APPLESS_MAIN(UpdateControlFileTest)
#include "tst_updatecontrolfile.moc"
