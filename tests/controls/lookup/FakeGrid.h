// A grid standing in for the column grid that uses a lookup memo as its
// cell editor: it records the values the memo hands it, the keys that reach
// it and the dialog keys it is told of (accepting them).
#pragma once

#include "LookupMemo.h"

#include <QKeyEvent>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace LookupFixture {

class FakeGrid : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    Q_INVOKABLE void UpdateValue(const QString &text) { values << text; }
    QStringList values;
    QList<int> keys;
    QList<int> dialogKeys;

protected:
    void keyPressEvent(QKeyEvent *e) override { keys << e->key(); }
    bool event(QEvent *e) override
    {
        if (e->type() == TDialogKeyEvent::Type()) {
            dialogKeys << static_cast<TDialogKeyEvent *>(e)->Key();
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

} // namespace LookupFixture
