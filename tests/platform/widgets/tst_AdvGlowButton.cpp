// The glow button: its colours in each look, read back from rendered
// pixels, and its latching in a group.
#include "AdvGlowButton.h"

#include "../../controls/RenderProbe.h"

#include <QEnterEvent>
#include <QtTest>

namespace {

// A colour stored $BBGGRR.
QRgb stored(quint32 bgr)
{
    // Unpacks the low byte as red, the next as green and the high byte as blue; for example
    // 0x0000FF gives qRgb(255, 0, 0).
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// True when each of red, green and blue differs by at most the tolerance; alpha is not compared.
bool near(QRgb a, QRgb b, int tolerance = 4)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The colour a vertical gradient from a to b has at a fraction t of its way.
QRgb along(QRgb a, QRgb b, double t)
{
    // Mixes each channel linearly and rounds to the nearest integer: x = 0, y = 10, t = 0.25 gives
    // 2.5 + 0.5, so 3.
    auto mix = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

QString hex(QRgb c)
{
    // Gives "#rrggbb" for the failure messages; comparing these strings ignores alpha.
    return QColor(c).name();
}

// Sends the event straight to the widget, so the real cursor never moves; entering uses the point
// (5, 5) for every coordinate.
void hover(QWidget &w, bool in)
{
    if (in) {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&w, &e);
    }
}

} // namespace

class AdvGlowButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void looks_data();
    void looks();
    void roundedCornersLeaveTheParent();
    void hotEndsOnLeave();
    void iconIsCentred();
    void latchesAloneInItsGroup();
    void groupRaisesOthers();
    void ungroupedDoesNotLatch();
};

void AdvGlowButtonTest::looks_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<quint32>("border");
    QTest::addColumn<quint32>("top");
    QTest::addColumn<quint32>("topTo");
    QTest::addColumn<quint32>("mirror");
    QTest::addColumn<quint32>("mirrorTo");

    QTest::newRow("normal") << "normal" << 14727579u << 15654090u << 16050653u << 15653832u << 16178633u;
    QTest::newRow("hot") << "hot" << 15586496u << 16050909u << 16513008u << 16513008u << 16050909u;
    QTest::newRow("pressed") << "pressed" << 4548219u << 10480637u << 10480637u << 10480637u << 10480637u;
    QTest::newRow("latched") << "latched" << 4548219u << 11918331u << 7915518u << 10480637u << 5682430u;
    QTest::newRow("latched and hot") << "latched hot" << 4548219u << 11918331u << 7915518u << 10480637u
                                     << 5682430u;
}

void AdvGlowButtonTest::looks()
{
    QFETCH(QString, look);
    QFETCH(quint32, border);
    QFETCH(quint32, top);
    QFETCH(quint32, topTo);
    QFETCH(quint32, mirror);
    QFETCH(quint32, mirrorTo);

    QWidget parent;
    // The button has a parent, group 1 and AllowAllUp, so SetDown(true) can latch it in the
    // latched rows.
    TAdvGlowButton b(&parent);
    b.setGeometry(0, 0, 26, 24);
    b.SetGroupIndex(1);
    b.SetAllowAllUp(true);
    // "latched hot" contains "hot", so that row is both hovered and latched.
    if (look.contains(QLatin1String("hot")))
        hover(b, true);
    // The pressed row uses setDown, while the latched rows use SetDown; the rows expect different
    // face colours.
    if (look == QLatin1String("pressed"))
        b.setDown(true);
    if (look.startsWith(QLatin1String("latched")))
        b.SetDown(true);

    const QImage img = RenderProbe::Render(b);
    // With the 26 x 24 geometry, mid is 13, the middle column.
    const int w = img.width(), h = img.height(), mid = w / 2;
    // The border runs round the edge.
    for (const QPoint p : {QPoint(mid, 0), QPoint(mid, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)})
        QVERIFY2(near(img.pixel(p), stored(border), 2), qPrintable(hex(img.pixel(p)) + " at border"));
    // Upper half: from the face colour at the top to its "to" colour at the
    // middle; lower half: the mirror colours likewise, down to the bottom.
    const int half = h / 2;
    // Rows 0 and h - 1 belong to the border and are skipped. With h = 24, half is 12: row 5
    // samples the upper gradient at (5 + 0.5) / 12, about 0.46, and row 12 samples the lower one
    // at 0.5 / 12, near its start.
    for (int y = 1; y < h - 1; ++y) {
        const QRgb expected = y < half ? along(stored(top), stored(topTo), (y + 0.5) / half)
                                       : along(stored(mirror), stored(mirrorTo), (y - half + 0.5) / (h - half));
        QVERIFY2(near(img.pixel(mid, y), expected, 3),
                 qPrintable(QStringLiteral("row %1: %2, expected %3").arg(y).arg(hex(img.pixel(mid, y)), hex(expected))));
    }
    // The gradients run down, not across: a row has one colour.
    for (int y : {3, h / 2 + 3})
        QCOMPARE(hex(img.pixel(4, y)), hex(img.pixel(w - 5, y)));
}

