/*
 * A QPushButton that paints itself from a face image and clips itself to a generated or user-given
 * outline, optionally turned. Setters store a value, then call either RebuildShape (outline,
 * regions, window placement, mask, repaint) or Redraw (re-render FBackBitmap with PaintFace and
 * schedule a paint). FPlacement tracks the window's intended size and position, the pending
 * outline, and which activity is in progress. That lets resize and move events caused by the
 * button's own placement be told apart from outside ones. A TiaRotateTimer delivers rotation ticks
 * through event(), and one shared QTimer steps the enter, exit and click frame animations drawn
 * over the face.
 */
#include "IAeverButton.h"
#include "Assign.h"

#include "ButtonOutlinePlacement.h"
#include "IARotateTimer.h"
#include "VclColor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

using namespace IAever;

namespace {

constexpr double TwoPi = 6.283185307179586;

// Posted when an animation has stopped: its timer can go once the tick
// that stopped it has returned.
QEvent::Type AnimationStoppedEvent()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

TIAeverButton::TIAeverButton(QWidget *parent)
    : QPushButton(parent), FButtonColor(clBtnFace), FButtonColor1(clBtnShadow)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the face covers every pixel
    FButtonWidth = width();
    FButtonHeight = height();
    FPlacement.SetWindowSize(size());
    FPlacement.SetWindowPos(geometry().topLeft());

    // The timer's thread starts paused, on the first Resume from SetRotated; its ticks arrive in
    // event().
    FRotatedTimer = std::make_unique<TiaRotateTimer>(this, FRotatedTime);

    QFont face = font();
    face.setFamily(QStringLiteral("Arial"));
    setFont(face);
    // A focus change anywhere can make a default button active or inactive, so UpdateActive reruns
    // on each one.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        FFocusWatch = connect(app, &QApplication::focusChanged, this, [this] { UpdateActive(); });

    // The first shape and face are built here. The old-state fields are then set for the state
    // just rendered.
    RebuildShape();
    FOldDown = false;
    FOldMouseIn = false;
    FOldEnabled = isEnabled();
}

TIAeverButton::~TIAeverButton()
{
    // The widget underneath hands its focus away while it is destroyed,
    // when this part of the button is gone already.
    disconnect(FFocusWatch);
    // The timer ends before the members go, so no tick reaches a half-destroyed button.
    FRotatedTimer->Finish();
    FRotated = false;
}

// ---------------------------------------------------------------------------
// Shape, placement and the face

void TIAeverButton::RebuildShape()
{
    // Reshaping scope: RebuildShape stops after storing the pending outline, and the caller places
    // the window and hands the outline over via ShowPlaced. Otherwise the outline is applied and
    // the face repainted here.
    if (AdoptOutsideSize())
        return; // rebuilt for the size the window was given meanwhile
    FPlacement.DropPendingOutline();

    std::optional<QRegion> windowOutline;
    // A non-traced user region becomes the mask as it is, and FaceState turns bevels off for it.
    if (FButtonKind == bkUser && !FUserRGNAUTO) {
        // The region is the outline as it is, unturned and without bevels;
        // the window stays where it is.
        const QRegion *user = CurrentUserRegion();
        windowOutline = user ? *user : QRegion();
        FPlacement.SetWindowPos(geometry().topLeft());
    } else {
        TPolygonSet outline;
        // A traced user region is scaled into the button and given depth. Without a region or
        // traced polygons it falls back to a plain rectangle.
        if (FButtonKind == bkUser) {
            outline = CurrentUserRegion() && !FMainPoly.isEmpty()
                ? UserOutline(FMainPoly, FUserBox, FButtonWidth, FButtonHeight, FButtonDepth)
                : RectOutline(FButtonWidth, FButtonHeight);
        } else {
            const TOutline built = BuildOutline({FButtonKind, FButtonWidth, FButtonHeight,
                                                 FButtonDepth, FPeaksNumber, FRadiusratio,
                                                 FArcAngle});
            // An arc can change the button's height, so the window is resized before its placement
            // is computed from that height.
            if (built.newHeight)
                ResizeForArc(*built.newHeight);
            outline = built.set;
        }

        // With a fixed centre the turn is about the middle, so 100×40 turns about (50,20).
        const QPoint point = FRotationCenterFixed
            ? QPoint(FButtonWidth / 2, FButtonHeight / 2)
            : QPoint(FRotationPointX, FRotationPointY);
        // TakeTurn supplies the angle change recorded by SetTurn as dangle, so the window moves to
        // keep the rotation point still.
        FPlacement.SetWindowPos(TurnedPlacement(geometry().topLeft(),
                                                QSize(FButtonWidth, FButtonHeight), point,
                                                FButtonAngle, FPlacement.TakeTurn()));

        FRegions = BuildShapeRegions(outline, {FButtonDepth, FButton3DKind,
                                               QSize(FButtonWidth, FButtonHeight), FButtonAngle,
                                               FPlacement.WindowSize()});
        windowOutline = FRegions.window;
    }

    FPlacement.SetPendingOutline(windowOutline);
    if (FPlacement.Current() == TShapedPlacement::Activity::Reshaping)
        return; // the caller moves the window first, then shows the outline
    HandOverOutline();
    Redraw();
}

