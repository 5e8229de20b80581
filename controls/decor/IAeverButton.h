// TIAeverButton: a push button that paints itself. Its window takes the
// outline of its ButtonKind; the face is a colour or a gradient with a
// picture and a caption that can be embossed and turned, with bevels and
// borders along the outline. Short frame animations play as the pointer
// enters and leaves, as the focus comes and goes and on a press, and the
// whole button can stand at an angle or keep turning.
//
// The face is rendered into an image only when something it shows changes;
// a paint just copies that image. Colours are stored values ($BBGGRR, or a
// system colour with the high byte set); the caption takes the palette's
// ButtonText as its colour, and a fully transparent one draws no caption.
#pragma once

#include "ButtonOutline.h"
#include "ButtonOutlineFace.h"
#include "ShapedPlacement.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRegion>

#include <array>
#include <memory>
#include <optional>

class QTimer;
class TiaRotateTimer;

class TIAeverButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int CaptionTop READ CaptionTop WRITE SetCaptionTop)
    Q_PROPERTY(int CaptionLeft READ CaptionLeft WRITE SetCaptionLeft)
    Q_PROPERTY(int CaptionAngle READ CaptionAngle WRITE SetCaptionAngle)
    Q_PROPERTY(quint32 ButtonColor READ ButtonColor WRITE SetButtonColor)
    Q_PROPERTY(quint32 ButtonColor1 READ ButtonColor1 WRITE SetButtonColor1)
    Q_PROPERTY(IAever::TIAButtonKind ButtonKind READ ButtonKind WRITE SetButtonKind)
    Q_PROPERTY(IAever::TIA3DKind Button3DKind READ Button3DKind WRITE SetButton3DKind)
    Q_PROPERTY(int ButtonDepth READ ButtonDepth WRITE SetButtonDepth)
    Q_PROPERTY(IAever::TIAHAlign CaptionHAlign READ CaptionHAlign WRITE SetCaptionHAlign)
    Q_PROPERTY(IAever::TIAVAlign CaptionVAlign READ CaptionVAlign WRITE SetCaptionVAlign)
    Q_PROPERTY(QImage MainBitmap READ MainBitmap WRITE SetMainBitmap)
    Q_PROPERTY(int MainBitmapGlyphs READ MainBitmapGlyphs WRITE SetMainBitmapGlyphs)
    Q_PROPERTY(QImage OnEnterBitmap READ OnEnterBitmap WRITE SetOnEnterBitmap)
    Q_PROPERTY(int OnEnterGlyphs READ OnEnterGlyphs WRITE SetOnEnterGlyphs)
    Q_PROPERTY(int OnEnterInterval READ OnEnterInterval WRITE SetOnEnterInterval)
    Q_PROPERTY(QImage OnExitBitmap READ OnExitBitmap WRITE SetOnExitBitmap)
    Q_PROPERTY(int OnExitGlyphs READ OnExitGlyphs WRITE SetOnExitGlyphs)
    Q_PROPERTY(int OnExitInterval READ OnExitInterval WRITE SetOnExitInterval)
    Q_PROPERTY(QImage OnClickBitmap READ OnClickBitmap WRITE SetOnClickBitmap)
    Q_PROPERTY(int OnClickGlyphs READ OnClickGlyphs WRITE SetOnClickGlyphs)
    Q_PROPERTY(int OnClickInterval READ OnClickInterval WRITE SetOnClickInterval)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(int PeaksNumber READ PeaksNumber WRITE SetPeaksNumber)
    Q_PROPERTY(int ButtonAngle READ ButtonAngle WRITE SetButtonAngle)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_PROPERTY(int ButtonHeight READ ButtonHeight WRITE SetButtonHeight)
    Q_PROPERTY(int BitmapTop READ BitmapTop WRITE SetBitmapTop)
    Q_PROPERTY(int BitmapLeft READ BitmapLeft WRITE SetBitmapLeft)
    Q_PROPERTY(IAever::TIAHAlign BitmapHAlign READ BitmapHAlign WRITE SetBitmapHAlign)
    Q_PROPERTY(IAever::TIAVAlign BitmapVAlign READ BitmapVAlign WRITE SetBitmapVAlign)
    Q_PROPERTY(QString StringButtonRegion READ StringButtonRegion WRITE SetStringButtonRegion)
    Q_PROPERTY(bool UserRGNAUTO READ UserRGNAUTO WRITE SetUserRGNAUTO)
    Q_PROPERTY(int RotationPointX READ RotationPointX WRITE SetRotationPointX)
    Q_PROPERTY(int RotationPointY READ RotationPointY WRITE SetRotationPointY)
    Q_PROPERTY(bool RotationCenterFixed READ RotationCenterFixed WRITE SetRotationCenterFixed)
    Q_PROPERTY(bool Rotated READ Rotated WRITE SetRotated)
    Q_PROPERTY(int RotatedTime READ RotatedTime WRITE SetRotatedTime)
    Q_PROPERTY(int RotatedAngle READ RotatedAngle WRITE SetRotatedAngle)
    Q_PROPERTY(bool CaptionFixed READ CaptionFixed WRITE SetCaptionFixed)
    Q_PROPERTY(IAever::TIAGradientKind GradientKind READ GradientKind WRITE SetGradientKind)
    Q_PROPERTY(int GradientAngle READ GradientAngle WRITE SetGradientAngle)
    Q_PROPERTY(bool GradientFixed READ GradientFixed WRITE SetGradientFixed)
    Q_PROPERTY(QImage GradientBitmap READ GradientBitmap WRITE SetGradientBitmap)
    Q_PROPERTY(int GradientBitmapLine READ GradientBitmapLine WRITE SetGradientBitmapLine)
    Q_PROPERTY(IAever::TIACaption3dKind Caption3dKind READ Caption3dKind WRITE SetCaption3dKind)
    Q_PROPERTY(double RadiusRatio READ RadiusRatio WRITE SetRadiusRatio)
    Q_PROPERTY(double ArcAngle READ ArcAngle WRITE SetArcAngle)
    Q_PROPERTY(bool CustomDraw READ CustomDraw WRITE SetCustomDraw)
    Q_PROPERTY(bool ShowFocusRGN READ ShowFocusRGN WRITE SetShowFocusRGN)

