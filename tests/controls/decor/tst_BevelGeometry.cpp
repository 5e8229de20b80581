// The bevel's geometry without a window: frame rings, line positions,
// arrowheads and outlines.
#include "BevelGeometry.h"

#include <QtTest>

using namespace SMBevel;

// Registering TEdges as a metatype lets it serve as a QTest column type and be read back with
// QFETCH. It has to sit at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(SMBevel::TEdges)

namespace {

// Rings rasterised into rows of text: 'T' top-left colour, 'B' bottom-right
// colour, '.' untouched; later pieces overwrite earlier ones as they would on screen.
QString Raster(const TFrameRings &rings, int w, int h)
{
    // The grid starts as h rows of w dots. Painting clips to the grid, so pieces that reach past
    // the image are dropped rather than indexed out of range.
    QVector<QString> rows(h, QString(w, '.'));
    auto paint = [&](const QVector<QRect> &pieces, QChar c) {
        for (const QRect &r : pieces) {
            // QRect's bottom() and right() are inclusive (top + height - 1), hence the <= bounds.
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (x >= 0 && y >= 0 && x < w && y < h)
                        rows[y][x] = c;
        }
    };
    // Top pieces go down first and Bottom pieces second, so any overlap shows 'B'. This is why the
    // far corners in frameRings_data are bottom colour.
    paint(rings.Top, 'T');
    paint(rings.Bottom, 'B');
    // Joining the rows with '/' turns a whole picture into one string. A failing QCOMPARE then
    // prints both rasters in full.
    return QStringList(rows.begin(), rows.end()).join('/');
}

} // namespace

// Each *_data slot supplies rows to the slot of the same name. The geometry functions take plain
// sizes and return values, so no widget is built.
class TestBevelGeometry : public QObject
{
    Q_OBJECT

private slots:
    void rounding_data();
    void rounding();
    void frameRings_data();
    void frameRings();
    void squareFrameIsCentred();
    void lineShapes_data();
    void lineShapes();
    void penBands_data();
    void penBands();
    void arrowPoints_data();
    void arrowPoints();
    void outlines_data();
    void outlines();
};

// RoundHalfEven sends exact halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
// -2. Values far out of range saturate at plus or minus 1 << 30 (1073741824), and NaN gives 0. The
// 3.2466 and 7.07 rows are the unrounded barb offsets reached in arrowPoints_data.
void TestBevelGeometry::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("half down to even") << 2.5 << 2;
    QTest::newRow("half up to even") << 3.5 << 4;
    QTest::newRow("negative half") << -2.5 << -2;
    QTest::newRow("below half") << 3.2466 << 3;
    QTest::newRow("above half") << 7.07 << 7;
    QTest::newRow("far past int saturates") << 1e300 << (1 << 30);
    QTest::newRow("far below int saturates") << -1e300 << -(1 << 30);
    QTest::newRow("not a number") << std::nan("") << 0;
}

void TestBevelGeometry::rounding()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(RoundHalfEven(value), rounded);
}

// The rasters show TEdges as {left, top, right, bottom} with right and bottom exclusive. For
// example, {1, 1, 5, 4} covers columns 1 to 4 and rows 1 to 3. Each further ring is inset by one
// pixel on every side.
void TestBevelGeometry::frameRings_data()
{
    QTest::addColumn<TEdges>("rect");
    QTest::addColumn<int>("rings");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QString>("raster");

    // The far corners (top right, bottom left) belong to the bottom colour.
    QTest::newRow("one ring") << TEdges{0, 0, 5, 4} << 1 << 5 << 4
                              << "TTTTB/"
                                 "T...B/"
                                 "T...B/"
                                 "BBBBB";
    // The second ring spans (1, 1) to (4, 4). Its own far corners, (4, 1) and (1, 4), are again
    // bottom colour.
    QTest::newRow("two rings") << TEdges{0, 0, 6, 6} << 2 << 6 << 6
                               << "TTTTTB/"
                                  "TTTTBB/"
                                  "TT..BB/"
                                  "TT..BB/"
                                  "TBBBBB/"
                                  "BBBBBB";
    QTest::newRow("offset rect") << TEdges{1, 1, 5, 4} << 1 << 5 << 4
                                 << "...../"
                                    ".TTTB/"
                                    ".T..B/"
                                    ".BBBB";
    // On a 3 by 3 rect the second ring is the single centre pixel, which comes out bottom colour.
    // The three rings still requested add nothing.
    QTest::newRow("rings beyond the middle stop") << TEdges{0, 0, 3, 3} << 5 << 3 << 3
                                                  << "TTB/"
                                                     "TBB/"
                                                     "BBB";
    // With height 1 the bottom edge lies on the same row as the top edge and overwrites it.
    QTest::newRow("one row") << TEdges{0, 0, 4, 1} << 1 << 4 << 1 << "BBBB";
    // A zero-size rect yields no pieces, so the 2 by 2 grid stays untouched.
    QTest::newRow("empty rect") << TEdges{0, 0, 0, 0} << 1 << 2 << 2 << "../..";
}

