// A group box drawn the classic way: an etched frame whose top line runs
// through the middle of the caption, the caption (spaces kept) on the
// parent's background in the box's text colour. Children keep their places
// relative to the box's top-left corner.
#pragma once

#include <QGroupBox>

class TGroupBox : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *e) override;
};
