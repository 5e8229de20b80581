// The column grid's behaviour: definitions, tick cells, keys and the row
// indicator, blank-row deletion, veto events, the cell file through the
// grid, dragging, the wheel, and what assistive technology reads.
#include "ColGridFixture.h"

#include "CellFile.h"
#include "StringGridModel.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace ColGridTypes;
using namespace ColGridFixture;

// Qt Test runs each private slot below as its own test case, in declared order; veto_data is not a
// case of its own but supplies the rows that veto runs once each.
class tst_ColGrid : public QObject
{
    Q_OBJECT

private slots:
    void creationValues();
    void columns_writesAndAssignedValues();
    void columns_copying();
    void columns_floaterDestroyedReadsAsNone();

    void tick_lowerCaseTrueToggledOnce();
    void tick_spaceTogglesOncePerPressNotInRowZero();
    void tick_clickInRowZeroWithoutFixedRows();
    void tick_readOnlyGridVersusReadOnlyColumn();
    void tick_neverOpensTheEditor();
    void tick_doubleClickIsTwoPresses();
    void clickEvent_afterTheToggleAndOnKeyboardMoves();
    void rowMoving_raisesOldAndNewIndex();

    void numbers_badValueWarnedAfterPaintOnce();
    void numbers_typedCharactersFiltered();
    void capsLock_inTheEditor();
    void readOnly_gridAndColumnRefuseTyping();
    void fewerDefinitionsThanColumns();

    void keys_downOnLastRowAddsARow();
    void keys_upFromBlankLastRowRemovesIt();
    void keys_blankRowDeletedWhenLeftByMouse();
    void keys_insertPostDeleteAndIndicator();
    void keys_deleteOnlyDataRow();
    void keys_tabMovesAndIsTyped();
    void keys_downInTheEditorCommitsAndMoves();
    void veto_data();
    void veto();

    void clear_variants();
    void cellFile_throughTheGrid();

    void drag_scrollsWithFixedRows();
    void drag_neverScrollsUpWithoutFixedRows();
    void drag_belowAndRightOfTheClientArea();
    void wheel_movesTheRowOrAsksTheHandler();
    void horizontalBar_sendsLeftAndRight();

    void accessibility_tableWithCheckCells();
    void robustness_randomInput();
};

// Reads a freshly built grid before any fixture shapes it, so a change to the grid's starting
// values shows up here first.
void tst_ColGrid::creationValues()
{
    TColGrid g;
    QCOMPARE(g.DefaultRowHeight(), 16);
    QCOMPARE(g.RowHeight(3), 16);
    QCOMPARE(g.ColWidth(0), 10);
    // goRowSelect, goRowMoving and goThumbTracking are not among the starting options;
    // MakeListGrid sets them itself.
    QCOMPARE(g.Options(), goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goEditing
                              | goTabs);
    QCOMPARE(g.ReadOnly(), false);
    QCOMPARE(g.ShowIndicators(), true);
    QCOMPARE(g.DeleteBlankRows(), true);
    QCOMPARE(g.AutomaticScrolling(), true);
    QCOMPARE(g.RowHighlight(), true);
    QCOMPARE(g.ScrollBars(), ssBoth);
    QCOMPARE(g.Columns()->Count(), 0);
    QCOMPARE(g.Action(), 0);
    QCOMPARE(g.FixedRows(), 1);
    QCOMPARE(g.FixedCols(), 1);
}

// Pins down when a definition marks a member as assigned and when Changed fires: a write is
// reported when the member was absent or its value differs. That is why SetColor(0) counts once
// although 0 is already the colour read back.
void tst_ColGrid::columns_writesAndAssignedValues()
{
    TGridColumns columns;
    TGColumn *c = columns.Add();
    QCOMPARE(c->ButtonStyle(), "cbsAuto");
    QCOMPARE(c->Alignment(), taLeftJustify);
    QCOMPARE(c->Color(), 0u);
    QCOMPARE(c->AssignedValues(), TGColumnValues());
    QSignalSpy changed(&columns, &TGridColumns::Changed);

    // The first write of a default value still counts: the member was absent.
    c->SetColor(0);
    QCOMPARE(c->AssignedValues(), TGColumnValues(cvColor));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toInt(), 0);
    c->SetColor(0); // present and unchanged: ignored
    QCOMPARE(changed.count(), 1);
    c->SetColor(255);
    QCOMPARE(changed.count(), 2);

    c->SetTitle("Tick");
    c->SetReadOnly(true);
    c->SetTextFormat("tfMoney");
    c->SetButtonStyle("cbsCheck");
    c->SetAlignment(taCenter);
    c->SetTitleAlignment(taRightJustify);
    c->SetTitleColor(1);
    QCOMPARE(c->AssignedValues(), cvColor | cvTitleCaption | cvReadOnly | cvTextFormat | cvButtonStyle | cvAlignment
                                      | cvTitleAlignment | cvTitleColor);
    // No width was written, so cvWidth must stay clear while the other written members are all
    // set.
    QVERIFY(!(c->AssignedValues() & cvWidth));

    // Fonts are copied and reported on every write, unchanged or not.
    const int before = changed.count();
    // Two writes of the same font and one of the same title font give three reports, taking the
    // count from before to before + 3.
    c->SetFont(c->Font());
    c->SetFont(c->Font());
    c->SetTitleFont(c->TitleFont());
    QCOMPARE(changed.count(), before + 3);
    QVERIFY(c->AssignedValues() & cvFont);
    QVERIFY(c->AssignedValues() & cvTitleFont);

    // Floater: ignored only when one is set, present and the same.
    QWidget editor;
    c->SetFloater(nullptr);
    QCOMPARE(changed.count(), before + 4);
    // Trace: a null floater never counts as set, so both null writes report (before + 4, before +
    // 5). The editor's first write reports (before + 6) and its repeat is dropped.
    c->SetFloater(nullptr);
    QCOMPARE(changed.count(), before + 5);
    c->SetFloater(&editor);
    c->SetFloater(&editor);
    QCOMPARE(changed.count(), before + 6);
    QCOMPARE(c->Floater(), &editor);
}

