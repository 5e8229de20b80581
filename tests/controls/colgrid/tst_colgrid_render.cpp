// What the column grid draws, pixel by pixel where the drawing is the
// behaviour: tick and tick-box cells, the row indicator, the row highlight,
// button cells, money cells, titles and column colours.
#include "ColGridFixture.h"

#include "../RenderProbe.h"
#include "CellRules.h"
#include "VclColor.h"

#include <QPainter>
#include <QtTest>

using namespace ColGridTypes;
using namespace ColGridFixture;

namespace {

// Colours drawn by the tick images, as the tick tests check: red marks a ticked cell and green the
// box, while black is the text and indicator colour.
const QRgb Green = qRgb(0, 128, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// Both bounds of each loop are inclusive, because QRect's right() and bottom() name the last pixel
// inside the rectangle; a 16 by 17 cell is scanned as 272 pixels.
int Count(const QImage &image, const QRect &area, QRgb color)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == color)
                ++n;
    return n;
}

// The grid with no frame and no scroll bars, so its client area is the widget.
void Plain(TColGrid &g)
{
    // Without a frame or scroll bars the cell rectangles map straight onto image pixels, which the
    // hard-coded coordinates below rely on.
    g.setFrameShape(QFrame::NoFrame);
    g.SetScrollBars(ssNone);
    g.setFont(RenderProbe::CrispFont(11));
}

// The grid with its client area (a child widget), laid out as when shown.
QImage Render(TColGrid &g)
{
    // A hidden grid is shown off-screen so that layout runs and CellRect matches what is drawn; a
    // grid that is already visible, as in the indicator test, is left as it is.
    if (!g.isVisible()) {
        g.setAttribute(Qt::WA_DontShowOnScreen);
        g.show();
    }
    QCoreApplication::processEvents();
    QImage image(g.size(), QImage::Format_ARGB32);
    image.fill(RenderProbe::Background);
    // DrawChildren is needed because the cells are painted by the grid's client child widget, not
    // by the grid itself.
    g.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QCoreApplication::processEvents();
    return image;
}

} // namespace

class tst_ColGridRender : public QObject
{
    Q_OBJECT

private slots:
    void tickCell_boxAndTick_data();
    void tickCell_boxAndTick();
    void tickBoxCell_tickOrCrossOnFixedColour();
    void indicator_atXThreeInTheCurrentRow();
    void rowHighlight_whiteWithBlueText();
    void buttonCell_showsNoText();
    void moneyCell_showsTheCurrencyText();
    void title_textAndColour();
    void columnColour_onlyForDefinedColumns();
    void tickCell_keepsItsBoxBesideTickBoxCells();
    void setupCell_colorButtonKeepsTheHandlersBrush();
    void drawCellEvent_withoutDefaultDrawing();
    void colorButtonCell_edgeAndShrunkenText();
    void fontColour_onlyExplicitColoursOverride();
};

void tst_ColGridRender::tickCell_boxAndTick_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ticked");
    // Only the exact text "True" ticks the cell; "true" in lower case, "False" and empty all draw
    // the empty box.
    QTest::newRow("True") << "True" << true;
    QTest::newRow("lower-case true") << "true" << false;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ColGridRender::tickCell_boxAndTick()
{
    QFETCH(QString, text);
    QFETCH(bool, ticked);
    TColGrid g;
    MakeListGrid(g);
    Plain(g);
    g.SetCell(1, 3, text);
    const QImage image = Render(g);
    const QRect r = g.CellRect(1, 3); // 10, 54, 16 x 17
    QCOMPARE(r, QRect(10, 54, 16, 17));
    // The 14-pixel tick image is centred in the cell: (10 + 10 + 16 - 14) / 2 = 11, so the box
    // runs from (12, 56) to (22, 67).
    const int bx = (r.left() + r.left() + r.width() - 14) / 2; // 11
    // The green box from (bx + 1, top + 2) to (bx + 12, top + 14), right and bottom excluded.
    const QRect box(QPoint(bx + 1, r.top() + 2), QPoint(bx + 11, r.top() + 13));
    // The cell's own background is the grid colour converted from its $BBGGRR form, used to prove
    // the pixels just outside the box are not green.
    const QRgb brush = ColorToQColor(g.Color()).rgb();
    QCOMPARE(image.pixel(box.left(), box.bottom()), Green);
    QCOMPARE(image.pixel(box.right(), box.bottom()), Green);
    QCOMPARE(image.pixel(box.right() + 1, box.bottom()), brush);
    QCOMPARE(image.pixel(box.left(), box.top() - 1), brush);
    QCOMPARE(Count(image, r, Red) > 0, ticked);
    // With a tick the red marks cover part of the inside, so the fill and outline counts only hold
    // for an unticked box.
    if (!ticked) {
        // Unticked: the box's inside is the cell's brush and nothing else.
        QCOMPARE(Count(image, box.adjusted(1, 1, -1, -1), brush), (box.width() - 2) * (box.height() - 2));
        // The outline of an 11 by 12 box is 2 * 11 + 2 * 12 - 4 = 42 pixels, the four corners
        // counted once, and its inside holds (11 - 2) * (12 - 2) = 90 brush pixels.
        QCOMPARE(Count(image, box, Green), 2 * box.width() + 2 * box.height() - 4);
    }
    // No text: the tick column never shows its cell text.
    QCOMPARE(Count(image, r, Black), 0);
}

