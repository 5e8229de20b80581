/*
 * Implements a speed button that paints a classic frame, its glyph strip and its caption, lights
 * up under the mouse when flat, and can stay down as one of a group of sibling buttons. A press
 * sets bsDown and FDragging, moves update the state while the pointer is inside, and the release
 * decides the click with Inside and emits OnClick before triggering the action. For grouped
 * buttons, SetDown calls UpdateExclusive, which asks each sibling's ButtonPressed to raise itself.
 * TAeroSpeedButtonActionLink watches its QAction through the changed signal and the GroupIndex
 * property, and passes each change on to the button through ActionChange.
 */
#include "AeroButtons.h"

#include "ButtonAccessible.h"
#include "ClassicFrame.h"
#include "VclColor.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDynamicPropertyChangeEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>

using namespace Buttons;

// ---- TAeroSpeedButtonActionLink ---------------------------------------------

TAeroSpeedButtonActionLink::TAeroSpeedButtonActionLink(TAeroSpeedButton *client, QAction *action)
    : FClient(client)
    , FAction(action)
    , FActionChecked(action->isChecked())
    , FActionGroupIndex(ActionGroupIndex(action))
    , FActionImageIndex(ActionImageIndex(action))
{
    // The filter catches the dynamic property change event for GroupIndex, so a new group number
    // also reaches ActionChanged.
    connect(action, &QAction::changed, this, &TAeroSpeedButtonActionLink::ActionChanged);
    action->installEventFilter(this);
}

int TAeroSpeedButtonActionLink::ActionGroupIndex(const QAction *action)
{
    // A missing property gives an invalid QVariant, whose toInt is 0, so an action without the
    // property puts the button in no group.
    return action ? action->property("GroupIndex").toInt() : 0;
}

qint64 TAeroSpeedButtonActionLink::ActionImageIndex(const QAction *action)
{
    // The icon's cache key stands for the image, so two different icons compare unequal; -1 means
    // no icon.
    if (!action || action->icon().isNull())
        return -1;
    return action->icon().cacheKey();
}

void TAeroSpeedButtonActionLink::Execute()
{
    if (FAction)
        FAction->trigger();
}

bool TAeroSpeedButtonActionLink::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FAction && event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "GroupIndex")
        ActionChanged();
    return QObject::eventFilter(watched, event);
}

bool TAeroSpeedButtonActionLink::IsCheckedLinked() const
{
    // Checked is linked only for a grouped button that allows all up and whose Down still equals
    // the action's last-seen checked state.
    return FAction && FClient->GroupIndex() != 0 && FClient->AllowAllUp() && FActionChecked == FClient->Down();
}

bool TAeroSpeedButtonActionLink::IsGroupIndexLinked() const
{
    return FAction && FActionGroupIndex == FClient->GroupIndex();
}

bool TAeroSpeedButtonActionLink::IsImageIndexLinked() const
{
    // The image counts as linked while the link's own index still equals the action's last-seen
    // image.
    return FAction && FActionImageIndex == FImageIndex;
}

void TAeroSpeedButtonActionLink::SetChecked(bool Value)
{
    FClient->SetDown(Value);
}

void TAeroSpeedButtonActionLink::SetGroupIndex(int Value)
{
    FClient->SetGroupIndex(Value);
}

void TAeroSpeedButtonActionLink::SetImageIndex(qint64 Value)
{
    FImageIndex = Value;
    // -1 clears the glyph; any other value copies the action's current icon into the glyph.
    if (Value == -1)
        FClient->SetGlyph(QImage());
    else
        FClient->CopyActionImage(FAction);
}