// SetColumns copies each definition, assigned flags included, so the grid's definitions are
// separate items that later source edits cannot reach.
void tst_ColGrid::columns_copying()
{
    TGridColumns source;
    source.Add()->SetTitle("first");
    TGColumn *second = source.Add();
    second->SetButtonStyle("cbsCheck");
    second->SetColor(0x123456);

    TColGrid g;
    g.SetColumns(source);
    QCOMPARE(g.Columns()->Count(), 2);
    QCOMPARE(g.Columns()->GetColumn(0)->Title(), "first");
    QCOMPARE(g.Columns()->GetColumn(1)->ButtonStyle(), "cbsCheck");
    QCOMPARE(g.Columns()->GetColumn(1)->AssignedValues(), second->AssignedValues());
    QVERIFY(g.Columns()->GetColumn(1) != second); // a copy, not the same item
    // Changing the source after the copy leaves the grid's copy at 0x123456.
    second->SetColor(1);
    QCOMPARE(g.Columns()->GetColumn(1)->Color(), 0x123456u);

    g.Columns()->SetColumn(0, *second);
    QCOMPARE(g.Columns()->GetColumn(0)->ButtonStyle(), "cbsCheck");
    // With two definitions, index 5 is past the end; the call must leave the list untouched and
    // must not throw or crash.
    g.Columns()->SetColumn(5, *second); // out of range: ignored

    g.SetColumns(TGridColumns());
    QCOMPARE(g.Columns()->Count(), 0);
}

// A deleted floater must read back as nullptr, not as a pointer to a destroyed widget.
void tst_ColGrid::columns_floaterDestroyedReadsAsNone()
{
    TGridColumns columns;
    TGColumn *c = columns.Add();
    auto *editor = new QLineEdit;
    c->SetFloater(editor);
    delete editor;
    QCOMPARE(c->Floater(), nullptr);
}

// Only the exact text True reads as ticked: the lower-case value counts as unticked, so a single
// space writes True rather than False.
void tst_ColGrid::tick_lowerCaseTrueToggledOnce()
{
    QWidget top;
    TColGrid g(&top);
    MakeListGrid(g);
    g.SetCell(1, 2, "true");
    ShowFocused(top, g);
    g.SetCurrentCell(1, 2);
    QTest::keyClick(&g, Qt::Key_Space);
    QCOMPARE(g.Cell(1, 2), "True");
}

// Each press toggles exactly once, so three presses go True, False, True. In this list grid row 0
// is a data row, yet the space leaves its tick alone.
void tst_ColGrid::tick_spaceTogglesOncePerPressNotInRowZero()
{
    QWidget top;
    TColGrid g(&top);
    MakeListGrid(g);
    ShowFocused(top, g);
    g.SetCurrentCell(1, 1);
    QTest::keyClick(&g, Qt::Key_Space);
    QCOMPARE(g.Cell(1, 1), "True");
    QTest::keyClick(&g, Qt::Key_Space);
    QCOMPARE(g.Cell(1, 1), "False");
    QTest::keyClick(&g, Qt::Key_Space);
    QCOMPARE(g.Cell(1, 1), "True");

    g.SetCurrentCell(1, 0);
    QTest::keyClick(&g, Qt::Key_Space);
    QCOMPARE(g.Cell(1, 0), "False");
}

// Unlike the space, a click in row 0 does toggle. A click in the text column (2, 3) must leave the
// tick at (1, 3) as it was.
void tst_ColGrid::tick_clickInRowZeroWithoutFixedRows()
{
    QWidget top;
    TColGrid g(&top);
    MakeListGrid(g);
    ShowFocused(top, g);
    Click(g, 1, 0);
    QCOMPARE(g.Row(), 0);
    QCOMPARE(g.Cell(1, 0), "True");
    Click(g, 1, 0);
    QCOMPARE(g.Cell(1, 0), "False");
    Click(g, 2, 3); // the text column: no toggle anywhere
    QCOMPARE(g.Cell(1, 3), "False");
    Click(g, 1, 3);
    QCOMPARE(g.Cell(1, 3), "True");
}

void tst_ColGrid::tick_readOnlyGridVersusReadOnlyColumn()
{
    QWidget top;
    TColGrid g(&top);
    MakeListGrid(g);
    ShowFocused(top, g);
    g.SetReadOnly(true);
    Click(g, 1, 1);
    QCOMPARE(g.Cell(1, 1), "True"); // the click ignores the grid's ReadOnly
    QTest::keyClick(&g, Qt::Key_Space);
    QCOMPARE(g.Cell(1, 1), "True"); // the space does not

    // A read-only column refuses both the click and the space, where the grid's ReadOnly stopped
    // only the space.
    g.SetReadOnly(false);
    g.Columns()->GetColumn(1)->SetReadOnly(true);
    Click(g, 1, 2);
    QCOMPARE(g.Cell(1, 2), "False");
    QTest::keyClick(&g, Qt::Key_Space);
    QCOMPARE(g.Cell(1, 2), "False");
}

