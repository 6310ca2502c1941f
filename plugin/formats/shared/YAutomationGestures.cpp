/*
 * Keeps the list of open gestures and answers whether the host must be told of a begin or an end.
 * Touch and Hold add an entry or revive one; a count marks it as ending and posts a notification,
 * and DeliverEnd erases it when that arrives, unless it was revived meanwhile.
 */
#include "plugin/formats/shared/YAutomationGestures.h"

#include <algorithm>

#include "plugin/core/YAudioPlugin.h"

namespace
{
// An end the host hears later, from the main thread's delivery.
auto PostedEnd(YAudioPlugin& plugin)
{
    return [&plugin](uint32_t id)
    {
        // The id travels as a signed value and DeliverEnd casts it back unchanged. Returning false
        // makes CountDown keep the entry until then.
        plugin.PostNotification({YPluginNotification::Kind::GestureEnd, int32_t(id), 0});
        return false;
    };
}
} // namespace

bool YAutomationGestures::Touch(uint32_t id, double hostSampleRate)
{
    // At 48000 Hz this is 48000 frames; a rate of 0 becomes 1, and the upper bound keeps the cast
    // within int32_t.
    const auto second = int32_t(std::clamp(hostSampleRate, 1.0, 1e7));
    YBlockAwareLock guard(lock_);
    if (!guard.IsHeld())
        return false;
    auto open =
        std::find_if(gestures_.begin(), gestures_.end(), [id](const Gesture& gesture) { return gesture.id == id; });
    if (open != gestures_.end())
    {
        // An ending gesture whose end the host has not heard yet goes on.
        open->samplesLeft = second;
        open->ending = false;
        return false;
    }
    gestures_.push_back({id, second, false});
    return true;
}

bool YAutomationGestures::Hold(uint32_t id)
{
    LockGuard guard(lock_);
    auto open =
        std::find_if(gestures_.begin(), gestures_.end(), [id](const Gesture& gesture) { return gesture.id == id; });
    if (open != gestures_.end())
    {
        // The host has not heard this one end: it goes on.
        open->ending = false;
        open->held = true;
        return false;
    }
    // The zero frames left do not matter, as the count skips held gestures.
    gestures_.push_back({id, 0, false, true});
    return true;
}

bool YAutomationGestures::DeliverEnd(uint32_t id)
{
    LockGuard guard(lock_);
    auto ending = std::find_if(gestures_.begin(), gestures_.end(),
                               [id](const Gesture& gesture) { return gesture.id == id && gesture.ending; });
    if (ending == gestures_.end())
        return false;
    gestures_.erase(ending);
    return true;
}

bool YAutomationGestures::DeliverEnd(const YPluginNotification& notification)
{
    return notification.kind == YPluginNotification::Kind::GestureEnd && DeliverEnd(uint32_t(notification.value));
}

void YAutomationGestures::CountDownIntoNotifications(int32_t frames, YAudioPlugin& plugin)
{
    // Raised even if the lock turns out busy, so CountDownWhileIdle does not count the same time
    // again.
    countedBlocks_.fetch_add(1, std::memory_order_relaxed);
    CountDown(frames, PostedEnd(plugin));
}

void YAutomationGestures::EndAllIntoNotifications(YAudioPlugin& plugin)
{
    // No gesture has more than 1e7 frames left, so this closes every one that is not held.
    CountDown(kEndNow, PostedEnd(plugin));
}

bool YAutomationGestures::End(uint32_t id)
{
    LockGuard guard(lock_);
    auto gesture =
        std::find_if(gestures_.begin(), gestures_.end(), [id](const Gesture& gesture) { return gesture.id == id; });
    if (gesture == gestures_.end())
        return false;
    // A late end finds nothing (DeliverEnd), so the host hears one end.
    gestures_.erase(gesture);
    return true;
}

int32_t YAutomationGestures::GetOpenCount()
{
    YBlockAwareLock guard(lock_);
    // Here 0 means the lock was busy, not that no gesture is open.
    if (!guard.IsHeld())
        return 0;
    return int32_t(std::count_if(gestures_.begin(), gestures_.end(), [](const Gesture& g) { return !g.ending; }));
}
