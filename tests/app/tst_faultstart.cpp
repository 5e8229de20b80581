// Fault starts, end to end: the real program started offscreen in a folder
// of its own, under conditions that go wrong in the field, with every
// message it shows read from its message log (SCOL_MESSAGE_LOG). Each case
// checks what the program said, how it ended, and that nothing in its
// folder was lost or left half-written.
//
// When the tests run as root, the program runs as an ordinary user made for
// the purpose (root ignores a read-only folder); the full disk is a small
// tmpfs, which only root may mount. Where either is impossible the case is
// skipped with the reason.
#include "AppFixture.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <sched.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Upper bounds only: a start normally takes a second or two, a sanitizer
// build several times that.
constexpr int kStartLimitMs = 120000;
constexpr int kExitLimitMs = 60000;

const QString kUserName = QStringLiteral("scolfault");
// What connecting says when the engine cannot be loaded.
const QString kPluginsMessage = QStringLiteral("Plain\tEFirebirdError Message unavailable database "
                                               "Unknown or unexpected error has occurred");

QByteArray shippedFileHash()
{
    QFile shipped(QStringLiteral(":/FBDBF"));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&shipped);
    return hash.result();
}

// Whether a data file the engine has had open is the shipped one: the
// same size and a header page first (the engine rewrites the header's
// counters, so the bytes themselves differ).
bool sameDatabase(const QString &path)
{
    QFile shipped(QStringLiteral(":/FBDBF"));
    QFile file(path);
    if (!shipped.open(QIODevice::ReadOnly) || !file.open(QIODevice::ReadOnly))
        return false;
    return file.size() == shipped.size() && file.read(1) == shipped.read(1);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// The user the program runs as: this one when it is not root, otherwise an
// ordinary account made once (uid 0 when that fails).
struct RunAs
{
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    QString why; // why no ordinary user could be had, when uid stays 0
};

RunAs ordinaryUser()
{
    RunAs r;
    if (r.uid != 0)
        return r;
    if (!::getpwnam(kUserName.toLocal8Bit().constData())) {
        const QString useradd = QStandardPaths::findExecutable(QStringLiteral("useradd"),
                                                               {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (useradd.isEmpty()) {
            r.why = QStringLiteral("useradd is not installed");
            return r;
        }
        QProcess::execute(useradd, {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                    QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), kUserName});
    }
    const passwd *pw = ::getpwnam(kUserName.toLocal8Bit().constData());
    if (!pw) {
        r.why = QStringLiteral("the user %1 could not be created").arg(kUserName);
        return r;
    }
    r.uid = pw->pw_uid;
    r.gid = pw->pw_gid;
    return r;
}

// One start of the program from its own folder.
class Start
{
public:
    // hide, when given, is a folder the program must not see: an empty
    // folder (cover) is mounted over it in a mount namespace of the
    // program's own, which needs root.
    Start(const QString &folder, const RunAs &user, const QProcessEnvironment &extra = {},
          const QString &hide = QString(), const QString &cover = QString())
        : m_log(folder + QStringLiteral(".log"))
    {
        // Made here and given to the user, who may not write beside its folder.
        QFile::remove(m_log);
        QFile(m_log).open(QIODevice::WriteOnly);
        if (::geteuid() == 0 && ::chown(QFile::encodeName(m_log).constData(), user.uid, user.gid) != 0)
            qWarning("Cannot give the log to the user");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("SCOL_MESSAGE_LOG"), m_log);
        env.insert(QStringLiteral("HOME"), folder);
        env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // the tester's, not the program's user's
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.remove(QStringLiteral("SCOL_UPDATE_URL"));
        for (const QString &key : extra.keys())
            env.insert(key, extra.value(key));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        const uid_t uid = user.uid;
        const gid_t gid = user.gid;
        const QByteArray hidden = QFile::encodeName(hide);
        const QByteArray over = QFile::encodeName(cover);
        if (uid != ::geteuid() || !hidden.isEmpty()) {
            m_process.setChildProcessModifier([uid, gid, hidden, over] {
                // After the fork: hide the folder, then drop to the ordinary
                // user, or do not run at all.
                if (!hidden.isEmpty()
                    && (::unshare(CLONE_NEWNS) != 0
                        || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                        || ::mount(over.constData(), hidden.constData(), nullptr, MS_BIND, nullptr) != 0))
                    ::_exit(125);
                if (uid != ::geteuid()
                    && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
                    ::_exit(126);
            });
        }
        m_process.start(folder + QStringLiteral("/VIRevovir"), QStringList());
    }
    ~Start()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kExitLimitMs);
        }
        QFile::remove(m_log);
    }

    // The log's lines, as written.
    QStringList log() const
    {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The log's lines without the program's own notes.
    QStringList messages() const
    {
        QStringList shown = log();
        shown.removeIf([](const QString &line) { return line.startsWith(QLatin1String("Note\t")); });
        return shown;
    }

    // Waits until the program notes that its loop runs, or until it ends.
    bool ready()
    {
        const QDeadlineTimer deadline(kStartLimitMs);
        while (!deadline.hasExpired()) {
            if (log().contains(QStringLiteral("Note\tready")))
                return true;
            if (m_process.waitForFinished(100))
                return log().contains(QStringLiteral("Note\tready"));
        }
        return false;
    }
    bool finished() { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(kExitLimitMs); }
    void signal(int sig) { ::kill(pid_t(m_process.processId()), sig); }
    QProcess &process() { return m_process; }

private:
    QString m_log;
    QProcess m_process;
};

} // namespace

class FaultStartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void freshFolder_data();
    void freshFolder();
    void readOnlyFolder();
    void enginePluginsUnreachable();
    void twoCopiesAtOnce();
    void fullDisk();

private:
    // A fresh folder holding a copy of the program, owned by the user it
    // runs as; it lives inside the test's own temporary folder.
    QString makeFolder(const QString &name);

    RunAs m_user;
    QByteArray m_shipped;
    QTemporaryDir m_root;
    QString m_mount; // a tmpfs mounted by fullDisk, unmounted in cleanup
};

void FaultStartTest::initTestCase()
{
    QVERIFY(QFileInfo(QStringLiteral(VIREVOVIR)).isExecutable());
    m_shipped = shippedFileHash();
    QVERIFY(!m_shipped.isEmpty());
    m_user = ordinaryUser();
    QVERIFY(m_root.isValid());
    // The ordinary user must reach the folders below.
    QFile::setPermissions(m_root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadOther | QFileDevice::ExeOther
                                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
}

void FaultStartTest::cleanup()
{
    if (!m_mount.isEmpty()) {
        ::umount2(QFile::encodeName(m_mount).constData(), MNT_DETACH);
        m_mount.clear();
    }
}

QString FaultStartTest::makeFolder(const QString &name)
{
    const QString folder = m_root.filePath(name);
    if (!QDir().mkpath(folder))
        return {};
    const QString program = folder + QStringLiteral("/VIRevovir");
    QFile::remove(program);
    if (!QFile::copy(QStringLiteral(VIREVOVIR), program))
        return {};
    ::chmod(QFile::encodeName(program).constData(), 0755);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    if (::geteuid() == 0) {
        for (const QString &path : {folder, program})
            if (::chown(QFile::encodeName(path).constData(), m_user.uid, m_user.gid) != 0)
                return {};
    }
    return folder;
}

void FaultStartTest::freshFolder_data()
{
    QTest::addColumn<QByteArray>("before"); // what WVQRL.FDB holds before the start; null for none
    QTest::addColumn<int>("signal");

    QTest::newRow("fresh folder, SIGTERM") << QByteArray() << int(SIGTERM);
    QTest::newRow("fresh folder, SIGINT") << QByteArray() << int(SIGINT);
    QTest::newRow("damaged data file") << QByteArray("This is no Firebird database.\0\x01\x02", 32) << int(SIGTERM);
    QTest::newRow("zero-length data file") << QByteArray("") << int(SIGTERM);
}

// An ordinary user in a fresh folder; a damaged or empty data file already
// there is replaced by the shipped one. The program runs until a
// termination signal, then ends cleanly with status 0.
void FaultStartTest::freshFolder()
{
    QFETCH(QByteArray, before);
    QFETCH(int, signal);
    if (m_user.uid == 0)
        QSKIP(qPrintable(QStringLiteral("Cannot run as an ordinary user: ") + m_user.why));
    const QString folder = makeFolder(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    QVERIFY(!folder.isEmpty());
    const QString data = folder + QStringLiteral("/WVQRL.FDB");
    if (!before.isNull()) {
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
        file.close();
        if (::geteuid() == 0)
            QCOMPARE(::chown(QFile::encodeName(data).constData(), m_user.uid, m_user.gid), 0);
    }

    Start start(folder, m_user);
    QVERIFY2(start.ready(), qPrintable(start.log().join(u'\n')));
    QCOMPARE(start.messages(), QStringList());
    start.signal(signal);
    QVERIFY(start.finished());
    QCOMPARE(start.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(start.process().exitCode(), 0);
    QCOMPARE(start.messages(), QStringList());
    // The shipped file is in place (the engine has written to it since, so
    // its size and first page tell it), and nothing else was left.
    QVERIFY(sameDatabase(data));
    QCOMPARE(filesIn(folder), QStringList({QStringLiteral("VIRevovir"), QStringLiteral("WVQRL.FDB")}));
}

// A folder the user may not write: the data file cannot be made, the
// program says so and runs on without data; its folder is untouched.
void FaultStartTest::readOnlyFolder()
{
    if (m_user.uid == 0)
        QSKIP(qPrintable(QStringLiteral("Cannot run as an ordinary user: ") + m_user.why));
    const QString folder = makeFolder(QStringLiteral("read-only"));
    QVERIFY(!folder.isEmpty());
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);

    Start start(folder, m_user);
    const bool ready = start.ready();
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QVERIFY2(ready, qPrintable(start.log().join(u'\n')));
    QCOMPARE(start.messages(),
             QStringList(QStringLiteral("Error\tCannot create file \"%1/WVQRL.FDB\". Permission denied").arg(folder)));
    start.signal(SIGTERM);
    QVERIFY(start.finished());
    QCOMPARE(start.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(start.process().exitCode(), 0);
    QCOMPARE(filesIn(folder), QStringList(QStringLiteral("VIRevovir")));
}

// The engine's plugins out of reach: connecting fails with the engine's
// own words in the second message form, and the program ends with 1
// without showing its window. The client library looks for its plugins in
// a folder fixed when it was built (Debian's layout); as root the test hides
// that folder from the program, otherwise it points FIREBIRD, which a
// relocatable installation follows, at an empty folder.
void FaultStartTest::enginePluginsUnreachable()
{
    const QString folder = makeFolder(QStringLiteral("no-plugins"));
    QVERIFY(!folder.isEmpty());
    const QString empty = m_root.filePath(QStringLiteral("empty-firebird"));
    QVERIFY(QDir().mkpath(empty));
    QProcessEnvironment env;
    env.insert(QStringLiteral("FIREBIRD"), empty);
    QString plugins;
    for (const char *candidate : {"/usr/lib/x86_64-linux-gnu/firebird/3.0/plugins",
                                  "/usr/lib/firebird/3.0/plugins", "/opt/firebird/plugins"})
        if (QFileInfo::exists(QString::fromLatin1(candidate) + QStringLiteral("/libEngine12.so")))
            plugins = QString::fromLatin1(candidate);
    if (::geteuid() != 0)
        plugins.clear();

    Start start(folder, m_user, env, plugins, empty);
    if (start.ready())
        QSKIP("The engine's plugins could not be hidden from the program here");
    QVERIFY(start.finished());
    QCOMPARE(start.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(start.process().exitCode(), 1);
    QCOMPARE(start.messages(), QStringList(kPluginsMessage));
    // The data file was written before connecting, whole.
    QCOMPARE(fileHash(folder + QStringLiteral("/WVQRL.FDB")), m_shipped);
}

// Two copies in one folder: the second replaces the data file under the
// first, which keeps reading its own copy; both run and end cleanly.
void FaultStartTest::twoCopiesAtOnce()
{
    const QString folder = makeFolder(QStringLiteral("two-copies"));
    QVERIFY(!folder.isEmpty());
    Start first(folder, m_user);
    QVERIFY2(first.ready(), qPrintable(first.log().join(u'\n')));
    // The second copy logs to a file of its own.
    const QString twin = folder + QStringLiteral("-twin");
    QVERIFY(QFile::link(folder, twin));
    Start second(twin, m_user);
    const bool secondReady = second.ready();
    QVERIFY2(secondReady, qPrintable(second.log().join(u'\n')));
    QVERIFY(first.process().state() == QProcess::Running);
    first.signal(SIGTERM);
    second.signal(SIGINT);
    QVERIFY(first.finished());
    QVERIFY(second.finished());
    QFile::remove(twin);
    for (Start *s : {&first, &second}) {
        QCOMPARE(s->process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(s->process().exitCode(), 0);
        QCOMPARE(s->messages(), QStringList());
    }
    QVERIFY(sameDatabase(folder + QStringLiteral("/WVQRL.FDB")));
    QCOMPARE(filesIn(folder), QStringList({QStringLiteral("VIRevovir"), QStringLiteral("WVQRL.FDB")}));
}

// A disk with room for the program but not its data file: the program says
// the file cannot be written and why, runs on without data, and leaves no
// partial file behind.
void FaultStartTest::fullDisk()
{
    if (::geteuid() != 0)
        QSKIP("Mounting a small filesystem needs root");
    const QString mount = m_root.filePath(QStringLiteral("full-disk"));
    QVERIFY(QDir().mkpath(mount));
    const qint64 programSize = QFileInfo(QStringLiteral(VIREVOVIR)).size();
    // Room for the program and 256 KiB more: far less than the data file.
    const QByteArray options = "size=" + QByteArray::number((programSize + (256 << 10) + 4095) / 4096 * 4096)
                               + ",mode=0755";
    if (::mount("tmpfs", QFile::encodeName(mount).constData(), "tmpfs", 0, options.constData()) != 0)
        QSKIP(qPrintable(QStringLiteral("Cannot mount a small tmpfs here: %1").arg(qt_error_string(errno))));
    m_mount = mount;
    const QString folder = makeFolder(QStringLiteral("full-disk"));
    QVERIFY(!folder.isEmpty());

    const RunAs asRoot;
    Start start(folder, m_user.uid != 0 ? m_user : asRoot);
    QVERIFY2(start.ready(), qPrintable(start.log().join(u'\n')));
    QCOMPARE(start.messages(),
             QStringList(QStringLiteral("Error\tCannot write file \"%1/WVQRL.FDB\". No space left on device").arg(folder)));
    start.signal(SIGTERM);
    QVERIFY(start.finished());
    QCOMPARE(start.process().exitCode(), 0);
    QCOMPARE(filesIn(folder), QStringList(QStringLiteral("VIRevovir")));
}

QTEST_GUILESS_MAIN(FaultStartTest)
#include "tst_faultstart.moc"