public:
    explicit TIAeverButton(QWidget *parent = nullptr);
    ~TIAeverButton() override;

    // Ends loading: properties set from now on act as run-time changes
    // (CaptionLeft and the like switch their alignment to none). Called by
    // the form once it has set the button up, or at the first show.
    void Loaded();
    bool IsLoaded() const { return FLoaded; }
    // Recomputes the outline, every region and the window's placement, then
    // renders the face.
    void RebuildShape();

    int CaptionTop() const { return FCaptionTop; }
    // Once loaded, also sets CaptionVAlign to vaNone.
    void SetCaptionTop(int value);
    int CaptionLeft() const { return FCaptionLeft; }
    // Once loaded, also sets CaptionHAlign to haNone.
    void SetCaptionLeft(int value);
    int CaptionAngle() const { return FCaptionAngle; }
    void SetCaptionAngle(int value);
    quint32 ButtonColor() const { return FButtonColor; }
    void SetButtonColor(quint32 value);
    quint32 ButtonColor1() const { return FButtonColor1; }
    // The second colour of a gradient.
    void SetButtonColor1(quint32 value);
    IAever::TIAButtonKind ButtonKind() const { return FButtonKind; }
    void SetButtonKind(IAever::TIAButtonKind value);
    IAever::TIA3DKind Button3DKind() const { return FButton3DKind; }
    void SetButton3DKind(IAever::TIA3DKind value);
    int ButtonDepth() const { return FButtonDepth; }
    // Bevel width in pixels; values beyond +-2^20 are ignored.
    void SetButtonDepth(int value);
    IAever::TIAHAlign CaptionHAlign() const { return FCaptionHAlign; }
    void SetCaptionHAlign(IAever::TIAHAlign value);
    IAever::TIAVAlign CaptionVAlign() const { return FCaptionVAlign; }
    void SetCaptionVAlign(IAever::TIAVAlign value);
    QImage MainBitmap() const { return FMainBitmap; }
    // A strip of MainBitmapGlyphs frames: normal, disabled, hot, pressed.
    void SetMainBitmap(const QImage &value);
    int MainBitmapGlyphs() const { return FMainBitmapGlyphs; }
    // 1 to 4; other values are ignored.
    void SetMainBitmapGlyphs(int value);
    QImage OnEnterBitmap() const { return FAnimations[AnimEnter].bitmap; }
    void SetOnEnterBitmap(const QImage &value);
    int OnEnterGlyphs() const { return FAnimations[AnimEnter].glyphs; }
    // Above 0; other values are ignored.
    void SetOnEnterGlyphs(int value);
    int OnEnterInterval() const { return FAnimations[AnimEnter].interval; }
    // Milliseconds per frame, 0 or less for never; ignored while it plays.
    void SetOnEnterInterval(int value);
    QImage OnExitBitmap() const { return FAnimations[AnimExit].bitmap; }
    void SetOnExitBitmap(const QImage &value);
    int OnExitGlyphs() const { return FAnimations[AnimExit].glyphs; }
    void SetOnExitGlyphs(int value);
    int OnExitInterval() const { return FAnimations[AnimExit].interval; }
    void SetOnExitInterval(int value);
    QImage OnClickBitmap() const { return FAnimations[AnimClick].bitmap; }
    void SetOnClickBitmap(const QImage &value);
    int OnClickGlyphs() const { return FAnimations[AnimClick].glyphs; }
    void SetOnClickGlyphs(int value);
    int OnClickInterval() const { return FAnimations[AnimClick].interval; }
    void SetOnClickInterval(int value);
    bool Transparent() const { return FTransparent; }
    // Pictures leave out the colour of their top left pixel.
    void SetTransparent(bool value);
    int PeaksNumber() const { return FPeaksNumber; }
    // 3 to 20; other values are ignored.
    void SetPeaksNumber(int value);
    int ButtonAngle() const { return FButtonAngle; }
    // Turns the button; kept within -1799..1800. The window grows to the
    // turned box and moves so that the rotation point stays in place.
    void SetButtonAngle(int value);
    int ButtonWidth() const { return FButtonWidth; }
    // The unturned size; negative values and values beyond 2^20 are ignored.
    void SetButtonWidth(int value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int value);
    int BitmapTop() const { return FBitmapTop; }
    // Once loaded, also sets BitmapVAlign to vaNone.
    void SetBitmapTop(int value);
    int BitmapLeft() const { return FBitmapLeft; }
    // Once loaded, also sets BitmapHAlign to haNone.
    void SetBitmapLeft(int value);
    IAever::TIAHAlign BitmapHAlign() const { return FBitmapHAlign; }
    void SetBitmapHAlign(IAever::TIAHAlign value);
    IAever::TIAVAlign BitmapVAlign() const { return FBitmapVAlign; }
    void SetBitmapVAlign(IAever::TIAVAlign value);
    QString StringButtonRegion() const { return FStringButtonRegion; }
    // The outline for bkUser as region data text (see EncodeStringRegion);
    // empty text stands for the whole button, malformed text for no region.
    void SetStringButtonRegion(const QString &value);
    // The outline for bkUser as a region; ignored with any other kind.
    void SetButtonRegion(const QRegion &value);
    bool UserRGNAUTO() const { return FUserRGNAUTO; }
    // With bkUser: trace the user region into an outline with bevels (on),
    // or use the region as it is, without bevels (off).
    void SetUserRGNAUTO(bool value);
    int RotationPointX() const { return FRotationPointX; }
    // The point, in unturned button coordinates, that stays in place while
    // the button turns; setting it clears RotationCenterFixed. Values beyond
    // +-2^20 are ignored.
    void SetRotationPointX(int value);
    int RotationPointY() const { return FRotationPointY; }
    void SetRotationPointY(int value);
    bool RotationCenterFixed() const { return FRotationCenterFixed; }
    // Turn about the button's centre instead of the rotation point.
    void SetRotationCenterFixed(bool value);
    bool Rotated() const { return FRotated; }
    // Keeps turning by RotatedAngle every RotatedTime milliseconds.
    void SetRotated(bool value);
    int RotatedTime() const { return FRotatedTime; }
    // Negative values are ignored; a new pace applies at once.
    void SetRotatedTime(int value);
    int RotatedAngle() const { return FRotatedAngle; }
    // -1799 to 1799; other values are ignored.
    void SetRotatedAngle(int value);
    bool CaptionFixed() const { return FCaptionFixed; }
    // The caption turns with the button.
    void SetCaptionFixed(bool value);
    IAever::TIAGradientKind GradientKind() const { return FGradientKind; }
    void SetGradientKind(IAever::TIAGradientKind value);
    int GradientAngle() const { return FGradientAngle; }
    void SetGradientAngle(int value);
    bool GradientFixed() const { return FGradientFixed; }
    // The gradient turns with the button.
    void SetGradientFixed(bool value);
    QImage GradientBitmap() const { return FGradientBitmap; }
    // Band colours are taken from row GradientBitmapLine of this picture.
    // Always applied, even when unchanged.
    void SetGradientBitmap(const QImage &value);
    int GradientBitmapLine() const { return FGradientBitmapLine; }
    // Negative values are ignored.
    void SetGradientBitmapLine(int value);
    IAever::TIACaption3dKind Caption3dKind() const { return FCaption3dKind; }
    void SetCaption3dKind(IAever::TIACaption3dKind value);
    double RadiusRatio() const { return FRadiusratio; }
    // Inner to outer size of bkDonut and bkArc, 0 to 1; others are ignored.
    void SetRadiusRatio(double value);
    double ArcAngle() const { return FArcAngle; }
    // Radians, 0.01 to 2 pi; other values are ignored.
    void SetArcAngle(double value);
    bool CustomDraw() const { return FCustomDraw; }
    // Leaves the face to OnPaint handlers (bevels are still drawn).
    void SetCustomDraw(bool value);
    bool ShowFocusRGN() const { return FShowFocusRGN; }
    void SetShowFocusRGN(bool value);

    // The regions of the last rebuild, in window coordinates.
    const IAever::TShapeRegions &ShapeRegions() const { return FRegions; }
    // The rendered face, the size of the window.
    QImage Face() const { return FBackBitmap; }
    // The user outline as last traced (bkUser with UserRGNAUTO).
    const TPolygonSet &UserPolygons() const { return FMainPoly; }

    QSize sizeHint() const override;

    // The timer that steps the playing animation's frames; nullptr while
    // none plays. Exposed so that a caller (or a test) can read its pace or
    // step the frames itself.
    QTimer *AnimationTimer() const { return FAnimaTimer.get(); }
    // The thread that paces Rotated; exposed for driving it in tests.
    TiaRotateTimer *RotatedTimer() const { return FRotatedTimer.get(); }

