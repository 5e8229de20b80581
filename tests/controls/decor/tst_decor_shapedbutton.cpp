// The shaped gradient button rendered into images: the column manager's OK
// button in its normal, disabled and pressed looks, bevels by state, the
// caption's colour and placement, the window outline, the ranges the
// properties accept, and the animations.
#include <IAeverButton.h>
#include <VclColor.h>

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace IAever;

namespace {

// Stored with blue in the high byte, as the $F9F3E3 form shows, so OkTop below is the same colour
// written in Qt's red, green, blue order: 0xF9F3E3 becomes qRgb(0xE3, 0xF3, 0xF9).
constexpr quint32 OkColor = 16380899;  // $F9F3E3
constexpr quint32 OkColor1 = 15848128; // $F1D2C0
// OkTop and OkBottom are the two ends of the OK button's face gradient as the rendered image
// reports them, and every expected face colour below is worked out from these two.
const QRgb OkTop = qRgb(0xE3, 0xF3, 0xF9);
const QRgb OkBottom = qRgb(0xC0, 0xD2, 0xF1);
// Olive fills the glyph's background, and the picture tests expect none of it to reach the
// rendered face.
const QRgb Olive = qRgb(128, 128, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

// Two 18 by 18 frames on olive: a red square in the normal frame, a blue
// one in the disabled frame, both 4 by 4 at (5, 5).
QImage OkGlyph()
{
    // RGB888 has no alpha channel, so if the olive background drops out it is the button's own
    // handling that leaves it out, not transparency in the image.
    QImage glyph(36, 18, QImage::Format_RGB888);
    glyph.fill(QColor(Olive));
    for (int y = 5; y < 9; ++y) {
        for (int x = 5; x < 9; ++x) {
            glyph.setPixel(x, y, Red);
            // With MainBitmapGlyphs(2) the 36-pixel-wide image splits into two 18-pixel frames, so
            // adding 18 puts the blue square at the same spot in the second, disabled frame.
            glyph.setPixel(18 + x, y, Blue);
        }
    }
    return glyph;
}

// The column manager's OK button, as its form sets it up.
TIAeverButton *MakeOkButton(QWidget *parent)
{
    auto *b = new TIAeverButton(parent);
    b->setObjectName("SpeedButton2");
    b->setText("OK");
    QFont font("Arial");
    font.setPixelSize(11);
    b->setFont(font);
    b->setGeometry(136, 7, 44, 23);
    b->SetButtonKind(bkRoundRect);
    b->SetButtonDepth(1);
    b->SetButtonColor(OkColor);
    b->SetButtonColor1(OkColor1);
    b->SetGradientKind(gkLinear);
    b->SetGradientAngle(0);
    b->SetCaption3dKind(ckEmbossed);
    b->SetCaptionHAlign(haRight);
    // The picture is set before the frame count so that the count of 2 applies to this 36 by 18
    // image.
    b->SetMainBitmap(OkGlyph());
    b->SetMainBitmapGlyphs(2);
    b->SetTransparent(true);
    b->SetOnEnterGlyphs(2);
    b->SetOnEnterInterval(0);
    // Without this, a focus outline could be drawn over the face and the gradient checks would not
    // hold.
    b->SetShowFocusRGN(false);
    // Called last so that every setter above runs while the button is still loading;
    // captionLeftSwitchesAlignmentOnlyOnceLoaded shows that some setters act differently once
    // Loaded has run.
    b->Loaded();
    return b;
}

// Forces full alpha so a pixel compares equal to a qRgb constant, whose alpha is always 0xFF,
// whatever alpha the grabbed image carries.
QRgb Pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

QString Hex(QRgb c)
{
    // Drops alpha and pads to six lowercase hex digits, e.g. qRgb(0xE3, 0xF3, 0xF9) gives
    // "e3f3f9", so a failed QCOMPARE prints readable colours.
    return QString::number(c & 0xFFFFFF, 16).rightJustified(6, '0');
}

// Pixels of one colour, in reading order.
QVector<QPoint> PixelsOf(const QImage &image, QRgb color)
{
    // Collected row by row, so first() is the topmost pixel (leftmost on that row) and last() the
    // bottommost, which the emboss check relies on.
    QVector<QPoint> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Pixel(image, x, y) == (color | 0xFF000000u))
                found.append(QPoint(x, y));
        }
    }
    return found;
}

