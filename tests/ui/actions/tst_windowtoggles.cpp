// The window toggles on a real window over the offscreen platform's
// virtual screens (screens.json): a 1920 x 1080 primary monitor, one left
// of it and a tall one right of it; the cursor is moved with QCursor.
#include "MainformActions.h"

#include "FakeServices.h"
#include "Screens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <algorithm>

class WindowTogglesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { delete m_window; }

    void heightToggleOnPrimary();
    void widthToggleOnPrimary();
    void heightUpCentresOnCursorMonitor();
    void widthToggleLeavesMaximisedWindow();
    void leftMonitorCentres();
    void heightFromWindowMonitorTopFromCursorMonitor();

private:
    QWidget *m_window = nullptr;
};

void WindowTogglesTest::initTestCase()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 3);
    // The platform numbers its screens in an order of its own.
    QList<QRect> monitors = Screens().Monitors();
    std::sort(monitors.begin(), monitors.end(), [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
    QCOMPARE(monitors,
             QList<QRect>({QRect(-1600, 0, 1600, 900), QRect(0, 0, 1920, 1080), QRect(1920, -200, 1080, 1920)}));
}

void WindowTogglesTest::init()
{
    m_window = new QWidget;
    m_window->setGeometry(568, 294, 800, 530);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The toggles work on the outer rectangle, frame included; start from
    // an outer rectangle of 800 x 530 at 568, 294.
    const QMargins frame(m_window->geometry().left() - m_window->frameGeometry().left(),
                         m_window->geometry().top() - m_window->frameGeometry().top(),
                         m_window->frameGeometry().right() - m_window->geometry().right(),
                         m_window->frameGeometry().bottom() - m_window->geometry().bottom());
    m_window->setGeometry(QRect(568, 294, 800, 530).marginsRemoved(frame));
    QCOMPARE(m_window->frameGeometry(), QRect(568, 294, 800, 530));
    QCursor::setPos(QPoint(100, 100));
}

void WindowTogglesTest::heightToggleOnPrimary()
{
    QCOMPARE(Screens().Monitors().value(Screens().MonitorOf(m_window)), QRect(0, 0, 1920, 1080));
    ApplyHeightToggle(m_window, true, 530);
    QCOMPARE(m_window->frameGeometry(), QRect(568, 0, 800, 1034));
    ApplyHeightToggle(m_window, false, 530);
    QCOMPARE(m_window->frameGeometry(), QRect(568, 275, 800, 530));
}

void WindowTogglesTest::widthToggleOnPrimary()
{
    ApplyWidthToggle(m_window, true, 800);
    QCOMPARE(m_window->frameGeometry(), QRect(3, 294, 1914, 530));
    m_window->resize(m_window->width() + 200, m_window->height()); // undone by the way up
    ApplyWidthToggle(m_window, false, 800);
    QCOMPARE(m_window->frameGeometry(), QRect(560, 294, 800, 530));
}

void WindowTogglesTest::heightUpCentresOnCursorMonitor()
{
    ApplyHeightToggle(m_window, true, 530);
    QCursor::setPos(QPoint(2500, 1500)); // on the tall monitor right of the primary
    QCOMPARE(QCursor::pos(), QPoint(2500, 1500));
    ApplyHeightToggle(m_window, false, 530);
    QCOMPARE(m_window->frameGeometry(), QRect(568, (1920 - 530) / 2 - 200, 800, 530));
}

void WindowTogglesTest::widthToggleLeavesMaximisedWindow()
{
    m_window->showMaximized();
    QTRY_VERIFY(m_window->isMaximized());
    const QRect before = m_window->frameGeometry();
    ApplyWidthToggle(m_window, true, 800);
    QCOMPARE(m_window->frameGeometry(), before);
}

void WindowTogglesTest::leftMonitorCentres()
{
    m_window->move(-1500, 100);
    QCursor::setPos(QPoint(-800, 400));
    ApplyWidthToggle(m_window, true, 800);
    QCOMPARE(m_window->frameGeometry(), QRect(-1597, 100, 1594, 530));
    ApplyWidthToggle(m_window, false, 800);
    QCOMPARE(m_window->frameGeometry(), QRect(-1200, 100, 800, 530));
    QCOMPARE(m_window->frameGeometry().center().x(), QRect(-1600, 0, 1600, 900).center().x());
}

// The height comes from the monitor the window is on, the top from the
// monitor under the cursor (here through the screens stand-in).
void WindowTogglesTest::heightFromWindowMonitorTopFromCursorMonitor()
{
    FixedScreens screens({QRect(0, 0, 1920, 1080), QRect(1920, 40, 1280, 1024)}, QPoint(100, 100), 1);
    ApplyHeightToggle(m_window, true, 530);
    QCOMPARE(m_window->frameGeometry(), QRect(568, 0, 800, 1024 - 46));
    screens.cursor = QPoint(2000, 500);
    ApplyHeightToggle(m_window, false, 530);
    QCOMPARE(m_window->frameGeometry(), QRect(568, 40 + (1024 - 530) / 2, 800, 530));
}

QTEST_MAIN(WindowTogglesTest)
#include "tst_windowtoggles.moc"
