// A glow button: a small self-painted button with a rounded border, a face
// whose upper half and lower ("mirror") half are each a vertical gradient,
// and its own colours when hot (under the mouse, or focused), pressed (held
// by the mouse) and latched (staying down). In a group (GroupIndex above 0)
// it latches: a click puts it down and raises the other buttons of its
// group among its siblings; with AllowAllUp a click on a down button raises
// it. An icon, when set, is drawn centred.
#pragma once

#include <QAbstractButton>
#include <QColor>

struct TGlowAppearance
{
    QColor BorderColor, BorderColorHot, BorderColorDown, BorderColorChecked;
    QColor Color, ColorTo;                           // upper half, normal
    QColor ColorHot, ColorHotTo;
    QColor ColorDown, ColorDownTo;                   // pressed
    QColor ColorChecked, ColorCheckedTo;             // latched
    QColor ColorMirror, ColorMirrorTo;               // lower half, normal
    QColor ColorMirrorHot, ColorMirrorHotTo;
    QColor ColorMirrorDown, ColorMirrorDownTo;
    QColor ColorMirrorChecked, ColorMirrorCheckedTo;

    bool operator==(const TGlowAppearance &o) const;
    bool operator!=(const TGlowAppearance &o) const { return !(*this == o); }

    // The pale blue toolbar look of the window-size toggles.
    static TGlowAppearance Toolbar();
};

class TAdvGlowButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
public:
    // The look a paint uses, by precedence: pressed, latched, hot, normal.
    enum TGlowState { gsNormal, gsHot, gsPressed, gsLatched };
    Q_ENUM(TGlowState)

    explicit TAdvGlowButton(QWidget *parent = nullptr);

    const TGlowAppearance &Appearance() const { return FAppearance; }
    void SetAppearance(const TGlowAppearance &a);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int index);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool allow);
    // Whether a latching button stays down.
    bool Down() const { return isChecked(); }
    void SetDown(bool down);
    // Hot while the mouse is over it or it has the keyboard focus.
    bool Hot() const { return FHot || hasFocus(); }
    TGlowState State() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void nextCheckState() override;

private:
    void raiseGroupSiblings();

    TGlowAppearance FAppearance;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FHot = false;
};