QImage Rendered(QWidget *w)
{
    // grab() paints the widget offscreen, mask included; RGB32 makes pixel() return opaque
    // 0xFFRRGGBB values.
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void Enter(QWidget *w)
{
    // The local, scene and global positions of the enter point; the event is delivered
    // synchronously and no real pointer moves.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &enter);
}

void Leave(QWidget *w)
{
    // A plain Leave event, delivered at once, ends the hot state that Enter started.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

} // namespace

class TestShapedButton : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void colourArithmetic_data();
    void colourArithmetic();
    void okButtonFaceIsAVerticalGradient();
    void okButtonPictureLeavesOutOlive();
    void okButtonCaptionIsEmbossedAndRightAligned();
    void okButtonDisabledLook();
    void okButtonPressedLook();
    void outerBevelSwapsWhenPressed();
    void flattenShowsBevelOnlyWhenHot();
    void bevelColoursOfADarkButton();
    void transparentFontColourDrawsNoCaption();
    void acceleratorIsUnderlinedNotShown();
    void splitsCaptionAtAmpersands();
    void circularGradientEndsInTheSecondColour();
    void gradientBitmapGivesTheBandColours();

    void outOfRangeValuesAreIgnored_data();
    void outOfRangeValuesAreIgnored();
    void captionLeftSwitchesAlignmentOnlyOnceLoaded();
    void defaults();

    void donutHoleDoesNotReachTheButton();
    void userRegionWithoutAutoIsTheOutlineAsItIs();
    void userRegionIsTracedWithItsHole();
    void regionForAnotherKindIsIgnored();

    void focusOutlineFollowsTheFocus();
    void enterAnimationPlaysItsFrames();
    void pointerEventsAreReported();
    void onPaintFollowsEveryPaint();

private:
    QWidget *form = nullptr;
};

// Each test gets a fresh form; the buttons parented to it are deleted with it in cleanup, so tests
// create them with new and never delete them.
void TestShapedButton::init()
{
    form = new QWidget;
    form->resize(300, 200);
}

void TestShapedButton::cleanup()
{
    delete form;
    form = nullptr;
}

// The face's colour steps, pinned to values worked out by hand: 32 up or
// down per channel, clamped at 255 from 224 and at 0 below 32; a blend
// steps s of n parts from the first colour, truncating toward zero and
// clamping past the second.
void TestShapedButton::colourArithmetic_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QRgb>("c1");
    QTest::addColumn<QRgb>("c2");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("s");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("lighter grey") << "Lighter" << qRgb(0x80, 0x80, 0x80) << 0u << 0 << 0 << qRgb(0xA0, 0xA0, 0xA0);
    // Lighter adds 32 per channel with a cap at 255: 224 + 32 = 256 and 223 + 32 = 255 both give
    // 255, while 31 gives 63.
    QTest::newRow("lighter at 224, 223, 31") << "Lighter" << qRgb(224, 223, 31) << 0u << 0 << 0 << qRgb(255, 255, 63);
    QTest::newRow("lighter of white") << "Lighter" << White << 0u << 0 << 0 << White;
    QTest::newRow("darker grey") << "Darker" << qRgb(0x80, 0x80, 0x80) << 0u << 0 << 0 << qRgb(0x60, 0x60, 0x60);
    // Darker takes 32 per channel with a floor at 0: 31 - 32 gives 0, 32 gives 0, 224 gives 192.
    QTest::newRow("darker at 31, 32, 224") << "Darker" << qRgb(31, 32, 224) << 0u << 0 << 0 << qRgb(0, 0, 192);
    QTest::newRow("darker of black") << "Darker" << Black << 0u << 0 << 0 << Black;
    // From E3 to C0 over 8 steps, red moves -35 * 1 / 8 = -4.375, truncated to -4, giving 0xDF;
    // green moves -33 / 8 to -4, giving 0xEF; blue moves -8 / 8 = -1, giving 0xF8.
    QTest::newRow("blend, first step") << "Blend" << OkTop << OkBottom << 8 << 1 << qRgb(0xDF, 0xEF, 0xF8);
    // Halfway, red moves -35 * 4 / 8 = -17.5, truncated to -17, giving 227 - 17 = 210 = 0xD2.
    QTest::newRow("blend, halfway") << "Blend" << OkTop << OkBottom << 8 << 4 << qRgb(0xD2, 0xE3, 0xF5);
    QTest::newRow("blend, last step") << "Blend" << OkTop << OkBottom << 8 << 7 << qRgb(0xC5, 0xD7, 0xF2);
    QTest::newRow("blend, all the way") << "Blend" << Red << Blue << 14 << 14 << Blue;
    // Green moves -190 / 3 = -63.3, truncated to -63, giving 137 = 0x89 (rounding down would give
    // 136); red gives 10 + 63 = 73 = 0x49 and blue 255 / 3 = 85 = 0x55.
    QTest::newRow("blend truncates toward zero") << "Blend" << qRgb(10, 200, 0) << qRgb(200, 10, 255) << 3 << 1
                                                 << qRgb(0x49, 0x89, 0x55);
    // Three steps of two overshoot: red reaches 0 + 382 and green 255 - 382, and both are held at
    // the second colour's 255 and 0.
    QTest::newRow("blend past the second clamps") << "Blend" << qRgb(0, 255, 0) << qRgb(255, 0, 255) << 2 << 3
                                                  << qRgb(255, 0, 255);
    // With no steps the first colour comes back unchanged, and nothing is divided by n.
    QTest::newRow("blend of no steps") << "Blend" << qRgb(1, 2, 3) << White << 0 << 5 << qRgb(1, 2, 3);
}

