#pragma once

#include "framework/core/YSynchronizer.h"
#include "framework/platform/SpinWord.h"

// A bare spin lock for sections of a few instructions. Not re-entrant; a
// waiter spins (with back-off), so never hold it across anything that blocks.
// Any thread; the audio thread only through TryLock.
class YSpinLock final : public YSynchronizer
{
public:
    YSpinLock() noexcept = default;
    YSpinLock(const YSpinLock&) = delete;
    YSpinLock& operator=(const YSpinLock&) = delete;

    // Ignores the time-out: spins until acquired and returns 0.
    int Lock(int32_t timeout) noexcept override;
    void Unlock() noexcept override;

    // One attempt; true when acquired.
    bool TryLock() noexcept;
    // Spins until acquired.
    void Acquire() noexcept;

private:
    SpinWord word_;
};
