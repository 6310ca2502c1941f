#pragma once

#include <cstdint>

// Counts the locks the calling thread takes (or tries) while the counter
// lives, to prove that a processing path never waits for a lock. GetCount
// sees the system's locks: pthread mutexes and reader/writer locks, which
// std::mutex, std::recursive_mutex, std::shared_mutex and the framework's
// YMutex, YSemaphore, YERWLock and default global synchronizer are built on.
// GetWaitCount sees every lock type: the system's blocking calls and the
// framework's own spin-based locks (YLock, YSpinLock) taken any way but by a
// single try. Programs that link test_allocation_counter have it.
class LockCounter
{
public:
    LockCounter() noexcept;
    LockCounter(const LockCounter&) = delete;
    LockCounter& operator=(const LockCounter&) = delete;

    // System lock calls, tries included.
    int64_t GetCount() const noexcept;
    // Acquisitions of any lock type that may wait.
    int64_t GetWaitCount() const noexcept;

    // Whether the lock functions are counted here (glibc, no sanitizer, which
    // would intercept them itself).
    static bool CountsLocks() noexcept;

private:
    int64_t start_;
    int64_t waitStart_;
};