void TestShapedButton::colourArithmetic()
{
    QFETCH(QString, op);
    QFETCH(QRgb, c1);
    QFETCH(QRgb, c2);
    QFETCH(int, n);
    QFETCH(int, s);
    QFETCH(QRgb, expected);
    // Lighter and Darker use only c1; the rows set c2, n and s to zero for them.
    const QRgb got = op == "Lighter" ? Lighter(c1) : op == "Darker" ? Darker(c1) : Blend(c1, c2, n, s);
    QCOMPARE(Hex(got), Hex(expected));
}

void TestShapedButton::okButtonFaceIsAVerticalGradient()
{
    TIAeverButton *ok = MakeOkButton(form);
    const QImage face = Rendered(ok);
    // The grabbed face matches the 44 by 23 geometry from MakeOkButton; the turn and the bevel add
    // nothing around it.
    QCOMPARE(face.size(), QSize(44, 23));
    // 3-pixel bands, 8 steps over the height: band s is centred on row 3s.
    // Column 20 lies between the picture and the caption.
    QCOMPARE(Hex(Pixel(face, 20, 1)), Hex(OkTop));
    // Row 3 is band 1, the first blend step; row 12 is band 4, halfway; and row 21 is band 7, the
    // last of the 8 steps.
    QCOMPARE(Hex(Pixel(face, 20, 3)), Hex(qRgb(0xDF, 0xEF, 0xF8)));
    QCOMPARE(Hex(Pixel(face, 20, 12)), Hex(qRgb(0xD2, 0xE3, 0xF5)));
    QCOMPARE(Hex(Pixel(face, 20, 21)), Hex(qRgb(0xC5, 0xD7, 0xF2)));
    // Bands are level across the face.
    QCOMPARE(Hex(Pixel(face, 40, 12)), Hex(Pixel(face, 20, 12)));
    // The window is the rounded rectangle.
    QVERIFY(!ok->mask().contains(QPoint(0, 0)));
    QVERIFY(ok->mask().contains(QPoint(22, 11)));
    QCOMPARE(ok->mask().boundingRect(), QRect(0, 0, 44, 23));
}

void TestShapedButton::okButtonPictureLeavesOutOlive()
{
    TIAeverButton *ok = MakeOkButton(form);
    const QImage face = Rendered(ok);
    // Frame 0 at (ButtonDepth, ButtonDepth) = (1, 1): its red square shows
    // at (6, 6)..(9, 9), and none of the olive does.
    for (int y = 6; y < 10; ++y) {
        for (int x = 6; x < 10; ++x)
            QCOMPARE(Hex(Pixel(face, x, y)), Hex(Red));
    }
    // The pixel just right of the red square matches the gradient at column 20 on the same row, so
    // the olive around the square lets the face show through.
    QCOMPARE(Hex(Pixel(face, 10, 6)), Hex(Pixel(face, 20, 6)));
    QVERIFY(PixelsOf(face, Olive).isEmpty());
    // No blue anywhere shows that only frame 0 is drawn while enabled.
    QVERIFY(PixelsOf(face, Blue).isEmpty());
}

void TestShapedButton::okButtonCaptionIsEmbossedAndRightAligned()
{
    TIAeverButton *ok = MakeOkButton(form);
    const QImage face = Rendered(ok);
    // Black pixels are taken as the caption's in-place pass; the face and both emboss passes are
    // lighter colours.
    const QVector<QPoint> text = PixelsOf(face, Black);
    QVERIFY(!text.isEmpty());

    // The caption box ends ButtonDepth + 4 = 5 pixels from the right edge.
    QFont font = ok->font();
    font.setStyleStrategy(QFont::NoAntialias);
    const int width = QFontMetrics(font).horizontalAdvance("OK");
    // Starting values at the opposite extremes make the first text pixel set both bounds.
    int left = 44, right = 0;
    for (const QPoint &p : text) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
    }
    // 44 - 5 = 39, so the caption box spans columns 39 - width through 38, and every text pixel
    // must fall inside it.
    QVERIFY2(left >= 39 - width && right < 39,
             qPrintable(QString("text spans %1..%2, box %3..38").arg(left).arg(right).arg(39 - width)));
    // Right alignment: the text's last column comes within three pixels of the box's right edge,
    // leaving room for the glyph's side bearing.
    QVERIFY(right >= 39 - 3);

    // Three passes: white one pixel up-left, darker($F9F3E3) = $D9D3C3 one
    // pixel down-right, the font colour in place.
    QCOMPARE(Hex(Pixel(face, text.first().x() - 1, text.first().y() - 1)), Hex(White));
    // darker($F9F3E3) subtracts 0x20 from each byte to give $D9D3C3, which reads as qRgb(0xC3,
    // 0xD3, 0xD9) once red and blue are swapped into Qt's order.
    QCOMPARE(Hex(Pixel(face, text.last().x() + 1, text.last().y() + 1)),
             Hex(qRgb(0xC3, 0xD3, 0xD9)));
}

