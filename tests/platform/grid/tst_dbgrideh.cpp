// The data grid over a small dataset: columns on the header, the current
// record both ways, titles, selection copy, find.
#include "DBGridEh.h"
#include "Fixture.h"
#include "GridFindDialog.h"

#include <Messages.h>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

// Installs itself as the message service when built and puts the previous service back when
// destroyed, so it catches messages only while it lives. Each text is recorded and answered Ok,
// and beeps are silent.
class SilentMessages : public MessageService
{
public:
    SilentMessages() { m_previous = SetMessages(this); }
    ~SilentMessages() override { SetMessages(m_previous); }
    Answer Show(const QString &text, Kind, QWidget *) override
    {
        shown << text;
        return Ok;
    }
    void Beep() override {}
    QStringList shown;

private:
    MessageService *m_previous;
};

// Members are destroyed in reverse order: the grid first, then the data source, then the dataset,
// so the grid never outlives the data it shows.
struct GridFixture
{
    // The tests below show this dataset has six rows and seven fields.
    std::unique_ptr<TMemDataSet> ds = makeSchools();
    TDataSource src;
    TDBGridEh grid;

    GridFixture()
    {
        src.SetDataSet(ds.get());
        // Shown: Principal, SchoolName ("School"), SchoolRoll (max 60, centred).
        TDBGridColumnsEh *c = grid.Columns();
        c->BeginUpdate();
        TColumnEh *p = c->Add();
        p->SetFieldName("Principal");
        p->SetWidth(90);
        TColumnEh *n = c->Add();
        n->SetFieldName("SchoolName");
        n->SetTitleCaption("School");
        n->SetWidth(150);
        TColumnEh *r = c->Add();
        r->SetFieldName("SchoolRoll");
        // The maximum of 60 is set before the width of 50, which lies within it;
        // resizingStopsAtTheMaximum relies on this limit.
        r->SetMaxWidth(60);
        r->SetWidth(50);
        r->SetAlignment(GridEh::taCenter);
        r->SetTitleAlignment(GridEh::taCenter);
        c->EndUpdate();
        grid.SetTitleHeight(25);
        grid.SetDataSource(&src);
        // The dataset is opened only after the grid is attached, so the grid sees it open.
        ds->Open();
        grid.resize(600, 300);
        grid.show();
    }
    QHeaderView *title() const { return grid.horizontalHeader(); }
    // Walks the header by visual position, maps each position to its logical section, skips hidden
    // sections and joins the titles with '|'.
    QString visualTitles() const
    {
        QStringList out;
        for (int v = 0; v < title()->count(); ++v) {
            const int s = title()->logicalIndex(v);
            if (!title()->isSectionHidden(s))
                out << grid.model()->headerData(s, Qt::Horizontal).toString();
        }
        return out.join('|');
    }
};

} // namespace

class TestDBGridEh : public QObject
{
    Q_OBJECT
private slots:
    // A fixed default locale makes value formatting the same on any machine for all the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand)); }