// The resize runs in a PlacingWindow scope so resizeEvent records it as the button's own size
// rather than adopting it as an outside resize.
void TIAeverButton::ResizeForArc(int height)
{
    FButtonHeight = height;
    const QSize box = TurnedBox(FButtonWidth, height, FButtonAngle);
    FPlacement.SetWindowSize(box);
    if (size() == box)
        return;
    const TShapedPlacement::Scope placing(FPlacement, TShapedPlacement::Activity::PlacingWindow);
    resize(box);
}

// Does nothing if no outline is pending. The ApplyingOutline scope makes RenderFace skip renders
// that setMask may trigger.
void TIAeverButton::HandOverOutline()
{
    const auto outline = FPlacement.TakePendingOutline();
    if (!outline)
        return;
    const TShapedPlacement::Scope applying(FPlacement, TShapedPlacement::Activity::ApplyingOutline);
    ApplyWindowOutline(*outline);
}

void TIAeverButton::ApplyWindowOutline(const std::optional<QRegion> &outline)
{
    if (!outline)
        clearMask(); // no region: the whole rectangle
    else if (outline->isEmpty())
        setMask(QRegion(-1, -1, 1, 1)); // an empty mask would mean no mask; show nothing
    else
        setMask(*outline);
}

// Without a mask the whole rectangle responds; with one, only pixels inside the outline press the
// button.
bool TIAeverButton::hitButton(const QPoint &pos) const
{
    const QRegion outline = mask();
    return outline.isEmpty() ? rect().contains(pos) : outline.contains(pos);
}

// The face image is rebuilt before the paint is scheduled, so paintEvent only composes.
void TIAeverButton::Redraw()
{
    RenderFace();
    update();
}

// Everything PaintFace reads. regions points into FRegions, so the state must not outlive the
// button or a RebuildShape.
IAever::TFaceState TIAeverButton::FaceState() const
{
    TFaceState s;
    s.size = FPlacement.WindowSize();
    s.button = QSize(FButtonWidth, FButtonHeight);
    s.enabled = isEnabled();
    s.pressed = isDown();
    s.hot = FMouseIn;
    s.focused = FFocused;
    s.customDraw = FCustomDraw;
    s.customBrush = FFaceBrush;
    s.buttonColor = FButtonColor;
    s.buttonColor1 = FButtonColor1;
    s.gradientKind = FGradientKind;
    s.gradientAngle = FGradientAngle;
    s.gradientBitmap = FGradientBitmap;
    s.gradientBitmapLine = FGradientBitmapLine;
    s.depth = FButtonDepth;
    s.mainBitmap = FMainBitmap;
    s.mainBitmapGlyphs = FMainBitmapGlyphs;
    s.transparent = FTransparent;
    s.bitmapHAlign = FBitmapHAlign;
    s.bitmapVAlign = FBitmapVAlign;
    s.bitmapLeft = FBitmapLeft;
    s.bitmapTop = FBitmapTop;
    s.caption = text();
    s.font = font();
    // The caption colour is the palette's ButtonText, so PaletteChange redraws it.
    s.fontColor = palette().color(QPalette::ButtonText);
    s.caption3dKind = FCaption3dKind;
    s.captionAngle = FCaptionAngle;
    s.buttonAngle = FButtonAngle;
    s.captionFixed = FCaptionFixed;
    s.captionHAlign = FCaptionHAlign;
    s.captionVAlign = FCaptionVAlign;
    s.captionLeft = FCaptionLeft;
    s.captionTop = FCaptionTop;
    // Bevels are drawn only on outlines the button built itself, not on a raw user region.
    s.drawBevels = !(FButtonKind == bkUser && !FUserRGNAUTO);
    s.button3DKind = FButton3DKind;
    s.showFocusRGN = FShowFocusRGN;
    s.regions = &FRegions;
    return s;
}

