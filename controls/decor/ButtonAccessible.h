// Screen readers and desktop automation see a self-painted button as a push
// button they can press. A widget class opts in with
//     Q_CLASSINFO("AccessibleButton", "<slot that presses it>")
// and calls InstallButtonAccessibility() once, e.g. from its constructor.
#pragma once

#include <QAccessibleWidget>

class TButtonAccessible : public QAccessibleWidget
{
public:
    TButtonAccessible(QWidget *widget, const char *pressSlot);

    // The accessible name, or else the caption without its "&" marker.
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QByteArray FPressSlot;
};

void InstallButtonAccessibility();
