// The one way the program shows a message box. Windows never call
// QMessageBox directly: they call Messages(), which tests replace with a
// recorder so they can read the exact text and choose the answer without a
// modal loop.
#pragma once

#include <QString>

class QWidget;

class MessageService
{
public:
    enum Kind { Plain, Warning, Information, Confirmation, Error };
    enum Answer { Ok, Yes, Cancel };

    virtual ~MessageService() = default;
    // Plain, Warning, Information and Error offer OK; Confirmation offers
    // Yes and Cancel. Returns the button chosen.
    virtual Answer Show(const QString &text, Kind kind = Plain, QWidget *parent = nullptr) = 0;
    // A short audible warning (a refused key, a failed search).
    virtual void Beep() = 0;
};

// The service in force: a QMessageBox-based one unless a test installed its own.
MessageService &Messages();
// Installs a service (not owned); nullptr restores the default. Returns the previous one.
MessageService *SetMessages(MessageService *service);