void TAeroSpeedButtonActionLink::ActionChanged()
{
    QAction *action = FAction;
    if (!action)
        return;
    // Each linked value follows the action only while it still matched the
    // action's previous value, so a value the button was given itself stays.
    const bool checked = action->isChecked();
    // The Is*Linked tests compare against the old last-seen value, so each last-seen field is
    // updated only after its test.
    if (checked != FActionChecked) {
        if (IsCheckedLinked())
            SetChecked(checked);
        FActionChecked = checked;
    }
    const int group = ActionGroupIndex(action);
    if (group != FActionGroupIndex) {
        if (IsGroupIndexLinked())
            SetGroupIndex(group);
        FActionGroupIndex = group;
    }
    const qint64 image = ActionImageIndex(action);
    if (image != FActionImageIndex) {
        if (IsImageIndexLinked())
            SetImageIndex(image);
        FActionImageIndex = image;
    }
    // Caption, enabled, hint and visibility are then copied from the action without checking for
    // defaults.
    FClient->ActionChange(action, false);
}

// ---- TAeroSpeedButton -------------------------------------------------------

TAeroSpeedButton::TAeroSpeedButton(QWidget *parent)
    : QWidget(parent)
    , FGlyph(std::make_unique<TButtonGlyph>())
    , FColor(clBtnFace)
{
    InstallButtonAccessibility();
    resize(23, 22);
    // Tracking delivers moves with no button held, which mouseMoveEvent uses to notice the pointer
    // for the hot state.
    setMouseTracking(true);
    connect(FGlyph.get(), &TButtonGlyph::OnChange, this, [this] { update(); });
}

TAeroSpeedButton::~TAeroSpeedButton() = default;

void TAeroSpeedButton::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    update();
}

void TAeroSpeedButton::SetTransparent(bool Value)
{
    if (Value == FTransparent)
        return;
    FTransparent = Value;
    // Opaque, the paint covers every pixel, so the parent need not paint first.
    setAttribute(Qt::WA_OpaquePaintEvent, !Value);
    update();
}

void TAeroSpeedButton::SetHideBorderWhenDown(bool Value)
{
    if (Value == FHideBorderWhenDown)
        return;
    FHideBorderWhenDown = Value;
    update();
}

void TAeroSpeedButton::SetGroupIndex(int Value)
{
    if (Value == FGroupIndex)
        return;
    FGroupIndex = Value;
    UpdateExclusive();
}

void TAeroSpeedButton::SetDown(bool Value)
{
    // Only a grouped button can be down; an ungrouped one is forced up.
    if (FGroupIndex == 0)
        Value = false;
    if (Value == FDown)
        return;
    // A down button can be raised only with AllowAllUp; in group 1 with AllowAllUp false,
    // SetDown(false) does nothing.
    if (FDown && !FAllowAllUp)
        return;
    FDown = Value;
    // Going down only schedules a paint, going up repaints at once; only going down raises the
    // siblings.
    if (Value) {
        if (FState == bsUp)
            update();
        FState = bsExclusive;
    } else {
        FState = bsUp;
        repaint();
    }
    if (Value)
        UpdateExclusive();
}

void TAeroSpeedButton::SetAllowAllUp(bool Value)
{
    if (Value == FAllowAllUp)
        return;
    FAllowAllUp = Value;
    UpdateExclusive();
}

void TAeroSpeedButton::SetLayout(TButtonLayout Value)
{
    if (Value == FLayout)
        return;
    FLayout = Value;
    update();
}

void TAeroSpeedButton::SetMargin(int Value)
{
    // -1 is accepted as a margin; anything below it is ignored.
    if (Value == FMargin || Value < -1)
        return;
    FMargin = Value;
    update();
}

void TAeroSpeedButton::SetSpacing(int Value)
{
    if (Value == FSpacing)
        return;
    FSpacing = Value;
    update();
}

void TAeroSpeedButton::SetGlyph(const QImage &Value)
{
    // The image is converted to ARGB32 before the comparison, so it is compared in the same format
    // as the stored glyph.
    const QImage image = Value.isNull() ? QImage() : Value.convertToFormat(QImage::Format_ARGB32);
    if (image == FGlyph->Glyph())
        return;
    FGlyph->SetGlyph(image);
}