void TestBevelGeometry::frameRings()
{
    QFETCH(TEdges, rect);
    QFETCH(int, rings);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QString, raster);
    QCOMPARE(Raster(FrameRings(rect, rings), w, h), raster);
}

// The square's side is min(100, 40) = 40 and its left is (100 - 40) / 2 = 30. The first call is
// the second one shifted by the bevel width in both directions. Both calls are one colour each, so
// together they span x 30 to 69.
void TestBevelGeometry::squareFrameIsCentred()
{
    // 100 by 40: a 40 by 40 square from x = 30 to 69, in two frames offset by the bevel width.
    const QVector<TFrameCall> calls = FrameCalls(mbsSquare, 100, 40, 1);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls[0].Rect, (TEdges{31, 1, 70, 40}));
    QCOMPARE(calls[0].TopColor, bcFirst);
    QCOMPARE(calls[0].BottomColor, bcFirst);
    QCOMPARE(calls[1].Rect, (TEdges{30, 0, 69, 39}));
    QCOMPARE(calls[1].TopColor, bcSecond);
    QCOMPARE(calls[1].BottomColor, bcSecond);

    // For mbsBoxIn the second frame is inset by the bevel width, 2, on every side of the 50 by 30
    // control.
    const QVector<TFrameCall> boxIn = FrameCalls(mbsBoxIn, 50, 30, 2);
    QCOMPARE(boxIn.size(), 2);
    QCOMPARE(boxIn[1].Rect, (TEdges{2, 2, 48, 28}));
    QCOMPARE(boxIn[1].TopColor, bcSecond);
    // Line shapes are drawn by LineShape, not as frames, so they produce no frame calls.
    QVERIFY(FrameCalls(mbsTopLine, 50, 30, 1).isEmpty());
}

// Without an arrow the two lines sit at BW/2 and 3BW/2 from their edge: 0 and 1 for width 1, and 1
// and 4 for width 3. An arrow moves both lines in by the inset. In every arrow row ArrowRect pairs
// the first line's start with the second line's end, so it is not normalised: top right gives left
// 100, right 2.
void TestBevelGeometry::lineShapes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("bw");
    QTest::addColumn<bool>("arrow");
    QTest::addColumn<QLine>("first");
    QTest::addColumn<QLine>("second");
    QTest::addColumn<TEdges>("arrowRect");

    // 100 by 40 control, arrow inset 3.
    const TEdges none{0, 0, 0, 0};
    QTest::newRow("top") << int(mbsTopLine) << 1 << false << QLine(0, 0, 100, 0) << QLine(0, 1, 100, 1) << none;
    QTest::newRow("top width 3") << int(mbsTopLine) << 3 << false << QLine(0, 1, 100, 1) << QLine(0, 4, 100, 4)
                                 << none;
    QTest::newRow("top arrow") << int(mbsTopLine) << 1 << true << QLine(0, 3, 100, 3) << QLine(0, 4, 100, 4)
                               << TEdges{0, 3, 100, 4};
    QTest::newRow("bottom width 2") << int(mbsBottomLine) << 2 << false << QLine(0, 37, 100, 37)
                                    << QLine(0, 39, 100, 39) << none;
    QTest::newRow("bottom arrow") << int(mbsBottomLine) << 1 << true << QLine(0, 35, 100, 35)
                                  << QLine(0, 36, 100, 36) << TEdges{0, 35, 100, 36};
    QTest::newRow("left") << int(mbsLeftLine) << 1 << false << QLine(0, 0, 0, 40) << QLine(1, 0, 1, 40) << none;
    QTest::newRow("left arrow") << int(mbsLeftLine) << 2 << true << QLine(3, 0, 3, 40) << QLine(5, 0, 5, 40)
                                << TEdges{3, 0, 5, 40};
    QTest::newRow("right") << int(mbsRightLine) << 2 << false << QLine(97, 0, 97, 40) << QLine(99, 0, 99, 40)
                           << none;
    QTest::newRow("right arrow") << int(mbsRightLine) << 1 << true << QLine(95, 0, 95, 40)
                                 << QLine(96, 0, 96, 40) << TEdges{95, 0, 96, 40};
    QTest::newRow("top left") << int(mbsTopLeftLine) << 1 << true << QLine(0, 0, 100, 38) << QLine(0, 1, 100, 39)
                              << TEdges{0, 0, 100, 39};
    QTest::newRow("top right runs right to left")
        << int(mbsTopRightLine) << 2 << true << QLine(100, 0, 0, 36) << QLine(100, 2, 2, 38)
        << TEdges{100, 0, 2, 38};
}