// In a tick column the space toggles, while a letter and Return neither open the editor nor change
// the cell, so one toggle leaves True.
void tst_ColGrid::tick_neverOpensTheEditor()
{
    QWidget top;
    TColGrid g(&top);
    MakeListGrid(g);
    // Row select is removed and editing added so the editor could open at all; the tick column
    // must still keep it shut.
    g.SetOptions((g.Options() & ~TGridOptions(goRowSelect)) | goEditing);
    ShowFocused(top, g);
    g.SetCurrentCell(1, 1);
    QTest::keyClick(&g, Qt::Key_Space);
    QTest::keyClick(&g, Qt::Key_X);
    QTest::keyClick(&g, Qt::Key_Return);
    QVERIFY(!g.EditorMode());
    QCOMPARE(g.Cell(1, 1), "True");

    // The text column edits as usual.
    g.SetCurrentCell(2, 1);
    // The typed letter opens the editor and becomes its first character, so the editor holds q.
    QTest::keyClick(&g, Qt::Key_Q);
    QVERIFY(g.EditorMode());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), "q");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits once its key is done
    QCOMPARE(g.Cell(2, 1), "q");
}

// A double click counts as two presses: False to True to False, with no editor opened.
void tst_ColGrid::tick_doubleClickIsTwoPresses()
{
    QWidget top;
    TColGrid g(&top);
    MakeListGrid(g);
    ShowFocused(top, g);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, 1, 1));
    QCOMPARE(g.Cell(1, 1), "False");
    QVERIFY(!g.EditorMode());
}

// OnClick fires after a click's toggle and on keyboard row moves, but not on the space or on a row
// set by code.
void tst_ColGrid::clickEvent_afterTheToggleAndOnKeyboardMoves()
{
    QWidget top;
    TColGrid g(&top);
    MakeListGrid(g);
    ShowFocused(top, g);
    QStringList seen;
    // Records each click as row:tick, reading the tick at the moment the handler runs.
    connect(&g, &TStringGrid::OnClick, &g, [&] { seen << QStringLiteral("%1:%2").arg(g.Row()).arg(g.Cell(1, g.Row())); });

    Click(g, 1, 2);
    QCOMPARE(seen, QStringList({"2:True"})); // the handler sees the toggled tick
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Up);
    // Trace: the click on (1, 2) gives 2:True, Down reaches untouched row 3 as 3:False, and Up
    // returns as 2:True.
    QCOMPARE(seen, QStringList({"2:True", "3:False", "2:True"}));
    QTest::keyClick(&g, Qt::Key_Space); // toggles, moves nothing: no click
    QCOMPARE(seen.size(), 3);
    g.SetRow(4); // set by the program: no click
    QCOMPARE(seen.size(), 3);
    QTest::keyClick(&g, Qt::Key_Down); // the last row, kept: a new row to move into
    QCOMPARE(g.RowCount(), 6);
    // Row 5 was just added and is blank, so its tick reads empty and the record is 5: with nothing
    // after the colon.
    QCOMPARE(seen.last(), "5:");
}

// Drags the fixed-column handle of row 2 to row 5 in a seven-row list. OnRowMoved must carry (2,
// 5) and OnClick must not fire.
void tst_ColGrid::rowMoving_raisesOldAndNewIndex()
{
    QWidget top;
    TColGrid g(&top);
    MakeListGrid(g, 7);
    ShowFocused(top, g);
    g.SetCurrentCell(1, 2);
    QSignalSpy moved(&g, &TStringGrid::OnRowMoved);
    QSignalSpy clicked(&g, &TStringGrid::OnClick);
    const QPoint from = CellCentre(g, 0, 2);
    const QPoint to = CellCentre(g, 0, 5);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, from);
    // Built by hand so the move event carries the held left button, which a drag needs.
    QMouseEvent move(QEvent::MouseMove, to, g.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(g.viewport(), &move);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0).at(0).toInt(), 2);
    QCOMPARE(moved.at(0).at(1).toInt(), 5);
    QCOMPARE(clicked.count(), 0);
    // Row 2's text lands on row 5 and rows 3 to 5 each move up one: row 2 now holds Column 3 and
    // row 4 holds Column 5.
    QCOMPARE(g.Cell(2, 5), "Column 2");
    QCOMPARE(g.Cell(2, 2), "Column 3");
    QCOMPARE(g.Cell(2, 4), "Column 5");
    QCOMPARE(g.Row(), 5); // the current row went with its row
    QCOMPARE(g.Cell(1, 5), "False"); // no toggle from the fixed column

    // A press and release on the same handle moves nothing.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, 0, 1));
    QCOMPARE(moved.count(), 1);
}

// Money column 1 rejects 1,234.5 but keeps 1234.5. Numeric column 2 keeps $12 but rejects 12
// apples. Each rejected cell is emptied and warned about once.
void tst_ColGrid::numbers_badValueWarnedAfterPaintOnce()
{
    RecordingMessages messages;
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"}, 4);
    g.Columns()->GetColumn(1)->SetTextFormat("tfMoney");
    g.Columns()->GetColumn(2)->SetTextFormat("tfNumeric");
    g.SetCell(1, 1, "1,234.5");
    g.SetCell(1, 2, "1234.5");
    g.SetCell(2, 1, "$12");
    g.SetCell(2, 2, "12 apples");
    bool warnedWhilePainting = false;
    // Flags any message already shown while a cell is being drawn; the warnings must wait until
    // painting ends.
    connect(&g, &TColGrid::OnDrawCell, &g, [&] { warnedWhilePainting |= !messages.Texts.isEmpty(); });

    // grab() paints the grid at once, which is when cell values are checked.
    g.grab();
    QVERIFY(!warnedWhilePainting);
    QVERIFY(messages.Texts.isEmpty()); // queued until painting is over
    QCOMPARE(g.Cell(1, 1), "");
    QCOMPARE(g.Cell(2, 2), "");
    QCOMPARE(g.Cell(1, 2), "1234.5"); // a good money value keeps its own text
    QCOMPARE(g.Cell(2, 1), "$12");
    QCoreApplication::processEvents();
    // Each bad cell gives one warning and one beep: two cells, two texts, two beeps.
    QCOMPARE(messages.Texts, QStringList({"Not a Valid Number", "Not a Valid Number"}));
    QCOMPARE(messages.Kinds.first(), MessageService::Warning);
    QCOMPARE(messages.Beeps, 2);

    g.grab(); // painted again: the emptied cells warn no more
    QCoreApplication::processEvents();
    QCOMPARE(messages.Texts.size(), 2);
}