void TAeroSpeedButton::SetNumGlyphs(int Value)
{
    // More than 4 images is clamped to 4; zero or negative counts are ignored.
    if (Value > 4)
        Value = 4;
    if (Value <= 0 || Value == FGlyph->NumGlyphs())
        return;
    FGlyph->SetNumGlyphs(Value);
}

void TAeroSpeedButton::SetColor(quint32 Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    update();
}

void TAeroSpeedButton::SetCaption(const QString &Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    UpdateAccelerator();
    update();
}

QAction *TAeroSpeedButton::Action() const
{
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TAeroSpeedButton::SetAction(QAction *Value)
{
    if (Value == Action())
        return;
    // The old link is dropped first, so a null action just detaches the button.
    FActionLink.reset();
    if (!Value)
        return;
    // A destroyed action leaves the link inert: it holds the action weakly.
    FActionLink = std::make_unique<TAeroSpeedButtonActionLink>(this, Value);
    ActionChange(Value, true);
}

void TAeroSpeedButton::ActionChange(QAction *Sender, bool CheckDefaults)
{
    if (!Sender || !FActionLink)
        return;
    // With CheckDefaults, each value is taken only where the button still has its default: an
    // empty caption, enabled, an empty hint, not hidden.
    if (!CheckDefaults || FCaption.isEmpty())
        SetCaption(Sender->text());
    if (!CheckDefaults || isEnabled())
        setEnabled(Sender->isEnabled());
    if (!CheckDefaults || toolTip().isEmpty())
        setToolTip(Sender->toolTip());
    if (!CheckDefaults || !isHidden())
        setVisible(Sender->isVisible());

    const qint64 image = TAeroSpeedButtonActionLink::ActionImageIndex(Sender);
    // When the action has an icon, the glyph is cleared here so that the check at the end copies
    // the icon in; without one, the glyph stays as it is.
    if (CheckDefaults || FActionLink->FImageIndex != -1 || image != -1) {
        FActionLink->FImageIndex = image;
        if (image != -1)
            SetGlyph(QImage());
    }
    // The group number is taken on first linking or while the button has no group.
    if (CheckDefaults || FGroupIndex == 0)
        SetGroupIndex(TAeroSpeedButtonActionLink::ActionGroupIndex(Sender));
    if (Glyph().isNull() && image != -1)
        CopyActionImage(Sender);
}

void TAeroSpeedButton::CopyActionImage(const QAction *action)
{
    const QIcon icon = action->icon();
    if (icon.isNull())
        return;
    const QList<QSize> sizes = icon.availableSizes();
    // An icon with no listed sizes is drawn at 16 by 16.
    const QSize size = sizes.isEmpty() ? QSize(16, 16) : sizes.first();
    // Fuchsia under the image becomes the strip's transparent colour.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    {
        QPainter p(&image);
        p.drawPixmap(0, 0, icon.pixmap(size));
    }
    SetGlyph(image);
}

void TAeroSpeedButton::Click()
{
    // Handlers of OnClick run before the action is triggered.
    emit OnClick();
    if (FActionLink)
        FActionLink->Execute();
}

bool TAeroSpeedButton::Inside(const QPoint &pos) const
{
    // A release on the row just below the button still counts as inside.
    return pos.x() >= 0 && pos.x() < width() && pos.y() >= 0 && pos.y() <= height();
}

void TAeroSpeedButton::FixState()
{
    // Disabled overrides every state; on re-enabling, a latched grouped button returns to
    // bsExclusive and any other button to bsUp.
    if (!isEnabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = (FDown && FGroupIndex != 0) ? bsExclusive : bsUp;
    }
}

