#include "VclColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// System colour indices, in the order of the original platform's table.
QColor SystemColor(quint32 index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 0: // scroll bar
    case 10: // active border
    case 11: // inactive border
    case 15: // button face
        return pal.color(QPalette::Active, QPalette::Button);
    case 1: // desktop
    case 12: // application workspace
    case 3: // inactive caption
    case 28: // inactive caption gradient
        return pal.color(QPalette::Active, QPalette::Mid);
    case 2: // active caption
    case 13: // highlight
    case 27: // active caption gradient
    case 29: // menu highlight
        return pal.color(QPalette::Active, QPalette::Highlight);
    case 4: // menu
    case 30: // menu bar
        return pal.color(QPalette::Active, QPalette::Window);
    case 5: // window
        return pal.color(QPalette::Active, QPalette::Base);
    case 6: // window frame
    case 21: // 3D dark shadow
        return pal.color(QPalette::Active, QPalette::Shadow);
    case 7: // menu text
    case 19: // inactive caption text
        return pal.color(QPalette::Active, QPalette::WindowText);
    case 8: // window text
        return pal.color(QPalette::Active, QPalette::Text);
    case 9: // caption text
    case 14: // highlight text
        return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 16: // button shadow
        return pal.color(QPalette::Active, QPalette::Dark);
    case 17: // grey text
        return pal.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return pal.color(QPalette::Active, QPalette::ButtonText);
    case 20: // button highlight
        return pal.color(QPalette::Active, QPalette::Light);
    case 22: // 3D light
        return pal.color(QPalette::Active, QPalette::Midlight);
    case 23: // info text
        return pal.color(QPalette::Active, QPalette::ToolTipText);
    case 24: // info background
        return pal.color(QPalette::Active, QPalette::ToolTipBase);
    case 26: // hot-tracked item
        return pal.color(QPalette::Active, QPalette::Link);
    default: // an unknown system colour reads as black, as it did on the original platform
        return QColor(0, 0, 0);
    }
}

} // namespace

QColor ColorToQColor(quint32 stored)
{
    if (stored == clNone || stored == clDefault)
        return QColor(Qt::transparent);
    if (stored & 0x80000000u)
        return SystemColor(stored & 0xFF);
    return QColor(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
}
