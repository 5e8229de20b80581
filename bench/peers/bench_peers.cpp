// The dataset's quick-find filters and sort against what a user would
// otherwise pick, on the same generated directory rows in one run:
//   bench_peers [--tsv FILE] [--terms SHORT LONG] [--only PEER,...] [rows...]
//                                   (default 2562 100000 1000000)
// Peers: the embedded engine asked again for every keystroke (a new query,
// every matching row fetched), SQLite on an in-memory copy of the rows
// (when built with it), and QSortFilterProxyModel over the grid's model.
// Ours: the dataset filter alone, and a keystroke to the repainted grid (a
// QTableView over the dataset's model, shown offscreen). Figures are medians;
// ratios are a peer's time over ours, measured in the same run.
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "FbConnection.h"
#include "FbEnvironment.h"
#include "FbQuery.h"
#include "QrlDatabase.h"
#include "QrlGenerator.h"
#ifdef SCOL_BENCH_SQLITE
#include "SqlitePeer.h"
#endif

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QThread>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum Task { TextShort, TextLong, Number, TextSorted, SortName, TaskCount };
enum Peer { Ours, Window, Engine, Sqlite, Proxy, PeerCount };

const char *const kPeerKey[PeerCount] = {"ours", "window", "engine", "sqlite", "qsfpm"};
const char *const kPeerTitle[PeerCount] = {"ours: dataset", "ours: keystroke to painted grid",
                                           "engine: new query a keystroke", "SQLite :memory: LIKE",
                                           "QSortFilterProxyModel"};
const char *const kTaskKey[TaskCount] = {"text2", "text5", "number", "text2sorted", "sort"};

struct Sample
{
    double ms = -1; // < 0: not measured
    int rows = 0;
    int runs = 0;
};

struct SizeResult
{
    int rows = 0;
    std::array<std::array<Sample, PeerCount>, TaskCount> s;
    double firstFilterMs = 0; // the first text filter, which builds the upper-case copy
    double paintMs = 0;       // repainting the unchanged grid: what any design pays after a keystroke
    double loadS = 0, sqliteLoadS = 0;
    bool unpainted = false;
    int keystrokes = 0, paints = 0; // viewport paints the keystrokes caused
};

// The median of up to `runs` runs; runs stop early once they have taken
// kBudgetMs in all, so a peer that takes seconds is asked only once or twice.
constexpr double kBudgetMs = 8000;

template <class Setup, class Work>
Sample measure(int runs, Setup setup, Work work)
{
    std::vector<double> t;
    Sample out;
    double total = 0;
    for (int i = 0; i < runs && total < kBudgetMs; ++i) {
        setup();
        const auto a = Clock::now();
        out.rows = work();
        t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
        total += t.back();
    }
    std::sort(t.begin(), t.end());
    out.ms = t[t.size() / 2];
    out.runs = int(t.size());
    return out;
}

// Runs a measurement: many at the directory's size, few where a peer takes
// seconds, so a full run stays within minutes.
int runsFor(Peer p, int rows)
{
    switch (p) {
    case Ours:
    case Window:
        return rows <= 10000 ? 31 : rows <= 200000 ? 11 : 5;
    case Sqlite:
    case Proxy:
        return rows <= 10000 ? 11 : rows <= 200000 ? 5 : 3;
    default:
        return rows <= 10000 ? 5 : rows <= 200000 ? 3 : 1;
    }
}

struct Terms
{
    std::string shortTerm = "ka";
    std::string longTerm = "ridge";
    const std::string &of(Task t) const { return t == TextLong ? longTerm : shortTerm; }
};

// A term goes into filter and SQL texts as it is, so it holds nothing that
// quotes or wildcards would read, and only ASCII, which SQLite's LIKE folds.
bool plainTerm(const std::string &term)
{
    return !term.empty() && std::all_of(term.begin(), term.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
    });
}

// The filter texts as the quick-find builder writes them, and the peers' SQL.
QString oursFilter(Task t, const Terms &terms)
{
    if (t == Number)
        return QStringLiteral("(SchoolRoll >= 100)");
    return QStringLiteral("(UPPER(SchoolName) like UPPER('%") + QString::fromStdString(terms.of(t))
           + QStringLiteral("%'))");
}

