// Render tests of the drawn lookup button: frames, glyph maps and origins,
// the press and the owners' mouse-down hook.
#include "DesnBtn.h"
#include "VclColor.h"
#include "../RenderProbe.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QtTest>

using MMStd::TButtonType;

using namespace RenderProbe;

namespace {

// Each entry is a button type, the offset of its glyph from the standard origin (4, 5), and the
// pixel map the glyph must match.
struct GlyphCase
{
    TButtonType Type;
    int Dx;
    int Dy;
    const char *Map; // rows separated by '/'
};

// In each map '.' means the pixel must carry no glyph colour, and every other letter names the
// exact colour CellColor gives it. For example, btDown is 10 cells wide and 9 rows high.
const GlyphCase Glyphs[] = {
    {MMStd::btDown, 0, 0,
         "IIIIIIIIII/"
         "IIIIIIIIII/"
         "........../"
         "........../"
         "IIIIIIIIII/"
         ".IIIIIIII./"
         "..IIIIII../"
         "...IIII.../"
         "....II...."},
    {MMStd::btSearch, -2, -2,
         "............/"
         "...KK......./"
         "..KWWKR...../"
         ".K..WWKR..../"
         "..K..WWK..../"
         "...K..WWKKKK/"
         "....K..RRRKW/"
         ".....KRRRKYW/"
         ".....KRKKWWW/"
         ".....KKKYWYW/"
         ".....KKWWWWW/"
         ".....KYYYWYW"},
    {MMStd::btDual, -1, -2,
         ".........../"
         ".IIIIIII.../"
         "..IIIII..R./"
         "...III..R../"
         "....I..R.../"
         "......R..../"
         ".....R.WYW./"
         "....R.WYYYW/"
         "...R..YYWYY/"
         "......WYYYW/"
         ".......WYW."},
    {MMStd::btIncDual, -1, -2,
         ".........../"
         ".I........./"
         ".II......R./"
         ".III....R../"
         ".IIII..R.../"
         ".III..R..../"
         ".II..R.WBW./"
         ".I..R.WBBBW/"
         "...R..BBBBB/"
         "......WBBBW/"
         ".......WBW."},
    {MMStd::btCross, -2, -3,
         "............./"
         "..I........I./"
         "..II......IIW/"
         "..WII....IIW./"
         "...WII..IIW../"
         "....WIIIIW.../"
         ".....WIIW..../"
         ".....IIII..../"
         "....IIWWII.../"
         "...IIW..WII../"
         "..IIW....WII./"
         ".IIW......WII/"
         ".IW........W."},
    {MMStd::btTick, -1, -2,
         "............/"
         "..........II/"
         ".........IIW/"
         "........IIW./"
         "..I....IIW../"
         ".IIW..IIW.../"
         ".IIW.IIW..../"
         ".IIWIIW...../"
         ".IIIIW....../"
         ".IIIW......./"
         ".IIW........"},
    {MMStd::btQuestion, -1, -4,
         "........../"
         "...IIII.../"
         "..IIIIII../"
         ".IIIWWIII./"
         ".IIW...IIW/"
         ".......IIW/"
         ".......IIW/"
         "......IIIW/"
         ".....IIIW./"
         "....IIIW../"
         "....IIW.../"
         "....IIW.../"
         "......W.../"
         "....II..../"
         "....IIW..."},
};

// Shows through wherever the button leaves a pixel alone.
// $BBGGRR: red 0x12, green 0x34, blue 0x56.
constexpr quint32 ImageColor = 0x563412;
// The button's own colour, which appears in the frame's corners and as the face of the plain look.
constexpr quint32 OwnColor = 0x0000C0;

// 'I' is the image colour in Qt form; the other letters are fixed colours, and an unknown letter
// gives 0.
QRgb CellColor(char cell)
{
    switch (cell) {
    case 'I':
        return ColorToQColor(ImageColor).rgb();
    case 'W':
        return qRgb(255, 255, 255);
    case 'K':
        return qRgb(0, 0, 0);
    case 'Y':
        return qRgb(255, 255, 0);
    case 'R':
        return qRgb(255, 0, 0);
    case 'B':
        return qRgb(149, 208, 227);
    }
    return 0;
}

// Tells whether a colour is any glyph colour, which the tests use to catch glyph paint outside the
// map; the palette set in initTestCase keeps the frame colours off this list.
bool IsGlyphColor(QRgb c)
{
    for (char cell : {'I', 'W', 'K', 'Y', 'R', 'B'}) {
        if (CellColor(cell) == c)
            return true;
    }
    return false;
}

// Turns a system colour constant into the RGB that ColorToQColor gives, which depends on the
// palette set in initTestCase.
QRgb System(quint32 color)
{
    return ColorToQColor(color).rgb();
}

// Records each press with the state the button holds once the base class has handled it.
class Probe : public TDesignBtn
{
public:
    struct Press
    {
        Qt::MouseButton Button;
        Buttons::TButtonState StateSeen;
    };
    QVector<Press> Presses;

protected:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos) override
    {
        // The base press runs first, so StateSeen is the state after the base handling.
        TDesignBtn::MouseDown(button, shift, pos);
        Presses.append({button, State()});
    }
};

} // namespace

