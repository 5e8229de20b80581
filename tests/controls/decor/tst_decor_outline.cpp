// Outline geometry of the shaped button, without a window: the outlines of
// the button kinds, insets, turning, bevel faces, regions both ways, the
// user outline and its text format, and the placement of a turned window.
#include <ButtonOutline.h>
#include <ButtonOutlinePlacement.h>
#include <RotateRGN1.h>
#include <ShapedPlacement.h>

#include <QTest>

#include <limits>

#include <climits>
#include <cmath>

using namespace IAever;

// Checks the geometry of the shaped button's outline without opening a window: how outlines are
// built for each button kind, how they are inset, turned and split into bevel faces, how they
// convert to and from regions, how the user outline and its text format work, and where a turned
// window is placed. Each slot builds its input by hand and compares the result with exact points,
// counts, levels or regions. Slots ending in _data add named columns and rows, and the slot of the
// same name fetches those columns for each row. The helpers build expected sets and rectangles,
// check winding and map turned points onto the parent. Angles given as ints are in tenths of a
// degree, so 450 is 45 degrees.
Q_DECLARE_METATYPE(TPolygonSet)

char *toString(const TPolygonSet &set)
{
    // QTest calls this overload to print both sides of a failed QCOMPARE on polygon sets, and it
    // frees the returned buffer itself, which is why the text is copied with qstrdup.
    QString text;
    for (int i = 0; i < set.polygonCount(); ++i) {
        // Each polygon prints its level and then its vertices, for example "[level 1: (3, 3) (7,
        // 3) (7, 7) (3, 7)] ", so a wrong level shows as clearly as a wrong point.
        text += QString("[level %1:").arg(set.levels[i]);
        for (const QPoint &p : set.polygon(i))
            text += QString(" (%1, %2)").arg(p.x()).arg(p.y());
        text += "] ";
    }
    // An empty set prints "(empty)" so that a failure message never shows a blank side.
    return qstrdup(qPrintable(text.isEmpty() ? QString("(empty)") : text));
}

namespace {

// Shoelace sum: adds the cross product of each vertex with the next, wrapping the last back to the
// first. For Rect(0, 0, 10, 10) the four terms are 0, 100, 100 and 0, giving 200, twice the area.
// With y growing down the screen, a positive sum means the outline runs clockwise on screen. An
// empty polygon skips the loop and gives 0.
qint64 TwiceSignedArea(const Tpoints &poly)
{
    qint64 sum = 0;
    for (int i = 0; i < poly.size(); ++i) {
        const QPoint a = poly[i];
        const QPoint b = poly[(i + 1) % poly.size()];
        // Coordinates are widened to qint64 before multiplying, so products of large int
        // coordinates cannot overflow.
        sum += qint64(a.x()) * b.y() - qint64(b.x()) * a.y();
    }
    return sum;
}

// Builds a set from (points, level) pairs in the order given, so the expected values can list
// polygons and levels inline.
TPolygonSet Set(std::initializer_list<std::pair<Tpoints, int>> polygons)
{
    TPolygonSet set;
    for (const auto &[points, level] : polygons)
        set.append(points, level);
    return set;
}

// Corners run clockwise on screen from the top left, and the far corner is x + w, y + h, the pixel
// boundary rather than QRect's inclusive right(). Rect(3, 3, 14, 4) gives (3, 3), (17, 3), (17,
// 7), (3, 7).
Tpoints Rect(int x, int y, int w, int h)
{
    return {QPoint(x, y), QPoint(x + w, y), QPoint(x + w, y + h), QPoint(x, y + h)};
}

// Where a point given in the unturned button shows on the parent, for a
// window at `window` holding the button turned by angle about its centre.
QPointF OnParent(const QRect &window, QSize button, QPoint point, int angle)
{
    // Turns the point's offset from the button centre by the angle and adds it to the window
    // centre. With y pointing down, +sin in x and -sin in y turn counter-clockwise on screen: at
    // 900 the offset (1, 0) becomes (0, -1), which is up.
    const double a = angle * M_PI / 1800;
    const double x = point.x() - button.width() / 2.0;
    const double y = point.y() - button.height() / 2.0;
    return QPointF(window.x() + window.width() / 2.0 + x * std::cos(a) + y * std::sin(a),
                   window.y() + window.height() / 2.0 - x * std::sin(a) + y * std::cos(a));
}

} // namespace

// Each private slot is one test function. A slot ending in _data feeds rows to the slot of the
// same name, which QTest matches by name, not by where it is declared.
class TestOutline : public QObject
{
    Q_OBJECT

private slots:
    void roundsHalfToEven_data();
    void roundsHalfToEven();

    void roundRectStartsWithItsCornerArc();
    void everyKindRunsClockwiseInsideTheButton_data();
    void everyKindRunsClockwiseInsideTheButton();
    void starInnerRatio_data();
    void starInnerRatio();
    void donutRegionHasAHole();
    void arcFitsItsHeight_data();
    void arcFitsItsHeight();

    void pointInPolygon_data();
    void pointInPolygon();

    void insetMovesCornersAlongBothAxes();
    void insetGrowsHoles();
    void sharpTipMovesTwiceTheDistance();
    void insetUntanglesCrossingMoves();

    void rotateTurnsCounterClockwise();
    void splitBevelOnRectangle();
    void splitBevelOnTurnedSquare();

    void squareWithHoleTracesAsTwoClockwiseOutlines();
    void regionOutlines_data();
    void regionOutlines();
    void polygonsToRegion();
    void regionCornersReadTheFourPixelsAround_data();
    void regionCornersReadTheFourPixelsAround();

    void userOutlineScalesAndThins();
    void stringRegionRoundTrip();
    void malformedStringRegionGivesNoRegion_data();
    void malformedStringRegionGivesNoRegion();

    void shapeRegionsForTheOkButton();
    void extremeExtentsStayDefined_data();
    void parametersOutsideTheRangesTakeTheNearest_data();
    void parametersOutsideTheRangesTakeTheNearest();
    void extremeExtentsStayDefined();
    void extremePlacementStaysDefined();
    void placementActivityNests();

    void normalizesAngles_data();
    void normalizesAngles();
    void turnedBox_data();
    void turnedBox();
    void outsideResize_data();
    void outsideResize();
    void placementKeepsTheRotationPoint_data();
    void placementKeepsTheRotationPoint();
};

void TestOutline::roundsHalfToEven_data()
{
    // Ties go to the even neighbour on both signs (0.5 to 0, 2.5 to 2, -1.5 to -2), while anything
    // past a tie, such as 2.51, rounds the usual way.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("0.5 down") << 0.5 << 0;
    QTest::newRow("1.5 up") << 1.5 << 2;
    QTest::newRow("2.5 down") << 2.5 << 2;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("2.51") << 2.51 << 3;
}

void TestOutline::roundsHalfToEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(RoundHalfEven(value), rounded);
}