std::string engineSql(Task t, const Terms &terms)
{
    switch (t) {
    case Number: return "SELECT * FROM QRL WHERE \"SchoolRoll\" >= 100";
    case SortName: return "SELECT * FROM QRL ORDER BY \"SchoolName\"";
    case TextSorted:
        return "SELECT * FROM QRL WHERE UPPER(\"SchoolName\") LIKE UPPER('%" + terms.of(t) + "%') ORDER BY \"SchoolName\"";
    default: return "SELECT * FROM QRL WHERE UPPER(\"SchoolName\") LIKE UPPER('%" + terms.of(t) + "%')";
    }
}

std::string sqliteSql(Task t, const Terms &terms)
{
    switch (t) {
    case Number: return "SELECT * FROM QRL WHERE \"SchoolRoll\" >= 100";
    case SortName: return "SELECT * FROM QRL ORDER BY \"SchoolName\"";
    case TextSorted: return "SELECT * FROM QRL WHERE \"SchoolName\" LIKE '%" + terms.of(t) + "%' ORDER BY \"SchoolName\"";
    default: return "SELECT * FROM QRL WHERE \"SchoolName\" LIKE '%" + terms.of(t) + "%'";
    }
}

// The dataset as the program's query loads it: text columns as ftString of
// 255 bytes, FLOAT columns as ftSingle. Returns a fingerprint of the rows.
uint64_t loadOurs(TDataSet &ds, int rows, const std::function<void(const qrl::Record &)> &alsoTo)
{
    for (const qrl::ColumnDef &c : qrl::kColumns)
        ds.AddField(QString::fromLatin1(c.name), c.type == qrl::Text ? ftString : ftSingle,
                    c.type == qrl::Text ? 255 : 0);
    ds.ReserveRecords(rows);
    const qrl::Generator gen(rows);
    qrl::Record rec;
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void *p, size_t n) {
        for (size_t i = 0; i < n; ++i)
            h = (h ^ static_cast<const unsigned char *>(p)[i]) * 1099511628211ull;
    };
    for (int r = 0; r < rows; ++r) {
        gen.Fill(r, rec);
        const int at = ds.AppendRecord();
        for (int c = 0; c < qrl::kColumnCount; ++c) {
            if (qrl::kColumns[size_t(c)].type == qrl::Text) {
                const std::string &t = rec.text[size_t(c)];
                ds.SetRawText(at, c, t.data(), int(t.size()));
                mix(t.data(), t.size() + 1);
            } else {
                ds.SetRawFloat(at, c, rec.number[size_t(c)]);
                mix(&rec.number[size_t(c)], sizeof(float));
            }
        }
        if (alsoTo)
            alsoTo(rec);
    }
    ds.SetReadOnly(true);
    ds.Open();
    return h;
}

// The engine's data file of `rows` rows, kept next to this program and
// written again when the generator's rows no longer match it.
QString engineFile(int rows, uint64_t fingerprint)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    QDir().mkpath(folder);
    const QString path = QStringLiteral("%1/qrl-%2.fdb").arg(folder).arg(rows);
    QFile sum(path + QStringLiteral(".sum"));
    const QByteArray want = QByteArray::number(qulonglong(fingerprint), 16);
    if (QFile::exists(path) && sum.open(QIODevice::ReadOnly) && sum.readAll().trimmed() == want)
        return path;
    sum.close();
    std::printf("  writing the engine's data file of %d rows ...", rows);
    std::fflush(stdout);
    const auto a = Clock::now();
    qrl::WriteDatabase(QFile::encodeName(path).toStdString(), rows);
    std::printf(" %.1f s\n", std::chrono::duration<double>(Clock::now() - a).count());
    if (sum.open(QIODevice::WriteOnly | QIODevice::Truncate))
        sum.write(want + '\n');
    return path;
}

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Lets the view take in a change: the model's reset, the delayed layout,
// the posted repaint.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// QSortFilterProxyModel for the number filter: a Qt developer's subclass.
class RollProxy : public QSortFilterProxyModel
{
public:
    int column = 0;
    void SetOn(bool on)
    {
        m_on = on;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return !m_on || sourceModel()->data(sourceModel()->index(row, column, parent), Qt::EditRole).toFloat() >= 100.0f;
    }

private:
    bool m_on = false;
};

