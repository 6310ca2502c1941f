#pragma once

#include <algorithm>
#include <cmath>

// The loudness measure of the meters: mean-square powers of K-weighted
// channels, as 10·log10(power) − 0.691 in LUFS, shown in LU relative to
// −23 LUFS. Constants and pure functions; any thread.
namespace YLoudnessScale
{
// The power of −70 LUFS: blocks at or below it never count.
constexpr double kAbsoluteGatePower = 1.1724653045822964e-7;
// The integrated measurement keeps the blocks louder than 8 LU below the mean
// of the gated blocks (10^(−0.8)).
constexpr double kIntegratedRelativeGateFactor = 0.15848931924611134;
// The loudness range keeps the blocks louder than 20 LU below that mean.
constexpr double kRangeRelativeGateFactor = 0.01;
// Channels 3 and above are surround channels, weighted up.
constexpr double kSurroundChannelWeight = 1.41;
// 23 − 0.691: from 10·log10(power) to LU relative to −23 LUFS.
constexpr double kRelativeOffset = 22.309;

constexpr double ChannelWeight(int channel) noexcept
{
    return channel >= 3 ? kSurroundChannelWeight : 1.0;
}

// LU relative to −23 LUFS.
inline double PowerToRelativeLoudness(double power) noexcept
{
    return 10.0 * std::log10(std::max(power, 1e-20)) + kRelativeOffset;
}
} // namespace YLoudnessScale
