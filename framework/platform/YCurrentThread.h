#pragma once

#include <cstdint>

// Helpers about the calling thread.

namespace YCurrentThreadDetail
{
// The next unused identity (never 0).
uint32_t NewThreadIdentity() noexcept;
// The calling thread's identity once it asked for one, 0 before.
inline constinit thread_local uint32_t identity = 0;
} // namespace YCurrentThreadDetail

// A nonzero number that tells the calling thread apart from every other
// thread of the process. Reading it makes no system call. Inline: every lock
// operation asks for it. Any thread.
inline uint32_t CurrentThreadIdentity() noexcept
{
    uint32_t identity = YCurrentThreadDetail::identity;
    if (identity == 0) [[unlikely]]
        identity = YCurrentThreadDetail::identity = YCurrentThreadDetail::NewThreadIdentity();
    return identity;
}

// The calling thread's identity, or 0 while it never asked for one (and so
// holds nothing that records it). Any thread.
inline uint32_t CurrentThreadIdentityIfAny() noexcept
{
    return YCurrentThreadDetail::identity;
}

// Gives other threads a chance to run.
void YieldToOtherThreads() noexcept;

// Suspends the calling thread; 0 or less returns at once.
void SleepMilliseconds(int32_t milliseconds) noexcept;
