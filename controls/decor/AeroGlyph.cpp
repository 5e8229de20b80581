/*
 * Turns a glyph strip into per-state button images and keeps them in image lists shared through
 * one process-wide cache. A TButtonGlyph builds a state's image only when CreateButtonGlyph first
 * asks for it. MakeStateImage cuts and recolours the cell, AddMasked stores it in the cache's list
 * for that cell size, and the slot number is remembered in FIndexs. Invalidate deletes those slots
 * and hands the list back, and the cache frees a list only once no live image remains in it. Draw
 * measures the caption, places glyph and text with PlaceGlyphAndText, then paints both.
 */
#include "AeroGlyph.h"

#include "VclColor.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>

using namespace Buttons;

namespace {

// Created by the first TButtonGlyph constructor. If a destructor has deleted it, CreateButtonGlyph
// creates it again. A destructor deletes it only when it holds no list.
TGlyphCache *GlyphCache = nullptr;

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Gray = 0xFF808080;
constexpr QRgb Black = 0xFF000000;
// The transparent colour of a glyph until SetGlyph takes one from its image.
constexpr QRgb Olive = 0xFF808000;

} // namespace

// ---- TGlyphList -------------------------------------------------------------

TGlyphList::TGlyphList(int AWidth, int AHeight)
    : FWidth(AWidth)
    , FHeight(AHeight)
{
}

