/*
 * Follows the framework's locks through the callbacks of one shared watcher and aborts the program
 * when a wait breaks the rank order. Each thread has its own list of held locks and its own
 * counts, so the callbacks need no lock themselves. Install reads the environment once and then
 * registers the watcher.
 */
#include "tests/support/LockWatch.h"

#include <cstdio>
#include <cstdlib>

#include "framework/platform/YLockWatch.h"

namespace
{
// Deep enough for every nesting the framework makes; fixed, so that watching
// the audio thread allocates nothing.
constexpr int kMaxHeld = 64;

struct Held
{
    const void* lock;
    int32_t rank;
};

thread_local Held t_held[kMaxHeld];
thread_local int t_heldCount = 0;
thread_local int64_t t_attempts = 0;
thread_local int64_t t_waits = 0;
thread_local bool t_waitsForbidden = false;
bool g_abortOnWait = false;

class OrderWatcher final : public YLockWatcher
{
public:
    void Attempting(const void* lock, int32_t rank, bool waits) noexcept override
    {
        ++t_attempts;
        // A try cannot block, so it counts as an attempt but skips both checks below.
        if (!waits)
            return;
        ++t_waits;
        if (t_waitsForbidden && g_abortOnWait)
        {
            std::fprintf(stderr, "A thread that must not wait waits for a lock of rank %d.\n", int(rank));
            std::abort();
        }
        // Rank 0 stands outside the order, so waiting for such a lock is not compared with the
        // held ones.
        if (rank == 0)
            return;
        for (int i = 0; i < t_heldCount; ++i)
        {
            // Holding rank 3 while waiting for rank 2 aborts; equal ranks pass, and a lock taken
            // again is not compared with itself.
            if (t_held[i].rank > rank && t_held[i].lock != lock)
            {
                std::fprintf(stderr,
                             "Lock order inverted: a thread that holds a lock of rank %d waits for one of rank %d.\n",
                             int(t_held[i].rank), int(rank));
                std::abort();
            }
        }
    }

    void Acquired(const void* lock, int32_t rank) noexcept override
    {
        if (t_heldCount < kMaxHeld)
            t_held[t_heldCount] = Held{lock, rank};
        ++t_heldCount;
    }

    void Released(const void* lock, int32_t /*rank*/) noexcept override
    {
        const int top = t_heldCount < kMaxHeld ? t_heldCount : kMaxHeld;
        // The search starts at the newest entry, so locks may be released in any order and a lock
        // held twice loses its latest entry first.
        for (int i = top - 1; i >= 0; --i)
        {
            if (t_held[i].lock != lock)
                continue;
            for (int j = i; j + 1 < top; ++j)
                t_held[j] = t_held[j + 1];
            break;
        }
        if (t_heldCount > 0)
            --t_heldCount;
    }
};

OrderWatcher g_watcher;
} // namespace

namespace LockWatch
{
void Install() noexcept
{
    const char* abortOnWait = std::getenv("YTEST_ABORT_ON_WAIT");
    // Only a value that starts with 1 turns this on; unset or empty leaves it off.
    g_abortOnWait = abortOnWait && abortOnWait[0] == '1';
    SetLockWatcher(&g_watcher);
}

void SetWaitsForbidden(bool forbidden) noexcept
{
    t_waitsForbidden = forbidden;
}

int64_t ThreadAttempts() noexcept
{
    return t_attempts;
}

int64_t ThreadWaits() noexcept
{
    return t_waits;
}
} // namespace LockWatch
