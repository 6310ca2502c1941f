/*
 * Keeps total counts of reads and writes beside a table of counts per thread, and grants a request
 * by comparing the two. These operations take no lock themselves, so their caller must serialize
 * them. A request starts with BeginWait, which lists the thread.
 */
#include "framework/platform/YERWLock.h"

#include "framework/platform/YCurrentThread.h"

YERWLock::YERWLock() = default;

YERWLock::~YERWLock() = default;

YERWLock::Holder* YERWLock::FindMine() noexcept
{
    const uint32_t thread = CurrentThreadIdentity();
    for (Holder& holder : holders_)
        if (holder.thread == thread)
            return &holder;
    return nullptr;
}

YERWLock::Holder& YERWLock::Mine()
{
    if (Holder* mine = FindMine())
        return *mine;
    holders_.push_back(Holder{CurrentThreadIdentity(), 0, 0});
    return holders_.back();
}

// The last entry fills the gap, so table order means nothing and Holder pointers must not be kept
// across this call.
void YERWLock::ForgetMineIfIdle() noexcept
{
    Holder* mine = FindMine();
    if (!mine || mine->reads != 0 || mine->writes != 0)
        return;
    *mine = holders_.back();
    holders_.pop_back();
}

void YERWLock::BeginWait(uint32_t mode)
{
    const Holder& mine = Mine();
    if (mode == kRead)
        return;
    ++waitingWriters_;
    readsOfWaitingWriters_ += mine.reads;
}

bool YERWLock::CanAcquire(uint32_t mode)
{
    const Holder* mine = FindMine();
    if (mine && mine->writes > 0)
        return true;
    // A waiting thread with 2 reads gets the write when readers_ is 2; one more read held by a
    // thread not waiting to write makes it 3 against 2 and blocks it.
    if (mode != kRead)
        return writers_ == 0 && readers_ == readsOfWaitingWriters_;
    // Refusing a repeated read because a writer waits would deadlock, as that writer waits for
    // this thread's reads.
    if (mine && mine->reads != 0)
        return true;
    return writers_ == 0 && waitingWriters_ == 0;
}

void YERWLock::Acquired(uint32_t mode)
{
    Holder& mine = Mine(); // listed since the wait began
    if (mode == kRead)
    {
        ++readers_;
        ++mine.reads;
    }
    else
    {
        ++writers_;
        ++mine.writes;
    }
}

void YERWLock::EndWait(bool acquired, uint32_t mode)
{
    if (mode != kRead)
    {
        --waitingWriters_;
        if (const Holder* mine = FindMine())
            readsOfWaitingWriters_ -= mine->reads;
    }
    // An acquired hold may be counted after its wait ended: only a failed
    // wait lets the entry go.
    if (!acquired)
        ForgetMineIfIdle();
}

bool YERWLock::Release(uint32_t mode)
{
    if (Holder* mine = FindMine())
    {
        if (mode == kRead)
            --mine->reads;
        else
            --mine->writes;
    }
    if (mode == kRead)
        --readers_;
    else
        --writers_;
    ForgetMineIfIdle();
    return readers_ == 0 && writers_ == 0;
}
