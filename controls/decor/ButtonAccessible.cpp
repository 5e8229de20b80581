/*
 * Lets assistive tools treat self-painted buttons as push buttons they can press.
 * InstallButtonAccessibility registers a Qt accessibility factory once. The factory wraps each
 * widget whose class carries AccessibleButton class info in a TButtonAccessible. That object
 * reports the Button role, falls back to the widget's Caption property for its name, and maps the
 * press action to the slot named in the class info.
 */
#include "ButtonAccessible.h"

#include <QMetaClassInfo>
#include <QRegularExpression>
#include <QWidget>

namespace {

// Returning nullptr leaves all other objects to the remaining factories.
QAccessibleInterface *ButtonFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfClassInfo("AccessibleButton");
    // Class info is inherited, so an owner's subclass of a button stays one.
    if (index < 0)
        return nullptr;
    return new TButtonAccessible(static_cast<QWidget *>(object), meta->classInfo(index).value());
}

} // namespace

TButtonAccessible::TButtonAccessible(QWidget *widget, const char *pressSlot)
    : QAccessibleWidget(widget, QAccessible::Button)
    , FPressSlot(pressSlot)
{
}

QString TButtonAccessible::text(QAccessible::Text t) const
{
    QString s = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && s.isEmpty()) {
        s = widget()->property("Caption").toString();
        // Removes each '&' that is not followed by another '&': "&File" becomes "File" and
        // "&&Save" becomes "&Save".
        s.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    }
    return s;
}

QStringList TButtonAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        // The slot is invoked by name with no arguments, and only on an enabled widget.
        if (widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), FPressSlot.constData());
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void InstallButtonAccessibility()
{
    // The static flag keeps the factory from being registered a second time.
    static bool installed = false;
    if (installed)
        return;
    QAccessible::installFactory(ButtonFactory);
    installed = true;
}
