// The column grid's rules that need no window: number and money texts,
// typed-character filters, tick texts, where text and images go in a cell,
// and the drag-over scroll steps.
#pragma once

#include "ColGridTypes.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace CellRules {

// A tick cell is ticked only when its text is exactly "True".
bool IsTicked(const QString &text);
// "True" becomes "False"; anything else becomes "True".
QString Toggled(const QString &text);

// A numeric or money cell's text as a number: every "$" becomes a blank,
// the text is trimmed, and it must read as a decimal number with "." as the
// decimal point whatever the locale (no group separators, nothing after).
std::optional<double> ParseNumber(const QString &text);
// The number in the locale's currency format with 2 decimals.
QString MoneyText(double value, const QLocale &locale = QLocale());

// The characters a numeric or money cell accepts: backspace, "$", "-", "."
// and the digits.
bool IsNumericChar(QChar c);
// "a" to "z" in capitals; anything else unchanged.
QChar CapsLock(QChar c);

// Left edge of a text of textWidth pixels in a cell spanning [left, right)
// (right exclusive): left + 2, right - width - 5, or centred with both
// halves rounded down.
int TextLeft(ColGridTypes::TAlignment alignment, int left, int right, int textWidth);
// Where an image of the given extent goes between two edges (exclusive
// end): (from + to - extent) / 2, rounded down.
int Centred(int from, int to, int extent);

// One drag-over step of a grid that scrolls while something is dragged
// over it. cellCol and cellRow are the cell under the pointer (-1 when none);
// below and right say whether the pointer is past the client area's bottom
// or right edge.
struct DragScroll
{
    int Rows = 0; // -1 up one row, +1 down one
    int Cols = 0; // -1 left one column, +1 right one
};
DragScroll DragScrollStep(int cellCol, int cellRow, bool below, bool right, int topRow, int leftCol, int rowCount,
                          int colCount);

} // namespace CellRules
