/*
 * Supplies the clipboard service: the system one through the application's QClipboard, unless a
 * test installed its own with SetClipboard.
 */
#include "Clipboard.h"

#include "ReplaceableService.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class SystemClipboard : public ClipboardService
{
public:
    void Clear() override { QGuiApplication::clipboard()->clear(); }
    void SetText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
    QString Text() const override { return QGuiApplication::clipboard()->text(); }
};

// SystemClipboard is made on the first call of Clipboard() that finds nothing installed.
ReplaceableService<ClipboardService, SystemClipboard> g_clipboard;

} // namespace

ClipboardService &Clipboard()
{
    return g_clipboard.InForce();
}

ClipboardService *SetClipboard(ClipboardService *service)
{
    return g_clipboard.Install(service);
}
