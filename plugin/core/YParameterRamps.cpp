/*
 * Glides interpolated values from where the last block left them to their present values. In a
 * block, Prepare reads the targets and starts the ramps, Advance moves them after each piece and
 * Finish lands them; Follow only moves the starts along. Prepare lists the moving records in
 * ramping_, which Advance and Finish walk, so these three need the same adapter list. The flags
 * idle_ and startsAtTargets_ let Prepare and Follow return early, and a noted change or a failure
 * makes the values be worked out again.
 */
#include "plugin/core/YParameterRamps.h"

#include <bit>
#include <cmath>

namespace
{
// Value changes up to this move without a ramp.
constexpr double kRampThreshold = 1e-5;

// Comparing bits lets an unchanged NaN count as unmoved, where == would report a move at every
// block.
bool SameBits(double a, double b) noexcept
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
} // namespace

bool YParameterRamps::IsValid(const YParameterRamp& ramp, const Adapters& adapters) noexcept
{
    return ramp.parameterIndex >= 0 && size_t(ramp.parameterIndex) < adapters.size();
}

void YParameterRamps::Build(const Adapters& adapters, int32_t valueCount)
{
    Clear();
    // Counted ahead so that the records are reserved in one go.
    size_t interpolatedCount = 0;
    for (const YAutomationAdapterEntry& adapter : adapters)
        for (int32_t v = 0; v < adapter->GetValueCount(); ++v)
            interpolatedCount += adapter->IsInterpolated(v) ? 1 : 0;
    if (interpolatedCount == 0)
        return;
    records_.reserve(interpolatedCount);
    interpolated_.reserve(interpolatedCount);

    // Records for the interpolated values alone: the others never ramp.
    int32_t k = 0;
    // k numbers the values across all adapters, interpolated or not: after an adapter with three
    // values, the next one's value 1 is k = 4.
    for (size_t position = 0; position < adapters.size(); ++position)
    {
        YAutomationAdapter& adapter = *adapters[position];
        std::vector<int32_t>& tracked = adapter.GetRampTracking() == YRampTracking::Announced ? announced_ : polled_;
        for (int32_t v = 0; v < adapter.GetValueCount() && k < valueCount; ++v, ++k)
        {
            if (!adapter.IsInterpolated(v))
                continue;
            YParameterRamp& ramp = records_.emplace_back();
            ramp.parameterIndex = int32_t(position);
            ramp.valueIndex = v;
            ramp.interpolated = true;
            interpolated_.push_back(k);
            tracked.push_back(int32_t(records_.size() - 1));
            ramp.lastValue = adapter.GetValue(v);
            ramp.target = ramp.lastValue;
        }
    }
    // Room for every record, so that push_back in Prepare never allocates inside a block.
    ramping_.reserve(records_.size());
}

void YParameterRamps::Clear() noexcept
{
    for (std::vector<int32_t>* list : {&interpolated_, &polled_, &announced_, &ramping_})
    {
        list->clear();
        list->shrink_to_fit();
    }
    records_.clear();
    records_.shrink_to_fit();
    Unsettle();
}

// Takes away both early returns, so the next Prepare or Follow reads every valid record and works
// it out again.
void YParameterRamps::Unsettle() noexcept
{
    NoteSettingsChange();
    idle_ = false;
    startsAtTargets_ = false;
}

bool YParameterRamps::RefreshTargets(const Adapters& adapters)
{
    // Taken before the reads, so a change noted while they run stays for the next call.
    const bool reread = settingsChanged_.exchange(false, std::memory_order_relaxed);
    bool moved = false;
    auto read = [&](int32_t k)
    {
        YParameterRamp& ramp = records_[size_t(k)];
        if (!IsValid(ramp, adapters))
            return;
        const double value = adapters[size_t(ramp.parameterIndex)]->GetValue(ramp.valueIndex);
        moved = moved || !SameBits(value, ramp.target);
        ramp.target = value;
    };
    try
    {
        for (int32_t k : polled_)
            read(k);
        if (reread)
            for (int32_t k : announced_)
                read(k);
    }
    catch (...)
    {
        // The flag was already taken above; without setting it again, announced values not yet
        // read would keep old targets.
        Unsettle();
        throw;
    }
    // After a noted change everything is worked out again, as if every value
    // had moved.
    return moved || reread;
}

