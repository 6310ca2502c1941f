#include "plugin/formats/shared/YAutomationGestures.h"

#include <algorithm>

bool YAutomationGestures::Touch(uint32_t id, double hostSampleRate)
{
    const auto second = int32_t(std::clamp(hostSampleRate, 1.0, 1e7));
    YBlockAwareLock guard(lock_);
    if (!guard.IsHeld())
        return false;
    auto open =
        std::find_if(gestures_.begin(), gestures_.end(), [id](const Gesture& gesture) { return gesture.id == id; });
    if (open != gestures_.end())
    {
        open->samplesLeft = second;
        return false;
    }
    gestures_.push_back({id, second});
    return true;
}