void TestShapedButton::okButtonDisabledLook()
{
    TIAeverButton *ok = MakeOkButton(form);
    ok->setEnabled(false);
    const QImage face = Rendered(ok);
    // Frame 1 of the picture.
    QCOMPARE(Hex(Pixel(face, 7, 7)), Hex(Blue));
    QVERIFY(PixelsOf(face, Red).isEmpty());
    // The lighter gradient: lighter($F9F3E3) is white, lighter($F1D2C0) is
    // $FFF2E0.
    QCOMPARE(Hex(Pixel(face, 20, 1)), Hex(White));
    // Row 21 is band 7 of 8 from white to $FFF2E0: red moves -31 * 7 / 8 = -27.1, truncated to
    // -27, giving 0xE4; green moves -13 * 7 / 8 to -11, giving 0xF4; blue stays 0xFF.
    QCOMPARE(Hex(Pixel(face, 20, 21)), Hex(qRgb(0xE4, 0xF4, 0xFF)));
    // The caption's last pass is in ButtonColor: only the emboss shows.
    QVERIFY(PixelsOf(face, Black).isEmpty());
    // The lighter gradient keeps blue at 0xFF on every row, so any pixel with the OkTop colour,
    // whose blue byte is 0xF9, can only come from the caption.
    QVERIFY(!PixelsOf(face, OkTop).isEmpty());
    QVERIFY(!PixelsOf(face, qRgb(0xC3, 0xD3, 0xD9)).isEmpty());
}

void TestShapedButton::okButtonPressedLook()
{
    TIAeverButton *ok = MakeOkButton(form);
    const QVector<QPoint> up = PixelsOf(Rendered(ok), Black);
    ok->setDown(true);
    const QImage face = Rendered(ok);
    QVector<QPoint> down = PixelsOf(face, Black);
    // The pressed caption has exactly as many black pixels as the raised one, so it moved without
    // changing shape.
    QCOMPARE(down.size(), up.size());
    for (QPoint &p : down)
        p -= QPoint(1, 1);
    QCOMPARE(down, up); // every pass one pixel right and down
    // The picture, one pixel right and down too.
    QCOMPARE(Hex(Pixel(face, 6, 6)), Hex(Pixel(face, 20, 6)));
    QCOMPARE(Hex(Pixel(face, 10, 10)), Hex(Red));
}

void TestShapedButton::outerBevelSwapsWhenPressed()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 60, 30);
    b->SetButtonColor(0x808080);
    // dk3dsimple draws a bevel that is lit at the top and left and shaded at the bottom and right,
    // three pixels deep.
    b->SetButton3DKind(dk3dsimple);
    b->SetButtonDepth(3);
    const QRgb grey = qRgb(0x80, 0x80, 0x80);

    QImage face = Rendered(b);
    // Lit edges are lighter(0x80) = 0xA0 and shaded edges darker(0x80) = 0x60; (30, 28) and (58,
    // 15) fall within the three-pixel bottom and right bevels of the 60 by 30 window.
    QCOMPARE(Hex(Pixel(face, 30, 1)), Hex(qRgb(0xA0, 0xA0, 0xA0)));  // top, lit
    QCOMPARE(Hex(Pixel(face, 1, 15)), Hex(qRgb(0xA0, 0xA0, 0xA0)));  // left, lit
    QCOMPARE(Hex(Pixel(face, 30, 28)), Hex(qRgb(0x60, 0x60, 0x60)));  // bottom, shaded
    QCOMPARE(Hex(Pixel(face, 58, 15)), Hex(qRgb(0x60, 0x60, 0x60)));  // right, shaded
    QCOMPARE(Hex(Pixel(face, 30, 15)), Hex(grey));

    // Pressing swaps the lit and shaded edges.
    b->setDown(true);
    face = Rendered(b);
    QCOMPARE(Hex(Pixel(face, 30, 1)), Hex(qRgb(0x60, 0x60, 0x60)));
    QCOMPARE(Hex(Pixel(face, 30, 28)), Hex(qRgb(0xA0, 0xA0, 0xA0)));
}

void TestShapedButton::flattenShowsBevelOnlyWhenHot()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 60, 30);
    b->SetButtonColor(0x808080);
    b->SetButton3DKind(dkFlatten);
    b->SetButtonDepth(3);
    const QRgb grey = qRgb(0x80, 0x80, 0x80);

    QImage face = Rendered(b);
    // Not hot, a flattened button draws neither border nor bevel: rows 0 and 1 are the plain face.
    QCOMPARE(Hex(Pixel(face, 30, 0)), Hex(grey));
    QCOMPARE(Hex(Pixel(face, 30, 1)), Hex(grey));

    Enter(b);
    face = Rendered(b);
    QCOMPARE(Hex(Pixel(face, 30, 1)), Hex(qRgb(0xA0, 0xA0, 0xA0)));
    // The border, darker twice on a light button.
    QCOMPARE(Hex(Pixel(face, 30, 0)), Hex(qRgb(0x40, 0x40, 0x40)));

    Leave(b);
    face = Rendered(b);
    QCOMPARE(Hex(Pixel(face, 30, 1)), Hex(grey));
}

