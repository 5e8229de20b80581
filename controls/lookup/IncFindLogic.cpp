/*
 * Implements the widget-free arithmetic of the incremental find memo. SearchPrefix and
 * SelectString give the popup list its wrapping, case-insensitive prefix search. StepIndex and
 * DropDownRows turn keys and item counts into selections and window sizes. DropDownRect,
 * MeasureTextHeight and LayoutButtons place the list and lay out the memo. Each function takes all
 * of its state as arguments and keeps none, so the widgets call them with their own values.
 */
#include "IncFindLogic.h"

#include <algorithm>

namespace IncFindLogic {

QString SearchPrefix(const QString &Text)
{
    if (Text.size() <= SearchBufferChars)
        return Text;
    int n = SearchBufferChars;
    // Example: for a 100-unit text whose unit at index 78 is a high surrogate, n drops to 78, so
    // the pair at 78–79 is left out whole.
    if (Text.at(n - 1).isHighSurrogate())
        --n; // keep a character whole rather than search for half of it
    return Text.left(n);
}

int SelectString(const QStringList &Items, int After, const QString &Text)
{
    const int count = int(Items.size());
    if (count == 0)
        return -1;
    const QString prefix = SearchPrefix(Text);
    // The search starts one past After and wraps, so After itself is tested last. Example: count
    // 5, After 3 searches 4,0,1,2,3; After 4 searches 0..4. An out-of-range After starts at 0. An
    // empty prefix matches the first row searched.
    const int start = (After < 0 || After >= count) ? 0 : After + 1;
    for (int k = 0; k < count; ++k) {
        const int i = (start + k) % count;
        if (Items.at(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int IndexOfText(const QStringList &Items, const QString &Text)
{
    for (int i = 0; i < Items.size(); ++i) {
        if (Items.at(i).compare(Text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<int> StepIndex(TListStep Step, int Current, int Count, int PageRows)
{
    // A page of no rows would never move; it counts as one, as in DropDownRows.
    const int page = std::max(1, PageRows);
    // With nothing selected (-1), Next treats the current row as 0, so it returns row 1 when there
    // are at least two rows and nothing in a one-row list.
    int i = Current;
    switch (Step) {
    case lsNext:
        if (i == -1)
            i = 0;
        if (i < Count - 1)
            return i + 1;
        return std::nullopt;
    case lsPrior:
        if (i - 1 >= 0)
            return i - 1;
        return std::nullopt;
    case lsPageDown:
        // Example: Current -1, page 8, Count 20 gives 7. An empty list gives Count-1, which is -1:
        // the page steps then mean "select nothing".
        i += page;
        if (i >= Count)
            i = Count - 1;
        return i;
    case lsPageUp:
        i -= page;
        if (i < 0)
            i = 0;
        return Count > 0 ? i : -1;
    }
    return std::nullopt;
}

int DropDownRows(int DropDownCount, int ItemCount)
{
    // Examples: (0, 5) gives 1; (8, 3) gives 3; (8, 0) gives 0 from the min, raised to 1 by the
    // max.
    int n = DropDownCount == 0 ? 1 : DropDownCount;
    n = std::min(n, ItemCount);
    return std::max(n, 1);
}

QRect DropDownRect(const DropDownInput &In)
{
    // Rows times ItemHeight plus 4 pixels for the frame, top and bottom.
    const int h = In.ItemHeight * In.Rows + 4;
    QPoint p = In.ClientOrigin;
    if (In.NewStyle)
        p -= QPoint(2 * In.BorderX, In.BorderY);

    const int below = In.NewStyle ? p.y() + In.ClientHeight + 3 * In.BorderY
                                  : p.y() + In.ControlSize.height() - 1;
    int y = below;
    const int screenBottom = In.Screen.y() + In.Screen.height();
    // An empty Screen never flips the list above. Example: screenBottom 1080, below 1000, h 164
    // puts the top at p.y() − 163, so the list's last row is the memo's top row.
    if (!In.Screen.isEmpty() && y + h > screenBottom) {
        y = p.y() - h + 1;
        if (y < In.Screen.y())
            y = below; // no room above either: stay below
    }

    int w = In.DropDownWidth;
    if (w == 0)
        w = In.NewStyle ? In.ControlSize.width() + 2 * In.BorderX : In.ControlSize.width() - 4;
    const int x = In.AlignLeft ? p.x() : p.x() + In.ControlSize.width() - w;
    return QRect(x, y, w, h);
}

int MeasureTextHeight(int ControlFontHeight, int SystemFontHeight)
{
    // Example: control font 16, system font 13 gives 16 + 13/8 = 17.
    return ControlFontHeight + std::min(SystemFontHeight, ControlFontHeight) / 8;
}

MemoLayout LayoutButtons(const QSize &Client, bool Ctl3D, bool ShowButton, bool Border)
{
    MemoLayout out;
    const int d = Ctl3D ? 0 : 1;
    const int s = Client.height() - 2 * d;
    int right = Client.width();
    if (ShowButton && s > 0) {
        // Example: client 120×20 without Ctl3D gives d=1 and s=18. The button is then
        // (101,1,18,18), and the right text margin is 20, which leaves 2 pixels before the button.
        // With s ≤ 0 no button is placed.
        out.Button = QRect(Client.width() - s - d, d, s, s);
        right -= s + 2;
    }
    const int edge = Border ? 0 : 2;
    // The rectangle's bottom is one below the client area: no bottom margin.
    out.TextMargins = QMargins(edge, edge, std::max(0, Client.width() - right), 0);
    return out;
}

} // namespace IncFindLogic