void TestOutline::roundRectStartsWithItsCornerArc()
{
    // 44 by 23, depth 1: the corner radius is 2.
    const TOutline outline = BuildOutline({bkRoundRect, 44, 23, 1});
    // A round rect with depth 1 is a single polygon of 20 vertices.
    QCOMPARE(outline.set.counts, Tintegers{20});
    // The top edge runs from where the corner radius ends, (2, 0), to 44 - 2 = 42. The corner arc
    // then comes as one-pixel steps, (43, 0), (43, 1), (44, 1), down to (44, 2) on the right edge.
    const Tpoints first = outline.set.points.mid(0, 6);
    QCOMPARE(first, (Tpoints{QPoint(2, 0), QPoint(42, 0), QPoint(43, 0), QPoint(43, 1),
                             QPoint(44, 1), QPoint(44, 2)}));
    // Only the arc reports a new height in these tests, so a round rect must leave it unset.
    QVERIFY(!outline.newHeight);
}

void TestOutline::everyKindRunsClockwiseInsideTheButton_data()
{
    QTest::addColumn<TIAButtonKind>("kind");
    QTest::addColumn<Tintegers>("counts");
    QTest::addColumn<QPoint>("firstVertex");
    // 90 by 90, depth 2, six peaks.
    QTest::newRow("rect") << bkRect << Tintegers{4} << QPoint(0, 0);
    QTest::newRow("round rect") << bkRoundRect << Tintegers{20} << QPoint(4, 0);
    QTest::newRow("elliptic") << bkElliptic << Tintegers{45} << QPoint(45, 0);
    QTest::newRow("poly") << bkPoly << Tintegers{6} << QPoint(45, 0);
    QTest::newRow("star") << bkPolyStar << Tintegers{12} << QPoint(45, 0);
    QTest::newRow("donut") << bkDonut << Tintegers{90, 90} << QPoint(45, 0);
    QTest::newRow("arrow") << bkArrow << Tintegers{7} << QPoint(0, 30);
    QTest::newRow("arrow1") << bkArrow1 << Tintegers{11} << QPoint(0, 90);
    QTest::newRow("arrow2") << bkArrow2 << Tintegers{11} << QPoint(15, 0);
    QTest::newRow("cross") << bkCross << Tintegers{24} << QPoint(20, 30);
    QTest::newRow("cut rect") << bkCutRect << Tintegers{6} << QPoint(0, 15);
    QTest::newRow("cross1") << bkCross1 << Tintegers{20} << QPoint(0, 0);
}

void TestOutline::everyKindRunsClockwiseInsideTheButton()
{
    QFETCH(TIAButtonKind, kind);
    QFETCH(Tintegers, counts);
    QFETCH(QPoint, firstVertex);

    // The braced values are kind, width, height, depth and peaks. Every row uses 90 by 90, depth 2
    // and six peaks, so the counts follow from the kind alone: six for the polygon, twelve for the
    // star.
    const TPolygonSet set = BuildOutline({kind, 90, 90, 2, 6}).set;
    QCOMPARE(set.counts, counts);
    QCOMPARE(set.points.first(), firstVertex);
    for (int i = 0; i < set.polygonCount(); ++i) {
        // Rect's clockwise order gives a positive sum, so a negative or zero sum means the outline
        // was traced the other way or has collapsed.
        QVERIFY2(TwiceSignedArea(set.polygon(i)) > 0, "outline runs counter-clockwise");
        // Levels must count up from 0 with the polygon index, which holds for single outlines and
        // for the donut's ring and hole.
        QCOMPARE(set.levels[i], i); // a donut's second outline is its hole
    }
    // QRect(0, 0, 91, 91) contains coordinates 0 to 90 inclusive, because a vertex on the far
    // pixel boundary can equal the width of 90.
    for (const QPoint &p : set.points)
        QVERIFY(QRect(0, 0, 91, 91).contains(p));
}

void TestOutline::starInnerRatio_data()
{
    QTest::addColumn<int>("peaks");
    QTest::addColumn<double>("ratio");
    QTest::newRow("4 peaks: a third") << 4 << 1.0 / 3.0;
    QTest::newRow("6 peaks: cos 60 / cos 30") << 6 << 0.577;
}

void TestOutline::starInnerRatio()
{
    QFETCH(int, peaks);
    QFETCH(double, ratio);
    // A 600 by 600 button has its centre at (300, 300) and radius 300. Vertices alternate outer
    // then inner, starting with an outer one, so 2 * peaks are expected.
    const Tpoints star = BuildOutline({bkPolyStar, 600, 600, 2, peaks}).set.points;
    QCOMPARE(star.size(), 2 * peaks);
    for (int i = 0; i < peaks; ++i) {
        const QPoint outer = star[2 * i] - QPoint(300, 300);
        const QPoint inner = star[2 * i + 1] - QPoint(300, 300);
        // Outer vertices must lie within one pixel of the radius, which allows for rounding to
        // integer points.
        QVERIFY(std::fabs(std::hypot(outer.x(), outer.y()) - 300) <= 1);
        // A tolerance of 0.004 on the ratio is about 1.2 pixels at radius 300. On failure the
        // actual ratio is printed.
        QVERIFY2(std::fabs(std::hypot(inner.x(), inner.y()) / 300 - ratio) <= 0.004,
                 qPrintable(QString::number(std::hypot(inner.x(), inner.y()) / 300)));
    }
}

void TestOutline::donutRegionHasAHole()
{
    // The sixth value is the ratio. With 0.5 on a 100 by 100 donut, points 20 from the centre fall
    // in the hole and points 35 or 40 away fall in the ring.
    const TPolygonSet donut = BuildOutline({bkDonut, 100, 100, 2, 6, 0.5}).set;
    // The result is an optional; it is expected to be set here, since an empty polygon set gives
    // none.
    const std::optional<QRegion> region = PolygonsToRegion(donut);
    QVERIFY(region);
    QVERIFY(!region->contains(QPoint(50, 50)));  // the hole
    QVERIFY(!region->contains(QPoint(70, 50)));
    QVERIFY(region->contains(QPoint(85, 50)));   // the ring
    QVERIFY(region->contains(QPoint(50, 10)));
    QVERIFY(!region->contains(QPoint(2, 2)));    // outside the ellipse
}

void TestOutline::arcFitsItsHeight_data()
{
    // Here the angle is a double in radians, unlike the tenths of a degree used by the placement
    // functions.
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("newHeight");
    QTest::addColumn<int>("vertices");
    QTest::addColumn<QPoint>("firstVertex");
    QTest::addColumn<QPoint>("lastVertex");
    // Width 100, height 40, depth 2 (50 outer vertices), ratio 0.5.
    // Below pi: R = Round(100 / (2 sin 60)) = 58, f = 29, height
    // Round(58 (1 - 0.5 cos 60)) = Round(43.5) = 44.
    QTest::newRow("120 degrees") << 2.0943951023931957 << 44 << 75 << QPoint(0, 29)
                                 << QPoint(25, 44);
    // From pi up: R = 50, f = 25, height Round(50 - 50 cos 90) = 50.
    QTest::newRow("180 degrees") << M_PI << 50 << 75 << QPoint(0, 50) << QPoint(25, 50);
    // A full circle takes the width as its height, 100. The last vertex sits 25 above the first,
    // which is half of R = 50 and matches the ratio 0.5.
    QTest::newRow("full circle") << 2 * M_PI << 100 << 75 << QPoint(50, 100) << QPoint(50, 75);
}

