/*
 * Works out where a window goes when its size toggles change, as plain arithmetic on rectangles
 * with no widgets: finding the monitor for a point, centring horizontally, and giving the
 * stretched or restored rectangle.
 */
#include "WindowPlacement.h"

#include <limits>

int CentredLeft(const QRect &monitor, int width, int currentLeft)
{
    const int halfMonitor = Half(monitor.width());
    const int halfWindow = Half(width);
    if (currentLeft < 0)
        return monitor.left() > 0 ? monitor.left() - halfMonitor - halfWindow : -(halfMonitor + halfWindow);
    return monitor.left() > 0 ? monitor.left() + halfMonitor - halfWindow : halfMonitor - halfWindow;
}

int NearestMonitor(const QList<QRect> &monitors, QPoint point)
{
    int best = -1;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    // A monitor containing the point wins at once. Otherwise the squared distance to its nearest
    // edge is compared in 64 bits, and on a tie the earlier monitor stays; e.g. point (2000, 500)
    // and monitor (0,0 1920x1080) give dx 81, dy 0.
    for (int i = 0; i < monitors.size(); ++i) {
        const QRect &m = monitors[i];
        if (m.contains(point))
            return i;
        const qint64 dx = point.x() < m.left() ? m.left() - point.x() : point.x() > m.right() ? point.x() - m.right() : 0;
        const qint64 dy = point.y() < m.top() ? m.top() - point.y() : point.y() > m.bottom() ? point.y() - m.bottom() : 0;
        const qint64 d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

QRect ToggledHeight(const QRect &window, bool down, const QRect &windowMonitor, const QRect &cursorMonitor,
                    int createdHeight)
{
    QRect r = window;
    if (down) {
        // E.g. a window monitor 1080 high and a cursor monitor at top 0 give height 1034 at top 0;
        // up with created height 700, top becomes Half(380) = 190.
        r.setHeight(windowMonitor.height() - 46);
        r.moveTop(cursorMonitor.top());
    } else {
        r.setHeight(createdHeight);
        r.moveTop(Half(cursorMonitor.height() - createdHeight) + cursorMonitor.top());
    }
    return r;
}

std::optional<QRect> ToggledWidth(const QRect &window, bool maximised, bool down, const QRect &cursorMonitor,
                                  int createdWidth)
{
    if (maximised)
        return std::nullopt;
    QRect r = window;
    r.setWidth(down ? cursorMonitor.width() - 6 : createdWidth);
    r.moveLeft(CentredLeft(cursorMonitor, r.width(), window.left()));
    return r;
}
