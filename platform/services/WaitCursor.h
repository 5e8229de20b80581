// Shows the hourglass for as long as the guard lives, on every path out of
// the scope that holds it.
#pragma once

#include <QApplication>
#include <QCursor>

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Returns the screen cursor to the default arrow, whatever overrides are in
// place: for operations that must end on the default cursor.
inline void ResetToDefaultCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
