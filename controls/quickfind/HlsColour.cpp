/*
 * Converts between packed 0xRRGGBB colours and an integer hue-luminance-saturation triple whose
 * parts run from 0 to 240. Rounding is done by adding half the divisor before each integer
 * division. RgbToHls and HlsToRgb undo each other up to that rounding, and RaiseLuminance chains
 * them to lighten a colour by a luminance step. HlsToRgb gets each channel from hueToRgb, which
 * interpolates between two values derived from luminance and saturation.
 */
#include "HlsColour.h"

#include <algorithm>

namespace QuickFind {

namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
// Hue given to greys, where hue has no meaning: 240 * 2 / 3 = 160.
constexpr int kUndefinedHue = kHlsMax * 2 / 3;

int hueToRgb(int n1, int n2, int hue)
{
    // One wrap is enough because callers pass a hue in 0..240 shifted by at most 80, so the input
    // lies in -80..320.
    if (hue < 0)
        hue += kHlsMax;
    if (hue > kHlsMax)
        hue -= kHlsMax;
    // Piecewise ramp over the hue circle: it rises from n1 to n2 over the first 40, stays at n2
    // until 120, falls back to n1 by 160, and stays at n1 after that. For example, hue 20 with n1
    // 0 and n2 240 gives (240*20 + 20) / 40 = 120.
    if (hue < kHlsMax / 6)
        return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
    if (hue < kHlsMax / 2)
        return n2;
    if (hue < kHlsMax * 2 / 3)
        return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    return n1;
}

int channel(int v)
{
    // Keeps an out-of-range channel from spilling into its neighbour's byte when packed.
    return std::clamp(v, 0, kRgbMax);
}

} // namespace

Hls RgbToHls(quint32 rgb)
{
    const int r = int((rgb >> 16) & 0xff);
    const int g = int((rgb >> 8) & 0xff);
    const int b = int(rgb & 0xff);
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    Hls out;
    // Luminance is the rounded mean of max and min, scaled to 240: white gives (510*240 + 255) /
    // 510 = 240.
    out.luminance = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (cMax == cMin) {
        out.hue = kUndefinedHue;
        return out; // grey: no saturation
    }
    const int spread = cMax - cMin;
    // The dark half divides the spread by max+min, and the light half by 510 minus max+min. This
    // lets colours near black or white still reach full saturation.
    if (out.luminance <= kHlsMax / 2)
        out.saturation = (spread * kHlsMax + (cMax + cMin) / 2) / (cMax + cMin);
    else
        out.saturation = (spread * kHlsMax + (2 * kRgbMax - cMax - cMin) / 2)
            / (2 * kRgbMax - cMax - cMin);
    // Each delta is how far that channel lies below the max, measured in sixths of the hue range
    // (40 each) and rounded.
    const int rDelta = ((cMax - r) * (kHlsMax / 6) + spread / 2) / spread;
    const int gDelta = ((cMax - g) * (kHlsMax / 6) + spread / 2) / spread;
    const int bDelta = ((cMax - b) * (kHlsMax / 6) + spread / 2) / spread;
    // The base hue is 0 for red, 80 for green and 160 for blue, moved by the other two channels'
    // deltas. For pure red, gDelta and bDelta are both 40, so the hue is 0.
    if (r == cMax)
        out.hue = bDelta - gDelta;
    else if (g == cMax)
        out.hue = kHlsMax / 3 + rDelta - bDelta;
    else
        out.hue = kHlsMax * 2 / 3 + gDelta - rDelta;
    if (out.hue < 0)
        out.hue += kHlsMax;
    if (out.hue > kHlsMax)
        out.hue -= kHlsMax;
    return out;
}

quint32 HlsToRgb(const Hls &hls)
{
    const int lum = hls.luminance;
    const int sat = hls.saturation;
    int r, g, b;
    if (sat == 0) {
        // Grey: luminance scaled straight to 0..255 with no rounding term.
        r = g = b = lum * kRgbMax / kHlsMax;
    } else {
        const int magic2 = lum <= kHlsMax / 2 ? (lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                                              : lum + sat - (lum * sat + kHlsMax / 2) / kHlsMax;
        const int magic1 = 2 * lum - magic2;
        // Red reads the hue 80 ahead and blue 80 behind, and each 0..240 result is scaled to
        // 0..255 with rounding.
        r = (hueToRgb(magic1, magic2, hls.hue + kHlsMax / 3) * kRgbMax + kHlsMax / 2) / kHlsMax;
        g = (hueToRgb(magic1, magic2, hls.hue) * kRgbMax + kHlsMax / 2) / kHlsMax;
        b = (hueToRgb(magic1, magic2, hls.hue - kHlsMax / 3) * kRgbMax + kHlsMax / 2) / kHlsMax;
    }
    return quint32(channel(r)) << 16 | quint32(channel(g)) << 8 | quint32(channel(b));
}

quint32 RaiseLuminance(quint32 rgb, int step)
{
    Hls hls = RgbToHls(rgb);
    // No upper bound is applied here; the clamp in HlsToRgb absorbs a luminance past 240.
    hls.luminance += step;
    return HlsToRgb(hls);
}

} // namespace QuickFind
