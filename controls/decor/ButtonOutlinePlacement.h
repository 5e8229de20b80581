// Where a turning button's window goes: the turned box that holds the
// button, the move that keeps the rotation point in place on the parent,
// how a resize from outside changes a turned button, and where a caption
// that turns with the button starts. Angles are tenths of a degree.
#pragma once

#include <QPoint>
#include <QSize>

namespace IAever {

// The same angle within -1799..1800.
int NormalizeAngle(int angle);

// Size of the box that holds a width by height button turned by angle.
QSize TurnedBox(int width, int height, int angle);

// The window's new top left after the button turned by dangle to angle, so
// that rotationPoint (unturned button coordinates) stays where it was.
// position is the window's top left before the turn.
QPoint TurnedPlacement(QPoint position, QSize button, QPoint rotationPoint, int angle,
                       int dangle);

// A point given in the unturned button, turned with the button into a
// window of the given size centred on the button.
QPoint TurnedCaptionOrigin(QSize window, QSize button, QPoint origin, int angle);

// A turned button whose window was resized from outside. At right angles
// the button takes the new size (sides swapped at 90 degrees); at other
// angles it scales to fill the new size and the window is fitted to it.
struct TOutsideResize
{
    QSize button;
    QSize window;
    bool fitWindow = false;
};
TOutsideResize OutsideResize(QSize window, QSize button, int angle);

} // namespace IAever
