/*
 * Blocks enter through AddSamples or directly through ProcessBlock, which fades the whole grid,
 * measures the block's peak and then plots each sample pair at a scale taken from that peak. The
 * peak carries over between blocks, so the picture's size settles gradually after a loud passage.
 * The block counter rises last and publishes the finished cells to readers.
 */
#include "framework/dsp/YPhaseScopeAccumulation.h"

#include <algorithm>
#include <cmath>

YPhaseScopeAccumulation::YPhaseScopeAccumulation(int32_t size)
    : size_(std::max(2, size)), cells_(std::make_unique<std::atomic<float>[]>(size_t(size_) * size_t(size_)))
{
    for (int64_t i = 0; i < int64_t(size_) * size_; ++i)
        cells_[size_t(i)].store(0.0f, std::memory_order_relaxed);
    channelCount = 2;
    groupCount = 1;
    blockLength = kBlockLength;
    overlap = 0;
    Reset();
}

void YPhaseScopeAccumulation::SetAttack(double attack) noexcept
{
    // std::clamp would let NaN through, so a non-finite setting becomes the default 0.5.
    attack_.store(std::isfinite(attack) ? std::clamp(attack, 0.0, 1.0) : 0.5, std::memory_order_relaxed);
}

void YPhaseScopeAccumulation::SetRelease(double release) noexcept
{
    release_.store(std::isfinite(release) ? std::clamp(release, 0.0, 1.0) : 0.5, std::memory_order_relaxed);
}

void YPhaseScopeAccumulation::AddSamples(const float* left, const float* right, int32_t count) noexcept
{
    const float* channels[] = {left, right};
    YAudioBlockProcessor::AddSamples(channels, count);
}

void YPhaseScopeAccumulation::ProcessBlock(const ChannelTable& channels) noexcept
{
    ProcessBlock(channels[0], channels[1], AppliedLength());
}

void YPhaseScopeAccumulation::ProcessBlock(const float* left, const float* right, int32_t n) noexcept
{
    const int64_t cellCount = int64_t(size_) * size_;
    // Release 0.5 gives 0.95 per block.
    const float fade = float(0.9 + 0.1 * GetRelease());
    for (int64_t i = 0; i < cellCount; ++i)
    {
        std::atomic<float>& cell = cells_[size_t(i)];
        // The offset keeps a fading cell out of the slow denormal range: at Release 0 it settles
        // near 9e-15 instead of shrinking towards 0.
        cell.store((cell.load(std::memory_order_relaxed) + 1e-15f) * fade, std::memory_order_relaxed);
    }
    n = std::clamp(n, 0, kBlockLength);
    float blockPeak = 0.0f;
    for (int32_t i = 0; i < n; ++i)
    {
        const float side = right[i] - left[i];
        const float mid = right[i] + left[i];
        if (std::isfinite(side) && std::isfinite(mid))
            blockPeak = std::max(blockPeak, std::max(std::fabs(side), std::fabs(mid)));
    }
    const float p = std::max(peak_, blockPeak + 1e-15f);
    // The peak rises at once but falls by a fifth per block: 1.0 followed by silence gives 0.8,
    // then 0.64. This block still uses the undecayed p.
    peak_ = 0.8f * p;

    const int32_t centre = size_ / 2;
    // With size 200 and p = 1, scale is 90: side 1 lands at x = 190, mid 1 at y = 10, near the
    // top. The 0.001 floor stops near-silence from being blown up to full size.
    const double scale = centre * 0.9 / std::max(double(p), 0.001);
    // Attack 0.5 gives 0.21, so a dark cell is full after five hits.
    const float hit = float(0.4 - 0.38 * GetAttack());
    for (int32_t i = 0; i < n; ++i)
    {
        const double side = double(right[i]) - double(left[i]);
        const double mid = double(right[i]) + double(left[i]);
        if (!std::isfinite(side) || !std::isfinite(mid))
            continue;
        // Within the grid by the peak; the clamp keeps rounding at its edge inside too.
        const int32_t x = std::clamp(centre + int32_t(std::trunc(side * scale)), 0, size_ - 1);
        const int32_t y = std::clamp(centre + int32_t(std::trunc(-mid * scale)), 0, size_ - 1);
        std::atomic<float>& cell = cells_[size_t(x) + size_t(size_) * size_t(y)];
        cell.store(std::min(1.0f, cell.load(std::memory_order_relaxed) + hit), std::memory_order_relaxed);
    }
    // Release order pairs with the acquire in GetBlockCount: a reader that sees the new count also
    // sees this block's cells.
    blockCount_.fetch_add(1, std::memory_order_release);
}

void YPhaseScopeAccumulation::CopyCells(float* into) const noexcept
{
    const int64_t cellCount = int64_t(size_) * size_;
    for (int64_t i = 0; i < cellCount; ++i)
        into[i] = std::clamp(cells_[size_t(i)].load(std::memory_order_relaxed), 0.0f, 1.0f);
}

float YPhaseScopeAccumulation::GetCell(int32_t x, int32_t y) const noexcept
{
    if (x < 0 || y < 0 || x >= size_ || y >= size_)
        return 0.0f;
    return cells_[size_t(x) + size_t(size_) * size_t(y)].load(std::memory_order_relaxed);
}
