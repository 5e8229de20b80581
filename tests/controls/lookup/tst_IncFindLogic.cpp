// The incremental find memo's arithmetic, without a window: the list's
// prefix search, key steps, drop-down placement and the memo's layout.
#include "IncFindLogic.h"

#include <QtTest>

using namespace IncFindLogic;

// Registers TListStep with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(IncFindLogic::TListStep)

class TestIncFindLogic : public QObject
{
    Q_OBJECT

private slots:
    void selectString_data();
    void selectString();
    void searchesAtMost79Characters();
    void indexOfTextIgnoresCase();
    void stepIndex_data();
    void stepIndex();
    void dropDownRows_data();
    void dropDownRows();
    void dropDownRect_data();
    void dropDownRect();
    void measureTextHeight();
    void layoutButtons_data();
    void layoutButtons();
};

void TestIncFindLogic::selectString_data()
{
    // Columns: the items, the index to search after, the text searched for, and the expected
    // index.
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    const QStringList fruit{"Apple", "Apricot", "Banana"};
    // After −1, the search starts at the top.
    QTest::newRow("whole list from the top") << fruit << -1 << "ap" << 0;
    QTest::newRow("case insensitive") << fruit << -1 << "APR" << 1;
    QTest::newRow("next with the same start") << fruit << 0 << "ap" << 1;
    // Nothing after Apricot starts with "ap", so the search wraps round to index 0.
    QTest::newRow("wraps round to the top") << fruit << 1 << "ap" << 0;
    // Only Apple starts with "app"; searching after 0 comes back round to 0.
    QTest::newRow("the only match finds itself again") << fruit << 0 << "app" << 0;
    QTest::newRow("no match") << fruit << -1 << "x" << -1;
    QTest::newRow("empty list") << QStringList() << -1 << "a" << -1;
    // An empty text is a prefix of every item, so the first one after index 1 is found.
    QTest::newRow("empty text matches the next item") << fruit << 1 << "" << 2;
    // A start past the end of the three items restarts from the top.
    QTest::newRow("start past the end searches from the top") << fruit << 7 << "b" << 2;
    // The text must be a prefix of the item; an item that is a prefix of the text is no match.
    QTest::newRow("whole text, not a prefix of it") << fruit << -1 << "Apple pie" << -1;
}

void TestIncFindLogic::selectString()
{
    QFETCH(QStringList, items);
    QFETCH(int, after);
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(SelectString(items, after, text), expected);
}

void TestIncFindLogic::searchesAtMost79Characters()
{
    const QString long79 = QString(79, QLatin1Char('a'));
    const QStringList items{long79 + "b-and-more", long79 + "c"};
    // Only the first 79 characters are searched for: what follows is ignored.
    QCOMPARE(SearchPrefix(long79 + "zzz"), long79);
    // The text is cut to 79 a's, which the first item starts with, so index 0 comes first.
    QCOMPARE(SelectString(items, -1, long79 + "c"), 0);
    // Searching after index 0, the next item with the same 79-character prefix is index 1.
    QCOMPARE(SelectString(items, 0, long79 + "zzz"), 1);

    // A cut through a surrogate pair keeps the character whole.
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // U+1D11E
    // Seventy-eight a's, then a character of two UTF-16 units that crosses the 79-unit limit. The
    // whole pair is dropped, leaving 78 units.
    const QString split = QString(78, QLatin1Char('a')) + clef;
    QCOMPARE(SearchPrefix(split), QString(78, QLatin1Char('a')));
    // The search with the cut prefix still finds the item.
    QCOMPARE(SelectString({split + "x"}, -1, split), 0);
}

void TestIncFindLogic::indexOfTextIgnoresCase()
{
    const QStringList items{"", "Apple", "apple"};
    // A whole-text match ignoring case; the first match wins, so index 1 is found, not 2.
    QCOMPARE(IndexOfText(items, "APPLE"), 1);
    QCOMPARE(IndexOfText(items, ""), 0);
    // A prefix alone is not enough here.
    QCOMPARE(IndexOfText(items, "Appl"), -1);
}

