/*
 * Owns the one event processor behind an atomic pointer: the release store pairs with the acquire
 * load, so a thread that sees the pointer sees a finished object.
 */
#include "framework/module/YGlobalEventProcessor.h"

#include <atomic>

namespace
{
std::atomic<YEventProcessor*> g_processor{nullptr};
} // namespace

YEventProcessor* GetGlobalEventProcessor() noexcept
{
    return g_processor.load(std::memory_order_acquire);
}

void CreateGlobalEventProcessor()
{
    if (!g_processor.load())
        g_processor.store(new YEventProcessor, std::memory_order_release);
}

void DestroyGlobalEventProcessor() noexcept
{
    delete g_processor.exchange(nullptr);
}
