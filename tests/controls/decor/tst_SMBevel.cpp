// Render tests of the bevel: shapes in their colours, arrowheads, the
// caption, and the focus control's mnemonic.
#include "SMBevel.h"
#include "VclColor.h"
#include "../RenderProbe.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace SMBevel;

using namespace RenderProbe;

namespace {

// A pixel to look at and what it should show: 'h' highlight (TopColor),
// 's' shadow (BottomColor), 'f' window frame, 'k' black, 'b' untouched.
struct Probe
{
    // At is in the bevel's own coordinates, the same as the rendered image's pixels.
    QPoint At;
    char Expect;
};


// Any letter other than h, s, f or k, including 'b', maps to RenderProbe's Background, which is
// the colour images are filled with before painting.
QRgb Expected(char c)
{
    switch (c) {
    case 'h':
        return ColorToQColor(clBtnHighlight).rgb();
    case 's':
        return ColorToQColor(clBtnShadow).rgb();
    case 'f':
        return ColorToQColor(clWindowFrame).rgb();
    case 'k':
        return qRgb(0, 0, 0);
    default:
        return Background.rgb();
    }
}

} // namespace

// This registration lets a list of probes be a QTest column.
Q_DECLARE_METATYPE(QVector<Probe>)

class TestSMBevel : public QObject
{
    Q_OBJECT

private slots:
    // The palette is pinned to fixed values before any rendering. This keeps light, dark and
    // shadow apart from one another and from black window text, which the caption tests search for
    // as ink.
    void initTestCase();
    void defaults();
    void bevelWidthRefusesBelowOne_data();
    void bevelWidthRefusesBelowOne();
    void shapes_data();
    void shapes();
    void roundRectWithoutColourShowsParent();
    void ampersandIsShown();
    void captionPlacement_data();
    void captionPlacement();
    void longCaptionWraps();
    void disabledCaptionIsEmbossed();
    void focusControlIsForgottenWhenDestroyed();
    void mnemonicMovesFocus();
};

void TestSMBevel::initTestCase()
{
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Light, QColor(0xF8, 0xF8, 0xF0));
    pal.setColor(QPalette::Dark, QColor(0x78, 0x78, 0x80));
    pal.setColor(QPalette::Shadow, QColor(0x30, 0x30, 0x38));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    QApplication::setPalette(pal);
}

// RoundRectFillColor 0 is black, which is what the "round rect filled black" row sees with the
// default left in place.
void TestSMBevel::defaults()
{
    TSMBevel bevel;
    QCOMPARE(bevel.size(), QSize(50, 50));
    QCOMPARE(bevel.Shape(), mbsBox);
    QCOMPARE(bevel.Style(), mbsLowered);
    QCOMPARE(bevel.Arrow(), smaFinish);
    QCOMPARE(bevel.ArrowType(), atSolid);
    QCOMPARE(bevel.ArrowAngle(), 25);
    QCOMPARE(bevel.ArrowLength(), 15);
    QCOMPARE(bevel.Alignment(), taCenter);
    QCOMPARE(bevel.Layout(), tlTop);
    QCOMPARE(bevel.BevelWidth(), 1);
    QCOMPARE(bevel.PenStyle(), psSolid);
    QCOMPARE(bevel.TopColor(), clBtnHighlight);
    QCOMPARE(bevel.BottomColor(), clBtnShadow);
    QCOMPARE(bevel.RoundRectFillColor(), quint32(0));
    QCOMPARE(bevel.FocusControl(), nullptr);
}

void TestSMBevel::bevelWidthRefusesBelowOne_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("kept");
    QTest::newRow("zero") << 0 << 3;
    QTest::newRow("negative") << -2 << 3;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("wider") << 5 << 5;
}

void TestSMBevel::bevelWidthRefusesBelowOne()
{
    QFETCH(int, value);
    QFETCH(int, kept);
    TSMBevel bevel;
    // Setting 3 first lets a refused value be told apart from the default width of 1. Values below
    // 1 leave the width unchanged.
    bevel.SetBevelWidth(3);
    bevel.SetBevelWidth(value);
    QCOMPARE(bevel.BevelWidth(), kept);
}

