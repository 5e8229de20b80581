// Placement of a button's glyph and caption, without a window.
#include "ButtonLayout.h"

#include <QtTest>

using namespace Buttons;

// The placement is computed by a plain function, so no QApplication is needed. -1 for margin or
// spacing asks PlaceGlyphAndText to choose the value itself.
class TestButtonLayout : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
};

// Vertical centring rounds up: (22 - 16 + 1) / 2 = 3 for the glyph and (22 - 13 + 1) / 2 = 5 for
// the text. With both margin and spacing at -1, the free width 100 - 16 - 40 = 44 is split in
// thirds, 44 / 3 = 14, putting the glyph at 14 and the text at 14 + 16 + 14 = 44.
void TestButtonLayout::placement_data()
{
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QSize>("glyph");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<TButtonLayout>("layout");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QPoint>("glyphPos");
    QTest::addColumn<QRect>("textBounds");

    const QSize g16(16, 16), noText(0, 0), text(40, 13);
    const QRect wide(0, 0, 100, 22);
    // A new flat button's paint rectangle: no caption, so no spacing, and
    // the margin is (21 - 16 + 1) / 2 = 3.
    QTest::newRow("new button, glyph only") << QRect(1, 1, 21, 20) << QPoint() << g16 << noText << blGlyphLeft << -1
                                            << 4 << false << QPoint(4, 3) << QRect(20, 11, 0, 0);
    QTest::newRow("margin and spacing share thirds")
        << wide << QPoint() << g16 << text << blGlyphLeft << -1 << -1 << false << QPoint(14, 3)
        << QRect(44, 5, 40, 13);
    // With spacing fixed at 4 the group is 60 wide and is centred: (100 - 60) / 2 = 20.
    QTest::newRow("centred with fixed spacing") << wide << QPoint() << g16 << text << blGlyphLeft << -1 << 4 << false
                                                << QPoint(20, 3) << QRect(40, 5, 40, 13);
    // The glyph sits 2 in from the right at 100 - 2 - 16 = 82, and the text ends 4 before it at 82
    // - 4 - 40 = 38. The right-to-left row with blGlyphLeft expects the same positions.
    QTest::newRow("glyph right") << wide << QPoint() << g16 << text << blGlyphRight << 2 << 4 << false
                                 << QPoint(82, 3) << QRect(38, 5, 40, 13);
    QTest::newRow("right to left swaps sides") << wide << QPoint() << g16 << text << blGlyphLeft << 2 << 4 << true
                                               << QPoint(82, 3) << QRect(38, 5, 40, 13);
    QTest::newRow("glyph top, thirds") << QRect(0, 0, 60, 50) << QPoint() << g16 << QSize(30, 13) << blGlyphTop << -1
                                       << -1 << false << QPoint(22, 7) << QRect(15, 30, 30, 13);
    // The 18 pixels left after the margin, glyph and text are halved into a spacing of 9, so the
    // text top is 31 - 9 - 13 = 9.
    QTest::newRow("glyph bottom, fixed margin") << QRect(0, 0, 60, 50) << QPoint() << g16 << QSize(30, 13)
                                                << blGlyphBottom << 3 << -1 << false << QPoint(22, 31)
                                                << QRect(15, 9, 30, 13);
    QTest::newRow("press moves the text only") << wide << QPoint(1, 1) << g16 << text << blGlyphLeft << -1 << -1
                                               << false << QPoint(14, 3) << QRect(45, 6, 40, 13);
    QTest::newRow("client offset moves both") << wide.translated(2, 3) << QPoint() << g16 << text << blGlyphLeft
                                              << -1 << -1 << false << QPoint(16, 6) << QRect(46, 8, 40, 13);
    // The margin (10 - 16 + 1) / 2 is -5 / 2, which C++ truncates to -2 rather than -3. The empty
    // text box then sits just after the glyph.
    QTest::newRow("too narrow truncates toward zero") << QRect(0, 0, 10, 16) << QPoint() << g16 << noText
                                                      << blGlyphLeft << -1 << 4 << false << QPoint(-2, 0)
                                                      << QRect(14, 8, 0, 0);
    // With no glyph the fixed spacing is not used: the text is centred at (100 - 40) / 2 = 30 and
    // the glyph point lands at its left.
    QTest::newRow("caption only") << wide << QPoint() << QSize(0, 0) << text << blGlyphLeft << -1 << 4 << false
                                  << QPoint(30, 11) << QRect(30, 5, 40, 13);
}

void TestButtonLayout::placement()
{
    QFETCH(QRect, client);
    QFETCH(QPoint, offset);
    QFETCH(QSize, glyph);
    QFETCH(QSize, text);
    QFETCH(TButtonLayout, layout);
    QFETCH(int, margin);
    QFETCH(int, spacing);
    QFETCH(bool, rightToLeft);
    QFETCH(QPoint, glyphPos);
    QFETCH(QRect, textBounds);

    const TButtonPlacement p = PlaceGlyphAndText(client, offset, glyph, text, layout, margin, spacing, rightToLeft);
    QCOMPARE(p.GlyphPos, glyphPos);
    QCOMPARE(p.TextBounds, textBounds);
}

QTEST_APPLESS_MAIN(TestButtonLayout)
#include "tst_ButtonLayout.moc"
