/*
 * Builds the grid's indicator and button image lists from compiled-in XPM bitmaps, masking one
 * colour per list to transparency. Each image is converted to ARGB, cut or padded to the list's
 * size, and stored as a pixmap; Draw paints the optional background first so masked pixels show
 * it.
 */
#include "GridImages.h"

#include <QPainter>

// The bitmaps are XPM text, kept as image files beside this one.
#include "images/arrow.xpm"
#include "images/cross.xpm"
#include "images/edit.xpm"
#include "images/insert.xpm"
#include "images/tick.xpm"

void TGridImageList::AddMasked(const QImage &image, const QColor &transparent)
{
    if (m_images.isEmpty()) {
        m_width = image.width();
        m_height = image.height();
    }
    QImage masked = image.convertToFormat(QImage::Format_ARGB32)
                        .copy(0, 0, m_width, m_height);
    // Alpha is ignored on both sides, so only the RGB value decides which pixels become fully
    // transparent (0).
    const QRgb key = transparent.rgb() & 0xFFFFFF;
    for (int y = 0; y < masked.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key)
                line[x] = 0;
    }
    m_images << QPixmap::fromImage(masked);
}

void TGridImageList::Draw(QPainter &painter, int x, int y, int index) const
{
    if (index < 0 || index >= m_images.size())
        return;
    if (m_bkColor.isValid())
        painter.fillRect(QRect(x, y, m_width, m_height), m_bkColor);
    painter.drawPixmap(x, y, m_images[index]);
}

namespace GridImages {

QImage ArrowBitmap() { return QImage(arrow_xpm); }
QImage EditBitmap() { return QImage(edit_xpm); }
QImage InsertBitmap() { return QImage(insert_xpm); }
QImage CrossBitmap() { return QImage(cross_xpm); }
QImage TickBitmap() { return QImage(tick_xpm); }

TGridImageList Indicators()
{
    TGridImageList list;
    list.AddMasked(ArrowBitmap(), Qt::white);
    list.AddMasked(EditBitmap(), Qt::white);
    list.AddMasked(InsertBitmap(), Qt::white);
    return list;
}

TGridImageList ButtonImages()
{
    TGridImageList list;
    list.AddMasked(CrossBitmap(), QColor(128, 128, 0));
    list.AddMasked(TickBitmap(), QColor(128, 128, 0));
    return list;
}

} // namespace GridImages
