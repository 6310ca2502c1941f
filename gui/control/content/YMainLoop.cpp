#include "gui/control/content/YMainLoop.h"

#include <algorithm>
#include <chrono>

#include "framework/core/YException.h"
#include "gui/control/content/YTimer.h"

int64_t YSteadyClock::NowMilliseconds() const noexcept
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

YMainLoop::YMainLoop() : clock_(&steadyClock_) {}

void YMainLoop::SetClock(const YMainLoopClock* clock) noexcept
{
    const YMainLoopClock* next = clock ? clock : &steadyClock_;
    if (next == clock_)
        return;
    // The time a timer had left was measured on the other clock (on the real
    // one it depends on how long the set-up before the switch took), so it
    // is due at once on the new one and keeps its interval from there.
    const int64_t now = next->NowMilliseconds();
    for (Entry& entry : timers_)
        entry.due = now;
    clock_ = next;
}

YMainLoop::TimerId YMainLoop::Install(YTimer& target, int32_t intervalMs)
{
    if (intervalMs < 0)
        YThrowUntranslated("A timer interval cannot be negative.", YExceptionCode::InvalidArgument);
    const TimerId id = nextId_;
    timers_.push_back(Entry{id, &target, intervalMs, Now() + intervalMs, 0, false});
    ++nextId_;
    return id;
}

void YMainLoop::Remove(TimerId id) noexcept
{
    const auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Entry& e) { return e.id == id; });
    if (it != timers_.end())
        timers_.erase(it);
}

YMainLoop::Entry* YMainLoop::Find(TimerId id) noexcept
{
    for (Entry& entry : timers_)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

const YMainLoop::Entry* YMainLoop::Find(TimerId id) const noexcept
{
    return const_cast<YMainLoop*>(this)->Find(id);
}

YMainLoop::Entry* YMainLoop::NextDue(int64_t now, uint64_t pass) noexcept
{
    Entry* next = nullptr;
    for (Entry& entry : timers_)
        if (!entry.ticking && entry.lastPass != pass && entry.due <= now && (!next || entry.due < next->due))
            next = &entry;
    return next;
}

int32_t YMainLoop::RunDue()
{
    const uint64_t pass = ++pass_;
    const int64_t now = Now();
    int32_t ran = 0;
    while (Entry* entry = NextDue(now, pass))
    {
        entry->lastPass = pass;
        Tick(entry->id, now);
        ++ran;
    }
    return ran;
}

void YMainLoop::Tick(TimerId id, int64_t now)
{
    Entry* entry = Find(id);
    YTimer* target = entry->target;
    if (entry->interval == 0)
        Remove(id); // fires once; the target's handle now names no timer
    else
    {
        entry->due += entry->interval;
        if (entry->due <= now)
            entry->due = now + entry->interval;
        entry->ticking = true;
    }
    // The tick may install, remove or destroy timers, this one included, so
    // the entry is looked up again afterwards.
    YGuardedVoid("YTimer::OnTimer", [target] { target->OnTimer(); });
    if (Entry* after = Find(id))
        after->ticking = false;
}

int64_t YMainLoop::TimeUntilNextDue() const noexcept
{
    const int64_t now = Now();
    int64_t best = -1;
    for (const Entry& entry : timers_)
    {
        if (entry.ticking)
            continue;
        const int64_t wait = std::max<int64_t>(0, entry.due - now);
        if (best < 0 || wait < best)
            best = wait;
    }
    return best;
}

void YMainLoop::AdvanceVirtualTime(YVirtualClock& clock, int64_t milliseconds)
{
    const int64_t target = clock.NowMilliseconds() + std::max<int64_t>(0, milliseconds);
    for (;;)
    {
        RunDue();
        const int64_t wait = TimeUntilNextDue();
        if (wait < 0 || clock.NowMilliseconds() + wait > target)
            break;
        clock.SetNow(clock.NowMilliseconds() + std::max<int64_t>(wait, 1));
    }
    clock.SetNow(target);
    RunDue();
}

YMainLoop& GetMainLoop() noexcept
{
    static YMainLoop loop;
    return loop;
}
