/*
 * Paints and drives the glow button. A TGlowAppearance holds a border colour and two gradients for
 * each state. State picks the current state, and paintEvent maps it to colours and draws the
 * clipped face, the border and the centred icon. Latching uses QAbstractButton's checked flag: a
 * positive GroupIndex makes the button checkable, and nextCheckState, SetDown and SetGroupIndex
 * call raiseGroupSiblings to uncheck other buttons of the same group under the same parent.
 */
#include "AdvGlowButton.h"
#include "AdvGlowButtonAccessible.h"

#include <QEnterEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A colour stored $BBGGRR (red in the low byte).
QColor stored(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Corner radius of the rounded outline, in pixels.
constexpr qreal kRadius = 3.0;

} // namespace

bool TGlowAppearance::operator==(const TGlowAppearance &o) const
{
    // Every colour is compared, so SetAppearance repaints only when something actually changes.
    return BorderColor == o.BorderColor && BorderColorHot == o.BorderColorHot
           && BorderColorDown == o.BorderColorDown && BorderColorChecked == o.BorderColorChecked
           && Color == o.Color && ColorTo == o.ColorTo && ColorHot == o.ColorHot && ColorHotTo == o.ColorHotTo
           && ColorDown == o.ColorDown && ColorDownTo == o.ColorDownTo && ColorChecked == o.ColorChecked
           && ColorCheckedTo == o.ColorCheckedTo && ColorMirror == o.ColorMirror && ColorMirrorTo == o.ColorMirrorTo
           && ColorMirrorHot == o.ColorMirrorHot && ColorMirrorHotTo == o.ColorMirrorHotTo
           && ColorMirrorDown == o.ColorMirrorDown && ColorMirrorDownTo == o.ColorMirrorDownTo
           && ColorMirrorChecked == o.ColorMirrorChecked && ColorMirrorCheckedTo == o.ColorMirrorCheckedTo;
}

TGlowAppearance TGlowAppearance::Toolbar()
{
    TGlowAppearance a;
    // The values are decimal numbers in stored()'s byte order.
    a.BorderColor = stored(14727579);
    a.BorderColorHot = stored(15586496);
    a.BorderColorDown = stored(4548219);
    a.BorderColorChecked = stored(4548219);
    a.Color = stored(15654090);
    a.ColorTo = stored(16050653);
    a.ColorHot = stored(16050909);
    a.ColorHotTo = stored(16513008);
    a.ColorDown = a.ColorDownTo = stored(10480637);
    a.ColorChecked = stored(11918331);
    a.ColorCheckedTo = stored(7915518);
    a.ColorMirror = stored(15653832);
    a.ColorMirrorTo = stored(16178633);
    a.ColorMirrorHot = stored(16513008);
    a.ColorMirrorHotTo = stored(16050909);
    a.ColorMirrorDown = a.ColorMirrorDownTo = stored(10480637);
    a.ColorMirrorChecked = stored(10480637);
    a.ColorMirrorCheckedTo = stored(5682430);
    return a;
}

TAdvGlowButton::TAdvGlowButton(QWidget *parent)
    : QAbstractButton(parent), FAppearance(TGlowAppearance::Toolbar())
{
    // WA_Hover makes Qt repaint the button when the mouse enters or leaves it.
    setAttribute(Qt::WA_Hover);
    // Tab focus only, so a mouse click does not give the button focus and so does not leave it
    // hot.
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(16, 16));
    // OnClick is emitted again for every click, whichever route the click came by.
    connect(this, &QAbstractButton::clicked, this, &TAdvGlowButton::OnClick);
    InstallAdvGlowButtonAccessibility();
}

void TAdvGlowButton::SetAppearance(const TGlowAppearance &a)
{
    if (a == FAppearance)
        return;
    FAppearance = a;
    update();
}

void TAdvGlowButton::SetGroupIndex(int index)
{
    if (index == FGroupIndex)
        return;
    FGroupIndex = index;
    // A positive index makes the button checkable. If it is already checked, its peers in the new
    // group are raised.
    setCheckable(index > 0);
    if (isChecked())
        raiseGroupSiblings();
    update();
}

