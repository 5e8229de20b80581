// A shaped button standing at an angle and turning by itself: the angle's
// range, the turned window's size and place, resizes from outside, the
// caption and gradient that turn along, and the rotate timer's thread.
#include <IARotateTimer.h>
#include <IAeverButton.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTest>

#include <atomic>
#include <cmath>

using namespace IAever;

namespace {

// Counts rotation ticks sent to it.
class TickCounter : public QObject
{
public:
    int ticks = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == TiaRotateTimer::TickEvent()) {
            ++ticks;
            return true;
        }
        return QObject::event(e);
    }
};

// Where a point of the unturned button shows on the parent.
QPointF OnParent(const TIAeverButton *b, QPoint point)
{
    const double a = b->ButtonAngle() * M_PI / 1800;
    const double x = point.x() - b->ButtonWidth() / 2.0;
    const double y = point.y() - b->ButtonHeight() / 2.0;
    const QRect w = b->geometry();
    return QPointF(w.x() + w.width() / 2.0 + x * std::cos(a) + y * std::sin(a),
                   w.y() + w.height() / 2.0 - x * std::sin(a) + y * std::cos(a));
}

} // namespace

class TestRotation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void angleIsKeptInRange_data();
    void angleIsKeptInRange();
    void quarterTurnSwapsTheWindowsSides();
    void outsideResizeOfATurnedButton();
    void halfQuarterTurnMakesASquareWindow();
    void rotationPointStaysInPlace_data();
    void rotationPointStaysInPlace();
    void turnsAboutItsCentreWhenFixed();
    void captionAndGradientTurnAlong();
    void buttonWidthResizesTheTurnedWindow();
    void positionGivenWhileLoadingWins();

    void rotatedKeepsTurning();
    void newPaceAppliesAtOnce();
    void pausedThreadEndsWithoutATick();
    void threadNeverStartedEndsAtOnce();
    void destroyingWhileATickWaitsDoesNotHang();

private:
    QWidget *form = nullptr;
    TIAeverButton *button = nullptr;
};

void TestRotation::init()
{
    form = new QWidget;
    form->resize(400, 300);
    button = new TIAeverButton(form);
    button->setGeometry(150, 120, 44, 23);
    button->setText("OK");
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestRotation::cleanup()
{
    delete form;
    form = nullptr;
    button = nullptr;
}

void TestRotation::angleIsKeptInRange_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("stored");
    QTest::newRow("1900") << 1900 << -1700;
    QTest::newRow("-1800") << -1800 << 1800;
    QTest::newRow("1800") << 1800 << 1800;
    QTest::newRow("-3700") << -3700 << -100;
}

void TestRotation::angleIsKeptInRange()
{
    QFETCH(int, angle);
    QFETCH(int, stored);
    button->SetButtonAngle(angle);
    QCOMPARE(button->ButtonAngle(), stored);
}

void TestRotation::quarterTurnSwapsTheWindowsSides()
{
    button->SetButtonAngle(900);
    QCOMPARE(button->size(), QSize(23, 44));
    QCOMPARE(button->ButtonWidth(), 44);
    QCOMPARE(button->ButtonHeight(), 23);
    QCOMPARE(button->Face().size(), QSize(23, 44));
    QCOMPARE(button->mask().boundingRect().size(), QSize(23, 44));
    button->SetButtonAngle(0);
    QCOMPARE(button->size(), QSize(44, 23));
}

void TestRotation::outsideResizeOfATurnedButton()
{
    button->SetButtonAngle(900);
    button->resize(30, 60);
    QCOMPARE(button->ButtonWidth(), 60);
    QCOMPARE(button->ButtonHeight(), 30);
    QCOMPARE(button->size(), QSize(30, 60));
    QCOMPARE(button->Face().size(), QSize(30, 60));

    // Unturned, the button simply takes the new size.
    button->SetButtonAngle(0);
    QCOMPARE(button->size(), QSize(60, 30));
    button->resize(50, 20);
    QCOMPARE(button->ButtonWidth(), 50);
    QCOMPARE(button->ButtonHeight(), 20);
}

