#pragma once

#include <cstdint>

// The time source of the GUI's main loop, in milliseconds on an arbitrary
// origin. The real one follows the monotonic clock; the virtual one stands
// still until a test (or the headless window system) moves it, so that
// waiting in virtual time costs no real time. GUI thread only.
class YMainLoopClock
{
public:
    virtual ~YMainLoopClock() = default;
    virtual int64_t NowMilliseconds() const noexcept = 0;
};

class YSteadyClock final : public YMainLoopClock
{
public:
    int64_t NowMilliseconds() const noexcept override;
};

class YVirtualClock final : public YMainLoopClock
{
public:
    int64_t NowMilliseconds() const noexcept override { return now_; }
    // Time never runs backwards: an earlier time is ignored.
    void SetNow(int64_t milliseconds) noexcept
    {
        if (milliseconds > now_)
            now_ = milliseconds;
    }
    void Advance(int64_t milliseconds) noexcept { SetNow(now_ + milliseconds); }

private:
    int64_t now_ = 0;
};
