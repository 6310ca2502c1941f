#pragma once

#include <cstdint>

// Helpers about the calling thread.

// A nonzero number that tells the calling thread apart from every other
// thread of the process. Reading it makes no system call. Any thread.
uint32_t CurrentThreadIdentity() noexcept;

// Gives other threads a chance to run.
void YieldToOtherThreads() noexcept;

// Suspends the calling thread; 0 or less returns at once.
void SleepMilliseconds(int32_t milliseconds) noexcept;
