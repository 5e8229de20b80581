// The aero speed button: glyph strip and state images, shared image lists,
// the classic paint, the press and group state machine, accelerators and
// the action link.
#include "AeroButtons.h"
#include "VclColor.h"
#include "../RenderProbe.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace Buttons;

using namespace RenderProbe;

namespace {

// Olive is the colour every test glyph uses for its transparent pixels; a new button's glyph takes
// it as its transparent colour.
const QColor Olive(128, 128, 0);
const QColor Blue(0, 0, 255);

// Rendered pixels are compared as QRgb, so each system colour constant goes through ColorToQColor
// first.
QRgb System(quint32 color)
{
    return ColorToQColor(color).rgb();
}

// A strip of square images on olive, the colour that becomes transparent;
// each image holds an 8 by 8 block of its colour at (4, 4).
QImage Strip(const QVector<QColor> &blocks, int side = 16)
{
    // The strip is side * count wide: two blocks of side 16 give 32 by 16, with block i filling
    // (16 * i + 4, 4) to (16 * i + 11, 11).
    QImage strip(side * blocks.size(), side, QImage::Format_RGB32);
    strip.fill(Olive);
    QPainter p(&strip);
    for (int i = 0; i < blocks.size(); ++i)
        p.fillRect(i * side + 4, 4, 8, 8, blocks[i]);
    return strip;
}

// A 16 by 16 blue glyph whose bottom-left pixel alone is transparent.
QImage FullGlyph()
{
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Blue);
    // Pixel (0, 15) is the only transparent one, so a render shows where the glyph's bottom-left
    // corner lies.
    glyph.setPixelColor(0, 15, Olive);
    return glyph;
}

// Press and release may be at different points, so the tests can release outside the button.
void Click(QWidget *w, const QPoint &press, const QPoint &release)
{
    QTest::mousePress(w, Qt::LeftButton, {}, press);
    QTest::mouseRelease(w, Qt::LeftButton, {}, release);
}

// Each palette role gets its own colour, so light, shadow and face pixels can be told apart in
// renders; initTestCase installs it for every test.
QPalette DistinctPalette()
{
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Button, QColor(0xC8, 0xC8, 0xD0));
    pal.setColor(QPalette::Light, QColor(0xF8, 0xF8, 0xF0));
    pal.setColor(QPalette::Midlight, QColor(0xE0, 0xE0, 0xD8));
    pal.setColor(QPalette::Dark, QColor(0x78, 0x78, 0x80));
    pal.setColor(QPalette::Shadow, QColor(0x30, 0x30, 0x38));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    return pal;
}

} // namespace

class TestAeroSpeedButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void newButtonDefaults();
    void outOfRangeValuesAreRefused();
    void glyphStripCounts_data();
    void glyphStripCounts();
    void newButtonPlacesGlyphAt4_3();
    void pressMovesCaptionNotGlyph();
    void hideBorderWhenDown_data();
    void hideBorderWhenDown();
    void pressedTwoImageStripShowsUpImage();
    void disabledImageOfAStrip_data();
    void disabledImageOfAStrip();
    void disabledSingleImageIsEmbossed();
    void paletteChangeRemakesImages();
    void glyphListReusesSlots();
    void glyphListsAreSharedBySize();
    void releasePosition_data();
    void releasePosition();
    void dragOutAndBack();
    void buttonWithoutGroupNeverStaysDown();
    void latchingReleasesTheOthers();
    void clickOnLatched_data();
    void clickOnLatched();
    void disabledAndReenabled();
    void doubleClickOnlyWhenLatched();
    void acceleratorClicks();
    void actionLink();
    void accessiblePress();
};

void TestAeroSpeedButton::initTestCase()
{
    QApplication::setPalette(DistinctPalette());
}

void TestAeroSpeedButton::init()
{
    // Every earlier test must have freed all its glyph objects, since the shared cache is expected
    // to be gone between tests.
    QCOMPARE(SharedGlyphCache(), nullptr); // every test starts without glyph objects
}

