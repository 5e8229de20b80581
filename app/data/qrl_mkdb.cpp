// Writes the directory data file: qrl_mkdb OUTPUT [ROWS]
// (ROWS defaults to the shipped 2562).
#include "DataTypes.h"
#include "QrlDatabase.h"
#include "QrlGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT [ROWS]\n", argv[0]);
        return 2;
    }
    const int rows = argc == 3 ? std::atoi(argv[2]) : qrl::kShippedRows;
    if (rows < 1) {
        std::fprintf(stderr, "%s: ROWS must be a positive number\n", argv[0]);
        return 2;
    }
    try {
        qrl::WriteDatabase(argv[1], rows);
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], qPrintable(e.Message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