void TestIncFindLogic::stepIndex_data()
{
    QTest::addColumn<TListStep>("step");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("expected"); // -2: stays as it is

    // Down from nothing goes to index 1, not 0.
    QTest::newRow("down from nothing selects the second item") << lsNext << -1 << 5 << 8 << 1;
    QTest::newRow("down") << lsNext << 2 << 5 << 8 << 3;
    QTest::newRow("down on the last stays") << lsNext << 4 << 5 << 8 << -2;
    // With one item, index 1 does not exist, so nothing moves.
    QTest::newRow("down in one item from nothing") << lsNext << -1 << 1 << 8 << -2;
    QTest::newRow("up") << lsPrior << 2 << 5 << 8 << 1;
    QTest::newRow("up on the first stays") << lsPrior << 0 << 5 << 8 << -2;
    QTest::newRow("up from nothing stays") << lsPrior << -1 << 5 << 8 << -2;
    // 2 + 8 = 10.
    QTest::newRow("page down") << lsPageDown << 2 << 20 << 8 << 10;
    // 15 + 8 = 23 clamps to the last index, 19.
    QTest::newRow("page down on the last page") << lsPageDown << 15 << 20 << 8 << 19;
    QTest::newRow("page down exactly to the end") << lsPageDown << 11 << 20 << 8 << 19;
    // −1 + 8 = 7.
    QTest::newRow("page down from nothing") << lsPageDown << -1 << 20 << 8 << 7;
    // An empty list gives −1, a value rather than "stays".
    QTest::newRow("page down in an empty list") << lsPageDown << -1 << 0 << 8 << -1;
    // 12 − 8 = 4; from 3 the same step clamps to 0.
    QTest::newRow("page up") << lsPageUp << 12 << 20 << 8 << 4;
    QTest::newRow("page up on the first page") << lsPageUp << 3 << 20 << 8 << 0;
    QTest::newRow("page up in an empty list") << lsPageUp << -1 << 0 << 8 << -1;
    // A page of 0 counts as 1: 3 + 1 = 4.
    QTest::newRow("a page of no rows is one row") << lsPageDown << 3 << 20 << 0 << 4;
}

void TestIncFindLogic::stepIndex()
{
    QFETCH(TListStep, step);
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, page);
    QFETCH(int, expected);
    // An empty optional means the index stays; value_or maps it to −2, which is never a valid
    // index.
    const std::optional<int> to = StepIndex(step, current, count, page);
    QCOMPARE(to.value_or(-2), expected);
}

void TestIncFindLogic::dropDownRows_data()
{
    QTest::addColumn<int>("dropDownCount");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("expected");
    // The row count is the smaller of the drop-down count and the item count, but at least 1.
    QTest::newRow("more items than rows") << 8 << 20 << 8;
    QTest::newRow("fewer items than rows") << 8 << 3 << 3;
    QTest::newRow("zero counts as one") << 0 << 20 << 1;
    QTest::newRow("empty list shows one row") << 8 << 0 << 1;
}

void TestIncFindLogic::dropDownRows()
{
    QFETCH(int, dropDownCount);
    QFETCH(int, items);
    QFETCH(int, expected);
    QCOMPARE(DropDownRows(dropDownCount, items), expected);
}

