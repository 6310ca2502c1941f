/*
 * Keeps one shared atomic count of live objects, starting at zero on first use.
 */
#include "sdk/aax/AAXObjectCount.h"

#include "sdk/aax/AAX_Exports.h"

std::atomic<long>& AAXHost::LiveObjectCounter() noexcept
{
    static std::atomic<long> live{0};
    return live;
}

long AAXHost::LiveAAXObjects() noexcept
{
    return LiveObjectCounter().load(std::memory_order_relaxed);
}
