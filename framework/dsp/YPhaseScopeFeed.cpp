/*
 * Holds one process-wide factory pointer, null until set; setting it hands back the previous one
 * in a single atomic step.
 */
#include "framework/dsp/YPhaseScopeFeed.h"

#include <atomic>

namespace
{
std::atomic<YPhaseScopeFactory> installedFactory{nullptr};
} // namespace

YPhaseScopeFactory SetPhaseScopeFactory(YPhaseScopeFactory factory) noexcept
{
    return installedFactory.exchange(factory);
}

YPhaseScopeFactory GetPhaseScopeFactory() noexcept
{
    return installedFactory.load();
}
