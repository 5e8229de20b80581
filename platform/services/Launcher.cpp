#include "Launcher.h"

#include "ReplaceableService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QVariantMap>

#include <optional>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kOpenUriInterface = QStringLiteral("org.freedesktop.portal.OpenURI");
// The portal answers at once (the chooser it shows runs on its own); a bus
// that holds the call longer than this is treated as having no portal.
constexpr int kPortalTimeoutMs = 5000;

class DesktopLauncher : public LaunchService
{
public:
    // No bus given: the session bus, connected on first use.
    DesktopLauncher() = default;
    explicit DesktopLauncher(const QDBusConnection &bus) : m_bus(bus) {}

    void OpenInBrowser(const QUrl &url) override { QDesktopServices::openUrl(url); }

    void OpenWithChooser(const QUrl &url) override
    {
        const QDBusConnection bus = m_bus ? *m_bus : QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            OpenInBrowser(url);
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kOpenUriInterface,
                                                           QStringLiteral("OpenURI"));
        // OpenURI(s parent_window, s uri, a{sv} options); no parent window
        // identifier is offered, so the chooser is not attached to ours.
        call << QString() << url.toString(QUrl::FullyEncoded) << QVariantMap{{QStringLiteral("ask"), true}};
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kPortalTimeoutMs));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [url](QDBusPendingCallWatcher *w) {
                             if (w->isError())
                                 QDesktopServices::openUrl(url);
                             w->deleteLater();
                         });
    }

private:
    std::optional<QDBusConnection> m_bus;
};

ReplaceableService<LaunchService, DesktopLauncher> g_launcher;

} // namespace

LaunchService &Launcher()
{
    return g_launcher.InForce();
}

LaunchService *SetLauncher(LaunchService *service)
{
    return g_launcher.Install(service);
}

std::unique_ptr<LaunchService> CreateDesktopLauncher(const QDBusConnection &bus)
{
    return std::make_unique<DesktopLauncher>(bus);
}
