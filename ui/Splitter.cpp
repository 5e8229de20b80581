/*
 * Dragging the bar sets its panel's height: a left press records the pointer's global y and the
 * panel's height, each move sets a fixed height clamped by HeightFor and emits OnMoved only when
 * it changes, and a left release ends the drag.
 */
#include "Splitter.h"

#include <QMouseEvent>

TSplitter::TSplitter(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::SizeVerCursor);
    setFixedHeight(3);
    setAccessibleName(QStringLiteral("Split between details and grid"));
}

// Example: parent 400 high with the 3-pixel bar leaves room 397; from 100, a drag of +300 gives
// 400, capped at 397 - 30 = 367, and a drag of -90 gives 10, raised to 30.
int TSplitter::HeightFor(int delta) const
{
    if (!FControl || !parentWidget())
        return 0;
    const int start = FPressY >= 0 ? FPressHeight : FControl->height();
    // What the panel, the bar and the rest may share.
    const int room = parentWidget()->height() - height();
    const int h = start + delta;
    return qMax(FMinSize, qMin(h, room - FMinSize));
}

void TSplitter::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !FControl)
        return;
    // Global coordinates, because the bar moves with the panel and local ones would shift under
    // the pointer.
    FPressY = int(e->globalPosition().y());
    FPressHeight = FControl->height();
}

void TSplitter::mouseMoveEvent(QMouseEvent *e)
{
    if (FPressY < 0 || !FControl)
        return;
    const int h = HeightFor(int(e->globalPosition().y()) - FPressY);
    if (h != FControl->height()) {
        FControl->setFixedHeight(h);
        emit OnMoved();
    }
}

void TSplitter::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        FPressY = -1;
}
