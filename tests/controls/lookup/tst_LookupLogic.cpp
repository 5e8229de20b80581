// The lookup controls' arithmetic without a window: drop-down placement,
// the auto-scroll timer, cell text offsets, scroll-bar commands, the list's
// keys, trimming, letter case, the typed-search window and the layout of
// buttons and text.
#include "LookupLogic.h"

#include <QtTest>

using namespace Lookup;

// Exercises the lookup controls' pure helper functions from the Lookup namespace without any
// widget, so QTEST_APPLESS_MAIN runs it without an application object. Each `*_data` slot fills a
// table whose columns the paired slot reads back by name with QFETCH; the names must match exactly
// or the fetch fails. Enum values are stored as int columns and cast back to TDropDownAlign,
// TAlignment or TScrollCommand before the call. TickWindow is the only helper that keeps state
// between calls, so the order of its calls in tickWindow matters.
class LookupLogicTest : public QObject
{
    Q_OBJECT
private slots:
    void dropDownPosition_data();
    void dropDownPosition();
    void autoScrollInterval_data();
    void autoScrollInterval();
    void rows();
    void textOffset_data();
    void textOffset();
    void scrollCommands_data();
    void scrollCommands();
    void scrollBar();
    void listKeys();
    void trim_data();
    void trim();
    void charCase();
    void tickWindow();
    void buttonLayout();
};

void LookupLogicTest::dropDownPosition_data()
{
    QTest::addColumn<QPoint>("control");
    QTest::addColumn<QSize>("controlSize");
    QTest::addColumn<QSize>("listSize");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("screenBottom");
    QTest::addColumn<QPoint>("expected");
    // The control's top is 100 and its height 21, so a list that fits below starts at y 121. Left
    // alignment keeps x 100. Right alignment lines up the right edges: 100 + 171 − 200 = 71.
    // Centring gives 100 + (171 − 200) / 2 = 100 − 14 = 86, so the division rounds toward zero.
    QTest::newRow("below, left") << QPoint(100, 100) << QSize(171, 21) << QSize(200, 106) << int(daLeft) << 768
                                 << QPoint(100, 121);
    QTest::newRow("below, right") << QPoint(100, 100) << QSize(171, 21) << QSize(200, 106) << int(daRight) << 768
                                  << QPoint(71, 121);
    QTest::newRow("below, centre") << QPoint(100, 100) << QSize(171, 21) << QSize(200, 106) << int(daCenter) << 768
                                   << QPoint(86, 121);
    // A list narrower than the control is centred inside it: 100 + (171 − 100) / 2 = 100 + 35 =
    // 135.
    QTest::newRow("narrower list, centre") << QPoint(100, 100) << QSize(171, 21) << QSize(100, 106) << int(daCenter)
                                           << 768 << QPoint(135, 121);
    // The list's bottom is 641 + 21 + 106 = 768, equal to screenBottom, so the list still opens
    // below the control.
    QTest::newRow("exactly fits") << QPoint(0, 641) << QSize(171, 21) << QSize(200, 106) << int(daLeft) << 768
                                  << QPoint(0, 662);
    // The bottom would be 769, one past 768, so the list flips above the control: 642 − 106 = 536,
    // with its bottom edge on the control's top.
    QTest::newRow("one pixel over: above") << QPoint(0, 642) << QSize(171, 21) << QSize(200, 106) << int(daLeft) << 768
                                           << QPoint(0, 536);
}

void LookupLogicTest::dropDownPosition()
{
    QFETCH(QPoint, control);
    QFETCH(QSize, controlSize);
    QFETCH(QSize, listSize);
    QFETCH(int, align);
    QFETCH(int, screenBottom);
    QFETCH(QPoint, expected);
    QCOMPARE(DropDownPosition(control, controlSize, listSize, TDropDownAlign(align), screenBottom), expected);
}

void LookupLogicTest::autoScrollInterval_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("interval");
    // The rows fit 200 − 15 × distance: 185, 170 and 5. At 14 that would be −10, and the result is
    // 0, as it is for 100.
    QTest::newRow("1") << 1 << 185;
    QTest::newRow("2") << 2 << 170;
    QTest::newRow("13") << 13 << 5;
    QTest::newRow("14") << 14 << 0;
    QTest::newRow("100") << 100 << 0;
}

void LookupLogicTest::autoScrollInterval()
{
    QFETCH(int, distance);
    QFETCH(int, interval);
    QCOMPARE(AutoScrollInterval(distance), interval);
}

