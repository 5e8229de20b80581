/*
 * Carries out the main window's outward actions by joining the widget-free text and placement
 * helpers to the platform services. The map and web-link handlers build their text or address
 * through the record-text helpers, choose a launch method from the version text and report
 * problems through Messages(). The toggles read monitors and the cursor from Screens(), pick the
 * monitor nearest the cursor, compute a new outer rectangle and turn it back into a client
 * geometry. The link's enter and leave handlers share one widget property holding the cursor to
 * give back.
 */
#include "MainformActions.h"

#include "Clipboard.h"
#include "Launcher.h"
#include "Messages.h"
#include "RecordText.h"
#include "Screens.h"
#include "SystemVersion.h"
#include "WaitCursor.h"
#include "WindowPlacement.h"

#include "DataSet.h"

#include <QCursor>
#include <QWidget>

#include <exception>

namespace {

// Where a web-link field keeps its own cursor while it shows the hand.
constexpr char kCursorBeforeLink[] = "scolCursorBeforeLink";

// The window's outer rectangle, and setting it: the toggles work on the
// frame as the user sees it, Qt places the client area.
QRect outerRect(const QWidget *w)
{
    return w->frameGeometry();
}

// The margins come from the window's current frame and client rectangles and are taken off the new
// outer one; e.g. frame (0,0 800x600) and client (8,31 784x561) give margins 8, 31, 8, 8.
void setOuterRect(QWidget *w, const QRect &outer)
{
    const QRect frame = w->frameGeometry(), client = w->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    w->setGeometry(outer.marginsRemoved(margins));
}

// Any index outside the list, a negative one included, gives the fallback rectangle.
QRect monitorOr(const QList<QRect> &monitors, int index, const QRect &fallback)
{
    return index >= 0 && index < monitors.size() ? monitors[index] : fallback;
}

} // namespace

QString GetWinVersionValue(const QString &valueName)
{
    // The name is compared case-sensitively, so "currentversion" also gives the empty text.
    if (valueName != QLatin1String("CurrentVersion"))
        return QString();
    return SystemVersion().CurrentVersion();
}

// E.g. "6.1" opens the browser, "10.0" the chooser, and an empty text launches nothing and gives
// false.
bool LaunchForVersion(const QUrl &url, const QString &winVersion)
{
    const std::optional<TLaunchMethod> method = LaunchMethodFor(winVersion);
    if (!method)
        return false;
    if (*method == TLaunchMethod::Browser)
        Launcher().OpenInBrowser(url);
    else
        Launcher().OpenWithChooser(url);
    return true;
}

void ShowMap(const TDataSet &dataSet, const QString &winVersion, QWidget *parent)
{
    // Stays false when any step throws a std::exception, so such a failure ends in the same
    // warning as a version text that is no number.
    bool launched = false;
    try {
        const QString place = MapPlaceText(dataSet);
        // The place text always holds three joining spaces; trimming removes them, so it counts as
        // empty only when all four fields are blank.
        if (TrimText(place).isEmpty()) {
            Messages().Show(QStringLiteral("No address showing!"), MessageService::Plain, parent);
            // Returning here skips the warning below.
            return;
        }
        launched = LaunchForVersion(MapRequest(place), winVersion);
    } catch (const std::exception &) {
    }
    if (!launched)
        Messages().Show(QStringLiteral("An error occured !"), MessageService::Warning, parent);
}

// Saves the cursor only when nothing is saved yet, so a second enter without a leave keeps the
// first saved cursor and not the hand. A field with no cursor of its own stores false, the marker
// for unsetting the cursor on leave.
void WebLinkMouseEnter(QWidget *field)
{
    QFont f = field->font();
    f.setBold(true);
    f.setUnderline(true);
    field->setFont(f);
    // The field's own cursor (an edit's I-beam) comes back on leaving.
    if (!field->property(kCursorBeforeLink).isValid())
        field->setProperty(kCursorBeforeLink, field->testAttribute(Qt::WA_SetCursor) ? QVariant(field->cursor())
                                                                                   : QVariant(false));
    field->setCursor(Qt::PointingHandCursor);
}

