/*
 * Derives seeds from the wall clock and constructs both shared generators with them during static
 * initialisation, so a static object in another source file may run before they are seeded.
 */
#include "framework/core/YRandomState.h"

#include <chrono>

namespace
{
constexpr uint64_t kSeedConstant = 0xABCDEF12;

template <class Unit>
uint64_t ClockCount() noexcept
{
    // Wall-clock time, so that runs started after a reboot still differ.
    return uint64_t(std::chrono::duration_cast<Unit>(std::chrono::system_clock::now().time_since_epoch()).count());
}
} // namespace

uint32_t RandomSeed32FromClock() noexcept
{
    // Keeps the low 32 bits, which repeat after about 49.7 days.
    return uint32_t(ClockCount<std::chrono::milliseconds>());
}

uint64_t RandomSeed64FromClock() noexcept
{
    const uint64_t t = ClockCount<std::chrono::microseconds>();
    return (t * kSeedConstant + kSeedConstant) * t;
}

YRandomState32 g_RandomState32(RandomSeed32FromClock());
YRandomState64 g_RandomState64(RandomSeed64FromClock());
