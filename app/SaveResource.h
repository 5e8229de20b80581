// Writing the shipped data file into place.
#pragma once

#include <QString>

#include <stdexcept>

// A file that could not be written; the message names the file and the
// system's reason.
class EFileWriteError : public std::runtime_error
{
public:
    explicit EFileWriteError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString Message() const { return m_message; }

private:
    QString m_message;
};

// Copies `source` (a Qt resource path such as ":/FBDBF", or any file) byte
// for byte to `target`. The bytes go to a new temporary file in the target's
// folder, which is renamed over `target` only when complete: a program that
// has the old file open keeps reading it whole, and a failed write (folder
// not writable, disk full) leaves the old file as it was and no partial file
// behind. Raises EFileWriteError.
void SaveResourceToFile(const QString &source, const QString &target);
