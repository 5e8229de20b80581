// The spreadsheet copy (every column of every record, walked through the
// dataset with its controls disabled, brackets stripped, separators inside
// values flattened) against a plain loop that concatenates the same cells
// by row and column, on tables of the directory's shape:
//   bench_gridcopy [rows...]        (default 2562 100000 1000000)
// Figures are medians; the target is a ratio of at most 2.
#include "GridCopy.h"

#include "DataSet.h"
#include "QrlGenerator.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs work the given number of times, timing each run on the steady clock, and returns the middle
// time after sorting. With 9 runs that is the fifth; with an even count it is the upper of the two
// middle values.
double medianSeconds(int runs, const std::function<void()> &work)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        const auto a = Clock::now();
        work();
        t.push_back(std::chrono::duration<double>(Clock::now() - a).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Adds one field per qrl column, text as 255-character strings and the rest as single floats. It
// then appends the generated records and opens the dataset only after every record is in.
void fill(TMemDataSet &ds, int rows)
{
    for (const qrl::ColumnDef &c : qrl::kColumns)
        ds.AddField(QLatin1String(c.name), c.type == qrl::Text ? ftString : ftSingle, c.type == qrl::Text ? 255 : 0);
    const qrl::Generator gen(rows);
    qrl::Record r;
    ds.ReserveRecords(rows);
    for (int i = 0; i < rows; ++i) {
        gen.Fill(i, r);
        const int rec = ds.AppendRecord();
        for (int c = 0; c < qrl::kColumnCount; ++c) {
            // Fields were added in kColumns order, so the column index c addresses the field made
            // for kColumns[c].
            if (qrl::kColumns[size_t(c)].type == qrl::Text)
                ds.SetRawText(rec, c, r.text[size_t(c)].data(), int(r.text[size_t(c)].size()));
            else
                ds.SetRawFloat(rec, c, r.number[size_t(c)]);
        }
    }
    ds.Open();
}

// The same cells, concatenated by position with nothing else done.
QString plainLoop(const TDataSet &ds, const QList<TGridCopyColumn> &columns)
{
    QString out;
    for (const TGridCopyColumn &c : columns) {
        out += c.Title;
        out += QLatin1Char('\t');
    }
    // Drops the tab after the last title; each row below does the same before its CR.
    out.chop(1);
    out += QLatin1Char('\r');
    const int fields = ds.FieldCount();
    for (int row = 0; row < ds.RecordCount(); ++row) {
        for (int f = 0; f < fields; ++f) {
            out += ds.DisplayTextAt(row, f);
            out += QLatin1Char('\t');
        }
        out.chop(1);
        out += QLatin1Char('\r');
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty())
        sizes = {qrl::kShippedRows, 100000, 1000000};

    std::printf("%10s %12s %12s %8s %12s\n", "rows", "copy ms", "plain ms", "ratio", "chars");
    for (int rows : sizes) {
        TMemDataSet ds;
        fill(ds, rows);
        QList<TGridCopyColumn> columns;
        for (int f = 0; f < ds.FieldCount(); ++f)
            columns.append({ds.Fields(f)->FieldName(), ds.Fields(f)->FieldName()});
        // 2562 rows get 9 runs, 100000 get 5 and 1000000 get 3.
        const int runs = rows <= 10000 ? 9 : rows <= 200000 ? 5 : 3;

        qsizetype copyChars = 0, plainChars = 0;
        const double copyS = medianSeconds(runs, [&] { copyChars = BuildGridCopyText(ds, columns).Text.size(); });
        const double plainS = medianSeconds(runs, [&] { plainChars = plainLoop(ds, columns).size(); });
        // Equal length is the only check that the two texts agree. A mismatch exits with code 1
        // before that size's line is printed.
        if (copyChars != plainChars) {
            std::fprintf(stderr, "the two texts differ in length: %lld and %lld\n", qint64(copyChars), qint64(plainChars));
            return 1;
        }
        // Copy at 300 ms against plain at 200 ms gives 1.50, which is printed as met.
        const double ratio = copyS / plainS;
        std::printf("%10d %12.1f %12.1f %8.2f %12lld%s\n", rows, copyS * 1e3, plainS * 1e3, ratio, qint64(copyChars),
                    ratio <= 2.0 ? "  met" : "  MISSED");
        std::fflush(stdout);
    }
    std::printf("\ncopy: BuildGridCopyText over all 41 columns; plain: DisplayTextAt by row and column,\n"
                "TAB and CR only; target: copy / plain <= 2.\n");
    return 0;
}
