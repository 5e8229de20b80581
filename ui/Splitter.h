// TSplitter: a thin bar between a panel above it and the rest of the window;
// dragging it changes only that panel's height, keeping at least MinSize
// pixels for the panel and for what lies below.
#pragma once

#include <QPointer>
#include <QWidget>

class TSplitter : public QWidget
{
    Q_OBJECT
public:
    explicit TSplitter(QWidget *parent = nullptr);

    // The panel whose height the bar sets (not owned).
    QWidget *Control() const { return FControl; }
    void SetControl(QWidget *Value) { FControl = Value; }
    int MinSize() const { return FMinSize; }
    void SetMinSize(int Value) { FMinSize = qMax(0, Value); }

    // The panel's height for a drag of `delta` pixels, within the limits.
    int HeightFor(int delta) const;

signals:
    void OnMoved();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QPointer<QWidget> FControl;
    int FMinSize = 30;
    int FPressY = -1;       // global y of the press; -1 while not dragging
    int FPressHeight = 0;   // the panel's height at the press
};