void TestOutline::arcFitsItsHeight()
{
    QFETCH(double, angle);
    QFETCH(int, newHeight);
    QFETCH(int, vertices);
    QFETCH(QPoint, firstVertex);
    QFETCH(QPoint, lastVertex);

    // The requested height of 40 is not used for these rows: each expects newHeight to replace it
    // with the value the angle gives.
    const TOutline arc = BuildOutline({bkArc, 100, 40, 2, 6, 0.5, angle});
    QCOMPARE(arc.newHeight, std::optional<int>(newHeight));
    // 75 vertices are the 50 outer ones plus 25 more, and this holds for all three angles.
    QCOMPARE(arc.set.counts, Tintegers{vertices});
    QCOMPARE(arc.set.points.first(), firstVertex);
    QCOMPARE(arc.set.points.last(), lastVertex);
}

void TestOutline::pointInPolygon_data()
{
    QTest::addColumn<Tpoints>("polygon");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");
    // The two point-in-polygon functions are checked side by side; the rows where the expected
    // values differ are the cases where the line through the point meets a vertex or a run.
    QTest::addColumn<bool>("insideSimple");

    const Tpoints square = Rect(0, 0, 10, 10);
    QTest::newRow("centre") << square << QPointF(5, 5) << true << true;
    QTest::newRow("outside right") << square << QPointF(15, 5) << false << false;
    QTest::newRow("above") << square << QPointF(5, -1) << false << false;
    // Repeated vertices add zero-length edges, and they must not change the answer.
    QTest::newRow("duplicates skipped")
        << Tpoints{QPoint(0, 0), QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(10, 10),
                   QPoint(0, 10)}
        << QPointF(5, 5) << true << true;
    // The line through the point touches the tip of a notch from above:
    // the edges on both sides of the tip come from the same side.
    const Tpoints notch{QPoint(0, 10), QPoint(0, 0), QPoint(4, 0), QPoint(5, 5),
                        QPoint(6, 0), QPoint(10, 0), QPoint(10, 10)};
    // The polygon is the square with a V notch cut down from the top to (5, 5). The point (8, 5)
    // lies inside, yet the simple function is expected to report false.
    QTest::newRow("line through a tip") << notch << QPointF(8, 5) << true << false;
    // Runs along a flat notch bottom on the line.
    const Tpoints flat{QPoint(0, 10), QPoint(0, 0), QPoint(3, 0), QPoint(3, 5),
                       QPoint(6, 5), QPoint(6, 0), QPoint(10, 0), QPoint(10, 10)};
    // The notch has a flat bottom from (3, 5) to (6, 5), lying on the line through the point.
    // Again only PointInPolygon is expected to report the point inside.
    QTest::newRow("line along a run") << flat << QPointF(8, 5) << true << false;
    // A vertex on the line where the outline really crosses it.
    const Tpoints arrow{QPoint(0, 0), QPoint(10, 5), QPoint(0, 10)};
    // The vertex (10, 5) lies on the line, but the edges on either side go to opposite sides of
    // it, so both functions count one crossing.
    QTest::newRow("line through a crossing vertex") << arrow << QPointF(2, 5) << true << true;
    // A probe just inside the corner checks that fractional coordinates are not rounded to the
    // boundary before the test.
    QTest::newRow("fractional probe") << square << QPointF(0.011, 0.011) << true << true;
}

void TestOutline::pointInPolygon()
{
    QFETCH(Tpoints, polygon);
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    QFETCH(bool, insideSimple);
    // Both functions take the point as separate x and y doubles.
    QCOMPARE(PointInPolygon(polygon, point.x(), point.y()), inside);
    QCOMPARE(PointInPolygonSimple(polygon, point.x(), point.y()), insideSimple);
}

void TestOutline::insetMovesCornersAlongBothAxes()
{
    // d / |sin 45| along the diagonal is d along each axis.
    const TPolygonSet inset = InsetPolygons(Set({{Rect(0, 0, 20, 10), 0}}), 3);
    // Each corner moves 3 inward on both axes: (0, 0) goes to (3, 3) and (20, 10) to (17, 7),
    // which is Rect(3, 3, 14, 4).
    QCOMPARE(inset.points, Rect(3, 3, 14, 4));
    // The counts and levels of the input pass through unchanged.
    QCOMPARE(inset.counts, Tintegers{4});
    QCOMPARE(inset.levels, Tintegers{0});
}

void TestOutline::insetGrowsHoles()
{
    // Insetting moves into the filled area, so the outer edge shrinks to (2, 2)–(18, 18) while the
    // hole at level 1 grows outward from (5, 5)–(15, 15) to (3, 3)–(17, 17).
    const TPolygonSet ring = Set({{Rect(0, 0, 20, 20), 0}, {Rect(5, 5, 10, 10), 1}});
    const TPolygonSet inset = InsetPolygons(ring, 2);
    QCOMPARE(inset.polygon(0), Rect(2, 2, 16, 16));
    QCOMPARE(inset.polygon(1), Rect(3, 3, 14, 14));
}

void TestOutline::sharpTipMovesTwiceTheDistance()
{
    // The tip's half angle is about 5.7 degrees: d / |sin o| would be 30.
    const Tpoints thin{QPoint(0, 0), QPoint(100, 10), QPoint(0, 20)};
    const TPolygonSet inset = InsetPolygons(Set({{thin, 0}}), 3);
    // The tip (100, 10) moves 2d = 6 along the axis to (94, 10), not the 30 that d / |sin o| would
    // give.
    QCOMPARE(inset.points[1], QPoint(94, 10));
    // The square corner at (0, 0) still moves d along each axis.
    QCOMPARE(inset.points[0], QPoint(3, 3));
}

void TestOutline::insetUntanglesCrossingMoves()
{
    // A tall block on the left, then a bar 4 high ending in a 45 degree
    // tip. The tip moves 2d = 6 to (38, 2); its blunter neighbour at
    // (40, 0) would move to (39, 3), across the tip's path, so it follows
    // the tip instead.
    const Tpoints shape{QPoint(0, -20), QPoint(10, -20), QPoint(10, 0), QPoint(40, 0),
                        QPoint(44, 4), QPoint(0, 4)};
    const TPolygonSet inset = InsetPolygons(Set({{shape, 0}}), 3);
    QCOMPARE(inset.points[4], QPoint(38, 2));
    QCOMPARE(inset.points[3], QPoint(38, 2));
    // The concave corner (10, 0) moves 3 left and 3 down to (7, 3).
    QCOMPARE(inset.points[2], QPoint(7, 3)); // the concave corner moves into both arms
}

