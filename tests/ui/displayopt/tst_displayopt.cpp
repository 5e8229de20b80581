// The column manager over the real main window on the shipped data file:
// filling, widening and sizing at each opening, ticks, the two buttons, row
// moves, columns moved in the grid meanwhile, the space bar, the hand over
// the drag handles, a short monitor, the modal opening from the grid's menu,
// and what assistive technology reads.
#include "AppFixture.h"
#include "MainWindowFixture.h"

#include <AeroButtons.h>
#include <ColGrid.h>
#include <ColumnManagerLayout.h>
#include <DBGridEh.h>
#include <Datamodule.h>
#include <DisplayOpt.h>
#include <FakeServices.h>
#include <IAeverButton.h>
#include <Mainfrm.h>

#include <QAccessible>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// The single monitor every test starts on and cleanup restores; at 1200 high it fits the 827-pixel
// dialog, so the height is kept and the top is (1200 - 827) / 2 = 186.
const QRect kTallScreen(0, 0, 1920, 1200);

} // namespace

// Drives the one global DisplayOptions dialog, built once in initTestCase over the main window's
// grid, through the slots in their declared order. cleanup closes the dialog, restores the monitor
// and cursor, and makes every grid column visible again. It does not restore column order, so the
// slots that move columns move them back themselves.
class TestDisplayOptions : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingMessages> m_messages;
    // Monitor list and cursor position; tests overwrite both before open() to put the dialog on
    // another monitor, and cleanup resets them to kTallScreen.
    std::unique_ptr<FixedScreens> m_screens;
    MainWindowFixture m_main;

    // Dereferences the global DisplayOptions, so it is valid only between initTestCase and
    // cleanupTestCase.
    TDisplayOptions &dialog() { return *DisplayOptions; }
    // The dialog's own row list; columns() below is the main window's grid columns that the rows
    // mirror.
    TColGrid *list() { return DisplayOptions->DispGrid; }
    TDBGridColumnsEh *columns() { return m_main.form().QRLGrid->Columns(); }

    // The offscreen platform activates only on request; a desktop's
    // window manager activates a dialog as it shows.
    static void activate(QWidget *window)
    {
        // Activation is requested and then events are processed, because the request alone does
        // not change the active window until the event loop runs.
        window->activateWindow();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), window);
    }
    // Shows the dialog non-modally so the test keeps control, then waits for exposure and
    // activation before any simulated input; the modal path is covered by
    // openedModallyFromTheGridMenu.
    void open()
    {
        dialog().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog()));
        activate(&dialog());
    }
    // Hands activation back to the main window, so each open() starts from the same focus state.
    void close()
    {
        dialog().close();
        QVERIFY(!dialog().isVisible());
        activate(&m_main.form());
    }
    // Column 1 holds the tick, read as the text "True" or "False".
    QString tick(int row) { return list()->Cell(1, row); }
    // The centre is passed to the viewport in clickCell and the drag tests, so CellRect is taken
    // to be in viewport coordinates.
    QPoint cellCentre(int col, int row)
    {
        const QRect r = list()->CellRect(col, row);
        return r.center();
    }
    void clickCell(int col, int row)
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cellCentre(col, row));
    }
    // Rows and grid columns stand in step: titles and ticks agree.
    void verifyInStep()
    {
        // One row per grid column: row i shows column i's title through RowText, with the first CR
        // LF made a space, and ticks "True" exactly when that column is visible.
        QCOMPARE(list()->RowCount(), columns()->Count());
        for (int i = 0; i < columns()->Count(); ++i) {
            const TColumnEh *c = columns()->Items(i);
            QCOMPARE(list()->Cell(2, i), ColumnManagerLayout::RowText(c->DisplayTitle()));
            QCOMPARE(tick(i), c->Visible() ? QStringLiteral("True") : QStringLiteral("False"));
        }
    }
    // Snapshot of the column order by field name, compared against QStringList::move to check a
    // row drag.
    QStringList fieldOrder()
    {
        QStringList out;
        for (int i = 0; i < columns()->Count(); ++i)
            out << columns()->Items(i)->FieldName();
        return out;
    }

