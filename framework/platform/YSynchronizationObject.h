#pragma once

#include <cstdint>

#include "framework/core/YObject.h"
#include "framework/core/YSynchronizer.h"
#include "framework/platform/YLock.h"

// A synchronization object whose acquisition rules are written in software: a
// subclass answers, under an internal lock, whether the calling thread may
// acquire it in a mode; Acquire polls that answer, yielding between polls,
// until it is yes or the time-out expires. Any thread.
//
// Mode word: the low 28 bits are the mode handed to the rules; kNoYield asks
// Release not to yield after freeing the object.
class YSynchronizationObject : public YObject
{
public:
    static constexpr uint32_t kModeMask = 0x0FFFFFFF;
    static constexpr uint32_t kNoYield = 0x40000000;

    YSynchronizationObject() = default;
    YSynchronizationObject(const YSynchronizationObject&) = delete;
    YSynchronizationObject& operator=(const YSynchronizationObject&) = delete;

    // 0 when acquired, 1 when the time-out (milliseconds; kWaitForever for no
    // limit) expired. A time-out of 0 still polls once. A null object is
    // neither acquired nor released.
    static int Acquire(YSynchronizationObject* object, uint32_t modeWord, int32_t timeout);
    // Drops one hold; yields once when that freed the object (unless kNoYield).
    static void Release(YSynchronizationObject* object, uint32_t modeWord);

protected:
    // The rules, each called under the internal lock by the calling thread.
    virtual void BeginWait(uint32_t mode);
    virtual bool CanAcquire(uint32_t mode) = 0;
    virtual void Acquired(uint32_t mode);
    virtual void EndWait(bool acquired, uint32_t mode);
    // True when the object is now entirely free.
    virtual bool Release(uint32_t mode);

private:
    int AcquireWithin(uint32_t mode, int32_t timeout);
    void AcquireWithoutLimit(uint32_t mode);

    YLock lock_;
};

// Holds a synchronization object in a mode for one scope. A null object holds
// nothing. When the time-out expires the constructor throws "Could not acquire
// emulated synchronization object." (code 0).
class YSynchronizationObjectGuard
{
public:
    YSynchronizationObjectGuard(YSynchronizationObject* object, uint32_t modeWord,
                                int32_t timeout = YSynchronizer::kWaitForever);
    ~YSynchronizationObjectGuard();
    YSynchronizationObjectGuard(const YSynchronizationObjectGuard&) = delete;
    YSynchronizationObjectGuard& operator=(const YSynchronizationObjectGuard&) = delete;

private:
    YSynchronizationObject* object_;
    uint32_t modeWord_;
};
