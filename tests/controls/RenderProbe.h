// Pixel probes shared by the render tests of the self-painted controls.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>

namespace RenderProbe {

// A colour no control paints, so every pixel left alone shows it.
inline const QColor Background(0, 255, 128);

// The widget drawn over Background.
inline QImage Render(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Background);
    w.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Bounding box of the pixels in one colour.
inline QRect Ink(const QImage &image, QRgb color)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A font drawn without anti-aliasing, so text pixels are exact colours.
inline QFont CrispFont(int pixelSize)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

} // namespace RenderProbe