void TestShapedButton::bevelColoursOfADarkButton()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 60, 30);
    b->SetButtonColor(0x402010); // #102040, brightness 0x70: dark
    b->SetButtonDepth(3);

    QImage face = Rendered(b);
    // On a dark face the border is lighter twice (#102040 becomes #506080) and the lit edge
    // lighter once (#304060), instead of darker as on a light button.
    QCOMPARE(Hex(Pixel(face, 30, 0)), Hex(qRgb(0x50, 0x60, 0x80))); // border
    QCOMPARE(Hex(Pixel(face, 30, 1)), Hex(qRgb(0x30, 0x40, 0x60)));

    b->setEnabled(false);
    face = Rendered(b);
    // Disabled, everything moves one lighter step: the face becomes #304060, the border three
    // steps up from #102040, and the shaded bottom edge back at #102040, one step below the new
    // face.
    QCOMPARE(Hex(Pixel(face, 30, 0)), Hex(qRgb(0x70, 0x80, 0xA0)));
    QCOMPARE(Hex(Pixel(face, 30, 1)), Hex(qRgb(0x50, 0x60, 0x80)));
    QCOMPARE(Hex(Pixel(face, 30, 28)), Hex(qRgb(0x10, 0x20, 0x40)));
    QCOMPARE(Hex(Pixel(face, 30, 15)), Hex(qRgb(0x30, 0x40, 0x60)));
}

void TestShapedButton::transparentFontColourDrawsNoCaption()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 60, 30);
    b->SetCaption3dKind(ckEmbossed);
    // No caption yet, so this is the face alone.
    const QImage blank = Rendered(b);
    b->setText("Go");
    QVERIFY(Rendered(b) != blank);

    QPalette none = b->palette();
    none.setColor(QPalette::ButtonText, Qt::transparent);
    b->setPalette(none);
    // The image matches the blank face, so with a transparent font colour the highlight and shadow
    // passes are left out too, not just the final pass.
    QCOMPARE(Rendered(b), blank);
}

void TestShapedButton::acceleratorIsUnderlinedNotShown()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 80, 30);
    b->SetButtonColor(0xFFFFFF);
    // A white face with no bevel leaves the caption's pixels as the only black ones.
    b->SetButton3DKind(dkNone);
    b->setText("&Ok");
    const QVector<QPoint> marked = PixelsOf(Rendered(b), Black);
    b->setText("Ok");
    const QVector<QPoint> plain = PixelsOf(Rendered(b), Black);
    // Same glyphs plus an underline below them; no "&" drawn.
    QVERIFY(marked.size() > plain.size());
    int plainBottom = 0;
    for (const QPoint &p : plain)
        plainBottom = std::max(plainBottom, p.y());
    for (const QPoint &p : plain)
        QVERIFY(marked.contains(p));
    // Every extra pixel in the marked caption lies at most two rows above the plain caption's
    // bottom, so the additions are an underline and no drawn ampersand, which would add pixels
    // higher up.
    for (const QPoint &p : marked)
        QVERIFY(plain.contains(p) || p.y() > plainBottom - 3);
}

void TestShapedButton::splitsCaptionAtAmpersands()
{
    // Each piece pairs text with a flag set on the character that followed a single ampersand; a
    // doubled ampersand yields a literal "&", and a trailing one flags a space.
    QCOMPARE(SplitCaption("&Ok"), (QVector<TCaptionPiece>{{"O", true}, {"k", false}}));
    QCOMPARE(SplitCaption("A && B"), (QVector<TCaptionPiece>{{"A & B", false}}));
    QCOMPARE(SplitCaption("Save&"), (QVector<TCaptionPiece>{{"Save", false}, {" ", true}}));
    QCOMPARE(SplitCaption("a&b&&c"),
             (QVector<TCaptionPiece>{{"a", false}, {"b", true}, {"&c", false}}));
    // An empty caption yields no pieces at all.
    QVERIFY(SplitCaption(QString()).isEmpty());
}

void TestShapedButton::circularGradientEndsInTheSecondColour()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 60, 60);
    b->SetButton3DKind(dkNone);
    // Colours are given with blue in the high byte, so 0x0000FF is red and 0xFF0000 blue.
    b->SetButtonColor(0x0000FF);  // red
    b->SetButtonColor1(0xFF0000); // blue
    b->SetGradientKind(gkCircular);
    const QImage face = Rendered(b);
    // n = Round(84.85 / 2 / 3) = 14: the centre is the first colour, the
    // outermost band (radius 42, past the corners) the second.
    QCOMPARE(Hex(Pixel(face, 30, 30)), Hex(Red));
    QCOMPARE(Hex(Pixel(face, 0, 0)), Hex(Blue));
    // Fifteen pixels from the centre is band 5 of 14: red moves -255 * 5 / 14 = -91.07, truncated
    // to -91, giving 164 = 0xA4, and blue gets 91 = 0x5B.
    QCOMPARE(Hex(Pixel(face, 30, 30 - 15)), Hex(qRgb(0xA4, 0x00, 0x5B)));
}