void tst_ColGridRender::tickBoxCell_tickOrCrossOnFixedColour()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsCheckBox"}, 4);
    Plain(g);
    g.SetFixedColor(0x00C0FF); // $BBGGRR: RGB 255, 192, 0
    g.SetCell(1, 2, "True");
    g.SetCell(1, 3, "False");
    const QImage image = Render(g);
    const QRgb fixed = qRgb(255, 192, 0);
    const QRect ticked = g.CellRect(1, 2);
    const QRect crossed = g.CellRect(1, 3);
    // A ticked tick-box cell shows only red and a "False" one only green, so each cell is checked
    // both for its colour and for the absence of the other.
    QVERIFY(Count(image, ticked, Red) > 0);
    QCOMPARE(Count(image, ticked, Green), 0);
    QVERIFY(Count(image, crossed, Green) > 0);
    QCOMPARE(Count(image, crossed, Red), 0);
    // The image's transparent corner shows the grid's fixed colour.
    const int x = (ticked.left() + ticked.left() + ticked.width() - 14) / 2;
    // (x, y) is the top-left corner of the centred 14 by 14 image, where the image is transparent.
    const int y = (ticked.top() + ticked.top() + ticked.height() - 14) / 2;
    QCOMPARE(image.pixel(x, y), fixed);
    // A one-pixel raised edge: light top-left, shadow bottom-right.
    QCOMPARE(image.pixel(ticked.left(), ticked.top()), ColorToQColor(clBtnHighlight).rgb());
    QCOMPARE(image.pixel(ticked.right(), ticked.bottom()), ColorToQColor(clBtnShadow).rgb());
}

void tst_ColGridRender::indicator_atXThreeInTheCurrentRow()
{
    QWidget top;
    TColGrid g(&top);
    MakeTitledGrid(g, {"cbsAuto"}, 4);
    Plain(g);
    g.SetCell(1, 2, "data");
    g.SetCurrentCell(1, 2);
    QImage image = Render(g);
    const QRect r = g.CellRect(0, 2);
    // The indicator cell is row 2 of column 0, from (0, 34) and 10 by 16 pixels; the 11-row mark
    // is centred at y = (34 + 34 + 16 - 11) / 2 = 36 with integer division.
    QCOMPARE(r, QRect(0, 34, 10, 16));
    const int y = (r.top() + r.top() + r.height() - 11) / 2;
    const QRgb fixed = ColorToQColor(g.FixedColor()).rgb();

    // The arrow: a solid triangle, widest (5 pixels) at its middle row.
    QCOMPARE(image.pixel(3, y + 1), Black);
    // At y + 1 the arrow is one pixel wide, so the pixel right of it is still the fixed colour; at
    // y + 5 it is five wide and starts at x = 3.
    QCOMPARE(image.pixel(4, y + 1), fixed);
    QCOMPARE(Count(image, QRect(3, y + 5, 6, 1), Black), 5);
    QCOMPARE(image.pixel(2, y + 5), fixed);
    // The triangle grows by one pixel a row to five and back, 25 black pixels in all, inside the 6
    // by 11 area from x = 3.
    QCOMPARE(Count(image, QRect(3, y, 6, 11), Black), 1 + 2 + 3 + 4 + 5 + 4 + 3 + 2 + 1);
    QCOMPARE(Count(image, g.CellRect(0, 1), Black), 0); // other rows show none

    // Typing turns it into the edit mark, an I-beam.
    ShowFocused(top, g);
    // Typing opens the editor and Escape cancels it, yet the grid keeps Action() at 1 and draws
    // the edit mark.
    QTest::keyClick(&g, Qt::Key_X);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(g.Action(), 1);
    image = Render(g);
    // The I-beam's top bar has four black pixels split by the fixed-colour pixel at x = 5, and its
    // stem is the seven pixels of column 5 below the bar.
    QCOMPARE(Count(image, QRect(3, y + 1, 6, 1), Black), 4);
    QCOMPARE(image.pixel(5, y + 1), fixed);
    QCOMPARE(Count(image, QRect(5, y + 2, 1, 7), Black), 7);

    // Insert: the asterisk.
    g.setFocus();
    // Insert from the grid sets Action() to 2 and the mark becomes the asterisk, 11 black pixels
    // over five rows with three in its middle row.
    QTest::keyClick(&g, Qt::Key_Insert);
    QCOMPARE(g.Action(), 2);
    image = Render(g);
    QCOMPARE(Count(image, QRect(3, y, 6, 11), Black), 1 + 3 + 3 + 3 + 1);
    QCOMPARE(Count(image, QRect(3, y + 4, 6, 1), Black), 3);

    g.SetShowIndicators(false);
    image = Render(g);
    // With indicators off, the whole 10-pixel width of column 0 over the mark's rows is free of
    // black.
    QCOMPARE(Count(image, QRect(0, y, 10, 11), Black), 0);
}