void TestOutline::rotateTurnsCounterClockwise()
{
    const TPolygonSet square = Set({{Rect(0, 0, 10, 10), 0}});
    // A zero angle must return the points unchanged, without any rounding drift.
    QCOMPARE(RotatePolygons(square, 5, 5, 0).points, Rect(0, 0, 10, 10));
    // At 450 about (5, 5), the corner (0, 0), offset (-5, -5) and 7.07 from the centre, lands 7.07
    // left of the centre: 5 - 7.07 rounds to (-2, 5). The other corners follow in the same order.
    QCOMPARE(RotatePolygons(square, 5, 5, 450).points,
             (Tpoints{QPoint(-2, 5), QPoint(5, -2), QPoint(12, 5), QPoint(5, 12)}));
    // A quarter turn about the origin takes (10, 0) up the screen.
    QCOMPARE(RotatePolygons(Set({{{QPoint(10, 0), QPoint(0, 0)}, 0}}), 0, 0, 900).points,
             (Tpoints{QPoint(0, -10), QPoint(0, 0)}));
}

void TestOutline::splitBevelOnRectangle()
{
    // SplitBevel pairs outer and inner vertices by index, so the inner set comes from
    // InsetPolygons on the same outline and keeps its vertex order.
    const TPolygonSet outer = Set({{Rect(0, 0, 20, 10), 0}});
    const TPolygonSet inner = InsetPolygons(outer, 2);
    const TBevelFaces faces = SplitBevel(outer, inner);
    // Top and left lit, right and bottom shaded.
    const QPolygon top{QPoint(0, 0), QPoint(2, 2), QPoint(18, 2), QPoint(20, 0)};
    const QPolygon left{QPoint(0, 10), QPoint(2, 8), QPoint(2, 2), QPoint(0, 0)};
    const QPolygon right{QPoint(20, 0), QPoint(18, 2), QPoint(18, 8), QPoint(20, 10)};
    const QPolygon bottom{QPoint(20, 10), QPoint(18, 8), QPoint(2, 8), QPoint(0, 10)};
    // Within lit and shaded, faces keep edge order: the top (edge 0) comes before the left (edge
    // 3), and the right (edge 1) before the bottom (edge 2).
    QCOMPARE(faces.lit, (QVector<QPolygon>{top, left}));
    QCOMPARE(faces.shaded, (QVector<QPolygon>{right, bottom}));
}

void TestOutline::splitBevelOnTurnedSquare()
{
    const TPolygonSet outer = Set({{Rect(0, 0, 10, 10), 0}});
    const TPolygonSet inner = InsetPolygons(outer, 2);
    // Both sets are turned about the same centre by the same angle, so the vertex pairing survives
    // the turn.
    const TBevelFaces faces =
        SplitBevel(RotatePolygons(outer, 5, 5, 450), RotatePolygons(inner, 5, 5, 450));
    // Only the former top side runs up and to the right; the others run
    // down, or exactly along the diagonal.
    QCOMPARE(faces.lit.size(), 1);
    // The single lit face starts at the turned outer corner (-2, 5), where the former top left
    // went.
    QCOMPARE(faces.lit.first().first(), QPoint(-2, 5));
    QCOMPARE(faces.shaded.size(), 3);
}

void TestOutline::squareWithHoleTracesAsTwoClockwiseOutlines()
{
    const QRegion region = QRegion(0, 0, 10, 10) - QRegion(3, 3, 4, 4);
    // The square minus its hole traces to the outer outline at level 0 and the hole at level 1,
    // both in Rect's clockwise order.
    const TPolygonSet set = RegionToPolygons(region);
    QCOMPARE(set, Set({{Rect(0, 0, 10, 10), 0}, {Rect(3, 3, 4, 4), 1}}));
    // Converting back must give exactly the starting region.
    QCOMPARE(PolygonsToRegion(set), std::optional<QRegion>(region));
}

void TestOutline::regionOutlines_data()
{
    QTest::addColumn<QRegion>("region");
    QTest::addColumn<TPolygonSet>("outline");
    // roundTrip is false only where the tracing changes the shape, as the staircase's smoothing
    // does.
    QTest::addColumn<bool>("roundTrip");

    // Filling the missing quarter leaves a single concave corner at (5, 5), giving six vertices.
    QTest::newRow("L shape, one concave corner")
        << (QRegion(0, 0, 10, 5) + QRegion(0, 5, 5, 5))
        << Set({{{QPoint(0, 0), QPoint(10, 0), QPoint(10, 5), QPoint(5, 5), QPoint(5, 10),
                  QPoint(0, 10)},
                 0}})
        << true;
    // The right block's corners (4, 2) and (4, 6) lie on the left block's side x = 4, and they
    // become vertices of the one outline.
    QTest::newRow("corner on another's side")
        << (QRegion(0, 0, 4, 10) + QRegion(4, 2, 4, 4))
        << Set({{{QPoint(0, 0), QPoint(4, 0), QPoint(4, 2), QPoint(8, 2), QPoint(8, 6),
                  QPoint(4, 6), QPoint(4, 10), QPoint(0, 10)},
                 0}})
        << true;
    // Blocks touching only at (5, 5) become one polygon that passes through (5, 5) twice, not two
    // polygons.
    QTest::newRow("diagonal touch passes through twice")
        << (QRegion(0, 0, 5, 5) + QRegion(5, 5, 5, 5))
        << Set({{{QPoint(0, 0), QPoint(5, 0), QPoint(5, 5), QPoint(10, 5), QPoint(10, 10),
                  QPoint(5, 10), QPoint(5, 5), QPoint(0, 5)},
                 0}})
        << true;
    // Separate pieces each get their own polygon, both at level 0.
    QTest::newRow("two apart") << (QRegion(0, 0, 3, 3) + QRegion(6, 0, 3, 3))
                               << Set({{Rect(0, 0, 3, 3), 0}, {Rect(6, 0, 3, 3), 0}}) << true;
    // The island inside the hole takes level 2, one deeper than the hole around it.
    QTest::newRow("island in a hole")
        << (QRegion(0, 0, 20, 20) - QRegion(4, 4, 12, 12) + QRegion(8, 8, 4, 4))
        << Set({{Rect(0, 0, 20, 20), 0}, {Rect(4, 4, 12, 12), 1}, {Rect(8, 8, 4, 4), 2}})
        << true;

    // One-pixel steps smooth into a diagonal.
    QRegion stairs;
    // Row i covers x from 0 to i + 1, giving ten one-pixel steps, which trace as the triangle (0,
    // 0), (10, 10), (0, 10).
    for (int i = 0; i < 10; ++i)
        stairs += QRegion(0, i, i + 1, 1);
    QTest::newRow("staircase")
        << stairs << Set({{{QPoint(0, 0), QPoint(10, 10), QPoint(0, 10)}, 0}}) << false;
    // An empty region gives an empty set.
    QTest::newRow("empty") << QRegion() << TPolygonSet() << true;
}

void TestOutline::regionOutlines()
{
    QFETCH(QRegion, region);
    QFETCH(TPolygonSet, outline);
    QFETCH(bool, roundTrip);

    const TPolygonSet set = RegionToPolygons(region);
    QCOMPARE(set, outline);
    // The empty row is skipped because an empty set converts to no region at all, not to an empty
    // QRegion.
    if (roundTrip && !region.isEmpty())
        QCOMPARE(PolygonsToRegion(set), std::optional<QRegion>(region));
}