void TestShapedButton::gradientBitmapGivesTheBandColours()
{
    // Four columns of colour on row 0, another colour on row 1.
    QImage bands(4, 2, QImage::Format_RGB32);
    const QRgb columns[4] = {qRgb(10, 10, 10), qRgb(60, 60, 60), qRgb(110, 110, 110),
                             qRgb(160, 160, 160)};
    for (int x = 0; x < 4; ++x) {
        bands.setPixel(x, 0, columns[x]);
        bands.setPixel(x, 1, qRgb(0, 200, 0));
    }
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 30, 12);
    b->SetButton3DKind(dkNone);
    b->SetGradientKind(gkLinear);
    b->SetGradientAngle(0);
    b->SetGradientBitmap(bands);

    // n = Round(12 / 3) = 4 bands; band s takes column s * 4 div 4. The
    // last band would read column 4, past the bitmap: it reads the last.
    QImage face = Rendered(b);
    // Row 0 is band 0, row 3 band 1 and row 9 band 3; row 11 falls in band 4, centred on row 12,
    // which is the band that reads past the bitmap and is held at the last column.
    QCOMPARE(Hex(Pixel(face, 15, 0)), Hex(columns[0]));
    QCOMPARE(Hex(Pixel(face, 15, 3)), Hex(columns[1]));
    QCOMPARE(Hex(Pixel(face, 15, 9)), Hex(columns[3]));
    QCOMPARE(Hex(Pixel(face, 15, 11)), Hex(columns[3]));

    b->SetGradientBitmapLine(1);
    QCOMPARE(Hex(Pixel(Rendered(b), 15, 3)), Hex(qRgb(0, 200, 0)));
    b->SetGradientBitmapLine(7); // no such row: row 0
    QCOMPARE(Hex(Pixel(Rendered(b), 15, 3)), Hex(columns[1]));

    // Disabled, the bitmap's colours are made lighter twice.
    b->setEnabled(false);
    // Column 1 is 60 per channel; lighter twice gives 60 + 32 + 32 = 124 = 0x7C.
    QCOMPARE(Hex(Pixel(Rendered(b), 15, 3)), Hex(qRgb(0x7C, 0x7C, 0x7C)));
}

void TestShapedButton::outOfRangeValuesAreIgnored_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("accepted");
    QTest::addColumn<QVariant>("ignored");
    // Each row sets a value the property accepts and then one just outside its range, which must
    // leave the accepted value in place.
    QTest::newRow("glyphs 5") << QByteArray("MainBitmapGlyphs") << QVariant(4) << QVariant(5);
    QTest::newRow("glyphs 0") << QByteArray("MainBitmapGlyphs") << QVariant(2) << QVariant(0);
    QTest::newRow("peaks 2") << QByteArray("PeaksNumber") << QVariant(3) << QVariant(2);
    QTest::newRow("peaks 21") << QByteArray("PeaksNumber") << QVariant(20) << QVariant(21);
    QTest::newRow("ratio 1.5") << QByteArray("RadiusRatio") << QVariant(1.0) << QVariant(1.5);
    QTest::newRow("ratio -0.1") << QByteArray("RadiusRatio") << QVariant(0.0) << QVariant(-0.1);
    QTest::newRow("arc 0.005") << QByteArray("ArcAngle") << QVariant(0.01) << QVariant(0.005);
    QTest::newRow("arc 7") << QByteArray("ArcAngle") << QVariant(6.28) << QVariant(7.0);
    QTest::newRow("turn step 1800") << QByteArray("RotatedAngle") << QVariant(1799) << QVariant(1800);
    QTest::newRow("turn step -1800") << QByteArray("RotatedAngle") << QVariant(-1799) << QVariant(-1800);
    QTest::newRow("turn pace -1") << QByteArray("RotatedTime") << QVariant(0) << QVariant(-1);
    QTest::newRow("width -1") << QByteArray("ButtonWidth") << QVariant(50) << QVariant(-1);
    QTest::newRow("height -1") << QByteArray("ButtonHeight") << QVariant(20) << QVariant(-1);
    QTest::newRow("bitmap line -1") << QByteArray("GradientBitmapLine") << QVariant(3) << QVariant(-1);
    QTest::newRow("enter frames 0") << QByteArray("OnEnterGlyphs") << QVariant(3) << QVariant(0);
    QTest::newRow("click frames -2") << QByteArray("OnClickGlyphs") << QVariant(3) << QVariant(-2);
}

void TestShapedButton::outOfRangeValuesAreIgnored()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, accepted);
    QFETCH(QVariant, ignored);
    auto *b = new TIAeverButton(form);
    // setProperty returns true only for a declared property whose write succeeded, so this also
    // confirms the name is a real property of the button.
    QVERIFY(b->setProperty(property, accepted));
    QCOMPARE(b->property(property), accepted);
    // The result of this write is not checked; only the value that remains matters.
    b->setProperty(property, ignored);
    QCOMPARE(b->property(property), accepted);
}

