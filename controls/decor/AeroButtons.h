// TAeroSpeedButton: a flat, transparent speed button that paints its own
// frame, glyph strip and caption, and can latch as one of a group.
#pragma once

#include "AeroGlyph.h"
#include "Buttons.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QAction;
class TAeroSpeedButton;

// Keeps a button in step with a QAction: caption, enabled, hint, visibility,
// and the checked state, group and image described at the setters. The
// action's group number is its dynamic property "GroupIndex" (0 when absent);
// its image is its icon, identified by the icon's cache key (-1 for none).
class TAeroSpeedButtonActionLink : public QObject
{
    Q_OBJECT
public:
    TAeroSpeedButtonActionLink(TAeroSpeedButton *client, QAction *action);

    QAction *Action() const { return FAction; }
    qint64 ImageIndex() const { return FImageIndex; }
    void Execute();

    static int ActionGroupIndex(const QAction *action);
    static qint64 ActionImageIndex(const QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TAeroSpeedButton;

    bool IsCheckedLinked() const;
    bool IsGroupIndexLinked() const;
    bool IsImageIndexLinked() const;
    void SetChecked(bool Value);
    void SetGroupIndex(int Value);
    void SetImageIndex(qint64 Value);
    void ActionChanged();

    TAeroSpeedButton *FClient;
    QPointer<QAction> FAction;
    qint64 FImageIndex = -1;
    // The action's values as last seen, so a change can be told from its old value.
    bool FActionChecked;
    int FActionGroupIndex;
    qint64 FActionImageIndex;
};

class TAeroSpeedButton : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("AccessibleButton", "Click")
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool HideBorderWhenDown READ HideBorderWhenDown WRITE SetHideBorderWhenDown)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(Buttons::TButtonLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
    Q_PROPERTY(QImage Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TAeroSpeedButton(QWidget *parent = nullptr);
    ~TAeroSpeedButton() override;

    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool HideBorderWhenDown() const { return FHideBorderWhenDown; }
    void SetHideBorderWhenDown(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    Buttons::TButtonLayout Layout() const { return FLayout; }
    void SetLayout(Buttons::TButtonLayout Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    const QImage &Glyph() const { return FGlyph->Glyph(); }
    void SetGlyph(const QImage &Value);
    int NumGlyphs() const { return FGlyph->NumGlyphs(); }
    void SetNumGlyphs(int Value);
    quint32 Color() const { return FColor; }
    void SetColor(quint32 Value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);

    QAction *Action() const;
    void SetAction(QAction *Value);

    Buttons::TButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }
    bool Dragging() const { return FDragging; }
    // The glyph's state images, for inspection.
    TButtonGlyph &ButtonGlyph() { return *FGlyph; }

    QSize sizeHint() const override { return QSize(23, 22); }

public slots:
    // Fires OnClick and runs the action, as a release inside the button does.
    void Click();

signals:
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);
    void OnMouseMove(Qt::KeyboardModifiers shift, const QPoint &pos);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void changeEvent(QEvent *e) override;
    // Takes over the action's values; with CheckDefaults only where this
    // button still has its own defaults.
    virtual void ActionChange(QAction *Sender, bool CheckDefaults);

private:
    friend class TAeroSpeedButtonActionLink;

    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos);
    bool Inside(const QPoint &pos) const;
    void FixState();
    void UpdateExclusive();
    void ButtonPressed(int Group, TAeroSpeedButton *Sender);
    void UpdateTracking();
    void MouseEnter();
    void MouseLeave();
    void UpdateAccelerator();
    void SystemColorsChanged();
    void CopyActionImage(const QAction *action);

    int FGroupIndex = 0;
    std::unique_ptr<TButtonGlyph> FGlyph;
    bool FDown = false;
    bool FDragging = false;
    bool FAllowAllUp = false;
    Buttons::TButtonLayout FLayout = Buttons::blGlyphLeft;
    int FSpacing = 4;
    bool FTransparent = true;
    int FMargin = -1;
    bool FFlat = true;
    bool FMouseInControl = false;
    bool FHideBorderWhenDown = false;
    Buttons::TButtonState FState = Buttons::bsUp;
    quint32 FColor;
    QString FCaption;
    int FAcceleratorId = 0;
    std::unique_ptr<TAeroSpeedButtonActionLink> FActionLink;
};
