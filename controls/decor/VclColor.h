// Colours as the controls store them: 32-bit values laid out $BBGGRR (red in
// the low byte). A value with the high bit set names a system colour, which
// is looked up in the application's palette each time it is used, so a
// palette change reaches every control on its next paint.
#pragma once

#include <QColor>
#include <QtGlobal>

constexpr quint32 clBtnFace = 0xFF00000F;
constexpr quint32 clBtnShadow = 0xFF000010;
constexpr quint32 clBtnHighlight = 0xFF000014;
constexpr quint32 cl3DDkShadow = 0xFF000015;
constexpr quint32 cl3DLight = 0xFF000016;
constexpr quint32 clWindow = 0xFF000005;
constexpr quint32 clWindowFrame = 0xFF000006;
constexpr quint32 clWindowText = 0xFF000008;
// No colour at all; a control gives it its own meaning (usually "the parent's").
constexpr quint32 clNone = 0x1FFFFFFF;
// The control's default colour; resolved by the control that uses it.
constexpr quint32 clDefault = 0x20000000;

// The colour a stored value stands for now. clNone and clDefault name no
// colour and come back transparent; callers that give them a meaning test
// for them first.
QColor ColorToQColor(quint32 stored);