void tst_ColGridRender::rowHighlight_whiteWithBlueText()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto"}, 4);
    Plain(g);
    g.Columns()->GetColumn(1)->SetFont(RenderProbe::CrispFont(11));
    g.SetCell(1, 1, "WWW");
    g.SetCell(1, 2, "WWW");
    g.SetCurrentCell(1, 1);
    // The test expects exactly this colour for the current row's text while the row highlight is
    // on.
    const QRgb highlightText = qRgb(8, 55, 114);
    QImage image = Render(g);
    const QRect selected = g.CellRect(1, 1);
    // Both rows hold the same text, so only the current row 1 must show the highlight text colour
    // and row 2 must not.
    QVERIFY(Count(image, selected, highlightText) > 0);
    QCOMPARE(image.pixel(selected.right(), selected.bottom()), qRgb(255, 255, 255));
    QCOMPARE(Count(image, g.CellRect(1, 2), highlightText), 0);

    g.SetRowHighlight(false);
    image = Render(g);
    QCOMPARE(Count(image, selected, highlightText), 0);
    // Without the row highlight the current cell is filled with the palette's Highlight colour
    // instead of white.
    QCOMPARE(image.pixel(selected.right(), selected.bottom()), g.palette().color(QPalette::Highlight).rgb());
}

void tst_ColGridRender::buttonCell_showsNoText()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsButton"}, 4);
    Plain(g);
    g.SetCell(1, 2, "Hidden text");
    const QImage withText = Render(g);
    g.SetCell(1, 2, "");
    const QImage without = Render(g);
    const QRect r = g.CellRect(1, 2);
    // The renders with and without text are compared pixel for pixel, so any drawn text in the
    // button cell would make them differ.
    QCOMPARE(withText.copy(r), without.copy(r));
    QCOMPARE(withText.pixel(r.left() + 2, r.top() + 2), ColorToQColor(clBtnFace).rgb());
}

void tst_ColGridRender::moneyCell_showsTheCurrencyText()
{
    // The default locale is fixed to US English so the money format is known; it is put back to C
    // before the compares, so a failing QCOMPARE cannot leave the locale changed for later tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TColGrid money;
    MakeTitledGrid(money, {"cbsAuto"}, 4);
    Plain(money);
    money.Columns()->GetColumn(1)->SetTextFormat("tfMoney");
    money.Columns()->GetColumn(1)->SetAlignment(taRightJustify);
    money.SetCell(1, 2, "1234.5");
    money.SetCell(1, 3, "$1234.5");
    TColGrid plain;
    MakeTitledGrid(plain, {"cbsAuto"}, 4);
    Plain(plain);
    plain.Columns()->GetColumn(1)->SetAlignment(taRightJustify);
    plain.SetCell(1, 2, "$1,234.50");
    plain.SetCell(1, 3, "$1,234.50");
    const QImage a = Render(money);
    const QImage b = Render(plain);
    QLocale::setDefault(QLocale::c());
    // "1234.5" and "$1234.5" both draw the same pixels as the plain text "$1,234.50", so the money
    // format parses a leading currency sign and adds grouping and two decimals.
    QCOMPARE(a.copy(money.CellRect(1, 2)), b.copy(plain.CellRect(1, 2)));
    QCOMPARE(a.copy(money.CellRect(1, 3)), b.copy(plain.CellRect(1, 3)));
    // The formatting is for display only: the stored cell texts are unchanged.
    QCOMPARE(money.Cell(1, 2), "1234.5");
    QCOMPARE(money.Cell(1, 3), "$1234.5");
}