// Lowered boxes put shadow on the top and left and highlight on the bottom and right. The far
// corners (49, 0) and (0, 49) take the second colour, as in the geometry rasters. Raised swaps the
// two colours, and mbsNone draws both in the window frame colour.
void TestSMBevel::shapes_data()
{
    QTest::addColumn<TSMBevelShape>("shape");
    QTest::addColumn<TSMBevelStyle>("style");
    QTest::addColumn<TSMArrow>("arrow");
    QTest::addColumn<TSMArrowType>("arrowType");
    QTest::addColumn<int>("bw");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QVector<Probe>>("probes");

    const QSize sq(50, 50), strip(100, 20);
    QTest::newRow("box lowered") << mbsBox << mbsLowered << smaNone << atSolid << 1 << sq
                                 << QVector<Probe>{{{0, 0}, 's'},  {{48, 0}, 's'},  {{0, 48}, 's'}, {{49, 0}, 'h'},
                                                   {{0, 49}, 'h'}, {{49, 49}, 'h'}, {{1, 1}, 'b'},  {{25, 25}, 'b'}};
    QTest::newRow("box raised") << mbsBox << mbsRaised << smaNone << atSolid << 1 << sq
                                << QVector<Probe>{{{0, 0}, 'h'}, {{49, 49}, 's'}, {{1, 1}, 'b'}};
    QTest::newRow("box without style") << mbsBox << mbsNone << smaNone << atSolid << 1 << sq
                                       << QVector<Probe>{{{0, 0}, 'f'}, {{49, 49}, 'f'}};
    // With width 2 the outer two rings are shadow over highlight and the inner two are reversed,
    // so (2, 2) is highlight and (47, 47) is shadow.
    QTest::newRow("box in, two rings") << mbsBoxIn << mbsLowered << smaNone << atSolid << 2 << sq
                                       << QVector<Probe>{{{0, 0}, 's'},   {{1, 1}, 's'},   {{49, 49}, 'h'},
                                                         {{48, 48}, 'h'}, {{2, 2}, 'h'},   {{3, 3}, 'h'},
                                                         {{47, 47}, 's'}, {{46, 46}, 's'}, {{4, 4}, 'b'}};
    QTest::newRow("frame") << mbsFrame << mbsLowered << smaNone << atSolid << 1 << sq
                           << QVector<Probe>{{{0, 0}, 'h'},   {{1, 1}, 's'},  {{49, 49}, 's'},
                                             {{48, 48}, 'h'}, {{48, 1}, 'h'}, {{2, 2}, 'b'}};
    QTest::newRow("top line") << mbsTopLine << mbsLowered << smaNone << atSolid << 1 << strip
                              << QVector<Probe>{{{50, 0}, 's'}, {{50, 1}, 'h'}, {{50, 2}, 'b'}};
    // The bands match PenBand: width 3 at y 1 and 4 covers rows 0 to 2 in shadow and 3 to 5 in
    // highlight.
    QTest::newRow("top line width 3") << mbsTopLine << mbsLowered << smaNone << atSolid << 3 << strip
                                      << QVector<Probe>{{{50, 0}, 's'}, {{50, 2}, 's'}, {{50, 3}, 'h'},
                                                        {{50, 5}, 'h'}, {{50, 6}, 'b'}};
    // Moved 3 down for the arrow, whose filled head covers the lines' right end.
    QTest::newRow("top line with arrow") << mbsTopLine << mbsLowered << smaFinish << atSolid << 1 << strip
                                         << QVector<Probe>{{{10, 2}, 'b'}, {{10, 3}, 's'}, {{10, 4}, 'h'},
                                                           {{10, 5}, 'b'}, {{92, 3}, 'h'}, {{95, 4}, 'h'},
                                                           {{95, 1}, 'b'}, {{85, 1}, 's'}};
    // Tip at (0, 3), barbs at (15, 0) and (15, 6): outlined, or filled in the second colour.
    QTest::newRow("top line, outline arrow at the start")
        << mbsTopLine << mbsLowered << smaStart << atOutline << 1 << strip
        << QVector<Probe>{{{12, 2}, 'b'}, {{12, 5}, 's'}, {{50, 3}, 's'}, {{50, 4}, 'h'}};
    QTest::newRow("top line, solid arrow at the start")
        << mbsTopLine << mbsLowered << smaStart << atSolid << 1 << strip
        << QVector<Probe>{{{12, 2}, 'h'}, {{12, 5}, 's'}};
    QTest::newRow("bottom line") << mbsBottomLine << mbsLowered << smaNone << atSolid << 1 << strip
                                 << QVector<Probe>{{{50, 19}, 's'}, {{50, 18}, 'b'}};
    QTest::newRow("left line with arrow") << mbsLeftLine << mbsLowered << smaFinish << atSolid << 1 << QSize(20, 60)
                                          << QVector<Probe>{{{3, 10}, 's'}, {{4, 10}, 'h'}, {{2, 10}, 'b'},
                                                            {{5, 10}, 'b'}};
    // On a 20-wide control the lines sit at x 17 and 19. Width-2 bands then cover 16 to 17 in
    // shadow and 18 to 19 in highlight, leaving 15 untouched.
    QTest::newRow("right line width 2") << mbsRightLine << mbsLowered << smaNone << atSolid << 2 << QSize(20, 60)
                                        << QVector<Probe>{{{15, 30}, 'b'}, {{16, 30}, 's'}, {{17, 30}, 's'},
                                                          {{18, 30}, 'h'}, {{19, 30}, 'h'}};
    // 100 by 40: a 40 by 40 square from x = 30 to 69.
    QTest::newRow("square") << mbsSquare << mbsLowered << smaNone << atSolid << 1 << QSize(100, 40)
                            << QVector<Probe>{{{30, 0}, 'h'},  {{31, 1}, 's'},  {{69, 39}, 's'}, {{68, 38}, 'h'},
                                              {{29, 20}, 'b'}, {{70, 20}, 'b'}, {{50, 20}, 'b'}, {{30, 39}, 'b'}};
    // (30, 15) is the black interior, (30, 0) and (59, 15) lie on the outline, and the corner (0,
    // 0) falls outside the rounding.
    QTest::newRow("round rect filled black") << mbsRoundRect << mbsLowered << smaFinish << atSolid << 1 << QSize(60, 30)
                                             << QVector<Probe>{{{30, 15}, 'k'}, {{30, 0}, 's'}, {{59, 15}, 's'},
                                                               {{0, 0}, 'b'}};
    QTest::newRow("triangle") << mbsTriangle << mbsLowered << smaNone << atSolid << 1 << QSize(60, 48)
                              << QVector<Probe>{{{29, 1}, 's'}, {{30, 47}, 's'}, {{29, 30}, 'b'}};
    // (10, 20) lies left of the centred square, which starts at (100 - 40) / 2 = 30.
    QTest::newRow("round square outline only")
        << mbsRoundSquare << mbsLowered << smaNone << atSolid << 1 << QSize(100, 40)
                                               << QVector<Probe>{{{50, 0}, 's'}, {{50, 20}, 'b'}, {{10, 20}, 'b'}};
    QTest::newRow("ellipse outline only") << mbsEllipse << mbsLowered << smaNone << atSolid << 1 << QSize(60, 40)
                                          << QVector<Probe>{{{30, 0}, 's'}, {{30, 20}, 'b'}};
}

