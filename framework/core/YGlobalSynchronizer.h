#pragma once

#include "framework/core/YSynchronizer.h"

// The global synchronizer: the one re-entrant lock of the event system and of
// the window system. Every use reads the pointer at that moment, so a module
// that loads this library can hand over its own lock. Any thread may call.

// The synchronizer in use. Until one is installed it is a re-entrant lock of
// this library.
YSynchronizer& GetGlobalSynchronizer() noexcept;
// Installs a synchronizer (null restores this library's own) and returns the
// previous one. Only while no thread holds the lock.
YSynchronizer* SetGlobalSynchronizer(YSynchronizer* synchronizer) noexcept;

// Acquire without limit / release one acquisition.
void LockGlobalSynchronizer();
void UnlockGlobalSynchronizer();

// Holds the global synchronizer for a scope; releases the object it acquired
// even if the pointer is replaced meanwhile.
class YGlobalSynchronizerGuard
{
public:
    YGlobalSynchronizerGuard();
    ~YGlobalSynchronizerGuard();
    YGlobalSynchronizerGuard(const YGlobalSynchronizerGuard&) = delete;
    YGlobalSynchronizerGuard& operator=(const YGlobalSynchronizerGuard&) = delete;

private:
    YSynchronizer& synchronizer_;
};
