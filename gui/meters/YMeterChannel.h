#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "gui/meters/YMeters.h"

// One measured value: its released square, the held peak, the maximum since
// the last reset, and the ring of one value per time-graph pixel.
// The audio thread writes the values; the GUI thread reads them, and resets
// them on a click, without a lock: each is an atomic of its own. The ring and
// the set-up (SetSampleRate, ResizeHistory, SetStaticPosition) belong to
// whoever holds the processing lock.
class YMeters::YChannel
{
public:
    double GetPower() const noexcept { return power_.load(std::memory_order_relaxed); }
    void SetPower(double value) noexcept { power_.store(value, std::memory_order_relaxed); }
    double GetHeld() const noexcept { return held_.load(std::memory_order_relaxed); }
    void SetHeld(double value) noexcept { held_.store(value, std::memory_order_relaxed); }
    double GetMaximum() const noexcept { return maximum_.load(std::memory_order_relaxed); }
    void SetMaximum(double value) noexcept { maximum_.store(value, std::memory_order_relaxed); }
    void RaiseMaximum(double value) noexcept;

    double GetReleaseFactor() const noexcept { return releaseFactor_; }
    int32_t GetHoldLength() const noexcept { return holdLength_; }

    // The rest state: maximum at the floor, nothing released or held.
    void Reset(double floor) noexcept;
    // The held value follows v when larger or once the hold time ran out.
    void Hold(double value, int32_t count) noexcept;
    // The square released over count samples, never below v².
    void Release(double value, int32_t count) noexcept;

    // 100 ms release and 2 s hold at the rate; drops a ring that was written.
    void SetSampleRate(double rate);

    const std::vector<float>& GetHistory() const noexcept { return history_; }
    int32_t GetWriteIndex() const noexcept { return writeIndex_; }
    bool HasHistory() const noexcept { return !history_.empty(); }
    // Writes the next ring entry (the ring must not be empty).
    void Emit(float value) noexcept;
    void FillHistory(float value) noexcept;
    // Static rings keep their positions on screen; scrolling rings keep the
    // newest values at the right end.
    void ResizeHistory(int32_t size, bool staticMode, float fill);
    // Turns the ring so that the entry at the write index lands at position.
    void SetStaticPosition(int32_t position);

private:
    std::atomic<double> power_{0.0};
    double releaseFactor_ = 0.99610136947011749; // exp(−1/256)
    std::atomic<double> held_{0.0};
    std::atomic<int32_t> holdCounter_{0};
    int32_t holdLength_ = 256;
    std::atomic<double> maximum_{0.0};
    // The release over the last count Release saw (blocks repeat their length).
    int32_t releaseCount_ = 0;
    double releaseOverCount_ = 1.0;
    std::vector<float> history_;
    int32_t writeIndex_ = 0;
};
