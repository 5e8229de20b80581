// TSMBevel: a decorative shape in two bevel colours (boxes, frames, bevelled
// lines with optional arrowheads, outlines, filled rounded rectangles) with
// an optional caption on top. It paints on the parent's background and
// takes no input of its own, apart from handing a mnemonic key to
// FocusControl.
#pragma once

#include "BevelGeometry.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// Every colour property is a quint32 stored value rather than a QColor, so a value can name a
// system colour or clNone instead of a ready colour.
class TSMBevel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QWidget *FocusControl READ FocusControl WRITE SetFocusControl)
    Q_PROPERTY(SMBevel::TSMArrow Arrow READ Arrow WRITE SetArrow)
    Q_PROPERTY(SMBevel::TSMArrowType ArrowType READ ArrowType WRITE SetArrowType)
    Q_PROPERTY(int ArrowAngle READ ArrowAngle WRITE SetArrowAngle)
    Q_PROPERTY(int ArrowLength READ ArrowLength WRITE SetArrowLength)
    Q_PROPERTY(SMBevel::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(SMBevel::TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(SMBevel::TSMBevelStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(SMBevel::TSMBevelShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(SMBevel::TPenStyle PenStyle READ PenStyle WRITE SetPenStyle)
    Q_PROPERTY(quint32 TopColor READ TopColor WRITE SetTopColor)
    Q_PROPERTY(quint32 BottomColor READ BottomColor WRITE SetBottomColor)
    Q_PROPERTY(quint32 RoundRectFillColor READ RoundRectFillColor WRITE SetRoundRectFillColor)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TSMBevel(QWidget *parent = nullptr);

    QWidget *FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget *Value);
    SMBevel::TSMArrow Arrow() const { return FArrow; }
    void SetArrow(SMBevel::TSMArrow Value);
    SMBevel::TSMArrowType ArrowType() const { return FArrowType; }
    void SetArrowType(SMBevel::TSMArrowType Value);
    int ArrowAngle() const { return FArrowAngle; }
    void SetArrowAngle(int Value);
    int ArrowLength() const { return FArrowLength; }
    void SetArrowLength(int Value);
    SMBevel::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(SMBevel::TAlignment Value);
    SMBevel::TTextLayout Layout() const { return FLayout; }
    void SetLayout(SMBevel::TTextLayout Value);
    int BevelWidth() const { return FBevelWidth; }
    // Widths below 1 are refused.
    void SetBevelWidth(int Value);
    SMBevel::TSMBevelStyle Style() const { return FStyle; }
    void SetStyle(SMBevel::TSMBevelStyle Value);
    SMBevel::TSMBevelShape Shape() const { return FShape; }
    void SetShape(SMBevel::TSMBevelShape Value);
    SMBevel::TPenStyle PenStyle() const { return FPenStyle; }
    void SetPenStyle(SMBevel::TPenStyle Value);
    quint32 TopColor() const { return FTopColor; }
    void SetTopColor(quint32 Value);
    quint32 BottomColor() const { return FBottomColor; }
    void SetBottomColor(quint32 Value);
    // clNone fills with the parent's background colour.
    quint32 RoundRectFillColor() const { return FRoundRectFillColor; }
    void SetRoundRectFillColor(quint32 Value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &Value);

    // A fixed 50 by 50 hint, whatever the caption, shape or bevel width; a layout that needs more
    // room must set an explicit size.
    QSize sizeHint() const override { return QSize(50, 50); }

protected:
    // Overridden besides paintEvent; per the class note, the one input the bevel acts on is the
    // mnemonic it forwards to FocusControl.
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    // c1 and c2 arrive as QColor, so the stored quint32 colours are resolved before these helpers
    // run.
    void PaintShape(QPainter &p, const QColor &c1, const QColor &c2);
    void PaintLine(QPainter &p, const SMBevel::TBevelLine &line, const QColor &color);
    void PaintArrow(QPainter &p, const SMBevel::TEdges &rect, const QColor &c1, const QColor &c2);
    void PaintCaption(QPainter &p);
    QPen MakePen(const QColor &color) const;
    void UpdateMnemonic();

    // QPointer clears itself when the focus control is destroyed, so FocusControl() then returns
    // null rather than a dangling pointer.
    QPointer<QWidget> FFocusControl;
    QMetaObject::Connection FFocusControlWatch;
    // By default there is a solid arrowhead at the finish end.
    SMBevel::TSMArrow FArrow = SMBevel::smaFinish;
    SMBevel::TSMArrowType FArrowType = SMBevel::atSolid;
    int FArrowAngle = 25;
    int FArrowLength = 15;
    SMBevel::TAlignment FAlignment = SMBevel::taCenter;
    SMBevel::TTextLayout FLayout = SMBevel::tlTop;
    int FBevelWidth = 1;
    // By default a lowered box with bevel width 1, the smallest width SetBevelWidth accepts.
    SMBevel::TSMBevelStyle FStyle = SMBevel::mbsLowered;
    SMBevel::TSMBevelShape FShape = SMBevel::mbsBox;
    SMBevel::TPenStyle FPenStyle = SMBevel::psSolid;
    // Unlike the fields around them, these two have no default here, so the constructor must
    // assign them; an unassigned quint32 member is indeterminate.
    quint32 FTopColor;
    quint32 FBottomColor;
    // 0 is an ordinary stored colour, not clNone, so a new bevel does not fill with the parent's
    // background until clNone is set.
    quint32 FRoundRectFillColor = 0;
    QString FCaption;
    int FMnemonicId = 0;
};
