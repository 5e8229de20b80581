// The column grid's five images (row indicators, tick-box cross and tick)
// and the small image list that draws them: every image takes the list's
// size (that of the first image added); pixels of an image's transparent
// colour show the list's background colour, or the surface when it has none.
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QVector>

class QPainter;

class TGridImageList
{
public:
    // Adds an image whose pixels of the transparent colour are see-through.
    void AddMasked(const QImage &image, const QColor &transparent);
    int Count() const { return int(m_images.size()); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Invalid (the default) means none.
    QColor BkColor() const { return m_bkColor; }
    void SetBkColor(const QColor &color) { m_bkColor = color; }
    // Draws image index with its top-left at (x, y); out of range draws nothing.
    void Draw(QPainter &painter, int x, int y, int index) const;

private:
    QVector<QPixmap> m_images;
    int m_width = 0;
    int m_height = 0;
    QColor m_bkColor;
};

namespace GridImages {

enum Indicator { Arrow = 0, EditMark = 1, InsertMark = 2 };
enum Button { Cross = 0, Tick = 1 };

// The bitmaps as drawn (6 x 11 indicators black on white; 14 x 14 buttons
// on olive).
QImage ArrowBitmap();
QImage EditBitmap();
QImage InsertBitmap();
QImage CrossBitmap();
QImage TickBitmap();

// Arrow, edit mark, insert mark; white transparent.
TGridImageList Indicators();
// Cross, tick; olive (128, 128, 0) transparent.
TGridImageList ButtonImages();

} // namespace GridImages
