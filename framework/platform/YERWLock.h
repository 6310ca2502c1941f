#pragma once

#include <cstdint>

#include "framework/platform/YSynchronizationObject.h"
#include "framework/platform/YThreadLocal.h"

// A re-entrant reader/writer lock that prefers writers: once a thread waits to
// write, threads that hold no read cannot start reading. A thread that holds
// the write may also read and write again; a thread that holds reads may read
// again, and may take the write when every outstanding read belongs to a
// thread that waits to write (so a lone reader upgrades). Each thread's counts
// live in thread-local storage. Any thread; use YSynchronizationObjectGuard.
class YERWLock final : public YSynchronizationObject
{
public:
    static constexpr uint32_t kRead = 0;
    static constexpr uint32_t kWrite = 1;

    // Throws "Could not create thread local storage." when no key is left.
    YERWLock();
    ~YERWLock() override;

protected:
    void BeginWait(uint32_t mode) override;
    bool CanAcquire(uint32_t mode) override;
    void Acquired(uint32_t mode) override;
    void EndWait(bool acquired, uint32_t mode) override;
    bool Release(uint32_t mode) override;

private:
    // The calling thread's holds: reads in bits 0-15, writes in bits 16-31.
    struct ThreadCounts
    {
        int32_t reads;
        int32_t writes;
    };
    ThreadCounts LoadCounts() const noexcept;
    void StoreCounts(const ThreadCounts& counts) noexcept;

    int32_t readers_ = 0;
    int32_t writers_ = 0;
    int32_t waitingWriters_ = 0;
    int32_t readsOfWaitingWriters_ = 0;
    YThreadLocalKey key_ = 0;
};
