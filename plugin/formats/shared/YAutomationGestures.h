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
//
// A gesture the count closes stays in the list as ending until its end has
// reached the host (DeliverEnd, main thread). A change in between takes the
// gesture up again instead of beginning a second one, and the late end is
// then not sent: the host sees every begin matched by exactly one end, in
// order.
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

    // Counts frames off every open gesture; end(id) for each that closes,
    // which then waits as ending for DeliverEnd.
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
        for (Gesture& gesture : gestures_)
        {
            if (gesture.ending)
                continue;
            gesture.samplesLeft -= frames;
            if (gesture.samplesLeft > 0)
                continue;
            gesture.ending = true;
            end(gesture.id);
        }
    }

    // Main thread, as a closed gesture's end is about to reach the host:
    // true when it should (the gesture still ends); false when a change has
    // taken it up again or it has already been ended with the others.
    bool DeliverEnd(uint32_t id);

    // Closes every gesture, end(id) for each, an ending one included (its
    // late delivery then finds nothing to end).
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

    // The gestures open from the plug-in's side (ending ones not counted).
    int32_t GetOpenCount();

private:
    struct Gesture
    {
        uint32_t id;
        int32_t samplesLeft;
        bool ending; // closed by the count, its end not yet delivered
    };

    YLock lock_;
    std::vector<Gesture> gestures_;     // guarded by lock_
    std::atomic<int32_t> uncounted_{0}; // frames a busy lock kept from the count
};
