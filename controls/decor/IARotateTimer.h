// TiaRotateTimer paces a turning button: it sleeps, then makes a blocking
// call into the user-interface thread that sends the button one rotation
// tick, and repeats until asked to end. It starts paused and does no work of
// its own, so nothing is shared with it but its own pause and pace.
#pragma once

#include <QEvent>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

class TiaRotateTimer : public QThread
{
    Q_OBJECT

public:
    // The event type each tick sends to the button it paces, synchronously.
    static QEvent::Type TickEvent();

    // Lives in the calling (user-interface) thread; the thread itself starts
    // with the first Resume.
    TiaRotateTimer(QObject *handle1, int dtime, QObject *parent = nullptr);
    // Finish()es first, so it never leaves a thread behind.
    ~TiaRotateTimer() override;

    void Pause();
    void Resume();
    bool Paused() const;
    // The pause between ticks in milliseconds; a sleep in progress starts
    // over with the new value.
    void SetDtime(int dtime);
    int Dtime() const;
    // Asks the thread to end and waits for it, serving the tick call it may
    // be blocked in meanwhile (that tick is dropped). A paused thread ends
    // without another tick.
    void Finish();

    // The pauses are measured on the machine's clock, or, once this is
    // called (before the first Resume), on a clock that only AdvanceClock
    // moves: a tick is due every Dtime milliseconds of that clock from the
    // Resume or SetDtime that set the pace. For driving the timer in tests.
    void UseManualClock();
    void AdvanceClock(int ms);
    // Whether the thread has asked for a tick that the user-interface thread
    // has not yet served.
    bool TickWaiting() const;

protected:
    void run() override;

private:
    Q_INVOKABLE void DeliverTick();

    QPointer<QObject> FHandle1;
    mutable QMutex FLock;
    QWaitCondition FWake;
    int FDtime;
    bool FPaused = true;
    bool FTerminated = false;
    // Grows whenever the pace changes, so a sleep can tell it is stale.
    quint64 FPace = 0;
    bool FTickWaiting = false;
    // The manual clock: its time, and when the next tick is due on it.
    bool FManualClock = false;
    qint64 FManualNow = 0;
    qint64 FManualDue = 0;
};
