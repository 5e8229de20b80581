// Placement arithmetic of the window-size toggles and of centring a window
// horizontally on a monitor. Rectangles are outer window rectangles and
// monitor areas in desktop coordinates (the primary monitor starts at 0, 0).
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

#include <optional>

// Halving that drops the remainder toward zero: Half(5) == 2, Half(-5) == -2.
constexpr int Half(int x)
{
    return x / 2;
}

// The new left edge for a window of width `width` whose left edge is now at
// `currentLeft`: centred on the monitor; a window at negative coordinates is
// centred on a monitor taken to end at coordinate 0 (one placed directly
// left of the primary monitor).
int CentredLeft(const QRect &monitor, int width, int currentLeft);

// The number of the monitor containing the point, else of the one nearest
// to it; -1 when there are no monitors.
int NearestMonitor(const QList<QRect> &monitors, QPoint point);

// The height toggle: down stretches the window to the height of the monitor
// it is on (less 46 pixels for the task bar) at the top of the monitor
// under the cursor; up gives it back the height it was created with,
// centred vertically on the monitor under the cursor. Left and width stay.
QRect ToggledHeight(const QRect &window, bool down, const QRect &windowMonitor, const QRect &cursorMonitor,
                    int createdHeight);

// The width toggle: down stretches the window to the width of the monitor
// under the cursor (less 6 pixels), up gives it back the width it was
// created with; either way it is centred by CentredLeft on that monitor.
// Top and height stay. A maximised window is left alone (nothing).
std::optional<QRect> ToggledWidth(const QRect &window, bool maximised, bool down, const QRect &cursorMonitor,
                                  int createdWidth);