void tst_ColGridRender::title_textAndColour()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"}, 3);
    Plain(g);
    TGColumn *c = g.Columns()->GetColumn(1);
    c->SetTitle("Title");
    // The title colours are in $BBGGRR order, which is why 0x0000FF is red and 0xFF0000 blue.
    c->SetTitleColor(0x0000FF); // red
    c->SetTitleFont(RenderProbe::CrispFont(11));
    c->SetTitleFontColor(0xFF0000); // blue
    g.SetCell(1, 0, "cell text under the title");
    g.SetCell(2, 0, "own");
    g.Columns()->GetColumn(2)->SetTitleFont(RenderProbe::CrispFont(11));
    const QImage image = Render(g);
    const QRect title = g.CellRect(1, 0);
    // The title's top-right pixel is title background, not text, so it must be the red title
    // colour.
    QCOMPARE(image.pixel(title.right(), title.top()), Red);
    QVERIFY(Count(image, title, qRgb(0, 0, 255)) > 0);
    // A column without a title shows its cell's text on the fixed colour.
    const QRect other = g.CellRect(2, 0);
    QCOMPARE(image.pixel(other.right(), other.top()), ColorToQColor(g.FixedColor()).rgb());
    QVERIFY(Count(image, other, Black) > 0);

    // With two fixed rows there is no header: row 0 shows the cell texts.
    g.SetRowCount(4);
    // The row count is raised first so the grid has rows left after two of them become fixed; then
    // the title rectangle no longer shows the red title colour.
    g.SetFixedRows(2);
    const QImage twoFixed = Render(g);
    QCOMPARE(Count(twoFixed, title, Red), 0);
}

void tst_ColGridRender::columnColour_onlyForDefinedColumns()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto"}, 3);
    Plain(g);
    // MakeTitledGrid defines one data column; the third column added here has no column
    // definition.
    g.SetColCount(3);
    g.Columns()->GetColumn(1)->SetColor(0x00FF00); // green, $BBGGRR
    const QImage image = Render(g);
    const QRect defined = g.CellRect(1, 2);
    const QRect undefined = g.CellRect(2, 2);
    QCOMPARE(image.pixel(defined.center()), qRgb(0, 255, 0));
    // Column 2 has no definition, so its cells fall back to the grid's colour rather than the
    // green of column 1.
    QCOMPARE(image.pixel(undefined.center()), ColorToQColor(g.Color()).rgb());
}

void tst_ColGridRender::tickCell_keepsItsBoxBesideTickBoxCells()
{
    // A tick-box cell painted first gives the button images a background;
    // the tick cell after it must still show its green box.
    TColGrid g;
    // Columns are painted left to right, so the tick-box cell in column 1 is drawn before the tick
    // cell in column 2.
    MakeTitledGrid(g, {"cbsCheckBox", "cbsCheck"}, 3);
    Plain(g);
    g.SetCell(1, 2, "True");
    g.SetCell(2, 2, "True");
    const QImage image = Render(g);
    const QRect r = g.CellRect(2, 2);
    const int bx = (r.left() + r.left() + r.width() - 14) / 2;
    // Both bottom corners of the green box sit 13 pixels below the cell top, as in the single
    // tick-cell test.
    QCOMPARE(image.pixel(bx + 1, r.top() + 13), Green);
    QCOMPARE(image.pixel(bx + 11, r.top() + 13), Green);
    QVERIFY(Count(image, r, Red) > 0);
}

