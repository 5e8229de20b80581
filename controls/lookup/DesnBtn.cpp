/*
 * A small painted button for the edges of the lookup controls. It draws one of several fixed
 * glyphs over a flat, standard push or plain raised frame, and forwards mouse events as
 * OnMouseDown, OnMouseMove and OnMouseUp signals. Each glyph is a table of character rows that
 * paintEvent reads cell by cell, placed at the centred origin from GlyphOrigin plus the per-type
 * offset from MapOf. The pressed look is FState: a left press on an enabled button sets it down,
 * and any release or Press sets it up. The accessible name follows the glyph until an owner sets
 * its own, and the accessible description follows the tooltip.
 */
#include "DesnBtn.h"

#include "ButtonAccessible.h"
#include "ClassicFrame.h"
#include "VclColor.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Buttons;
using namespace MMStd;

namespace {

// Each glyph exactly as it appears, row by row from its top-left cell.
// I: the image colour, W: white, K: black, Y: yellow, R: red, B: light blue,
// '.': left as it is.
const char *const DownMap[] = {
    "IIIIIIIIII",
    "IIIIIIIIII",
    "..........",
    "..........",
    "IIIIIIIIII",
    ".IIIIIIII.",
    "..IIIIII..",
    "...IIII...",
    "....II....",
};

const char *const SearchMap[] = {
    "............",
    "...KK.......",
    "..KWWKR.....",
    ".K..WWKR....",
    "..K..WWK....",
    "...K..WWKKKK",
    "....K..RRRKW",
    ".....KRRRKYW",
    ".....KRKKWWW",
    ".....KKKYWYW",
    ".....KKWWWWW",
    ".....KYYYWYW",
};

const char *const DualMap[] = {
    "...........",
    ".IIIIIII...",
    "..IIIII..R.",
    "...III..R..",
    "....I..R...",
    "......R....",
    ".....R.WYW.",
    "....R.WYYYW",
    "...R..YYWYY",
    "......WYYYW",
    ".......WYW.",
};

const char *const IncDualMap[] = {
    "...........",
    ".I.........",
    ".II......R.",
    ".III....R..",
    ".IIII..R...",
    ".III..R....",
    ".II..R.WBW.",
    ".I..R.WBBBW",
    "...R..BBBBB",
    "......WBBBW",
    ".......WBW.",
};

const char *const CrossMap[] = {
    ".............",
    "..I........I.",
    "..II......IIW",
    "..WII....IIW.",
    "...WII..IIW..",
    "....WIIIIW...",
    ".....WIIW....",
    ".....IIII....",
    "....IIWWII...",
    "...IIW..WII..",
    "..IIW....WII.",
    ".IIW......WII",
    ".IW........W.",
};

const char *const TickMap[] = {
    "............",
    "..........II",
    ".........IIW",
    "........IIW.",
    "..I....IIW..",
    ".IIW..IIW...",
    ".IIW.IIW....",
    ".IIWIIW.....",
    ".IIIIW......",
    ".IIIW.......",
    ".IIW........",
};

const char *const QuestionMap[] = {
    "..........",
    "...IIII...",
    "..IIIIII..",
    ".IIIWWIII.",
    ".IIW...IIW",
    ".......IIW",
    ".......IIW",
    "......IIIW",
    ".....IIIW.",
    "....IIIW..",
    "....IIW...",
    "....IIW...",
    "......W...",
    "....II....",
    "....IIW...",
};

// Rows are null-terminated strings, so each row is as wide as its text. Dx and Dy shift the glyph
// from the centred origin.
struct GlyphMap
{
    const char *const *Rows;
    int RowCount;
    int Dx;
    int Dy;
};

// N is deduced from the array, so RowCount always matches the table's length.
template <int N>
constexpr GlyphMap Map(const char *const (&rows)[N], int dx, int dy)
{
    return {rows, N, dx, dy};
}

GlyphMap MapOf(TButtonType type)
{
    switch (type) {
    case btDown:
        return Map(DownMap, 0, 0);
    case btSearch:
        return Map(SearchMap, -2, -2);
    case btDual:
        return Map(DualMap, -1, -2);
    case btIncDual:
        return Map(IncDualMap, -1, -2);
    case btCross:
        return Map(CrossMap, -2, -3);
    case btTick:
        return Map(TickMap, -1, -2);
    case btQuestion:
        return Map(QuestionMap, -1, -4);
    }
    // Reached only for a value outside the listed types; it falls back to the btDown glyph.
    return Map(DownMap, 0, 0);
}

QString DefaultName(TButtonType type)
{
    switch (type) {
    case btDown:
        return QStringLiteral("Open list");
    case btSearch:
        return QStringLiteral("Find");
    case btDual:
    case btIncDual:
        return QStringLiteral("Open list or find");
    case btCross:
        return QStringLiteral("Clear");
    case btTick:
        return QStringLiteral("Accept");
    case btQuestion:
        return QStringLiteral("Help");
    }
    return QString();
}

} // namespace