using PeerSet = std::array<bool, PeerCount>;

SizeResult runSize(int rows, const Terms &terms, const PeerSet &run)
{
    SizeResult res;
    res.rows = rows;
    std::printf("\n%d rows\n", rows);
    std::fflush(stdout);

    TMemDataSet ds;
    auto a = Clock::now();
#ifdef SCOL_BENCH_SQLITE
    SqlitePeer lite;
    lite.Begin();
    double sqliteS = 0;
    const uint64_t fingerprint = loadOurs(ds, rows, [&](const qrl::Record &r) {
        const auto b = Clock::now();
        lite.Add(r);
        sqliteS += std::chrono::duration<double>(Clock::now() - b).count();
    });
    const auto b = Clock::now();
    lite.Commit();
    res.sqliteLoadS = sqliteS + std::chrono::duration<double>(Clock::now() - b).count();
    res.loadS = std::chrono::duration<double>(b - a).count() - sqliteS;
#else
    const uint64_t fingerprint = loadOurs(ds, rows, {});
    res.loadS = std::chrono::duration<double>(Clock::now() - a).count();
#endif
    const int nameCol = ds.FieldByName(QStringLiteral("SchoolName"))->Index();
    const int rollCol = ds.FieldByName(QStringLiteral("SchoolRoll"))->Index();
    const QString path = run[Engine] ? engineFile(rows, fingerprint) : QString();

    // The order as loaded, which the filters usually meet. Clearing the sort
    // keys keeps the last sorted order, so the dataset opens again.
    auto loadedOrder = [&] {
        ds.SetFiltered(false);
        ds.SetIndexFieldNames(QString());
        ds.Close();
        ds.Open();
    };
    // Every task of ours. While a grid shows the model, `counter` counts its
    // paints and each change is timed until the grid has painted it.
    PaintCounter *counter = nullptr;
    TDataSetModel model;
    auto oursTasks = [&](Peer p) {
        auto finish = [&](int before) {
            if (counter) {
                settle();
                if (counter->paints == before)
                    res.unpainted = true;
                ++res.keystrokes;
                res.paints += counter->paints - before;
                return model.rowCount();
            }
            return ds.RecordCount();
        };
        auto paints = [&] { return counter ? counter->paints : 0; };
        // Refresh forgets the last filtered view, so every run scans all rows
        // as a first keystroke does (later keystrokes narrow; see
        // bench_narrowing).
        for (Task t : {TextShort, TextLong, Number, TextSorted}) {
            if (t == TextSorted) {
                ds.SetFiltered(false);
                ds.SetIndexFieldNames(QStringLiteral("SchoolName"));
            }
            res.s[t][p] = measure(
                runsFor(p, rows), [&] { ds.SetFiltered(false); ds.Refresh(); ds.SetFilter(oursFilter(t, terms)); settle(); },
                [&] { const int before = paints(); ds.SetFiltered(true); return finish(before); });
        }
        loadedOrder();
        res.s[SortName][p] = measure(
            runsFor(p, rows), [&] { ds.SetIndexFieldNames(QStringLiteral("SchoolRoll")); settle(); },
            [&] {
                const int before = paints();
                ds.SetIndexFieldNames(QStringLiteral("SchoolName"));
                return finish(before);
            });
        loadedOrder();
    };

    // Ours: the dataset alone.
    ds.SetFilter(oursFilter(TextShort, terms));
    a = Clock::now();
    ds.SetFiltered(true);
    res.firstFilterMs = std::chrono::duration<double, std::milli>(Clock::now() - a).count();
    oursTasks(Ours);

    // Ours: a keystroke to the grid painted again.
    TDataSource src;
    src.SetDataSet(&ds);
    model.SetDataSource(&src);
    if (run[Window]) {
        QTableView view;
        view.setModel(&model);
        view.resize(1200, 800);
        view.show();
        PaintCounter paints;
        view.viewport()->installEventFilter(&paints);
        counter = &paints;
        settle();
        oursTasks(Window);
        const int keys = res.keystrokes, painted = res.paints;
        res.paintMs = measure(runsFor(Window, rows), [] {}, [&] {
                          view.viewport()->update();
                          settle();
                          return model.rowCount();
                      }).ms;
        res.keystrokes = keys;
        res.paints = painted;
        counter = nullptr;
    }

    // QSortFilterProxyModel over the same model, no view on it (its best case).
    if (run[Proxy]) {
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setFilterKeyColumn(nameCol);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        for (Task t : {TextShort, TextLong, TextSorted}) {
            if (t == TextSorted)
                ds.SetIndexFieldNames(QStringLiteral("SchoolName"));
            const QString term = QString::fromStdString(terms.of(t));
            res.s[t][Proxy] = measure(
                runsFor(Proxy, rows), [&] { proxy.setFilterFixedString(QString()); proxy.rowCount(); },
                [&] { proxy.setFilterFixedString(term); return proxy.rowCount(); });
        }
        loadedOrder();
        RollProxy roll;
        roll.column = rollCol;
        roll.setSourceModel(&model);
        res.s[Number][Proxy] = measure(
            runsFor(Proxy, rows), [&] { roll.SetOn(false); roll.rowCount(); },
            [&] { roll.SetOn(true); return roll.rowCount(); });
    }

#ifdef SCOL_BENCH_SQLITE
    uint64_t sink = 0;
    for (int t = 0; t < TaskCount; ++t) {
        if (!run[Sqlite])
            break;
        const std::string sql = sqliteSql(Task(t), terms);
        res.s[t][Sqlite] = measure(runsFor(Sqlite, rows), [] {}, [&] { return lite.Query(sql, &sink); });
    }
#endif

    // The engine: one connection, a new statement a keystroke, every row fetched.
    if (!run[Engine])
        return res;
    TFbConnection conn;
    conn.SetDatabase(path);
    conn.SetUserName(QStringLiteral("sysdba"));
    conn.SetPassword(QStringLiteral("copperfox"));
    conn.Open();
    TFbQuery q;
    q.SetConnection(&conn);
    q.SetReadOnly(true);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM QRL")); // reads the file once, untimed
    q.Open();
    for (int t = 0; t < TaskCount; ++t) {
        const QString sql = QString::fromStdString(engineSql(Task(t), terms));
        res.s[t][Engine] = measure(
            runsFor(Engine, rows), [&] { q.Close(); q.ClearRecords(); q.SetSQL(sql); },
            [&] { q.Open(); return q.RecordCount(); });
    }
    q.Close();
    conn.Close();
    return res;
}