void TestAeroSpeedButton::newButtonDefaults()
{
    TAeroSpeedButton b;
    // A new button is 23 by 22, flat and transparent, in group 0 and up, with margin -1 and one
    // glyph.
    QCOMPARE(b.size(), QSize(23, 22));
    QVERIFY(b.Flat());
    QVERIFY(b.Transparent());
    QVERIFY(!b.HideBorderWhenDown());
    QCOMPARE(b.GroupIndex(), 0);
    QVERIFY(!b.Down());
    QVERIFY(!b.AllowAllUp());
    QCOMPARE(b.Layout(), blGlyphLeft);
    QCOMPARE(b.Margin(), -1);
    QCOMPARE(b.Spacing(), 4);
    QCOMPARE(b.NumGlyphs(), 1);
    QCOMPARE(b.Color(), clBtnFace);
    QVERIFY(b.Caption().isEmpty());
    QVERIFY(b.Glyph().isNull());
    QCOMPARE(b.State(), bsUp);
    QCOMPARE(b.ButtonGlyph().TransparentColor(), Olive.rgba());
}

void TestAeroSpeedButton::outOfRangeValuesAreRefused()
{
    TAeroSpeedButton b;
    // -2 is refused and the margin stays -1; 0 is accepted.
    b.SetMargin(-2);
    QCOMPARE(b.Margin(), -1);
    b.SetMargin(0);
    QCOMPARE(b.Margin(), 0);
    b.SetNumGlyphs(5);
    // Five glyphs become four, then 0 and -1 are refused and the count stays at four.
    QCOMPARE(b.NumGlyphs(), 4);
    b.SetNumGlyphs(0);
    QCOMPARE(b.NumGlyphs(), 4);
    b.SetNumGlyphs(-1);
    QCOMPARE(b.NumGlyphs(), 4);
}

void TestAeroSpeedButton::glyphStripCounts_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // The count follows the strip when its width is a whole multiple of its height: 64 by 16 holds
    // four square images, 80 by 16 would hold five and falls back to one, while 40 by 16 keeps the
    // count set before.
    QTest::newRow("64 by 16") << QSize(64, 16) << 1 << 4;
    QTest::newRow("80 by 16, five is too many") << QSize(80, 16) << 2 << 1;
    QTest::newRow("40 by 16 is no multiple") << QSize(40, 16) << 2 << 2;
    QTest::newRow("32 by 16") << QSize(32, 16) << 1 << 2;
    QTest::newRow("16 by 16") << QSize(16, 16) << 3 << 1;
}

void TestAeroSpeedButton::glyphStripCounts()
{
    QFETCH(QSize, size);
    QFETCH(int, before);
    QFETCH(int, after);
    TAeroSpeedButton b;
    b.SetNumGlyphs(before);
    QImage strip(size, QImage::Format_RGB32);
    strip.fill(Blue);
    b.SetGlyph(strip);
    QCOMPARE(b.NumGlyphs(), after);
    // Each image is the strip's width divided by the final count, so 40 by 16 with two images
    // gives 20 by 16.
    QCOMPARE(b.ButtonGlyph().ImageSize(), QSize(size.width() / after, size.height()));
}

void TestAeroSpeedButton::newButtonPlacesGlyphAt4_3()
{
    // Flat at rest: the paint rectangle shrinks to (1, 1, 22, 21), no caption
    // means no spacing, and the margin is (21 - 16 + 1) / 2 = 3.
    TAeroSpeedButton b;
    b.SetGlyph(FullGlyph());
    const QImage image = Render(b);
    // The blue ink is exactly the glyph from (4, 3), 16 by 16.
    QCOMPARE(Ink(image, Blue.rgb()), QRect(4, 3, 16, 16));
    // (4, 18) is the glyph's bottom-left pixel, 3 + 15 rows down; being olive it shows the
    // background.
    QCOMPARE(image.pixel(4, 18), Background.rgb()); // the transparent corner
    // The corners outside the glyph show the background, so a flat transparent button at rest
    // draws no border.
    QCOMPARE(image.pixel(0, 0), Background.rgb());
    QCOMPARE(image.pixel(22, 21), Background.rgb());
}

