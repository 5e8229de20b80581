#include "IARotateTimer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>

TiaRotateTimer::TiaRotateTimer(QObject *handle1, int dtime, QObject *parent)
    : QThread(parent), Handle1(handle1), FDtime(dtime)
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
        FWake.wakeAll();
    }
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
    FWake.wakeAll();
}

int TiaRotateTimer::Dtime() const
{
    QMutexLocker lock(&FLock);
    return FDtime;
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

void TiaRotateTimer::run()
{
    QMutexLocker lock(&FLock);
    while (!FTerminated) {
        if (FPaused) {
            FWake.wait(&FLock);
            continue;
        }
        const quint64 pace = FPace;
        const QDeadlineTimer deadline(FDtime);
        while (!FTerminated && !FPaused && pace == FPace && !deadline.hasExpired())
            FWake.wait(&FLock, deadline);
        if (FTerminated || FPaused || pace != FPace)
            continue; // paused, ended or re-paced during the sleep: no tick
        lock.unlock();
        QMetaObject::invokeMethod(this, "DeliverTick", Qt::BlockingQueuedConnection);
        lock.relock();
    }
}

void TiaRotateTimer::DeliverTick()
{
    {
        QMutexLocker lock(&FLock);
        if (FTerminated)
            return;
    }
    if (Handle1) {
        QEvent tick{QEvent::Type(TickEvent)};
        QCoreApplication::sendEvent(Handle1, &tick);
    }
}