void TestOutline::polygonsToRegion()
{
    // An empty set gives no region rather than an empty one.
    QCOMPARE(PolygonsToRegion(TPolygonSet()), std::optional<QRegion>());
    // Levels decide, not the order of the polygons.
    const TPolygonSet set = Set({{Rect(4, 4, 2, 2), 2}, {Rect(2, 2, 6, 6), 1}, {Rect(0, 0, 10, 10), 0}});
    // Levels alternate filled and hole: level 0 is filled, level 1 cuts a hole, and level 2 fills
    // again inside it.
    const QRegion expected = QRegion(0, 0, 10, 10) - QRegion(2, 2, 6, 6) + QRegion(4, 4, 2, 2);
    QCOMPARE(PolygonsToRegion(set), std::optional<QRegion>(expected));
    // Faces overlapping each other cancel out.
    const std::optional<QRegion> faces =
        FacesToRegion({QPolygon(QRect(0, 0, 4, 4)), QPolygon(QRect(2, 0, 4, 4))});
    QVERIFY(faces);
    QVERIFY(faces->contains(QPoint(0, 0)));
    QVERIFY(!faces->contains(QPoint(2, 0)));
    // An empty face list gives no region, as an empty polygon set does.
    QCOMPARE(FacesToRegion({}), std::optional<QRegion>());
}

void TestOutline::regionCornersReadTheFourPixelsAround_data()
{
    QTest::addColumn<QRegion>("region");
    // Five-pointed star vertices given by hand, so the region has slanted edges made of many small
    // steps.
    const QPolygon star{QPoint(50, 0), QPoint(61, 35), QPoint(98, 35), QPoint(68, 57), QPoint(79, 91),
                        QPoint(50, 70), QPoint(21, 91), QPoint(32, 57), QPoint(2, 35), QPoint(39, 35)};
    QTest::newRow("star") << QRegion(star);
    QTest::newRow("star with holes and islands")
        << (QRegion(star) - QRegion(40, 40, 20, 20) + QRegion(45, 45, 5, 5) - QRegion(star.translated(3, 7)));
    // The three squares touch only at the points (5, 5) and (10, 5).
    QTest::newRow("diagonal touches") << (QRegion(0, 0, 5, 5) + QRegion(5, 5, 5, 5) + QRegion(10, 0, 5, 5));
    QRegion checker;
    // Cells are 3 by 2 and each row starts one cell further along, so every inner cell corner is a
    // diagonal touch.
    for (int y = 0; y < 8; ++y)
        for (int x = (y % 2); x < 8; x += 2)
            checker += QRegion(x * 3, y * 2, 3, 2);
    QTest::newRow("checkerboard") << checker;
}

void TestOutline::regionCornersReadTheFourPixelsAround()
{
    // Against a plain reading of every point of the bounding box with
    // QRegion::contains: each corner is found, of the right kind, in order.
    QFETCH(QRegion, region);
    TRgnpoints expected;
    // Corners lie on pixel boundaries, which reach one past QRect's inclusive right() and
    // bottom(), so the box is widened by one in each direction.
    const QRect box = region.boundingRect().adjusted(0, 0, 1, 1);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QPoint p(x, y);
            // Each boundary point p is surrounded by four pixels: se is the pixel at p, sw the one
            // to its left, nw the one up and left, and ne the one above.
            const bool se = region.contains(p), sw = region.contains(p - QPoint(1, 0));
            const bool nw = region.contains(p - QPoint(1, 1)), ne = region.contains(p - QPoint(0, 1));
            auto add = [&](int code) { expected.points.append(p); expected.types.append(code); };
            // A single filled pixel makes a convex corner, typed 1 to 4 by which pixel it is.
            // Three filled make a concave corner, typed -1 to -4 by which pixel is empty. For
            // example, the region's top-left point sees only se filled and gets type 1. Two side
            // by side make a straight edge, and zero or four make no corner.
            switch (int(se) + int(sw) + int(nw) + int(ne)) {
            case 1: add(se ? 1 : sw ? 2 : nw ? 3 : 4); break;
            case 3: add(!se ? -1 : !sw ? -2 : !nw ? -3 : -4); break;
            case 2:
                // Two diagonal pixels make two concave corners at the same point, listed in this
                // fixed order, because the whole lists are compared.
                if (se && nw) { add(-4); add(-2); }
                else if (sw && ne) { add(-3); add(-1); }
                break;
            default: break;
            }
        }
    }
    // The scan runs row by row, left to right, so RegionCorners must report corners in that same
    // order.
    const TRgnpoints corners = RegionCorners(region);
    // A region with no corners would let the comparison pass without checking anything.
    QVERIFY(!expected.points.isEmpty());
    QCOMPARE(corners.points, expected.points);
    QCOMPARE(corners.types, expected.types);
}

void TestOutline::userOutlineScalesAndThins()
{
    // Traced at 100, 100 and 20 by 10; the button is 40 by 20.
    const TPolygonSet traced = Set({{Rect(100, 100, 20, 10), 0},
                                    {{QPoint(100, 100), QPoint(101, 100), QPoint(102, 101)}, 0}});
    // The arguments are the traced set, the box it was traced in, the button width and height, and
    // the depth. The box is moved to the origin and doubled on both axes, so Rect(100, 100, 20,
    // 10) becomes Rect(0, 0, 40, 20).
    const TPolygonSet outline = UserOutline(traced, QRect(100, 100, 20, 10), 40, 20, 2);
    // The second polygon thins to one vertex and goes with its level.
    QCOMPARE(outline, Set({{Rect(0, 0, 40, 20), 0}}));

    // Vertices within max(depth, 2) of the last kept one are dropped.
    const TPolygonSet close = Set({{{QPoint(0, 0), QPoint(2, 0), QPoint(10, 0), QPoint(10, 3),
                                     QPoint(10, 10), QPoint(0, 10)},
                                    0}});
    // With depth 1 the limit is max(1, 2) = 2, so (2, 0), exactly 2 from (0, 0), is dropped, and
    // (10, 3), 3 from (10, 0), is kept.
    QCOMPARE(UserOutline(close, QRect(0, 0, 10, 10), 10, 10, 1).points,
             (Tpoints{QPoint(0, 0), QPoint(10, 0), QPoint(10, 3), QPoint(10, 10), QPoint(0, 10)}));
    // With depth 3 the limit is 3, so (10, 3), at exactly that distance, is dropped as well; a
    // distance equal to the limit counts as within it.
    QCOMPARE(UserOutline(close, QRect(0, 0, 10, 10), 10, 10, 3).points,
             (Tpoints{QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(0, 10)}));
    // An empty box collapses everything to the origin, which thins away.
    QVERIFY(UserOutline(traced, QRect(), 40, 20, 2).isEmpty());
}