void TestAeroSpeedButton::pressMovesCaptionNotGlyph()
{
    TAeroSpeedButton b;
    b.resize(80, 24);
    b.setFont(CrispFont(12));
    b.SetCaption("Go");
    b.SetGlyph(Strip({Blue}));
    const QImage up = Render(b);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(b.State(), bsDown);
    const QImage down = Render(b);

    const QRect textUp = Ink(up, qRgb(0, 0, 0));
    QVERIFY(!textUp.isEmpty());
    // Pressing shifts the caption one pixel right and down, while the blue glyph stays where it
    // was.
    QCOMPARE(Ink(down, qRgb(0, 0, 0)), textUp.translated(1, 1));
    QCOMPARE(Ink(down, Blue.rgb()), Ink(up, Blue.rgb()));
    // A pressed flat button shows a sunken edge.
    QCOMPARE(down.pixel(40, 0), System(clBtnShadow));
    // Bottom-right of the pressed edge is the highlight colour, the other half of the sunken look.
    QCOMPARE(down.pixel(40, 23), System(clBtnHighlight));
}

void TestAeroSpeedButton::hideBorderWhenDown_data()
{
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QRgb>("edge");
    QTest::newRow("border kept") << false << System(clBtnShadow);
    // 0x00FF00 is green in $BBGGRR, so a hidden border leaves the button colour on the edge
    // pixels.
    QTest::newRow("border hidden") << true << qRgb(0, 255, 0);
}

void TestAeroSpeedButton::hideBorderWhenDown()
{
    QFETCH(bool, hide);
    QFETCH(QRgb, edge);
    QWidget parent;
    auto *b = new TAeroSpeedButton(&parent);
    b->SetColor(0x00FF00); // $BBGGRR: green
    b->SetHideBorderWhenDown(hide);
    b->SetGroupIndex(1);
    // A button in a group can stay down; SetDown makes it latched, which State reports as
    // bsExclusive.
    b->SetDown(true);
    QCOMPARE(b->State(), bsExclusive);
    const QImage image = Render(*b);
    QCOMPARE(image.pixel(0, 10), edge);
    QCOMPARE(image.pixel(10, 0), edge);
    // One pixel inside the edge is the button colour in both cases.
    QCOMPARE(image.pixel(1, 10), qRgb(0, 255, 0));
}

void TestAeroSpeedButton::pressedTwoImageStripShowsUpImage()
{
    TAeroSpeedButton b;
    b.SetGlyph(Strip({Blue, Qt::red}));
    TButtonGlyph &glyph = b.ButtonGlyph();
    // With two images the strip has no separate down image, so the down state reuses the up one.
    QCOMPARE(glyph.CreateButtonGlyph(bsDown), glyph.CreateButtonGlyph(bsUp));
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
    // The glyph's blue block sits at (4, 3) + (4, 4) = (8, 7); pressing does not move it.
    QCOMPARE(Ink(Render(b), Blue.rgb()), QRect(8, 7, 8, 8));

    b.SetGlyph(Strip({Blue, Qt::red, Qt::magenta}));
    QCOMPARE(b.NumGlyphs(), 3);
    QVERIFY(glyph.CreateButtonGlyph(bsDown) != glyph.CreateButtonGlyph(bsUp));
    // With three images the third is the down image, so the pressed render shows its magenta block
    // in the same place.
    QCOMPARE(Ink(Render(b), QColor(Qt::magenta).rgb()), QRect(8, 7, 8, 8));
}

void TestAeroSpeedButton::disabledImageOfAStrip_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QRgb>("transparentArea");
    QTest::newRow("opaque: on the button face") << false << System(clBtnFace);
    QTest::newRow("transparent: the parent shows") << true << Background.rgb();
}