void TestIncFindLogic::dropDownRect_data()
{
    QTest::addColumn<QPoint>("clientOrigin");
    QTest::addColumn<int>("dropDownWidth");
    QTest::addColumn<bool>("alignLeft");
    QTest::addColumn<bool>("newStyle");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");

    // A memo of 150 x 21 with a 2-pixel client edge; rows of 16, 8 of them:
    // the list is 16 x 8 + 4 = 132 high. P = client origin - (2, 1).
    const QRect screen(0, 0, 1024, 768);
    // P = (100, 201); top = 201 + 17 + 3 = 221, width = 150 + 2 = 152.
    QTest::newRow("below, memo width plus two borders")
        << QPoint(102, 202) << 0 << true << true << screen << QRect(100, 201 + 17 + 3, 152, 132);
    // Right-aligned: left = 100 + 150 − 200 = 50.
    QTest::newRow("right edges line up")
        << QPoint(102, 202) << 200 << false << true << screen << QRect(100 + 150 - 200, 221, 200, 132);
    // P.y = 699; below, the list would run from 719 to 850, past 768, so it opens above with its
    // bottom at 699: top = 699 − 132 + 1 = 568.
    QTest::newRow("opens above near the screen's bottom")
        << QPoint(102, 700) << 0 << true << true << screen << QRect(100, 699 - 132 + 1, 152, 132);
    // P.y = 616; the list from 636 is 132 high and ends exactly at the screen's bottom edge of
    // 768, so it stays below.
    QTest::newRow("exactly fits below")
        << QPoint(102, 617) << 0 << true << true << screen << QRect(100, 636, 152, 132);
    // P.y = 617; from 637 it would end at 769, one pixel past the screen, so it opens above: top =
    // 617 − 131 = 486.
    QTest::newRow("one pixel too low opens above")
        << QPoint(102, 618) << 0 << true << true << screen << QRect(100, 617 - 131, 152, 132);
    // On a 150-high screen, below ends at 79 + 132 = 211 > 150, and above would start at 59 − 131,
    // below 0, so it stays below.
    QTest::newRow("no room above either stays below")
        << QPoint(102, 60) << 0 << true << true << QRect(0, 0, 1024, 150) << QRect(100, 79, 152, 132);
    // The screen checked is the one the memo is on: it starts at x 1024 and is 1200 high, so 719 +
    // 132 fits below.
    QTest::newRow("second monitor's bottom")
        << QPoint(1126, 700) << 0 << true << true << QRect(1024, 0, 800, 1200)
        << QRect(1124, 719, 152, 132);
    // The old style makes no shift from the client origin: top = 200 + 17 + 3 = 220, width = 150 −
    // 4 = 146.
    QTest::newRow("old style")
        << QPoint(100, 200) << 0 << true << false << screen << QRect(100, 220, 146, 132);
}

void TestIncFindLogic::dropDownRect()
{
    QFETCH(QPoint, clientOrigin);
    QFETCH(int, dropDownWidth);
    QFETCH(bool, alignLeft);
    QFETCH(bool, newStyle);
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);

    DropDownInput in;
    in.ClientOrigin = clientOrigin;
    // The fixed inputs all rows share: client height 17, a 150 × 21 memo, and eight rows of 16
    // pixels.
    in.ClientHeight = 17;
    in.ControlSize = QSize(150, 21);
    in.NewStyle = newStyle;
    in.DropDownWidth = dropDownWidth;
    in.AlignLeft = alignLeft;
    in.ItemHeight = 16;
    in.Rows = 8;
    in.Screen = screen;
    QCOMPARE(DropDownRect(in), expected);
}

void TestIncFindLogic::measureTextHeight()
{
    QCOMPARE(MeasureTextHeight(13, 16), 14);
    QCOMPARE(MeasureTextHeight(24, 16), 26); // the smaller font's height counts
    QCOMPARE(MeasureTextHeight(7, 16), 7);
}

void TestIncFindLogic::layoutButtons_data()
{
    // Columns: the client size, the 3-D look, whether the button is shown, whether there is a
    // border, and the expected button rect and text margins.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("ctl3D");
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("border");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QMargins>("margins");

    QTest::newRow("3-D with a button")
        << QSize(146, 17) << true << true << true << QRect(129, 0, 17, 17) << QMargins(0, 0, 19, 0);
    QTest::newRow("flat look insets the button")
        << QSize(146, 17) << false << true << true << QRect(130, 1, 15, 15) << QMargins(0, 0, 17, 0);
    QTest::newRow("no button") << QSize(146, 17) << true << false << true << QRect() << QMargins(0, 0, 0, 0);
    // Without a border the client is the full 150 × 21: a 21-pixel button at 129, margins of 2 on
    // the left and top, and 21 + 2 on the right.
    QTest::newRow("no border") << QSize(150, 21) << true << true << false << QRect(129, 0, 21, 21)
                               << QMargins(2, 2, 23, 0);
}

void TestIncFindLogic::layoutButtons()
{
    QFETCH(QSize, client);
    QFETCH(bool, ctl3D);
    QFETCH(bool, show);
    QFETCH(bool, border);
    QFETCH(QRect, button);
    QFETCH(QMargins, margins);
    const MemoLayout out = LayoutButtons(client, ctl3D, show, border);
    QCOMPARE(out.Button, button);
    QCOMPARE(out.TextMargins, margins);
}

QTEST_APPLESS_MAIN(TestIncFindLogic)
#include "tst_IncFindLogic.moc"