void LookupLogicTest::rows()
{
    // Row counts are held between 1 and 100: 0 is raised to 1, 500 is lowered to 100, and 8 passes
    // unchanged.
    QCOMPARE(ClampRowCount(0), 1);
    QCOMPARE(ClampRowCount(500), 100);
    QCOMPARE(ClampRowCount(8), 8);
    // The 4 is taken off before dividing by the 13-pixel row height, rounding down: 108 / 13 = 8,
    // and 116 / 13 still gives 8. A height of 3, below the 4, still yields one row.
    QCOMPARE(RowsForHeight(4 + 8 * 13, 4, 13), 8);
    QCOMPARE(RowsForHeight(4 + 8 * 13 + 12, 4, 13), 8);
    QCOMPARE(RowsForHeight(3, 4, 13), 1);
}

void LookupLogicTest::textOffset_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("offset");
    QTest::newRow("left") << int(taLeftJustify) << 2;
    // The right-justified offset leaves 3 pixels at the right: 100 − 41 − 3 = 56. Left-justified
    // text sits 2 pixels in.
    QTest::newRow("right") << int(taRightJustify) << 100 - 41 - 3;
    QTest::newRow("centre") << int(taCenter) << 29; // 59 div 2
}

void LookupLogicTest::textOffset()
{
    QFETCH(int, alignment);
    QFETCH(int, offset);
    QCOMPARE(TextOffset(TAlignment(alignment), 100, 41), offset);
    // Text wider than its cell gives a negative centre offset: (10 − 21) / 2 = −11 / 2 = −5.
    QCOMPARE(TextOffset(taCenter, 10, 21), -5); // toward zero
}

void LookupLogicTest::scrollCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("thumb");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("delta");
    // Window of 5 records, current at index 2.
    QTest::newRow("line up") << int(scLineUp) << 0 << int(ListMove::By) << -3;
    // From current index 2 in a window of 5, a line step moves 3 records and a page step moves 6,
    // in either direction.
    QTest::newRow("line down") << int(scLineDown) << 0 << int(ListMove::By) << 3;
    QTest::newRow("page up") << int(scPageUp) << 0 << int(ListMove::By) << -6;
    QTest::newRow("page down") << int(scPageDown) << 0 << int(ListMove::By) << 6;
    // The thumb's ends, 0 and 4, jump to the first and last record. A thumb equal to the current
    // index 2 moves nothing. Positions 1 and 3 move a page, −6 or +6, toward the thumb.
    QTest::newRow("thumb 0") << int(scPosition) << 0 << int(ListMove::First) << 0;
    QTest::newRow("thumb 1") << int(scPosition) << 1 << int(ListMove::By) << -6;
    QTest::newRow("thumb 2") << int(scPosition) << 2 << int(ListMove::None) << 0;
    QTest::newRow("thumb 3") << int(scPosition) << 3 << int(ListMove::By) << 6;
    QTest::newRow("thumb 4") << int(scPosition) << 4 << int(ListMove::Last) << 0;
    QTest::newRow("top") << int(scTop) << 0 << int(ListMove::First) << 0;
    QTest::newRow("bottom") << int(scBottom) << 0 << int(ListMove::Last) << 0;
    // Tracking reports no move even at thumb 3, where scPosition would move +6.
    QTest::newRow("track") << int(scTrack) << 3 << int(ListMove::None) << 0;
    QTest::newRow("end") << int(scEndScroll) << 0 << int(ListMove::None) << 0;
}

void LookupLogicTest::scrollCommands()
{
    QFETCH(int, command);
    QFETCH(int, thumb);
    QFETCH(int, kind);
    QFETCH(int, delta);
    // The thumb comes from the row, and the current index 2 and the window of 5 are the same for
    // every row.
    const ListMove m = ScrollCommandMove(TScrollCommand(command), thumb, 2, 5);
    QCOMPARE(int(m.kind), kind);
    QCOMPARE(m.delta, delta);
}

void LookupLogicTest::scrollBar()
{
    // Equal counts show the bar; 3 against 8 hides it.
    QVERIFY(ScrollBarShown(8, 8));
    QVERIFY(!ScrollBarShown(3, 8));
    // The two flags pick one of three positions: 0 when the first is set, 4 when only the second
    // is set, and 2 when neither is set.
    QCOMPARE(ScrollBarPosition(true, false), 0);
    QCOMPARE(ScrollBarPosition(false, false), 2);
    QCOMPARE(ScrollBarPosition(false, true), 4);
}