void TestAeroSpeedButton::disabledImageOfAStrip()
{
    QFETCH(bool, transparent);
    QFETCH(QRgb, transparentArea);

    // Second image: white, grey and red blocks on the transparent olive.
    QImage strip = Strip({Blue, Olive});
    {
        // White, grey and red blocks go into the second image, at (18, 2), (24, 2) and (18, 8) of
        // the strip.
        QPainter p(&strip);
        p.fillRect(16 + 2, 2, 4, 4, Qt::white);
        p.fillRect(16 + 8, 2, 4, 4, QColor(128, 128, 128));
        p.fillRect(16 + 2, 8, 4, 4, Qt::red);
    }
    TAeroSpeedButton b;
    b.SetGlyph(strip);
    b.SetTransparent(transparent);
    b.setEnabled(false);
    const QImage image = Render(b);
    // The second image of the strip is used while disabled.
    QCOMPARE(b.State(), bsDisabled);
    const QPoint at(4, 3);
    // Relative to the glyph origin, white becomes the highlight colour and grey the shadow colour,
    // while red is drawn unchanged.
    QCOMPARE(image.pixel(at + QPoint(3, 3)), System(clBtnHighlight));
    QCOMPARE(image.pixel(at + QPoint(9, 3)), System(clBtnShadow));
    QCOMPARE(image.pixel(at + QPoint(3, 9)), qRgb(255, 0, 0));
    // (13, 13) is olive in the second image, so it shows the button face when opaque and the
    // parent's background when transparent.
    QCOMPARE(image.pixel(at + QPoint(13, 13)), transparentArea);
}

void TestAeroSpeedButton::disabledSingleImageIsEmbossed()
{
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(Olive);
    {
        QPainter p(&glyph);
        // Black fills (4, 4) to (7, 5) and blue fills (4, 10) to (7, 11); the rest is transparent
        // olive.
        p.fillRect(4, 4, 4, 2, Qt::black);
        p.fillRect(4, 10, 4, 2, Blue);
    }
    TAeroSpeedButton b;
    b.SetGlyph(glyph);
    b.setEnabled(false);
    const QImage image = Render(b);
    const QPoint at(4, 3);
    // Black in shadow, a highlight copy one pixel right and down, every other
    // colour gone.
    QCOMPARE(image.pixel(at + QPoint(4, 4)), System(clBtnShadow));
    // The black block turns to shadow, and its highlight copy covers (5, 5) to (8, 6), so (8, 5),
    // (5, 6) and (8, 6) are highlight.
    QCOMPARE(image.pixel(at + QPoint(7, 5)), System(clBtnShadow));
    QCOMPARE(image.pixel(at + QPoint(8, 5)), System(clBtnHighlight));
    QCOMPARE(image.pixel(at + QPoint(5, 6)), System(clBtnHighlight));
    QCOMPARE(image.pixel(at + QPoint(8, 6)), System(clBtnHighlight));
    // (4, 6) is outside both copies and (5, 10) was blue, so both show the background.
    QCOMPARE(image.pixel(at + QPoint(4, 6)), Background.rgb());
    QCOMPARE(image.pixel(at + QPoint(5, 10)), Background.rgb());
}

void TestAeroSpeedButton::paletteChangeRemakesImages()
{
    TAeroSpeedButton b;
    b.SetGlyph(Strip({Blue, Qt::white}));
    b.setEnabled(false);
    // The second image's white block, at (8, 7) in the render, is drawn in clBtnHighlight.
    QCOMPARE(Render(b).pixel(8, 7), System(clBtnHighlight));

    QPalette pal = DistinctPalette();
    pal.setColor(QPalette::Light, QColor(0xFF, 0xEE, 0xDD));
    QApplication::setPalette(pal);
    // The application sends this to every widget once its event loop runs.
    QEvent notice(QEvent::ApplicationPaletteChange);
    // The palette notice is sent straight to the button so it rebuilds its images before the next
    // render.
    QCoreApplication::sendEvent(&b, &notice);
    const QRgb seen = Render(b).pixel(8, 7);
    // The palette is restored before the compare, so a failure cannot leave it changed for later
    // tests.
    QApplication::setPalette(DistinctPalette());
    // The rebuilt disabled image takes the new Light colour of the palette.
    QCOMPARE(seen, qRgb(0xFF, 0xEE, 0xDD));
}