    void columnsShapeTheHeader()
    {
        GridFixture f;
        // Checks the model for consistency through every change below and reports breaches as test
        // failures.
        QAbstractItemModelTester tester(f.grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(f.visualTitles(), QString("Principal|School|SchoolRoll"));
        QCOMPARE(f.title()->height(), 25);
        // Model columns are the columns in display order.
        QCOMPARE(f.grid.columnWidth(0), 90);
        QCOMPARE(f.grid.columnWidth(1), 150);
        QCOMPARE(f.grid.columnWidth(2), 50);
        QCOMPARE(f.grid.model()->index(0, 1).data().toString(), QString("Aberdeen School"));
        const QModelIndex roll = f.grid.model()->index(0, 2);
        // The mask keeps only the horizontal alignment bits, so any vertical flags do not matter.
        QCOMPARE(roll.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, int(Qt::AlignHCenter));
        QCOMPARE(f.grid.model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                 int(Qt::AlignLeft));
        QVERIFY(!f.grid.model()->index(0, 0).data(Qt::ToolTipRole).isValid()); // the grid's own hint shows

        // Filtering resets the model; the layout stays.
        f.ds->SetFilter("SchoolRoll > 100");
        f.ds->SetFiltered(true);
        // Three rows have a SchoolRoll above 100.
        QCOMPARE(f.grid.model()->rowCount(), 3);
        QCOMPARE(f.visualTitles(), QString("Principal|School|SchoolRoll"));
        QCOMPARE(f.grid.columnWidth(1), 150);

        // The collection drives the header ...
        f.grid.Columns()->Items(2)->SetIndex(0);
        f.grid.Columns()->Items(1)->SetVisible(false);
        QCOMPARE(f.visualTitles(), QString("SchoolRoll|School"));
        f.grid.Columns()->Items(1)->SetVisible(true);
        QCOMPARE(f.grid.columnWidth(1), 90);
        // ... and a dragged title drives the collection.
        f.title()->moveSection(0, 2);
        QCOMPARE(f.grid.Columns()->Items(2)->FieldName(), QString("SchoolRoll"));
        QCOMPARE(f.visualTitles(), QString("Principal|School|SchoolRoll"));
        // Once the header has finished, the model maps the new order again.
        QTRY_COMPARE(f.grid.model()->headerData(2, Qt::Horizontal).toString(), QString("SchoolRoll"));
        // After the remap, logical section 2 is again at visual place 2: header and model agree.
        QCOMPARE(f.title()->visualIndex(2), 2);
        QCOMPARE(f.visualTitles(), QString("Principal|School|SchoolRoll"));
    }

    void resizingStopsAtTheMaximum()
    {
        GridFixture f;
        f.title()->resizeSection(2, 200);
        // The request for 200 is cut to the maximum of 60; QTRY waits, since the cut may come
        // after later events.
        QTRY_COMPARE(f.grid.columnWidth(2), 60);
        // The clamped width is also written back to the column in the collection.
        QCOMPARE(f.grid.Columns()->Items(2)->Width(), 60);
        f.title()->resizeSection(1, 400); // no maximum
        QCOMPARE(f.grid.Columns()->Items(1)->Width(), 400);
    }

    void currentRecordBothWays()
    {
        GridFixture f;
        QCOMPARE(f.grid.currentIndex().row(), 0);
        f.ds->MoveBy(3);
        // The grid follows the dataset: MoveBy(3) from the first record puts the current row at 3.
        QCOMPARE(f.grid.currentIndex().row(), 3);
        f.grid.setCurrentIndex(f.grid.model()->index(1, 2));
        // The dataset follows the grid: model row 1 is record number 2, because RecNo counts from
        // 1.
        QCOMPARE(f.ds->RecNo(), 2);
        QCOMPARE(f.grid.SelectedColumn()->FieldName(), QString("SchoolRoll"));
        QCOMPARE(f.grid.SelectedField()->FieldName(), QString("SchoolRoll"));
        QCOMPARE(f.grid.SelectedIndex(), 2);

        // A new sort goes to the first record; the grid follows, same column.
        f.ds->SetIndexFieldNames("SchoolRoll:D");
        QCOMPARE(f.grid.currentIndex(), f.grid.model()->index(0, 2));

        // The indicator column moves the record and never selects it whole.
        QHeaderView *indicator = f.grid.verticalHeader();
        QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                          QPoint(4, indicator->sectionViewportPosition(4) + 3));
        QCOMPARE(f.ds->RecNo(), 5);
        // The indicator click selects only the one current cell, not the whole row.
        QCOMPARE(f.grid.selectionModel()->selectedIndexes().size(), 1);
    }

    void clicksOnCellsAndTitles()
    {
        GridFixture f;
        QSignalSpy cell(&f.grid, &TDBGridEh::OnCellClick);
        QSignalSpy title(&f.grid, &TDBGridEh::OnTitleClick);
        // Row 2 of column 0 is record 3 in the Principal column.
        const QRect r = f.grid.visualRect(f.grid.model()->index(2, 0));
        QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(cell.count(), 1);
        QCOMPARE(cell[0][0].value<TColumnEh *>()->FieldName(), QString("Principal"));
        QCOMPARE(f.ds->RecNo(), 3);

        // 5 pixels into the title of section 2, the SchoolRoll column.
        const int x = f.title()->sectionViewportPosition(2) + 5;
        QTest::mouseClick(f.title()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        QCOMPARE(title.count(), 1);
        QCOMPARE(title[0][0].value<TColumnEh *>()->FieldName(), QString("SchoolRoll"));
        QVERIFY(!f.grid.selectionModel()->isColumnSelected(2, {})); // a plain title click selects nothing

        QTest::mouseClick(f.title()->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(x, 5));
        // The Ctrl-click adds no OnTitleClick and instead selects the whole column.
        QCOMPARE(title.count(), 1);
        QVERIFY(f.grid.selectionModel()->isColumnSelected(2, {}));
    }

    void copiesTheSelection()
    {
        GridFixture f;
        // A rectangle: rows 1-2 of the first two displayed columns.
        const QAbstractItemModel *m = f.grid.model();
        f.grid.selectionModel()->select(QItemSelection(m->index(1, 0), m->index(2, 1)), QItemSelectionModel::ClearAndSelect);
        // Cells are separated by a tab and every row ends with a newline, the last one included.
        QCOMPARE(f.grid.SelectionText(), QString("Bo Tane \tBay View College\n\tabbey road\n"));
        // Ctrl+C copies exactly the text that SelectionText gives.
        QTest::keyClick(&f.grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), f.grid.SelectionText());

        // Everything, as the grid shows it: hidden columns stay out.
        f.grid.Columns()->Items(0)->SetVisible(false);
        f.grid.selectAll();
        const QStringList lines = f.grid.SelectionText().split('\n');
        // With Principal hidden, each of the six rows ends with a newline, so splitting gives
        // seven parts, the last one empty.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], QString("Aberdeen School\t120"));
    }