void TestSMBevel::shapes()
{
    QFETCH(TSMBevelShape, shape);
    QFETCH(TSMBevelStyle, style);
    QFETCH(TSMArrow, arrow);
    QFETCH(TSMArrowType, arrowType);
    QFETCH(int, bw);
    QFETCH(QSize, size);
    QFETCH(QVector<Probe>, probes);

    TSMBevel bevel;
    bevel.resize(size);
    bevel.SetShape(shape);
    bevel.SetStyle(style);
    bevel.SetArrow(arrow);
    bevel.SetBevelWidth(bw);
    bevel.SetArrowType(arrowType);
    const QImage image = Render(bevel);
    for (const Probe &probe : probes) {
        const QRgb actual = image.pixel(probe.At);
        // The message gives the coordinates, the expected letter and the actual colour as six hex
        // digits. Alpha is masked off by & 0xFFFFFF.
        if (actual != Expected(probe.Expect))
            QFAIL(qPrintable(QString("(%1, %2) should be '%3' but is #%4")
                                 .arg(probe.At.x())
                                 .arg(probe.At.y())
                                 .arg(probe.Expect)
                                 .arg(actual & 0xFFFFFF, 6, 16, QChar('0'))));
    }
}

// The bevel is a child so that the parent's autofilled window colour is what shows through. Parent
// pixel (40, 20) is the bevel's centre (30, 15), and (40, 5) is its top edge (30, 0), where the
// outline is drawn in shadow.
void TestSMBevel::roundRectWithoutColourShowsParent()
{
    QWidget parent;
    parent.resize(80, 40);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(10, 20, 30));
    parent.setPalette(pal);
    auto *bevel = new TSMBevel(&parent);
    bevel->setGeometry(10, 5, 60, 30);
    bevel->SetShape(mbsRoundRect);
    bevel->SetRoundRectFillColor(clNone);

    // Filling first with Background means any pixel neither widget paints has a known value.
    QImage image(parent.size(), QImage::Format_ARGB32);
    image.fill(Background);
    parent.render(&image);
    QCOMPARE(image.pixel(40, 20), qRgb(10, 20, 30));
    QCOMPARE(image.pixel(40, 5), Expected('s'));

    // 0x00FF00 is green whether it is read as $BBGGRR or as RGB.
    bevel->SetRoundRectFillColor(0x00FF00); // $BBGGRR: green
    image.fill(Background);
    parent.render(&image);
    QCOMPARE(image.pixel(40, 20), qRgb(0, 255, 0));
}