// A numeric column refuses A with a beep before any editor opens, while 5 opens the editor and
// becomes its text.
void tst_ColGrid::numbers_typedCharactersFiltered()
{
    RecordingMessages messages;
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto"});
    g.Columns()->GetColumn(1)->SetTextFormat("tfNumeric");
    ShowFocused(top, g);
    g.SetCurrentCell(1, 1);
    QTest::keyClick(&g, Qt::Key_A);
    QVERIFY(!g.EditorMode());
    QCOMPARE(messages.Beeps, 1);
    QTest::keyClick(&g, Qt::Key_5);
    QVERIFY(g.EditorMode());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // Inside the editor x is refused, while the point, the 2 and the dollar sign pass, so the cell
    // ends as 5.2$.
    QTest::keyClicks(editor, "x.2$");
    QCOMPARE(messages.Beeps, 2); // the x, refused inside the editor too
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(g.Cell(1, 1), "5.2$");
}

// Typed letters become capitals: a, b, c give A, B, C. The digit and the é are kept as typed,
// giving ABC1é.
void tst_ColGrid::capsLock_inTheEditor()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto"});
    g.Columns()->GetColumn(1)->SetTextFormat("tfAlphaCapsLock");
    ShowFocused(top, g);
    g.SetCurrentCell(1, 1);
    QTest::keyClick(&g, Qt::Key_A);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, "bc1");
    // Sent as a raw press and release with Key_unknown, so only the event text carries the
    // character.
    QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_unknown, QStringLiteral("é"), {});
    QTest::sendKeyEvent(QTest::Release, editor, Qt::Key_unknown, QStringLiteral("é"), {});
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(g.Cell(1, 1), "ABC1é");
}

// A read-only grid refuses typing before anything counts as an edit, so Action stays 0. A
// read-only column takes the key first, so Action reads 1.
void tst_ColGrid::readOnly_gridAndColumnRefuseTyping()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"});
    g.SetCell(1, 1, "keep");
    ShowFocused(top, g);
    g.SetReadOnly(true);
    g.SetCurrentCell(1, 1);
    QTest::keyClick(&g, Qt::Key_X);
    QVERIFY(!g.EditorMode());
    QCOMPARE(g.Action(), 0); // a refused key is no edit
    QTest::keyClick(&g, Qt::Key_Return); // refused like any typed character
    QVERIFY(!g.EditorMode());
    // Opened with a double click, the editor is read-only.
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, CellCentre(g, 1, 1));
    QVERIFY(g.EditorMode());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QVERIFY(editor->isReadOnly());
    QTest::keyClick(editor, Qt::Key_Escape);

    g.SetReadOnly(false);
    g.Columns()->GetColumn(2)->SetReadOnly(true);
    g.SetCurrentCell(2, 1);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_X);
    QVERIFY(!g.EditorMode());
    QCOMPARE(g.Action(), 1); // the key was typed, then refused by the column
    g.SetCurrentCell(1, 1);
    QTest::keyClick(&g, Qt::Key_X);
    QVERIFY(g.EditorMode());
}

// MakeTitledGrid with one style makes two definitions, one for column 0 and one for column 1.
// After SetColCount(4), columns 2 and 3 act as plain text even when a cell holds True.
void tst_ColGrid::fewerDefinitionsThanColumns()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsCheck"});
    g.SetColCount(4); // columns 2 and 3 have no definition
    g.SetCell(3, 1, "True");
    ShowFocused(top, g);
    g.SetCurrentCell(3, 1);
    Click(g, 3, 1);
    QCOMPARE(g.Cell(3, 1), "True"); // no tick toggling
    QTest::keyClick(&g, Qt::Key_A);
    QVERIFY(g.EditorMode()); // plain text editing
}

// Three rows are the title row and two data rows. Down from row 2, which has data, appends blank
// row 3 and moves into it.
void tst_ColGrid::keys_downOnLastRowAddsARow()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto"}, 3);
    g.SetCell(1, 2, "data");
    ShowFocused(top, g);
    g.SetCurrentCell(1, 2);
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.RowCount(), 4);
    QCOMPARE(g.Row(), 3);
    QCOMPARE(g.Cell(1, 3), "");

    // Down on that blank last row is swallowed and keeps it.
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.RowCount(), 4);
    QCOMPARE(g.Row(), 3);
}

