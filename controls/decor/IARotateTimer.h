// TiaRotateTimer paces a turning button: it sleeps, then makes a blocking
// call into the user-interface thread that sends the button one rotation
// tick, and repeats until asked to end. It starts paused and does no work of
// its own, so nothing is shared with it but its own pause and pace.
#pragma once

#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

class TiaRotateTimer : public QThread
{
    Q_OBJECT

public:
    // The event each tick sends to Handle1 (the button), synchronously.
    static constexpr int TickEvent = 0xB069;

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

protected:
    void run() override;

private:
    Q_INVOKABLE void DeliverTick();

    QPointer<QObject> Handle1;
    mutable QMutex FLock;
    QWaitCondition FWake;
    int FDtime;
    bool FPaused = true;
    bool FTerminated = false;
    // Grows whenever the pace changes, so a sleep can tell it is stale.
    quint64 FPace = 0;
};