// Reuses the lowest cleared bit before growing: with bits 1,0,1 it returns 1, and with 1,1,1 it
// appends a fourth image and returns 3. FUsed and FImages keep the same length.
int TGlyphList::AllocateIndex()
{
    for (int i = 0; i < FUsed.size(); ++i) {
        if (!FUsed.testBit(i)) {
            FUsed.setBit(i);
            return i;
        }
    }
    // A placeholder of the list's size, which AddMasked overwrites at once.
    QImage empty(FWidth, FHeight, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    FImages.append(empty);
    FUsed.resize(FImages.size());
    FUsed.setBit(FImages.size() - 1);
    return FImages.size() - 1;
}

// Converting to ARGB32 lets each scanline be read as QRgb. The match is exact in all four
// channels, alpha included. The image is stored at its own size and is not scaled to the list's.
int TGlyphList::AddMasked(const QImage &Image, QRgb MaskColor)
{
    QImage masked = Image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            if (line[x] == MaskColor)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    const int index = AllocateIndex();
    FImages[index] = masked;
    ++FCount;
    return index;
}

// Out-of-range and already free indices are ignored, so deleting twice lowers FCount only once.
// The image stays in its slot until AllocateIndex hands that slot out again.
void TGlyphList::Delete(int Index)
{
    if (Index < 0 || Index >= FUsed.size() || !FUsed.testBit(Index))
        return;
    FUsed.clearBit(Index);
    --FCount;
}

// The background rectangle has the list's size. The image is drawn over it with its alpha, so
// masked pixels show the background, or whatever was painted before when there is no background.
void TGlyphList::Draw(QPainter &p, int Index, const QPoint &pos, const QColor &background) const
{
    if (Index < 0 || Index >= FImages.size())
        return;
    if (background.isValid())
        p.fillRect(QRect(pos, QSize(FWidth, FHeight)), background);
    p.drawImage(pos, FImages.at(Index));
}

// ---- TGlyphCache ------------------------------------------------------------

TGlyphList *TGlyphCache::GetList(int AWidth, int AHeight)
{
    // Searching from the back returns the most recently added list of that size. The cache owns
    // the lists, and a returned pointer lives until ReturnList erases that list.
    for (auto it = FGlyphLists.rbegin(); it != FGlyphLists.rend(); ++it) {
        if ((*it)->Width() == AWidth && (*it)->Height() == AHeight)
            return it->get();
    }
    FGlyphLists.push_back(std::make_unique<TGlyphList>(AWidth, AHeight));
    return FGlyphLists.back().get();
}

// A list that still holds live images is kept for the other glyphs using it. An empty one is
// erased and destroyed, so the caller must drop its pointer afterwards.
void TGlyphCache::ReturnList(TGlyphList *List)
{
    if (!List || List->Count() != 0)
        return;
    auto it = std::find_if(FGlyphLists.begin(), FGlyphLists.end(),
                           [List](const std::unique_ptr<TGlyphList> &l) { return l.get() == List; });
    if (it != FGlyphLists.end())
        FGlyphLists.erase(it);
}

TGlyphCache *SharedGlyphCache()
{
    return GlyphCache;
}

// ---- TButtonGlyph -----------------------------------------------------------

TButtonGlyph::TButtonGlyph()
    : FTransparentColor(Olive)
{
    if (!GlyphCache)
        GlyphCache = new TGlyphCache;
}

// Invalidate runs first so this glyph's slots are deleted and its list handed back. Only after
// that can the cache be empty and be deleted.
TButtonGlyph::~TButtonGlyph()
{
    Invalidate();
    if (GlyphCache && GlyphCache->Empty()) {
        delete GlyphCache;
        GlyphCache = nullptr;
    }
}

// Each slot is reset to -1 so the next CreateButtonGlyph rebuilds it. The list is returned after
// the deletions, when its count can have reached zero, and the pointer is dropped either way.
void TButtonGlyph::Invalidate()
{
    for (int &slot : FIndexs) {
        if (slot != -1 && FGlyphList)
            FGlyphList->Delete(slot);
        slot = -1;
    }
    if (FGlyphList && GlyphCache)
        GlyphCache->ReturnList(FGlyphList);
    FGlyphList = nullptr;
}

// Old state images are dropped before the strip changes. When the width is a whole multiple of the
// height, the image count is guessed: 64x16 gives 4, while 80x16 gives 5 and falls back to 1. A
// 50x16 strip leaves NumGlyphs as it was. SetNumGlyphs emits OnChange itself when the count
// changes, so one call can emit it twice.
void TButtonGlyph::SetGlyph(const QImage &Value)
{
    Invalidate();
    FOriginal = Value.isNull() ? QImage() : Value.convertToFormat(QImage::Format_ARGB32);
    // An image has no fixed transparent colour here: it is always the
    // bottom-left pixel, as for a bitmap in automatic transparency mode.
    if (FOriginal.height() > 0) {
        FTransparentColor = FOriginal.pixel(0, FOriginal.height() - 1);
        if (FOriginal.width() % FOriginal.height() == 0) {
            int glyphs = FOriginal.width() / FOriginal.height();
            if (glyphs > 4)
                glyphs = 1;
            SetNumGlyphs(glyphs);
        }
    }
    emit OnChange();
}

// Zero, negative and unchanged values do nothing. The cap of four matches the four entries of
// FIndexs.
void TButtonGlyph::SetNumGlyphs(int Value)
{
    if (Value <= 0 || Value == FNumGlyphs)
        return;
    Invalidate();
    FNumGlyphs = std::min(Value, 4);
    emit OnChange();
}

QSize TButtonGlyph::ImageSize() const
{
    if (FOriginal.isNull())
        return QSize();
    // Integer division: a 50-pixel strip of three images gives cells 16 wide and leaves out the
    // last two columns.
    return QSize(FOriginal.width() / FNumGlyphs, FOriginal.height());
}

// Cuts cell imageIndex out of the strip. Only the disabled state is recoloured; any other state
// gets the cell unchanged.
QImage TButtonGlyph::MakeStateImage(TButtonState State, int imageIndex) const
{
    const QSize size = ImageSize();
    const QImage source = FOriginal.copy(imageIndex * size.width(), 0, size.width(), size.height());
    const QRgb face = ColorToQColor(clBtnFace).rgba();
    const QRgb highlight = ColorToQColor(clBtnHighlight).rgba();
    const QRgb shadow = ColorToQColor(clBtnShadow).rgba();

    if (State != bsDisabled)
        return source;

    // A multi-image strip recolours its disabled cell, or the up cell that CreateButtonGlyph
    // passes when the strip has none. A single-image strip is embossed instead.
    if (FNumGlyphs > 1) {
        // Three recolouring passes, each keyed on the strip's own pixels, so a
        // later pass wins where two colours coincide.
        QImage work = source;
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                // Each pixel is tested against the unchanged source in the order transparent,
                // gray, white, and the first match decides. Pixels of any other colour keep their
                // colour.
                const QRgb original = source.pixel(x, y);
                if (original == FTransparentColor)
                    work.setPixel(x, y, face);
                else if (original == Gray)
                    work.setPixel(x, y, shadow);
                else if (original == White)
                    work.setPixel(x, y, highlight);
            }
        }
        return work;
    }

    // Emboss: the black pixels in shadow over a highlight copy one pixel
    // right and down, on the button face.
    QImage work(size, QImage::Format_ARGB32);
    // The face background is fully opaque.
    work.fill(face);
    // Skipping the last row and column keeps x + 1 and y + 1 inside the image.
    for (int y = 0; y + 1 < source.height(); ++y) {
        for (int x = 0; x + 1 < source.width(); ++x) {
            if (source.pixel(x, y) == Black)
                work.setPixel(x + 1, y + 1, highlight);
        }
    }
    // This pass runs second so shadow covers highlight where two black pixels touch diagonally.
    // For example, a lone black pixel at (2,3) gives shadow at (2,3) and highlight at (3,4).
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            if (source.pixel(x, y) == Black)
                work.setPixel(x, y, shadow);
        }
    }
    return work;
}

