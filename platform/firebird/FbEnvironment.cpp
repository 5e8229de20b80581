#include "FbEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
// A folder of ours: created if missing, a real folder (not a link), owned by
// this user and writable. A folder someone else planted is not used.
bool usablePrivateFolder(const QString &path)
{
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return ::access(p.constData(), W_OK | X_OK) == 0;
}

QString chooseLockFolder()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        const QString folder = runtime + QStringLiteral("/firebird");
        if (usablePrivateFolder(folder))
            return folder;
    }
    const QString folder = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(::geteuid());
    if (usablePrivateFolder(folder))
        return folder;
    // The usual name is taken by someone else: make a fresh one.
    QByteArray pattern = QFile::encodeName(folder + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(pattern.data()))
        return QFile::decodeName(pattern);
    return QString();
}
#endif

} // namespace

QString EnsureFirebirdLockFolder()
{
    static const QString folder = [] {
        const QByteArray given = qgetenv("FIREBIRD_LOCK");
        if (!given.isEmpty())
            return QFile::decodeName(given);
#ifdef Q_OS_UNIX
        const QString chosen = chooseLockFolder();
        if (!chosen.isEmpty())
            qputenv("FIREBIRD_LOCK", QFile::encodeName(chosen));
        return chosen;
#else
        return QString();
#endif
    }();
    return folder;
}