void TIAeverButton::RenderFace()
{
    // Not while the window takes its new outline: the paint that follows
    // renders for the outline in place.
    if (FPlacement.Current() == TShapedPlacement::Activity::ApplyingOutline)
        return;
    // The returned brush is fed back through FaceState for the next custom-drawn face.
    FFaceBrush = PaintFace(FBackBitmap, FaceState());
    // These record what was rendered, so PaintButton can tell the image is stale.
    FOldDown = isDown();
    FOldMouseIn = FMouseIn;
    FOldEnabled = isEnabled();
    FLastCaption = text();
    // A new face covers whatever animation frame the window showed.
    for (Animation &a : FAnimations)
        a.shown = -1;
}

// The face is re-rendered only if press, hover, enabled state or caption changed since the last
// render. Animation frames go onto a copy, so FBackBitmap never holds a frame.
void TIAeverButton::PaintButton(QPainter &painter)
{
    if (isDown() != FOldDown || FMouseIn != FOldMouseIn || isEnabled() != FOldEnabled
        || text() != FLastCaption)
        RenderFace();

    QImage shown = FBackBitmap;
    for (const Animation &a : FAnimations) {
        if (a.shown < 0 || a.bitmap.isNull())
            continue;
        // The frame width is the strip width over glyphs: a 120-pixel strip of 4 glyphs gives
        // 30-pixel frames, and frame 2 starts at x 60.
        const int fw = a.bitmap.width() / a.glyphs;
        const QPoint at(AlignH(FBitmapHAlign, width(), fw, FButtonDepth, FBitmapLeft),
                        AlignV(FBitmapVAlign, height(), a.bitmap.height(), FButtonDepth, FBitmapTop));
        // With transparency the strip's top-left pixel is taken as the key colour and left out.
        const std::optional<QRgb> key =
            FTransparent ? std::optional<QRgb>(a.bitmap.pixel(0, 0)) : std::nullopt;
        CopyFrame(shown, at, a.bitmap, QRect(a.shown * fw, 0, fw, height()), key);
    }
    painter.drawImage(0, 0, shown);
    // Handlers can draw over the finished face with the same painter.
    emit OnPaint(&painter);
}

// The position before the move is noted first, so one the form set while loading is not lost to
// this placement.
void TIAeverButton::PlaceWindow(const QRect &geometry)
{
    // While loading, a position the button did not give itself is the
    // form's; it wins over any placement done before the angle was known.
    FPlacement.NotePosition(this->geometry().topLeft(), FLoaded);
    setGeometry(geometry);
    FPlacement.Placed(geometry.topLeft());
}

// The move happens in a PlacingWindow scope so the resize and move events count as the button's
// own. The outline goes on only after the window is at its new place.
void TIAeverButton::ShowPlaced()
{
    {
        const TShapedPlacement::Scope placing(FPlacement, TShapedPlacement::Activity::PlacingWindow);
        PlaceWindow(FPlacement.Window());
    }
    HandOverOutline();
    Redraw();
}

// Returns true when it rebuilt the shape, so RebuildShape can stop instead of rebuilding twice.
bool TIAeverButton::AdoptOutsideSize()
{
    // A hidden window gets its resize notices only when shown, so a size
    // given meanwhile is taken up here, before anything depends on it.
    if (FPlacement.Busy() || size() == FPlacement.WindowSize())
        return false;
    ApplyOutsideResize(size());
    return true;
}

// At right angles a plain rebuild suffices. Otherwise the scaled button is rebuilt under
// Reshaping, and ShowPlaced then fits the window to its box.
void TIAeverButton::ApplyOutsideResize(QSize window)
{
    FPlacement.SetWindowSize(window);
    const TOutsideResize r =
        OutsideResize(window, QSize(FButtonWidth, FButtonHeight), FButtonAngle);
    FButtonWidth = r.button.width();
    FButtonHeight = r.button.height();
    if (!r.fitWindow) {
        RebuildShape();
        return;
    }
    FPlacement.SetWindowSize(r.window);
    {
        const TShapedPlacement::Scope reshaping(FPlacement, TShapedPlacement::Activity::Reshaping);
        RebuildShape();
    }
    ShowPlaced();
}

