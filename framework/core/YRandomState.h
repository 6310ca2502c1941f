#pragma once

#include <atomic>
#include <cstdint>

// A program-wide linear congruential generator, x := x * 214013 + 2531011
// modulo the width of State (32 or 64 bits). Draws are atomic updates, so any
// thread may draw; callers that step a copy themselves store it back with Set.
template <class State>
class YRandomState
{
public:
    static constexpr State kMultiplier = 214013;
    static constexpr State kIncrement = 2531011;

    explicit constexpr YRandomState(State seed) noexcept : state_(seed) {}
    YRandomState(const YRandomState&) = delete;
    YRandomState& operator=(const YRandomState&) = delete;

    // One step of the recurrence.
    static constexpr State Step(State x) noexcept { return State(x * kMultiplier + kIncrement); }

    // The state after the given number of steps, through the composed
    // multiplier and increment (logarithmic in the number of steps).
    static constexpr State Advance(State x, uint64_t steps) noexcept
    {
        State multiplier = kMultiplier;
        State increment = kIncrement;
        State totalMultiplier = 1;
        State totalIncrement = 0;
        for (; steps != 0; steps >>= 1)
        {
            if (steps & 1)
            {
                totalMultiplier = State(totalMultiplier * multiplier);
                totalIncrement = State(totalIncrement * multiplier + increment);
            }
            increment = State((multiplier + 1) * increment);
            multiplier = State(multiplier * multiplier);
        }
        return State(totalMultiplier * x + totalIncrement);
    }

    // Bits 16 to 30 of a state: 0 to 32767.
    static constexpr uint32_t Bits15(State x) noexcept { return uint32_t(x >> 16) & 0x7FFF; }

    State Get() const noexcept { return state_.load(std::memory_order_relaxed); }
    void Set(State x) noexcept { state_.store(x, std::memory_order_relaxed); }

    // Advances the state one step and returns the new state.
    State Next() noexcept
    {
        State current = state_.load(std::memory_order_relaxed);
        while (!state_.compare_exchange_weak(current, Step(current), std::memory_order_relaxed))
        {
        }
        return Step(current);
    }
    // Bits 16 to 30 of the next state.
    uint32_t Next15() noexcept { return Bits15(Next()); }
    // Bits 16 to 30 of the next state divided by 32767: 0 to 1 inclusive.
    double NextFraction() noexcept { return double(Next15()) / 32767.0; }

private:
    std::atomic<State> state_;
};

using YRandomState32 = YRandomState<uint32_t>;
using YRandomState64 = YRandomState<uint64_t>;

// Seeds from the clock: milliseconds for the 32-bit state; for the 64-bit
// state (t * K + K) * t with t in microseconds.
uint32_t RandomSeed32FromClock() noexcept;
uint64_t RandomSeed64FromClock() noexcept;

// The two program-wide generators, seeded when the library loads.
extern YRandomState32 g_RandomState32;
extern YRandomState64 g_RandomState64;
