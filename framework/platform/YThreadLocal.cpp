/*
 * Wraps POSIX thread-specific data behind integer keys where 0 means none, so reads, stores and
 * deletes test for 0 before subtracting one for the system call.
 */
#include "framework/platform/YThreadLocal.h"

#include <pthread.h>

#include "framework/core/YException.h"

// A system key may itself be 0, so keys are stored one higher.

void CreateThreadLocalKey(YThreadLocalKey& key)
{
    // Cleared first, because the throw below would otherwise leave the caller's old number in
    // place.
    key = 0;
    pthread_key_t systemKey;
    if (pthread_key_create(&systemKey, nullptr) != 0)
        YThrowTranslated("Could not create thread local storage.");
    key = YThreadLocalKey(systemKey) + 1;
}

void DeleteThreadLocalKey(YThreadLocalKey& key) noexcept
{
    if (key != 0)
        pthread_key_delete(pthread_key_t(key - 1));
    key = 0;
}

void* GetThreadLocalValue(YThreadLocalKey key) noexcept
{
    return key != 0 ? pthread_getspecific(pthread_key_t(key - 1)) : nullptr;
}

bool SetThreadLocalValue(YThreadLocalKey key, void* value) noexcept
{
    return key != 0 && pthread_setspecific(pthread_key_t(key - 1), value) == 0;
}
