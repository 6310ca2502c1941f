#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/dsp/YAudioBlockProcessor.h"

// The phase scope's cloud: one cell per pixel of a size × size square, row
// major, each 0..1. Every block of 2048 stereo samples fades the cells by
// the Release factor, then each sample pair lights the cell of its side
// (x) and mid (y) signal, scaled to a decaying peak.
//
// Threads: AddSamples runs on the audio thread and allocates nothing; the
// GUI thread reads the cells (CopyCells) and sets Attack and Release at any
// time without a lock: every shared value is an atomic of its own, so a
// reader may see a block half applied, never a torn value.
class YPhaseScopeAccumulation : private YAudioBlockProcessor
{
public:
    static constexpr int32_t kBlockLength = 2048;

    // Size is clamped to at least 2.
    explicit YPhaseScopeAccumulation(int32_t size);

    int32_t GetSize() const noexcept { return size_; }
    // 0..1: 0 lights a cell by 0.4 per hit, 1 by 0.02.
    double GetAttack() const noexcept { return attack_.load(std::memory_order_relaxed); }
    void SetAttack(double attack) noexcept;
    // 0..1: 0 fades the cells by 0.9 per block, 1 keeps them.
    double GetRelease() const noexcept { return release_.load(std::memory_order_relaxed); }
    void SetRelease(double release) noexcept;

    // Audio thread: cuts the two channels into blocks and processes each
    // full block. A null channel counts as silence.
    void AddSamples(const float* left, const float* right, int32_t count) noexcept;
    // Processes one block (n at most kBlockLength). Non-finite samples light
    // no cell and do not move the scale.
    void ProcessBlock(const float* left, const float* right, int32_t n) noexcept;

    // GUI thread: the cells clamped to 0..1 into size² values.
    void CopyCells(float* into) const noexcept;
    float GetCell(int32_t x, int32_t y) const noexcept;
    // How many blocks have been processed: the cells change only with it.
    uint64_t GetBlockCount() const noexcept { return blockCount_.load(std::memory_order_acquire); }

private:
    void ProcessBlock(const ChannelTable& channels) noexcept override;

    int32_t size_;
    std::unique_ptr<std::atomic<float>[]> cells_;
    std::atomic<double> attack_{0.5};
    std::atomic<double> release_{0.5};
    float peak_ = 0.0f; // audio thread
    std::atomic<uint64_t> blockCount_{0};
};
