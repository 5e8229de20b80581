// The system clipboard, plain text only. Windows never touch QClipboard
// themselves: they call Clipboard(), which tests replace (FakeServices.h).
#pragma once

#include <QString>

class ClipboardService
{
public:
    virtual ~ClipboardService() = default;
    virtual void Clear() = 0;
    virtual void SetText(const QString &text) = 0;
    virtual QString Text() const = 0;
};

// The service in force: the system clipboard unless a test installed its own.
ClipboardService &Clipboard();
// Installs a service (not owned); nullptr restores the default. Returns the previous one.
ClipboardService *SetClipboard(ClipboardService *service);