void TestOutline::stringRegionRoundTrip()
{
    const QRegion region = QRegion(0, 0, 10, 10) - QRegion(3, 3, 4, 4);
    // The text encoding is expected to turn each byte into two characters.
    const QString text = EncodeStringRegion(region);
    // The expected length counts a 32-byte header and 16 bytes per rectangle, with two characters
    // per byte.
    QCOMPARE(text.size(), 2 * (32 + 16 * region.rectCount()));
    QCOMPARE(DecodeStringRegion(text), std::optional<QRegion>(region));

    // Written by hand: a 5 by 6 rectangle at (65, 66). Small bytes are
    // escaped as "!" and the byte plus 128; printable bytes carry a filler.
    QByteArray data;
    // The values are the header size 32, the type 1, the count 1 and 16 bytes of rectangles,
    // followed by the bounds and then the one rectangle, each as left, top, right, bottom. Each is
    // written low byte first; right minus left gives the width 5 and bottom minus top the height
    // 6.
    for (qint32 v : {32, 1, 1, 16, 65, 66, 70, 72, 65, 66, 70, 72}) {
        for (int i = 0; i < 4; ++i)
            data.append(char((v >> (8 * i)) & 0xFF));
    }
    QString manual;
    for (char c : data) {
        const uchar b = uchar(c);
        // Bytes below 0x21 become "!" followed by the byte plus 128; any other byte becomes its
        // own character followed by the filler "x".
        manual += b < 0x21 ? QString("!") + QChar(b + 128) : QString(QChar(b)) + "x";
    }
    // The left bound 65 is written in printable form, so the decoder has to read both the escaped
    // form and the printable one.
    QVERIFY(manual.contains("Ax"));
    QCOMPARE(DecodeStringRegion(manual), std::optional<QRegion>(QRegion(65, 66, 5, 6)));
}

void TestOutline::malformedStringRegionGivesNoRegion_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("extra");
    // Writes size, type, count, the byte count count * 16, and bounds 0, 0, 10, 10, each low byte
    // first.
    auto header = [](qint32 size, qint32 type, qint32 count) {
        QByteArray d;
        for (qint32 v : {size, type, count, count * 16, 0, 0, 10, 10}) {
            for (int i = 0; i < 4; ++i)
                d.append(char((v >> (8 * i)) & 0xFF));
        }
        return d;
    };
    // Bytes 16 to 31 of the header are the bounds 0, 0, 10, 10, and they are reused as one
    // rectangle.
    const QByteArray rect = header(32, 1, 1).mid(16, 16);
    // Cut to 20 bytes, the data ends before the 32-byte header does.
    QTest::newRow("too short") << header(32, 1, 0).left(20) << QString();
    QTest::newRow("wrong header size") << header(28, 1, 1) + rect << QString();
    QTest::newRow("wrong type") << header(32, 2, 1) + rect << QString();
    // A count of 3 promises 48 bytes of rectangles, but only 16 follow.
    QTest::newRow("more rectangles than bytes") << header(32, 1, 3) + rect << QString();
    // A count of -1 gives a negative byte count, -16.
    QTest::newRow("negative count") << header(32, 1, -1) + rect << QString();
    // The bytes are all well formed, but a character beyond the byte range follows them.
    QTest::newRow("character past a byte") << header(32, 1, 1) + rect << QString(QChar(0x263A)) + "x";
    auto rectangle = [](qint32 l, qint32 t, qint32 r, qint32 b) {
        QByteArray d;
        for (qint32 v : {l, t, r, b})
            for (int i = 0; i < 4; ++i)
                d.append(char((v >> (8 * i)) & 0xFF));
        return d;
    };
    // The rectangle reaches kMaxExtent + 1, one past the largest extent accepted.
    QTest::newRow("right past the extent") << header(32, 1, 1) + rectangle(0, 0, kMaxExtent + 1, 5) << QString();
    QTest::newRow("left before the extent") << header(32, 1, 1) + rectangle(-kMaxExtent - 1, 0, 5, 5) << QString();
    // Spanning INT_MIN to INT_MAX, the width would not fit in an int.
    QTest::newRow("widest int") << header(32, 1, 1) + rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << QString();
}

void TestOutline::malformedStringRegionGivesNoRegion()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, extra);
    QString text;
    // Every byte, printable or not, is escaped as "!" plus the byte plus 128, which the decoder
    // accepts, as the hand-written case shows.
    for (char c : data)
        text += QString("!") + QChar(uchar(c) + 128);
    // Each malformed row must give no region at all rather than a partial one.
    QCOMPARE(DecodeStringRegion(text + extra), std::optional<QRegion>());
}

// Found by fuzzing: a negative ratio made the arc's inner vertex count
// negative (an undefined list size). Out-of-range parameters now build what
// the nearest accepted value builds.
void TestOutline::parametersOutsideTheRangesTakeTheNearest_data()
{
    // The kind travels as an int column and is cast back when the outline is built.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("peaks");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("nearestPeaks");
    QTest::addColumn<double>("nearestRatio");
    QTest::addColumn<double>("nearestAngle");
    // NaN is clamped to 0, both for the ratio and for the angle.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double arc = 2.0943951023931957;
    // The ratio is clamped to 0 to 1; -0.5 builds what 0 builds.
    QTest::newRow("arc, negative ratio") << int(bkArc) << 6 << -0.5 << arc << 6 << 0.0 << arc;
    QTest::newRow("arc, huge ratio") << int(bkArc) << 6 << 1e12 << arc << 6 << 1.0 << arc;
    QTest::newRow("arc, NaN ratio") << int(bkArc) << 6 << nan << arc << 6 << 0.0 << arc;
    QTest::newRow("arc, NaN angle") << int(bkArc) << 6 << 0.5 << nan << 6 << 0.5 << 0.0;
    // The angle is clamped at 2 pi radians.
    QTest::newRow("arc, huge angle") << int(bkArc) << 6 << 0.5 << 1e9 << 6 << 0.5 << 2 * M_PI;
    QTest::newRow("donut, negative ratio") << int(bkDonut) << 6 << -3.0 << arc << 6 << 0.0 << arc;
    // Peaks are clamped to 3 to 20: 0 and -7 build three peaks, and a million builds twenty.
    QTest::newRow("poly, no peaks") << int(bkPoly) << 0 << 0.5 << arc << 3 << 0.5 << arc;
    QTest::newRow("star, negative peaks") << int(bkPolyStar) << -7 << 0.5 << arc << 3 << 0.5 << arc;
    QTest::newRow("star, a million peaks") << int(bkPolyStar) << 1000000 << 0.5 << arc << 20 << 0.5 << arc;
}

void TestOutline::parametersOutsideTheRangesTakeTheNearest()
{
    QFETCH(int, kind);
    QFETCH(int, peaks);
    QFETCH(double, ratio);
    QFETCH(double, angle);
    QFETCH(int, nearestPeaks);
    QFETCH(double, nearestRatio);
    QFETCH(double, nearestAngle);
    // Built at 100 by 40 with depth 2, so the arc rows also compare their new heights.
    const TOutline built = BuildOutline({TIAButtonKind(kind), 100, 40, 2, peaks, ratio, angle});
    const TOutline nearest =
        BuildOutline({TIAButtonKind(kind), 100, 40, 2, nearestPeaks, nearestRatio, nearestAngle});
    // The whole set must match the nearest accepted value's set: every point, count and level.
    QCOMPARE(built.set, nearest.set);
    QCOMPARE(built.newHeight, nearest.newHeight);
    // No count may come out negative, whichever parameters go in.
    for (int count : built.set.counts)
        QVERIFY(count >= 0);
}