void LookupLogicTest::listKeys()
{
    // With 8 rows, page keys move 7, one row fewer than the visible count. The arrow keys here
    // move 1.
    QCOMPARE(ListKeyMove(Qt::Key_PageUp, 8).delta, -7);
    QCOMPARE(ListKeyMove(Qt::Key_PageDown, 8).delta, 7);
    QCOMPARE(ListKeyMove(Qt::Key_Left, 8).delta, -1);
    QCOMPARE(ListKeyMove(Qt::Key_Right, 8).delta, 1);
    QCOMPARE(ListKeyMove(Qt::Key_Home, 8).kind, ListMove::First);
    QCOMPARE(ListKeyMove(Qt::Key_End, 8).kind, ListMove::Last);
    QCOMPARE(ListKeyMove(Qt::Key_A, 8).kind, ListMove::None);
}

void LookupLogicTest::trim_data()
{
    QTest::addColumn<int>("trim");
    QTest::addColumn<QString>("result");
    // The sample has a space and a tab in front and a space and a newline behind. The blank
    // between a and b survives every mode.
    QTest::newRow("none") << int(MMStd::ftNone) << " \ta b \n";
    QTest::newRow("left") << int(MMStd::ftLeft) << "a b \n";
    QTest::newRow("right") << int(MMStd::ftRight) << " \ta b";
    QTest::newRow("both") << int(MMStd::ftBoth) << "a b";
}

void LookupLogicTest::trim()
{
    QFETCH(int, trim);
    QFETCH(QString, result);
    QCOMPARE(TrimText(QStringLiteral(" \ta b \n"), MMStd::TFieldTrim(trim)), result);
    // For all-blank input, trimmed() is applied to the result, so each mode only has to leave
    // blanks or nothing.
    QCOMPARE(TrimText(QStringLiteral("   "), MMStd::TFieldTrim(trim)).trimmed(), QString());
}

void LookupLogicTest::charCase()
{
    QCOMPARE(ApplyCharCase(u'a', ecUpperCase), QChar(u'A'));
    QCOMPARE(ApplyCharCase(u'Q', ecLowerCase), QChar(u'q'));
    QCOMPARE(ApplyCharCase(u'ā', ecUpperCase), QChar(u'ā')); // only A to Z change
    QCOMPARE(ApplyCharCase(u'x', ecNormal), QChar(u'x'));
}

void LookupLogicTest::tickWindow()
{
    TickWindow w;
    QVERIFY(w.Elapsed(0, 2000)); // the first key always starts anew
    // TickWindow keeps the time of the earlier key. A gap of exactly 2000 from tick 0 still counts
    // as inside the window, so "elapsed" means strictly longer. The gap to 4001 is over 2000
    // whichever earlier tick is measured from.
    QVERIFY(!w.Elapsed(2000, 2000));
    QVERIFY(w.Elapsed(4001, 2000));
}

void LookupLogicTest::buttonLayout()
{
    // 3-D look: d = 0, buttons as high as the client area.
    ButtonRects r = LayoutButtonRects(QSize(167, 17), true, true, true);
    // The find button sits at the right edge, 167 − 17 = 150, and the prompt button sits just left
    // of it at 133.
    QCOMPARE(r.find, QRect(150, 0, 17, 17));
    QCOMPARE(r.prompt, QRect(133, 0, 17, 17));
    // Flat: one pixel in from the edges.
    r = LayoutButtonRects(QSize(171, 19), false, false, true);
    QCOMPARE(r.prompt, QRect(171 - 17 - 1, 1, 17, 17));
    // Only the prompt button is placed in this call, and the unused find rectangle stays null.
    QVERIFY(r.find.isNull());
    // The text beside two buttons of 17: R = 167 - 34 - 2, with a border.
    QCOMPARE(EditRectFor(QSize(167, 17), 17, 17, true), QRect(QPoint(1, 1), QPoint(130, 17)));
    // With no buttons and no border the text is inset by 2, and its right edge 146 is inclusive,
    // giving a width of 145 in a 147-wide client.
    QCOMPARE(EditRectFor(QSize(147, 19), 0, 0, false), QRect(QPoint(2, 2), QPoint(146, 19)));
    // The floating rectangle is given by size instead: it starts at 2 and is 131 wide, which is
    // 167 − 34 − 2.
    QCOMPARE(FloatEditRectFor(QSize(167, 17), 17, 17), QRect(2, 2, 131, 17));
}

QTEST_APPLESS_MAIN(LookupLogicTest)
#include "tst_LookupLogic.moc"
