#pragma once

#include <atomic>
#include <cstdint>

#include "framework/core/YSynchronizer.h"
#include "framework/platform/SpinWord.h"
#include "framework/platform/YLockWatch.h"

// The re-entrant lock that framework classes embed. The owner may acquire it
// again without waiting; each acquisition needs its own release, and only the
// owner releases. Acquisition makes no system call; the audio thread takes it
// only through TryLock (or Lock(0)), which never waits. Any thread.
//
// Time-outs: 0 one attempt; kWaitForever spins until free; negative fails at
// once (unless the caller already owns it); t makes up to t + 1 attempts with
// a 1 ms sleep after each failed one.
//
// A ranked lock (see YLockRank) belongs to an order that threads keep: test
// builds check it through the lock watcher.
class YLock final : public YSynchronizer
{
public:
    // Constant: a lock of static storage needs no initialisation at run time.
    explicit constexpr YLock(int32_t rank = YLockRank::kNone) noexcept : rank_(rank) {}
    YLock(const YLock&) = delete;
    YLock& operator=(const YLock&) = delete;

    int Lock(int32_t timeout) override;
    void Unlock() noexcept override;
    // One attempt that never waits; true when the lock is now held.
    bool TryLock() noexcept { return Lock(0) == kAcquired; }
    // Whether the calling thread holds the lock.
    bool IsHeldByCurrentThread() const noexcept;
    int32_t GetRank() const noexcept { return rank_; }

private:
    bool TakeWord(int32_t timeout) noexcept;

    SpinWord word_;
    // The holder's thread identity, 0 while free. Only the holder writes a
    // value that equals its own identity, so a thread that reads its own
    // identity here holds the lock.
    std::atomic<uint32_t> owner_{0};
    int32_t count_ = 0; // the holder's alone
    const int32_t rank_;
};