void TestRotation::halfQuarterTurnMakesASquareWindow()
{
    button->SetButtonWidth(40);
    button->SetButtonHeight(20);
    QCOMPARE(button->size(), QSize(40, 20));
    button->SetButtonAngle(450);
    QCOMPARE(button->size(), QSize(42, 42));

    // Resized from outside at 45 degrees, the button scales to fit.
    button->resize(84, 50);
    QCOMPARE(button->ButtonWidth(), 79);
    QCOMPARE(button->ButtonHeight(), 40);
    QCOMPARE(button->size(), QSize(84, 84));
}

void TestRotation::rotationPointStaysInPlace_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("angle");
    QTest::newRow("corner, 30 degrees") << QPoint(0, 0) << 300;
    QTest::newRow("inside, 90 degrees") << QPoint(10, 5) << 900;
    QTest::newRow("outside, -135 degrees") << QPoint(60, 40) << -1350;
}

void TestRotation::rotationPointStaysInPlace()
{
    QFETCH(QPoint, point);
    QFETCH(int, angle);
    button->SetRotationPointX(point.x());
    button->SetRotationPointY(point.y());
    const QPointF before = OnParent(button, point);
    for (int step = 1; step <= 3; ++step) {
        button->SetButtonAngle(angle * step / 3);
        const QPointF after = OnParent(button, point);
        QVERIFY2(std::fabs(after.x() - before.x()) <= 2 && std::fabs(after.y() - before.y()) <= 2,
                 qPrintable(QString("step %1: (%2, %3) moved to (%4, %5)")
                                .arg(step).arg(before.x()).arg(before.y())
                                .arg(after.x()).arg(after.y())));
    }
}

void TestRotation::turnsAboutItsCentreWhenFixed()
{
    button->SetRotationPointX(0);
    button->SetRotationCenterFixed(true);
    const QPointF centre = QRectF(button->geometry()).center();
    for (int angle : {300, 900, 1500, -600}) {
        button->SetButtonAngle(angle);
        const QPointF now = QRectF(button->geometry()).center();
        QVERIFY(std::fabs(now.x() - centre.x()) <= 1.5 && std::fabs(now.y() - centre.y()) <= 1.5);
    }
    // Setting the rotation point gives up the centre.
    button->SetRotationPointY(3);
    QVERIFY(!button->RotationCenterFixed());
}

void TestRotation::captionAndGradientTurnAlong()
{
    button->SetCaptionAngle(100);
    button->SetButtonAngle(900);
    QCOMPARE(button->CaptionAngle(), 100); // stays level on the screen

    button->SetCaptionFixed(true);
    button->SetGradientFixed(true);
    button->SetButtonAngle(1500);
    QCOMPARE(button->CaptionAngle(), 700);
    QCOMPARE(button->GradientAngle(), 1050);
    button->SetButtonAngle(-1500); // through 180: both wrap the same way
    QCOMPARE(button->CaptionAngle(), -2300 + 3600);
    QCOMPARE(button->GradientAngle(), -1950 + 3600);
}

void TestRotation::buttonWidthResizesTheTurnedWindow()
{
    button->SetButtonAngle(900);
    const QPoint topLeft = button->pos();
    button->SetButtonWidth(60);
    QCOMPARE(button->size(), QSize(23, 60));
    QCOMPARE(button->pos(), topLeft);
    QCOMPARE(button->mask().boundingRect().size(), QSize(23, 60));
}

void TestRotation::positionGivenWhileLoadingWins()
{
    // A form sets up a turned button: the window's place first, then the
    // angle. Turning about the rotation point moves the window meanwhile,
    // but once loaded it stands where the form put it.
    auto *b = new TIAeverButton(form);
    b->setGeometry(40, 50, 44, 23);
    b->SetButtonAngle(900);
    QVERIFY(b->pos() != QPoint(40, 50));
    b->Loaded();
    QCOMPARE(b->pos(), QPoint(40, 50));
    QCOMPARE(b->size(), QSize(23, 44));

    // Loaded, a turn moves the window to keep the rotation point.
    b->SetButtonAngle(0);
    QVERIFY(b->pos() != QPoint(40, 50));
}

