/*
 * Paints a bevel widget: a frame, a pair of lines with an optional arrow, an outline or a rounded
 * shape, plus an optional caption, in two colours picked by the bevel style. Each setter calls
 * update() only when Assign returns true. paintEvent picks the colours, then PaintShape tries
 * frame calls first, then line shapes, then outlines, and PaintCaption draws on top. The caption's
 * "&x" key is grabbed as a shortcut that moves focus to FFocusControl, so UpdateMnemonic must run
 * whenever the caption or the focus control changes, or the control is destroyed.
 */
#include "SMBevel.h"
#include "Assign.h"

#include "VclColor.h"

#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QShortcutEvent>

using namespace SMBevel;

namespace {

// psSolid, psInsideFrame and any value not listed all give SolidLine.
Qt::PenStyle QtPenStyle(TPenStyle style)
{
    switch (style) {
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    case psSolid:
    case psInsideFrame:
        break;
    }
    return Qt::SolidLine;
}

} // namespace

TSMBevel::TSMBevel(QWidget *parent)
    : QWidget(parent)
    , FTopColor(clBtnHighlight)
    , FBottomColor(clBtnShadow)
{
    // Starting size before any layout or caller resizes the widget.
    resize(50, 50);
}

void TSMBevel::SetFocusControl(QWidget *Value)
{
    if (Value == FFocusControl)
        return;
    // Dropping the old watch keeps the destruction of a previous control from clearing the new
    // one; a default connection is simply ignored.
    disconnect(FFocusControlWatch);
    FFocusControl = Value;
    if (Value) {
        // Clearing the pointer on destruction and regrabbing leaves no shortcut aimed at a deleted
        // widget.
        FFocusControlWatch = connect(Value, &QObject::destroyed, this, [this] {
            FFocusControl = nullptr;
            UpdateMnemonic();
        });
    }
    UpdateMnemonic();
}

void TSMBevel::SetArrow(TSMArrow Value)
{
    if (Assign(FArrow, Value))
        update();
}

void TSMBevel::SetArrowType(TSMArrowType Value)
{
    if (Assign(FArrowType, Value))
        update();
}

void TSMBevel::SetArrowAngle(int Value)
{
    if (Assign(FArrowAngle, Value))
        update();
}

void TSMBevel::SetArrowLength(int Value)
{
    if (Assign(FArrowLength, Value))
        update();
}

void TSMBevel::SetAlignment(TAlignment Value)
{
    if (Assign(FAlignment, Value))
        update();
}

void TSMBevel::SetLayout(TTextLayout Value)
{
    if (Assign(FLayout, Value))
        update();
}

void TSMBevel::SetBevelWidth(int Value)
{
    // Widths below 1 are ignored, so MakePen and PenBand only ever see 1 or more.
    if (Value < 1)
        return;
    if (Assign(FBevelWidth, Value))
        update();
}

void TSMBevel::SetStyle(TSMBevelStyle Value)
{
    if (Assign(FStyle, Value))
        update();
}

void TSMBevel::SetShape(TSMBevelShape Value)
{
    if (Assign(FShape, Value))
        update();
}

void TSMBevel::SetPenStyle(TPenStyle Value)
{
    if (Assign(FPenStyle, Value))
        update();
}

void TSMBevel::SetTopColor(quint32 Value)
{
    if (Assign(FTopColor, Value))
        update();
}

void TSMBevel::SetBottomColor(quint32 Value)
{
    if (Assign(FBottomColor, Value))
        update();
}

void TSMBevel::SetRoundRectFillColor(quint32 Value)
{
    if (Assign(FRoundRectFillColor, Value))
        update();
}

void TSMBevel::SetCaption(const QString &Value)
{
    if (!Assign(FCaption, Value))
        return;
    UpdateMnemonic();
    update();
}

// The caption shows "&" literally, yet its "&x" still names the key that
// moves the focus, and only that key: a bevel must not swallow the
// mnemonics of the controls around it.
void TSMBevel::UpdateMnemonic()
{
    // An id of 0 means no shortcut is held; releasing first keeps at most one grabbed.
    if (FMnemonicId)
        releaseShortcut(FMnemonicId);
    FMnemonicId = 0;
    // Without a focus control no key is grabbed, so the caption's "&x" is left to other widgets.
    if (!FFocusControl)
        return;
    const QKeySequence key = QKeySequence::mnemonic(FCaption);
    if (!key.isEmpty())
        FMnemonicId = grabShortcut(key);
}

