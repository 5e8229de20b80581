// Start-up of the data module, from entering DataModuleCreate to both queries
// open, against isql-fb running the same two statements on the same file
// (output discarded), at the shipped size and on larger generated files:
//   bench_startup [rows...]        (default 2562 100000 1000000)
// Every start runs in a fresh process, as the program's would, so the
// engine's own start is counted on both sides. Figures are medians.
// At the shipped size the whole program is measured too: from the process's
// start to the main window painted with the grid filled.
#include "DBGridEh.h"
#include "Datamodule.h"
#include "Fonts.h"
#include "Mainfrm.h"
#include "Program.h"
#include "FbEnvironment.h"
#include "QrlDatabase.h"
#include "QrlGenerator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const QString kIsql = QStringLiteral("/usr/bin/isql-fb");

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// --child DATAFILE FOLDER: one start of the data module; prints its times.
int runChild(const QString &dataFile, const QString &folder)
{
    QElapsedTimer t;
    t.start();
    TDM dm(TDMSetup{folder + QLatin1Char('/'), dataFile});
    const qint64 startNs = t.nsecsElapsed();
    if (!dm.QRL->Active() || !dm.QRLlookup->Active())
        return 1;
    // The fetch alone, on the running engine: the main statement once more.
    dm.QRLlookup->Close();
    dm.QRL->Close();
    t.restart();
    dm.QRL->Open();
    const qint64 fetchNs = t.nsecsElapsed();
    std::printf("%lld %lld %d %d\n", startNs, fetchNs, dm.QRL->RecordCount(), int(dm.QRLlookup->Active()));
    return 0;
}

// --window: a bare Qt main window, shown once.
int runWindow()
{
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("bare"));
    w.show();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return QApplication::exec();
}

