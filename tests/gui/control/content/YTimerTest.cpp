#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/YException.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/control/content/YTimer.h"

namespace
{
// Runs the library's main loop on a virtual clock for the test's length.
class VirtualTime : public ::testing::Test
{
protected:
    void SetUp() override { GetMainLoop().SetClock(&clock_); }
    void TearDown() override { GetMainLoop().SetClock(nullptr); }

    int64_t Now() const { return clock_.NowMilliseconds(); }
    void Advance(int64_t ms) { GetMainLoop().AdvanceVirtualTime(clock_, ms); }

    YVirtualClock clock_;
};

class RecordingTimer : public YTimer
{
public:
    explicit RecordingTimer(const YVirtualClock& clock) : clock_(clock) {}
    void OnTimer() override
    {
        ticks.push_back(clock_.NowMilliseconds());
        if (action)
            action(*this);
    }
    std::vector<int64_t> ticks;
    std::function<void(RecordingTimer&)> action;

private:
    const YVirtualClock& clock_;
};

std::vector<int64_t> Relative(const std::vector<int64_t>& ticks, int64_t origin)
{
    std::vector<int64_t> result;
    for (int64_t t : ticks)
        result.push_back(t - origin);
    return result;
}

TEST_F(VirtualTime, TicksOneIntervalAfterStartThenEveryInterval)
{
    const int64_t start = Now();
    RecordingTimer timer(clock_);
    timer.Start(40);
    Advance(85);
    EXPECT_EQ(Relative(timer.ticks, start), (std::vector<int64_t>{40, 80}));
    Advance(5); // now 90: a restart resets the phase
    timer.Start(40);
    Advance(60);
    EXPECT_EQ(Relative(timer.ticks, start), (std::vector<int64_t>{40, 80, 130}));
}

TEST_F(VirtualTime, IntervalZeroTicksOnceAndStopIsHarmless)
{
    RecordingTimer timer(clock_);
    timer.Stop();
    timer.Start(0);
    Advance(100);
    EXPECT_EQ(timer.ticks.size(), 1u);
    EXPECT_FALSE(timer.IsRunning());
    timer.Stop();
    EXPECT_EQ(GetMainLoop().GetTimerCount(), 0);
}

TEST_F(VirtualTime, ALateTickIsNotCaughtUp)
{
    const int64_t start = Now();
    RecordingTimer timer(clock_);
    timer.Start(10);
    clock_.Advance(35);
    GetMainLoop().RunDue();
    Advance(10);
    EXPECT_EQ(Relative(timer.ticks, start), (std::vector<int64_t>{35, 45}));
}

TEST_F(VirtualTime, ATickMayStopOrDestroyTimersAndIsNotReentered)
{
    std::unique_ptr<RecordingTimer> other;
    RecordingTimer killer(clock_);
    int nested = 0;
    killer.action = [&](RecordingTimer& self)
    {
        other.reset(); // destroys a timer that is due in the same pass
        // A nested run (a modal loop) does not enter this tick again.
        nested += GetMainLoop().RunDue();
        self.Stop();
    };
    killer.Start(10);
    other = std::make_unique<RecordingTimer>(clock_);
    other->Start(10); // due with the killer, after it
    Advance(50);
    EXPECT_EQ(killer.ticks.size(), 1u);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(GetMainLoop().GetTimerCount(), 0);
}

TEST_F(VirtualTime, AFailingTickIsContainedAndTheTimerGoesOn)
{
    RecordingTimer timer(clock_);
    timer.action = [](RecordingTimer&) { throw YException(YString(), "tick failed", 0); };
    timer.Start(20);
    Advance(60);
    EXPECT_EQ(timer.ticks.size(), 3u);
}

TEST_F(VirtualTime, ATimerThatCannotBeInstalledStaysStopped)
{
    RecordingTimer timer(clock_);
    timer.Start(-5);
    EXPECT_FALSE(timer.IsRunning());
    Advance(100);
    EXPECT_TRUE(timer.ticks.empty());
}

TEST_F(VirtualTime, TheDefaultTickCallsTheTickHandlersWithTheTimer)
{
    struct Listener : YEventTarget
    {
        void OnTick(const YOnNotifyParams& params) { senders.push_back(params.value); }
        std::vector<int64_t> senders;
    } listener;
    YTimer timer;
    timer.tickEvent.AddHandler(&listener, &Listener::OnTick);
    timer.Start(25);
    Advance(50);
    EXPECT_EQ(listener.senders, (std::vector<int64_t>{intptr_t(&timer), intptr_t(&timer)}));
}

// What is left of a timer's interval on one clock means nothing on another:
// on the real clock it depends on how long the set-up before the switch
// took. A timer carried over is due at once on the new clock, then keeps
// its interval from there, so a virtual-time run ticks alike in a fresh
// process and after other work.
TEST_F(VirtualTime, ATimerCarriedOntoAnotherClockIsDueAtOnceOnIt)
{
    const int64_t start = Now();
    RecordingTimer timer(clock_);
    GetMainLoop().SetClock(nullptr);
    timer.Start(1000);
    GetMainLoop().SetClock(&clock_);
    EXPECT_EQ(GetMainLoop().TimeUntilNextDue(), 0);
    Advance(1000);
    EXPECT_EQ(Relative(timer.ticks, start), (std::vector<int64_t>{0, 1000}));

    // Started on another virtual clock and carried over 10 ms before its tick.
    YVirtualClock other;
    other.SetNow(500);
    timer.Stop();
    GetMainLoop().SetClock(&other);
    timer.Start(40);
    GetMainLoop().AdvanceVirtualTime(other, 30);
    GetMainLoop().SetClock(&clock_);
    Advance(40);
    EXPECT_EQ(Relative(timer.ticks, start), (std::vector<int64_t>{0, 1000, 1000, 1040}));
}

TEST_F(VirtualTime, TheNextDueTimeIsTheHostLoopsTimeOut)
{
    EXPECT_EQ(GetMainLoop().TimeUntilNextDue(), -1);
    RecordingTimer a(clock_), b(clock_);
    a.Start(100);
    b.Start(30);
    EXPECT_EQ(GetMainLoop().TimeUntilNextDue(), 30);
    clock_.Advance(40);
    EXPECT_EQ(GetMainLoop().TimeUntilNextDue(), 0);
    EXPECT_EQ(GetMainLoop().RunDue(), 1);
    EXPECT_EQ(GetMainLoop().TimeUntilNextDue(), 20);
}
} // namespace