signals:
    void OnMouseEnter();
    void OnMouseExit();
    // After every paint; `canvas` paints on the button and is valid only
    // during the call.
    void OnPaint(QPainter *canvas);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    // Only the outline takes clicks.
    bool hitButton(const QPoint &pos) const override;

    // Copies the face to the window, with any animation frame over it, and
    // renders first when the pressed, hot or enabled state has changed.
    virtual void PaintButton(QPainter &painter);

private:
    enum AnimationKind { AnimEnter, AnimExit, AnimClick };
    struct Animation
    {
        QImage bitmap;
        int glyphs = 1;
        int interval = 40;
        bool play = false;
        int count = 0;
        int shown = -1; // frame on the window, -1 for none
    };

    void Redraw();
    void RenderFace();
    IAever::TFaceState FaceState() const;
    void HandOverOutline();
    void ApplyWindowOutline(const std::optional<QRegion> &outline);
    void PlaceWindow(const QRect &geometry);
    void ShowPlaced();
    void RebuildTurnedBox();
    bool AdoptOutsideSize();
    void ApplyOutsideResize(QSize window);
    void UncoverParent();
    void ResizeForArc(int height);
    void RotateTick();
    const QRegion *CurrentUserRegion() const;
    void TraceUserRegion();
    void UserRegionArrived();
    void UpdateActive();
    void StartAnimation(AnimationKind kind);
    void StopAnimation(AnimationKind kind);
    void AnimationTick();
    void ReleaseStoppedTimer();
    void Pressed();
    static QImage CopyBitmap(const QImage &value);

    std::unique_ptr<TiaRotateTimer> FRotatedTimer;

    int FCaptionTop = 5;
    int FCaptionLeft = 5;
    int FCaptionAngle = 0;
    quint32 FButtonColor;
    quint32 FButtonColor1;
    IAever::TIAButtonKind FButtonKind = IAever::bkRect;
    IAever::TIA3DKind FButton3DKind = IAever::dk3D;
    int FButtonDepth = 2;
    IAever::TIAHAlign FCaptionHAlign = IAever::haCenter;
    IAever::TIAVAlign FCaptionVAlign = IAever::vaCenter;
    QImage FMainBitmap;
    int FMainBitmapGlyphs = 1;
    bool FTransparent = false;
    int FPeaksNumber = 6;
    int FButtonAngle = 0;
    int FButtonWidth = 0;
    int FButtonHeight = 0;
    int FBitmapTop = 5;
    int FBitmapLeft = 5;
    IAever::TIAHAlign FBitmapHAlign = IAever::haLeft;
    IAever::TIAVAlign FBitmapVAlign = IAever::vaTop;
    QString FStringButtonRegion;
    bool FUserRGNAUTO = true;
    int FRotationPointX = 0;
    int FRotationPointY = 0;
    bool FRotationCenterFixed = false;
    bool FRotated = false;
    int FRotatedTime = 40;
    int FRotatedAngle = 40;
    bool FCaptionFixed = false;
    IAever::TIAGradientKind FGradientKind = IAever::gkNone;
    int FGradientAngle = 450;
    bool FGradientFixed = false;
    QImage FGradientBitmap;
    int FGradientBitmapLine = 0;
    IAever::TIACaption3dKind FCaption3dKind = IAever::ckSimple;
    double FRadiusratio = 0.5;
    double FArcAngle = 2.0943951023931957;
    bool FCustomDraw = false;
    bool FShowFocusRGN = true;

    // Where the window goes for the current angle, and what the button is
    // doing to its window.
    IAever::TShapedPlacement FPlacement;

    bool FLoaded = false;
    QImage FBackBitmap;
    bool FOldMouseIn = false;
    bool FOldEnabled = true;
    bool FOldDown = false;
    QString FLastCaption;
    QRgb FFaceBrush = 0xFFFFFFFF;

    // User outline.
    std::optional<QRegion> FButtonRegion;  // from StringButtonRegion
    std::optional<QRegion> FButtonRegion1; // given through ButtonRegion
    int FLastInRGN = 0;                     // 1: FButtonRegion1 is current, else FButtonRegion
    TPolygonSet FMainPoly;
    QRect FUserBox;

    bool FFirstFocusChange = true; // the next focus change is the first
    std::unique_ptr<QTimer> FAnimaTimer;
    std::array<Animation, 3> FAnimations;

    IAever::TShapeRegions FRegions;

    QMetaObject::Connection FFocusWatch;
    bool FFocused = false; // the active button of its window
    bool FMouseIn = false;
};