// The ampersand in "A&B" is drawn as a character, so its ink must add more than 3 pixels of width
// over "AB".
void TestSMBevel::ampersandIsShown()
{
    auto inkWidth = [](const QString &caption) {
        TSMBevel bevel;
        bevel.resize(120, 30);
        // A top line with no arrow is drawn only in the two bevel colours. The caption's pixels
        // are then the only black ink, and Ink gives the bounding rect of pixels of that colour.
        bevel.SetShape(mbsTopLine);
        bevel.SetArrow(smaNone);
        bevel.setFont(CrispFont(13));
        bevel.SetCaption(caption);
        return Ink(Render(bevel), qRgb(0, 0, 0)).width();
    };
    QVERIFY(inkWidth("AB") > 0);
    QVERIFY2(inkWidth("A&B") > inkWidth("AB") + 3, "the ampersand takes its own room");
}

// Alignment sets the caption's horizontal position and Layout its vertical one.
void TestSMBevel::captionPlacement_data()
{
    QTest::addColumn<TAlignment>("alignment");
    QTest::addColumn<TTextLayout>("layout");
    QTest::addColumn<int>("centreX");
    QTest::addColumn<int>("centreY");

    // 120 by 60, a caption about 15 wide and 13 high. -1: near the leading
    // edge, 1: near the trailing edge, 0: centred.
    QTest::newRow("centre top") << taCenter << tlTop << 0 << -1;
    QTest::newRow("left centre") << taLeftJustify << tlCenter << -1 << 0;
    QTest::newRow("right bottom") << taRightJustify << tlBottom << 1 << 1;
}

void TestSMBevel::captionPlacement()
{
    QFETCH(TAlignment, alignment);
    QFETCH(TTextLayout, layout);
    QFETCH(int, centreX);
    QFETCH(int, centreY);

    TSMBevel bevel;
    bevel.resize(120, 60);
    bevel.SetShape(mbsTopLine);
    bevel.SetArrow(smaNone);
    bevel.setFont(CrispFont(13));
    bevel.SetCaption("Xy");
    bevel.SetAlignment(alignment);
    bevel.SetLayout(layout);
    const QRect ink = Ink(Render(bevel), qRgb(0, 0, 0));
    QVERIFY(!ink.isEmpty());

    // -1 means the ink starts within 6 pixels of the first edge, and 1 means it ends within 6
    // pixels of the last. 0 means its midpoint is within 4 pixels of the middle: ink from 52 to 67
    // has midpoint 59, against 120 / 2 = 60.
    auto near = [](int edgeFirst, int edgeLast, int size, int where) {
        switch (where) {
        case -1:
            return edgeFirst < 6;
        case 1:
            return edgeLast > size - 6;
        default:
            return qAbs((edgeFirst + edgeLast) / 2 - size / 2) <= 4;
        }
    };
    // On failure the message carries the ink's left or top edge.
    QVERIFY2(near(ink.left(), ink.right(), 120, centreX), qPrintable(QString::number(ink.left())));
    QVERIFY2(near(ink.top(), ink.bottom(), 60, centreY), qPrintable(QString::number(ink.top())));
}

