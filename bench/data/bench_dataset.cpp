// Measures the dataset's filter, sort, locate and memory against plain
// baselines over the same column, at the directory's size and larger:
//   bench_dataset [rows...]        (default 2562 100000 1000000)
// Each figure is the median of several runs; ratios are ours / baseline.
#include "DataSet.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The baseline's search: glibc's memmem where there is one (the fastest
// plain search at hand), else the standard library's.
bool containsAB(const std::string &s)
{
#ifdef __GLIBC__
    return memmem(s.data(), s.size(), "AB", 2) != nullptr;
#else
    return std::string_view(s).find("AB") != std::string_view::npos;
#endif
}

double medianSeconds(int runs, const std::function<void()> &setup, const std::function<void()> &work)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        setup();
        const auto a = Clock::now();
        work();
        t.push_back(std::chrono::duration<double>(Clock::now() - a).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

// Text of the directory's shape: words of invented syllables, a few with a
// macron letter, up to a column's maximum length.
std::string phrase(std::mt19937 &rng, size_t maxLen)
{
    static const char *const syl[] = {"ka", "ro", "ta", "ne", "wai", "ma", "hi", "ton", "ber", "dale",
                                      "mont", "ley", "ford", "view", "park", "hill", "ara", "nui", "po", "te"};
    std::string s;
    std::uniform_int_distribution<int> pick(0, 19), words(1, 4), sylls(1, 3), macron(0, 40);
    const int n = words(rng);
    for (int w = 0; w < n && s.size() < maxLen; ++w) {
        if (!s.empty())
            s += ' ';
        std::string word;
        for (int k = sylls(rng); k > 0; --k)
            word += syl[pick(rng)];
        word[0] = char(word[0] - 'a' + 'A');
        if (macron(rng) == 0)
            word += "\xc4\x81"; // ā
        s += word;
    }
    if (s.size() > maxLen)
        s.resize(maxLen);
    while (!s.empty() && (s.back() == ' ' || (static_cast<unsigned char>(s.back()) & 0xC0) == 0xC0))
        s.pop_back();
    return s;
}

struct Table
{
    TMemDataSet ds;
    std::vector<std::string> names;
    size_t rawBytes = 0; // UTF-8 bytes of the text plus 4 bytes a number
};

void build(Table &t, int rows)
{
    static const int textMax[28] = {74, 13, 11, 44, 35, 70, 40, 26, 20, 39, 26, 20, 20, 32,
                                    51, 34, 59, 30, 30, 24, 12, 29, 21, 15, 32, 29, 5, 64};
    const int textCols = 28, numCols = 13;
    t.ds.AddField("SchoolName", ftString, 255);
    for (int c = 1; c < textCols; ++c)
        t.ds.AddField(QStringLiteral("Text%1").arg(c), ftString, 255);
    t.ds.AddField("SchoolRoll", ftSingle);
    for (int c = 1; c < numCols; ++c)
        t.ds.AddField(QStringLiteral("Number%1").arg(c), ftSingle);
    t.ds.ReserveRecords(rows);
    std::mt19937 rng(2562);
    std::uniform_real_distribution<float> roll(0, 1500);
    for (int r = 0; r < rows; ++r) {
        const int rec = t.ds.AppendRecord();
        for (int c = 0; c < textCols; ++c) {
            std::string s = phrase(rng, size_t(textMax[c]));
            if (c == 0) {
                s += ' ';
                s += std::to_string(r); // names are unique
                t.names.push_back(s);
            }
            t.ds.SetRawText(rec, c, s.data(), int(s.size()));
            t.rawBytes += s.size();
        }
        for (int c = 0; c < numCols; ++c) {
            t.ds.SetRawFloat(rec, textCols + c, std::floor(roll(rng)));
            t.rawBytes += 4;
        }
    }
    t.ds.SetReadOnly(true);
    t.ds.Open();
}

void run(int rows)
{
    Table t;
    build(t, rows);
    TDataSet &ds = t.ds;
    const int runs = rows > 200000 ? 5 : 21;
    std::printf("\n%d rows\n", rows);

    // Text filter against memmem over a pre-uppercased copy of the column.
    std::vector<std::string> upper = t.names;
    for (auto &s : upper)
        for (char &ch : s)
            if (ch >= 'a' && ch <= 'z')
                ch = char(ch - 'a' + 'A');
    int ours = 0, base = 0;
    ds.SetFilter("(UPPER(SchoolName) like UPPER('%ab%'))");
    ds.SetFiltered(true); // the upper-cased copy is made once, here
    // Refresh forgets the last filtered view, so each run scans every row.
    const double filter = medianSeconds(runs, [&] { ds.SetFiltered(false); ds.Refresh(); }, [&] {
        ds.SetFiltered(true);
        ours = ds.RecordCount();
    });
    const double memmemBase = medianSeconds(runs, [] {}, [&] {
        base = 0;
        for (const auto &s : upper)
            base += containsAB(s);
    });
    std::printf("  text filter    %9.3f ms  memmem %9.3f ms  ratio %5.2f  (%d = %d rows)\n",
                filter * 1e3, memmemBase * 1e3, filter / memmemBase, ours, base);

    ds.SetFilter("(SchoolRoll >= 100)");
    const double numFilter = medianSeconds(runs, [&] { ds.SetFiltered(false); ds.Refresh(); }, [&] {
        ds.SetFiltered(true);
        ours = ds.RecordCount();
    });
    std::printf("  number filter  %9.3f ms  (%d rows)\n", numFilter * 1e3, ours);
    ds.SetFiltered(false);

    // Sorts against std::sort of a std::vector<std::string> copy.
    std::vector<std::string> copy;
    const double sortDesc = medianSeconds(runs, [&] { ds.SetIndexFieldNames("SchoolRoll"); },
                                          [&] { ds.SetIndexFieldNames("SchoolName:D"); });
    const double sortRoll = medianSeconds(runs, [&] { ds.SetIndexFieldNames("SchoolName"); },
                                          [&] { ds.SetIndexFieldNames("SchoolRoll:A"); });
    const double stdSort = medianSeconds(runs, [&] { copy = t.names; }, [&] { std::sort(copy.begin(), copy.end()); });
    std::printf("  sort name:D    %9.3f ms  std::sort %6.3f ms  ratio %5.2f\n", sortDesc * 1e3, stdSort * 1e3,
                sortDesc / stdSort);
    std::printf("  sort roll:A    %9.3f ms  ratio to std::sort of names %5.2f\n", sortRoll * 1e3, sortRoll / stdSort);

    // Partial, case-insensitive locate of a name near the end of the order.
    ds.SetIndexFieldNames("SchoolName");
    const QString key = QString::fromStdString(t.names[size_t(rows) - 1]).toLower();
    bool found = false;
    const double locate = medianSeconds(runs, [&] { ds.First(); },
                                        [&] { found = ds.Locate("SchoolName", key, loCaseInsensitive | loPartialKey); });
    std::printf("  locate         %9.3f ms  (found %s at row %d)\n", locate * 1e3, found ? "yes" : "no", ds.RecNo());

    const size_t mem = ds.MemoryUsage();
    std::printf("  memory         %9.1f bytes/row  raw %6.1f bytes/row  ratio %5.2f\n", double(mem) / rows,
                double(t.rawBytes) / rows, double(mem) / double(t.rawBytes));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {2562, 100000, 1000000};
    for (int n : sizes)
        run(n);
    return 0;
}