void AdvGlowButtonTest::roundedCornersLeaveTheParent()
{
    // Without a parent, the corner pixels must still match the probe's background, so the corners
    // are left unpainted.
    TAdvGlowButton b;
    b.resize(26, 24);
    const QImage img = RenderProbe::Render(b);
    QCOMPARE(img.pixel(0, 0), RenderProbe::Background.rgb());
    QCOMPARE(img.pixel(25, 23), RenderProbe::Background.rgb());
}

void AdvGlowButtonTest::hotEndsOnLeave()
{
    TAdvGlowButton b;
    b.resize(26, 24);
    const QImage normal = RenderProbe::Render(b);
    hover(b, true);
    // Entering makes the state gsHot, and the rendering must differ from the normal one.
    QCOMPARE(b.State(), TAdvGlowButton::gsHot);
    QVERIFY(RenderProbe::Render(b) != normal);
    hover(b, false);
    QCOMPARE(b.State(), TAdvGlowButton::gsNormal);
    // After leaving, the state and the pixels both return to normal.
    QCOMPARE(RenderProbe::Render(b), normal);
}

void AdvGlowButtonTest::iconIsCentred()
{
    TAdvGlowButton b;
    b.resize(26, 24);
    QPixmap glyph(16, 16);
    glyph.fill(Qt::red);
    b.setIcon(QIcon(glyph));
    // Ink gives the bounding box of the red pixels. The 16 x 16 glyph centres at ((26 - 16) / 2,
    // (24 - 16) / 2) = (5, 4).
    QCOMPARE(RenderProbe::Ink(RenderProbe::Render(b), qRgb(255, 0, 0)), QRect(5, 4, 16, 16));
}

void AdvGlowButtonTest::latchesAloneInItsGroup()
{
    QWidget parent;
    TAdvGlowButton b(&parent);
    // Group 1 with AllowAllUp makes each click toggle the latch.
    b.SetGroupIndex(1);
    b.SetAllowAllUp(true);
    QSignalSpy clicks(&b, &TAdvGlowButton::OnClick);
    QList<bool> seen;
    // This handler is connected after the spy and records Down() while OnClick is delivered. The
    // sequence true, false, true shows that each click flips the state before the signal fires.
    connect(&b, &TAdvGlowButton::OnClick, this, [&] { seen << b.Down(); });
    b.click();
    b.click();
    b.click();
    QCOMPARE(clicks.count(), 3);
    QCOMPARE(seen, QList<bool>({true, false, true})); // the handler reads the new state
}

void AdvGlowButtonTest::groupRaisesOthers()
{
    QWidget parent;
    // All three are siblings. Only a and b share group 3, so latching b raises a and leaves other,
    // in group 4, down.
    TAdvGlowButton a(&parent), b(&parent), other(&parent);
    a.SetGroupIndex(3);
    b.SetGroupIndex(3);
    other.SetGroupIndex(4);
    other.SetDown(true);
    a.click();
    QVERIFY(a.Down());
    b.click();
    QVERIFY(b.Down());
    QVERIFY(!a.Down());
    QVERIFY(other.Down());
    b.click(); // without AllowAllUp one button of the group stays down
    QVERIFY(b.Down());
}

void AdvGlowButtonTest::ungroupedDoesNotLatch()
{
    // With no group index set, a click emits OnClick but does not latch. The default size hint
    // matches the 26 x 24 size used by the other tests.
    TAdvGlowButton b;
    QSignalSpy clicks(&b, &TAdvGlowButton::OnClick);
    b.click();
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!b.Down());
    QCOMPARE(b.sizeHint(), QSize(26, 24));
}

QTEST_MAIN(AdvGlowButtonTest)
#include "tst_AdvGlowButton.moc"
