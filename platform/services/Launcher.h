// Opening a web address outside the program. Windows never call
// QDesktopServices or D-Bus themselves: they call Launcher(), which tests
// replace with a recorder (FakeServices.h).
#pragma once

#include <QUrl>

#include <memory>

class QDBusConnection;

class LaunchService
{
public:
    virtual ~LaunchService() = default;
    // Opens the address in the user's web browser.
    virtual void OpenInBrowser(const QUrl &url) = 0;
    // Asks the desktop to let the user choose the application that opens the
    // address. Returns at once; the choice happens outside the program.
    virtual void OpenWithChooser(const QUrl &url) = 0;
};

// The service in force: the desktop's unless a test installed its own.
LaunchService &Launcher();
// Installs a service (not owned); nullptr restores the default. Returns the previous one.
LaunchService *SetLauncher(LaunchService *service);

// The desktop launcher over a given bus: the browser through
// QDesktopServices, the chooser through the desktop portal's OpenURI with
// ask = true. When the bus is not connected or the portal does not answer,
// the chooser falls back to the browser. The default launcher uses the
// session bus.
std::unique_ptr<LaunchService> CreateDesktopLauncher(const QDBusConnection &bus);
