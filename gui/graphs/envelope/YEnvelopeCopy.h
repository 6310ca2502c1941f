#pragma once

#include <cstdint>

#include "framework/core/YList.h"
#include "framework/dsp/YEnvelope.h"

class YSynchronizer;

// A working copy of an envelope that another thread reads (or changes)
// under a lock: taking the copy and publishing it back hold the lock only
// for plain copies and a swap of the point lists, never for an allocation.
// Room is made between two tries, outside the lock; the copy keeps spare
// point records for the next take. An edit is take, change the copy,
// publish. GUI thread.
class YEnvelopeCopy
{
public:
    YEnvelopeCopy();
    YEnvelopeCopy(const YEnvelopeCopy&) = delete;
    YEnvelopeCopy& operator=(const YEnvelopeCopy&) = delete;

    // Becomes a copy of the live envelope, read under the lock (null: none).
    void Take(const YEnvelope& live, YSynchronizer* lock);
    // Gives the live envelope the copy's points and settings under the lock;
    // the copy keeps them too (the live's old records become spare ones).
    void Publish(YEnvelope& live, YSynchronizer* lock);

    YEnvelope& Get() noexcept { return copy_; }
    const YEnvelope& Get() const noexcept { return copy_; }

private:
    // Whether copying count points needs no allocation.
    bool Fits(int32_t count) noexcept;
    void MakeRoom(int32_t count);

    YEnvelope copy_;
    YList<YEnvelopePoint> spare_;
    // Hold the two point lists aside while a publication copies the settings.
    YList<YEnvelopePoint> parked_[2];
};