void TestAeroSpeedButton::glyphListReusesSlots()
{
    TGlyphList list(4, 4);
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Blue);
    image.setPixelColor(0, 3, Olive);
    // Slots are handed out in order from 0, and the olive pixel of each masked image becomes fully
    // transparent.
    QCOMPARE(list.AddMasked(image, Olive.rgba()), 0);
    QCOMPARE(list.AddMasked(image, Olive.rgba()), 1);
    QCOMPARE(list.AddMasked(image, Olive.rgba()), 2);
    QCOMPARE(qAlpha(list.Image(0).pixel(0, 3)), 0);
    QCOMPARE(list.Image(0).pixel(1, 3), Blue.rgba());

    list.Delete(1);
    list.Delete(1); // already free
    // The second Delete of slot 1 changes nothing, so two images remain.
    QCOMPARE(list.Count(), 2);
    // The free slot 1 is reused before the list grows, so capacity stays 3 until the next add
    // takes slot 3.
    QCOMPARE(list.AddMasked(image, Olive.rgba()), 1);
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Capacity(), 3);
    QCOMPARE(list.AddMasked(image, Olive.rgba()), 3);
    QCOMPARE(list.Capacity(), 4);
}

void TestAeroSpeedButton::glyphListsAreSharedBySize()
{
    {
        TAeroSpeedButton a, b, c;
        a.SetGlyph(Strip({Blue}));
        b.SetGlyph(Strip({Qt::red, Qt::white}));
        c.SetGlyph(Strip({Blue}, 8));
        Render(a);
        Render(b);
        QVERIFY(SharedGlyphCache());
        // a and b have 16 by 16 images, so they share one list; c's 8-pixel images need a second.
        QCOMPARE(SharedGlyphCache()->ListCount(), 1);
        Render(c);
        QCOMPARE(SharedGlyphCache()->ListCount(), 2);
        // A list goes once its last image does.
        c.SetGlyph(QImage());
        QCOMPARE(SharedGlyphCache()->ListCount(), 1);
    }
    // When the last button goes, the shared cache itself is freed.
    QCOMPARE(SharedGlyphCache(), nullptr);
}

void TestAeroSpeedButton::releasePosition_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("clicks");
    // 23 by 22: the row at y = 22 still counts, the column at x = 23 does not.
    QTest::newRow("inside") << QPoint(10, 10) << true;
    // A release on the bottom edge row still clicks, while the right edge column at x = 23 does
    // not.
    QTest::newRow("bottom edge row") << QPoint(10, 22) << true;
    QTest::newRow("below it") << QPoint(10, 23) << false;
    QTest::newRow("last column") << QPoint(22, 10) << true;
    QTest::newRow("right edge column") << QPoint(23, 10) << false;
    QTest::newRow("left of it") << QPoint(-1, 10) << false;
}

void TestAeroSpeedButton::releasePosition()
{
    QFETCH(QPoint, release);
    QFETCH(bool, clicks);
    TAeroSpeedButton b;
    QSignalSpy clicked(&b, &TAeroSpeedButton::OnClick);
    Click(&b, QPoint(10, 10), release);
    QCOMPARE(clicked.count(), clicks ? 1 : 0);
    // Whether or not it clicked, the button ends up and not dragging.
    QCOMPARE(b.State(), bsUp);
    QVERIFY(!b.Dragging());
}

void TestAeroSpeedButton::dragOutAndBack()
{
    TAeroSpeedButton b;
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    // A left press starts dragging and shows the button down.
    QVERIFY(b.Dragging());
    QCOMPARE(b.State(), bsDown);
    QTest::mouseMove(&b, QPoint(40, 5));
    // Moving outside shows it up while the drag goes on, and moving back shows it down again.
    QCOMPARE(b.State(), bsUp);
    QTest::mouseMove(&b, QPoint(5, 5));
    QCOMPARE(b.State(), bsDown);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(b.State(), bsUp);

    // Other buttons do not press it.
    QTest::mousePress(&b, Qt::RightButton, {}, QPoint(5, 5));
    // A right-button press neither presses the button nor starts a drag.
    QCOMPARE(b.State(), bsUp);
    QVERIFY(!b.Dragging());
}

void TestAeroSpeedButton::buttonWithoutGroupNeverStaysDown()
{
    TAeroSpeedButton b;
    b.SetDown(true);
    // In group 0 SetDown is ignored, so the button never latches.
    QVERIFY(!b.Down());
    QCOMPARE(b.State(), bsUp);
}