private slots:
    void initTestCase()
    {
        // Fixes the default locale so the texts do not depend on the machine running the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::NewZealand));
        m_messages = std::make_unique<RecordingMessages>();
        // One 1920x1200 monitor with the cursor at its centre (960, 600).
        m_screens = std::make_unique<FixedScreens>(QList<QRect>{kTallScreen}, kTallScreen.center());
        m_main.createWindow();
        m_main.createDataModule();
        // Parented to the main window, yet deleted explicitly in cleanupTestCase before
        // m_main.destroy().
        DisplayOptions = new TDisplayOptions(Mainform);
        QVERIFY(m_main.show());
        activate(&m_main.form());
        // The shipped data file gives the grid 41 columns; the 41 rows and the 827-pixel height
        // below depend on this.
        QCOMPARE(columns()->Count(), 41);
    }
    void cleanupTestCase()
    {
        delete DisplayOptions;
        DisplayOptions = nullptr;
        m_main.destroy();
        // No message box was shown during any of the slots.
        QVERIFY(m_messages->shown.isEmpty());
    }
    void cleanup()
    {
        if (dialog().isVisible())
            close();
        m_screens->monitors = {kTallScreen};
        m_screens->cursor = kTallScreen.center();
        for (int i = 0; i < columns()->Count(); ++i)
            columns()->Items(i)->SetVisible(true);
    }

    // Runs before the first opening, so these are the design sizes that the first opening later
    // changes: width 190, text column 145.
    void layoutAtStart()
    {
        TDisplayOptions &d = dialog();
        QCOMPARE(d.windowTitle(), QStringLiteral("Display options"));
        const Qt::WindowFlags f = d.windowFlags();
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(!(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
        // 558 is the three stacked parts: the title panel 20, the list 508 and the button panel
        // 30.
        QCOMPARE(d.size(), QSize(190, 558));
        QCOMPARE(d.Panel2->geometry(), QRect(0, 0, 190, 20));
        QCOMPARE(d.TitleLabel->text(), QStringLiteral("Show/Move columns..."));
        QCOMPARE(d.TitleLabel->pos(), QPoint(9, 2));
        QCOMPARE(d.DispGrid->geometry(), QRect(0, 20, 190, 508));
        QCOMPARE(d.Panel1->geometry(), QRect(0, 528, 190, 30));
        QCOMPARE(d.SpeedButton3->geometry(), QRect(8, 7, 25, 22));
        QCOMPARE(d.SpeedButton1->geometry(), QRect(39, 7, 26, 22));
        QCOMPARE(d.SpeedButton2->geometry(), QRect(136, 7, 44, 23));
        QCOMPARE(d.SpeedButton3->NumGlyphs(), 2);
        QCOMPARE(d.SpeedButton3->toolTip(), QStringLiteral("Set All On"));
        QCOMPARE(d.SpeedButton1->toolTip(), QStringLiteral("Set All Off"));

        TColGrid *g = list();
        QCOMPARE(g->ColCount(), 3);
        QCOMPARE(g->FixedCols(), 1);
        QCOMPARE(g->FixedRows(), 0);
        QCOMPARE(g->ColWidth(0), 10);
        QCOMPARE(g->ColWidth(1), 16);
        QCOMPARE(g->ColWidth(2), 145);
        QCOMPARE(g->DefaultRowHeight(), 17);
        QCOMPARE(g->Columns()->GetColumn(1)->ButtonStyle(), QStringLiteral("cbsCheck"));
        QCOMPARE(g->Columns()->GetColumn(1)->Title(), QStringLiteral("Tick"));
        QCOMPARE(g->Columns()->GetColumn(2)->Title(), QStringLiteral("Text"));
        QVERIFY(g->Columns()->GetColumn(2)->Font().bold());
        using namespace ColGridTypes;
        // goRowMoving is what lets a row be dragged by its fixed column; goRowSelect selects whole
        // rows.
        QCOMPARE(g->Options(), TGridOptions(goHorzLine | goRowMoving | goTabs | goRowSelect | goThumbTracking));
        QCOMPARE(g->ScrollBars(), ssVertical);
        QVERIFY(!g->DeleteBlankRows());
        QVERIFY(!g->AutomaticScrolling());
        QVERIFY(!g->RowHighlight());
        QCOMPARE(g->Color(), 15918293u);

        TIAeverButton *ok = d.SpeedButton2;
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->font().family(), QStringLiteral("Arial"));
        QCOMPARE(ok->ButtonKind(), IAever::bkRoundRect);
        QCOMPARE(ok->ButtonDepth(), 1);
        QCOMPARE(ok->ButtonColor(), 16380899u);
        QCOMPARE(ok->ButtonColor1(), 15848128u);
        QCOMPARE(ok->GradientKind(), IAever::gkLinear);
        QCOMPARE(ok->GradientAngle(), 0);
        QCOMPARE(ok->Caption3dKind(), IAever::ckEmbossed);
        QCOMPARE(ok->CaptionHAlign(), IAever::haRight);
        QVERIFY(ok->Transparent());
        QVERIFY(!ok->ShowFocusRGN());
        QCOMPARE(ok->MainBitmapGlyphs(), 2);
        QCOMPARE(ok->MainBitmap().size(), QSize(36, 18));
        QCOMPARE(ok->MainBitmap().pixel(0, 0), qRgb(128, 128, 0));
        QCOMPARE(ok->OnEnterGlyphs(), 2);
        QCOMPARE(ok->OnEnterInterval(), 0);
    }

    // The first opening fills the rows, widens the text column and sizes the dialog; the second
    // checks that none of it grows again.
    void firstOpeningFillsAndSizes()
    {
        open();
        TDisplayOptions &d = dialog();
        QCOMPARE(d.ManagedGrid(), m_main.form().QRLGrid);
        QCOMPARE(d.ManagedCount(), 41);
        QCOMPARE(list()->RowCount(), 41);
        for (int i = 0; i < 41; ++i)
            QCOMPARE(tick(i), QStringLiteral("True"));
        verifyInStep();
        // 20 + 17 x 41 + 110, centred on the monitor under the cursor.
        QCOMPARE(d.frameGeometry().height(), 827);
        // (1200 - 827) / 2 = 186 with integer halving.
        QCOMPARE(d.frameGeometry().top(), (1200 - 827) / 2);
        // "International Students Roll": 27 characters widen the text
        // column from 145 to 162, and the dialog by 17.
        QCOMPARE(list()->ColWidth(2), 162);
        // The dialog grows by the same 17 pixels the text column gained, and the OK button moves
        // right with it.
        QCOMPARE(d.width(), 190 + 17);
        QCOMPARE(d.SpeedButton2->geometry(), QRect(136 + 17, 7, 44, 23));
        // Placed horizontally with the width from before the growth.
        QCOMPARE(d.frameGeometry().left(), 960 - (d.frameGeometry().width() - 17) / 2);
        close();

        // Second opening: the width is already 207, so nothing grows, and the horizontal centring
        // now uses the current width with no 17-pixel offset.
        open();
        QCOMPARE(list()->ColWidth(2), 162);
        QCOMPARE(d.width(), 207);
        QCOMPARE(d.frameGeometry().height(), 827);
        QCOMPARE(d.frameGeometry().left(), 960 - d.frameGeometry().width() / 2);
    }

    // A click on a tick applies at once, hiding or showing the header section; the space bar test
    // below shows the delayed path.
    void untickingHidesAtOnce()
    {
        open();
        QHeaderView *titles = m_main.form().QRLGrid->horizontalHeader();
        TColumnEh *third = columns()->Items(3);
        // The section is looked up before the click, so the same section is checked for hidden and
        // shown.
        const int section = m_main.form().QRLGrid->SectionOfColumn(third);
        clickCell(1, 3);
        QCOMPARE(tick(3), QStringLiteral("False"));
        QVERIFY(!third->Visible());
        QVERIFY(titles->isSectionHidden(section));
        clickCell(1, 3);
        QCOMPARE(tick(3), QStringLiteral("True"));
        QVERIFY(third->Visible());
        QVERIFY(!titles->isSectionHidden(section));
        // A click on a title text applies the ticks too, changing none.
        clickCell(2, 7);
        QCOMPARE(columns()->VisibleCount(), 41);
    }

    // SpeedButton1 is Set All Off and SpeedButton3 is Set All On, going by their tooltips.
    void setAllOffAndOn()
    {
        open();
        QTest::mouseClick(dialog().SpeedButton1, Qt::LeftButton);
        QCOMPARE(columns()->VisibleCount(), 0);
        // Visible header sections are the header's count less its hidden ones; here that must be
        // zero.
        QCOMPARE(m_main.form().QRLGrid->horizontalHeader()->count()
                     - m_main.form().QRLGrid->horizontalHeader()->hiddenSectionCount(),
                 0);
        for (int i = 0; i < 41; ++i)
            QCOMPARE(tick(i), QStringLiteral("False"));
        QTest::mouseClick(dialog().SpeedButton3, Qt::LeftButton);
        QCOMPARE(columns()->VisibleCount(), 41);
        verifyInStep();
    }

    // Row 2 is dragged to row 5 by the fixed column at x = 5, inside its 10-pixel width, passing
    // over row 3 on the way.
    void draggingARowMovesTheColumn()
    {
        open();
        QStringList order = fieldOrder();
        QWidget *area = list()->viewport();
        const QPoint from(5, cellCentre(1, 2).y());
        const QPoint to(5, cellCentre(1, 5).y());
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QTest::mouseMove(area, QPoint(5, cellCentre(1, 3).y()));
        QTest::mouseMove(area, to);
        QTest::mouseRelease(area, Qt::LeftButton, {}, to);
        order.move(2, 5);
        QCOMPARE(fieldOrder(), order);
        verifyInStep();
        // Puts the column back, because cleanup restores only visibility and later slots rely on
        // the shipped order.
        columns()->Move(5, 2);
    }

    // A column hidden in the dialog keeps its hidden state and its row when the grid's own titles
    // are dragged while the dialog is closed.
    void hiddenColumnMovedInTheGrid()
    {
        open();
        const QString hidden = columns()->Items(3)->FieldName();
        const QString before = columns()->Items(2)->FieldName();
        clickCell(1, 3);
        QVERIFY(!columns()->Items(3)->Visible());
        close();

        // Column 5's title dragged onto column 1's place: the hidden column
        // shifts from position 3 to 4, the one before it from 2 to 3.
        TDBGridEh *grid = m_main.form().QRLGrid;
        QHeaderView *titles = grid->horizontalHeader();
        titles->moveSection(titles->visualIndex(grid->SectionOfColumn(columns()->Items(5))),
                            titles->visualIndex(grid->SectionOfColumn(columns()->Items(1))));
        QCOMPARE(columns()->Items(4)->FieldName(), hidden);
        QCOMPARE(columns()->Items(3)->FieldName(), before);

        // Reopening refills the rows from the grid's current order, so the unticked row is now row
        // 4.
        open();
        QCOMPARE(tick(4), QStringLiteral("False"));
        QCOMPARE(list()->Cell(2, 4), columns()->Items(4)->DisplayTitle());
        QCOMPARE(tick(3), QStringLiteral("True"));
        verifyInStep();
        // Restores the shipped order for the slots that follow.
        columns()->Move(1, 5);
    }

    // The space bar only flips the tick's text; the grid column changes when the current cell
    // moves, by arrow key or by the next click.
    void spaceBarTakesEffectAtTheNextMove()
    {
        open();
        list()->setFocus();
        list()->SetCurrentCell(1, 2);
        QTest::keyClick(list(), Qt::Key_Space);
        QCOMPARE(tick(2), QStringLiteral("False"));
        QVERIFY(columns()->Items(2)->Visible()); // not yet
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(list()->Row(), 3);
        QVERIFY(!columns()->Items(2)->Visible());

        list()->SetCurrentCell(1, 4);
        QTest::keyClick(list(), Qt::Key_Space);
        QVERIFY(columns()->Items(4)->Visible());
        clickCell(2, 6); // the next click
        QVERIFY(!columns()->Items(4)->Visible());
        verifyInStep();
    }

    // The hand shows only over the fixed drag column at x = 5; at x = 40 the cursor is unset, so
    // the viewport falls back to its parent's.
    void handOverTheDragHandles()
    {
        open();
        QWidget *area = list()->viewport();
        const int y = cellCentre(1, 2).y();
        QTest::mouseMove(area, QPoint(5, y));
        QVERIFY(area->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(area, QPoint(40, y));
        QVERIFY(!area->testAttribute(Qt::WA_SetCursor));
        QTest::mouseMove(area, QPoint(5, y));
        QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
        // Closing puts the default back.
        close();
        QVERIFY(!area->testAttribute(Qt::WA_SetCursor));
    }

    // 720 is less than the 827 the rule asks for, so the height is cut to 720 and the top goes to
    // 0.
    void shortMonitorKeepsTheDialogReachable()
    {
        const QRect small(0, 0, 1280, 720);
        m_screens->monitors = {small};
        m_screens->cursor = small.center();
        open();
        TDisplayOptions &d = dialog();
        // The original put the top at (720 - 827) / 2 = -53, above the screen.
        QCOMPARE(d.frameGeometry().height(), 720);
        QCOMPARE(d.frameGeometry().top(), 0);
        QVERIFY(small.contains(d.frameGeometry()));
        // The button panel ends on the dialog's last row, so the OK button stays on screen after
        // the cut.
        QCOMPARE(d.Panel1->geometry().bottom(), d.height() - 1);
        QVERIFY(d.Panel1->rect().contains(d.SpeedButton2->geometry()));
        // Every row can still be reached: the list scrolls.
        QVERIFY(list()->verticalScrollBar()->maximum() > 0);
        QVERIFY(list()->VisibleRowCount() < 41);
        close();

        // Back on a tall monitor the height rule holds again.
        m_screens->monitors = {kTallScreen};
        m_screens->cursor = kTallScreen.center();
        open();
        QCOMPARE(d.frameGeometry().height(), 827);
    }

    // The menu action opens the dialog modally and returns only once it closes; the zero-delay
    // timer runs inside that modal loop, checks the state and presses OK.
    void openedModallyFromTheGridMenu()
    {
        bool wasModal = false;
        bool managed = false;
        QTimer::singleShot(0, this, [&] {
            wasModal = dialog().isVisible() && dialog().isModal();
            managed = dialog().ManagedGrid() == m_main.form().QRLGrid && list()->RowCount() == 41;
            const QPoint centre = dialog().SpeedButton2->rect().center();
            QTest::mouseClick(dialog().SpeedButton2, Qt::LeftButton, {}, centre);
            if (dialog().isVisible()) // never leave the modal loop waiting
                dialog().close();
        });
        m_main.form().ManageColumnPositions1->trigger();
        QVERIFY(wasModal);
        QVERIFY(managed);
        QVERIFY(!dialog().isVisible());
    }

    void accessibleNames()
    {
        open();
        QCOMPARE(dialog().accessibleName(), QStringLiteral("Display options"));
        QCOMPARE(list()->accessibleName(), QStringLiteral("Columns"));
        QCOMPARE(dialog().SpeedButton3->accessibleName(), QStringLiteral("Set all on"));
        QCOMPARE(dialog().SpeedButton1->accessibleName(), QStringLiteral("Set all off"));
        QCOMPARE(dialog().SpeedButton2->accessibleName(), QStringLiteral("OK"));

        // Unticks row 4, so the table reads row 3 as checked and row 4 as unchecked.
        clickCell(1, 4);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list());
        QVERIFY(table && table->tableInterface());
        QAccessibleTableInterface *cells = table->tableInterface();
        // cellAt takes the row first, then the column: column 1 is the tick, column 2 the text.
        QAccessibleInterface *on = cells->cellAt(3, 1);
        QAccessibleInterface *off = cells->cellAt(4, 1);
        QVERIFY(on && off);
        QVERIFY(on->state().checkable);
        QVERIFY(on->state().checked);
        QVERIFY(off->state().checkable);
        QVERIFY(!off->state().checked);
        QAccessibleInterface *text = cells->cellAt(4, 2);
        QVERIFY(text);
        QCOMPARE(text->text(QAccessible::Name), ColumnManagerLayout::RowText(columns()->Items(4)->DisplayTitle()));
    }
};

// Needs a full application object, because it shows real widgets, unlike the logic tests.
QTEST_MAIN(TestDisplayOptions)
#include "tst_displayopt.moc"
