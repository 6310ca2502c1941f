#include "framework/core/YGlobalSynchronizer.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace
{
// This library's own re-entrant lock. The framework's YLock lives in the
// platform layer above us; start-up installs one in its place.
class DefaultGlobalSynchronizer final : public YSynchronizer
{
public:
    int Lock(int32_t timeout) override
    {
        if (timeout == kWaitForever)
        {
            mutex_.lock();
            return kAcquired;
        }
        // Polls like the framework's other timed locks: t + 1 attempts.
        for (int32_t attempt = 0;; ++attempt)
        {
            if (mutex_.try_lock())
                return kAcquired;
            if (attempt >= timeout)
                return kTimedOut;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void Unlock() override { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

DefaultGlobalSynchronizer& OwnSynchronizer() noexcept
{
    // Never destroyed: static destructors of other objects may still lock it.
    static DefaultGlobalSynchronizer* own = new DefaultGlobalSynchronizer;
    return *own;
}

std::atomic<YSynchronizer*> g_globalSynchronizer{nullptr};
} // namespace

YSynchronizer& GetGlobalSynchronizer() noexcept
{
    if (YSynchronizer* installed = g_globalSynchronizer.load(std::memory_order_acquire))
        return *installed;
    return OwnSynchronizer();
}

YSynchronizer* SetGlobalSynchronizer(YSynchronizer* synchronizer) noexcept
{
    YSynchronizer* previous = g_globalSynchronizer.exchange(synchronizer, std::memory_order_acq_rel);
    return previous ? previous : &OwnSynchronizer();
}

void LockGlobalSynchronizer()
{
    GetGlobalSynchronizer().Lock(YSynchronizer::kWaitForever);
}

void UnlockGlobalSynchronizer()
{
    GetGlobalSynchronizer().Unlock();
}

YGlobalSynchronizerGuard::YGlobalSynchronizerGuard() : synchronizer_(GetGlobalSynchronizer())
{
    synchronizer_.Lock(YSynchronizer::kWaitForever);
}

YGlobalSynchronizerGuard::~YGlobalSynchronizerGuard()
{
    synchronizer_.Unlock();
}
