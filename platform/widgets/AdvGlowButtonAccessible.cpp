/*
 * Gives glow buttons their accessibility interface through a factory installed once. The factory
 * answers only for TAdvGlowButton objects and returns null for anything else. state, actionNames
 * and doAction read GroupIndex, Down and isDown from the button on each call, so the interface
 * holds no state of its own.
 */
#include "AdvGlowButtonAccessible.h"

#include "AdvGlowButton.h"

namespace {

QAccessibleInterface *GlowButtonFactory(const QString &, QObject *object)
{
    if (auto *b = qobject_cast<TAdvGlowButton *>(object))
        return new TAdvGlowButtonAccessible(b);
    return nullptr;
}

} // namespace

TAdvGlowButtonAccessible::TAdvGlowButtonAccessible(TAdvGlowButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

TAdvGlowButton *TAdvGlowButtonAccessible::button() const
{
    // The cast holds because the factory builds this interface only for TAdvGlowButton objects.
    return static_cast<TAdvGlowButton *>(widget());
}

QAccessible::State TAdvGlowButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (button()->GroupIndex() > 0) {
        s.checkable = true;
        s.checked = button()->Down();
    }
    s.pressed = button()->isDown();
    return s;
}

QStringList TAdvGlowButtonAccessible::actionNames() const
{
    QStringList names{pressAction()};
    if (button()->GroupIndex() > 0)
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void TAdvGlowButtonAccessible::doAction(const QString &actionName)
{
    // Both actions go through click(), so a disabled button does nothing. Toggling is accepted
    // only for a button in a group.
    if (actionName == pressAction() || (actionName == toggleAction() && button()->GroupIndex() > 0)) {
        if (button()->isEnabled())
            button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList TAdvGlowButtonAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() || actionName == toggleAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

void InstallAdvGlowButtonAccessibility()
{
    static bool installed = false;
    // The flag stops the factory from being installed again each time a button is created.
    if (installed)
        return;
    QAccessible::installFactory(GlowButtonFactory);
    installed = true;
}
