/*
 * Keeps start-up steps sorted by position and records the ones it has started, so that shutdown
 * can undo exactly those, last one first. The mutex is recursive because steps run while it is
 * held and may call Add.
 */
#include "framework/module/YStartupSequence.h"

#include <algorithm>

#include "framework/core/YException.h"

void YStartupSequence::Add(const YStartupStep& step)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto place =
        std::upper_bound(steps_.begin(), steps_.end(), step,
                         [](const YStartupStep& a, const YStartupStep& b) { return a.position < b.position; });
    steps_.insert(place, step);
    if (running_)
    {
        built_.push_back(step);
        Build(step);
    }
}

bool YStartupSequence::Run()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (running_)
        return false;
    running_ = true;
    built_.clear();
    // A step that adds steps gets them built at once by Add.
    const std::vector<YStartupStep> steps = steps_;
    // Walks the copy because an Add from inside a step inserts into steps_, which could invalidate
    // the iterators and build the new step twice.
    for (const YStartupStep& step : steps)
    {
        // Recorded before it is built, so a step whose init fails is still torn down.
        built_.push_back(step);
        Build(step);
    }
    return true;
}

void YStartupSequence::Shutdown() noexcept
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!running_)
        return;
    running_ = false;
    while (!built_.empty())
    {
        const YStartupStep step = built_.back();
        built_.pop_back();
        if (step.teardown)
            YGuardedVoid(step.label, step.teardown);
    }
}

bool YStartupSequence::IsRunning() const
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return running_;
}

void YStartupSequence::Build(const YStartupStep& step) noexcept
{
    if (step.init)
        YGuardedVoid(step.label, step.init);
}