class TestDesignBtn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void glyphMaps_data();
    void glyphMaps();
    void narrowButtonsTruncateTowardZero_data();
    void narrowButtonsTruncateTowardZero();
    void frames_data();
    void frames();
    void flatAtRestDrawsOnlyGlyphAndCorners();
    void pressShowsDownForLeftButtonOnly_data();
    void pressShowsDownForLeftButtonOnly();
    void ownerHookRunsAfterBasePress();
    void flatChangeForgetsHover();
    void accessiblePressIsALeftPress();
};

void TestDesignBtn::initTestCase()
{
    // System colours unlike each other and unlike any glyph colour.
    QPalette pal = QApplication::palette();
    // Each frame role gets a colour distinct from every other role and from every glyph colour, so
    // a pixel identifies exactly one source.
    pal.setColor(QPalette::Button, QColor(0xC8, 0xC8, 0xD0));
    pal.setColor(QPalette::Light, QColor(0xF8, 0xF8, 0xF0));
    pal.setColor(QPalette::Midlight, QColor(0xE0, 0xE0, 0xD8));
    pal.setColor(QPalette::Dark, QColor(0x78, 0x78, 0x80));
    pal.setColor(QPalette::Shadow, QColor(0x30, 0x30, 0x38));
    QApplication::setPalette(pal);
}

void TestDesignBtn::glyphMaps_data()
{
    QTest::addColumn<TButtonType>("type");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QString>("map");
    // A 17 by 17 standard button centres the glyph area at (4, 5); a press
    // moves it one pixel right and down.
    for (const GlyphCase &g : Glyphs) {
        // The enum's key names the data row, so each button type gets an "up" and a "down" row.
        const QByteArray name = QMetaEnum::fromType<TButtonType>().valueToKey(g.Type);
        QTest::newRow(name + " up") << g.Type << false << QPoint(4 + g.Dx, 5 + g.Dy) << QString(g.Map);
        QTest::newRow(name + " down") << g.Type << true << QPoint(5 + g.Dx, 6 + g.Dy) << QString(g.Map);
    }
}

void TestDesignBtn::glyphMaps()
{
    QFETCH(TButtonType, type);
    QFETCH(bool, down);
    QFETCH(QPoint, origin);
    QFETCH(QString, map);

    TDesignBtn button;
    button.resize(17, 17);
    button.SetButtonType(type);
    button.SetImageColor(ImageColor);
    if (down)
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(8, 8));
    const QImage image = Render(button);

    const QStringList rows = map.split('/');
    // The map's area is as wide as its first row and as tall as its row count; btDown up covers 10
    // × 9 pixels from (4, 5).
    const QRect cells(origin, QSize(rows.first().size(), rows.size()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const QPoint cell = QPoint(x, y) - origin;
            // Pixels outside the map count as '.', so the whole 17 × 17 image is checked for stray
            // glyph paint.
            const char c = cells.contains(x, y) ? rows[cell.y()][cell.x()].toLatin1() : '.';
            if (c == '.') {
                if (IsGlyphColor(pixel))
                    QFAIL(qPrintable(QString("glyph colour at (%1, %2), outside the glyph").arg(x).arg(y)));
            } else if (pixel != CellColor(c)) {
                QFAIL(qPrintable(QString("cell '%1' at (%2, %3) has #%4")
                                     .arg(c).arg(x).arg(y).arg(pixel & 0xFFFFFF, 6, 16, QChar('0'))));
            }
        }
    }
}

void TestDesignBtn::narrowButtonsTruncateTowardZero_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("x0");
    // x0 is the glyph's left column for btDown. A flat button 9 wide gives −1, which puts the
    // bar's first cell outside the image; pressing it moves the glyph to 0.
    QTest::newRow("width 12 flat") << 12 << true << false << 0;
    QTest::newRow("width 11 flat") << 11 << true << false << 0;
    QTest::newRow("width 9 flat") << 9 << true << false << -1;
    QTest::newRow("width 9 flat down") << 9 << true << true << 0;
    QTest::newRow("width 11 standard") << 11 << false << false << 2;
    QTest::newRow("width 9 standard") << 9 << false << false << 1;
}

