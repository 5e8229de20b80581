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

// The message log, for running the program where nobody can answer a box
// (tests that start the real program, unattended runs). When the environment
// variable SCOL_MESSAGE_LOG is set and not empty, the default service writes
// every message to it instead of showing a box: to standard error for "-",
// otherwise appended to the file it names. One line per message, the kind
// ("Plain", "Warning", "Information", "Confirmation", "Error"), a tab and
// the text with "\\" for a backslash and "\\n" for a line break. A
// confirmation is answered Yes, the box's default button. Without the
// variable nothing changes. A service a test installs still takes precedence.
bool MessageLogInForce();
// Writes "Note", a tab and the text to the message log when it is in force
// (the program notes its milestones there); does nothing otherwise.
void NoteInMessageLog(const QString &text);