void TestBevelGeometry::lineShapes()
{
    QFETCH(int, shape);
    QFETCH(int, bw);
    QFETCH(bool, arrow);
    QFETCH(QLine, first);
    QFETCH(QLine, second);
    QFETCH(TEdges, arrowRect);

    // The inset 3 passed here equals ArrowInset(25, 15), checked in arrowPoints, for the default
    // angle and length.
    const TLineShape s = LineShape(TSMBevelShape(shape), 100, 40, bw, 3, arrow);
    QCOMPARE(QLine(s.First.P1, s.First.P2), first);
    QCOMPARE(s.First.Color, bcFirst);
    QCOMPARE(QLine(s.Second.P1, s.Second.P2), second);
    QCOMPARE(s.Second.Color, bcSecond);
    QCOMPARE(s.HasArrow, arrow);
    // ArrowRect is only checked when an arrow was asked for; otherwise its contents are not part
    // of the contract tested.
    if (arrow)
        QCOMPARE(s.ArrowRect, arrowRect);
}

// PenBand gives the pixel rect that a pen of the given width covers along an axis-aligned line.
// The band starts at the line's position minus width / 2 and stops short of the end point. For
// example, the width-3 lines at y 1 and 4 cover rows 0 to 2 and 3 to 5, which abut.
void TestBevelGeometry::penBands_data()
{
    QTest::addColumn<QLine>("line");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("band");
    // Bands of lines stacked at BW/2 and 3BW/2 meet without a gap.
    QTest::newRow("one pixel") << QLine(0, 3, 100, 3) << 1 << QRect(0, 3, 100, 1);
    QTest::newRow("odd width") << QLine(0, 1, 100, 1) << 3 << QRect(0, 0, 100, 3);
    QTest::newRow("odd width below") << QLine(0, 4, 100, 4) << 3 << QRect(0, 3, 100, 3);
    QTest::newRow("even width") << QLine(0, 1, 100, 1) << 2 << QRect(0, 0, 100, 2);
    // The band is normalised whatever the line's direction: x = 5 - 2 / 2 = 4, with rows 0 to 39.
    QTest::newRow("vertical right to left") << QLine(5, 40, 5, 0) << 2 << QRect(4, 0, 2, 40);
    // A slanted line has no rectangular band, so PenBand returns a null QRect.
    QTest::newRow("slanted") << QLine(0, 0, 100, 38) << 1 << QRect();
}

void TestBevelGeometry::penBands()
{
    QFETCH(QLine, line);
    QFETCH(int, width);
    QFETCH(QRect, band);
    // The line is passed as the brace-built {P1, P2, Color} that LineShape returns as First and
    // Second.
    QCOMPARE(PenBand({line.p1(), line.p2(), bcFirst}, width), band);
}

