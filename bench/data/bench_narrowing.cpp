// Measures typing a five-letter word into a search over the generated
// directory: each keystroke after the first filters only the records the
// last one passed. Its time is set against a full scan of the same filter.
//   bench_narrowing [rows] [words...]   (default 1000000, five words)
// Two ways of typing: the filter text the quick-find edit writes, set on
// the dataset; and the quick-find edit itself (its filter and its record
// test). Each figure is the median of several runs.
#include "VolFndEd.h"

#include <DataSet.h>
#include <DataSource.h>
#include <QrlGenerator.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(const std::function<void()> &work)
{
    const auto a = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - a).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void fill(TMemDataSet &ds, int rows)
{
    ds.AddField("SchoolName", ftString, 255);
    ds.AddField("Suburb", ftString, 255);
    ds.AddField("SchoolRoll", ftSingle);
    ds.ReserveRecords(rows);
    const qrl::Generator g(rows);
    qrl::Record r;
    for (int i = 0; i < rows; ++i) {
        g.Fill(i, r);
        const int rec = ds.AppendRecord();
        const std::string &name = r.text[qrl::SchoolName], &suburb = r.text[qrl::Suburb];
        ds.SetRawText(rec, 0, name.data(), int(name.size()));
        ds.SetRawText(rec, 1, suburb.data(), int(suburb.size()));
        ds.SetRawFloat(rec, 2, r.number[qrl::SchoolRoll]);
    }
    ds.SetReadOnly(true);
}

struct Keystrokes
{
    std::vector<double> narrowed, full; // per keystroke, medians over the runs
    std::vector<int> rows, tested;
};

// Types word letter by letter through type(prefix); after each keystroke
// past the first, Refresh times the full scan of the same filter.
Keystrokes typeWord(TDataSet &ds, const QString &word, int runs, const std::function<void(const QString &)> &type,
                    const std::function<void()> &clear)
{
    const size_t n = size_t(word.size());
    std::vector<std::vector<double>> narrowed(n), full(n);
    Keystrokes k;
    k.rows.assign(n, 0);
    k.tested.assign(n, 0);
    for (int run = 0; run < runs; ++run) {
        clear();
        for (size_t i = 0; i < n; ++i) {
            const QString typed = word.left(qsizetype(i) + 1);
            narrowed[i].push_back(seconds([&] { type(typed); }));
            k.rows[i] = ds.RecordCount();
            k.tested[i] = ds.LastFilteringTested();
            full[i].push_back(seconds([&] { ds.Refresh(); }));
        }
    }
    for (size_t i = 0; i < n; ++i) {
        k.narrowed.push_back(median(narrowed[i]));
        k.full.push_back(median(full[i]));
    }
    return k;
}

// Prints a word's keystrokes; returns the narrowed and full totals of those after the first.
std::pair<double, double> report(const char *how, const QString &word, const Keystrokes &k)
{
    std::printf("  %-10s %-6s", how, qPrintable(word));
    double n = 0, f = 0;
    for (size_t i = 0; i < k.narrowed.size(); ++i) {
        std::printf("  %s:%.2f/%.2f ms (%d of %d)", qPrintable(word.left(qsizetype(i) + 1)), k.narrowed[i] * 1e3,
                    k.full[i] * 1e3, k.rows[i], k.tested[i]);
        if (i > 0) {
            n += k.narrowed[i];
            f += k.full[i];
        }
    }
    std::printf("\n  %-10s %-6s  keystrokes 2-%zu: %.2f ms narrowed, %.2f ms full scan, ratio %.3f\n", "", "",
                k.narrowed.size(), n * 1e3, f * 1e3, n / f);
    return {n, f};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rows = 1000000;
    QStringList words = {"colle", "prima", "north", "mount", "kaita"};
    if (argc > 1)
        rows = std::atoi(argv[1]);
    if (argc > 2) {
        words.clear();
        for (int i = 2; i < argc; ++i)
            words << QString::fromLocal8Bit(argv[i]);
    }
    TMemDataSet ds;
    fill(ds, rows);
    ds.Open();
    const int runs = rows > 200000 ? 5 : 15;
    std::printf("%d rows; per keystroke: narrowed/full-scan ms (rows passing of rows tested)\n", rows);

    // The filter text alone, as the edit writes it for a case-insensitive
    // search anywhere in the name.
    double n = 0, f = 0;
    std::printf("\nFilter text on the dataset\n");
    ds.SetFilter("UPPER(SchoolName) like '%X%'"); // makes the upper-cased column once
    ds.SetFiltered(true);
    for (const QString &word : words) {
        const Keystrokes k = typeWord(
            ds, word, runs,
            [&](const QString &typed) {
                ds.SetFiltered(false);
                ds.SetFilter(QStringLiteral("(UPPER(SchoolName) like UPPER('%%1%'))").arg(typed));
                ds.SetFiltered(true);
            },
            [&] { ds.SetFilter(QString()); });
        const auto [wn, wf] = report("filter", word, k);
        n += wn;
        f += wf;
    }
    std::printf("  all words: keystrokes after the first %.3fx a full scan\n", n / f);
    ds.SetFiltered(false);
    ds.SetFilter(QString());

    // The quick-find edit: its filter and its per-record test.
    TDataSource src;
    src.SetDataSet(&ds);
    QWidget window;
    auto *edit = new TVozevFindEdit(&window);
    edit->SetDataSource(&src);
    edit->SetDataField("SchoolName");
    edit->SetFindStyle(vfsFilter);
    edit->SetFindMode(vfmAnyPos);
    edit->SetFindWithUPPER(true);
    n = f = 0;
    std::printf("\nQuick-find edit (vfsFilter, anywhere, ignoring case, UPPER)\n");
    for (const QString &word : words) {
        const Keystrokes k = typeWord(
            ds, word, runs,
            [&](const QString &typed) {
                edit->setText(typed);
                QMetaObject::invokeMethod(edit->SearchDelayTimer(), "timeout");
            },
            [&] { edit->ClearFilter(); });
        const auto [wn, wf] = report("quick find", word, k);
        n += wn;
        f += wf;
    }
    std::printf("  all words: keystrokes after the first %.3fx a full scan\n", n / f);
    return 0;
}
