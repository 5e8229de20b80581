// Vocabulary of the string grid and the column grid: text alignment, grid
// options, the state a cell is drawn in, and which scroll bars show.
#pragma once

#include <QObject>

namespace ColGridTypes {
Q_NAMESPACE

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

enum TGridOption {
    goFixedVertLine = 0x0001,
    goFixedHorzLine = 0x0002,
    goVertLine = 0x0004,
    goHorzLine = 0x0008,
    goRangeSelect = 0x0010,
    goDrawFocusSelected = 0x0020,
    goRowMoving = 0x0040,
    goEditing = 0x0080,
    goTabs = 0x0100,
    goRowSelect = 0x0200,
    goAlwaysShowEditor = 0x0400,
    goThumbTracking = 0x0800,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_FLAG_NS(TGridOptions)

enum TGridDrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_FLAG_NS(TGridDrawState)

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
Q_ENUM_NS(TScrollStyle)

} // namespace ColGridTypes

Q_DECLARE_OPERATORS_FOR_FLAGS(ColGridTypes::TGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(ColGridTypes::TGridDrawState)