void YParameterRamps::Capture(const Adapters& adapters)
{
    // Every value is read here, the announced ones too.
    settingsChanged_.store(false, std::memory_order_relaxed);
    idle_ = false;
    for (YParameterRamp& ramp : records_)
    {
        if (!IsValid(ramp, adapters))
            continue;
        ramp.lastValue = adapters[size_t(ramp.parameterIndex)]->GetValue(ramp.valueIndex);
        ramp.target = ramp.lastValue;
    }
    startsAtTargets_ = true;
}

bool YParameterRamps::Prepare(const Adapters& adapters, int32_t count)
{
    const bool moved = RefreshTargets(adapters);
    if (!moved && idle_)
        return false; // the same targets, and nothing ramped: nothing starts
    idle_ = false;
    startsAtTargets_ = false;
    bool anyRamping = false;
    for (YParameterRamp& ramp : records_)
    {
        // Holds the whole distance for now; it is divided by count only for records that ramp.
        // From 0.2 to 0.6 over 4 samples, 0.4 becomes 0.1 per sample.
        ramp.current.step = ramp.target - ramp.lastValue;
        ramp.ramping = std::fabs(ramp.current.step) > kRampThreshold;
        anyRamping = anyRamping || ramp.ramping;
    }
    // lastValue stays as it was, so small moves add up: three of 4e-6 each make 1.2e-5, and the
    // third passes the threshold.
    if (!anyRamping || count < 2)
    {
        idle_ = !anyRamping;
        return false;
    }
    ramping_.clear();
    try
    {
        for (size_t k = 0; k < records_.size(); ++k)
        {
            YParameterRamp& ramp = records_[k];
            if (!IsValid(ramp, adapters))
                continue;
            if (!ramp.ramping)
            {
                // Beside a ramping value, a move within the threshold is taken over at once.
                ramp.lastValue = ramp.target;
                continue;
            }
            ramp.current.step /= count;
            ramp.current.start = ramp.lastValue;
            ramping_.push_back(int32_t(k));
            YAutomationAdapter& adapter = *adapters[size_t(ramp.parameterIndex)];
            // The adapter already holds the target, so it is switched to interpolating and then
            // put back to the ramp's start.
            adapter.SetInterpolating(ramp.valueIndex, true);
            adapter.SetRampValue(ramp.valueIndex, ramp.current.start);
        }
    }
    catch (...)
    {
        Unsettle();
        throw;
    }
    return true;
}

void YParameterRamps::Advance(const Adapters& adapters, int32_t count)
{
    // No validity check is needed: Prepare lists only records whose adapter exists.
    for (int32_t k : ramping_)
    {
        YParameterRamp& ramp = records_[size_t(k)];
        ramp.current.AdvanceBy(count);
        adapters[size_t(ramp.parameterIndex)]->SetRampValue(ramp.valueIndex, ramp.current.start);
    }
}

void YParameterRamps::Finish(const Adapters& adapters)
{
    for (YParameterRamp& ramp : records_)
        ramp.lastValue = ramp.target;
    try
    {
        for (int32_t k : ramping_)
        {
            YParameterRamp& ramp = records_[size_t(k)];
            YAutomationAdapter& adapter = *adapters[size_t(ramp.parameterIndex)];
            // Interpolation ends first, then the adapter gets the exact target in place of the sum
            // of the steps, which may be off by rounding.
            adapter.SetInterpolating(ramp.valueIndex, false);
            adapter.FinishRamp(ramp.valueIndex, ramp.target);
            ramp.ramping = false;
        }
    }
    catch (...)
    {
        ramping_.clear();
        Unsettle();
        throw;
    }
    ramping_.clear();
    idle_ = true;
    startsAtTargets_ = true;
}

void YParameterRamps::Follow(const Adapters& adapters)
{
    const bool moved = RefreshTargets(adapters);
    // Both conditions are needed: after a Prepare that started nothing, a start may still lag
    // behind an unmoved target.
    if (!moved && startsAtTargets_)
        return;
    for (YParameterRamp& ramp : records_)
    {
        if (IsValid(ramp, adapters))
            ramp.lastValue = ramp.target;
    }
    startsAtTargets_ = true;
    idle_ = false;
}
