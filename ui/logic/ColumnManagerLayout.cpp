/*
 * Works out the column manager dialog's row texts, text width, height and vertical place as plain
 * arithmetic, with no widgets; the dialog calls these to size and place itself.
 */
#include "ColumnManagerLayout.h"

#include "WindowPlacement.h"

namespace ColumnManagerLayout {

QString RowText(const QString &title)
{
    QString text = title;
    const int at = text.indexOf(QLatin1String("\r\n"));
    if (at >= 0)
        text.replace(at, 2, QLatin1Char(' '));
    return text;
}

int TextWidth(const QString &rowText)
{
    return kPixelsPerCharacter * int(rowText.size());
}

int DialogHeight(int listTop, int rowHeight, int rows)
{
    return listTop + rowHeight * rows + kExtraHeight;
}

Vertical PlaceVertically(const QRect &monitor, const QRect &available, int height)
{
    // An invalid available area falls back to the whole monitor. E.g. monitor height 1080,
    // available top 0 height 1040, dialog 600: top Half(480) = 240, and 840 fits, so it stays.
    const QRect area = available.isValid() ? available : monitor;
    if (height > area.height())
        return {area.top(), area.height()};
    const int top = Half(monitor.height() - height);
    if (top >= area.top() && top + height <= area.top() + area.height())
        return {top, height};
    return {area.top() + Half(area.height() - height), height};
}

} // namespace ColumnManagerLayout
