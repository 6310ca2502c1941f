#pragma once

#include <cstdint>

// The test programs' watch over every lock of the framework: installed before
// the first test, it counts each thread's lock operations for LockCounter and
// stops the program with a message when a thread waits for a ranked lock
// while it holds a lock of a higher rank (an order that can deadlock).
namespace LockWatch
{
void Install() noexcept;
// The calling thread's counts of framework lock attempts so far: every
// attempt, and those that may wait.
int64_t ThreadAttempts() noexcept;
int64_t ThreadWaits() noexcept;
// While set (on the calling thread) and the environment holds
// YTEST_ABORT_ON_WAIT=1, a wait for any framework lock stops the program, so
// a debugger shows where the wait came from.
void SetWaitsForbidden(bool forbidden) noexcept;
} // namespace LockWatch
