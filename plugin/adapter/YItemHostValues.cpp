#include "plugin/adapter/YItemHostValues.h"

#include <algorithm>
#include <cmath>

#include "plugin/core/YAutomationAdapter.h"

namespace
{
// Closer than this is no move: what a store and a load of the value keep.
constexpr double kMoved = 1e-12;

constexpr int32_t kBatch = 64;

bool Moved(double now, double fresh) noexcept
{
    return std::fabs(now - fresh) > kMoved;
}

// The first of from .. count - 1 whose value moved; count when none did.
int32_t FirstMoved(const double* now, const double* fresh, int32_t from, int32_t count) noexcept
{
    while (from < count && !Moved(now[from], fresh[from]))
        ++from;
    return from;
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

void YItemHostValues::Add(YAutomationAdapter& object)
{
    const int32_t count = object.GetValueCount();
    for (int32_t v = 0; v < count; ++v)
        fresh_.push_back(object.GetValue(v));
    objects_.push_back({&object, count});
}

bool YItemHostValues::AnyMoved() const
{
    // An object's values are read a batch at a time: a shape's hundreds
    // then cost one lock and one call per batch, not per value.
    double now[kBatch];
    const double* fresh = fresh_.data();
    for (const Object& entry : objects_)
    {
        if (entry.count == 1) // most objects: one value, read directly
        {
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

void YItemHostValues::RestoreFresh() const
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