// Sizes and points far past any screen are clamped to the geometry's
// extent where they enter, so the arithmetic on them stays defined (the
// sanitizer build checks the "no overflow" part).
void TestOutline::extremeExtentsStayDefined_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The loop walks the kind values from bkRect to bkCross1 as ints, making two rows for each
    // value in that range.
    for (int kind = bkRect; kind <= bkCross1; ++kind) {
        QTest::addRow("kind %d, widest", kind) << kind << INT_MAX << INT_MAX;
        QTest::addRow("kind %d, negative", kind) << kind << INT_MIN << -5;
    }
}

void TestOutline::extremeExtentsStayDefined()
{
    QFETCH(int, kind);
    QFETCH(int, width);
    QFETCH(int, height);
    // The depth is INT_MAX, far deeper than any button, and the angle 1.0 is in radians.
    const TOutline built = BuildOutline({TIAButtonKind(kind), width, height, INT_MAX, 6, 0.5, 1.0});
    // A rounding deeper than the button reaches past it, but only by a few
    // extents: far from overflowing.
    for (const QPoint &p : built.set.points) {
        // The bound of 4 * kMaxExtent leaves room for rounding that reaches past the button while
        // staying far below int overflow.
        QVERIFY(std::abs(p.x()) <= 4 * kMaxExtent);
        QVERIFY(std::abs(p.y()) <= 4 * kMaxExtent);
    }
    // Only kinds that report a new height have one to check.
    if (built.newHeight)
        QVERIFY(*built.newHeight <= kMaxExtent);
}

void TestOutline::extremePlacementStaysDefined()
{
    // INT_MAX sides must be clamped to kMaxExtent before turning, so both give the same box.
    const QSize box = TurnedBox(INT_MAX, INT_MAX, 450);
    QCOMPARE(box, TurnedBox(kMaxExtent, kMaxExtent, 450));
    // Negative sizes turn into an empty box rather than a negative one.
    QCOMPARE(TurnedBox(-7, INT_MIN, 900), QSize(0, 0));
    // A huge button and a point at INT_MIN and INT_MAX must place exactly as their clamped values
    // do.
    const QPoint placed = TurnedPlacement(QPoint(0, 0), QSize(INT_MAX, INT_MAX),
                                          QPoint(INT_MIN, INT_MAX), 900, 900);
    QCOMPARE(placed, TurnedPlacement(QPoint(0, 0), QSize(kMaxExtent, kMaxExtent),
                                     QPoint(-kMaxExtent, kMaxExtent), 900, 900));
    const TOutsideResize r = OutsideResize(QSize(INT_MAX, INT_MAX), QSize(1, 1), 450);
    QVERIFY(r.window.width() <= kMaxExtent && r.window.height() <= kMaxExtent);
    QVERIFY(r.button.width() <= kMaxExtent && r.button.height() <= kMaxExtent);
    // The traced 10 by 10 box scaled to INT_MAX sides comes out clamped to kMaxExtent on both
    // axes.
    const TPolygonSet user = UserOutline(Set({{Rect(0, 0, 10, 10), 0}}), QRect(0, 0, 10, 10),
                                         INT_MAX, INT_MAX, 1);
    QCOMPARE(user.polygon(0), Rect(0, 0, kMaxExtent, kMaxExtent));

    // Results are clamped to plus or minus 2^30, NaN gives 0, and -2.5 goes to the even -2.
    QCOMPARE(RoundHalfEven(1e300), 1 << 30);
    QCOMPARE(RoundHalfEven(-1e300), -(1 << 30));
    QCOMPARE(RoundHalfEven(std::nan("")), 0);
    QCOMPARE(RoundHalfEven(-2.5), -2);
}

// The placement's activity is one value at a time, put back in order.
void TestOutline::placementActivityNests()
{
    // A fresh placement starts idle and not busy.
    TShapedPlacement p;
    QCOMPARE(p.Current(), TShapedPlacement::Activity::Idle);
    QVERIFY(!p.Busy());
    {
        // A Scope sets the activity for its lifetime and restores the previous one when it ends,
        // so nested scopes unwind in reverse order.
        const TShapedPlacement::Scope reshaping(p, TShapedPlacement::Activity::Reshaping);
        QVERIFY(p.Busy());
        {
            const TShapedPlacement::Scope placing(p, TShapedPlacement::Activity::PlacingWindow);
            QCOMPARE(p.Current(), TShapedPlacement::Activity::PlacingWindow);
        }
        QCOMPARE(p.Current(), TShapedPlacement::Activity::Reshaping);
    }
    QVERIFY(!p.Busy());

    // While loading, moves from outside are the form's; the button's own
    // are not, nor is the position it last gave itself.
    p.NoteMove(QPoint(3, 4), false);
    QCOMPARE(p.FormPosition(), std::optional<QPoint>(QPoint(3, 4)));
    {
        // A move noted while the window is being placed is not taken as the form's.
        const TShapedPlacement::Scope placing(p, TShapedPlacement::Activity::PlacingWindow);
        p.NoteMove(QPoint(9, 9), false);
    }
    QCOMPARE(p.FormPosition(), std::optional<QPoint>(QPoint(3, 4)));
    // After Placed, a position equal to the one the button gave itself is ignored, while a
    // different one is taken.
    p.Placed(QPoint(7, 7));
    p.NotePosition(QPoint(7, 7), false);
    QCOMPARE(p.FormPosition(), std::optional<QPoint>(QPoint(3, 4)));
    p.NotePosition(QPoint(8, 8), false);
    QCOMPARE(p.FormPosition(), std::optional<QPoint>(QPoint(8, 8)));
    // With the second argument true, the move is ignored and the form position stays (8, 8).
    p.NoteMove(QPoint(1, 1), true); // loaded: no longer noted
    QCOMPARE(p.FormPosition(), std::optional<QPoint>(QPoint(8, 8)));

    // The pending outline: none, the whole window, or a region; taken once.
    p.SetWindowSize(QSize(5, 6));
    // Setting the window size alone leaves nothing pending.
    QVERIFY(!p.HasPendingOutline());
    // nullopt means the whole window, and it still counts as pending.
    p.SetPendingOutline(std::nullopt);
    QVERIFY(p.HasPendingOutline());
    // The whole-window case resolves to a region the size of the window set above, 5 by 6.
    QCOMPARE(p.PendingOutlineOrWindow(), QRegion(0, 0, 5, 6));
    p.SetPendingOutline(QRegion(1, 1, 2, 2));
    QCOMPARE(p.PendingOutlineOrWindow(), QRegion(1, 1, 2, 2));
    // The outer optional says whether something was pending; the inner one holds a region, or
    // nullopt for the whole window. Taking it clears it.
    QCOMPARE(p.TakePendingOutline(), std::optional<std::optional<QRegion>>(QRegion(1, 1, 2, 2)));
    QVERIFY(!p.HasPendingOutline());
    p.SetTurn(450);
    // TakeTurn returns the turn and clears it, so a second call gives 0.
    QCOMPARE(p.TakeTurn(), 450);
    QCOMPARE(p.TakeTurn(), 0);
}