// The pending outline is shifted from the window's new position into the current window's
// coordinates. The part of the current outline it no longer covers is then repainted in parent
// coordinates. Without a pending outline the whole geometry is repainted.
void TIAeverButton::UncoverParent()
{
    QWidget *parent = parentWidget();
    if (!parent || !isVisible())
        return;
    // Whatever of the old outline the new one leaves bare is the parent's
    // to paint again.
    const QRegion current = mask().isEmpty() ? QRegion(rect()) : mask();
    if (FPlacement.HasPendingOutline()) {
        const QRegion next = FPlacement.PendingOutlineOrWindow();
        const QPoint shift = FPlacement.WindowPos() - geometry().topLeft();
        parent->update((current - next.translated(shift)).translated(geometry().topLeft()));
    } else {
        parent->update(geometry());
    }
}

// Runs on the first show. A form position noted while loading wins and is applied in a placing
// scope. The turn is reset so the first rebuild does not move the window again. FLoaded is set
// last, so position setters switch alignment to none only after loading.
void TIAeverButton::Loaded()
{
    FPlacement.NotePosition(geometry().topLeft(), FLoaded);
    if (const std::optional<QPoint> form = FPlacement.FormPosition()) {
        {
            const TShapedPlacement::Scope placing(FPlacement, TShapedPlacement::Activity::PlacingWindow);
            setGeometry(QRect(*form, size()));
        }
        FPlacement.Placed(*form);
        FPlacement.SetWindowPos(*form);
    }
    FPlacement.SetTurn(0);
    RebuildShape();
    FLoaded = true;
}

// ---------------------------------------------------------------------------
// Turning

void TIAeverButton::SetButtonAngle(int value)
{
    // The outside size is adopted first so the turn starts from the real button size. Fixed
    // captions and gradients turn along with the button. From 1700, a value of 1900 gives dangle
    // 200 and angle -1700.
    if (value == FButtonAngle)
        return;
    AdoptOutsideSize();
    const int dangle = value - FButtonAngle;
    FPlacement.SetTurn(dangle);
    if (FCaptionFixed)
        FCaptionAngle = NormalizeAngle(FCaptionAngle + dangle);
    if (FGradientFixed)
        FGradientAngle = NormalizeAngle(FGradientAngle + dangle);
    FButtonAngle = NormalizeAngle(value);
    RebuildTurnedBox();
    // Called while the old mask and geometry are still in place, since it reads both.
    UncoverParent();
    ShowPlaced();
}

void TIAeverButton::SetButtonWidth(int value)
{
    AdoptOutsideSize();
    // Checked after adopting, since adopting may already have changed FButtonWidth.
    if (value < 0 || value > kMaxExtent || value == FButtonWidth)
        return;
    FButtonWidth = value;
    RebuildTurnedBox();
    ShowPlaced();
}

void TIAeverButton::SetButtonHeight(int value)
{
    AdoptOutsideSize();
    if (value < 0 || value > kMaxExtent || value == FButtonHeight)
        return;
    FButtonHeight = value;
    RebuildTurnedBox();
    ShowPlaced();
}

void TIAeverButton::RebuildTurnedBox()
{
    // The window box is set before the rebuild. Reshaping keeps RebuildShape from applying the
    // outline, leaving that to the caller's ShowPlaced.
    FPlacement.SetWindowSize(TurnedBox(FButtonWidth, FButtonHeight, FButtonAngle));
    const TShapedPlacement::Scope reshaping(FPlacement, TShapedPlacement::Activity::Reshaping);
    RebuildShape();
}

// Each tick turns by FRotatedAngle: 100 gives ten degrees per tick, normalised inside
// SetButtonAngle.
void TIAeverButton::RotateTick()
{
    SetButtonAngle(FButtonAngle + FRotatedAngle);
}

void TIAeverButton::SetRotated(bool value)
{
    if (!Assign(FRotated, value))
        return;
    // Pausing keeps the thread alive, so resuming continues with the same timer.
    if (value)
        FRotatedTimer->Resume();
    else
        FRotatedTimer->Pause();
}

