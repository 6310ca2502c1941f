#pragma once

#include <cstdint>

// The lock interface of the framework: acquire with a time-out in milliseconds,
// release. Implementations (re-entrant lock, spin lock, mutex, semaphore) live
// in framework/platform; any thread may call them.
//
// Time-outs: kWaitForever waits without limit, 0 makes one attempt. Lock
// returns 0 when acquired and 1 when the time-out expired.
class YSynchronizer
{
public:
    static constexpr int32_t kWaitForever = 0x7FFFFFFF;
    static constexpr int kAcquired = 0;
    static constexpr int kTimedOut = 1;

    virtual int Lock(int32_t timeout) = 0;
    virtual void Unlock() = 0;

protected:
    YSynchronizer() = default;
    YSynchronizer(const YSynchronizer&) = default;
    YSynchronizer& operator=(const YSynchronizer&) = default;
    // Never deleted through the interface.
    ~YSynchronizer() = default;
};
