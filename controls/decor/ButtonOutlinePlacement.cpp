/*
 * Geometry for a button turned by an angle in tenths of a degree. Each function converts the angle
 * to radians and passes sizes through ClampSize or ClampExtent first. It rounds each result half
 * to even. The functions work out the turned bounding box, the window move that keeps the rotation
 * point still, where a turned caption starts, and how a turned button takes a size forced on it
 * from outside. No state is kept between calls.
 */
#include "ButtonOutlinePlacement.h"

#include "RotateRGN1.h"

#include <algorithm>
#include <cmath>

namespace IAever {

namespace {

constexpr double Pi = 3.14159265358979323846;

// 900 tenths give Pi/2.
double Radians(int angle)
{
    return angle * Pi / 1800;
}

} // namespace

// 1900 becomes -1700, and -1800 becomes 1800, so half a turn is always written as 1800.
int NormalizeAngle(int angle)
{
    while (angle > 1800)
        angle -= 3600;
    while (angle < -1799)
        angle += 3600;
    return angle;
}

// The width is |cos|·w + |sin|·h and the height is |sin|·w + |cos|·h, so 100×40 at 900 gives
// 40×100.
QSize TurnedBox(int width, int height, int angle)
{
    width = ClampSize(width);
    height = ClampSize(height);
    const double a = Radians(angle);
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    return QSize(RoundHalfEven(c * width + s * height), RoundHalfEven(s * width + c * height));
}

// The new top left is the old one plus the box growth and centre offset at beta (the angle before
// this turn) minus the same terms at alpha. Whatever moved the rotation point during the turn is
// taken back off the window's position.
QPoint TurnedPlacement(QPoint position, QSize button, QPoint rotationPoint, int angle,
                       int dangle)
{
    const double bw = ClampSize(button.width());
    const double bh = ClampSize(button.height());
    const double px = ClampExtent(rotationPoint.x());
    const double py = ClampExtent(rotationPoint.y());
    // Half of what the turned box adds to the unturned size.
    auto growH = [&](double f) {
        return RoundHalfEven(std::fabs(std::cos(f) * bh) / 2 - bh / 2 + std::fabs(std::sin(f) * bw) / 2);
    };
    auto growW = [&](double f) {
        return RoundHalfEven(std::fabs(std::cos(f) * bw) / 2 - bw / 2 + std::fabs(std::sin(f) * bh) / 2);
    };
    // The centre's offset from the rotation point after turning.
    auto dy = [&](double f) {
        return RoundHalfEven(std::sin(f) * (px - bw / 2) + std::cos(f) * (bh / 2 - py));
    };
    auto dx = [&](double f) {
        return RoundHalfEven(std::cos(f) * (bw / 2 - px) + std::sin(f) * (bh / 2 - py));
    };
    const double alpha = Radians(angle);
    const double beta = alpha - Radians(dangle);
    return QPoint(position.x() + growW(beta) + dx(alpha) - growW(alpha) - dx(beta),
                  position.y() + growH(beta) + dy(alpha) - growH(alpha) - dy(beta));
}

QPoint TurnedCaptionOrigin(QSize window, QSize button, QPoint origin, int angle)
{
    const double a = Radians(angle);
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double x = origin.x();
    const double y = origin.y();
    const double bw = button.width();
    const double bh = button.height();
    return QPoint(window.width() / 2 + RoundHalfEven(c * x + s * y) - RoundHalfEven(c * bw / 2 + s * bh / 2),
                  window.height() / 2 + RoundHalfEven(-s * x + c * y) - RoundHalfEven(-s * bw / 2 + c * bh / 2));
}

// For a button of 100×40 at 450 and a window of 198×99: d = f ≈ 99 and g = max(99/99, 198/99) ≈ 2.
// The button becomes 200×80 and the window 198×198.
TOutsideResize OutsideResize(QSize window, QSize button, int angle)
{
    window = QSize(ClampSize(window.width()), ClampSize(window.height()));
    button = QSize(ClampSize(button.width()), ClampSize(button.height()));
    const double a = Radians(angle);
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    TOutsideResize result;
    result.window = window;
    // When sin is near zero (0 or 1800) the button simply takes the window's size. When cos is
    // near zero (±900) it takes the size with its sides swapped.
    if (s < 0.00001) {
        result.button = window;
    } else if (c < 0.00001) {
        result.button = window.transposed();
    } else {
        const double d = c * button.width() + s * button.height();
        const double f = s * button.width() + c * button.height();
        // When the turned box measures under one pixel either way, g stays 1 rather than dividing
        // by d or f.
        const double g = d >= 1 && f >= 1 ? std::max(window.height() / f, window.width() / d) : 1.0;
        auto size = [](double v) { return ClampSize(RoundHalfEven(v)); };
        result.window = QSize(size(d * g), size(f * g));
        result.button = QSize(size(g * button.width()), size(g * button.height()));
        result.fitWindow = true;
    }
    return result;
}

} // namespace IAever