void TIAeverButton::SetRotatedTime(int value)
{
    // Negative times are rejected; 0 is accepted and passed on.
    if (value < 0 || value == FRotatedTime)
        return;
    FRotatedTime = value;
    FRotatedTimer->SetDtime(value);
}

void TIAeverButton::SetRotatedAngle(int value)
{
    // At most 1799 tenths either way per tick.
    if (value < -1799 || value > 1799 || value == FRotatedAngle)
        return;
    FRotatedAngle = value;
}

void TIAeverButton::SetRotationPointX(int value)
{
    if (value < -kMaxExtent || value > kMaxExtent || !Assign(FRotationPointX, value))
        return;
    // Giving a point explicitly stops turning about the centre.
    FRotationCenterFixed = false;
    RebuildShape();
}

void TIAeverButton::SetRotationPointY(int value)
{
    if (value < -kMaxExtent || value > kMaxExtent || !Assign(FRotationPointY, value))
        return;
    FRotationCenterFixed = false;
    RebuildShape();
}

void TIAeverButton::SetRotationCenterFixed(bool value)
{
    if (Assign(FRotationCenterFixed, value))
        RebuildShape();
}

void TIAeverButton::SetCaptionFixed(bool value)
{
    if (Assign(FCaptionFixed, value))
        Redraw();
}

void TIAeverButton::SetGradientFixed(bool value)
{
    // Only the flag is stored; it takes effect at the next angle change, so there is nothing to
    // redraw.
    FGradientFixed = value;
}

// ---------------------------------------------------------------------------
// User outline

const QRegion *TIAeverButton::CurrentUserRegion() const
{
    // FLastInRGN 1 means SetButtonRegion gave the latest region; otherwise the region from the
    // string is used. An absent region gives null.
    const std::optional<QRegion> &current = FLastInRGN == 1 ? FButtonRegion1 : FButtonRegion;
    return current ? &*current : nullptr;
}

void TIAeverButton::TraceUserRegion()
{
    const QRegion *region = CurrentUserRegion();
    // Polygons and box for UserOutline; both are empty without a region.
    FMainPoly = region ? RegionToPolygons(*region) : TPolygonSet();
    FUserBox = region ? region->boundingRect() : QRect();
}

void TIAeverButton::UserRegionArrived()
{
    if (FUserRGNAUTO)
        TraceUserRegion();
    RebuildShape();
}

void TIAeverButton::SetStringButtonRegion(const QString &value)
{
    if (value == FStringButtonRegion)
        return;
    FStringButtonRegion = value;
    // An empty string stands for a rectangle of the button's current size.
    FButtonRegion = value.isEmpty()
        ? std::optional<QRegion>(QRegion(0, 0, FButtonWidth, FButtonHeight))
        : DecodeStringRegion(value);
    // -1 marks the string region as the latest, so CurrentUserRegion picks it.
    FLastInRGN = -1;
    if (FButtonKind == bkUser)
        UserRegionArrived();
}

void TIAeverButton::SetButtonRegion(const QRegion &value)
{
    // A region given directly counts only for a user button, and a repeat of the current one is
    // ignored.
    if (FButtonKind != bkUser)
        return;
    if (FLastInRGN == 1 && FButtonRegion1 && *FButtonRegion1 == value)
        return;
    FButtonRegion1 = value;
    FLastInRGN = 1;
    UserRegionArrived();
}

void TIAeverButton::SetUserRGNAUTO(bool value)
{
    if (!Assign(FUserRGNAUTO, value))
        return;
    if (value && FButtonKind == bkUser)
        TraceUserRegion();
    RebuildShape();
}

// ---------------------------------------------------------------------------
// Shape properties

void TIAeverButton::SetButtonKind(TIAButtonKind value)
{
    if (!Assign(FButtonKind, value))
        return;
    // Switching to a user kind traces the region first, so the rebuild has polygons.
    if (value == bkUser && FUserRGNAUTO)
        TraceUserRegion();
    RebuildShape();
}

void TIAeverButton::SetButton3DKind(TIA3DKind value)
{
    if (Assign(FButton3DKind, value))
        RebuildShape();
}

void TIAeverButton::SetButtonDepth(int value)
{
    if (value >= -kMaxExtent && value <= kMaxExtent && Assign(FButtonDepth, value))
        RebuildShape();
}

