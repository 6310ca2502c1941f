#include "framework/platform/YERWLock.h"

YERWLock::YERWLock()
{
    CreateThreadLocalKey(key_);
}

YERWLock::~YERWLock()
{
    DeleteThreadLocalKey(key_);
}

YERWLock::ThreadCounts YERWLock::LoadCounts() const noexcept
{
    const uint32_t value = uint32_t(reinterpret_cast<uintptr_t>(GetThreadLocalValue(key_)));
    return ThreadCounts{int32_t(value & 0xFFFF), int32_t(int16_t(value >> 16))};
}

void YERWLock::StoreCounts(const ThreadCounts& counts) noexcept
{
    const uint32_t value = (uint32_t(counts.writes) << 16) | (uint32_t(counts.reads) & 0xFFFF);
    SetThreadLocalValue(key_, reinterpret_cast<void*>(uintptr_t(value)));
}

void YERWLock::BeginWait(uint32_t mode)
{
    if (mode == kRead)
        return;
    ++waitingWriters_;
    readsOfWaitingWriters_ += LoadCounts().reads;
}

bool YERWLock::CanAcquire(uint32_t mode)
{
    const ThreadCounts mine = LoadCounts();
    if (mine.writes > 0)
        return true;
    if (mode != kRead)
        return writers_ == 0 && readers_ == readsOfWaitingWriters_;
    if (mine.reads != 0)
        return true;
    return writers_ == 0 && waitingWriters_ == 0;
}

void YERWLock::Acquired(uint32_t mode)
{
    ThreadCounts mine = LoadCounts();
    if (mode == kRead)
    {
        ++readers_;
        ++mine.reads;
    }
    else
    {
        ++writers_;
        ++mine.writes;
    }
    StoreCounts(mine);
}

void YERWLock::EndWait(bool, uint32_t mode)
{
    if (mode == kRead)
        return;
    --waitingWriters_;
    readsOfWaitingWriters_ -= LoadCounts().reads;
}

bool YERWLock::Release(uint32_t mode)
{
    ThreadCounts mine = LoadCounts();
    if (mode == kRead)
    {
        --readers_;
        --mine.reads;
    }
    else
    {
        --writers_;
        --mine.writes;
    }
    StoreCounts(mine);
    return readers_ == 0 && writers_ == 0;
}