    void findsText()
    {
        GridFixture f;
        SilentMessages messages;
        GridText::FindOptions o;
        // The search is case-blind and starts after the current position: the first hit is record
        // 2, the next record 6, and after that none remains.
        QVERIFY(f.grid.FindText("college", o));
        QCOMPARE(f.ds->RecNo(), 2);
        QCOMPARE(f.grid.currentIndex().column(), 1); // SchoolName
        QVERIFY(f.grid.FindText("college", o));
        QCOMPARE(f.ds->RecNo(), 6);
        QVERIFY(!f.grid.FindText("college", o));
        QCOMPARE(f.ds->RecNo(), 6); // stays where it was

        QTest::keyClick(&f.grid, Qt::Key_F, Qt::ControlModifier);
        TGridFindDialogEh *dlg = f.grid.FindDialog();
        QVERIFY(dlg && dlg->isVisible());
        dlg->TextEdit()->setText("Ann Smith");
        // The search starts from the current record, so First makes it begin at the top; "Ann
        // Smith" is found at record 4.
        f.ds->First();
        QVERIFY(dlg->FindNext());
        QCOMPARE(f.ds->RecNo(), 4);
        dlg->TextEdit()->setText("nowhere");
        QVERIFY(!dlg->FindNext());
        // The not-found notice goes through the message service, so SilentMessages records it and
        // no box is shown.
        QCOMPARE(messages.shown, QStringList{"Cannot find \"nowhere\"."});
    }

    void withoutColumnsEveryFieldShows()
    {
        auto ds = makeSchools();
        TDataSource src;
        src.SetDataSet(ds.get());
        TDBGridEh grid;
        // The tester is attached before any data source, so the change from empty to filled is
        // checked as well.
        QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        grid.SetDataSource(&src);
        ds->Open();
        // With no columns defined, the grid shows every field of the dataset at the default width.
        QCOMPARE(grid.model()->columnCount(), 7);
        QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QString("SchoolRoll"));
        QCOMPARE(grid.columnWidth(0), GridEh::kDefaultColumnWidth);

        // Columns take over; one naming no field of the dataset is left out.
        TColumnEh *a = grid.Columns()->Add();
        a->SetFieldName("Staff");
        TColumnEh *missing = grid.Columns()->Add();
        missing->SetFieldName("Nope");
        // Defining columns replaces the full field list; "Nope" names no field, so it gets no
        // section (-1) and one model column remains.
        QCOMPARE(grid.model()->columnCount(), 1);
        QCOMPARE(grid.SectionOfColumn(missing), -1);
        QCOMPARE(grid.model()->index(4, 0).data().toString(), QString("80"));
        // Clearing the columns brings back every field, and closing the dataset leaves none.
        grid.Columns()->Clear();
        QCOMPARE(grid.model()->columnCount(), 7);
        ds->Close();
        QCOMPARE(grid.model()->columnCount(), 0);
    }

    void accessibleTable()
    {
        GridFixture f;
        f.grid.setAccessibleName("Schools");
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&f.grid);
        QVERIFY(iface && iface->tableInterface());
        QCOMPARE(iface->text(QAccessible::Name), QString("Schools"));
        QAccessibleTableInterface *table = iface->tableInterface();
        // The accessible table mirrors the model: six records and the three defined columns.
        QCOMPARE(table->rowCount(), 6);
        QCOMPARE(table->columnCount(), 3);
        QAccessibleInterface *cell = table->cellAt(1, 1);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QString("Bay View College"));
        QAccessibleTableCellInterface *c = cell->tableCellInterface();
        // The header cell of column 1 gives the title caption "School", not the field name.
        QCOMPARE(c->columnHeaderCells().value(0)->text(QAccessible::Name), QString("School"));
    }
};

// Builds the application object, runs the slots in order and returns the result as the exit code.
QTEST_MAIN(TestDBGridEh)
#include "tst_dbgrideh.moc"
