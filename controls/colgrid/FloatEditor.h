// The grid's side of the floating-editor protocol. A floater is any
// widget; three kinds get more, found by class name so the grid needs none
// of their code: a TIncFind gets FloatControl and SelectValue when placed, a
// TDBFindEdit or TADOLookup gets FloatControl when handed a key.
//
// FloatControl and SelectValue are written as Qt properties of those names
// when the editor declares them, else through invokable SetFloatControl
// (taking QObject* or QWidget*) and SetSelectValue(QString). When done, an
// editor writes its text back through the grid's invokable UpdateValue.
#pragma once

#include <QString>

class QObject;
class QWidget;

namespace FloatEditor {

enum Kind { Plain, IncFind, FindEdit, Lookup };

Kind KindOf(const QObject *floater);
// True when the editor took the value.
bool SetFloatControl(QObject *floater, QObject *grid);
bool SetSelectValue(QObject *floater, const QString &text);
// A typed character, as the keyboard would send it, to the widget inside
// the floater that takes the focus.
void SendChar(QWidget *floater, QChar key);
// The floater, or a widget inside it, has the keyboard focus.
bool HasFocus(const QWidget *floater);

} // namespace FloatEditor
