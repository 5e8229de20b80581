// The arithmetic of the incremental find memo and its popup list, apart
// from any widget: the list's prefix search, stepping through the list by
// key, where the drop-down list opens, and where the prompt button and the
// text go inside the memo. QtCore only.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <optional>

namespace IncFindLogic {

// The list's prefix search copies the text into a buffer of 80 characters,
// so only its first 79 are searched for.
constexpr int SearchBufferChars = 79;

// The part of Text the prefix search looks for: at most 79 UTF-16 units,
// never ending in half of a surrogate pair.
QString SearchPrefix(const QString &Text);

// The list box's "select string" search: the first item that starts with
// Text (case-insensitive, at most 79 characters), looking from the item
// after After to the bottom and then from the top back to After itself.
// After = -1 searches the whole list from the top. -1 when none starts so.
int SelectString(const QStringList &Items, int After, const QString &Text);

// The first item equal to Text, ignoring case; -1 when none is.
int IndexOfText(const QStringList &Items, const QString &Text);

// How the list's key-down moves its selection.
enum TListStep { lsNext, lsPrior, lsPageDown, lsPageUp };

// The index the list selects for a step from Current (-1: nothing selected)
// in a list of Count items whose page is PageRows rows; nothing when the
// step leaves the selection as it is. -1 means "select nothing" (a page
// step in an empty list).
std::optional<int> StepIndex(TListStep Step, int Current, int Count, int PageRows);

// Rows the opened list shows: DropDownCount (0 counts as 1), at most the
// number of items, at least 1.
int DropDownRows(int DropDownCount, int ItemCount);

// What the placement of the drop-down list depends on, in screen pixels.
struct DropDownInput
{
    QPoint ClientOrigin;   // the memo's client area's top left corner on the screen
    int ClientHeight = 0;  // height of the memo's client area
    QSize ControlSize;     // the memo's outer width and height
    int BorderX = 1;       // the system's border width
    int BorderY = 1;       // the system's border height
    bool NewStyle = true;  // 3-D controls
    int DropDownWidth = 0; // 0: follow the memo's width
    bool AlignLeft = true; // false: the list's right edge lines up with the memo's
    int ItemHeight = 0;
    int Rows = 1;          // DropDownRows
    QRect Screen;          // the monitor the memo is on
};

// Where the list's window goes: under the memo, or above it when it would
// pass the monitor's bottom and there is room above.
QRect DropDownRect(const DropDownInput &In);

// The control's character height the memo's client area must at least
// have: the control font's height plus the smaller of the system font's
// and the control font's heights div 8.
int MeasureTextHeight(int ControlFontHeight, int SystemFontHeight);

// The prompt button and the text inside the memo's client area.
struct MemoLayout
{
    QRect Button;        // in client coordinates; empty when no button is shown
    QMargins TextMargins; // the formatting rectangle as margins of the client area
};

// Ctl3D: the 3-D look (the button sits flush); Border: the memo has a border.
MemoLayout LayoutButtons(const QSize &Client, bool Ctl3D, bool ShowButton, bool Border);

} // namespace IncFindLogic
