#pragma once

#include <cstdint>
#include <vector>

#include "framework/platform/YSynchronizationObject.h"

// A re-entrant reader/writer lock that prefers writers: once a thread waits to
// write, threads that hold no read cannot start reading. A thread that holds
// the write may also read and write again; a thread that holds reads may read
// again, and may take the write when every outstanding read belongs to a
// thread that waits to write (so a lone reader upgrades). Each thread's counts
// live in the lock, in a table of the threads that hold it or wait for it:
// every window has a lock, and a process has only about a thousand
// thread-local keys. Any thread; use YSynchronizationObjectGuard.
class YERWLock final : public YSynchronizationObject
{
public:
    static constexpr uint32_t kRead = 0;
    static constexpr uint32_t kWrite = 1;

    YERWLock();
    ~YERWLock() override;

protected:
    void BeginWait(uint32_t mode) override;
    bool CanAcquire(uint32_t mode) override;
    void Acquired(uint32_t mode) override;
    void EndWait(bool acquired, uint32_t mode) override;
    bool Release(uint32_t mode) override;

private:
    // One thread's holds, listed while it holds the lock or waits for it.
    struct Holder
    {
        uint32_t thread;
        int32_t reads;
        int32_t writes;
    };
    // The calling thread's entry, or null.
    Holder* FindMine() noexcept;
    // The calling thread's entry, listed when missing (the only allocation,
    // made as a wait begins, before any count changes).
    Holder& Mine();
    // Drops the calling thread's entry once it holds nothing.
    void ForgetMineIfIdle() noexcept;

    int32_t readers_ = 0;
    int32_t writers_ = 0;
    int32_t waitingWriters_ = 0;
    int32_t readsOfWaitingWriters_ = 0;
    std::vector<Holder> holders_;
};
