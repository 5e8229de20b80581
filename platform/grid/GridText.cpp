/*
 * Builds the clipboard text of a grid selection and walks the grid's cells for find. The grid's
 * data is reached only through the callbacks passed in: SelectionText runs each selected cell
 * through CopyCell, and FindNext asks a matches callback, which a caller can build on CellMatches.
 */
#include "GridText.h"

namespace GridText {

QString CopyCell(const QString &text)
{
    // The copy keeps the length, so "a\tb" copies as "a b" and stays one column.
    QString s = text;
    for (QChar &c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return s;
}

QString SelectionText(int top, int bottom, const QVector<int> &columns,
                      const std::function<bool(int, int)> &selected,
                      const std::function<QString(int, int)> &text)
{
    QString out;
    // Every row from top to bottom gets a line, even one with no selected cell; with three columns
    // and nothing selected the line is "\t\t\n".
    for (int row = top; row <= bottom; ++row) {
        for (int i = 0; i < columns.size(); ++i) {
            if (i > 0)
                out += QLatin1Char('\t');
            if (selected(row, columns[i]))
                out += CopyCell(text(row, columns[i]));
        }
        out += QLatin1Char('\n');
    }
    return out;
}

bool CellMatches(const QString &cell, const QString &what, const FindOptions &options)
{
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (options.wholeCell)
        return cell.compare(what, cs) == 0;
    // An empty search matches no cell here, yet in whole-cell mode it matches each empty cell.
    return !what.isEmpty() && cell.contains(what, cs);
}

Cell FindNext(int rowCount, int columnCount, Cell from, bool forward,
              const std::function<bool(int, int)> &matches)
{
    if (rowCount <= 0 || columnCount <= 0)
        return {};
    // Cells numbered row by row; the walk starts one step past `from`.
    const qint64 total = qint64(rowCount) * columnCount;
    qint64 at;
    // A from beyond the grid restarts at the first or last cell, as an invalid one does.
    if (!from.valid() || from.row >= rowCount || from.column >= columnCount)
        at = forward ? 0 : total - 1;
    else
        at = qint64(from.row) * columnCount + from.column + (forward ? 1 : -1);
    // The walk stops at either end and never wraps around.
    for (; at >= 0 && at < total; at += forward ? 1 : -1) {
        const int row = int(at / columnCount), column = int(at % columnCount);
        if (matches(row, column))
            return {row, column};
    }
    return {};
}

} // namespace GridText