void TIAeverButton::SetPeaksNumber(int value)
{
    // From 3 to 20 peaks; the value is kept for other kinds but only rebuilds the polygon kinds.
    if (value < 3 || value > 20 || value == FPeaksNumber)
        return;
    FPeaksNumber = value;
    if (FButtonKind == bkPoly || FButtonKind == bkPolyStar)
        RebuildShape();
}

void TIAeverButton::SetRadiusRatio(double value)
{
    // Written as a negation so NaN fails as well.
    if (!(value >= 0 && value <= 1) || value == FRadiusratio)
        return;
    FRadiusratio = value;
    if (FButtonKind == bkDonut || FButtonKind == bkArc)
        RebuildShape();
}

void TIAeverButton::SetArcAngle(double value)
{
    // Arc angles run from 0.01 to two pi radians, again rejecting NaN.
    if (!(value >= 0.01 && value <= TwoPi) || value == FArcAngle)
        return;
    FArcAngle = value;
    if (FButtonKind == bkArc)
        RebuildShape();
}

// ---------------------------------------------------------------------------
// Face properties

QImage TIAeverButton::CopyBitmap(const QImage &value)
{
    // Null or zero-height pictures are stored as null, so nothing is drawn for them.
    if (value.isNull() || value.height() == 0)
        return QImage();
    // RGB32 pixels are opaque 0xffRRGGBB, so key colours compare consistently.
    return value.convertToFormat(QImage::Format_RGB32);
}

void TIAeverButton::SetCaptionTop(int value)
{
    if (!Assign(FCaptionTop, value))
        return;
    // Once loaded, an explicit position drops the vertical alignment; during loading the stored
    // alignment survives.
    if (FLoaded)
        FCaptionVAlign = vaNone;
    Redraw();
}

void TIAeverButton::SetCaptionLeft(int value)
{
    if (!Assign(FCaptionLeft, value))
        return;
    if (FLoaded)
        FCaptionHAlign = haNone;
    Redraw();
}

void TIAeverButton::SetCaptionAngle(int value)
{
    if (Assign(FCaptionAngle, value))
        Redraw();
}

void TIAeverButton::SetButtonColor(quint32 value)
{
    if (Assign(FButtonColor, value))
        Redraw();
}

void TIAeverButton::SetButtonColor1(quint32 value)
{
    if (Assign(FButtonColor1, value))
        Redraw();
}

void TIAeverButton::SetCaptionHAlign(TIAHAlign value)
{
    if (Assign(FCaptionHAlign, value))
        Redraw();
}

void TIAeverButton::SetCaptionVAlign(TIAVAlign value)
{
    if (Assign(FCaptionVAlign, value))
        Redraw();
}

void TIAeverButton::SetMainBitmap(const QImage &value)
{
    const QImage copy = CopyBitmap(value);
    // The converted copy is compared, so setting the same picture again does not redraw.
    if (copy == FMainBitmap)
        return;
    FMainBitmap = copy;
    Redraw();
}

void TIAeverButton::SetMainBitmapGlyphs(int value)
{
    if (value < 1 || value > 4 || value == FMainBitmapGlyphs)
        return;
    FMainBitmapGlyphs = value;
    Redraw();
}

void TIAeverButton::SetOnEnterBitmap(const QImage &value)
{
    FAnimations[AnimEnter].bitmap = CopyBitmap(value);
}

void TIAeverButton::SetOnExitBitmap(const QImage &value)
{
    FAnimations[AnimExit].bitmap = CopyBitmap(value);
}

void TIAeverButton::SetOnClickBitmap(const QImage &value)
{
    FAnimations[AnimClick].bitmap = CopyBitmap(value);
}

void TIAeverButton::SetOnEnterGlyphs(int value)
{
    if (value > 0)
        FAnimations[AnimEnter].glyphs = value;
}

void TIAeverButton::SetOnExitGlyphs(int value)
{
    if (value > 0)
        FAnimations[AnimExit].glyphs = value;
}

void TIAeverButton::SetOnClickGlyphs(int value)
{
    if (value > 0)
        FAnimations[AnimClick].glyphs = value;
}

void TIAeverButton::SetOnEnterInterval(int value)
{
    // The interval cannot change while that animation plays; the new value waits for the next
    // start.
    if (!FAnimations[AnimEnter].play)
        FAnimations[AnimEnter].interval = value;
}

