// Writes the directory data file: qrl_mkdb OUTPUT [ROWS]
// (ROWS defaults to the shipped 2562).
// qrl_mkdb --sample [COUNT] prints COUNT rows (default 20), spread evenly over
// the shipped table, as a Markdown table for a reader to judge.
#include "DataTypes.h"
#include "QrlDatabase.h"
#include "QrlGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Prints count rows as a Markdown table, with a Generator filling one Record per row. Street,
// Suburb and City are joined into one place column.
void printSample(int count)
{
    using namespace qrl;
    const Generator g;
    std::printf("| Row | SchoolName | SchoolType / Authority | Principal | Telephone | Email "
                "| Street, Suburb, City | PostalCode | Territorial_Authority / Regional_Council "
                "| General_Electorate / Ward | Community_of_Learning_Name | Longitude, Latitude "
                "| SchoolRoll / Decile |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (int k = 0; k < count; ++k) {
        // Spreads the samples from row 0 toward g.Rows() - 1. The product is taken in long long so
        // k times the row count cannot overflow int. With count 20 and 2562 rows, k = 1 gives row
        // 128 and k = 19 gives row 2433. A count above the row count repeats rows.
        const int row = int(static_cast<long long>(k) * g.Rows() / count);
        Record r;
        g.Fill(row, r);
        auto t = [&r](int c) { return r.text[size_t(c)].c_str(); };
        std::string place = r.text[Street];
        // A town has an empty Suburb, so its place reads "Street, City".
        if (!r.text[Suburb].empty())
            place += ", " + r.text[Suburb];
        place += ", " + r.text[City];
        std::printf("| %d | %s | %s / %s | %s | %s | %s | %s | %.0f | %s / %s | %s / %s | %s | %.5f, %.4f | %.0f / %.0f |\n",
                    row, t(SchoolName), t(SchoolType), t(Authority), t(Principal), t(Telephone), t(Email),
                    place.c_str(), double(r.number[PostalCode]), t(Territorial_Authority),
                    t(Regional_Council), t(General_Electorate), t(Ward), t(Community_of_Learning_Name),
                    double(r.number[Longitude]), double(r.number[Latitude]), double(r.number[SchoolRoll]),
                    double(r.number[Decile]));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // --sample is checked before the OUTPUT form, so it is never taken as an output file name.
    if (argc >= 2 && std::string(argv[1]) == "--sample") {
        const int count = argc >= 3 ? std::atoi(argv[2]) : 20;
        // atoi returns 0 for text that is not a number, so such a count is rejected, as is any
        // extra argument. Usage errors exit with 2.
        if (count < 1 || argc > 3) {
            std::fprintf(stderr, "usage: %s --sample [COUNT]\n", argv[0]);
            return 2;
        }
        printSample(count);
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT [ROWS]\n", argv[0]);
        return 2;
    }
    // The same atoi rule applies here: a zero, negative or non-numeric ROWS fails the check below.
    const int rows = argc == 3 ? std::atoi(argv[2]) : qrl::kShippedRows;
    if (rows < 1) {
        std::fprintf(stderr, "%s: ROWS must be a positive number\n", argv[0]);
        return 2;
    }
    // Failures while writing exit with 1. EDatabaseError is caught first so that its own Message()
    // is printed.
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
