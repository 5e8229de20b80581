// The arithmetic of the lookup controls, apart from any widget: the clock
// the typed searches are timed by, the drop-down placement, the list's
// rows, scroll-bar positions and commands, cell text offsets, the layout of
// the drawn buttons and of the text rectangle, and text trimming and case.
#pragma once

#include "LookupTypes.h"
#include "MMStd.h"

#include <DataTypes.h>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>

namespace Lookup {

// --- time -------------------------------------------------------------------

// Milliseconds of a monotonic clock. Tests install their own source.
using TickSource = std::function<qint64()>;
qint64 TickCount();
// Installs a source; an empty one restores the system's. Returns the previous.
TickSource SetTickSource(TickSource source);

// When the last keystroke of a typed search came. A keystroke more than the
// window after the previous one (or the first keystroke ever) starts a new
// search text.
class TickWindow
{
public:
    // Records the keystroke at Now; true when the search text starts anew.
    bool Elapsed(qint64 now, qint64 windowMs);
    qint64 Last() const { return m_last; }

private:
    qint64 m_last = 0;
    bool m_started = false;
};

// The longest typed search; a character typed beyond it is ignored.
constexpr int kMaxSearchLength = 32;
// How long a list's typed search waits for its next key (shared by every
// list), a lookup memo's (per memo) and a find edit's (per edit).
constexpr qint64 kListSearchWindowMs = 2000;
constexpr qint64 kMemoSearchWindowMs = 3000;
constexpr qint64 kFindEditSearchWindowMs = 2000;

// Key values compare as the original's variants do: equal values, or two
// Nulls; values that cannot be compared count as unequal.
bool SameKey(const QVariant &a, const QVariant &b);

// --- the drop-down ----------------------------------------------------------

// Where a list of listSize opens for a control at controlTopLeft (screen
// coordinates): under the control, or above it when it would reach below
// screenBottom (the first row below the screen); aligned as align says.
QPoint DropDownPosition(const QPoint &controlTopLeft, const QSize &controlSize, const QSize &listSize,
                        TDropDownAlign align, int screenBottom);
// A control this narrow or narrower never opens its list.
constexpr int kMinDropDownControlWidth = 20;

// --- the list ---------------------------------------------------------------

constexpr int kMinRowCount = 1;
constexpr int kMaxRowCount = 100;
int ClampRowCount(int rows);
// Whole rows that fit a height (at least one).
int RowsForHeight(int height, int borderHeight, int rowHeight);
// The auto-scroll timer's interval with the mouse this far outside the rows.
int AutoScrollInterval(int distance);
// Left offset of a cell's text.
int TextOffset(TAlignment alignment, int cellWidth, int textWidth);

// The five-position scroll bar: shown only while the shown window is full.
constexpr int kScrollBarMax = 4;
bool ScrollBarShown(int recordCount, int rowCount);
int ScrollBarPosition(bool bof, bool eof);

enum TScrollCommand { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };

// What a scroll-bar command or a key does to the list dataset.
struct ListMove
{
    enum Kind { None, By, First, Last };
    Kind kind = None;
    int delta = 0;
};
ListMove ScrollCommandMove(TScrollCommand command, int thumbPosition, int recordIndex, int recordCount);
// The list's navigation keys (Qt key codes); kind None for other keys.
ListMove ListKeyMove(int key, int rowCount);

// --- the memo ---------------------------------------------------------------

// The text written to the field: blanks cut as the trim says.
QString TrimText(const QString &text, MMStd::TFieldTrim trim);
QChar ApplyCharCase(QChar c, TEditCharCase charCase);

// The drawn buttons inside a memo's right edge (empty rectangles for hidden
// buttons) for a client area of clientSize.
struct ButtonRects
{
    QRect find;
    QRect prompt;
};
ButtonRects LayoutButtonRects(const QSize &clientSize, bool ctl3D, bool showFind, bool showPrompt);
// The text's formatting rectangle beside those buttons.
QRect EditRectFor(const QSize &clientSize, int findWidth, int promptWidth, bool border);
// Where the float edit covers the text.
QRect FloatEditRectFor(const QSize &clientSize, int findWidth, int promptWidth);

} // namespace Lookup