void tst_ColGridRender::setupCell_colorButtonKeepsTheHandlersBrush()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"}, 3);
    Plain(g);
    g.Columns()->GetColumn(1)->SetColor(0x00FF00);
    g.Columns()->GetColumn(2)->SetColor(0x00FF00);
    QStringList values;
    connect(&g, &TColGrid::OnSetupCell, &g,
            [&](TGridCanvas *canvas, int col, int row, QRect, QString value, TGridDrawState) {
                // Only row 2 is changed, so the two data cells of that row are the only ones
                // tested.
                if (row != 2)
                    return;
                values << value;
                canvas->BrushColor = QColor(0, 0, 255);
                if (col == 1)
                    g.SetColorButton(true);
            });
    g.SetCell(1, 2, "v1");
    g.SetCell(2, 2, "v2");
    const QImage image = Render(g);
    // Both cells get the same blue brush from the handler, but only column 1, where ColorButton is
    // also turned on, keeps it; column 2 shows its green column colour.
    QCOMPARE(image.pixel(g.CellRect(1, 2).bottomRight()), qRgb(0, 0, 255)); // kept the handler's brush
    QCOMPARE(image.pixel(g.CellRect(2, 2).bottomRight()), qRgb(0, 255, 0)); // ColorButton was reset
    QVERIFY(values.contains("v1"));
    QVERIFY(values.contains("v2"));
}

void tst_ColGridRender::drawCellEvent_withoutDefaultDrawing()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsCheck"}, 3);
    Plain(g);
    g.SetCell(1, 2, "True");
    int drawn = 0;
    connect(&g, &TColGrid::OnDrawCell, &g, [&](TGridCanvas *canvas, int col, int row, QRect rect, TGridDrawState) {
        ++drawn;
        if (col == 1 && row == 2)
            canvas->Painter().fillRect(rect, QColor(0, 0, 255));
    });
    QImage image = Render(g);
    // The grid has three rows and two columns, counting the indicator column 0, so one call per
    // cell gives at least six.
    QVERIFY(drawn >= 3 * 2);
    // With default drawing on, the handler still runs after the grid has painted the cell, so its
    // blue fill covers the red tick.
    QCOMPARE(Count(image, g.CellRect(1, 2), Red), 0); // drawn over by the handler
    g.SetDefaultDrawing(false);
    drawn = 0;
    image = Render(g);
    QVERIFY(drawn >= 3 * 2);
    QCOMPARE(image.pixel(g.CellRect(1, 2).center()), qRgb(0, 0, 255));
    // Row 1's tick cell is empty and would normally draw its green box; with default drawing off
    // nothing but the handler paints it.
    QCOMPARE(Count(image, g.CellRect(1, 1), Green), 0); // no tick box without default drawing
}

void tst_ColGridRender::colorButtonCell_edgeAndShrunkenText()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsColorBtn"}, 3);
    Plain(g);
    g.SetCell(1, 2, "x");
    const QImage image = Render(g);
    const QRect r = g.CellRect(1, 2);
    // A colour-button cell draws a raised one-pixel edge, light at top-left and shadow at
    // bottom-right.
    QCOMPARE(image.pixel(r.left(), r.top()), ColorToQColor(clBtnHighlight).rgb());
    QCOMPARE(image.pixel(r.right(), r.bottom()), ColorToQColor(clBtnShadow).rgb());
    // Inside the edge, the text's brush: the cell keeps a one-pixel ring.
    QCOMPARE(image.pixel(r.left() + 1, r.top() + 1), ColorToQColor(g.Color()).rgb());
}

void tst_ColGridRender::fontColour_onlyExplicitColoursOverride()
{
    TColGrid g;
    MakeTitledGrid(g, {"cbsAuto", "cbsAuto"}, 3);
    Plain(g);
    g.Columns()->GetColumn(1)->SetFont(RenderProbe::CrispFont(11));
    g.Columns()->GetColumn(1)->SetFontColor(0x0000FF); // red
    g.Columns()->GetColumn(2)->SetFont(RenderProbe::CrispFont(11));
    // A font colour of 0 is treated as no colour, so column 2 keeps the palette's Text colour
    // while column 1's red replaces it.
    g.Columns()->GetColumn(2)->SetFontColor(0); // black: the grid's own colour stays
    g.SetCell(1, 2, "WWW");
    g.SetCell(2, 2, "WWW");
    const QImage image = Render(g);
    QVERIFY(Count(image, g.CellRect(1, 2), Red) > 0);
    QCOMPARE(Count(image, g.CellRect(2, 2), Red), 0);
    QVERIFY(Count(image, g.CellRect(2, 2), g.palette().color(QPalette::Text).rgb()) > 0);
}

QTEST_MAIN(tst_ColGridRender)
#include "tst_colgrid_render.moc"
