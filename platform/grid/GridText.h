// Text work of the data grid that needs no window: the copy of a selection
// as TAB-separated lines, and the walk of the grid's find.
#pragma once

#include <QString>
#include <QVector>

#include <functional>

namespace GridText {

// A cell's text as one copied cell: TAB, CR and LF become a space, so no
// value can shift the rows or columns of the text it lands in.
QString CopyCell(const QString &text);

// The cells of rows top..bottom in the given columns (display order), one
// line per row ended by "\n", cells separated by TAB; cells that are not
// selected stay empty.
QString SelectionText(int top, int bottom, const QVector<int> &columns,
                      const std::function<bool(int row, int column)> &selected,
                      const std::function<QString(int row, int column)> &text);

struct FindOptions
{
    bool matchCase = false;
    bool wholeCell = false; // the whole cell text, not a part of it
    bool forward = true;
};

bool CellMatches(const QString &cell, const QString &what, const FindOptions &options);

struct Cell
{
    int row = -1;
    int column = -1; // a position in the searched columns
    bool valid() const { return row >= 0 && column >= 0; }
};

// The first cell after `from` (before it when searching backward), walking
// the columns of a row and then the next row, that `matches` accepts; an
// invalid cell when the walk reaches the end. An invalid `from` starts
// before the first cell (after the last when searching backward).
Cell FindNext(int rowCount, int columnCount, Cell from, bool forward,
              const std::function<bool(int row, int column)> &matches);

} // namespace GridText
