#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/platform/LockGuard.h"
#include "framework/platform/YLock.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/core/YPluginNotifications.h"

class YAudioPlugin;

// The parameter gestures a format adapter holds open for its host: one per
// parameter, open while changes keep coming and closed once a second of audio
// passes without one; a gesture the editor holds (the user's drag) stays
// open until the editor ends it. Host, editor and audio threads share it under its own
// lock, which a block only tries (see YBlockAwareLock): a busy lock opens no
// gesture and carries the frames to the next count; counting down allocates
// nothing.
//
// A format that tells its host of an end later, on the main thread (through
// the plug-in's notifications), keeps a gesture the count closes in the list
// as ending until that end reaches the host (DeliverEnd). A change in between
// takes the gesture up again instead of beginning a second one, and the late
// end is then not sent: the host sees every begin matched by exactly one
// end, in order.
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
    // Main thread: the editor holds the parameter's gesture open until End;
    // true when this opens a new gesture (the caller tells the host).
    bool Hold(uint32_t id);

    // Counts frames off every open gesture; end(id) for each that closes.
    // end returns true when the host heard the end there and then (the
    // gesture is gone), false when the end reaches it later through
    // DeliverEnd (the gesture waits as ending).
    template <class End>
    void CountDown(int32_t frames, End&& end)
    {
        frames = std::clamp(frames, 0, kEndNow);
        YBlockAwareLock guard(lock_);
        if (!guard.IsHeld())
        {
            uncounted_.store(std::min(uncounted_.load(std::memory_order_relaxed) + frames, kEndNow),
                             std::memory_order_relaxed);
            return;
        }
        frames = std::min(frames + uncounted_.exchange(0, std::memory_order_relaxed), kEndNow);
        for (size_t i = 0; i < gestures_.size();)
        {
            Gesture& gesture = gestures_[i];
            if (gesture.held)
            {
                ++i;
                continue;
            }
            if (!gesture.ending)
                gesture.samplesLeft -= frames;
            if (gesture.ending || gesture.samplesLeft > 0)
            {
                ++i;
                continue;
            }
            gesture.ending = true;
            if (end(gesture.id))
                gestures_.erase(gestures_.begin() + std::ptrdiff_t(i));
            else
                ++i;
        }
    }

    // The same, the ends posted to the plug-in as notifications for the
    // main thread to deliver (see DeliverEnd). Audio thread.
    void CountDownIntoNotifications(int32_t frames, YAudioPlugin& plugin);
    // Every open gesture closes the same way (processing stops). Any thread.
    void EndAllIntoNotifications(YAudioPlugin& plugin);

    // Main thread, at each delivery of notifications: while no block has
    // counted since the last call, the time that passed counts down instead,
    // and the ends reach the host there and then (end(id)).
    template <class End>
    void CountDownWhileIdle(double hostSampleRate, End&& end)
    {
        const auto now = std::chrono::steady_clock::now();
        const uint32_t blocks = countedBlocks_.load(std::memory_order_relaxed);
        const bool idle = blocks == idleBlocks_ && idleSince_ != std::chrono::steady_clock::time_point{};
        const double seconds = std::chrono::duration<double>(now - idleSince_).count();
        idleBlocks_ = blocks;
        idleSince_ = now;
        if (!idle)
            return;
        const double frames = std::clamp(seconds * std::clamp(hostSampleRate, 1.0, 1e7), 0.0, double(kEndNow));
        CountDown(int32_t(frames),
                  [&end](uint32_t id)
                  {
                      end(id);
                      return true;
                  });
    }

    // Main thread: the parameter's gesture (open, or closed and waiting for
    // its late end) ends now; true when there was one (the caller tells the
    // host).
    bool End(uint32_t id);

    // Main thread, as a closed gesture's end is about to reach the host:
    // true when it should (the gesture still ends); false when a change has
    // taken it up again or it has already been ended with the others.
    bool DeliverEnd(uint32_t id);
    // True when the notification is a gesture end that should reach the
    // host now (DeliverEnd of its parameter).
    bool DeliverEnd(const YPluginNotification& notification);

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
    // Packed to two bytes: the list keeps room for every parameter, 10 bytes
    // each instead of 12.
#pragma pack(push, 2)
    struct Gesture
    {
        uint32_t id;
        int32_t samplesLeft;
        bool ending;       // closed by the count, its end not yet delivered
        bool held = false; // open until the editor ends it; no count closes it
    };
#pragma pack(pop)
    static_assert(sizeof(Gesture) == 10);

    // More frames than any gesture waits.
    static constexpr int32_t kEndNow = 1 << 30;

    YLock lock_;
    std::vector<Gesture> gestures_;     // guarded by lock_
    std::atomic<int32_t> uncounted_{0}; // frames a busy lock kept from the count
    // Blocks counted so far (audio thread), and the main thread's idle count.
    std::atomic<uint32_t> countedBlocks_{0};
    uint32_t idleBlocks_ = 0;
    std::chrono::steady_clock::time_point idleSince_{};
};
