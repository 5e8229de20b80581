// TDesignBtn: the small drawn button the lookup controls put inside their
// right edge. It has no caption or bitmap: a frame, one of seven pixel
// glyphs, and corners rounded in its own colour. The outermost ring of
// pixels is never painted and shows the parent.
//
// Owners subclass it and override MouseDown, calling the base first: that
// is where a find or prompt button acts, on the press rather than the click.
#pragma once

#include "Buttons.h"
#include "MMStd.h"

#include <QWidget>

class TDesignBtn : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("AccessibleButton", "Press")
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool Standard READ Standard WRITE SetStandard)
    Q_PROPERTY(MMStd::TButtonType ButtonType READ ButtonType WRITE SetButtonType)
    Q_PROPERTY(quint32 ImageColor READ ImageColor WRITE SetImageColor)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)

public:
    explicit TDesignBtn(QWidget *parent = nullptr);

    // Flat: the frame shows only while pressed or under the mouse.
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    // Standard: the system's flat push-button frame instead of a plain edge.
    bool Standard() const { return FStandard; }
    void SetStandard(bool Value);
    MMStd::TButtonType ButtonType() const { return FButtonType; }
    void SetButtonType(MMStd::TButtonType Value);
    // Colour of the glyph's main strokes, stored $BBGGRR.
    quint32 ImageColor() const { return FImageColor; }
    void SetImageColor(quint32 Value);
    // Face and corner colour, stored $BBGGRR.
    quint32 Color() const { return FColor; }
    void SetColor(quint32 Value);

    Buttons::TButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }

    QSize sizeHint() const override { return QSize(25, 25); }

    // Top-left cell of the glyph for a button of this size and look, in
    // control coordinates.
    static QPoint GlyphOrigin(const QSize &size, bool flat, bool standard, bool down, MMStd::TButtonType type);

public slots:
    // A left press and release, as the mouse would make them, for users
    // without a mouse (the accessible press action).
    void Press();

signals:
    // There is no click or double-click event: the button acts on the press,
    // and a double click arrives as a second press.
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);
    void OnMouseMove(Qt::KeyboardModifiers shift, const QPoint &pos);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);

protected:
    // The press: fires OnMouseDown, then a left press on an enabled button
    // shows it down. Subclasses act after calling this.
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);

    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    void UpdateAccessibleName();

    bool FFlat = false;
    Buttons::TButtonState FState = Buttons::bsUp;
    bool FMouseInControl = false;
    bool FStandard = true;
    MMStd::TButtonType FButtonType = MMStd::btDown;
    quint32 FImageColor;
    quint32 FColor;
    QString FDefaultAccessibleName;
};

// Readies one of the buttons the lookup controls put inside their right
// edge: its name, 17 by 17 pixels at the origin (the owner lays it out), an
// arrow cursor and its glyph.
void SetUpEdgeButton(TDesignBtn *button, const QString &name, MMStd::TButtonType glyph);

