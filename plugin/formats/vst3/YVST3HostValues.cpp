#include "plugin/formats/vst3/YVST3HostValues.h"

#include <cmath>
#include <limits>

#include "plugin/formats/vst3/YVST3Conversions.h"

namespace
{
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
} // namespace

YVST3HostValues::YVST3HostValues(int32_t count)
    : count_(count > 0 ? count : 0), values_(std::make_unique<std::atomic<double>[]>(size_t(count_) + 1))
{
    ForgetAll();
}

std::atomic<double>* YVST3HostValues::Slot(Steinberg::Vst::ParamID id) const noexcept
{
    if (!values_)
        return nullptr;
    if (id == YVST3::kBypassId)
        return &values_[size_t(count_)];
    return id < Steinberg::Vst::ParamID(count_) ? &values_[size_t(id)] : nullptr;
}

bool YVST3HostValues::Keep(Steinberg::Vst::ParamID id, double value) noexcept
{
    std::atomic<double>* slot = Slot(id);
    if (!slot)
        return false;
    slot->store(value, std::memory_order_relaxed);
    return true;
}

void YVST3HostValues::Forget(Steinberg::Vst::ParamID id) noexcept
{
    if (std::atomic<double>* slot = Slot(id))
        slot->store(kNone, std::memory_order_relaxed);
}

void YVST3HostValues::ForgetAll() noexcept
{
    for (int32_t i = 0; values_ && i <= count_; ++i)
        values_[size_t(i)].store(kNone, std::memory_order_relaxed);
}

bool YVST3HostValues::Find(Steinberg::Vst::ParamID id, double& value) const noexcept
{
    const std::atomic<double>* slot = Slot(id);
    if (!slot)
        return false;
    const double kept = slot->load(std::memory_order_relaxed);
    if (std::isnan(kept))
        return false;
    value = kept;
    return true;
}
