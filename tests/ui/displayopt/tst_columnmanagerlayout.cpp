// The column manager's arithmetic: row texts and widths, the height rule and
// where the dialog stands on a monitor, tall or short.
#include "ColumnManagerLayout.h"

#include <QtTest>

using namespace ColumnManagerLayout;

class ColumnManagerLayoutTest : public QObject
{
    Q_OBJECT
private slots:
    void rowText_data();
    void rowText();
    void widthAndHeight();
    void vertical_data();
    void vertical();
};

void ColumnManagerLayoutTest::rowText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "School Name" << "School Name";
    QTest::newRow("one break") << "Roll\r\nTotal" << "Roll Total";
    QTest::newRow("only the first break") << "A\r\nB\r\nC" << "A B\r\nC";
    QTest::newRow("bare LF stays") << "A\nB" << "A\nB";
    QTest::newRow("empty") << "" << "";
}

void ColumnManagerLayoutTest::rowText()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(RowText(title), expected);
}

void ColumnManagerLayoutTest::widthAndHeight()
{
    // The longest title of the directory's grid widens the text column.
    QCOMPARE(TextWidth(QStringLiteral("International Students Roll")), 162);
    QCOMPARE(TextWidth(QString()), 0);
    QCOMPARE(DialogHeight(20, 17, 41), 827);
    QCOMPARE(DialogHeight(20, 17, 0), 130);
}

void ColumnManagerLayoutTest::vertical_data()
{
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("limited");

    const QRect tall(0, 0, 1920, 1200);
    QTest::newRow("tall monitor: centred, height kept") << tall << tall << 827 << 186 << 827;
    QTest::newRow("odd remainder halves toward zero") << tall << tall << 828 << 186 << 828;
    QTest::newRow("task bar below, still clear of it")
        << tall << QRect(0, 0, 1920, 1160) << 827 << 186 << 827;
    // The original put the top above the screen (h(720 - 827) = -53).
    const QRect small(0, 0, 1280, 720);
    QTest::newRow("short monitor: limited, at the top") << small << small << 827 << 0 << 720;
    QTest::newRow("short monitor with a top bar")
        << small << QRect(0, 28, 1280, 692) << 827 << 28 << 692;
    QTest::newRow("exactly the available height") << small << small << 720 << 0 << 720;
    QTest::newRow("would run under the task bar: centred in the free area")
        << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1040) << 1030 << 5 << 1030;
    // The rule leaves the monitor's own top out; a monitor below the
    // primary one would get the dialog on the primary, so it is centred on
    // its own free area instead.
    QTest::newRow("monitor below the primary")
        << QRect(0, 1080, 1920, 1080) << QRect(0, 1080, 1920, 1080) << 827 << 1080 + 126 << 827;
    QTest::newRow("monitor above the primary")
        << QRect(0, -900, 1600, 900) << QRect(0, -900, 1600, 900) << 827 << -900 + 36 << 827;
    QTest::newRow("no available area known: the monitor") << tall << QRect() << 827 << 186 << 827;
}

void ColumnManagerLayoutTest::vertical()
{
    QFETCH(QRect, monitor);
    QFETCH(QRect, available);
    QFETCH(int, height);
    QFETCH(int, top);
    QFETCH(int, limited);
    const Vertical v = PlaceVertically(monitor, available, height);
    QCOMPARE(v.top, top);
    QCOMPARE(v.height, limited);
}

QTEST_APPLESS_MAIN(ColumnManagerLayoutTest)
#include "tst_columnmanagerlayout.moc"
