// The shaped button's face, painted into an image: background colour or
// gradient, picture, caption with its 3-D passes, and the bevels, borders
// and focus outline along the button's regions. Plain functions, so the
// face can be painted and checked without a window.
#pragma once

#include "ButtonOutline.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVector>

#include <optional>

class QPainter;

namespace IAever {

// Colour arithmetic on resolved colours (alpha ignored).
QRgb Lighter(QRgb c);
QRgb Darker(QRgb c);
int Brightness(QRgb c);
bool IsDark(QRgb c);
// Step s of n from c1 toward c2; c1 when n is 0.
QRgb Blend(QRgb c1, QRgb c2, int n, int s);
// A stored colour ($BBGGRR, or a system colour with the high byte set) as
// it is now.
QRgb ResolveColor(quint32 stored);

// A caption cut at its ampersands: "&x" underlines x, "&&" is one "&",
// and a lone "&" at the end underlines a space.
struct TCaptionPiece
{
    QString text;
    bool underline = false;
    bool operator==(const TCaptionPiece &o) const { return text == o.text && underline == o.underline; }
};
QVector<TCaptionPiece> SplitCaption(const QString &caption);

// The box that holds text of width a and height b turned by angle, and
// where the text's own top left corner falls inside it.
struct TTurnedText
{
    int width = 0;
    int height = 0;
    QPoint origin;
};
TTurnedText TurnedTextBox(int a, int b, int angle);

// Offset of a box of the given extent along one side of the control:
// `inset` from the near or far edge, centred, or at `position`.
int AlignH(TIAHAlign align, int extent, int box, int inset, int position);
int AlignV(TIAVAlign align, int extent, int box, int inset, int position);

// The gradient of the face from c1 to c2, 3-pixel bands. With a gradient
// bitmap the band colours come from one of its rows instead, made darker
// (variant -1), lighter (1), twice lighter (2) or left as they are (0).
struct TGradient
{
    TIAGradientKind kind = gkNone;
    int angle = 450;
    QRgb c1 = 0;
    QRgb c2 = 0;
    int variant = 0;
    QImage bitmap;
    int bitmapLine = 0;
};
void PaintGradient(QPainter &painter, QSize size, const TGradient &gradient);

// Copies a frame of a picture strip: frameRect from src to dest at destPos,
// leaving out pixels of the key colour when one is given, ANDing the rest
// with `mask` when one is given. Parts outside either image are skipped.
void CopyFrame(QImage &dest, QPoint destPos, const QImage &src, const QRect &frameRect,
               std::optional<QRgb> key, std::optional<QRgb> mask = std::nullopt);

// Everything the face depends on.
struct TFaceState
{
    QSize size;   // the window, the turned box of the button
    QSize button; // the unturned button
    bool enabled = true;
    bool pressed = false;
    bool hot = false;
    bool focused = false;
    bool customDraw = false;
    QRgb customBrush = 0xFFFFFFFF; // the brush the previous paint left

    quint32 buttonColor = 0;
    quint32 buttonColor1 = 0;
    TIAGradientKind gradientKind = gkNone;
    int gradientAngle = 450;
    QImage gradientBitmap;
    int gradientBitmapLine = 0;
    int depth = 2;

    QImage mainBitmap;
    int mainBitmapGlyphs = 1;
    bool transparent = false;
    TIAHAlign bitmapHAlign = haLeft;
    TIAVAlign bitmapVAlign = vaTop;
    int bitmapLeft = 5;
    int bitmapTop = 5;

    QString caption;
    QFont font;
    QColor fontColor; // fully transparent draws no caption
    TIACaption3dKind caption3dKind = ckSimple;
    int captionAngle = 0;
    int buttonAngle = 0;
    bool captionFixed = false;
    TIAHAlign captionHAlign = haCenter;
    TIAVAlign captionVAlign = vaCenter;
    int captionLeft = 5;
    int captionTop = 5;

    bool drawBevels = true;
    TIA3DKind button3DKind = dk3D;
    bool showFocusRGN = true;
    const TShapeRegions *regions = nullptr;
};

// Paints the face into `face` (made state.size, kept if it already is) and
// returns the brush colour to keep for the next custom-drawn face.
QRgb PaintFace(QImage &face, const TFaceState &state);
// The main picture's frame for the state, into an already painted face.
void DrawMainBitmap(QImage &face, const TFaceState &state);
// The pixels a one-pixel frame of the region covers, inside the region.
QRegion FrameRegion(const QRegion &region);

} // namespace IAever