TDesignBtn::TDesignBtn(QWidget *parent)
    : QWidget(parent)
    , FImageColor(0xFF0000)
    , FColor(clBtnFace)
{
    InstallButtonAccessibility();
    // Default size of 25 by 25; GlyphOrigin recentres the glyph for whatever size is set later.
    setGeometry(0, 0, 25, 25);
    UpdateAccessibleName();
}

void TDesignBtn::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    // Leaving or entering flat mode clears the hover flag, so a flat frame stays undrawn until the
    // next enter event.
    FMouseInControl = false;
    update();
}

void TDesignBtn::SetStandard(bool Value)
{
    if (Value == FStandard)
        return;
    FStandard = Value;
    update();
}

void TDesignBtn::SetButtonType(TButtonType Value)
{
    if (Value == FButtonType)
        return;
    FButtonType = Value;
    UpdateAccessibleName();
    update();
}

void TDesignBtn::SetImageColor(quint32 Value)
{
    if (Value == FImageColor)
        return;
    FImageColor = Value;
    update();
}

void TDesignBtn::SetColor(quint32 Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

// Owners name their buttons by what they do; until then the glyph names it.
void TDesignBtn::UpdateAccessibleName()
{
    // An owner-set name survives. The name is replaced only while it is empty or still equals the
    // previous default. Switching btSearch to btCross renames "Find" to "Clear" but leaves a
    // custom name alone. The stored default is updated either way.
    const QString name = DefaultName(FButtonType);
    if (accessibleName().isEmpty() || accessibleName() == FDefaultAccessibleName)
        setAccessibleName(name);
    FDefaultAccessibleName = name;
}

QPoint TDesignBtn::GlyphOrigin(const QSize &size, bool flat, bool standard, bool down, TButtonType type)
{
    // Centred in the frame's inside; integer division truncates toward zero,
    // so a button narrower than the glyph starts it at 0 or -1.
    const int innerWidth = size.width() - 2;
    const int innerHeight = size.height() - 2;
    // With a 25 by 25 button, the inside is 23 by 23, so x is (23-10)/2 = 6 and y is (23-8)/2 = 7.
    // A standard non-flat frame adds 2 to each, and pressing adds 1 more. The type's offset, such
    // as -2,-2 for btSearch, is added last.
    int x = (innerWidth - 10) / 2;
    int y = (innerHeight - 8) / 2;
    if (standard && !flat) {
        x += 2;
        y += 2;
    }
    if (down) {
        x += 1;
        y += 1;
    }
    const GlyphMap map = MapOf(type);
    return QPoint(x + map.Dx, y + map.Dy);
}

void TDesignBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r(1, 1, width() - 2, height() - 2);
    const bool down = FState == bsDown;
    const QColor face = ColorToQColor(FColor);

    if (r.isValid()) {
        QRect frame = r;
        const int edge = down ? ClassicFrame::BdrSunkenInner : ClassicFrame::BdrRaisedOuter;
        if (FFlat) {
            // A flat button at rest draws nothing behind its glyph.
            if (down || FMouseInControl)
                ClassicFrame::DrawEdge(p, frame, edge, 0);
        } else if (FStandard) {
            ClassicFrame::DrawPushFrame(p, frame, down, true, false);
        } else {
            // Only the plain style fills r with FColor before drawing its edge.
            p.fillRect(r, face);
            ClassicFrame::DrawEdge(p, frame, edge, 0);
        }
    }

    const QPoint origin = GlyphOrigin(size(), FFlat, FStandard, down, FButtonType);
    const GlyphMap map = MapOf(FButtonType);
    const QColor image = ColorToQColor(FImageColor);
    for (int row = 0; row < map.RowCount; ++row) {
        const char *cells = map.Rows[row];
        // Each row is read up to its terminator, so rows of one glyph may differ in width.
        for (int col = 0; cells[col]; ++col) {
            QColor c;
            switch (cells[col]) {
            case 'I':
                c = image;
                break;
            case 'W':
                c = QColor(255, 255, 255);
                break;
            case 'K':
                c = QColor(0, 0, 0);
                break;
            case 'Y':
                c = QColor(255, 255, 0);
                break;
            case 'R':
                c = QColor(255, 0, 0);
                break;
            case 'B':
                c = QColor(149, 208, 227);
                break;
            // A '.' or any other character skips the pixel, leaving the frame or background under
            // it showing.
            default:
                continue;
            }
            p.fillRect(origin.x() + col, origin.y() + row, 1, 1, c);
        }
    }

    // Corners in the button's own colour round the frame off.
    if (r.isValid()) {
        p.fillRect(r.left(), r.top(), 1, 1, face);
        p.fillRect(r.right(), r.top(), 1, 1, face);
        p.fillRect(r.left(), r.bottom(), 1, 1, face);
        p.fillRect(r.right(), r.bottom(), 1, 1, face);
    }
}

