// Shared pieces of the data module's tests: a message service that records
// what would have been shown, and a folder standing in for the program's.
#pragma once

#include "Messages.h"

#include <QApplication>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>

class RecordingMessages : public MessageService
{
public:
    struct Shown
    {
        QString text;
        Kind kind;
        bool hourglass; // the wait cursor was on while it showed
    };

    RecordingMessages() { m_previous = SetMessages(this); }
    ~RecordingMessages() override { SetMessages(m_previous); }

    Answer Show(const QString &text, Kind kind, QWidget *) override
    {
        shown.append({text, kind, QApplication::overrideCursor() != nullptr});
        return Ok;
    }
    void Beep() override {}

    QList<Shown> shown;

private:
    MessageService *m_previous = nullptr;
};

// The files of a folder, for checking that nothing was left behind.
inline QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