// Up from blank last row 3 removes it, taking four rows to three and landing on row 2.
void tst_ColGrid::keys_upFromBlankLastRowRemovesIt()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto"}, 4);
    g.SetCell(1, 1, "a");
    g.SetCell(1, 2, "b");
    ShowFocused(top, g);
    g.SetCurrentCell(1, 3);
    QTest::keyClick(&g, Qt::Key_Up);
    QCOMPARE(g.RowCount(), 3);
    QCOMPARE(g.Row(), 2);

    // Down from a blank row in the middle deletes it and stays put.
    g.SetRowCount(5);
    g.SetCell(1, 4, "d");
    g.SetCurrentCell(1, 3);
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.RowCount(), 4);
    QCOMPARE(g.Row(), 3);
    QCOMPARE(g.Cell(1, 3), "d");

    // With DeleteBlankRows off a blank row is kept.
    g.SetDeleteBlankRows(false);
    g.SetRowCount(5);
    g.SetCurrentCell(1, 4);
    QTest::keyClick(&g, Qt::Key_Up);
    QCOMPARE(g.RowCount(), 5);
    QCOMPARE(g.Row(), 3);
}

// Column 1 holds 1 to 5 down the data rows, except row 2, which is emptied so that row is fully
// blank. Clicking away from it removes it.
void tst_ColGrid::keys_blankRowDeletedWhenLeftByMouse()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto", "cbsCheck"}, 6);
    for (int r = 1; r < 6; ++r)
        g.SetCell(1, r, QString::number(r));
    g.SetCell(1, 2, "");
    ShowFocused(top, g);
    g.SetCurrentCell(1, 2);
    Click(g, 2, 4); // a tick cell further down
    QCOMPARE(g.RowCount(), 5);
    // The row clicked moved up with the rest; its tick and the current row went with it.
    QCOMPARE(g.Cell(1, 3), "4");
    QCOMPARE(g.Cell(2, 3), "True");
    QCOMPARE(g.Row(), 3);
}

// The marks shown here are 0 for none, 1 for an edit and 2 for an insert. Insert at row 2 pushes
// two down to row 3.
void tst_ColGrid::keys_insertPostDeleteAndIndicator()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto"}, 3);
    g.SetCell(1, 1, "one");
    g.SetCell(1, 2, "two");
    ShowFocused(top, g);
    g.SetCurrentCell(1, 2);

    QTest::keyClick(&g, Qt::Key_Insert);
    QCOMPARE(g.RowCount(), 4);
    QCOMPARE(g.Cell(1, 2), "");
    QCOMPARE(g.Cell(1, 3), "two");
    QCOMPARE(g.Action(), 2);
    QTest::keyClick(&g, Qt::Key_Z); // typing keeps the insert mark
    QCOMPARE(g.Action(), 2);
    // Return commits z into the inserted row before F2 posts it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_F2); // post
    QCOMPARE(g.Action(), 0);
    QVERIFY(!g.EditorMode()); // F2 is swallowed
    QTest::keyClick(&g, Qt::Key_Y);
    QCOMPARE(g.Action(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    g.setFocus();

    // Shift+F2 removes current row 2, the committed z, so two returns to row 2.
    QTest::keyClick(&g, Qt::Key_F2, Qt::ShiftModifier); // delete
    QCOMPARE(g.RowCount(), 3);
    QCOMPARE(g.Cell(1, 2), "two");
    QTest::keyClick(&g, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(g.RowCount(), 2);
    QTest::keyClick(&g, Qt::Key_Delete); // without Ctrl: nothing
    QCOMPARE(g.RowCount(), 2);

    // A read-only grid refuses both Insert and Ctrl+Delete, so the count stays at 2.
    g.SetReadOnly(true);
    QTest::keyClick(&g, Qt::Key_Insert);
    QTest::keyClick(&g, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(g.RowCount(), 2);
}

// With only one data row, deleting it blanks every cell of that row, fixed column included. The
// row itself and the title row stay, and accept comes back true.
void tst_ColGrid::keys_deleteOnlyDataRow()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"}, 2);
    g.SetCell(1, 1, "only");
    g.SetCell(2, 1, "row");
    g.SetCell(1, 0, "title");
    bool accept = false;
    g.RequestDelete(accept);
    QVERIFY(accept);
    QCOMPARE(g.RowCount(), 2);
    QCOMPARE(g.Cells()->RowTexts(1), QStringList({"", "", ""}));
    QCOMPARE(g.Cell(1, 0), "title");
}

// Tab from the last column of row 1 wraps to (1, 2). The start-edit handler still receives the tab
// as a typed key.
void tst_ColGrid::keys_tabMovesAndIsTyped()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"}, 3);
    ShowFocused(top, g);
    QString typed;
    g.SetOnStartEdit([&](TColGrid *, QChar &key) { typed += key; });
    g.SetCurrentCell(2, 1);
    QTest::keyClick(&g, Qt::Key_Tab); // wraps to the next row's first column
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(1, 2));
    QCOMPARE(typed, "\t");
    QTest::keyClick(&g, Qt::Key_Backtab);
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 1));
    QVERIFY(g.hasFocus());

    // Without goTabs, Tab leaves the grid.
    QLineEdit next(&top);
    next.show();
    g.SetOptions(g.Options() & ~TGridOptions(goTabs));
    QTest::keyClick(&g, Qt::Key_Tab);
    QCOMPARE(QPoint(g.Col(), g.Row()), QPoint(2, 1));
    QVERIFY(!g.hasFocus());
}

// N opens the editor and ew completes new. Down commits it, closes the editor, moves to row 2 and
// counts as one click.
void tst_ColGrid::keys_downInTheEditorCommitsAndMoves()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto"}, 4);
    g.SetCell(1, 1, "old");
    g.SetCell(1, 2, "next");
    ShowFocused(top, g);
    g.SetCurrentCell(1, 1);
    QSignalSpy clicked(&g, &TStringGrid::OnClick);
    QTest::keyClick(&g, Qt::Key_N);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, "ew");
    QTest::keyClick(editor, Qt::Key_Down);
    QCoreApplication::processEvents();
    QCOMPARE(g.Cell(1, 1), "new");
    QCOMPARE(g.Row(), 2);
    QVERIFY(!g.EditorMode());
    QCOMPARE(clicked.count(), 1);
}

