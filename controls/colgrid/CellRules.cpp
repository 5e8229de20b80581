/*
 * Implements the column grid's window-free rules as free functions with no shared state: tick
 * texts, number parsing and money formatting, typed-character filters, text and image placement,
 * and drag-over scroll steps. TextLeft and Centred halve through FloorDiv, so negative coordinates
 * round the same way as positive ones.
 */
#include "CellRules.h"

#include <cmath>

namespace CellRules {

bool IsTicked(const QString &text)
{
    return text == QLatin1String("True");
}

QString Toggled(const QString &text)
{
    return IsTicked(text) ? QStringLiteral("False") : QStringLiteral("True");
}

std::optional<double> ParseNumber(const QString &text)
{
    QString s = text;
    // "$1.50" becomes " 1.50", then "1.50" after trimming, and reads as 1.5. RejectGroupSeparator
    // makes "1,000" fail.
    s.replace(u'$', u' ');
    s = s.trimmed();
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(s, &ok);
    // Infinity and NaN are refused, as well as text that does not parse.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString MoneyText(double value, const QLocale &locale)
{
    return locale.toCurrencyString(value, locale.currencySymbol(), 2);
}

bool IsNumericChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == 8 || u == u'$' || u == u'-' || u == u'.' || (u >= u'0' && u <= u'9');
}

QChar CapsLock(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - u'a' + u'A')) : c;
}

// Division rounding toward minus infinity, so negative coordinates (cells
// partly scrolled off) place images the same way as positive ones.
static int FloorDiv(int a, int b)
{
    const int q = a / b;
    // FloorDiv(-7, 2): q is -3, the remainder is nonzero and the signs differ, so the result is
    // -4, where plain division gives -3.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int TextLeft(ColGridTypes::TAlignment alignment, int left, int right, int textWidth)
{
    switch (alignment) {
    case ColGridTypes::taRightJustify:
        return right - textWidth - 5;
    case ColGridTypes::taCenter:
        // With left 10, right 21 and a width of 5: 10 + 5 - 2 = 13.
        return left + FloorDiv(right - left, 2) - FloorDiv(textWidth, 2);
    default:
        return left + 2;
    }
}

int Centred(int from, int to, int extent)
{
    return FloorDiv(from + to - extent, 2);
}

DragScroll DragScrollStep(int cellCol, int cellRow, bool below, bool right, int topRow, int leftCol, int rowCount,
                          int colCount)
{
    DragScroll step;
    // Row 0 under the pointer scrolls up only while topRow is above 1. Rows and columns are
    // decided independently, so one step can move both.
    if (cellRow == 0 && topRow > 1)
        step.Rows = -1;
    else if (below && topRow < rowCount - 1)
        step.Rows = 1;
    if (cellCol == 0 && leftCol > 1)
        step.Cols = -1;
    else if (right && leftCol < colCount - 1)
        step.Cols = 1;
    return step;
}

} // namespace CellRules