void TestDesignBtn::narrowButtonsTruncateTowardZero()
{
    QFETCH(int, width);
    QFETCH(bool, flat);
    QFETCH(bool, down);
    QFETCH(int, x0);

    // GlyphOrigin is called with the same size, flat and down state that the painted button below
    // uses, so its answer must match what is drawn.
    const QPoint origin = TDesignBtn::GlyphOrigin(QSize(width, 17), flat, true, down, MMStd::btDown);
    QCOMPARE(origin.x(), x0);

    TDesignBtn button;
    button.resize(width, 17);
    button.SetFlat(flat);
    button.SetImageColor(ImageColor);
    if (down)
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(4, 8));
    const QImage image = Render(button);
    // The bar's second cell is the first one in view even when the first is cut off.
    QCOMPARE(image.pixel(x0 + 1, origin.y()), CellColor('I'));
    // The pixel left of the glyph is checked only when it lies inside the image.
    if (x0 >= 1)
        QVERIFY(image.pixel(x0 - 1, origin.y()) != CellColor('I'));
}

void TestDesignBtn::frames_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QRgb>("top");
    QTest::addColumn<QRgb>("bottom");
    QTest::addColumn<QRgb>("inside");

    const QRgb shadow = System(clBtnShadow), face = System(clBtnFace);
    const QRgb light3d = System(cl3DLight), dark3d = System(cl3DDkShadow);
    const QRgb own = ColorToQColor(OwnColor).rgb(), background = Background.rgb();
    // The system's flat push frame: a shadow ring round the face, pushed or not.
    QTest::newRow("standard up") << false << true << false << false << shadow << shadow << face;
    QTest::newRow("standard down") << false << true << false << true << shadow << shadow << face;
    QTest::newRow("plain up") << false << false << false << false << light3d << dark3d << own;
    QTest::newRow("plain down") << false << false << false << true << dark3d << light3d << own;
    QTest::newRow("flat hovered") << true << true << true << false << light3d << dark3d << background;
    QTest::newRow("flat down") << true << true << false << true << dark3d << light3d << background;
}

void TestDesignBtn::frames()
{
    QFETCH(bool, flat);
    QFETCH(bool, standard);
    QFETCH(bool, hover);
    QFETCH(bool, down);
    QFETCH(QRgb, top);
    QFETCH(QRgb, bottom);
    QFETCH(QRgb, inside);

    TDesignBtn button;
    button.resize(17, 17);
    button.SetFlat(flat);
    button.SetStandard(standard);
    button.SetColor(OwnColor);
    if (hover) {
        // The enter event makes the button hovered; hover is tracked only while the button is
        // flat.
        QEnterEvent enter(QPointF(8, 8), QPointF(8, 8), QPointF(8, 8));
        QCoreApplication::sendEvent(&button, &enter);
        QVERIFY(button.MouseInControl());
    }
    if (down)
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(8, 8));
    const QImage image = Render(button);

    // Two points on the top and left edges and two on the bottom and right edges sample the
    // frame's two colours.
    QCOMPARE(image.pixel(8, 1), top);
    QCOMPARE(image.pixel(1, 8), top);
    QCOMPARE(image.pixel(8, 15), bottom);
    QCOMPARE(image.pixel(15, 8), bottom);
    QCOMPARE(image.pixel(13, 3), inside); // clear of the glyph in every look
    // The outer ring is the parent's; the frame's corners are the button's colour.
    for (const QPoint &p : {QPoint(0, 0), QPoint(8, 0), QPoint(16, 8), QPoint(16, 16), QPoint(0, 16)})
        QCOMPARE(image.pixel(p), Background.rgb());
    for (const QPoint &p : {QPoint(1, 1), QPoint(15, 1), QPoint(1, 15), QPoint(15, 15)})
        QCOMPARE(image.pixel(p), ColorToQColor(OwnColor).rgb());
}