void TAdvGlowButton::SetAllowAllUp(bool allow)
{
    FAllowAllUp = allow;
}

void TAdvGlowButton::SetDown(bool down)
{
    // Ignored for buttons outside a group and for buttons already in the requested state. Putting
    // a button up this way skips the AllowAllUp rule.
    if (FGroupIndex <= 0 || down == isChecked())
        return;
    setChecked(down);
    if (down)
        raiseGroupSiblings();
}

TAdvGlowButton::TGlowState TAdvGlowButton::State() const
{
    // The order of the tests sets the precedence: held by the mouse beats latched, latched beats
    // hot. A disabled button never shows as hot.
    if (isDown())
        return gsPressed;
    if (isChecked())
        return gsLatched;
    if (Hot() && isEnabled())
        return gsHot;
    return gsNormal;
}

QSize TAdvGlowButton::sizeHint() const
{
    // Sized to its content: the icon with a margin for the border and glow.
    return iconSize() + QSize(10, 8);
}

void TAdvGlowButton::paintEvent(QPaintEvent *)
{
    const TGlowAppearance &a = FAppearance;
    QColor border = a.BorderColor, top = a.Color, topTo = a.ColorTo, mirror = a.ColorMirror,
           mirrorTo = a.ColorMirrorTo;
    switch (State()) {
    case gsNormal: break;
    case gsHot:
        border = a.BorderColorHot;
        top = a.ColorHot, topTo = a.ColorHotTo, mirror = a.ColorMirrorHot, mirrorTo = a.ColorMirrorHotTo;
        break;
    case gsPressed:
        border = a.BorderColorDown;
        top = a.ColorDown, topTo = a.ColorDownTo, mirror = a.ColorMirrorDown, mirrorTo = a.ColorMirrorDownTo;
        break;
    case gsLatched:
        border = a.BorderColorChecked;
        top = a.ColorChecked, topTo = a.ColorCheckedTo;
        mirror = a.ColorMirrorChecked, mirrorTo = a.ColorMirrorCheckedTo;
        break;
    }

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so antialiasing keeps it
    // sharp.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(outer, kRadius, kRadius);

    // The face: the upper half and the mirror below it, each a vertical
    // gradient, clipped to the rounded outline.
    const int h = height(), half = h / 2;
    // save and restore limit the clip to the face, so the border is then drawn along the whole
    // outline.
    p.save();
    p.setClipPath(shape);
    QLinearGradient upper(0, 0, 0, half);
    upper.setColorAt(0, top);
    upper.setColorAt(1, topTo);
    p.fillRect(QRect(0, 0, width(), half), upper);
    QLinearGradient lower(0, half, 0, h);
    lower.setColorAt(0, mirror);
    lower.setColorAt(1, mirrorTo);
    p.fillRect(QRect(0, half, width(), h - half), lower);
    p.restore();

    p.setPen(QPen(border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    if (!icon().isNull()) {
        const QSize s = iconSize();
        // Integer division centres the icon, so an odd leftover pixel falls to the right or the
        // bottom.
        const QRect target(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
        icon().paint(&p, target, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
}

void TAdvGlowButton::enterEvent(QEnterEvent *e)
{
    FHot = true;
    update();
    QAbstractButton::enterEvent(e);
}

void TAdvGlowButton::leaveEvent(QEvent *e)
{
    FHot = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void TAdvGlowButton::nextCheckState()
{
    // Outside a group the button never becomes checked, so a click is a plain press.
    if (FGroupIndex <= 0)
        return;
    if (isChecked()) {
        // A click on a down button raises it only with AllowAllUp; otherwise it stays down.
        if (FAllowAllUp)
            setChecked(false);
        return;
    }
    setChecked(true);
    raiseGroupSiblings();
}

void TAdvGlowButton::raiseGroupSiblings()
{
    if (parentWidget() == nullptr || FGroupIndex <= 0)
        return;
    const QList<TAdvGlowButton *> siblings =
        parentWidget()->findChildren<TAdvGlowButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (TAdvGlowButton *b : siblings)
        if (b != this && b->FGroupIndex == FGroupIndex && b->isChecked())
            b->setChecked(false);
}
