/*
 * Remembers the values an item's objects had when new, and later tells whether any moved or sets
 * the moved ones back. Each Add appends an object's values to fresh_ and also notes the cheapest
 * thing to compare: record fields, stored settings or the values themselves. AnyMoved and
 * RestoreFresh first ask whether all of that is unchanged bit for bit, and only otherwise read the
 * real values and compare them with a tolerance. The walks pair objects_ with fresh_ by position
 * alone, so both must grow together and in the same order.
 */
#include "plugin/adapter/YItemHostValues.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "plugin/adapter/ParameterBaseCustom.h"
#include "plugin/adapter/YStoredValueSource.h"
#include "plugin/core/YAutomationAdapter.h"
#include "plugin/core/YPluginParameterInfo.h"

namespace
{
// Closer than this is no move: what a store and a load of the value keep.
constexpr double kMoved = 1e-12;

// Values read per call, and the size of the stack buffers: an object of 150 values is read as 64,
// 64 and 22.
constexpr int32_t kBatch = 64;

bool Moved(double now, double fresh) noexcept
{
    // A difference that is not a number compares false, so a NaN on either side counts as not
    // moved.
    return std::fabs(now - fresh) > kMoved;
}

// The first of from .. count - 1 whose value moved; count when none did.
int32_t FirstMoved(const double* now, const double* fresh, int32_t from, int32_t count) noexcept
{
    while (from < count && !Moved(now[from], fresh[from]))
        ++from;
    return from;
}

// Bit for bit: a number equal but for its zero's sign may convert apart.
bool SameBits(double a, double b) noexcept
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool SameBits(const double* a, const double* b, int32_t count) noexcept
{
    return std::memcmp(a, b, size_t(count) * sizeof(double)) == 0;
}

// A single value directly, without the batch call's extra step.
void ReadValues(YAutomationAdapter& object, int32_t first, int32_t count, double* values)
{
    if (count == 1)
        values[0] = object.GetValue(first);
    else
        object.GetValues(first, count, values);
}
} // namespace

int32_t YItemHostValues::AddFresh(YAutomationAdapter& object)
{
    const int32_t count = object.GetValueCount();
    for (int32_t v = 0; v < count; ++v)
        fresh_.push_back(object.GetValue(v));
    // The count lets the later walks find where the next object's values begin in fresh_.
    objects_.push_back({&object, count});
    return count;
}

void YItemHostValues::Add(ParameterBaseCustom& object)
{
    // Taken before AddFresh appends, so it is the position of this object's first value.
    const int32_t offset = int32_t(fresh_.size());
    const int32_t count = AddFresh(object);
    const YPluginParameterInfo& record = object.Record();
    switch (object.GetRecordReading())
    {
    case YRecordReading::FloatFields:
        // Goes in at the end of the floats, ahead of the flags: with two floats and one flag held,
        // a third float lands at index 2 and the flag moves to 3. RecordsHeld relies on this
        // split.
        heldRecords_.insert(
            heldRecords_.begin() + heldFloats_,
            {&record, record.GetFloatValue(), record.asFloat.minimum, record.asFloat.maximum, record.curve});
        ++heldFloats_;
        return;
    case YRecordReading::Flag:
        // The three numbers are fillers; RecordsHeld compares only the flag for entries past the
        // floats.
        heldRecords_.push_back({&record, 0.0, 0.0, 0.0, record.GetBoolValue()});
        return;
    case YRecordReading::Other:
        break;
    }
    HoldValues(object, count, offset);
}

void YItemHostValues::Add(ParameterSpecialMainBase& object)
{
    const int32_t offset = int32_t(fresh_.size());
    const int32_t count = AddFresh(object);
    if (YStoredValueSource* source = object.GetStoredValueSource())
    {
        std::vector<double>& stored = Others().freshStored;
        const size_t from = stored.size();
        stored.resize(from + size_t(count));
        // The source may refuse. The room made for its copies is then taken back, since OthersHeld
        // walks freshStored without offsets and a gap would shift every later setting's copies.
        // The object is compared by its values instead.
        if (source->GetStoredValues(0, count, stored.data() + from))
        {
            Others().settings.push_back({source, count});
            return;
        }
        stored.resize(from);
    }
    HoldValues(object, count, offset);
}

void YItemHostValues::HoldValues(YAutomationAdapter& object, int32_t count, int32_t offset)
{
    // The offset is needed because only some objects are listed here, so their places in fresh_ do
    // not follow from one another.
    Others().values.push_back({&object, count, offset});
}