// Restores a saved cursor, unsets the cursor for the false marker, and leaves it alone when no
// enter ran; clearing the property lets the next enter save afresh.
void WebLinkMouseLeave(QWidget *field)
{
    QFont f = field->font();
    f.setBold(true);
    f.setUnderline(false);
    field->setFont(f);
    const QVariant before = field->property(kCursorBeforeLink);
    if (before.metaType().id() == QMetaType::QCursor)
        field->setCursor(before.value<QCursor>());
    else if (before.isValid())
        field->unsetCursor();
    field->setProperty(kCursorBeforeLink, QVariant());
}

bool WebLinkMouseUp(Qt::KeyboardModifiers modifiers, const QString &fieldText, const QString &winVersion,
                    QWidget *parent)
{
    // Without Ctrl nothing happens and false tells the caller the release was not the link's; both
    // other cases return true, even when following fails.
    switch (WebLinkActionFor(modifiers, fieldText)) {
    case TWebLinkAction::None:
        return false;
    case TWebLinkAction::NoAddress:
        Messages().Show(QStringLiteral("No address showing!"), MessageService::Plain, parent);
        return true;
    case TWebLinkAction::Follow:
        break;
    }
    const QUrl url = WebLinkUrl(fieldText);
    // An address that gives no valid URL, or a version text that is no number, ends in the
    // warning.
    if (!url.isValid() || !LaunchForVersion(url, winVersion))
        Messages().Show(QStringLiteral("Cannot follow link!"), MessageService::Warning, parent);
    return true;
}

void CopyPostalAddress(const TDataSet &dataSet)
{
    const QString text = PostalAddressText(dataSet);
    Clipboard().Clear();
    Clipboard().SetText(text);
}

void CopyPhysicalAddress(const TDataSet &dataSet)
{
    const QString text = PhysicalAddressText(dataSet);
    Clipboard().Clear();
    Clipboard().SetText(text);
}

void CopyVisibleColumns(TDataSet &dataSet, const QList<TGridCopyColumn> &visibleColumns, QWidget *parent)
{
    // A closed dataset returns without any message.
    if (!dataSet.Active())
        return;
    if (dataSet.IsEmpty()) {
        Messages().Show(QStringLiteral("Oops! No records to copy "), MessageService::Information, parent);
        return;
    }
    TGridCopyText copy;
    {
        // The wait cursor lives only inside these braces, so it is gone before any message
        // appears.
        WaitCursor hourglass;
        copy = BuildGridCopyText(dataSet, visibleColumns);
    }
    if (!copy.Complete)
        Messages().Show(QStringLiteral("Problem encountered "), MessageService::Information, parent);
    Clipboard().Clear();
    Clipboard().SetText(copy.Text);
}

void ApplyHeightToggle(QWidget *window, bool down, int createdHeight)
{
    // Works on the top-level window even when handed a child widget.
    window = window->window();
    const ScreenService &screens = Screens();
    const QList<QRect> monitors = screens.Monitors();
    const int cursorIndex = NearestMonitor(monitors, screens.CursorPos());
    if (cursorIndex < 0)
        return;
    const QRect cursorMonitor = monitors[cursorIndex];
    // The cursor's monitor sets the top; the window's own monitor sets the stretched height,
    // falling back to the cursor's monitor when its index is outside the list.
    const QRect windowMonitor = monitorOr(monitors, screens.MonitorOf(window), cursorMonitor);
    setOuterRect(window, ToggledHeight(outerRect(window), down, windowMonitor, cursorMonitor, createdHeight));
}

void ApplyWidthToggle(QWidget *window, bool down, int createdWidth)
{
    window = window->window();
    // Maximised windows return here, so the width rule below is always handed false for its
    // maximised flag.
    if (window->isMaximized())
        return;
    const ScreenService &screens = Screens();
    const QList<QRect> monitors = screens.Monitors();
    const int cursorIndex = NearestMonitor(monitors, screens.CursorPos());
    if (cursorIndex < 0)
        return;
    const std::optional<QRect> r = ToggledWidth(outerRect(window), false, down, monitors[cursorIndex], createdWidth);
    if (r)
        setOuterRect(window, *r);
}