void TIAeverButton::SetOnExitInterval(int value)
{
    if (!FAnimations[AnimExit].play)
        FAnimations[AnimExit].interval = value;
}

void TIAeverButton::SetOnClickInterval(int value)
{
    if (!FAnimations[AnimClick].play)
        FAnimations[AnimClick].interval = value;
}

void TIAeverButton::SetTransparent(bool value)
{
    if (Assign(FTransparent, value))
        Redraw();
}

void TIAeverButton::SetBitmapTop(int value)
{
    if (!Assign(FBitmapTop, value))
        return;
    if (FLoaded)
        FBitmapVAlign = vaNone;
    Redraw();
}

void TIAeverButton::SetBitmapLeft(int value)
{
    if (!Assign(FBitmapLeft, value))
        return;
    if (FLoaded)
        FBitmapHAlign = haNone;
    Redraw();
}

void TIAeverButton::SetBitmapHAlign(TIAHAlign value)
{
    if (Assign(FBitmapHAlign, value))
        Redraw();
}

void TIAeverButton::SetBitmapVAlign(TIAVAlign value)
{
    if (Assign(FBitmapVAlign, value))
        Redraw();
}

void TIAeverButton::SetGradientKind(TIAGradientKind value)
{
    if (Assign(FGradientKind, value))
        Redraw();
}

void TIAeverButton::SetGradientAngle(int value)
{
    if (Assign(FGradientAngle, value))
        Redraw();
}

void TIAeverButton::SetGradientBitmap(const QImage &value)
{
    FGradientBitmap = CopyBitmap(value);
    // Changing the gradient picture triggers a full rebuild, which also redraws.
    RebuildShape();
}

void TIAeverButton::SetGradientBitmapLine(int value)
{
    if (value < 0 || value == FGradientBitmapLine)
        return;
    FGradientBitmapLine = value;
    Redraw();
}

void TIAeverButton::SetCaption3dKind(TIACaption3dKind value)
{
    if (Assign(FCaption3dKind, value))
        Redraw();
}

void TIAeverButton::SetCustomDraw(bool value)
{
    if (Assign(FCustomDraw, value))
        Redraw();
}

void TIAeverButton::SetShowFocusRGN(bool value)
{
    if (Assign(FShowFocusRGN, value))
        Redraw();
}

// ---------------------------------------------------------------------------
// Animations

void TIAeverButton::StartAnimation(AnimationKind kind)
{
    Animation &a = FAnimations[kind];
    if (a.play)
        return;
    // One timer serves every animation; the newest sets its pace.
    FAnimaTimer = std::make_unique<QTimer>();
    connect(FAnimaTimer.get(), &QTimer::timeout, this, &TIAeverButton::AnimationTick);
    a.count = 0;
    a.play = true;
    if (a.interval > 0) // an interval of 0 never ticks
        FAnimaTimer->start(a.interval);
}

void TIAeverButton::StopAnimation(AnimationKind kind)
{
    Animation &a = FAnimations[kind];
    if (!a.play)
        return; // stopping must not stall another animation on the shared timer
    // Stopping the shared timer also halts any other animation still playing.
    if (FAnimaTimer)
        FAnimaTimer->stop();
    a.play = false;
    if (a.shown >= 0) {
        a.shown = -1;
        update();
    }
    // The timer is released through a posted event because this may run inside one of its ticks.
    QCoreApplication::postEvent(this, new QEvent(AnimationStoppedEvent()));
}

void TIAeverButton::AnimationTick()
{
    for (Animation &a : FAnimations) {
        if (!a.play)
            continue;
        // Frames 0 to glyphs-1 show one per tick, and the next tick ends the animation: with 3
        // glyphs, ticks show 0, 1, 2 and the fourth tick clears it.
        if (a.count < a.glyphs) {
            a.shown = a.count++;
            update();
            continue;
        }
        // The frame is hidden before the stop, so the plain face shows again.
        a.shown = -1;
        update();
        FAnimaTimer->stop();
        a.play = false;
        // The timer cannot go while its own tick runs.
        QCoreApplication::postEvent(this, new QEvent(AnimationStoppedEvent()));
    }
}

void TIAeverButton::ReleaseStoppedTimer()
{
    // Only a stopped timer goes, so one that StartAnimation restarted in the meantime is kept.
    if (FAnimaTimer && !FAnimaTimer->isActive())
        FAnimaTimer.reset();
}

