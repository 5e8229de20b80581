// The program entry: what it creates and in which order, how it ends, and
// two copies of the program running on one folder at once.
#include "AppFixture.h"
#include "DisplayOpt.h"
#include "Mainfrm.h"
#include "Program.h"
#include "QrlGenerator.h"

#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QtTest>

namespace {

bool readLine(QProcess &p, QByteArray &line, int timeoutMs = 30000)
{
    QElapsedTimer t;
    t.start();
    while (!p.canReadLine()) {
        if (t.elapsed() > timeoutMs || p.state() == QProcess::NotRunning)
            return false;
        p.waitForReadyRead(200);
    }
    line = p.readLine().trimmed();
    return true;
}

} // namespace

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void createsWindowsDataModuleAndManager();
    void endsWhenConnectionFails();
    void failureReportedLaterClosesTheWindow();
    void twoCopiesRunAtOnce();
};

void ProgramTest::createsWindowsDataModuleAndManager()
{
    QTemporaryDir dir;
    RecordingMessages messages;
    // Seen from inside the event loop, once the main window shows.
    bool checked = false;
    bool managerHidden = false;
    QString managerParentName; // read while the windows still exist
    int rows = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Mainform || !Mainform->isVisible())
            return;
        poll.stop();
        checked = DM && DisplayOptions;
        if (checked) {
            managerParentName = DisplayOptions->parent() ? DisplayOptions->parent()->objectName() : QString();
            managerHidden = !DisplayOptions->isVisible();
            rows = DM->QRL->RecordCount();
        }
        Mainform->close();
    });
    poll.start();
    QTimer::singleShot(60000, qApp, &QCoreApplication::quit); // never hang
    const int result = RunVIRevovir(TDMSetup{dir.path() + QLatin1Char('/'), QStringLiteral(":/FBDBF")});
    QVERIFY(checked);
    QCOMPARE(result, 0);
    QVERIFY(managerHidden);
    QCOMPARE(managerParentName, QStringLiteral("Mainform"));
    QCOMPARE(rows, qrl::kShippedRows);
    QVERIFY(messages.shown.isEmpty());
    QVERIFY(!Mainform && !DM && !DisplayOptions);
}

void ProgramTest::endsWhenConnectionFails()
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.bin"));
    {
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    struct Watcher : RecordingMessages
    {
        bool mainformExisted = false;
        bool managerExisted = true;
        Answer Show(const QString &text, Kind kind, QWidget *parent) override
        {
            mainformExisted = Mainform != nullptr;
            managerExisted = DisplayOptions != nullptr;
            return RecordingMessages::Show(text, kind, parent);
        }
    } messages;
    const int result = RunVIRevovir(TDMSetup{dir.path() + QLatin1Char('/'), junk});
    QCOMPARE(result, 1);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().text.endsWith(QLatin1String(" Unknown or unexpected error has occurred")));
    QVERIFY(messages.mainformExisted);  // created before the data module
    QVERIFY(!messages.managerExisted);  // created after it
    QVERIFY(!Mainform && !DM && !DisplayOptions);
}

// The data module only reports a failed connection; the entry wired the
// report to the main window, so the loop ends.
void ProgramTest::failureReportedLaterClosesTheWindow()
{
    QTemporaryDir dir;
    RecordingMessages messages;
    bool reported = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!Mainform || !Mainform->isVisible() || !DM)
            return;
        poll.stop();
        reported = true;
        emit DM->OnConnectionFailed(QStringLiteral("gone"));
    });
    poll.start();
    QTimer::singleShot(60000, qApp, &QCoreApplication::quit); // never hang
    const int result = RunVIRevovir(TDMSetup{dir.path() + QLatin1Char('/'), QStringLiteral(":/FBDBF")});
    QVERIFY(reported);
    QCOMPARE(result, 0);
    QVERIFY(!Mainform && !DM && !DisplayOptions);
}

void ProgramTest::twoCopiesRunAtOnce()
{
    QTemporaryDir dir;
    auto start = [&](QProcess &p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(TDM_CHILD), {dir.path()});
    };
    const QByteArray counts = QByteArray::number(qrl::kShippedRows) + ' ' + QByteArray::number(qrl::kShippedRows);
    QByteArray line;

    QProcess first;
    start(first);
    QVERIFY(readLine(first, line));
    QCOMPARE(line, "ready " + counts);

    // The second copy writes the data file again while the first has it open.
    QProcess second;
    start(second);
    QVERIFY(readLine(second, line));
    QCOMPARE(line, "ready " + counts);

    // The first copy's file was not disturbed: its statements run again.
    first.write("reopen\n");
    QVERIFY(readLine(first, line));
    QCOMPARE(line, "reopen " + counts);
    second.write("reopen\n");
    QVERIFY(readLine(second, line));
    QCOMPARE(line, "reopen " + counts);

    // SIGTERM ends each copy the ordinary way.
    for (QProcess *p : {&first, &second}) {
        p->terminate();
        QVERIFY(p->waitForFinished(10000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
    }
}

QTEST_MAIN(ProgramTest)

#include "tst_program.moc"
