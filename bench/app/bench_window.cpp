// The live main window over a large directory: how much a quick-find
// keystroke costs from the key to the window repainted, against the
// dataset's own filter time for the same expression; and how long the grid
// takes to page and to jump to its end.
//   bench_window [rows]        (default 1000000)
// The rows are the generator's (the same as a generated data file holds),
// loaded into memory directly: loading a million rows through the engine
// takes minutes and is measured by bench_startup. The window is the real
// one, bound as at start-up; only the main data source is pointed at the
// large dataset. Figures are medians of seven runs.
#include "DBGridEh.h"
#include "Datamodule.h"
#include "Fonts.h"
#include "Mainfrm.h"
#include "QrlGenerator.h"
#include "VolFndEd.h"

#include <DataSource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::unique_ptr<TMemDataSet> generated(int rows)
{
    auto ds = std::make_unique<TMemDataSet>();
    for (const qrl::ColumnDef &c : qrl::kColumns)
        ds->AddField(QString::fromLatin1(c.name), c.type == qrl::Text ? ftString : ftSingle, c.type == qrl::Text ? 255 : 0);
    ds->ReserveRecords(rows);
    const qrl::Generator gen(rows);
    qrl::Record r;
    for (int i = 0; i < rows; ++i) {
        gen.Fill(i, r);
        const int rec = ds->AppendRecord();
        for (int c = 0; c < qrl::kColumnCount; ++c) {
            if (qrl::kColumns[size_t(c)].type == qrl::Text)
                ds->SetRawText(rec, c, r.text[size_t(c)].data(), int(r.text[size_t(c)].size()));
            else
                ds->SetRawFloat(rec, c, r.number[size_t(c)]);
        }
    }
    ds->SetReadOnly(true);
    ds->Open();
    ds->SetIndexFieldNames(QStringLiteral("SchoolName"));
    return ds;
}

// One typed character, and the search its delay would then run.
void typeAndSearch(TVozevFindEdit *edit, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &release);
    auto *timer = edit->findChild<QTimer *>();
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

double msSince(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterWindowsFonts();
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;

    QTemporaryDir folder;
    TMainform form;
    Mainform = &form;
    TDM dm(TDMSetup{folder.path() + QLatin1Char('/'), QStringLiteral(":/FBDBF")});
    DM = &dm;
    if (!dm.QRL->Active())
        return 1;

    QElapsedTimer t;
    t.start();
    std::unique_ptr<TMemDataSet> big = generated(rows);
    std::printf("%d rows generated and sorted in %.1f s\n", rows, t.elapsed() / 1e3);
    dm.QRLData->SetDataSet(big.get());
    form.show();
    QApplication::processEvents();
    form.repaint();
    TDBGridEh *grid = form.QRLGrid;
    if (grid->model()->rowCount() != rows)
        return 1;

    // The upper-cased copy of the name column is built on first use: build
    // it before either side is measured.
    big->SetFilter(QStringLiteral("UPPER(SchoolName) like '%X%'"));
    big->SetFiltered(true);
    big->SetFiltered(false);
    big->SetFilter(QString());

    // The same keystrokes twice: into the window's quick-find box, with the
    // grid and the detail panel following and repainted; and into a
    // quick-find edit of the same settings on the same dataset that nothing
    // else watches, which is the filtering alone.
    TDataSource bareSource;
    TVozevFindEdit bareEdit;
    bareEdit.SetFindStyle(QuickFind::vfsFilter);
    bareEdit.SetFindMode(QuickFind::vfmAnyPos);
    bareEdit.SetEscapeApostrophes(true);
    bareEdit.SetFindWithUPPER(true);
    bareEdit.SetDataField(QStringLiteral("SchoolName"));
    bareEdit.SetDataSource(&bareSource);

    const QString typed = QStringLiteral("colleg");
    const size_t n = size_t(typed.size());
    std::vector<std::vector<double>> window(n), bare(n), expression(n);
    std::vector<QString> expressions(n);
    std::vector<int> counts(n);
    auto windowSequence = [&] {
        for (size_t i = 0; i < n; ++i) {
            t.restart();
            typeAndSearch(form.QuickFind1, typed[int(i)]);
            form.repaint(); // the grid and the detail panel, painted now
            window[i].push_back(msSince(t));
            expressions[i] = big->Filter();
            counts[i] = grid->model()->rowCount();
        }
        form.ClearFltrsClick();
        QApplication::processEvents();
    };
    auto bareSequence = [&] {
        dm.QRLData->SetDataSet(dm.QRL); // the window lets go of the dataset
        bareSource.SetDataSet(big.get());
        for (size_t i = 0; i < n; ++i) {
            t.restart();
            typeAndSearch(&bareEdit, typed[int(i)]);
            bare[i].push_back(msSince(t));
        }
        bareEdit.setText(QString());
        bareEdit.ClearSearch();
        bareSource.SetDataSet(nullptr);
        dm.QRLData->SetDataSet(big.get());
        QApplication::processEvents();
    };
    // Alternating which goes first, so neither side always meets warm caches.
    for (int run = 0; run < 7; ++run) {
        if (run % 2 == 0) {
            windowSequence();
            bareSequence();
        } else {
            bareSequence();
            windowSequence();
        }
    }
    // The expression alone, without the edit's record test.
    dm.QRLData->SetDataSet(dm.QRL);
    for (int run = 0; run < 7; ++run) {
        for (size_t i = 0; i < n; ++i) {
            t.restart();
            big->SetFilter(expressions[i]);
            big->SetFiltered(true);
            expression[i].push_back(msSince(t));
            big->SetFiltered(false);
        }
    }
    big->SetFilter(QString());
    dm.QRLData->SetDataSet(big.get());
    QApplication::processEvents();

    std::printf("\n%-8s %8s %11s %14s %8s %15s\n", "typed", "rows", "window ms", "quick find ms", "ratio",
                "expression ms");
    double worst = 0;
    for (size_t i = 0; i < n; ++i) {
        const double w = median(window[i]), b = median(bare[i]);
        worst = std::max(worst, w / b);
        std::printf("%-8s %8d %11.1f %14.1f %8.2f %15.1f\n", qPrintable(typed.left(int(i) + 1)), counts[i], w, b,
                    w / b, median(expression[i]));
    }
    std::printf("worst ratio %.2f (target 1.50): %s\n", worst, worst <= 1.5 ? "met" : "MISSED");
    std::printf("window: key to the window repainted; quick find: the same search with nothing watching;\n"
                "expression: the filter text alone, without the edit's record test.\n");

    // Paging and jumping in the full grid.
    std::vector<double> page, end, home;
    for (int run = 0; run < 7; ++run) {
        t.restart();
        QKeyEvent pgdn(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(grid, &pgdn);
        form.repaint();
        page.push_back(msSince(t));
        t.restart();
        QKeyEvent ctrlEnd(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(grid, &ctrlEnd);
        form.repaint();
        end.push_back(msSince(t));
        t.restart();
        QKeyEvent ctrlHome(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
        QApplication::sendEvent(grid, &ctrlHome);
        form.repaint();
        home.push_back(msSince(t));
    }
    std::printf("\npage down %.1f ms, to the last row %.1f ms, to the first %.1f ms (key to window repainted)\n",
                median(page), median(end), median(home));
    if (big->RecNo() != 1)
        return 1;
    dm.QRLData->SetDataSet(dm.QRL);
    return 0;
}