void TestRotation::rotatedKeepsTurning()
{
    TiaRotateTimer *timer = button->RotatedTimer();
    timer->UseManualClock();
    button->SetRotatedTime(10);
    button->SetRotatedAngle(100);
    button->SetRotated(true);
    for (int turn = 1; turn <= 3; ++turn) {
        timer->AdvanceClock(10);
        QTRY_COMPARE(button->ButtonAngle(), 100 * turn);
    }
    timer->AdvanceClock(9); // not yet due
    QCoreApplication::processEvents();
    QCOMPARE(button->ButtonAngle(), 300);
    button->SetRotated(false);
    timer->AdvanceClock(1000);
    QCoreApplication::processEvents();
    QCOMPARE(button->ButtonAngle(), 300);
}

void TestRotation::newPaceAppliesAtOnce()
{
    TiaRotateTimer *timer = button->RotatedTimer();
    timer->UseManualClock();
    button->SetRotatedTime(60000);
    button->SetRotated(true);
    timer->AdvanceClock(59990);
    QCoreApplication::processEvents();
    QCOMPARE(button->ButtonAngle(), 0);
    // The sleep starts over with the new pace: due 10 from now, not at 60000.
    button->SetRotatedTime(10);
    timer->AdvanceClock(10);
    QTRY_VERIFY(button->ButtonAngle() != 0);
}

void TestRotation::pausedThreadEndsWithoutATick()
{
    TickCounter target;
    auto *timer = new TiaRotateTimer(&target, 100);
    timer->UseManualClock();
    timer->Resume();
    QVERIFY(timer->isRunning());
    timer->AdvanceClock(50);
    timer->Pause(); // in the middle of its sleep
    timer->AdvanceClock(1000);
    delete timer;
    QCoreApplication::processEvents();
    QCOMPARE(target.ticks, 0);

    // The same through a button.
    button->RotatedTimer()->UseManualClock();
    button->SetRotatedTime(100);
    button->SetRotated(true);
    button->RotatedTimer()->AdvanceClock(50);
    button->SetRotated(false);
    button->RotatedTimer()->AdvanceClock(1000);
    QCoreApplication::processEvents();
    QCOMPARE(button->ButtonAngle(), 0);
    delete button;
    button = nullptr;
}

void TestRotation::threadNeverStartedEndsAtOnce()
{
    TickCounter target;
    auto *timer = new TiaRotateTimer(&target, 10);
    QVERIFY(timer->Paused());
    QVERIFY(!timer->isRunning());
    delete timer;
    QCOMPARE(target.ticks, 0);
}

namespace {

// Until the thread blocks in a tick call: the call can only be served by
// this thread's events, which are not processed meanwhile.
bool BlockedInTick(const TiaRotateTimer &timer)
{
    const QDeadlineTimer guard(30000); // a broken timer fails, never hangs
    while (!timer.TickWaiting()) {
        if (guard.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace

void TestRotation::destroyingWhileATickWaitsDoesNotHang()
{
    // With no pause at all every tick is due at once.
    TickCounter target;
    auto *timer = new TiaRotateTimer(&target, 0);
    timer->UseManualClock();
    timer->Resume();
    QTRY_VERIFY(target.ticks > 5);
    QVERIFY(BlockedInTick(*timer));
    delete timer;
    const int ticks = target.ticks;
    QCoreApplication::processEvents();
    QCOMPARE(target.ticks, ticks); // nothing arrives after the end

    button->RotatedTimer()->UseManualClock();
    button->SetRotatedTime(0);
    button->SetRotatedAngle(10);
    button->SetRotated(true);
    QTRY_VERIFY(button->ButtonAngle() != 0);
    QVERIFY(BlockedInTick(*button->RotatedTimer()));
    delete button;
    button = nullptr;
}

QTEST_MAIN(TestRotation)
#include "tst_decor_rotation.moc"