YItemHostValues::HeldOthers& YItemHostValues::Others()
{
    if (!others_)
        others_ = std::make_unique<HeldOthers>();
    return *others_;
}

void YItemHostValues::Fit()
{
    objects_.shrink_to_fit();
    fresh_.shrink_to_fit();
    heldRecords_.shrink_to_fit();
    if (others_)
    {
        others_->settings.shrink_to_fit();
        others_->freshStored.shrink_to_fit();
        others_->values.shrink_to_fit();
    }
}

bool YItemHostValues::RecordsHeld() const noexcept
{
    const HeldRecord* held = heldRecords_.data();
    const HeldRecord* const floatsEnd = held + heldFloats_;
    const HeldRecord* const end = held + heldRecords_.size();
    for (; held != floatsEnd; ++held)
    {
        const YPluginParameterInfo& record = *held->record;
        if (!SameBits(record.GetFloatValue(), held->value) || !SameBits(record.asFloat.minimum, held->minimum) ||
            !SameBits(record.asFloat.maximum, held->maximum) || record.curve != held->curveOrFlag)
            return false;
    }
    for (; held != end; ++held)
        if (held->record->GetBoolValue() != held->curveOrFlag)
            return false;
    return true;
}

bool YItemHostValues::OthersHeld() const
{
    // Uses others_ unchecked: AllHeld calls this only once it exists.
    double now[kBatch];
    const double* stored = others_->freshStored.data();
    for (const HeldSettings& held : others_->settings)
        for (int32_t first = 0; first < held.count; first += kBatch)
        {
            const int32_t count = std::min(kBatch, held.count - first);
            // A source that refuses now counts as not held, which merely sends the caller on to
            // compare the real values.
            if (!held.source->GetStoredValues(first, count, now) || !SameBits(now, stored, count))
                return false;
            stored += count;
        }
    for (const HeldValues& held : others_->values)
        for (int32_t first = 0; first < held.count; first += kBatch)
        {
            const int32_t count = std::min(kBatch, held.count - first);
            ReadValues(*held.object, first, count, now);
            if (!SameBits(now, fresh_.data() + held.offset + first, count))
                return false;
        }
    return true;
}

bool YItemHostValues::AnyMoved() const
{
    // A changed bit is not yet a move: a value gone from 0.5 to 0.5 + 1e-13 fails the first test,
    // but AnyValueMoved still finds it within the tolerance.
    return !AllHeld() && AnyValueMoved();
}

void YItemHostValues::RestoreFresh() const
{
    if (!AllHeld())
        RestoreMovedValues();
}

bool YItemHostValues::AnyValueMoved() const
{
    // An object's values are read a batch at a time: a shape's hundreds
    // then cost one lock and one call per batch, not per value.
    double now[kBatch];
    const double* fresh = fresh_.data();
    for (const Object& entry : objects_)
    {
        if (entry.count == 1) // most objects: one value, read directly
        {
            // The increment happens whether or not the value moved, keeping fresh in step with the
            // objects.
            if (Moved(entry.object->GetValue(0), *fresh++))
                return true;
            continue;
        }
        for (int32_t first = 0; first < entry.count; first += kBatch)
        {
            const int32_t count = std::min(kBatch, entry.count - first);
            ReadValues(*entry.object, first, count, now);
            if (FirstMoved(now, fresh, 0, count) < count)
                return true;
            fresh += count;
        }
    }
    return false;
}

void YItemHostValues::RestoreMovedValues() const
{
    double now[kBatch];
    const double* fresh = fresh_.data();
    for (const Object& entry : objects_)
    {
        YAutomationAdapter& object = *entry.object;
        if (entry.count == 1)
        {
            if (Moved(object.GetValue(0), *fresh))
                object.SetValue(0, true, *fresh);
            ++fresh;
            continue;
        }
        for (int32_t first = 0; first < entry.count; first += kBatch)
        {
            const int32_t count = std::min(kBatch, entry.count - first);
            ReadValues(object, first, count, now);
            // With four values of which the second moved, k is 1: value 1 is set, values 2 and 3
            // are read again into their own places in now, and the search goes on from 2. Without
            // the new reading, a value that the write itself moved would be judged by its old
            // number.
            for (int32_t k = FirstMoved(now, fresh, 0, count); k < count; k = FirstMoved(now, fresh, k + 1, count))
            {
                object.SetValue(first + k, true, fresh[k]);
                // A write may move the object's other values: the rest of
                // the batch is read again after it.
                if (k + 1 < count)
                    ReadValues(object, first + k + 1, count - k - 1, now + k + 1);
            }
            fresh += count;
        }
    }
}