// The signal fires first and for every button. Only a left press on an enabled button draws it
// pressed.
void TDesignBtn::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos)
{
    emit OnMouseDown(button, shift, pos);
    if (button == Qt::LeftButton && isEnabled()) {
        FState = bsDown;
        update();
    }
}

void TDesignBtn::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos)
{
    emit OnMouseUp(button, shift, pos);
    // Any release returns the button to up, whichever button went down and wherever the mouse is.
    FState = bsUp;
    update();
}

// A programmatic click at the centre: listeners get both the down and the up signal. Since update
// only schedules a paint, the pressed look is not drawn in between.
void TDesignBtn::Press()
{
    const QPoint centre = rect().center();
    MouseDown(Qt::LeftButton, Qt::NoModifier, centre);
    MouseUp(Qt::LeftButton, Qt::NoModifier, centre);
}

void TDesignBtn::mousePressEvent(QMouseEvent *e)
{
    MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TDesignBtn::mouseMoveEvent(QMouseEvent *e)
{
    emit OnMouseMove(e->modifiers(), e->position().toPoint());
}

void TDesignBtn::mouseReleaseEvent(QMouseEvent *e)
{
    MouseUp(e->button(), e->modifiers(), e->position().toPoint());
}

void TDesignBtn::mouseDoubleClickEvent(QMouseEvent *e)
{
    // A double click counts as one more press, so the release that follows brings the button back
    // up.
    MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TDesignBtn::enterEvent(QEnterEvent *)
{
    // Hover matters only for flat buttons, whose frame appears while the mouse is over them;
    // repaint draws it at once rather than on the next paint.
    if (FFlat && !FMouseInControl && isEnabled()) {
        FMouseInControl = true;
        repaint();
    }
}

void TDesignBtn::leaveEvent(QEvent *)
{
    if (FFlat && FMouseInControl && isEnabled()) {
        FMouseInControl = false;
        update();
    }
}

bool TDesignBtn::event(QEvent *e)
{
    // Copies the tooltip into the accessible description each time the tooltip changes.
    if (e->type() == QEvent::ToolTipChange)
        setAccessibleDescription(toolTip());
    return QWidget::event(e);
}

// Gives an edge button a name, a 17 by 17 size at the origin, an arrow cursor whatever the owner
// uses, and its glyph. SetButtonType also refreshes the default accessible name.
void SetUpEdgeButton(TDesignBtn *button, const QString &name, TButtonType glyph)
{
    button->setObjectName(name);
    button->setGeometry(0, 0, 17, 17);
    button->setCursor(Qt::ArrowCursor);
    button->SetButtonType(glyph);
}