void TestAeroSpeedButton::latchingReleasesTheOthers()
{
    QWidget parent;
    auto *one = new TAeroSpeedButton(&parent);
    auto *two = new TAeroSpeedButton(&parent);
    auto *elsewhere = new TAeroSpeedButton(&parent);
    one->SetGroupIndex(1);
    two->SetGroupIndex(1);
    elsewhere->SetGroupIndex(2);
    // elsewhere is latched in group 2, to show that group 1 changes leave it alone.
    elsewhere->SetDown(true);

    one->SetDown(true);
    QVERIFY(one->Down());
    QCOMPARE(one->State(), bsExclusive);
    two->SetDown(true);
    // Latching two releases one, since a group keeps at most one button down; elsewhere stays
    // down.
    QVERIFY(!one->Down());
    QCOMPARE(one->State(), bsUp);
    QVERIFY(two->Down());
    QVERIFY(elsewhere->Down());

    // A click on the other button latches it.
    Click(one, QPoint(5, 5), QPoint(5, 5));
    // The click latches one and releases two.
    QVERIFY(one->Down());
    QVERIFY(!two->Down());

    // AllowAllUp spreads through the group.
    two->SetAllowAllUp(true);
    // Setting AllowAllUp on two sets it on one as well, but not on elsewhere in group 2.
    QVERIFY(one->AllowAllUp());
    QVERIFY(!elsewhere->AllowAllUp());
}

void TestAeroSpeedButton::clickOnLatched_data()
{
    QTest::addColumn<bool>("allowAllUp");
    QTest::addColumn<bool>("downAfter");
    QTest::newRow("all up refused") << false << true;
    QTest::newRow("all up allowed") << true << false;
}

void TestAeroSpeedButton::clickOnLatched()
{
    QFETCH(bool, allowAllUp);
    QFETCH(bool, downAfter);
    QWidget parent;
    auto *b = new TAeroSpeedButton(&parent);
    b->SetGroupIndex(1);
    b->SetAllowAllUp(allowAllUp);
    b->SetDown(true);
    QSignalSpy clicked(b, &TAeroSpeedButton::OnClick);
    Click(b, QPoint(5, 5), QPoint(5, 5));
    // A click on the latched button releases it only when the group allows all buttons up; OnClick
    // fires once either way.
    QCOMPARE(b->Down(), downAfter);
    QCOMPARE(b->State(), downAfter ? bsExclusive : bsUp);
    QCOMPARE(clicked.count(), 1);

    // Released outside, a latched button stays latched.
    b->SetDown(true);
    // The release at (50, 50) is outside the 23 by 22 button, so the latch is kept.
    Click(b, QPoint(5, 5), QPoint(50, 50));
    QVERIFY(b->Down());
    QCOMPARE(b->State(), bsExclusive);
}

void TestAeroSpeedButton::disabledAndReenabled()
{
    QWidget parent;
    auto *b = new TAeroSpeedButton(&parent);
    b->setEnabled(false);
    Render(*b);
    QCOMPARE(b->State(), bsDisabled);
    b->setEnabled(true);
    Render(*b);
    // Re-enabled, a button that is not latched returns to bsUp.
    QCOMPARE(b->State(), bsUp);

    b->SetGroupIndex(1);
    b->SetDown(true);
    b->setEnabled(false);
    Render(*b);
    QCOMPARE(b->State(), bsDisabled);
    b->setEnabled(true);
    Render(*b);
    // A latched button returns to bsExclusive when re-enabled, not to bsUp.
    QCOMPARE(b->State(), bsExclusive);
}

void TestAeroSpeedButton::doubleClickOnlyWhenLatched()
{
    QWidget parent;
    auto *b = new TAeroSpeedButton(&parent);
    QSignalSpy doubled(b, &TAeroSpeedButton::OnDblClick);
    // The double-click and release events are sent straight to the button, so no click comes
    // first.
    auto doubleClick = [b] {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(b, &e);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(b, &up);
    };
    doubleClick();
    // A button that is not latched gives no OnDblClick.
    QCOMPARE(doubled.count(), 0);
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    b->SetDown(true);
    doubleClick();
    QCOMPARE(doubled.count(), 1);
}

