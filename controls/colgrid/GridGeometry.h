// Where a string grid's cells are: one axis at a time (column widths
// across, row heights down). The fixed cells come first and never scroll;
// after them the axis shows the scrolled cells from First on. Each cell is
// followed by a grid line of LineWidth pixels. Coordinates are the grid's
// client coordinates.
#pragma once

#include <QVector>

struct TGridAxis
{
    QVector<int> Sizes;
    int FixedCount = 0;
    int First = 0; // the first scrolled cell shown (top row, left column)
    int LineWidth = 1;
    int Extent = 0; // the client area's size along the axis

    int Count() const { return int(Sizes.size()); }
    // Pixels taken by the fixed cells and their lines.
    int FixedExtent() const;
    // First pixel of the cell, or -1 when it is not shown (scrolled off,
    // past the client area, or out of range).
    int Start(int index) const;
    // The cell shown at pos, or -1 (on no cell, a line or past the last cell).
    int IndexAt(int pos) const;
    // The cell at pos counting its trailing line as part of it, or -1.
    int IndexAtOrLine(int pos) const;
    // The last cell shown at least in part (FixedCount - 1 when none is).
    int LastVisible() const;
    // How many scrolled cells from First fit whole (at least 1 when any is left).
    int FullyVisibleCount() const;
    // The largest First that still fills the client area from the end.
    int MaxFirst() const;
    // First moved as little as possible to show index whole (or at the top
    // when it is taller than the space).
    int FirstToShow(int index) const;
};
