#include "Clipboard.h"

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

SystemClipboard g_default;
ClipboardService *g_current = nullptr;

} // namespace

ClipboardService &Clipboard()
{
    return g_current ? *g_current : g_default;
}

ClipboardService *SetClipboard(ClipboardService *service)
{
    ClipboardService *old = g_current;
    g_current = service;
    return old;
}
