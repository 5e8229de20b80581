// What screen readers and desktop automation see of a glow button: a button
// that is checkable when it latches, checked while it stays down. Pressing
// or toggling it through accessibility is a click, so the button's OnClick
// runs exactly as for the mouse or the space bar (Qt's own button interface
// would toggle a latching button without a click).
#pragma once

#include <QAccessibleWidget>

class TAdvGlowButton;

class TAdvGlowButtonAccessible : public QAccessibleWidget
{
public:
    explicit TAdvGlowButtonAccessible(TAdvGlowButton *button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    TAdvGlowButton *button() const;
};

// Installs the interface's factory; the button's constructor calls it.
void InstallAdvGlowButtonAccessibility();
