// What the main window does when it hands data to the outside world or
// resizes itself: the map, the web-site link, the clipboard copies, the
// window toggles and the system's version. Each is one call from the
// window's handler; all outside effects go through platform/services, all
// messages through Messages().
#pragma once

#include "GridCopy.h"

#include <QString>
#include <QUrl>

class QWidget;
class TDataSet;

// The system's version text for a value name; "CurrentVersion" is the only
// value the system answers, any other name gives the empty text.
QString GetWinVersionValue(const QString &valueName);

// Opens an address by the method the version text chooses. Returns false
// when the version text is no number (nothing is launched).
bool LaunchForVersion(const QUrl &url, const QString &winVersion);

// The map button: opens the current record's place in the web map.
// Messages: "No address showing!" when the place is empty, a warning
// "An error occured !" when the version text is no number.
void ShowMap(const TDataSet &dataSet, const QString &winVersion, QWidget *parent = nullptr);

// The web-site field as a link: the mouse entering it underlines its bold
// font and shows the hand cursor; leaving it makes the font bold only and
// gives the cursor back.
void WebLinkMouseEnter(QWidget *field);
void WebLinkMouseLeave(QWidget *field);
// A mouse button released over the field: with Ctrl held, follows the
// field's address ("No address showing!" when empty, a warning
// "Cannot follow link!" when it cannot be followed). Returns whether Ctrl
// was held, that is whether the release was the link's.
bool WebLinkMouseUp(Qt::KeyboardModifiers modifiers, const QString &fieldText, const QString &winVersion,
                    QWidget *parent = nullptr);

// The address boxes' "Copy to clipboard": the current record's four lines.
void CopyPostalAddress(const TDataSet &dataSet);
void CopyPhysicalAddress(const TDataSet &dataSet);

// The grid's spreadsheet copy: nothing on a closed dataset; "Oops! No
// records to copy " when it holds no records; otherwise the copy goes to
// the clipboard under the hourglass, after "Problem encountered " when
// building it failed part way (what was built is still copied).
void CopyVisibleColumns(TDataSet &dataSet, const QList<TGridCopyColumn> &visibleColumns, QWidget *parent = nullptr);
// The message that follows every spreadsheet copy.
inline QString CopyDoneMessage()
{
    return QStringLiteral("Done! - You may now paste to a spreadsheet.");
}

// The toggles, applied to a top-level window by the button's new state
// (down stretches, up restores the size the window was created with).
void ApplyHeightToggle(QWidget *window, bool down, int createdHeight);
void ApplyWidthToggle(QWidget *window, bool down, int createdWidth);
