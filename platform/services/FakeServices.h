// Stand-ins for the outside world, for tests: each installs itself while it
// lives and puts back the service that was in force before. They record
// what the program asked for, so a test reads the exact address, method and
// text without a browser, a desktop portal or a real clipboard.
#pragma once

#include "Clipboard.h"
#include "Launcher.h"
#include "Screens.h"
#include "SystemVersion.h"

#include <QList>
#include <QStringList>

class RecordingLauncher : public LaunchService
{
public:
    enum Method { Browser, Chooser };
    struct Launch
    {
        Method method;
        QUrl url;
    };

    RecordingLauncher() { m_previous = SetLauncher(this); }
    ~RecordingLauncher() override { SetLauncher(m_previous); }

    void OpenInBrowser(const QUrl &url) override { launches.append({Browser, url}); }
    void OpenWithChooser(const QUrl &url) override { launches.append({Chooser, url}); }

    QList<Launch> launches;

private:
    LaunchService *m_previous = nullptr;
};

class FixedSystemVersion : public SystemVersionService
{
public:
    explicit FixedSystemVersion(const QString &version) : version(version) { m_previous = SetSystemVersion(this); }
    ~FixedSystemVersion() override { SetSystemVersion(m_previous); }

    QString CurrentVersion() override { return version; }

    QString version;

private:
    SystemVersionService *m_previous = nullptr;
};

// A clipboard of its own that remembers every operation in order
// ("clear", then "set:" and the text).
class RecordingClipboard : public ClipboardService
{
public:
    RecordingClipboard() { m_previous = SetClipboard(this); }
    ~RecordingClipboard() override { SetClipboard(m_previous); }

    void Clear() override
    {
        text.clear();
        operations.append(QStringLiteral("clear"));
    }
    void SetText(const QString &t) override
    {
        text = t;
        operations.append(QStringLiteral("set:") + t);
    }
    QString Text() const override { return text; }

    QString text;
    QStringList operations;

private:
    ClipboardService *m_previous = nullptr;
};

class FixedScreens : public ScreenService
{
public:
    FixedScreens(const QList<QRect> &monitors, QPoint cursor, int windowMonitor = 0)
        : monitors(monitors), cursor(cursor), windowMonitor(windowMonitor)
    {
        m_previous = SetScreens(this);
    }
    ~FixedScreens() override { SetScreens(m_previous); }

    QList<QRect> Monitors() const override { return monitors; }
    QPoint CursorPos() const override { return cursor; }
    int MonitorOf(const QWidget *) const override { return windowMonitor; }

    QList<QRect> monitors;
    QPoint cursor;
    int windowMonitor;

private:
    ScreenService *m_previous = nullptr;
};
