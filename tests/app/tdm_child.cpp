// The program, started in the folder given as its argument, for tests that
// need separate processes. Prints "ready ROWS LOOKUPROWS" once running,
// answers each line on standard input by reopening both queries and
// printing "reopen ROWS LOOKUPROWS", and ends like the program on SIGTERM.
#include "Mainfrm.h"
#include "Program.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void report(const char *what)
{
    std::printf("%s %d %d\n", what, DM->QRL->RecordCount(), DM->QRLlookup->RecordCount());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    TDMSetup setup;
    setup.appPath = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char line[256];
        if (::read(STDIN_FILENO, line, sizeof line) <= 0) {
            input.setEnabled(false);
            return;
        }
        if (!DM)
            return;
        DM->QRLlookup->Close();
        DM->QRL->Close();
        DM->QRL->Open();
        DM->QRLlookup->Open();
        report("reopen");
    });

    // Report once the event loop runs with the module in place.
    QTimer ready;
    ready.setInterval(10);
    QObject::connect(&ready, &QTimer::timeout, [&ready] {
        if (DM && Mainform && Mainform->isVisible()) {
            ready.stop();
            report("ready");
        }
    });
    ready.start();
    return RunVIRevovir(setup);
}
