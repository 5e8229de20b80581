// Monitors and the mouse cursor's position, in the desktop's coordinates
// (the primary monitor's top left corner is 0, 0). Monitors are numbered as
// the system lists them. Tests replace the service (FakeServices.h) or give
// the offscreen platform several screens.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

class ScreenService
{
public:
    virtual ~ScreenService() = default;
    // Each monitor's whole area, by number.
    virtual QList<QRect> Monitors() const = 0;
    virtual QPoint CursorPos() const = 0;
    // The number of the monitor a window is on; -1 when it is on none.
    virtual int MonitorOf(const QWidget *window) const = 0;
};

// The service in force: the system's screens unless a test installed its own.
ScreenService &Screens();
// Installs a service (not owned); nullptr restores the default. Returns the previous one.
ScreenService *SetScreens(ScreenService *service);