// Cores, memory and processor, printed with every figure.
std::string MachineSummary()
{
    QString model, memory;
    QFile cpu(QStringLiteral("/proc/cpuinfo"));
    if (cpu.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray &line : cpu.readAll().split('\n'))
            if (line.startsWith("model name")) {
                model = QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
                break;
            }
    QFile mem(QStringLiteral("/proc/meminfo"));
    if (mem.open(QIODevice::ReadOnly | QIODevice::Text))
        for (const QByteArray &line : mem.readAll().split('\n'))
            if (line.startsWith("MemTotal:")) {
                const double kb = line.mid(9).trimmed().split(' ').value(0).toDouble();
                memory = QString::number(kb / 1024 / 1024, 'f', 1) + QStringLiteral(" GiB");
                break;
            }
    return QStringLiteral("machine: %1 cores, %2 memory, %3; Qt %4")
        .arg(QThread::idealThreadCount())
        .arg(memory, model, QString::fromLatin1(qVersion()))
        .toStdString();
}

std::string withCommas(long long n)
{
    std::string s = std::to_string(n);
    for (int i = int(s.size()) - 3; i > 0; i -= 3)
        s.insert(size_t(i), ",");
    return s;
}

std::string taskTitle(Task t, const Terms &terms)
{
    switch (t) {
    case Number: return "SchoolRoll >= 100";
    case SortName: return "sort SchoolName";
    case TextSorted: return "'" + terms.of(t) + "', sorted by name";
    default: return "name has '" + terms.of(t) + "'";
    }
}

