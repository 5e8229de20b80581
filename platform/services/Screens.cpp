/*
 * Reports the system's monitors and the cursor through Qt's screen list, unless a test installed
 * its own service with SetScreens.
 */
#include "Screens.h"

#include "ReplaceableService.h"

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
        // The list's order gives the monitor numbers that MonitorOf returns.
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
        // The top-level window's screen counts; indexOf gives -1 when that screen is not in the
        // list.
        return int(QGuiApplication::screens().indexOf(window->window()->screen()));
    }
};

ReplaceableService<ScreenService, SystemScreens> g_screens;

} // namespace

ScreenService &Screens()
{
    return g_screens.InForce();
}

ScreenService *SetScreens(ScreenService *service)
{
    return g_screens.Install(service);
}