// Each row names the request event that the veto case refuses.
void tst_ColGrid::veto_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("insert") << "insert";
    QTest::newRow("post") << "post";
    QTest::newRow("delete") << "delete";
    QTest::newRow("update") << "update";
}

// The same refusing handler serves every event. It checks that the sender is the grid and that
// accept arrives true, then turns it to false. Each branch checks the grid is unchanged, and no
// message may appear.
void tst_ColGrid::veto()
{
    QFETCH(QString, event);
    RecordingMessages messages;
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto"}, 3);
    g.SetCell(1, 1, "one");
    g.SetCell(1, 2, "two");
    ShowFocused(top, g);
    g.SetCurrentCell(1, 1);
    int asked = 0;
    auto refuse = [&](TColGrid *sender, bool &accept) {
        QCOMPARE(sender, &g);
        QVERIFY(accept);
        ++asked;
        accept = false;
    };
    if (event == "insert") {
        g.SetOnRequestInsert(refuse);
        QTest::keyClick(&g, Qt::Key_Insert);
        QCOMPARE(g.RowCount(), 3);
        QCOMPARE(g.Action(), 0);
    } else if (event == "post") {
        g.SetOnRequestPost(refuse);
        // X opens the editor and sets the edit mark. Escape closes it, and the refused F2 leaves
        // the mark at 1.
        QTest::keyClick(&g, Qt::Key_X);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_F2);
        QCOMPARE(g.Action(), 1); // still the edit mark
    } else if (event == "delete") {
        g.SetOnRequestDelete(refuse);
        QTest::keyClick(&g, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(g.RowCount(), 3);
        QCOMPARE(g.Cell(1, 1), "one");
    } else {
        g.SetOnRequestUpdate(refuse);
        // UpdateValue writes into the current cell (1, 1) only when the update handler allows it;
        // with the handler removed it goes through.
        g.UpdateValue("new");
        QCOMPARE(g.Cell(1, 1), "one");
        g.SetOnRequestUpdate(nullptr);
        g.UpdateValue("new");
        QCOMPARE(g.Cell(1, 1), "new");
    }
    QCOMPARE(asked, 1);
    QVERIFY(messages.Texts.isEmpty());
}

void tst_ColGrid::clear_variants()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"}, 4);
    // QPointer turns null when Clear(true) deletes the object, so the test can see the deletion
    // without a dangling pointer.
    QPointer<QObject> owned = new QObject;
    QObject kept;
    auto fill = [&] {
        g.SetRowCount(4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                g.SetCell(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    };
    fill();
    g.SetObject(1, 1, &kept);
    // With false, ClearObjects drops the link to the stack object without deleting it. The cell
    // text and the rows stay.
    g.ClearObjects(false);
    QCOMPARE(g.Object(1, 1), nullptr);
    QCOMPARE(g.Cell(1, 1), "1,1");
    QCOMPARE(g.RowCount(), 4);

    g.SetObject(2, 3, owned);
    g.Clear(true);
    QVERIFY(owned.isNull());
    // Clear blanks data cells only. The three data rows left blank collapse to one under
    // DeleteBlankRows, taking four rows to two.
    QCOMPARE(g.RowCount(), 2); // DeleteBlankRows: one data row left
    QCOMPARE(g.Cell(0, 1), "0,1"); // column 0 and row 0 stay
    QCOMPARE(g.Cell(1, 0), "1,0");
    QCOMPARE(g.Cell(1, 1), "");

    fill();
    g.SetDeleteBlankRows(false);
    // ClearAll blanks fixed cells too. With DeleteBlankRows off, all four rows stay.
    g.ClearAll(false);
    QCOMPARE(g.RowCount(), 4);
    QCOMPARE(g.Cell(0, 0), "");
    QCOMPARE(g.Cell(2, 3), "");
}

void tst_ColGrid::cellFile_throughTheGrid()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("cells.txt");
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"}, 2);
    g.SetCell(1, 1, "a");
    g.SaveToFile(name);
    QFile f(name);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Each data cell is saved as column;row;text with CRLF; the second cell is saved even though
    // it is empty.
    QCOMPARE(f.readAll(), QByteArray("1;1;a\r\n2;1;\r\n"));
    f.close();

    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Row 5 does not exist yet, so loading grows the grid to six rows. The expected text is b: the
    // leading space and everything from the next semicolon are not kept.
    f.write("2;5; b;c\r\n");
    f.close();
    g.SetRowCount(3);
    g.LoadFromFile(name);
    QCOMPARE(g.RowCount(), 6);
    QCOMPARE(g.Cell(2, 5), "b");
    QCOMPARE(g.Cell(1, 1), ""); // cleared first

    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("1;1;kept\nnot a cell line\n");
    f.close();
    try {
        g.LoadFromFile(name);
        QFAIL("no error");
    } catch (const ECellFileError &e) {
        QVERIFY2(e.Message().startsWith("Line 2 of the cell file"), qPrintable(e.Message()));
    }
    QCOMPARE(g.Cell(1, 1), "kept");
}

// Sends enter, move and leave at one point, so each call counts as one hover event. The leave ends
// the drag, so the next call starts afresh.
static void DragOver(QWidget *target, const QPoint &pos)
{
    QMimeData data;
    data.setText("dragged");
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QDragLeaveEvent leave;
    QApplication::sendEvent(target, &leave);
}