// A peer's time over ours. Against the live window the peer is given the
// grid's repaint too, since a re-querying grid must paint its new rows as well.
double ratio(const SizeResult &r, Task t, Peer p, Peer base)
{
    if (r.s[t][p].ms < 0 || r.s[t][base].ms < 0)
        return -1;
    const double peer = r.s[t][p].ms + (base == Window ? r.paintMs : 0.0);
    return peer / r.s[t][base].ms;
}

void printSize(const SizeResult &r, const Terms &terms)
{
    std::printf("  load: dataset %.1f s, SQLite %.1f s; first text filter %.1f ms "
                "(builds the upper-case copy of the column once);\n"
                "  repainting the unchanged grid: %.2f ms; viewport paints a keystroke: %.1f\n",
                r.loadS, r.sqliteLoadS, r.firstFilterMs, r.paintMs, double(r.paints) / std::max(1, r.keystrokes));
    std::printf("  %-20s %10s %10s %10s %10s %10s %10s\n", "ms", "rows", kPeerKey[Ours], kPeerKey[Window],
                kPeerKey[Engine], kPeerKey[Sqlite], kPeerKey[Proxy]);
    for (int t = 0; t < TaskCount; ++t) {
        std::printf("  %-20s %10s", taskTitle(Task(t), terms).c_str(), withCommas(r.s[t][Ours].rows).c_str());
        for (int p = 0; p < PeerCount; ++p)
            r.s[t][p].ms < 0 ? std::printf(" %10s", "-") : std::printf(" %10.2f", r.s[t][p].ms);
        std::printf("\n");
    }
    std::printf("  %-20s %-21s %10s %10s %10s %10s\n", "peer / ours", "", "", kPeerKey[Engine], kPeerKey[Sqlite],
                kPeerKey[Proxy]);
    for (int t = 0; t < TaskCount; ++t) {
        for (Peer base : {Ours, Window}) {
            std::printf("  %-20s %-21s %10s", base == Ours ? taskTitle(Task(t), terms).c_str() : "",
                        base == Ours ? "/ dataset" : "(+ repaint) / window", "");
            for (Peer p : {Engine, Sqlite, Proxy}) {
                const double x = ratio(r, Task(t), p, base);
                x < 0 ? std::printf(" %10s", "-") : std::printf(" %9.1fx", x);
            }
            std::printf("\n");
        }
    }
    for (int t = 0; t < TaskCount; ++t)
        for (int p = 0; p < PeerCount; ++p)
            if (r.s[t][p].ms >= 0 && r.s[t][p].rows != r.s[t][Ours].rows)
                std::printf("  WARNING: %s / %s found %d rows, ours %d\n", taskTitle(Task(t), terms).c_str(),
                            kPeerKey[p], r.s[t][p].rows, r.s[t][Ours].rows);
    if (r.unpainted)
        std::printf("  WARNING: a keystroke left the grid unpainted\n");
    std::fflush(stdout);
}

void printTargets(const SizeResult &r, const Terms &terms)
{
    std::printf("\nTargets at %s rows (peer / ours, in this run):\n", withCommas(r.rows).c_str());
    const struct { Peer p; double target; } goals[] = {{Engine, 10}, {Sqlite, 10}, {Proxy, 4}};
    for (Task t : {TextShort, TextLong, Number, TextSorted}) {
        for (const auto &g : goals) {
            const Sample &x = r.s[t][g.p];
            if (x.ms < 0)
                continue;
            const double ds = ratio(r, t, g.p, Ours), win = ratio(r, t, g.p, Window);
            const char *verdict = ds >= g.target ? "met" : "MISSED";
            std::printf("  %-20s %-8s >= %2.0fx: dataset %7.1fx %s", taskTitle(t, terms).c_str(), kPeerKey[g.p],
                        g.target, ds, verdict);
            if (win >= 0)
                std::printf("%*s  window %7.1fx %s", int(6 - std::strlen(verdict)), "", win,
                            win >= g.target ? "met" : "MISSED");
            std::printf("\n");
        }
    }
}

