/*
 * Implements the widget-free helpers of the lookup controls. TickCount reads either an installed
 * TickSource or a process-wide QElapsedTimer, and TickWindow uses those ticks to decide when a
 * typed search starts over. The remaining functions are pure mappings from sizes, keys, scroll
 * commands and flags to positions, list moves, rectangles and edited text.
 */
#include "LookupLogic.h"

#include <QElapsedTimer>

#include <algorithm>

namespace Lookup {

namespace {

TickSource &installedSource()
{
    // A function-local static, so the source exists before its first use and is shared by
    // TickCount and SetTickSource.
    static TickSource source;
    return source;
}

qint64 systemTicks()
{
    // Started on the first call, so system ticks count from the first TickCount, not from program
    // start.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

qint64 TickCount()
{
    const TickSource &s = installedSource();
    return s ? s() : systemTicks();
}

TickSource SetTickSource(TickSource source)
{
    // The previous source is moved out before the new one is assigned, so the caller gets it back
    // intact.
    TickSource previous = std::move(installedSource());
    installedSource() = std::move(source);
    return previous;
}

bool TickWindow::Elapsed(qint64 now, qint64 windowMs)
{
    // The first call is always true. A gap of exactly windowMs still continues the search: with
    // last 1000, now 3000 and window 2000, 2000 > 2000 is false.
    const bool elapsed = !m_started || now - m_last > windowMs;
    m_last = now;
    m_started = true;
    return elapsed;
}

bool SameKey(const QVariant &a, const QVariant &b)
{
    // A Null key equals only another Null, never a non-null value such as 0.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

QPoint DropDownPosition(const QPoint &controlTopLeft, const QSize &controlSize, const QSize &listSize,
                        TDropDownAlign align, int screenBottom)
{
    // Only the bottom is checked; a list flipped above the control may start above the screen.
    int y = controlTopLeft.y() + controlSize.height();
    if (y + listSize.height() > screenBottom)
        y = controlTopLeft.y() - listSize.height();
    int x = controlTopLeft.x();
    // extra is negative when the list is narrower than the control. Example: control 100, list
    // 160, daRight gives x −60. With extra −5, daCenter gives x +2.
    const int extra = listSize.width() - controlSize.width();
    if (align == daRight)
        x -= extra;
    else if (align == daCenter)
        x -= extra / 2; // C++ division truncates toward zero, as the rule wants
    return QPoint(x, y);
}

int ClampRowCount(int rows)
{
    return std::clamp(rows, kMinRowCount, kMaxRowCount);
}

int RowsForHeight(int height, int borderHeight, int rowHeight)
{
    if (rowHeight <= 0)
        return 1;
    // Example: height 100, border 4, row 16 gives 6 rows. A zero or negative row height gives 1.
    return std::max(1, (height - borderHeight) / rowHeight);
}

int AutoScrollInterval(int distance)
{
    // Example: distance 0 gives 200 ms, 10 gives 50, and 14 or more gives 0.
    return std::max(0, 200 - 15 * distance);
}

int TextOffset(TAlignment alignment, int cellWidth, int textWidth)
{
    switch (alignment) {
    case taRightJustify:
        // Right-justified text keeps a 3-pixel gap at the right edge; left-justified text is
        // offset 2.
        return cellWidth - textWidth - 3;
    case taCenter:
        return (cellWidth - textWidth) / 2;
    case taLeftJustify:
        break;
    }
    return 2;
}

bool ScrollBarShown(int recordCount, int rowCount)
{
    return recordCount == rowCount;
}

int ScrollBarPosition(bool bof, bool eof)
{
    if (bof)
        return 0;
    if (eof)
        return kScrollBarMax;
    // Any position between the ends is shown as the thumb's middle step, 2 of 0..4.
    return 2;
}

ListMove ScrollCommandMove(TScrollCommand command, int thumbPosition, int recordIndex, int recordCount)
{
    // Example: recordIndex 2, recordCount 5 gives page up −6 and page down +6, line up −3 and line
    // down +3.
    const ListMove pageUp{ListMove::By, -recordIndex - recordCount + 1};
    const ListMove pageDown{ListMove::By, recordCount - recordIndex + recordCount - 2};
    switch (command) {
    case scLineUp:
        return {ListMove::By, -recordIndex - 1};
    case scLineDown:
        return {ListMove::By, recordCount - recordIndex};
    case scPageUp:
        return pageUp;
    case scPageDown:
        return pageDown;
    case scPosition:
        // Thumb position 2, the middle, and any other value move nothing.
        switch (thumbPosition) {
        case 0:
            return {ListMove::First, 0};
        case 1:
            return pageUp;
        case 3:
            return pageDown;
        case 4:
            return {ListMove::Last, 0};
        default:
            return {};
        }
    case scTop:
        return {ListMove::First, 0};
    case scBottom:
        return {ListMove::Last, 0};
    case scTrack:
    case scEndScroll:
        break;
    }
    return {};
}

ListMove ListKeyMove(int key, int rowCount)
{
    switch (key) {
    case Qt::Key_PageUp:
        // A page moves one row less than the window. Example: rowCount 10 gives −9 or +9.
        return {ListMove::By, 1 - rowCount};
    case Qt::Key_PageDown:
        return {ListMove::By, rowCount - 1};
    case Qt::Key_End:
        return {ListMove::Last, 0};
    case Qt::Key_Home:
        return {ListMove::First, 0};
    case Qt::Key_Left:
    case Qt::Key_Up:
        return {ListMove::By, -1};
    case Qt::Key_Right:
    case Qt::Key_Down:
        return {ListMove::By, 1};
    default:
        return {};
    }
}

QString TrimText(const QString &text, MMStd::TFieldTrim trim)
{
    // Blanks are the control characters and the space, as the original trims.
    auto blank = [](QChar c) { return c.unicode() <= 0x20; };
    int begin = 0;
    int end = int(text.size());
    if (trim == MMStd::ftLeft || trim == MMStd::ftBoth)
        while (begin < end && blank(text.at(begin)))
            ++begin;
    if (trim == MMStd::ftRight || trim == MMStd::ftBoth)
        while (end > begin && blank(text.at(end - 1)))
            --end;
    return text.mid(begin, end - begin);
}

QChar ApplyCharCase(QChar c, TEditCharCase charCase)
{
    // Only the ASCII letters A–Z and a–z change case; every other character is returned as it is.
    const ushort u = c.unicode();
    if (charCase == ecLowerCase && u >= 'A' && u <= 'Z')
        return QChar(u + ('a' - 'A'));
    if (charCase == ecUpperCase && u >= 'a' && u <= 'z')
        return QChar(u - ('a' - 'A'));
    return c;
}

ButtonRects LayoutButtonRects(const QSize &clientSize, bool ctl3D, bool showFind, bool showPrompt)
{
    const int d = ctl3D ? 0 : 1;
    const int s = clientSize.height() - 2 * d;
    const int w = clientSize.width();
    ButtonRects r;
    if (showFind)
        r.find = QRect(w - s - d, d, s, s);
    if (showPrompt)
        r.prompt = showFind ? QRect(w - 2 * (s + d), d, s, s) : QRect(w - s - d, d, s, s);
    return r;
}

QRect EditRectFor(const QSize &clientSize, int findWidth, int promptWidth, bool border)
{
    int r = clientSize.width() - findWidth - promptWidth;
    // The 2-pixel gap is taken only when some button width was subtracted. Example: width 100,
    // find 18 gives a right edge of r − 1 = 79.
    if (r != clientSize.width())
        r -= 2;
    const int lt = border ? 1 : 2;
    // Right and bottom are exclusive edges, as the original rectangle's.
    return QRect(QPoint(lt, lt), QPoint(r - 1, clientSize.height()));
}

QRect FloatEditRectFor(const QSize &clientSize, int findWidth, int promptWidth)
{
    const int r = clientSize.width() - findWidth - promptWidth;
    // Unlike EditRectFor, there is no border inset and no gap before the buttons; the rectangle
    // starts at (2,2).
    return QRect(2, 2, r - 2, clientSize.height());
}

} // namespace Lookup
