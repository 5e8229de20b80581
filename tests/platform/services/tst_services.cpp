// The real services: the system's version text, the clipboard and screens
// under the offscreen platform, and the desktop launcher against a private
// D-Bus daemon with a stand-in desktop portal (and without one).
#include "Clipboard.h"
#include "Launcher.h"
#include "Screens.h"
#include "SystemVersion.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>

namespace {

// Receives what QDesktopServices::openUrl would have given the browser.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public:
    // URLs handed to open, in arrival order; init clears it before each case.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by the name given in setUrlHandler, so it must stay a slot
    // named open that takes a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// The desktop portal's OpenURI interface, recording its calls.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    struct Call
    {
        QString parentWindow, uri;
        QVariantMap options;
    };
    QList<Call> calls;
public slots:
    // Exported by ExportAllSlots under the interface named in Q_CLASSINFO; the returned object
    // path is not looked at by these tests.
    QDBusObjectPath OpenURI(const QString &parentWindow, const QString &uri, const QVariantMap &options)
    {
        calls.append({parentWindow, uri, options});
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/t"));
    }
};

} // namespace

class ServicesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_browser.opened.clear(); }

    void versionText_data();
    void versionText();
    void clipboardRoundTrip();
    void screensOfThePlatform();
    void browserOpensThroughDesktopServices();
    void chooserAsksThePortal();
    void chooserFallsBackWithoutPortal();
    void chooserFallsBackWithoutBus();

private:
    BrowserRecorder m_browser;
    // m_daemon is a private session bus run for this test; m_busAddress stays empty when it could
    // not start, and the bus cases then skip.
    QProcess m_daemon;
    QString m_busAddress;
};

void ServicesTest::initTestCase()
{
    // https URLs opened through QDesktopServices reach m_browser instead of a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");

    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return;
    // --nofork keeps the daemon a child process that cleanupTestCase can stop, and
    // --print-address=1 writes the bus address to its standard output.
    m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted())
        return;
    // The daemon prints its address once it listens.
    QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 10000);
    m_busAddress = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

void ServicesTest::cleanupTestCase()
{
    // The handler points at m_browser, so it is removed before the test object and its recorder go
    // away.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
}

// Judging by the rows: a numeric product version is returned as is; otherwise the kernel's
// major.minor is used, e.g. 6.7.4-arch1-1 gives 6.7; with neither usable, the result is empty.
void ServicesTest::versionText_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("kernel");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Debian") << "12" << "6.1.0-18-amd64" << "12";
    QTest::newRow("Ubuntu") << "22.04" << "5.15.0-91-generic" << "22.04";
    QTest::newRow("rolling release") << "rolling" << "6.7.4-arch1-1" << "6.7";
    QTest::newRow("unknown product") << "unknown" << "6.1.0" << "6.1";
    QTest::newRow("nothing usable") << "" << "weird" << "";
}

void ServicesTest::versionText()
{
    QFETCH(QString, product);
    QFETCH(QString, kernel);
    QFETCH(QString, expected);
    QCOMPARE(SystemVersionText(product, kernel), expected);
    // Read from the real system on every row; the case checks only that it is not empty.
    QVERIFY(!SystemVersion().CurrentVersion().isEmpty()); // this machine tells something
}

void ServicesTest::clipboardRoundTrip()
{
    // Each Clipboard() is a fresh object, so the text has to survive in the system clipboard; the
    // tab and CR come back unchanged.
    Clipboard().SetText(QStringLiteral("a\tb\r"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\tb\r"));
    QCOMPARE(Clipboard().Text(), QStringLiteral("a\tb\r"));
    Clipboard().Clear();
    QCOMPARE(Clipboard().Text(), QString());
}

void ServicesTest::screensOfThePlatform()
{
    QWidget w;
    w.setGeometry(10, 10, 100, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Monitors lists one rectangle per screen, and MonitorOf gives the window's index into it, or
    // -1 for no window.
    const QList<QRect> monitors = Screens().Monitors();
    QCOMPARE(monitors.size(), QGuiApplication::screens().size());
    // Under the offscreen platform, the window lands on the primary screen.
    QCOMPARE(monitors.value(Screens().MonitorOf(&w)), QGuiApplication::primaryScreen()->geometry());
    QCOMPARE(Screens().MonitorOf(nullptr), -1);
    QCursor::setPos(QPoint(5, 6));
    QCOMPARE(Screens().CursorPos(), QPoint(5, 6));
}

void ServicesTest::browserOpensThroughDesktopServices()
{
    Launcher().OpenInBrowser(QUrl(QStringLiteral("https://example.org/a b")));
    QCOMPARE(m_browser.opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/a b"))}));
}

void ServicesTest::chooserAsksThePortal()
{
    if (m_busAddress.isEmpty())
        QSKIP("dbus-daemon is not installed");
    // Separate named connections for the portal and the client make the call travel through the
    // daemon.
    QDBusConnection serviceSide = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("portal"));
    QVERIFY(serviceSide.isConnected());
    FakePortal portal;
    QVERIFY(serviceSide.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                       QDBusConnection::ExportAllSlots));
    QVERIFY(serviceSide.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    QDBusConnection clientSide = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("client"));
    const auto launcher = CreateDesktopLauncher(clientSide);
    const QUrl url(QStringLiteral("https://www.google.com/maps?q=St%20Mary%27s%20%26%20Co"));
    launcher->OpenWithChooser(url);
    // The call is asynchronous, so the test waits for the portal to record it.
    QTRY_COMPARE(portal.calls.size(), 1);
    // The URI arrives in fully encoded form, with no parent window and the ask option set to true.
    QCOMPARE(portal.calls[0].uri, url.toString(QUrl::FullyEncoded));
    QCOMPARE(portal.calls[0].parentWindow, QString());
    QCOMPARE(portal.calls[0].options.value(QStringLiteral("ask")), QVariant(true));
    // Lets any queued fallback run; once the portal has answered, the browser must stay untouched.
    QCoreApplication::processEvents();
    QVERIFY(m_browser.opened.isEmpty());

    // Releasing the name and both connections leaves the bus with no portal for the next case.
    serviceSide.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
}

// The bus is reachable but nobody owns the portal name: the URL still ends up in the browser
// exactly once, through the event loop.
void ServicesTest::chooserFallsBackWithoutPortal()
{
    if (m_busAddress.isEmpty())
        QSKIP("dbus-daemon is not installed");
    QDBusConnection bus = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("no-portal"));
    QVERIFY(bus.isConnected());
    const auto launcher = CreateDesktopLauncher(bus);
    launcher->OpenWithChooser(QUrl(QStringLiteral("https://example.org/")));
    QVERIFY(m_browser.opened.isEmpty()); // the answer comes later: the call does not block
    QTRY_COMPARE(m_browser.opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/"))}));
    QDBusConnection::disconnectFromBus(QStringLiteral("no-portal"));
}

// With no bus at all, the fallback is immediate, so no QTRY is needed.
void ServicesTest::chooserFallsBackWithoutBus()
{
    QDBusConnection bus = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                        QStringLiteral("nowhere"));
    QVERIFY(!bus.isConnected());
    const auto launcher = CreateDesktopLauncher(bus);
    launcher->OpenWithChooser(QUrl(QStringLiteral("https://example.org/x")));
    QCOMPARE(m_browser.opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/x"))}));
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

// QTEST_MAIN supplies the application object that the window, clipboard and cursor cases need.
QTEST_MAIN(ServicesTest)
#include "tst_services.moc"
