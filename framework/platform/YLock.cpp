#include "framework/platform/YLock.h"

#include <unistd.h>

#include "framework/platform/YCurrentThread.h"

int YLock::Lock(int32_t timeout)
{
    const uint32_t me = CurrentThreadIdentity();
    inner_.Acquire();
    if (owner_ == me)
    {
        ++count_;
        inner_.Unlock();
        return kAcquired;
    }
    inner_.Unlock();

    if (!AcquireMainWord(timeout))
        return kTimedOut;

    inner_.Acquire();
    owner_ = me;
    ++count_;
    inner_.Unlock();
    return kAcquired;
}

void YLock::Unlock() noexcept
{
    inner_.Acquire();
    if (--count_ == 0)
    {
        owner_ = 0;
        main_.Unlock();
    }
    inner_.Unlock();
}

bool YLock::AcquireMainWord(int32_t timeout) noexcept
{
    if (timeout == 0)
        return main_.TryLock();
    if (timeout == kWaitForever)
    {
        main_.Acquire();
        return true;
    }
    if (timeout < 0)
        return false;
    for (int32_t attempt = 0; attempt <= timeout; ++attempt)
    {
        if (main_.TryLock())
            return true;
        usleep(1000);
    }
    return false;
}
