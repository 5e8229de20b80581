/*
 * Chooses how a message reaches the user: a service a test installed, else the message log when
 * SCOL_MESSAGE_LOG is set, else a QMessageBox. BoxMessages runs a modal box and returns the button
 * pressed. LogMessages writes one escaped line per message and answers at once. The log is made on
 * the first call that asks for it, so the variable is read only then. The installed service is
 * held here in a plain pointer, not in a ReplaceableService.
 */
#include "Messages.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QMutex>

#include <cstdio>

namespace {

class BoxMessages : public MessageService
{
public:
    Answer Show(const QString &text, Kind kind, QWidget *parent) override
    {
        QMessageBox box(parent);
        box.setText(text);
        box.setWindowTitle(QApplication::applicationDisplayName());
        switch (kind) {
        case Plain: box.setIcon(QMessageBox::NoIcon); break;
        case Warning: box.setIcon(QMessageBox::Warning); break;
        case Information: box.setIcon(QMessageBox::Information); break;
        case Confirmation: box.setIcon(QMessageBox::Question); break;
        case Error: box.setIcon(QMessageBox::Critical); break;
        }
        if (kind == Confirmation) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            // Anything but Yes, including closing the box, counts as Cancel.
            return box.exec() == QMessageBox::Yes ? Yes : Cancel;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Ok;
    }
    void Beep() override { QApplication::beep(); }
};

// Messages as lines of a log; see MessageLogInForce.
class LogMessages : public MessageService
{
public:
    explicit LogMessages(const QString &target) : m_target(target) {}

    Answer Show(const QString &text, Kind kind, QWidget *) override
    {
        // Indexed by Kind, so the order must follow the enum's.
        static const char *const names[] = {"Plain", "Warning", "Information", "Confirmation", "Error"};
        write(QLatin1String(names[kind]), text);
        // Confirmations get Yes, the box's default button, so an unattended run never waits.
        return kind == Confirmation ? Yes : Ok;
    }
    void Beep() override {}

    void write(QLatin1String kind, const QString &text)
    {
        QString escaped = text;
        // Backslashes are doubled first, so the text C:\new writes C:\\new while a real line break
        // writes \n, and the two stay apart.
        escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
        const QByteArray line = (kind + u'\t' + escaped + u'\n').toUtf8();
        // The lock keeps lines from several threads from interleaving.
        const QMutexLocker lock(&m_mutex);
        if (m_target == QLatin1String("-")) {
            std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
            std::fflush(stderr);
            return;
        }
        // Opened for each line, so every line is on disk when the program dies.
        QFile file(m_target);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(line);
    }

private:
    QString m_target;
    QMutex m_mutex;
};

LogMessages *messageLog()
{
    // Made once and kept to the end of the run; later changes to the variable have no effect.
    static LogMessages *const log = [] () -> LogMessages * {
        const QString target = qEnvironmentVariable("SCOL_MESSAGE_LOG");
        return target.isEmpty() ? nullptr : new LogMessages(target);
    }();
    return log;
}

BoxMessages g_default;
MessageService *g_current = nullptr;

} // namespace

MessageService &Messages()
{
    // An installed service wins over the log.
    if (g_current)
        return *g_current;
    if (LogMessages *log = messageLog())
        return *log;
    return g_default;
}

bool MessageLogInForce()
{
    return messageLog() != nullptr;
}

void NoteInMessageLog(const QString &text)
{
    if (LogMessages *log = messageLog())
        log->write(QLatin1String("Note"), text);
}

MessageService *SetMessages(MessageService *service)
{
    MessageService *old = g_current;
    // No ownership is taken; the caller keeps the service alive while it is installed.
    g_current = service;
    return old;
}
