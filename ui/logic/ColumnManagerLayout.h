// Arithmetic of the column manager dialog: the texts and widths of its list
// rows, its height for a number of rows, and where it stands on a monitor.
// Sizes and places are the dialog's outer (frame) rectangle in desktop
// coordinates.
#pragma once

#include <QRect>
#include <QString>

namespace ColumnManagerLayout {

// Pixels the dialog has besides its title strip and its rows: the bottom
// panel, the frame and some air below the last row.
constexpr int kExtraHeight = 110;
// Width of the text column per character of the longest title.
constexpr int kPixelsPerCharacter = 6;

// A grid column's title as a list row shows it: its first CR LF, if any,
// becomes one space.
QString RowText(const QString &title);

// The width the text column needs for a row text.
int TextWidth(const QString &rowText);

// The dialog's height for `rows` rows of `rowHeight` pixels below a list
// that starts `listTop` pixels down the dialog.
int DialogHeight(int listTop, int rowHeight, int rows);

struct Vertical
{
    int top;
    int height;
};

// Where the dialog of height `height` stands vertically on the monitor
// `monitor` whose area free of task bars and docks is `available`. It is
// centred on a monitor taken to start at 0 (the monitor's own top is not
// added); when it is taller than the available area it is limited to that
// height (its list scrolls) and put at the available area's top, and when
// the rule would leave it outside the available area it is centred in that
// area, so its title bar and OK button can always be reached.
Vertical PlaceVertically(const QRect &monitor, const QRect &available, int height);

} // namespace ColumnManagerLayout
