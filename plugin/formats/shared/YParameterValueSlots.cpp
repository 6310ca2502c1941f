/*
 * Keeps one atomic number per parameter, with NaN standing for none, and builds two filters for
 * host traffic on it. YHostEchoes uses Keep, Find and Forget to recognise a report that comes
 * back, and YHostHeardValues uses Find to tell whether a value is new to the host. Slots are
 * independent of one another; anyKept_ only tells ForgetAll whether a walk is needed.
 */
#include "plugin/formats/shared/YParameterValueSlots.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
// Hosts may hand a report back in single precision.
constexpr double kEchoTolerance = 1e-6;
} // namespace

YParameterValueSlots::YParameterValueSlots(int32_t count)
    : count_(count > 0 ? count : 0), values_(std::make_unique<std::atomic<double>[]>(size_t(count_)))
{
    // Zero would count as a kept value, so the slots must start as NaN.
    for (int32_t i = 0; i < count_; ++i)
        values_[size_t(i)].store(kNone, std::memory_order_relaxed);
}

YParameterValueSlots& YParameterValueSlots::operator=(YParameterValueSlots&& other) noexcept
{
    count_ = std::exchange(other.count_, 0);
    values_ = std::move(other.values_);
    anyKept_.store(other.anyKept_.exchange(false, std::memory_order_relaxed), std::memory_order_relaxed);
    return *this;
}

std::atomic<double>* YParameterValueSlots::Slot(int32_t index) const noexcept
{
    return values_ && index >= 0 && index < count_ ? &values_[size_t(index)] : nullptr;
}

bool YParameterValueSlots::Keep(int32_t index, double value) noexcept
{
    std::atomic<double>* slot = Slot(index);
    if (!slot)
        return false;
    // The slot is written before the mark is released; in the other order ForgetAll could clear
    // the mark and walk past before the value arrives. A NaN kept here reads as none.
    slot->store(value, std::memory_order_relaxed);
    anyKept_.store(true, std::memory_order_release);
    return true;
}

void YParameterValueSlots::KeepRange(int32_t first, const double* values, int32_t count) noexcept
{
    // The sum is taken in 64 bits so that it cannot overflow. With first = -2 and count = 5, begin
    // is 0, end is at most 3, and reading starts at values + 2.
    const int64_t begin = std::max<int64_t>(first, 0);
    const int64_t end = std::min<int64_t>(int64_t(first) + count, count_);
    std::atomic<double>* const slots = values_.get();
    if (!slots || begin >= end)
        return;
    // Four at a time: each store stays an atomic store of its own, which the
    // compiler neither merges nor unrolls, and a host reads every value after
    // a load.
    std::atomic<double>* const to = slots + begin;
    const double* const from = values + (begin - first);
    const int64_t n = end - begin;
    int64_t k = 0;
    for (; k + 4 <= n; k += 4)
    {
        to[k].store(from[k], std::memory_order_relaxed);
        to[k + 1].store(from[k + 1], std::memory_order_relaxed);
        to[k + 2].store(from[k + 2], std::memory_order_relaxed);
        to[k + 3].store(from[k + 3], std::memory_order_relaxed);
    }
    for (; k < n; ++k)
        to[k].store(from[k], std::memory_order_relaxed);
    anyKept_.store(true, std::memory_order_release);
}

void YParameterValueSlots::Forget(int32_t index) noexcept
{
    // The mark stays set, which costs ForgetAll at most one needless walk.
    if (std::atomic<double>* slot = Slot(index))
        slot->store(kNone, std::memory_order_relaxed);
}

void YParameterValueSlots::ForgetAll() noexcept
{
    // A value kept meanwhile sets the mark again after its slot, so it is
    // either forgotten below or marked for the next call.
    if (!anyKept_.exchange(false, std::memory_order_acq_rel))
        return;
    for (int32_t i = 0; values_ && i < count_; ++i)
        values_[size_t(i)].store(kNone, std::memory_order_relaxed);
}

bool YParameterValueSlots::Find(int32_t index, double& value) const noexcept
{
    const std::atomic<double>* slot = Slot(index);
    if (!slot)
        return false;
    // Loaded once, so the value tested is the value returned.
    const double kept = slot->load(std::memory_order_relaxed);
    if (std::isnan(kept))
        return false;
    value = kept;
    return true;
}

bool YHostEchoes::IsEcho(int32_t index, double value) noexcept
{
    double reported = 0.0;
    if (!reported_.Find(index, reported))
        return false;
    // The expectation stays after a match, so a repeated echo is recognised too. 0.1 returned in
    // single precision differs by about 1.5e-9 and passes.
    if (std::fabs(reported - value) <= kEchoTolerance)
        return true;
    reported_.Forget(index);
    return false;
}

bool YHostHeardValues::IsNews(int32_t index, double value) const noexcept
{
    double heard = 0.0;
    return !heard_.Find(index, heard) || heard != value;
}
