// Folder placeholders: which are replaced, how separators collapse, and how
// environment values are trimmed.
#include "EnvStrings.h"

#include <QtTest>

// Data-driven tests: each *_data slot fills a table, and the matching slot runs every row through
// QFETCH.
class EnvStringsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void expand_data();
    void expand();
    void collapse_data();
    void collapse();
    void trimmedValue_data();
    void trimmedValue();
};

// Sets the environment that the expand rows read. The values carry blanks and a doubled leading
// backslash, so trimming and collapsing show in the expected results.
void EnvStringsTest::initTestCase()
{
    qputenv("USERPROFILE", "  /home/kiri\t");
    qputenv("HOMEDRIVE", "C:");
    qputenv("HOMESHARE", "\\\\files\\kiri\\");
    // Unset so that the undefined-variable row checks that an undefined variable expands to empty
    // text.
    qunsetenv("ALLUSERSPROFILE");
}

void EnvStringsTest::expand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("appPath");
    QTest::addColumn<QString>("expected");

    QTest::newRow("app path") << "%AppPath%" << "/opt/wv/" << "/opt/wv/";
    QTest::newRow("small letters") << "%apppath%WVQRL.FDB" << "/opt/wv/" << "/opt/wv/WVQRL.FDB";
    QTest::newRow("mixed letters") << "%APPPATH%x" << "/opt/wv/" << "/opt/wv/x";
    QTest::newRow("joined slash") << "%AppPath%/Sub" << "/opt/wv/" << "/opt/wv/Sub";
    QTest::newRow("joined backslash") << "%AppPath%\\Sub" << "C:\\WV\\" << "C:\\WV\\Sub";
    // Expansion also collapses doubled separators, so the leading pair of backslashes in the
    // network path ends up as one.
    QTest::newRow("network path") << "%AppPath%" << "\\\\server\\share\\wv\\" << "\\server\\share\\wv\\";
    QTest::newRow("every occurrence") << "%AppPath%a;%AppPath%b" << "/p/" << "/p/a;/p/b";
    QTest::newRow("trimmed variable") << "%UserProfile%/docs" << "/p/" << "/home/kiri/docs";
    // Both variables are joined first; then the doubled backslash at the start of HOMESHARE
    // collapses to one.
    QTest::newRow("two variables") << "%HOMEDRIVE%%HOMESHARE%x" << "/p/" << "C:\\files\\kiri\\x";
    QTest::newRow("undefined variable") << "[%ALLUSERSPROFILE%]" << "/p/" << "[]";
    // Only known placeholders are replaced; any other percent-delimited name stays as written.
    QTest::newRow("unknown placeholder") << "%WINDIR%\\x" << "/p/" << "%WINDIR%\\x";
    QTest::newRow("no placeholder") << "plain" << "/p/" << "plain";
}

void EnvStringsTest::expand()
{
    QFETCH(QString, text);
    QFETCH(QString, appPath);
    QFETCH(QString, expected);
    QCOMPARE(ExpandEnvStrings(text, appPath), expected);
}

void EnvStringsTest::collapse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Pairs collapse left to right without rescanning. Three backslashes become one from the first
    // pair plus the third, leaving two; four make two pairs, again leaving two.
    QTest::newRow("two") << "a\\\\b" << "a\\b";
    QTest::newRow("three") << "a\\\\\\b" << "a\\\\b";
    QTest::newRow("four") << "a\\\\\\\\b" << "a\\\\b";
    QTest::newRow("slashes") << "a//b///c" << "a/b//c";
    // Only a pair of the same separator collapses.
    QTest::newRow("mixed pair stays") << "a\\/b" << "a\\/b";
    QTest::newRow("single") << "\\a/b\\" << "\\a/b\\";
}

void EnvStringsTest::collapse()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CollapseDoubledSeparators(text), expected);
}

void EnvStringsTest::trimmedValue_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << QByteArray("  x y  ") << "x y";
    QTest::newRow("control characters") << QByteArray("\x01\tvalue\r\n\x1f") << "value";
    QTest::newRow("only blanks") << QByteArray(" \t ") << "";
}

// A scope guard unsets the variable even when QCOMPARE returns early. The check after the block
// then sees GetEnvStr give empty text for the unset variable.
void EnvStringsTest::trimmedValue()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    qputenv("SCOL_TEST_VALUE", value);
    {
        const auto unset = qScopeGuard([] { qunsetenv("SCOL_TEST_VALUE"); });
        QCOMPARE(GetEnvStr(QStringLiteral("SCOL_TEST_VALUE")), expected);
    }
    QCOMPARE(GetEnvStr(QStringLiteral("SCOL_TEST_VALUE")), QString());
}

// Builds the runner without creating a Qt application object, since these helpers need none.
QTEST_APPLESS_MAIN(EnvStringsTest)

#include "tst_envstrings.moc"
