/*
 * A worker thread that sleeps for Dtime milliseconds and then makes a blocking queued call to
 * DeliverTick in the user-interface thread, which sends the tick event to the button. All the
 * fields the thread reads are guarded by FLock. FWake is woken on every change of pause, pace,
 * clock or termination. FPace grows on each SetDtime, so a sleep can tell that its period was
 * replaced and start over without ticking.
 */
#include "IARotateTimer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

// The type is registered on the first call only; every later call returns that same type.
QEvent::Type TiaRotateTimer::TickEvent()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TiaRotateTimer::TiaRotateTimer(QObject *handle1, int dtime, QObject *parent)
    : QThread(parent), FHandle1(handle1), FDtime(dtime)
{
}

TiaRotateTimer::~TiaRotateTimer()
{
    Finish();
}

void TiaRotateTimer::Pause()
{
    QMutexLocker lock(&FLock);
    FPaused = true;
    FWake.wakeAll();
}

void TiaRotateTimer::Resume()
{
    {
        QMutexLocker lock(&FLock);
        if (FTerminated)
            return;
        FPaused = false;
        // The first manual-clock tick comes one full Dtime after resuming.
        FManualDue = FManualNow + FDtime;
        FWake.wakeAll();
    }
    // The thread is started lazily here, so a timer that is never resumed never runs a thread.
    if (!isRunning())
        start();
}

bool TiaRotateTimer::Paused() const
{
    QMutexLocker lock(&FLock);
    return FPaused;
}

void TiaRotateTimer::SetDtime(int dtime)
{
    QMutexLocker lock(&FLock);
    FDtime = dtime;
    ++FPace;
    FManualDue = FManualNow + dtime;
    FWake.wakeAll();
}

int TiaRotateTimer::Dtime() const
{
    QMutexLocker lock(&FLock);
    return FDtime;
}

void TiaRotateTimer::UseManualClock()
{
    QMutexLocker lock(&FLock);
    FManualClock = true;
    FManualDue = FManualNow + FDtime;
}

void TiaRotateTimer::AdvanceClock(int ms)
{
    QMutexLocker lock(&FLock);
    FManualNow += ms;
    FWake.wakeAll();
}

bool TiaRotateTimer::TickWaiting() const
{
    QMutexLocker lock(&FLock);
    return FTickWaiting;
}

void TiaRotateTimer::Finish()
{
    {
        QMutexLocker lock(&FLock);
        FTerminated = true;
        FWake.wakeAll();
    }
    // The thread may be blocked in a tick call that only this thread can
    // serve; keep serving such calls until it has gone.
    while (!wait(QDeadlineTimer(5)))
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// The lock is held throughout except during the tick call; the waits release it while sleeping.
void TiaRotateTimer::run()
{
    QMutexLocker lock(&FLock);
    while (!FTerminated) {
        if (FPaused) {
            FWake.wait(&FLock);
            continue;
        }
        // The pace is snapshotted so a SetDtime during the sleep is noticed.
        const quint64 pace = FPace;
        if (FManualClock) {
            while (!FTerminated && !FPaused && pace == FPace && FManualNow < FManualDue)
                FWake.wait(&FLock);
        } else {
            // Each sleep is a fresh Dtime from now, so on the machine clock the time spent
            // delivering a tick adds to the period.
            const QDeadlineTimer deadline(FDtime);
            while (!FTerminated && !FPaused && pace == FPace && !deadline.hasExpired())
                FWake.wait(&FLock, deadline);
        }
        if (FTerminated || FPaused || pace != FPace)
            continue; // paused, ended or re-paced during the sleep: no tick
        // The manual due time moves on by one period, so manual ticks stay on a grid of Dtime from
        // the pace's start.
        FManualDue += FDtime;
        FTickWaiting = true;
        // Unlocked around the blocking call so that Pause, SetDtime or Finish in the
        // user-interface thread cannot deadlock with it.
        lock.unlock();
        QMetaObject::invokeMethod(this, "DeliverTick", Qt::BlockingQueuedConnection);
        lock.relock();
        FTickWaiting = false;
    }
}

// The tick is checked again in the user-interface thread, so one that was queued before Finish is
// dropped.
void TiaRotateTimer::DeliverTick()
{
    {
        QMutexLocker lock(&FLock);
        if (FTerminated)
            return;
    }
    // FHandle1 is a QPointer, so a button that is already destroyed gets no tick.
    if (FHandle1) {
        QEvent tick{TickEvent()};
        QCoreApplication::sendEvent(FHandle1, &tick);
    }
}
