// Placement arithmetic of the window toggles and of centring on a monitor.
#include "WindowPlacement.h"

#include <QtTest>

class WindowPlacementTest : public QObject
{
    Q_OBJECT
private slots:
    void halfTruncatesTowardZero();
    void centredLeft_data();
    void centredLeft();
    void nearestMonitor_data();
    void nearestMonitor();
    void heightToggle();
    void widthToggle();
    void leftMonitorIsCentred();
};

void WindowPlacementTest::halfTruncatesTowardZero()
{
    // Truncation toward zero shows only in the negative cases. An arithmetic right shift would
    // give -3 for -5 and -1 for -1, where these expect -2 and 0.
    QCOMPARE(Half(5), 2);
    QCOMPARE(Half(-5), -2);
    QCOMPARE(Half(0), 0);
    QCOMPARE(Half(-1), 0);
}

void WindowPlacementTest::centredLeft_data()
{
    QTest::addColumn<QRect>("monitor");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("expected");

    // Three monitors side by side: the primary at the origin, one to its right starting at x 1920,
    // and one to its left covering x -1280 to -1.
    const QRect primary(0, 0, 1920, 1080), right(1920, 0, 1280, 1024), leftOf(-1280, 0, 1280, 1024);
    // The window's left is the monitor's left plus Half of the monitor width minus Half of the
    // window width, so 0 + 960 - 957 = 3. The left of 100 plays no part in this row.
    QTest::newRow("primary") << primary << 1914 << 100 << 3;
    // Half(801) is 400, so 960 - 400 = 560.
    QTest::newRow("primary, odd width") << primary << 801 << 0 << 560;
    // On the right monitor the offset starts from its own left edge: 1920 + 640 - 400 = 2160.
    QTest::newRow("monitor to the right") << right << 800 << 2000 << 1920 + 640 - 400;
    QTest::newRow("negative left, monitor at 0") << primary << 801 << -10 << -(960 + 400);
    QTest::newRow("negative left, monitor to the right") << right << 800 << -10 << 1920 - 640 - 400;
    QTest::newRow("negative left, monitor to the left") << leftOf << 801 << -500 << -(640 + 400);
    QTest::newRow("left 0 on a monitor to the left") << leftOf << 800 << 0 << 640 - 400;
    // Half(1367) = 683 and Half(5) = 2, giving 681.
    QTest::newRow("odd monitor width") << QRect(0, 0, 1367, 768) << 5 << 0 << 683 - 2;
    // Nothing is clamped: 960 - 1000 = -40 puts the window's left edge off the monitor.
    QTest::newRow("window wider than monitor") << primary << 2000 << 0 << -40;
}

void WindowPlacementTest::centredLeft()
{
    QFETCH(QRect, monitor);
    QFETCH(int, width);
    QFETCH(int, left);
    QFETCH(int, expected);
    QCOMPARE(CentredLeft(monitor, width, left), expected);
}

void WindowPlacementTest::nearestMonitor_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside the first") << QPoint(10, 10) << 0;
    // x 1920 already lies outside the first monitor, whose last column is 1919, so the point
    // belongs to the second. Likewise, x -1 is the last column of the left monitor.
    QTest::newRow("inside the second") << QPoint(1920, 500) << 1;
    QTest::newRow("inside the left one") << QPoint(-1, 0) << 2;
    // A point outside every monitor gets the nearest one. Here y 1100 lies below the second
    // monitor's last row, 1023.
    QTest::newRow("below the second") << QPoint(2500, 1100) << 1;
    QTest::newRow("far above the first") << QPoint(100, -5000) << 0;
    QTest::newRow("far left") << QPoint(-5000, 300) << 2;
}

void WindowPlacementTest::nearestMonitor()
{
    QFETCH(QPoint, point);
    QFETCH(int, expected);
    const QList<QRect> monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024), QRect(-1280, 0, 1280, 1024)};
    QCOMPARE(NearestMonitor(monitors, point), expected);
    // With no monitors there is no index to return, and -1 stands for none.
    QCOMPARE(NearestMonitor({}, point), -1);
}

void WindowPlacementTest::heightToggle()
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect created(568, 294, 800, 530);
    // Going down keeps the left edge and the width, puts the top at the monitor's top and makes
    // the window 1034 high, 46 less than the 1080 monitor.
    const QRect down = ToggledHeight(created, true, screen, screen, created.height());
    QCOMPARE(down, QRect(568, 0, 800, 1034));
    // Up: the creation height, centred vertically on the monitor under the
    // cursor; a manual resize in between is undone.
    const QRect resized(568, 0, 900, 700);
    // Half(1080 - 530) = 275 gives the top. The 900 width from the resize is kept, and only the
    // height goes back to 530.
    QCOMPARE(ToggledHeight(resized, false, screen, screen, 530), QRect(568, 275, 900, 530));
    // The height comes from the window's monitor, the top from the cursor's.
    const QRect tall(1920, -200, 1080, 1920);
    // The cursor's monitor here is 1920 high and starts at y -200. The height stays 1034, taken
    // from the window's monitor, while the top becomes -200.
    QCOMPARE(ToggledHeight(created, true, screen, tall, 530), QRect(568, -200, 800, 1034));
    // Half(1390) = 695, and 695 - 200 gives a top of 495.
    QCOMPARE(ToggledHeight(created, false, screen, tall, 530), QRect(568, Half(1920 - 530) - 200, 800, 530));
}

void WindowPlacementTest::widthToggle()
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect created(568, 294, 800, 530);
    // Down spans the monitor width less 6 and centres the result: 960 - Half(1914) = 3. The top
    // and the height are untouched.
    QCOMPARE(ToggledWidth(created, false, true, screen, 800), std::optional<QRect>(QRect(3, 294, 1914, 530)));
    // Up restores the 800 width passed as the last argument and centres it: 960 - 400 = 560.
    QCOMPARE(ToggledWidth(QRect(3, 294, 1914, 530), false, false, screen, 800),
             std::optional<QRect>(QRect(560, 294, 800, 530)));
    // With the second argument true, no rectangle comes back, so the caller has nothing to apply.
    QCOMPARE(ToggledWidth(created, true, true, screen, 800), std::nullopt);
}

// A window at negative coordinates on a monitor left of the primary one,
// whose width equals the distance of its left edge from the origin, is
// centred on that monitor.
void WindowPlacementTest::leftMonitorIsCentred()
{
    const QRect left(-1600, 0, 1600, 900);
    const QRect window(-1500, 100, 700, 500);
    const std::optional<QRect> down = ToggledWidth(window, false, true, left, 700);
    QVERIFY(down);
    // 1600 - 6 = 1594, and -800 - Half(1594) = -800 - 797 = -1597.
    QCOMPARE(down->width(), 1594);
    QCOMPARE(down->left(), -1597);
    // QRect::center() averages the first and last columns: (-1600 + -1) / 2 truncates to -800.
    QCOMPARE(down->left() + down->width() / 2, left.center().x());
    const std::optional<QRect> up = ToggledWidth(*down, false, false, left, 700);
    // -800 - Half(700) = -1150. The window then covers -1150 to -451, and (-1601) / 2 is -800
    // again.
    QCOMPARE(up->left(), -800 - 350);
    QCOMPARE(up->center().x(), left.center().x());
}

// Only arithmetic on QRect and QPoint is tested, so the runner creates no application object.
QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
