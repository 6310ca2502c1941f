#pragma once

#include <cstdint>

// Counts the system locks the calling thread takes (or tries) while the
// counter lives, to prove that a processing path waits on no lock of the
// operating system. It sees pthread mutexes and reader/writer locks, which
// std::mutex, std::recursive_mutex, std::shared_mutex and the framework's
// YMutex, YSemaphore and default global synchronizer are built on; the
// framework's spin locks (YLock) are not system locks and are not counted.
// Programs that link test_allocation_counter have it.
class LockCounter
{
public:
    LockCounter() noexcept;
    LockCounter(const LockCounter&) = delete;
    LockCounter& operator=(const LockCounter&) = delete;

    int64_t GetCount() const noexcept;

    // Whether the lock functions are counted here (glibc, no sanitizer, which
    // would intercept them itself).
    static bool CountsLocks() noexcept;

private:
    int64_t start_;
};