void TestShapedButton::captionLeftSwitchesAlignmentOnlyOnceLoaded()
{
    auto *b = new TIAeverButton(form);
    b->SetCaptionLeft(12);
    b->SetBitmapTop(3);
    // Before loading, setting a caption or bitmap position leaves the alignments at their starting
    // values.
    QCOMPARE(b->CaptionHAlign(), haCenter);
    QCOMPARE(b->BitmapVAlign(), vaTop);

    b->Loaded();
    b->SetCaptionLeft(14);
    QCOMPARE(b->CaptionLeft(), 14);
    // Once loaded, giving an explicit position gives up automatic alignment on that axis only:
    // BitmapHAlign stays haLeft after the vertical position is set.
    QCOMPARE(b->CaptionHAlign(), haNone);
    b->SetCaptionTop(2);
    QCOMPARE(b->CaptionVAlign(), vaNone);
    b->SetBitmapTop(4);
    QCOMPARE(b->BitmapVAlign(), vaNone);
    QCOMPARE(b->BitmapHAlign(), haLeft);

    // Showing a button that was never told ends its loading.
    auto *shown = new TIAeverButton(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Loaded was never called on this button; being shown ends its loading instead.
    QVERIFY(shown->IsLoaded());
}

void TestShapedButton::defaults()
{
    // A parentless button on the stack, built only to read its starting values.
    TIAeverButton b;
    QCOMPARE(b.ButtonColor(), clBtnFace);
    QCOMPARE(b.ButtonColor1(), clBtnShadow);
    QCOMPARE(b.ButtonKind(), bkRect);
    QCOMPARE(b.Button3DKind(), dk3D);
    QCOMPARE(b.ButtonDepth(), 2);
    QCOMPARE(b.GradientAngle(), 450);
    QCOMPARE(b.ArcAngle(), 2.0943951023931957);
    QCOMPARE(b.RotatedTime(), 40);
    QCOMPARE(b.OnClickInterval(), 40);
    // At the start the turned-off button's sizes are simply the window's sizes.
    QCOMPARE(b.ButtonWidth(), b.width());
    QCOMPARE(b.ButtonHeight(), b.height());
    QCOMPARE(b.font().family(), QString("Arial"));
    QVERIFY(b.UserRGNAUTO());
    QVERIFY(b.ShowFocusRGN());
}

void TestShapedButton::donutHoleDoesNotReachTheButton()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(50, 50, 100, 100);
    b->SetButtonKind(bkDonut);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Form coordinates: the button spans (50, 50)..(149, 149), so (100, 100) is the hole's centre,
    // (140, 100) lies on the ring, and (52, 52) is a corner outside the ellipse; childAt skips
    // points the mask leaves out.
    QCOMPARE(form->childAt(QPoint(100, 100)), nullptr); // the hole
    QCOMPARE(form->childAt(QPoint(140, 100)), b);       // the ring
    QCOMPARE(form->childAt(QPoint(52, 52)), nullptr);   // outside the ellipse

    QSignalSpy clicks(b, &QAbstractButton::clicked);
    // Button coordinates: (50, 50) is the hole, where a click does not reach the button, and (90,
    // 50) is on the ring.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(clicks.count(), 0);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(90, 50));
    QCOMPARE(clicks.count(), 1);
}

void TestShapedButton::userRegionWithoutAutoIsTheOutlineAsItIs()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 40, 40);
    b->SetUserRGNAUTO(false);
    b->SetButtonKind(bkUser);
    // No region yet: nothing of the window shows.
    QVERIFY(!b->mask().contains(QPoint(20, 20)));

    const QRegion shape = QRegion(0, 0, 40, 20) + QRegion(0, 20, 20, 20);
    // The region goes through its string form and must come back as the same mask.
    b->SetStringButtonRegion(EncodeStringRegion(shape));
    QCOMPARE(b->mask(), shape);

    // Empty text stands for the whole button.
    b->SetStringButtonRegion(QString());
    QCOMPARE(b->mask(), QRegion(0, 0, 40, 40));
}

void TestShapedButton::userRegionIsTracedWithItsHole()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 10, 10);
    b->SetButtonKind(bkUser);
    b->SetButtonDepth(1);
    b->SetButtonRegion(QRegion(0, 0, 10, 10) - QRegion(3, 3, 4, 4));
    const TPolygonSet traced = b->UserPolygons();
    // Level 0 is the outer outline and level 1 the hole inside it.
    QCOMPARE(traced.levels, (Tintegers{0, 1}));
    // Corners lie on pixel edges, so the 4-pixel hole starting at 3 runs to 7.
    QCOMPARE(traced.polygon(1),
             (Tpoints{QPoint(3, 3), QPoint(7, 3), QPoint(7, 7), QPoint(3, 7)}));
    QVERIFY(b->mask().contains(QPoint(1, 1)));
    QVERIFY(!b->mask().contains(QPoint(5, 5)));
}