void TestDesignBtn::flatAtRestDrawsOnlyGlyphAndCorners()
{
    TDesignBtn button;
    button.resize(17, 17);
    button.SetFlat(true);
    button.SetColor(OwnColor);
    button.SetImageColor(ImageColor);
    const QImage image = Render(button);

    const QPoint origin = TDesignBtn::GlyphOrigin(button.size(), true, true, false, MMStd::btDown);
    // A flat 17 × 17 button puts btDown's glyph at (2, 3), not at the standard (4, 5).
    QCOMPARE(origin, QPoint(2, 3));
    const QSet<QPoint> corners{{1, 1}, {15, 1}, {1, 15}, {15, 15}};
    int glyphPixels = 0;
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 17; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (corners.contains(QPoint(x, y)))
                QCOMPARE(pixel, ColorToQColor(OwnColor).rgb());
            else if (pixel == CellColor('I'))
                ++glyphPixels;
            else
                QCOMPARE(pixel, Background.rgb());
        }
    }
    // These are the 'I' cells of btDown's map, row by row, 50 in all; every other pixel apart from
    // the four corners must be the background.
    QCOMPARE(glyphPixels, 10 + 10 + 10 + 8 + 6 + 4 + 2);
}

void TestDesignBtn::pressShowsDownForLeftButtonOnly_data()
{
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<Buttons::TButtonState>("pressed");
    // Only the left button shows the button pushed down.
    QTest::newRow("left") << Qt::LeftButton << Buttons::bsDown;
    QTest::newRow("right") << Qt::RightButton << Buttons::bsUp;
    QTest::newRow("middle") << Qt::MiddleButton << Buttons::bsUp;
}

void TestDesignBtn::pressShowsDownForLeftButtonOnly()
{
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(Buttons::TButtonState, pressed);

    TDesignBtn button;
    button.resize(17, 17);
    QTest::mousePress(&button, mouseButton, {}, QPoint(8, 8));
    QCOMPARE(button.State(), pressed);
    // The release well outside the button still returns it to up.
    QTest::mouseRelease(&button, mouseButton, {}, QPoint(30, 30));
    QCOMPARE(button.State(), Buttons::bsUp);
}

void TestDesignBtn::ownerHookRunsAfterBasePress()
{
    Probe probe;
    probe.resize(17, 17);
    QVector<Buttons::TButtonState> atEvent;
    // The handler reads the state when OnMouseDown is emitted, which happens before the base press
    // changes it.
    connect(&probe, &TDesignBtn::OnMouseDown, this, [&] { atEvent.append(probe.State()); });

    QTest::mousePress(&probe, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseRelease(&probe, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mousePress(&probe, Qt::RightButton, {}, QPoint(8, 8));
    QTest::mouseRelease(&probe, Qt::RightButton, {}, QPoint(8, 8));

    // The event fires before the state changes; the owner's hook sees the result.
    QCOMPARE(atEvent, (QVector<Buttons::TButtonState>{Buttons::bsUp, Buttons::bsUp}));
    QCOMPARE(probe.Presses.size(), 2);
    QCOMPARE(probe.Presses[0].Button, Qt::LeftButton);
    QCOMPARE(probe.Presses[0].StateSeen, Buttons::bsDown);
    QCOMPARE(probe.Presses[1].Button, Qt::RightButton);
    QCOMPARE(probe.Presses[1].StateSeen, Buttons::bsUp);
}

void TestDesignBtn::flatChangeForgetsHover()
{
    TDesignBtn button;
    button.SetFlat(true);
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QCoreApplication::sendEvent(&button, &enter);
    QVERIFY(button.MouseInControl());
    button.SetFlat(false);
    QVERIFY(!button.MouseInControl());

    // Hover is only tracked while flat.
    QCoreApplication::sendEvent(&button, &enter);
    QVERIFY(!button.MouseInControl());
}

void TestDesignBtn::accessiblePressIsALeftPress()
{
    Probe probe;
    probe.resize(17, 17);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&probe);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    // The default name follows the glyph: "Open list" for the default type and "Find" for
    // btSearch.
    QCOMPARE(iface->text(QAccessible::Name), QString("Open list"));

    // An owner's own name survives a change of glyph; the default follows it.
    probe.SetButtonType(MMStd::btSearch);
    QCOMPARE(iface->text(QAccessible::Name), QString("Find"));
    probe.setAccessibleName("Find principal");
    probe.SetButtonType(MMStd::btDual);
    QCOMPARE(iface->text(QAccessible::Name), QString("Find principal"));

    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press action acts as a left press and release: Probe records one left press, and the
    // button ends up.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(probe.Presses.size(), 1);
    QCOMPARE(probe.Presses[0].Button, Qt::LeftButton);
    QCOMPARE(probe.State(), Buttons::bsUp);
}

QTEST_MAIN(TestDesignBtn)
#include "tst_DesignBtn.moc"

