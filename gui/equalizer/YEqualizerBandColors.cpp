/*
 * Supplies the bands' palette, a table built once on first use, and matches an entry's brightness
 * to a reference colour by scaling its three channels alike.
 */
#include "gui/equalizer/YEqualizerBandColors.h"

#include <algorithm>

const std::array<YColor, kBandColorCount>& BandColors()
{
    static const std::array<YColor, kBandColorCount> colors = []
    {
        constexpr uint8_t kHueValue[kBandColorCount][2] = {{0, 120},  {31, 60},   {63, 120}, {95, 60}, {127, 120},
                                                           {159, 60}, {191, 120}, {223, 60}, {0, 120}, {31, 60}};
        std::array<YColor, kBandColorCount> table{};
        for (int32_t i = 0; i < kBandColorCount; ++i)
            table[size_t(i)] = OpaqueColorFromHSV(kHueValue[i][0], 100, kHueValue[i][1]);
        return table;
    }();
    return colors;
}

YColor BandColorMatching(int32_t index, YColor reference) noexcept
{
    // The double modulo keeps negative indices inside the table: -1 gives -1 + 10 = 9, and 10
    // gives 0.
    YColor color = BandColors()[size_t(((index % kBandColorCount) + kBandColorCount) % kBandColorCount)];
    const uint32_t own = std::max({color.r, color.g, color.b});
    const uint32_t target = std::max({reference.r, reference.g, reference.b});
    // A black entry has no channel to scale, and the division below needs own above zero.
    if (own == 0)
        return color;
    const auto scale = [&](uint8_t c) { return uint8_t(std::min<uint32_t>(255, uint32_t(c) * target / own)); };
    color.r = scale(color.r);
    color.g = scale(color.g);
    color.b = scale(color.b);
    return color;
}