void TAeroSpeedButton::paintEvent(QPaintEvent *)
{
    FixState();
    QPainter p(this);
    p.setFont(font());

    // There are no visual styles or desktop glass here, so the themed and
    // glass paints have nothing to draw with: every paint is the classic one.
    QRect paintRect = rect();
    // A latched button (bsExclusive) is drawn pressed like one held by the mouse.
    const bool pressed = FState == bsDown || FState == bsExclusive;
    if (FFlat) {
        if (pressed || (FMouseInControl && FState != bsDisabled)) {
            QRect edge = paintRect;
            ClassicFrame::DrawEdge(p, edge, pressed ? ClassicFrame::BdrSunkenOuter : ClassicFrame::BdrRaisedInner,
                                   FTransparent ? 0 : ClassicFrame::FillMiddle);
        } else if (!FTransparent) {
            p.fillRect(paintRect, ColorToQColor(FColor));
        }
        // Unless HideBorderWhenDown is set, the glyph and caption are placed one pixel inside the
        // edge.
        if (!FHideBorderWhenDown)
            paintRect.adjust(1, 1, -1, -1);
    } else {
        ClassicFrame::DrawPushFrame(p, paintRect, pressed, false, true);
    }

    QPoint offset(0, 0);
    if (pressed) {
        // A latched button is filled with its colour unless it is flat and hot; every pressed
        // state shifts the content by one pixel.
        if (FState == bsExclusive && (!FFlat || !FMouseInControl))
            p.fillRect(paintRect, ColorToQColor(FColor));
        offset = QPoint(1, 1);
    }

    // Mnemonic underlines are hidden when the style does not ask for them.
    const bool hidePrefix = !style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
    FGlyph->Draw(p, paintRect, offset, FCaption, palette().color(foregroundRole()), FLayout, FMargin, FSpacing,
                 FState, FTransparent, layoutDirection() == Qt::RightToLeft, hidePrefix);
}

void TAeroSpeedButton::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos)
{
    emit OnMouseDown(button, shift, pos);
    if (button == Qt::LeftButton && isEnabled()) {
        // Pressing a button that is already down keeps its bsExclusive look.
        if (!FDown) {
            FState = bsDown;
            update();
        }
        FDragging = true;
    }
}

void TAeroSpeedButton::mousePressEvent(QMouseEvent *e)
{
    MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void TAeroSpeedButton::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    emit OnMouseMove(e->modifiers(), pos);
    if (FDragging) {
        // While the mouse is held, the button looks pressed only with the pointer inside; a
        // latched one keeps bsExclusive either way.
        TButtonState newState = FDown ? bsExclusive : bsUp;
        if (Inside(pos))
            newState = FDown ? bsExclusive : bsDown;
        if (newState != FState) {
            FState = newState;
            update();
        }
    } else if (!FMouseInControl) {
        UpdateTracking();
    }
}

void TAeroSpeedButton::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint pos = e->position().toPoint();
    emit OnMouseUp(e->button(), e->modifiers(), pos);
    // A release with no press begun on this button only fires OnMouseUp.
    if (!FDragging)
        return;
    FDragging = false;
    const bool doClick = Inside(pos);
    // An ungrouped button just pops up; a grouped click toggles Down through SetDown, which may
    // refuse to raise it; a release outside restores the latched look.
    if (FGroupIndex == 0) {
        FState = bsUp;
        FMouseInControl = false;
        if (doClick)
            update();
    } else if (doClick) {
        SetDown(!FDown);
        if (FDown)
            repaint();
    } else {
        if (FDown)
            FState = bsExclusive;
        repaint();
    }
    // A click handler may destroy the button.
    QPointer<TAeroSpeedButton> self(this);
    if (doClick)
        Click();
    // Once the button has survived the click, the hot state is checked again, since the pointer
    // may have left.
    if (self)
        UpdateTracking();
}

void TAeroSpeedButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    MouseDown(e->button(), e->modifiers(), e->position().toPoint());
    // A double click first counts as a press; OnDblClick fires only for a button that is already
    // down.
    if (e->button() == Qt::LeftButton && FDown)
        emit OnDblClick();
}

void TAeroSpeedButton::enterEvent(QEnterEvent *)
{
    emit OnMouseEnter();
    MouseEnter();
}