// A cached slot is returned as it is. Without a strip the method returns -1 and touches no list.
// The list is fetched on first need, and the cache is recreated if a destructor has deleted it.
int TButtonGlyph::CreateButtonGlyph(TButtonState State)
{
    // A strip of fewer than three images has no pressed image: pressed shows the up one.
    if (State == bsDown && FNumGlyphs < 3)
        State = bsUp;
    // A reference, so the slot number assigned below is stored in FIndexs for later calls.
    int &slot = FIndexs[State];
    if (slot != -1)
        return slot;
    const QSize size = ImageSize();
    if (size.isEmpty())
        return -1;
    if (!FGlyphList) {
        if (!GlyphCache)
            GlyphCache = new TGlyphCache;
        FGlyphList = GlyphCache->GetList(size.width(), size.height());
    }
    // A state with no cell of its own uses the up cell; with two images, this applies to any state
    // at index 2 or 3.
    const int imageIndex = int(State) >= FNumGlyphs ? int(bsUp) : int(State);
    const QImage work = MakeStateImage(State, imageIndex);
    // The mask colour is the image's own bottom-left pixel.
    slot = FGlyphList->AddMasked(work, work.pixel(0, work.height() - 1));
    return slot;
}

void TButtonGlyph::DrawButtonGlyph(QPainter &p, const QPoint &pos, TButtonState State, bool transparent)
{
    const int index = CreateButtonGlyph(State);
    if (index < 0)
        return;
    // An invalid QColor makes TGlyphList::Draw skip the fill, so transparent buttons and
    // bsExclusive draw only the masked image.
    const QColor background = (transparent || State == bsExclusive) ? QColor() : ColorToQColor(clBtnFace);
    FGlyphList->Draw(p, index, pos, background);
}

void TButtonGlyph::DrawButtonText(QPainter &p, const QString &caption, const QColor &textColor,
                                  const QRect &bounds, TButtonState State, bool hidePrefix)
{
    p.setBrush(Qt::NoBrush);
    const int flags = Qt::AlignCenter | (hidePrefix ? Qt::TextHideMnemonic : Qt::TextShowMnemonic);
    // A disabled caption draws a highlight copy one pixel right and down, then the shadow text
    // over it. hidePrefix only decides whether the mnemonic underline shows.
    if (State == bsDisabled) {
        p.setPen(ColorToQColor(clBtnHighlight));
        p.drawText(bounds.translated(1, 1), flags, caption);
        p.setPen(ColorToQColor(clBtnShadow));
        p.drawText(bounds, flags, caption);
    } else {
        p.setPen(textColor);
        p.drawText(bounds, flags, caption);
    }
}

QRect TButtonGlyph::Draw(QPainter &p, const QRect &client, const QPoint &offset, const QString &caption,
                         const QColor &textColor, TButtonLayout layout, int margin, int spacing,
                         TButtonState state, bool transparent, bool rightToLeft, bool hidePrefix)
{
    const QSize glyph = ImageSize();
    // Measured with the mnemonic flag whatever hidePrefix is, so '&' markers do not count toward
    // the width.
    const QSize text = caption.isEmpty() ? QSize(0, 0)
                                         : QFontMetrics(p.font()).size(Qt::TextShowMnemonic, caption);
    // Without a strip ImageSize is invalid and is passed as 0x0, which makes PlaceGlyphAndText
    // drop the spacing. DrawButtonGlyph still runs and returns early on -1.
    const TButtonPlacement placement = PlaceGlyphAndText(client, offset, glyph.isValid() ? glyph : QSize(0, 0),
                                                         text, layout, margin, spacing, rightToLeft);
    DrawButtonGlyph(p, placement.GlyphPos, state, transparent);
    if (!caption.isEmpty())
        DrawButtonText(p, caption, textColor, placement.TextBounds, state, hidePrefix);
    // Returned even for an empty caption, as a zero-size rectangle at the text position.
    return placement.TextBounds;
}