void TestShapedButton::regionForAnotherKindIsIgnored()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 20, 20);
    // The kind is still the starting bkRect here, so this region is dropped rather than kept for
    // later.
    b->SetButtonRegion(QRegion(0, 0, 5, 5));
    b->SetButtonKind(bkUser);
    // The region came while the kind was bkRect; there is still none.
    QCOMPARE(b->mask(), QRegion(0, 0, 20, 20));
    QVERIFY(b->UserPolygons().isEmpty());
}

void TestShapedButton::focusOutlineFollowsTheFocus()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 60, 30);
    b->SetButtonColor(0x808080);
    auto *other = new TIAeverButton(form);
    other->setGeometry(10, 50, 60, 30);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    // darker(darker(0x80)) = 0x40, the outline's colour.
    const QRgb line = qRgb(0x40, 0x40, 0x40); // darker twice

    // The focus outline lies ButtonDepth + 4 = 6 inside the edge.
    other->setFocus();
    QCOMPARE(Hex(Pixel(Rendered(b), 30, 6)), Hex(grey));
    b->setFocus();
    QTRY_COMPARE(Hex(Pixel(Rendered(b), 30, 6)), Hex(line));
    b->SetShowFocusRGN(false);
    // Hiding the outline takes effect on the next grab without any focus change.
    QCOMPARE(Hex(Pixel(Rendered(b), 30, 6)), Hex(grey));
    b->SetShowFocusRGN(true);
    other->setFocus();
    QTRY_COMPARE(Hex(Pixel(Rendered(b), 30, 6)), Hex(grey));

    // A button destroyed while it holds the focus hands it over safely.
    b->setFocus();
    QTRY_VERIFY(b->hasFocus());
    // Passes as long as deleting the focused button neither crashes nor hangs.
    delete b;
}

void TestShapedButton::enterAnimationPlaysItsFrames()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 60, 30);
    b->SetButtonColor(0x808080);
    // Two 10 by 10 frames, red on the left and blue on the right.
    QImage frames(20, 10, QImage::Format_RGB32);
    frames.fill(QColor(Red));
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x)
            frames.setPixel(x, y, Blue);
    }
    b->SetOnEnterBitmap(frames);
    b->SetOnEnterGlyphs(2);
    b->SetOnEnterInterval(150);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    // Frames sit where the main picture would: (ButtonDepth, ButtonDepth).
    // Each tick of the animation timer shows the next frame, then the face.
    const QPoint at(2 + 5, 2 + 5);
    const QRgb face = Pixel(Rendered(b), at.x(), at.y());
    Enter(b);
    QTimer *pace = b->AnimationTimer();
    QVERIFY(pace && pace->isActive());
    QCOMPARE(pace->interval(), 150);
    QCOMPARE(Hex(Pixel(Rendered(b), at.x(), at.y())), Hex(face)); // nothing before the first tick
    // Emitting the timer's timeout directly steps the animation one frame without waiting the 150
    // ms interval.
    QVERIFY(QMetaObject::invokeMethod(pace, "timeout"));
    QCOMPARE(Hex(Pixel(Rendered(b), at.x(), at.y())), Hex(Red));
    QVERIFY(QMetaObject::invokeMethod(pace, "timeout"));
    QCOMPARE(Hex(Pixel(Rendered(b), at.x(), at.y())), Hex(Blue));
    QVERIFY(QMetaObject::invokeMethod(pace, "timeout"));
    QCOMPARE(Hex(Pixel(Rendered(b), at.x(), at.y())), Hex(face));
    // The third tick showed the face again and stopped the timer.
    QVERIFY(!pace->isActive());
    // Once the tick that stopped it has returned, the timer goes.
    QCoreApplication::sendPostedEvents(b);
    QCOMPARE(b->AnimationTimer(), nullptr);
}

void TestShapedButton::pointerEventsAreReported()
{
    auto *b = new TIAeverButton(form);
    QSignalSpy entered(b, &TIAeverButton::OnMouseEnter);
    QSignalSpy left(b, &TIAeverButton::OnMouseExit);
    Enter(b);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 0);
    Leave(b);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
}

void TestShapedButton::onPaintFollowsEveryPaint()
{
    auto *b = new TIAeverButton(form);
    b->setGeometry(10, 10, 40, 20);
    // With custom drawing on and no bevel, the OnPaint handler's work shows plainly on the face.
    b->SetCustomDraw(true);
    b->SetButton3DKind(dkNone);
    // b is the connection's context, so the handler goes away with the button; it paints a green
    // 10 by 10 square at the top-left.
    connect(b, &TIAeverButton::OnPaint, b, [](QPainter *canvas) {
        canvas->fillRect(QRect(0, 0, 10, 10), Qt::green);
    });
    const QImage face = Rendered(b);
    QCOMPARE(Hex(Pixel(face, 5, 5)), Hex(qRgb(0, 255, 0)));
    // Outside the green square the face at (30, 15) matches (30, 5), so the handler's fill stayed
    // within its own rectangle.
    QCOMPARE(Hex(Pixel(face, 30, 15)), Hex(Pixel(face, 30, 5)));
}

// Builds a main that creates the QApplication the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestShapedButton)
#include "tst_decor_shapedbutton.moc"
