/*
 * Answers layout questions for one axis by walking Sizes: fixed cells from 0, then scrolled cells
 * from First, each plus LineWidth, until Extent is reached. Nothing is cached, so every answer
 * follows the current fields and costs a pass over the cells walked.
 */
#include "GridGeometry.h"

#include <algorithm>

int TGridAxis::FixedExtent() const
{
    int extent = 0;
    for (int i = 0; i < std::min(FixedCount, Count()); ++i)
        extent += Sizes[i] + LineWidth;
    return extent;
}

int TGridAxis::Start(int index) const
{
    if (index < 0 || index >= Count())
        return -1;
    int pos = 0;
    if (index < FixedCount) {
        for (int i = 0; i < index; ++i)
            pos += Sizes[i] + LineWidth;
        // Fixed cells are placed regardless of First; one starting at or past Extent is off
        // screen.
        return pos < Extent ? pos : -1;
    }
    if (index < First)
        return -1;
    pos = FixedExtent();
    for (int i = First; i < index; ++i) {
        pos += Sizes[i] + LineWidth;
        if (pos >= Extent)
            return -1;
    }
    return pos < Extent ? pos : -1;
}

int TGridAxis::IndexAtOrLine(int pos) const
{
    if (pos < 0 || pos >= Extent)
        return -1;
    int start = 0;
    for (int i = 0; i < std::min(FixedCount, Count()); ++i) {
        start += Sizes[i] + LineWidth;
        if (pos < start)
            return i;
    }
    for (int i = std::max(First, FixedCount); i < Count() && start < Extent; ++i) {
        start += Sizes[i] + LineWidth;
        if (pos < start)
            return i;
    }
    return -1;
}

int TGridAxis::IndexAt(int pos) const
{
    const int i = IndexAtOrLine(pos);
    if (i < 0)
        return -1;
    // Example: Sizes {20, 30}, LineWidth 1, no fixed cells, First 0: pos 20 lies in cell 0 with
    // its line, but 20 is not below Start 0 + 20, so it is the line and gives -1.
    return pos < Start(i) + Sizes[i] ? i : -1;
}

int TGridAxis::LastVisible() const
{
    int last = std::min(FixedCount, Count()) - 1;
    int pos = FixedExtent();
    for (int i = std::max(First, FixedCount); i < Count() && pos < Extent; ++i) {
        last = i;
        pos += Sizes[i] + LineWidth;
    }
    return last;
}

int TGridAxis::FullyVisibleCount() const
{
    int pos = FixedExtent();
    int n = 0;
    for (int i = std::max(First, FixedCount); i < Count(); ++i) {
        // Whole means the cell's own size fits; its trailing line may run past Extent.
        pos += Sizes[i];
        if (pos > Extent)
            break;
        pos += LineWidth;
        ++n;
    }
    const bool anyLeft = std::max(First, FixedCount) < Count();
    return (n == 0 && anyLeft) ? 1 : n;
}

int TGridAxis::MaxFirst() const
{
    const int space = Extent - FixedExtent();
    int first = Count();
    int used = 0; // cells from first on, each with its line
    while (first > FixedCount) {
        const int need = used + Sizes[first - 1] + LineWidth;
        // The last cell is always taken, even when larger than the space. Example: four 10s,
        // LineWidth 1, one fixed, Extent 33 gives space 22; cells 3 and 2 fit (21), cell 1 would
        // need 32, so the result is 2.
        if (need - LineWidth > space && first < Count())
            break;
        used = need;
        --first;
    }
    return std::max(first, FixedCount);
}

int TGridAxis::FirstToShow(int index) const
{
    if (index < FixedCount || index >= Count())
        return First;
    if (index < First)
        return index;
    // The lowest First from which the cells up to index fit; from the
    // current First on they may already.
    const int space = Extent - FixedExtent();
    int first = index;
    int used = Sizes[index];
    while (first - 1 >= FixedCount && first > First) {
        const int need = used + LineWidth + Sizes[first - 1];
        if (need > space)
            break;
        used = need;
        --first;
    }
    return std::max(first, First);
}