void TAeroSpeedButton::leaveEvent(QEvent *)
{
    emit OnMouseLeave();
    MouseLeave();
}

void TAeroSpeedButton::MouseEnter()
{
    // The hot state is set only on a flat, enabled button while no widget has grabbed the mouse.
    if (FFlat && !FMouseInControl && isEnabled() && !QWidget::mouseGrabber()) {
        FMouseInControl = true;
        update();
    }
}

void TAeroSpeedButton::MouseLeave()
{
    // During a press the hot state is kept, so the button stays lit while the mouse is held.
    if (FFlat && FMouseInControl && isEnabled() && !FDragging) {
        FMouseInControl = false;
        update();
    }
}

void TAeroSpeedButton::UpdateTracking()
{
    if (!FFlat || !isEnabled())
        return;
    // Only this widget itself on top under the cursor counts as the pointer being over it.
    const bool over = isVisible() && QApplication::widgetAt(QCursor::pos()) == this;
    if (over)
        MouseEnter();
    else
        MouseLeave();
}

void TAeroSpeedButton::UpdateExclusive()
{
    // The group is made of the direct children of the same parent that have the same group number.
    if (FGroupIndex == 0 || !parentWidget())
        return;
    const auto siblings = parentWidget()->findChildren<TAeroSpeedButton *>(Qt::FindDirectChildrenOnly);
    for (TAeroSpeedButton *button : siblings) {
        if (button != this)
            button->ButtonPressed(FGroupIndex, this);
    }
}

void TAeroSpeedButton::ButtonPressed(int Group, TAeroSpeedButton *Sender)
{
    if (Group != FGroupIndex || Sender == this)
        return;
    // A sibling is raised only when the sender is down, and its action is unchecked too; every
    // sibling also takes the sender's AllowAllUp, so the group shares one setting.
    if (Sender->FDown && FDown) {
        FDown = false;
        FState = bsUp;
        if (QAction *action = Action())
            action->setChecked(false);
        update();
    }
    FAllowAllUp = Sender->FAllowAllUp;
}

void TAeroSpeedButton::UpdateAccelerator()
{
    // The old shortcut is released before the caption's mnemonic is grabbed; with no mnemonic the
    // id stays 0.
    if (FAcceleratorId)
        releaseShortcut(FAcceleratorId);
    FAcceleratorId = 0;
    const QKeySequence key = QKeySequence::mnemonic(FCaption);
    if (!key.isEmpty())
        FAcceleratorId = grabShortcut(key);
}

bool TAeroSpeedButton::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::Shortcut:
        // The shortcut clicks only when the button and its parent are shown and the button is
        // enabled; otherwise the event goes on to QWidget.
        if (static_cast<QShortcutEvent *>(e)->shortcutId() == FAcceleratorId && FAcceleratorId != 0
            && isEnabled() && isVisible() && parentWidget() && parentWidget()->isVisible()) {
            Click();
            return true;
        }
        break;
    case QEvent::ToolTipChange:
        // The hint also serves as the accessible description.
        setAccessibleDescription(toolTip());
        break;
    case QEvent::ApplicationPaletteChange:
        // System colours live in the application palette, which a palette
        // of the button's own would hide from PaletteChange.
        SystemColorsChanged();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void TAeroSpeedButton::SystemColorsChanged()
{
    // The state images were made in the old system colours.
    FGlyph->Invalidate();
    // The image for the current state is rebuilt at once in the new colours.
    FGlyph->CreateButtonGlyph(FState);
    update();
}

void TAeroSpeedButton::changeEvent(QEvent *e)
{
    switch (e->type()) {
    case QEvent::EnabledChange:
        // The glyph image is rebuilt for the new enabled state, and the hot state is checked
        // again.
        FGlyph->CreateButtonGlyph(isEnabled() ? bsUp : bsDisabled);
        UpdateTracking();
        update();
        break;
    case QEvent::FontChange:
        update();
        break;
    case QEvent::PaletteChange:
        SystemColorsChanged();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}
