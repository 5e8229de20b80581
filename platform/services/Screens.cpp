#include "Screens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

class SystemScreens : public ScreenService
{
public:
    QList<QRect> Monitors() const override
    {
        QList<QRect> out;
        const QList<QScreen *> screens = QGuiApplication::screens();
        for (const QScreen *s : screens)
            out.append(s->geometry());
        return out;
    }

    QPoint CursorPos() const override { return QCursor::pos(); }

    int MonitorOf(const QWidget *window) const override
    {
        if (window == nullptr)
            return -1;
        return int(QGuiApplication::screens().indexOf(window->window()->screen()));
    }
};

SystemScreens g_default;
ScreenService *g_current = nullptr;

} // namespace

ScreenService &Screens()
{
    return g_current ? *g_current : g_default;
}

ScreenService *SetScreens(ScreenService *service)
{
    ScreenService *old = g_current;
    g_current = service;
    return old;
}