void TestOutline::shapeRegionsForTheOkButton()
{
    const TPolygonSet outline = BuildOutline({bkRoundRect, 44, 23, 1}).set;
    // The braced values start with depth 1 and dk3D, then give the button size, the angle in
    // tenths and the window size.
    const TShapeRegions r =
        BuildShapeRegions(outline, {1, dk3D, QSize(44, 23), 0, QSize(44, 23)});
    // The window region must be exactly the outline converted to a region.
    QCOMPARE(r.window, PolygonsToRegion(outline));
    QCOMPARE(r.window->boundingRect(), QRect(0, 0, 44, 23));
    // The corner radius of 2 cuts away the pixel at (0, 0).
    QVERIFY(!r.window->contains(QPoint(0, 0))); // rounded corner
    // The lit faces run along the top and left, the shaded along the others.
    QVERIFY(r.upUpper->contains(QPoint(20, 0)));
    QVERIFY(r.upUpper->contains(QPoint(0, 11)));
    QVERIFY(r.upDownner->contains(QPoint(20, 22)));
    QVERIFY(r.upDownner->contains(QPoint(43, 11)));
    // The focus outline lies D + 4 inside.
    QCOMPARE(r.selected->boundingRect(), QRect(5, 5, 34, 13));

    // Turned by 90 degrees in its 23 by 44 window.
    const TShapeRegions turned =
        BuildShapeRegions(outline, {1, dk3D, QSize(44, 23), 900, QSize(23, 44)});
    QCOMPARE(turned.window->boundingRect().size(), QSize(23, 44));
}

void TestOutline::normalizesAngles_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("normalized");
    // Results lie in (-1800, 1800]: 1900 loses 3600 and becomes -1700, -1800 maps to 1800, and
    // 7300 loses two full turns to become 100.
    QTest::newRow("1900") << 1900 << -1700;
    QTest::newRow("-1800") << -1800 << 1800;
    QTest::newRow("1800") << 1800 << 1800;
    QTest::newRow("-1799") << -1799 << -1799;
    QTest::newRow("7300") << 7300 << 100;
}

void TestOutline::normalizesAngles()
{
    QFETCH(int, angle);
    QFETCH(int, normalized);
    QCOMPARE(NormalizeAngle(angle), normalized);
}

void TestOutline::turnedBox_data()
{
    QTest::addColumn<QSize>("button");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("box");
    QTest::newRow("unturned") << QSize(44, 23) << 0 << QSize(44, 23);
    QTest::newRow("90 degrees") << QSize(44, 23) << 900 << QSize(23, 44);
    // 40 cos 45 + 20 sin 45 = 60 * 0.7071 = 42.4, which rounds to 42 on both sides.
    QTest::newRow("45 degrees") << QSize(40, 20) << 450 << QSize(42, 42);
    // A half turn keeps the unturned box.
    QTest::newRow("upside down") << QSize(44, 23) << 1800 << QSize(44, 23);
}

void TestOutline::turnedBox()
{
    QFETCH(QSize, button);
    QFETCH(int, angle);
    QFETCH(QSize, box);
    QCOMPARE(TurnedBox(button.width(), button.height(), angle), box);
}

void TestOutline::outsideResize_data()
{
    QTest::addColumn<QSize>("button");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("newButton");
    QTest::addColumn<QSize>("newWindow");
    QTest::newRow("unturned takes the size") << QSize(44, 23) << 0 << QSize(50, 30)
                                             << QSize(50, 30) << QSize(50, 30);
    // At 90 degrees the window is 30 by 60, so the button takes its sides swapped: 60 by 30.
    QTest::newRow("90 degrees swaps the sides") << QSize(44, 23) << 900 << QSize(30, 60)
                                                << QSize(60, 30) << QSize(30, 60);
    // At 45 degrees the button scales to the larger of the two ratios and
    // the window is fitted to it: 40 by 20 has a 42.4 box; 84 wide doubles.
    QTest::newRow("45 degrees scales") << QSize(40, 20) << 450 << QSize(84, 50)
                                       << QSize(79, 40) << QSize(84, 84);
}

void TestOutline::outsideResize()
{
    QFETCH(QSize, button);
    QFETCH(int, angle);
    QFETCH(QSize, window);
    QFETCH(QSize, newButton);
    QFETCH(QSize, newWindow);
    const TOutsideResize r = OutsideResize(window, button, angle);
    QCOMPARE(r.button, newButton);
    QCOMPARE(r.window, newWindow);
    // Only the 45 degree row asks for the window to be fitted.
    QCOMPARE(r.fitWindow, angle == 450);
}

void TestOutline::placementKeepsTheRotationPoint_data()
{
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Angles are in tenths of a degree, and some points lie outside the button.
    QTest::newRow("centre, quarter turn") << QSize(44, 23) << QPoint(22, 11) << 0 << 900;
    QTest::newRow("top left corner, quarter turn") << QSize(44, 23) << QPoint(0, 0) << 0 << 900;
    QTest::newRow("inside point, 30 degrees") << QSize(60, 30) << QPoint(5, 5) << 0 << 300;
    QTest::newRow("outside point, 45 to 135") << QSize(60, 30) << QPoint(80, -10) << 450 << 1350;
    QTest::newRow("back the other way") << QSize(60, 30) << QPoint(50, 20) << 600 << -300;
}

void TestOutline::placementKeepsTheRotationPoint()
{
    QFETCH(QSize, button);
    QFETCH(QPoint, point);
    QFETCH(int, from);
    QFETCH(int, to);

    // The window before the turn sits at (200, 150), sized to the button turned by from.
    const QRect before(QPoint(200, 150), TurnedBox(button.width(), button.height(), from));
    // The last argument is the change of angle, to - from.
    const QPoint placed = TurnedPlacement(before.topLeft(), button, point, to, to - from);
    const QRect after(placed, TurnedBox(button.width(), button.height(), to));
    // The chosen point must show in the same place on the parent before and after the turn.
    const QPointF was = OnParent(before, button, point, from);
    const QPointF is = OnParent(after, button, point, to);
    // Each of the four terms of the placement is rounded by itself.
    QVERIFY2(std::fabs(was.x() - is.x()) <= 2 && std::fabs(was.y() - is.y()) <= 2,
             qPrintable(QString("(%1, %2) moved to (%3, %4)")
                            .arg(was.x()).arg(was.y()).arg(is.x()).arg(is.y())));
}

// No QApplication is created, because nothing here needs widgets. The moc include that follows is
// needed because the Q_OBJECT class is declared inside this .cpp.
QTEST_APPLESS_MAIN(TestOutline)
#include "tst_decor_outline.moc"
