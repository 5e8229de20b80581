// The column grid's cell-file loader on any bytes: it reads or stops with
// ECellFileError, never crashes, and what it read survives a save and a
// second read unchanged.
#include "CellFile.h"
#include "StringGridModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int fixedRows = data[0] % 3;
    const int cols = 1 + data[1] % 12;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));

    TStringGridModel cells;
    cells.SetColCount(cols);
    cells.SetRowCount(fixedRows + 1);
    try {
        CellFile::Read(cells, fixedRows, bytes);
    } catch (const ECellFileError &) {
        // Cells read before the bad line stay; the round trip still holds for them.
    }
    // Saving writes every row, so only a grid of modest height is saved again.
    if (cells.RowCount() > 5000)
        return 0;
    TStringGridModel again;
    again.SetColCount(cols);
    again.SetRowCount(fixedRows + 1);
    CellFile::Read(again, fixedRows, CellFile::Write(cells, fixedRows));
    for (int row = fixedRows; row < cells.RowCount(); ++row)
        for (int col = 1; col < cols; ++col)
            if (again.Cell(col, row) != cells.Cell(col, row))
                std::abort();
    return 0;
}