// A click replaces the enter animation with the click animation.
void TIAeverButton::Pressed()
{
    StopAnimation(AnimEnter);
    StartAnimation(AnimClick);
}

// ---------------------------------------------------------------------------
// Events

bool TIAeverButton::event(QEvent *e)
{
    // Stopped animations and rotation ticks are handled here; every other event goes to
    // QPushButton.
    if (e->type() == AnimationStoppedEvent()) {
        ReleaseStoppedTimer();
        return true;
    }
    if (e->type() == TiaRotateTimer::TickEvent()) {
        RotateTick();
        return true;
    }
    return QPushButton::event(e);
}

void TIAeverButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintButton(painter);
}

// Sizes set inside a PlacingWindow scope become the window box; any other size is treated as an
// outside resize.
void TIAeverButton::resizeEvent(QResizeEvent *e)
{
    QPushButton::resizeEvent(e);
    // The size the button gave itself is its window's box; any other is a
    // resize from outside.
    if (FPlacement.Current() == TShapedPlacement::Activity::PlacingWindow)
        FPlacement.SetWindowSize(size());
    else
        AdoptOutsideSize();
}

void TIAeverButton::moveEvent(QMoveEvent *e)
{
    QPushButton::moveEvent(e);
    // A move that is not the button's own is the form's while loading.
    FPlacement.NoteMove(pos(), FLoaded);
    // The button's own placement redraws once it is complete.
    if (FPlacement.Current() != TShapedPlacement::Activity::PlacingWindow)
        Redraw();
}

void TIAeverButton::showEvent(QShowEvent *e)
{
    QPushButton::showEvent(e);
    // Loading completes once, on the first show.
    if (!FLoaded)
        Loaded();
}

void TIAeverButton::changeEvent(QEvent *e)
{
    QPushButton::changeEvent(e);
    switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        Redraw();
        break;
    default:
        break;
    }
}

void TIAeverButton::enterEvent(QEnterEvent *e)
{
    QPushButton::enterEvent(e);
    FMouseIn = true;
    Redraw();
    StopAnimation(AnimExit);
    StartAnimation(AnimEnter);
    emit OnMouseEnter();
}

void TIAeverButton::leaveEvent(QEvent *e)
{
    QPushButton::leaveEvent(e);
    FMouseIn = false;
    Redraw();
    StopAnimation(AnimEnter);
    StopAnimation(AnimClick);
    StartAnimation(AnimExit);
    emit OnMouseExit();
}

void TIAeverButton::mousePressEvent(QMouseEvent *e)
{
    // A double click arrives here too, as another press.
    if (e->button() == Qt::LeftButton)
        Pressed();
    QPushButton::mousePressEvent(e);
}

void TIAeverButton::keyPressEvent(QKeyEvent *e)
{
    QPushButton::keyPressEvent(e);
    // A Space press plays the click animation after the base class has handled the key.
    if (e->key() == Qt::Key_Space)
        Pressed();
}

void TIAeverButton::focusInEvent(QFocusEvent *e)
{
    QPushButton::focusInEvent(e);
    UpdateActive();
    // The first focus change after construction updates the active state but plays no animation.
    if (FFirstFocusChange) {
        FFirstFocusChange = false;
        return;
    }
    StopAnimation(AnimExit);
    StartAnimation(AnimEnter);
}

void TIAeverButton::focusOutEvent(QFocusEvent *e)
{
    QPushButton::focusOutEvent(e);
    UpdateActive();
    if (FFirstFocusChange) {
        FFirstFocusChange = false;
        return;
    }
    StopAnimation(AnimEnter);
    StopAnimation(AnimClick);
    StartAnimation(AnimExit);
}

void TIAeverButton::UpdateActive()
{
    // Active: focused, or the default button while no other button is.
    const QWidget *focus = QApplication::focusWidget();
    // A default button stays active while focus is elsewhere, unless another push button has the
    // focus.
    const bool otherButton = focus && focus != this && qobject_cast<const QPushButton *>(focus);
    const bool active = hasFocus() || (isDefault() && !otherButton);
    if (active == FFocused)
        return;
    FFocused = active;
    // A rebuild is done because the focus outline drawn by the face depends on FFocused.
    RebuildShape();
}

QSize TIAeverButton::sizeHint() const
{
    // The hint is the current size, so layouts keep the box the button placed itself in.
    return size();
}