// The system-wide monotonic clock, the same in every process.
qint64 monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// --program FOLDER: the real start-up (window, data module, column manager,
// fonts) in FOLDER; prints the monotonic clock once the grid has painted
// its rows, then closes the window.
int runProgram(const QString &folder)
{
    struct PaintWatch : QObject
    {
        bool done = false;
        bool eventFilter(QObject *watched, QEvent *e) override
        {
            if (!done && e->type() == QEvent::Paint && Mainform && watched == Mainform->QRLGrid->viewport()
                && Mainform->QRLGrid->model()->rowCount() > 0) {
                done = true;
                // Once this paint has been delivered.
                QTimer::singleShot(0, qApp, [] {
                    std::printf("%lld\n", monotonicNs());
                    std::fflush(stdout);
                    Mainform->close();
                });
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    RegisterWindowsFonts();
    const int rc = RunVIRevovir(TDMSetup{folder + QLatin1Char('/'), QStringLiteral(":/FBDBF")});
    return watch.done ? rc : 1;
}

double processSeconds(const QString &program, const QStringList &args, QByteArray *out = nullptr,
                      const QString &input = QString())
{
    QProcess p;
    if (out == nullptr)
        p.setStandardOutputFile(QProcess::nullDevice());
    if (!input.isEmpty())
        p.setStandardInputFile(input);
    p.setProcessChannelMode(out ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(-1);
    const double s = t.nsecsElapsed() / 1e9;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        std::exit(1);
    }
    if (out)
        *out = p.readAllStandardOutput();
    return s;
}

// The data file for `rows`: the shipped one, or a generated one kept next to
// this program (made again when this program is newer).
QString dataFileFor(int rows, const QString &cache)
{
    if (rows == qrl::kShippedRows)
        return QStringLiteral(":/FBDBF");
    const QString path = QStringLiteral("%1/qrl-%2.fdb").arg(cache).arg(rows);
    const QFileInfo file(path);
    if (!file.exists() || file.lastModified() < QFileInfo(QCoreApplication::applicationFilePath()).lastModified()) {
        std::printf("generating %d rows ...\n", rows);
        std::fflush(stdout);
        QElapsedTimer t;
        t.start();
        qrl::WriteDatabase(QFile::encodeName(path).toStdString(), rows);
        std::printf("  %.1f s, %.0f MB\n", t.elapsed() / 1e3, QFileInfo(path).size() / 1e6);
    }
    return path;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && qstrcmp(argv[1], "--child") == 0 && argc == 4) {
        QApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc == 3 && qstrcmp(argv[1], "--program") == 0) {
        QApplication app(argc, argv);
        return runProgram(QString::fromLocal8Bit(argv[2]));
    }
    if (argc >= 2 && qstrcmp(argv[1], "--window") == 0) {
        QApplication app(argc, argv);
        return runWindow();
    }

    QCoreApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureFirebirdLockFolder(); // children and isql-fb share it
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty())
        sizes = {qrl::kShippedRows, 100000, 1000000};

    const QString cache = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(cache);
    const QString self = QCoreApplication::applicationFilePath();

    std::vector<double> window;
    for (int i = 0; i < 7; ++i)
        window.push_back(processSeconds(self, {QStringLiteral("--window")}));
    const double windowS = median(window);
    std::printf("bare Qt window start (process): %.1f ms\n\n", windowS * 1e3);
    std::printf("%10s %12s %12s %12s %8s %14s %12s\n", "rows", "start ms", "isql-fb ms", "process ms",
                "ratio", "fetch rows/s", "target ms");

    QString programLine;
    for (int rows : sizes) {
        const QString dataFile = dataFileFor(rows, cache);
        QTemporaryDir folder(cache + QStringLiteral("/run-XXXXXX"));
        const int runs = rows <= 10000 ? 7 : rows <= 200000 ? 3 : 1;

        std::vector<double> start, fetch, process, isql;
        for (int r = 0; r < runs; ++r) {
            QByteArray out;
            process.push_back(processSeconds(self, {QStringLiteral("--child"), dataFile, folder.path()}, &out));
            const QList<QByteArray> f = out.trimmed().split(' ');
            if (f.size() != 4 || f[2].toInt() != rows) {
                std::fprintf(stderr, "unexpected child output: %s\n", out.constData());
                return 1;
            }
            start.push_back(f[0].toDouble() / 1e9);
            fetch.push_back(f[1].toDouble() / 1e9);
        }

        // The same two statements on the file the module just wrote.
        const QString script = folder.filePath(QStringLiteral("statements.sql"));
        {
            QFile s(script);
            s.open(QIODevice::WriteOnly);
            s.write("SELECT * FROM QRL\nORDER BY \"SchoolName\";\n"
                    "SELECT * FROM QRL\nORDER BY \"Principal\";\n");
        }
        const QStringList isqlArgs = {QStringLiteral("-user"), QStringLiteral("sysdba"),
                                      QStringLiteral("-password"), QStringLiteral("copperfox"),
                                      QStringLiteral("-ch"), QStringLiteral("NONE"), QStringLiteral("-q"),
                                      QStringLiteral("-i"), script, folder.filePath(QStringLiteral("WVQRL.FDB"))};
        for (int r = 0; r < runs; ++r)
            isql.push_back(processSeconds(kIsql, isqlArgs));

        const double startS = median(start), isqlS = median(isql);
        const double target = 1.5 * isqlS + windowS;
        std::printf("%10d %12.1f %12.1f %12.1f %8.2f %14.0f %12.1f%s\n", rows, startS * 1e3, isqlS * 1e3,
                    median(process) * 1e3, startS / isqlS, rows / median(fetch), target * 1e3,
                    rows == qrl::kShippedRows ? (startS <= target ? "  met" : "  MISSED") : "");
        std::fflush(stdout);

        if (rows == qrl::kShippedRows) {
            // The whole program: process start to the grid painted.
            std::vector<double> painted;
            for (int r = 0; r < 7; ++r) {
                QByteArray out;
                const qint64 before = monotonicNs();
                processSeconds(self, {QStringLiteral("--program"), folder.path()}, &out);
                painted.push_back((out.trimmed().toLongLong() - before) / 1e9);
            }
            const double paintedS = median(painted);
            programLine = QString::asprintf("program start to the main window painted with the grid filled "
                                            "(%d rows): %.1f ms; target %.1f ms: %s",
                                            rows, paintedS * 1e3, target * 1e3, paintedS <= target ? "met" : "MISSED");
        }
    }
    if (!programLine.isEmpty())
        std::printf("\n%s\n", qPrintable(programLine));
    std::printf("\nstart: entering DataModuleCreate to both queries open (in the program's process);\n"
                "process: the whole start-up process; ratio: start / isql-fb;\n"
                "fetch: the main statement run again on the open connection;\n"
                "target (shipped size): 1.5 x isql-fb + a bare Qt window's start.\n");
    return 0;
}
