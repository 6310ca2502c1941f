/*
 * Counts lock calls per thread by defining the pthread lock functions itself: a call that reaches
 * these definitions bumps thread-local totals and then goes on to glibc's function. A LockCounter
 * keeps no running count; it notes the totals at construction and reports the difference, so it
 * must be read on the thread that built it.
 */
#include "tests/support/LockCounter.h"

#include "tests/support/LockWatch.h"
#include "tests/support/SanitizerBuild.h"

namespace
{
thread_local int64_t t_lockCount = 0;
// The system's calls that block until the lock is free.
thread_local int64_t t_blockingCount = 0;
} // namespace

#if defined(__GLIBC__) && !Y_ADDRESS_SANITIZER && !Y_THREAD_SANITIZER
#define YCOUNT_LOCKS 1

#include <atomic>

#include <dlfcn.h>
#include <pthread.h>

namespace
{
// The next definition of a function (glibc's), found on first use.
template <class Function>
Function Next(std::atomic<Function>& cached, const char* name) noexcept
{
    // Relaxed order is enough: threads that race here look up the same name and store the same
    // pointer.
    Function function = cached.load(std::memory_order_relaxed);
    if (!function)
    {
        function = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
        cached.store(function, std::memory_order_relaxed);
    }
    return function;
}

using MutexFunction = int (*)(pthread_mutex_t*);
using ReaderWriterFunction = int (*)(pthread_rwlock_t*);
std::atomic<MutexFunction> g_mutexLock{nullptr};
std::atomic<MutexFunction> g_mutexTryLock{nullptr};
std::atomic<ReaderWriterFunction> g_readLock{nullptr};
std::atomic<ReaderWriterFunction> g_writeLock{nullptr};
} // namespace

extern "C"
{
    int pthread_mutex_lock(pthread_mutex_t* mutex)
    {
        ++t_lockCount;
        ++t_blockingCount;
        return Next(g_mutexLock, "pthread_mutex_lock")(mutex);
    }

    int pthread_mutex_trylock(pthread_mutex_t* mutex)
    {
        // A try returns at once when the lock is taken, so it leaves the blocking count alone.
        ++t_lockCount;
        return Next(g_mutexTryLock, "pthread_mutex_trylock")(mutex);
    }

    int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
    {
        ++t_lockCount;
        ++t_blockingCount;
        return Next(g_readLock, "pthread_rwlock_rdlock")(lock);
    }

    int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
    {
        ++t_lockCount;
        ++t_blockingCount;
        return Next(g_writeLock, "pthread_rwlock_wrlock")(lock);
    }
}
#endif

LockCounter::LockCounter() noexcept : start_(t_lockCount), waitStart_(t_blockingCount + LockWatch::ThreadWaits()) {}

int64_t LockCounter::GetCount() const noexcept
{
    return t_lockCount - start_;
}

int64_t LockCounter::GetWaitCount() const noexcept
{
    // With 5 blocking calls and 2 framework waits at construction, waitStart_ is 7; one more of
    // either gives 8 - 7 = 1.
    return t_blockingCount + LockWatch::ThreadWaits() - waitStart_;
}

bool LockCounter::CountsLocks() noexcept
{
#ifdef YCOUNT_LOCKS
    return true;
#else
    return false;
#endif
}
