#pragma once

#include <cstdint>

#include "framework/core/YSynchronizer.h"
#include "framework/platform/YSpinLock.h"

// The re-entrant lock that framework classes embed. The owner may acquire it
// again without waiting; each acquisition needs its own release, and only the
// owner releases. Uncontended acquisition makes no system call, so the audio
// thread may use it with time-out 0. Any thread.
//
// Time-outs: 0 one attempt; kWaitForever spins until free; negative fails at
// once (unless the caller already owns it); t makes up to t + 1 attempts with
// a 1 ms sleep after each failed one.
class YLock final : public YSynchronizer
{
public:
    YLock() noexcept = default;
    YLock(const YLock&) = delete;
    YLock& operator=(const YLock&) = delete;

    int Lock(int32_t timeout) override;
    void Unlock() noexcept override;

private:
    bool AcquireMainWord(int32_t timeout) noexcept;

    // Held for as long as some thread owns the lock.
    YSpinLock main_;
    // Guards count_ and owner_ for the few instructions that touch them.
    YSpinLock inner_;
    int32_t count_ = 0;
    uint32_t owner_ = 0;
};
