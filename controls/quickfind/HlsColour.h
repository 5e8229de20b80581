// Colour arithmetic on the hue-luminance-saturation scale of 0 to 240 that
// the look-ahead fade is expressed in.
#pragma once

#include <QtGlobal>

namespace QuickFind {

struct Hls
{
    int hue = 0;
    int luminance = 0;
    int saturation = 0;
};

// rgb is 0xRRGGBB.
Hls RgbToHls(quint32 rgb);
// Each channel is capped at 0..255, so a luminance past 240 still converts.
quint32 HlsToRgb(const Hls &hls);
// The colour with its luminance raised by step.
quint32 RaiseLuminance(quint32 rgb, int step);

} // namespace QuickFind
