/*
 * Wraps a recursive pthread mutex with an optional time-out. The constructor sets created_ last,
 * and Lock, Unlock and the destructor touch the mutex only when it is set. Since the mutex is
 * recursive, each successful Lock by the owner needs its own Unlock.
 */
#include "framework/platform/YMutex.h"

#include <unistd.h>

#include "framework/core/YException.h"

namespace
{
// Destroys the attributes on every path out of the constructor.
class MutexAttributes
{
public:
    MutexAttributes()
    {
        if (pthread_mutexattr_init(&attributes_) != 0)
            YThrowTranslated("Could not create mutex attributes.");
    }
    ~MutexAttributes() { pthread_mutexattr_destroy(&attributes_); }
    MutexAttributes(const MutexAttributes&) = delete;
    MutexAttributes& operator=(const MutexAttributes&) = delete;

    pthread_mutexattr_t* Get() noexcept { return &attributes_; }

private:
    pthread_mutexattr_t attributes_;
};
} // namespace

YMutex::YMutex()
{
    MutexAttributes attributes;
    if (pthread_mutexattr_settype(attributes.Get(), PTHREAD_MUTEX_RECURSIVE) != 0 ||
        pthread_mutex_init(&mutex_, attributes.Get()) != 0)
        YThrowTranslated("Could not create mutex.");
    created_ = true;
}

YMutex::~YMutex()
{
    if (created_)
        pthread_mutex_destroy(&mutex_);
}

int YMutex::Lock(int32_t timeout)
{
    if (!created_)
        return kAcquired;
    // A failure of the system call is reported as kTimedOut too, so callers must check the result
    // even here.
    if (timeout == kWaitForever)
        return pthread_mutex_lock(&mutex_) == 0 ? kAcquired : kTimedOut;
    if (pthread_mutex_trylock(&mutex_) == 0)
        return kAcquired;
    // A time-out of 3 makes up to four attempts, the one above and one after each sleep.
    for (int32_t remaining = timeout; remaining > 0; --remaining)
    {
        usleep(1000);
        if (pthread_mutex_trylock(&mutex_) == 0)
            return kAcquired;
    }
    return kTimedOut;
}

void YMutex::Unlock()
{
    if (created_)
        pthread_mutex_unlock(&mutex_);
}