void TestAeroSpeedButton::acceleratorClicks()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *b = new TAeroSpeedButton;
    b->SetCaption("&Map");
    layout->addWidget(b);
    QSignalSpy clicked(b, &TAeroSpeedButton::OnClick);
    window.show();
    QApplication::setActiveWindow(&window);
    // The window must be active, or the Alt shortcuts are not delivered.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(clicked.count(), 0);
    // Alt+X matches no accelerator; Alt+M matches the "&M" in the caption and clicks once.
    QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!b->Down()); // an accelerator clicks without pressing

    b->SetCaption("Ma&p");
    // After the caption changes to "Ma&p", M no longer clicks and P does.
    QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
    QCOMPARE(clicked.count(), 1);
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(clicked.count(), 2);

    b->setEnabled(false);
    // A disabled button ignores its accelerator.
    QTest::keyClick(&window, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(clicked.count(), 2);
}

void TestAeroSpeedButton::actionLink()
{
    QWidget parent;
    auto *b = new TAeroSpeedButton(&parent);
    b->SetCaption("Go");
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    QAction action("Show map");
    action.setIcon(QIcon(QPixmap::fromImage(red)));
    QSignalSpy triggered(&action, &QAction::triggered);

    // Taking the action's values keeps what the button already set itself.
    b->SetAction(&action);
    // The caption "Go" set before stays, while the empty glyph takes the action's red icon.
    QCOMPARE(b->Action(), &action);
    QCOMPARE(b->Caption(), QString("Go"));
    QCOMPARE(b->Glyph().size(), QSize(16, 16));
    QCOMPARE(b->Glyph().pixel(5, 5), qRgb(255, 0, 0));

    Click(b, QPoint(5, 5), QPoint(5, 5));
    // A click on the button triggers the linked action.
    QCOMPARE(triggered.count(), 1);

    // Later changes of the action reach the button.
    action.setText("Map");
    // The action's text, enabled state and GroupIndex property are copied to the button when they
    // change.
    QCOMPARE(b->Caption(), QString("Map"));
    action.setEnabled(false);
    QVERIFY(!b->isEnabled());
    action.setEnabled(true);
    action.setProperty("GroupIndex", 3);
    QCOMPARE(b->GroupIndex(), 3);

    // Checked follows the action while the group allows all up and it matched.
    b->SetAllowAllUp(true);
    // AllowAllUp is set before the action becomes checkable, so checking and unchecking the action
    // latches and releases the button.
    action.setCheckable(true);
    action.setChecked(true);
    QVERIFY(b->Down());
    action.setChecked(false);
    QVERIFY(!b->Down());

    // A new icon replaces the glyph; removing it clears the glyph.
    QImage blue(16, 16, QImage::Format_RGB32);
    blue.fill(Blue);
    action.setIcon(QIcon(QPixmap::fromImage(blue)));
    // The new blue icon replaces the glyph.
    QCOMPARE(b->Glyph().pixel(5, 5), Blue.rgb());
    action.setIcon(QIcon());
    QVERIFY(b->Glyph().isNull());

    b->SetAction(nullptr);
    action.setText("Gone");
    // After SetAction(nullptr), later changes of the action no longer reach the button.
    QCOMPARE(b->Caption(), QString("Map"));
}

void TestAeroSpeedButton::accessiblePress()
{
    TAeroSpeedButton b;
    b.SetCaption("&Map");
    QSignalSpy clicked(&b, &TAeroSpeedButton::OnClick);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&b);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    // The accessible name is the caption without its '&', until an accessible name is set, which
    // then wins.
    QCOMPARE(iface->text(QAccessible::Name), QString("Map"));
    b.setAccessibleName("Show map");
    QCOMPARE(iface->text(QAccessible::Name), QString("Show map"));
    b.setToolTip("Open the school's address on a map");
    // The tooltip becomes the accessible description.
    QCOMPARE(iface->text(QAccessible::Description), QString("Open the school's address on a map"));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The accessible press action clicks the button once.
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestAeroSpeedButton)
#include "tst_AeroSpeedButton.moc"