// Hovering the title row with TopRow 10 scrolls up one row to 9. Hovering a data row does not
// scroll, and no scroll goes above the first data row 1.
void tst_ColGrid::drag_scrollsWithFixedRows()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto"}, 40);
    g.show();
    g.SetTopRow(10);
    DragOver(g.viewport(), CellCentre(g, 1, 0));
    QCOMPARE(g.TopRow(), 9); // one step per event
    DragOver(g.viewport(), CellCentre(g, 0, 12));
    QCOMPARE(g.TopRow(), 9);
    g.SetTopRow(1);
    DragOver(g.viewport(), CellCentre(g, 1, 0));
    QCOMPARE(g.TopRow(), 1);

    g.SetAutomaticScrolling(false);
    g.SetTopRow(10);
    DragOver(g.viewport(), CellCentre(g, 1, 0));
    QCOMPARE(g.TopRow(), 10);
}

// Without fixed rows, even row 0 or the current top row must never scroll the grid up.
void tst_ColGrid::drag_neverScrollsUpWithoutFixedRows()
{
    TColGrid g;
    MakeListGrid(g, 40);
    g.SetAutomaticScrolling(true);
    g.show();
    DragOver(g.viewport(), CellCentre(g, 2, 0)); // row 0 shows only at the top
    QCOMPARE(g.TopRow(), 0);
    g.SetTopRow(10);
    DragOver(g.viewport(), CellCentre(g, 2, 10));
    QCOMPARE(g.TopRow(), 10);
}

// Nine columns, 40 rows and a 200 by 150 size force both scroll bars. The events go to the grid
// itself, since the bars lie outside its viewport.
void tst_ColGrid::drag_belowAndRightOfTheClientArea()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto", "cbsAuto", "cbsAuto", "cbsAuto", "cbsAuto", "cbsAuto", "cbsAuto"}, 40);
    g.resize(200, 150);
    g.show();
    QApplication::processEvents();
    QVERIFY(g.horizontalScrollBar()->isVisible());
    // Over the horizontal scroll bar: below the client area.
    QScrollBar *hbar = g.horizontalScrollBar();
    const QPoint belowClient = hbar->mapTo(&g, hbar->rect().center());
    DragOver(&g, belowClient);
    // Hovering below the client area scrolls down one step from the first data row 1 to 2.
    // Hovering right of it moves LeftCol the same way.
    QCOMPARE(g.TopRow(), 2);
    QScrollBar *vbar = g.verticalScrollBar();
    const QPoint rightOfClient = vbar->mapTo(&g, vbar->rect().center());
    DragOver(&g, rightOfClient);
    QCOMPARE(g.LeftCol(), 2);
}

// Each negative delta moves the current row down one and each positive delta moves it up one.
// Moves stop at last row 3 and at first data row 1.
void tst_ColGrid::wheel_movesTheRowOrAsksTheHandler()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto"}, 4);
    g.show();
    g.SetCurrentCell(1, 1);
    // Returns whether the grid accepted the event, so a handled turn can be told from a passed-on
    // one.
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(20, 20), g.viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.viewport(), &e);
        return e.isAccepted();
    };
    QVERIFY(wheel(-120));
    QCOMPARE(g.Row(), 2);
    wheel(-120);
    wheel(-120);
    QCOMPARE(g.Row(), 3); // not past the last row
    wheel(120);
    wheel(120);
    wheel(120);
    QCOMPARE(g.Row(), 1); // not into the fixed row

    int asked = 0;
    // A handler that sets handled takes the turn in place of the move, so the row stays at 1 while
    // the event is still accepted.
    g.SetOnMouseWheelDown([&](TColGrid *, Qt::KeyboardModifiers, const QPoint &, bool &handled) {
        ++asked;
        handled = true;
    });
    QVERIFY(wheel(-120));
    QCOMPARE(asked, 1);
    QCOMPARE(g.Row(), 1);
}

void tst_ColGrid::horizontalBar_sendsLeftAndRight()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto", "cbsAuto", "cbsAuto", "cbsAuto", "cbsAuto", "cbsAuto", "cbsAuto"}, 4);
    g.resize(200, 150);
    QLineEdit floater(&top);
    g.Columns()->GetColumn(2)->SetFloater(&floater);
    ShowFocused(top, g);
    g.SetCurrentCell(2, 1);
    // A single step right moves the current column from 2 to 3 and hides column 2's floater; a
    // single step left returns to 2.
    g.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCoreApplication::processEvents();
    QCOMPARE(g.Col(), 3);
    QVERIFY(floater.isHidden());
    g.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCoreApplication::processEvents();
    QCOMPARE(g.Col(), 2);

    // A released thumb: its position against half the grid's width in pixels.
    QScrollBar *bar = g.horizontalScrollBar();
    // Pressing and releasing the thumb in place emits the release. A position left of half the
    // width selects column 1.
    bar->setSliderDown(true);
    bar->setSliderDown(false);
    QCoreApplication::processEvents();
    QVERIFY(bar->value() < g.width() / 2);
    QCOMPARE(g.Col(), 1);
}

