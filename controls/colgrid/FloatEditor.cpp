/*
 * Carries out the grid's half of the floating-editor protocol by run-time lookup: KindOf sorts an
 * editor by inherited class name, the two setters try a writable property and then an invokable
 * method, and SendChar and HasFocus work through the application's focus. Each setter returns
 * false on a null editor or when no route takes the value.
 */
#include "FloatEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QWidget>

namespace FloatEditor {

Kind KindOf(const QObject *floater)
{
    if (!floater)
        return Plain;
    // Tested in this order, so an object inheriting several of these names takes the first match.
    if (floater->inherits("TIncFind"))
        return IncFind;
    if (floater->inherits("TDBFindEdit"))
        return FindEdit;
    if (floater->inherits("TADOLookup"))
        return Lookup;
    return Plain;
}

// False when the property is missing, read-only, or the write rejects the value.
static bool WriteProperty(QObject *target, const char *name, const QVariant &value)
{
    const QMetaObject *meta = target->metaObject();
    const int i = meta->indexOfProperty(name);
    if (i < 0)
        return false;
    QMetaProperty property = meta->property(i);
    return property.isWritable() && property.write(target, value);
}

// Whether the editor has an invokable method of this signature (asked
// first, so an editor without one costs no warning).
static bool HasMethod(const QObject *target, const char *signature)
{
    return target->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

bool SetFloatControl(QObject *floater, QObject *grid)
{
    if (!floater)
        return false;
    if (WriteProperty(floater, "FloatControl", QVariant::fromValue(grid)))
        return true;
    // Next comes the QObject* method, then the QWidget* one, which needs grid to be a widget.
    if (HasMethod(floater, "SetFloatControl(QObject*)"))
        return QMetaObject::invokeMethod(floater, "SetFloatControl", Qt::DirectConnection, Q_ARG(QObject *, grid));
    auto *widget = qobject_cast<QWidget *>(grid);
    if (widget && HasMethod(floater, "SetFloatControl(QWidget*)"))
        return QMetaObject::invokeMethod(floater, "SetFloatControl", Qt::DirectConnection,
                                         Q_ARG(QWidget *, widget));
    return false;
}

bool SetSelectValue(QObject *floater, const QString &text)
{
    if (!floater)
        return false;
    if (WriteProperty(floater, "SelectValue", text))
        return true;
    return HasMethod(floater, "SetSelectValue(QString)")
           && QMetaObject::invokeMethod(floater, "SetSelectValue", Qt::DirectConnection, Q_ARG(QString, text));
}

void SendChar(QWidget *floater, QChar key)
{
    if (!floater || key.isNull())
        return;
    // The key goes to the floater's focused child, followed down its focus-proxy chain, so a
    // composite editor gets it in its inner field.
    QWidget *target = floater->focusWidget() ? floater->focusWidget() : floater;
    while (target->focusProxy())
        target = target->focusProxy();
    int code = Qt::Key_unknown;
    switch (key.unicode()) {
    case 8: code = Qt::Key_Backspace; break;
    case 9: code = Qt::Key_Tab; break;
    case 13: code = Qt::Key_Return; break;
    case 27: code = Qt::Key_Escape; break;
    case ' ': code = Qt::Key_Space; break;
    default:
        // Other ASCII letters and digits use the upper-case character as key code: 'a' gives 65,
        // Qt::Key_A; the rest stay Key_unknown but still carry their text.
        if (key.unicode() < 128 && key.isLetterOrNumber())
            code = key.toUpper().unicode();
        break;
    }
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(key));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(key));
    QApplication::sendEvent(target, &release);
}

bool HasFocus(const QWidget *floater)
{
    const QWidget *focus = QApplication::focusWidget();
    return floater && focus && (focus == floater || floater->isAncestorOf(focus));
}

} // namespace FloatEditor