void writeTsv(const QString &file, const std::vector<SizeResult> &all, const Terms &terms)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return;
    }
    f.write("# " + QByteArray::fromStdString(MachineSummary()) + '\n');
    f.write("# terms: " + QByteArray::fromStdString(terms.shortTerm + ' ' + terms.longTerm) + '\n');
    f.write("# rows\ttask\tpeer\tms\tmatched\truns\n");
    for (const SizeResult &r : all)
        for (int t = 0; t < TaskCount; ++t)
            for (int p = 0; p < PeerCount; ++p)
                if (r.s[t][p].ms >= 0)
                    f.write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                                .arg(r.rows)
                                .arg(QLatin1String(kTaskKey[t]), QLatin1String(kPeerKey[p]))
                                .arg(r.s[t][p].ms, 0, 'f', 3)
                                .arg(r.s[t][p].rows)
                                .arg(r.s[t][p].runs)
                                .toUtf8());
    for (const SizeResult &r : all)
        f.write(QStringLiteral("%1\tpaint\twindow\t%2\t%1\t%3\n")
                    .arg(r.rows)
                    .arg(r.paintMs, 0, 'f', 3)
                    .arg(runsFor(Window, r.rows))
                    .toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    EnsureFirebirdLockFolder();

    Terms terms;
    QString tsv;
    PeerSet run;
    run.fill(true);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--tsv" && i + 1 < argc) {
            tsv = QString::fromLocal8Bit(argv[++i]);
        } else if (a == "--terms" && i + 2 < argc) {
            terms.shortTerm = argv[++i];
            terms.longTerm = argv[++i];
            if (!plainTerm(terms.shortTerm) || !plainTerm(terms.longTerm)) {
                std::fprintf(stderr, "bench_peers: a term is ASCII letters, digits and spaces only\n");
                return 2;
            }
        } else if (a == "--only" && i + 1 < argc) {
            run.fill(false);
            run[Ours] = true;
            for (const QByteArray &name : QByteArray(argv[++i]).split(',')) {
                const auto *key = std::find(std::begin(kPeerKey), std::end(kPeerKey), name);
                if (key == std::end(kPeerKey)) {
                    std::fprintf(stderr, "bench_peers: no peer called '%s'\n", name.constData());
                    return 2;
                }
                run[size_t(key - std::begin(kPeerKey))] = true;
            }
        } else if (a.toInt() > 0) {
            sizes.push_back(a.toInt());
        } else {
            std::fprintf(stderr, "usage: bench_peers [--tsv FILE] [--terms SHORT LONG] [--only PEER,...] [rows...]\n"
                                 "peers: window engine sqlite qsfpm (ours always runs)\n");
            return 2;
        }
    }
    if (sizes.empty())
        sizes = {qrl::kShippedRows, 100000, 1000000};

    std::printf("%s\n", MachineSummary().c_str());
#ifdef SCOL_BENCH_SQLITE
    std::printf("SQLite %s (in-memory table, LIKE is case-insensitive for ASCII)\n", SqlitePeer::Version().c_str());
#else
    std::printf("SQLite: not built in (libsqlite3-dev was not found)\n");
#endif
    for (int p = 0; p < PeerCount; ++p)
        std::printf("  %-7s %s\n", kPeerKey[p], kPeerTitle[p]);

    std::vector<SizeResult> all;
    try {
        for (int n : sizes) {
            all.push_back(runSize(n, terms, run));
            printSize(all.back(), terms);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_peers: %s\n", e.what());
        return 1;
    }
    printTargets(all.back(), terms);
    if (!tsv.isEmpty())
        writeTsv(tsv, all, terms);
    return 0;
}
