#include "SaveResource.h"

#include <QFile>
#include <QSaveFile>

void SaveResourceToFile(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw EFileWriteError(QStringLiteral("Cannot read \"%1\". %2").arg(source, in.errorString()));

    QSaveFile out(target);
    // Never write into the target itself when no temporary file can be made.
    out.setDirectWriteFallback(false);
    // Unbuffered, so a short write (a full disk) shows at once and is retried
    // until the system gives its reason.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFileWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(target, out.errorString()));

    auto failed = [&](const QString &what, const QString &reason) {
        out.cancelWriting();
        return EFileWriteError(what.arg(reason));
    };
    const QString cannotWrite = QStringLiteral("Cannot write file \"%1\". %2").arg(target);
    constexpr qint64 kChunk = 1 << 20;
    for (;;) {
        const QByteArray buffer = in.read(kChunk);
        if (buffer.isEmpty())
            break;
        for (qint64 done = 0; done < buffer.size();) {
            const qint64 n = out.write(buffer.constData() + done, buffer.size() - done);
            if (n <= 0)
                throw failed(cannotWrite, out.errorString());
            done += n;
        }
    }
    if (in.error() != QFileDevice::NoError)
        throw failed(QStringLiteral("Cannot read \"%1\". %2").arg(source), in.errorString());
    // A partial copy never replaces the old file: commit renames only a
    // complete one.
    if (!out.commit())
        throw EFileWriteError(cannotWrite.arg(out.errorString()));
}
