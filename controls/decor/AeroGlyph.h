// The glyph strip of the aero speed button: up to four images side by side,
// one per button state, turned into masked state images on first use and
// kept in image lists shared by every glyph of the same size.
#pragma once

#include "ButtonLayout.h"
#include "Buttons.h"

#include <QBitArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QVector>

#include <memory>
#include <vector>

class QPainter;
class QString;

// An image list of one image size whose slots are reused: a deleted image
// stays in place and the next allocation takes the lowest free slot.
class TGlyphList
{
public:
    TGlyphList(int AWidth, int AHeight);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // Live images.
    int Count() const { return FCount; }
    // Slots held, live or free.
    int Capacity() const { return FImages.size(); }

    // Stores Image with every pixel of MaskColor made transparent; returns its slot.
    int AddMasked(const QImage &Image, QRgb MaskColor);
    void Delete(int Index);

    const QImage &Image(int Index) const { return FImages.at(Index); }
    // Masked drawing, or on a background colour when background is valid.
    void Draw(QPainter &p, int Index, const QPoint &pos, const QColor &background) const;

private:
    int AllocateIndex();

    int FWidth;
    int FHeight;
    QVector<QImage> FImages;
    QBitArray FUsed;
    int FCount = 0;
};

// All glyph lists of the program, one per image size in use.
class TGlyphCache
{
public:
    // The last list of that size, or a new one appended.
    TGlyphList *GetList(int AWidth, int AHeight);
    // Frees the list once it holds no live image.
    void ReturnList(TGlyphList *List);
    bool Empty() const { return FGlyphLists.empty(); }
    int ListCount() const { return int(FGlyphLists.size()); }

private:
    std::vector<std::unique_ptr<TGlyphList>> FGlyphLists;
};

// The shared cache, or nullptr while no glyph object exists.
TGlyphCache *SharedGlyphCache();

class TButtonGlyph : public QObject
{
    Q_OBJECT
public:
    TButtonGlyph();
    ~TButtonGlyph() override;
    TButtonGlyph(const TButtonGlyph &) = delete;
    TButtonGlyph &operator=(const TButtonGlyph &) = delete;

    const QImage &Glyph() const { return FOriginal; }
    void SetGlyph(const QImage &Value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    QRgb TransparentColor() const { return FTransparentColor; }

    // One strip image's size; empty without a strip.
    QSize ImageSize() const;
    // Slot of the state's image in the shared list, made on first use; -1 without a strip.
    int CreateButtonGlyph(Buttons::TButtonState State);
    // Drops every state image, e.g. after the system colours changed.
    void Invalidate();

    // Lays out and draws glyph and caption in client; returns the caption's rectangle.
    QRect Draw(QPainter &p, const QRect &client, const QPoint &offset, const QString &caption,
               const QColor &textColor, Buttons::TButtonLayout layout, int margin, int spacing,
               Buttons::TButtonState state, bool transparent, bool rightToLeft, bool hidePrefix);

signals:
    // The strip or its image count changed.
    void OnChange();

private:
    QImage MakeStateImage(Buttons::TButtonState State, int imageIndex) const;
    void DrawButtonGlyph(QPainter &p, const QPoint &pos, Buttons::TButtonState State, bool transparent);
    static void DrawButtonText(QPainter &p, const QString &caption, const QColor &textColor,
                               const QRect &bounds, Buttons::TButtonState State, bool hidePrefix);

    QImage FOriginal;
    TGlyphList *FGlyphList = nullptr;
    int FIndexs[4] = {-1, -1, -1, -1};
    QRgb FTransparentColor;
    int FNumGlyphs = 1;
};
