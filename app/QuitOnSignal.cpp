/*
 * On Unix, routes SIGINT and SIGTERM through a pipe. The handler only writes one byte; a socket
 * notifier on the read end, run by the event loop, empties the pipe and quits the application. On
 * other systems the call does nothing.
 */
#include "QuitOnSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here; the event loop does the rest.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
}

} // namespace

void QuitOnTerminationSignals()
{
    // An open read end marks an earlier successful call. Without an application object there is no
    // event loop and no parent for the notifier.
    if (g_pipe[0] >= 0 || !QCoreApplication::instance())
        return;
    // Both ends are non-blocking. A full pipe makes the handler's write fail instead of stalling
    // inside a signal, and the drain loop stops at an empty pipe instead of waiting.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char buffer[16];
        while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::quit();
    });

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume instead of failing.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

#else

void QuitOnTerminationSignals()
{
}

#endif