// The tip is the rect's end corner for smaFinish and its start corner for smaStart. The barbs fit
// the values length × cos(angle/2) back along the line and length × sin(angle/2) sideways, each
// rounded. For 25 and 15 that is 14.64 and 3.2466, giving 15 and 3; for 90 and 10 it is 7.07 both
// ways, giving 7.
void TestBevelGeometry::arrowPoints_data()
{
    QTest::addColumn<int>("arrow");
    QTest::addColumn<TEdges>("rect");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("length");
    QTest::addColumn<QPoint>("tip");
    QTest::addColumn<QPoint>("plus");
    QTest::addColumn<QPoint>("minus");

    QTest::newRow("finish of a top line") << int(smaFinish) << TEdges{0, 3, 100, 4} << 25 << 15 << QPoint(100, 4)
                                          << QPoint(85, 1) << QPoint(85, 7);
    QTest::newRow("start of a top line") << int(smaStart) << TEdges{0, 3, 100, 4} << 25 << 15 << QPoint(0, 3)
                                         << QPoint(15, 0) << QPoint(15, 6);
    QTest::newRow("finish of a left line") << int(smaFinish) << TEdges{3, 0, 4, 40} << 25 << 15 << QPoint(4, 40)
                                           << QPoint(7, 25) << QPoint(0, 25);
    // For the line from (50, 0) to (1, 49) the back step is about (10.35, -10.35) and the side
    // step about (2.3, 2.3). From the tip (1, 49) these give (14, 41) and (9, 36).
    QTest::newRow("finish running right to left") << int(smaFinish) << TEdges{50, 0, 1, 49} << 25 << 15
                                                  << QPoint(1, 49) << QPoint(14, 41) << QPoint(9, 36);
    QTest::newRow("wide opening") << int(smaFinish) << TEdges{0, 10, 100, 10} << 90 << 10 << QPoint(100, 10)
                                  << QPoint(93, 3) << QPoint(93, 17);
    // No height at the start, no width at the finish: the arrow follows the line.
    QTest::newRow("start without height") << int(smaStart) << TEdges{0, 5, 100, 5} << 25 << 15 << QPoint(0, 5)
                                          << QPoint(15, 2) << QPoint(15, 8);
    QTest::newRow("finish without width") << int(smaFinish) << TEdges{5, 0, 5, 40} << 25 << 15 << QPoint(5, 40)
                                          << QPoint(8, 25) << QPoint(2, 25);
}

void TestBevelGeometry::arrowPoints()
{
    QFETCH(int, arrow);
    QFETCH(TEdges, rect);
    QFETCH(int, angle);
    QFETCH(int, length);
    QFETCH(QPoint, tip);
    QFETCH(QPoint, plus);
    QFETCH(QPoint, minus);

    const TArrowPoints a = ArrowPoints(TSMArrow(arrow), rect, angle, length);
    QCOMPARE(a.Tip, tip);
    QCOMPARE(a.Plus, plus);
    QCOMPARE(a.Minus, minus);
    // This equals the rounded sideways barb offset of the 25/15 rows.
    QCOMPARE(ArrowInset(25, 15), 3);
}

// The outlines are closed: the last point repeats the first. Box shapes return an empty vector.
void TestBevelGeometry::outlines_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QVector<QPoint>>("points");
    // 60 by 48 control, bevel width 1.
    QTest::newRow("triangle") << int(mbsTriangle)
                              << QVector<QPoint>{{1, 47}, {29, 1}, {60, 47}, {1, 47}};
    QTest::newRow("star") << int(mbsStar)
                          << QVector<QPoint>{{29, 1}, {10, 41}, {60, 16}, {1, 16}, {51, 41}, {29, 1}};
    QTest::newRow("octagon") << int(mbsOctogon)
                             << QVector<QPoint>{{20, 1},  {41, 1},  {59, 16}, {59, 33}, {41, 47},
                                                {20, 47}, {1, 33}, {1, 16},  {20, 1}};
    QTest::newRow("box has none") << int(mbsBox) << QVector<QPoint>{};
}

void TestBevelGeometry::outlines()
{
    QFETCH(int, shape);
    QFETCH(QVector<QPoint>, points);
    QCOMPARE(OutlinePoints(TSMBevelShape(shape), 60, 48, 1), points);
    // The round square is a square whose side is the control's height, 48, centred across the
    // width: (60 - 48) / 2 = 6, with its right at 54.
    QCOMPARE(RoundSquareRect(60, 48), (TEdges{6, 0, 54, 48}));
}

// QTEST_APPLESS_MAIN runs the slots without a QApplication. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(TestBevelGeometry)
#include "tst_BevelGeometry.moc"