void TestSMBevel::longCaptionWraps()
{
    TSMBevel bevel;
    bevel.resize(60, 80);
    bevel.SetShape(mbsTopLine);
    bevel.SetArrow(smaNone);
    bevel.setFont(CrispFont(13));
    bevel.SetCaption("one two three four");
    const QRect ink = Ink(Render(bevel), qRgb(0, 0, 0));
    // Ink taller than two font lines shows the caption was broken across at least three lines.
    // Staying left of x = 60 shows no line ran past the bevel.
    QVERIFY(ink.height() > 2 * QFontMetrics(CrispFont(13)).height());
    QVERIFY(ink.right() < 60);
}

// The default box shape is kept, so the inner rect leaves out its edge rings. The enabled render
// marks the caption's black pixels. The disabled render must show shadow on each of those pixels,
// and highlight one pixel down and to the right wherever that pixel is not text itself.
void TestSMBevel::disabledCaptionIsEmbossed()
{
    auto render = [](bool enabled) {
        TSMBevel bevel;
        bevel.resize(120, 60);
        bevel.setFont(CrispFont(13));
        bevel.SetLayout(tlCenter);
        bevel.SetCaption("Emboss");
        bevel.setEnabled(enabled);
        return Render(bevel);
    };
    const QImage plain = render(true);
    const QImage embossed = render(false);
    const QRect inner(2, 2, 116, 56); // clear of the box's edges

    QSet<QPoint> text;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (plain.pixel(x, y) == qRgb(0, 0, 0))
                text.insert(QPoint(x, y));
    // This guards against an empty caption passing both loops vacuously.
    QVERIFY(text.size() > 20);
    // Shadow where the text is, highlight one pixel down and right of it.
    for (const QPoint &p : text)
        QCOMPARE(embossed.pixel(p), Expected('s'));
    for (const QPoint &p : text) {
        const QPoint below = p + QPoint(1, 1);
        if (!text.contains(below))
            QCOMPARE(embossed.pixel(below), Expected('h'));
    }
}

// Deleting the control must clear the bevel's reference, so FocusControl returns nullptr rather
// than the destroyed widget.
void TestSMBevel::focusControlIsForgottenWhenDestroyed()
{
    TSMBevel bevel;
    auto *edit = new QLineEdit;
    bevel.SetFocusControl(edit);
    QCOMPARE(bevel.FocusControl(), edit);
    delete edit;
    QCOMPARE(bevel.FocusControl(), nullptr);
}

void TestSMBevel::mnemonicMovesFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit;
    auto *target = new QLineEdit;
    auto *bevel = new TSMBevel;
    bevel->SetCaption("&Name");
    bevel->SetFocusControl(target);
    layout->addWidget(other);
    layout->addWidget(bevel);
    layout->addWidget(target);
    // Key events only reach shortcuts in a shown, active window. The test waits until the window
    // manager has activated it.
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // QTRY_VERIFY keeps spinning the event loop until focus has settled on the first edit.
    QTRY_VERIFY(other->hasFocus());

    // Only the caption's own key reaches the focus control.
    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
    QVERIFY(other->hasFocus());
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    QVERIFY(target->hasFocus());

    // Focus goes back to the first edit so that a wrongly handled Alt+N would show as moved focus.
    // A disabled bevel must not act on its mnemonic.
    other->setFocus();
    bevel->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    QVERIFY(other->hasFocus());
}

// QTEST_MAIN builds a QApplication, which the widgets, palette and key events need.
QTEST_MAIN(TestSMBevel)
#include "tst_SMBevel.moc"