bool TSMBevel::event(QEvent *e)
{
    // Only the shortcut this widget grabbed is handled here; a shortcut it can't act on falls
    // through to QWidget::event.
    if (e->type() == QEvent::Shortcut && FMnemonicId != 0
        && static_cast<QShortcutEvent *>(e)->shortcutId() == FMnemonicId) {
        QWidget *target = FFocusControl;
        if (target && isEnabled() && target->isEnabled() && target->isVisible()
            && target->focusPolicy() != Qt::NoFocus) {
            target->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    // Keeps the accessible description equal to the tooltip each time the tooltip changes.
    if (e->type() == QEvent::ToolTipChange)
        setAccessibleDescription(toolTip());
    return QWidget::event(e);
}

QPen TSMBevel::MakePen(const QColor &color) const
{
    // Wide pens draw solid with round ends; a one-pixel pen leaves out the
    // last pixel of every line.
    Qt::PenStyle style = QtPenStyle(FPenStyle);
    // Dashed and dotted styles apply only to one-pixel pens; any wider visible pen is drawn solid.
    if (FBevelWidth > 1 && style != Qt::NoPen)
        style = Qt::SolidLine;
    // Width 0 is Qt's cosmetic one-pixel pen.
    QPen pen(color, FBevelWidth == 1 ? 0 : FBevelWidth, style, FBevelWidth == 1 ? Qt::FlatCap : Qt::RoundCap,
             Qt::RoundJoin);
    return pen;
}

void TSMBevel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor c1, c2;
    // Lowered swaps the colours, so c1 is always the colour of the first (top) edges and c2 of the
    // second.
    switch (FStyle) {
    case mbsLowered:
        c1 = ColorToQColor(FBottomColor);
        c2 = ColorToQColor(FTopColor);
        break;
    case mbsRaised:
        c1 = ColorToQColor(FTopColor);
        c2 = ColorToQColor(FBottomColor);
        break;
    case mbsNone:
        c1 = c2 = ColorToQColor(clWindowFrame);
        break;
    }
    PaintShape(p, c1, c2);
    PaintCaption(p);
}

void TSMBevel::PaintLine(QPainter &p, const TBevelLine &line, const QColor &color)
{
    const QPen pen = MakePen(color);
    if (pen.style() == Qt::NoPen)
        return;
    // A solid line whose band is a rectangle is filled exactly; otherwise the pen strokes from P1
    // to P2.
    const QRect band = PenBand(line, FBevelWidth);
    if (pen.style() == Qt::SolidLine && !band.isNull()) {
        p.fillRect(band, color);
        return;
    }
    p.setPen(pen);
    p.drawLine(line.P1, line.P2);
}

void TSMBevel::PaintArrow(QPainter &p, const TEdges &rect, const QColor &c1, const QColor &c2)
{
    const TArrowPoints a = ArrowPoints(FArrow, rect, FArrowAngle, FArrowLength);
    p.setPen(MakePen(c1));
    // An outline arrow is an open stroke Minus-Tip-Plus in c1; any other type is a closed triangle
    // outlined in c1 and filled with c2.
    if (FArrowType == atOutline) {
        p.setBrush(Qt::NoBrush);
        const QPoint points[3] = {a.Minus, a.Tip, a.Plus};
        p.drawPolyline(points, 3);
    } else {
        p.setBrush(c2);
        const QPoint points[3] = {a.Tip, a.Plus, a.Minus};
        p.drawPolygon(points, 3);
    }
}

void TSMBevel::PaintShape(QPainter &p, const QColor &c1, const QColor &c2)
{
    const int w = width(), h = height(), bw = FBevelWidth;
    auto colorOf = [&](TBevelColor c) { return c == bcFirst ? c1 : c2; };

    // A non-empty list of frame calls marks a frame shape; nothing else is drawn for it.
    const QVector<TFrameCall> frames = FrameCalls(FShape, w, h, bw);
    if (!frames.isEmpty()) {
        // Frames are rings of one-pixel lines whatever the bevel width.
        const Qt::PenStyle style = QtPenStyle(FPenStyle);
        if (style == Qt::NoPen)
            return;
        for (const TFrameCall &call : frames) {
            const TFrameRings rings = FrameRings(call.Rect, bw);
            const QVector<QRect> *pieces[2] = {&rings.Top, &rings.Bottom};
            const QColor colors[2] = {colorOf(call.TopColor), colorOf(call.BottomColor)};
            for (int side = 0; side < 2; ++side) {
                for (const QRect &piece : *pieces[side]) {
                    // Non-solid pieces are stroked along their long side, one pixel further to
                    // make up for the flat cap: a piece QRect(0,0,1,5) runs from (0,0) to
                    // bottomLeft (0,4) plus (0,1), that is (0,5).
                    if (style == Qt::SolidLine) {
                        p.fillRect(piece, colors[side]);
                    } else {
                        p.setPen(QPen(colors[side], 0, style, Qt::FlatCap));
                        p.drawLine(piece.topLeft(), piece.width() == 1 ? piece.bottomLeft() + QPoint(0, 1)
                                                                       : piece.topRight() + QPoint(1, 0));
                    }
                }
            }
        }
        return;
    }

    if (IsLineShape(FShape)) {
        const bool withArrow = FArrow != smaNone;
        // The arrow's inset shortens the line only when an arrow is drawn.
        const TLineShape s = LineShape(FShape, w, h, bw, withArrow ? ArrowInset(FArrowAngle, FArrowLength) : 0,
                                       withArrow);
        PaintLine(p, s.First, colorOf(s.First.Color));
        PaintLine(p, s.Second, colorOf(s.Second.Color));
        if (s.HasArrow)
            PaintArrow(p, s.ArrowRect, c1, c2);
        return;
    }

    // Outlines and rounded shapes; an inside-frame pen keeps a wide outline
    // within the bounds.
    const int inset = (FPenStyle == psInsideFrame) ? bw / 2 : 0;
    auto outlineRect = [inset](const TEdges &e) {
        // Subtracting 1 puts the right and bottom edges on the last pixel: L=0 and R=50 give a
        // width of 49.
        return QRectF(e.L, e.T, e.R - e.L - 1, e.B - e.T - 1).adjusted(inset, inset, -inset, -inset);
    };
    p.setPen(MakePen(c1));
    p.setBrush(Qt::NoBrush);
    switch (FShape) {
    case mbsStar:
    case mbsTriangle:
    case mbsOctogon:
        p.drawPolyline(OutlinePoints(FShape, w, h, bw));
        break;
    case mbsRoundRect: {
        QColor fill = ColorToQColor(FRoundRectFillColor);
        // With no fill colour set, the rounded rectangle is filled with the parent's background,
        // or the widget's own Window colour when it has no parent.
        if (FRoundRectFillColor == clNone) {
            const QWidget *parent = parentWidget();
            fill = parent ? parent->palette().color(parent->backgroundRole()) : palette().color(QPalette::Window);
        }
        p.setBrush(fill);
        p.drawRoundedRect(outlineRect({0, 0, w, h}), 5, 5);
        break;
    }
    case mbsRoundSquare:
        // Outline only: this shape and the ellipse are never filled.
        p.drawRoundedRect(outlineRect(RoundSquareRect(w, h)), 5, 5);
        break;
    case mbsEllipse:
        p.drawEllipse(outlineRect({0, 0, w, h}));
        break;
    default:
        break;
    }
}

void TSMBevel::PaintCaption(QPainter &p)
{
    if (FCaption.isEmpty())
        return;
    int flags = Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    switch (FAlignment) {
    case taLeftJustify:
        flags |= Qt::AlignLeft;
        break;
    case taRightJustify:
        flags |= Qt::AlignRight;
        break;
    case taCenter:
        flags |= Qt::AlignHCenter;
        break;
    }
    // No mnemonic flag: an "&" is drawn as it stands.
    p.setFont(font());
    p.setBrush(Qt::NoBrush);
    QRect r = rect();
    // The wrapped text height fixes the offset: in a 50-pixel widget with 14-pixel text, bottom
    // moves it down 36 and centre 18.
    if (FLayout != tlTop) {
        const int textHeight = QFontMetrics(font()).boundingRect(r, flags, FCaption).height();
        r.translate(0, FLayout == tlBottom ? height() - textHeight : (height() - textHeight) / 2);
    }
    // A disabled caption is embossed: the highlight copy one pixel down and right, then the shadow
    // copy over it.
    if (!isEnabled()) {
        p.setPen(ColorToQColor(clBtnHighlight));
        p.drawText(r.translated(1, 1), flags, FCaption);
        p.setPen(ColorToQColor(clBtnShadow));
        p.drawText(r, flags, FCaption);
    } else {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, flags, FCaption);
    }
}