void tst_ColGrid::accessibility_tableWithCheckCells()
{
    QWidget top;
    TColGrid g(&top);
    MakeListGrid(g);
    g.setAccessibleName("Columns");
    g.SetCell(1, 2, "True");
    top.show();
    // The grid must answer assistive technology as a table, named by its accessible name.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&g);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), "Columns");
    QAccessibleTableInterface *t = table->tableInterface();
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 5);
    QCOMPARE(t->columnCount(), 3);
    // cellAt takes the row first and then the column, the reverse of the grid's Cell(col, row).
    QAccessibleInterface *text = t->cellAt(3, 2);
    QVERIFY(text);
    QCOMPARE(text->text(QAccessible::Name), "Column 3");
    QAccessibleInterface *ticked = t->cellAt(2, 1);
    QAccessibleInterface *unticked = t->cellAt(1, 1);
    QVERIFY(ticked && unticked);
    QVERIFY(ticked->state().checkable);
    QVERIFY(ticked->state().checked);
    QVERIFY(unticked->state().checkable);
    QVERIFY(!unticked->state().checked);
    QVERIFY(!text->state().checkable);
    // Only cells in a tick column are checkable; the fixed column and the text column are not.
    QVERIFY(!t->cellAt(1, 0)->state().checkable); // the fixed column
    QCOMPARE(ticked->rect().size(), g.CellRect(1, 2).size());
    QCOMPARE(g.Cells()->headerData(1, Qt::Horizontal).toString(), "Tick"); // the column's title
    QCOMPARE(g.Cells()->headerData(2, Qt::Horizontal).toString(), "Text");

    // A toggle reads at once as the new state.
    Click(g, 1, 3);
    QCOMPARE(g.Cell(1, 3), "True");
    QVERIFY(t->cellAt(3, 1)->state().checked);
}

// Random keys, clicks, wheel turns, drags and shape changes: nothing
// crashes and the current cell always stays on a data cell.
void tst_ColGrid::robustness_randomInput()
{
    // The recorder takes the bad-number warnings, so no dialog blocks the loop. Columns: 1 check,
    // 2 money, 3 check box, 4 caps lock with a floater.
    RecordingMessages messages;
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsCheck", "cbsAuto", "cbsCheckBox", "cbsAuto"}, 6);
    g.Columns()->GetColumn(2)->SetTextFormat("tfMoney");
    g.Columns()->GetColumn(4)->SetTextFormat("tfAlphaCapsLock");
    g.SetOptions(g.Options() | goRowMoving);
    QLineEdit floater(&top);
    g.Columns()->GetColumn(4)->SetFloater(&floater);
    ShowFocused(top, g);
    // A fixed seed makes every run take the same steps, so the failing step printed by QVERIFY2
    // can be replayed.
    QRandomGenerator random(20261212);
    const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                            Qt::Key_End, Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Insert,
                            Qt::Key_Delete, Qt::Key_F2, Qt::Key_Space, Qt::Key_A, Qt::Key_5,
                            Qt::Key_Return, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Period};
    // NoModifier appears twice, so half the random keys carry no modifier.
    const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
    for (int step = 0; step < 3000; ++step) {
        // Points may fall up to five pixels outside the widget, so clicks and drags beyond the
        // cells are exercised too.
        const QPoint at(random.bounded(-5, g.width() + 5), random.bounded(-5, g.height() + 5));
        // Keys go to whatever has focus, which includes an open editor or the floater.
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : &g;
        // Of ten outcomes, four send keys. One each goes to a click, a drag, a wheel turn, a
        // drag-over and a shape change; the last writes a cell.
        switch (random.bounded(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            QTest::keyClick(focus, keys[random.bounded(int(std::size(keys)))], mods[random.bounded(4)]);
            break;
        case 4:
            QTest::mouseClick(g.viewport(), Qt::LeftButton, mods[random.bounded(4)], at);
            break;
        case 5: {
            QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at);
            const QPoint to(random.bounded(g.width()), random.bounded(g.height()));
            QMouseEvent move(QEvent::MouseMove, to, g.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(g.viewport(), &move);
            QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, to);
            break;
        }
        case 6: {
            QWheelEvent e(at, g.viewport()->mapToGlobal(at), QPoint(), QPoint(0, random.bounded(2) ? 120 : -120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(g.viewport(), &e);
            break;
        }
        case 7:
            DragOver(random.bounded(2) ? g.viewport() : static_cast<QWidget *>(&g), at);
            break;
        case 8:
            // These values can clash: one row with up to two fixed rows, one column, or a top row
            // from -2 to 39. The checks below expect the grid to keep every count and position in
            // range.
            switch (random.bounded(5)) {
            case 0: g.SetRowCount(random.bounded(1, 30)); break;
            case 1: g.SetFixedRows(random.bounded(0, 3)); break;
            case 2: g.SetColCount(random.bounded(1, 8)); break;
            case 3: g.SetTopRow(random.bounded(-2, 40)); break;
            default: g.resize(random.bounded(20, 400), random.bounded(20, 300)); break;
            }
            break;
        default:
            // Writes True or a bad number into any cell, fixed ones included; in the money column
            // the bad number leads to warnings after painting.
            g.SetCell(random.bounded(g.ColCount()), random.bounded(g.RowCount()),
                      random.bounded(2) ? QStringLiteral("True") : QStringLiteral("1,2x"));
            if (!g.hasFocus() && random.bounded(4) == 0)
                g.setFocus();
            break;
        }
        // Runs queued warnings and deferred editor commits before the checks.
        QCoreApplication::processEvents();
        QVERIFY(g.FixedRows() < g.RowCount());
        QVERIFY(g.FixedCols() < g.ColCount());
        QVERIFY2(g.Row() >= g.FixedRows() && g.Row() < g.RowCount(), qPrintable(QString::number(step)));
        QVERIFY2(g.Col() >= g.FixedCols() && g.Col() < g.ColCount(), qPrintable(QString::number(step)));
        QVERIFY(g.TopRow() >= g.FixedRows() && g.TopRow() < g.RowCount());
        // Painting every hundredth step runs the drawing code over whatever shape the grid has
        // reached.
        if (step % 100 == 0)
            g.grab();
    }
}

// QTEST_MAIN creates the QApplication that widgets need, then runs every test slot.
QTEST_MAIN(tst_ColGrid)
#include "tst_colgrid.moc"
