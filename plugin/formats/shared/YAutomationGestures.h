#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/platform/LockGuard.h"
#include "framework/platform/YLock.h"
#include "plugin/core/YBlockScope.h"

// The parameter gestures a format adapter holds open for its host: one per
// parameter, open while changes keep coming and closed once a second of audio
// passes without one. Host, editor and audio threads share it under its own
// lock, which a block only tries (see YBlockAwareLock): a busy lock opens no
// gesture and carries the frames to the next count; counting down allocates
// nothing.
class YAutomationGestures
{
public:
    // Room for every parameter, so that opening a gesture never allocates.
    void Reserve(size_t parameterCount)
    {
        LockGuard guard(lock_);
        gestures_.reserve(parameterCount + 1);
    }

    // Restarts the parameter's second at the host rate; true when this opens
    // a new gesture (the caller then tells the host it began).
    bool Touch(uint32_t id, double hostSampleRate);

    // Counts frames off every open gesture; end(id) for each that closes.
    template <class End>
    void CountDown(int32_t frames, End&& end)
    {
        YBlockAwareLock guard(lock_);
        if (!guard.IsHeld())
        {
            uncounted_.fetch_add(frames, std::memory_order_relaxed);
            return;
        }
        frames += uncounted_.exchange(0, std::memory_order_relaxed);
        for (size_t i = 0; i < gestures_.size();)
        {
            Gesture& gesture = gestures_[i];
            gesture.samplesLeft -= frames;
            if (gesture.samplesLeft > 0)
            {
                ++i;
                continue;
            }
            const uint32_t id = gesture.id;
            gestures_.erase(gestures_.begin() + std::ptrdiff_t(i));
            end(id);
        }
    }

    // Closes every open gesture, end(id) for each.
    template <class End>
    void EndAll(End&& end)
    {
        YBlockAwareLock guard(lock_);
        if (!guard.IsHeld())
            return;
        for (const Gesture& gesture : gestures_)
            end(gesture.id);
        gestures_.clear();
    }

    int32_t GetOpenCount()
    {
        YBlockAwareLock guard(lock_);
        return guard.IsHeld() ? int32_t(gestures_.size()) : 0;
    }

private:
    struct Gesture
    {
        uint32_t id;
        int32_t samplesLeft;
    };

    YLock lock_;
    std::vector<Gesture> gestures_;     // guarded by lock_
    std::atomic<int32_t> uncounted_{0}; // frames a busy lock kept from the count
};
