#include "plugin/adapter/YItemHostValues.h"

#include <algorithm>
#include <cmath>

#include "plugin/core/YAutomationAdapter.h"

namespace
{
// Closer than this is no move: what a store and a load of the value keep.
constexpr double kMoved = 1e-12;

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

template <class Visitor>
bool YItemHostValues::VisitValues(Visitor&& visit) const
{
    // An object's values are read a batch at a time: a shape's hundreds
    // then cost one lock and one call per batch, not per value.
    constexpr int32_t kBatch = 64;
    double now[kBatch];
    size_t next = 0;
    for (const Object& entry : objects_)
    {
        if (entry.count == 1) // most objects: one value, read directly
        {
            if (visit(*entry.object, 0, entry.object->GetValue(0), fresh_[next++]) == Visit::Stop)
                return true;
            continue;
        }
        for (int32_t first = 0; first < entry.count; first += kBatch)
        {
            const int32_t count = std::min(kBatch, entry.count - first);
            ReadValues(*entry.object, first, count, now);
            for (int32_t k = 0; k < count; ++k)
            {
                const Visit step = visit(*entry.object, first + k, now[k], fresh_[next++]);
                if (step == Visit::Stop)
                    return true;
                // A write may move the object's other values: the rest of
                // the batch is read again after it.
                if (step == Visit::Wrote && k + 1 < count)
                    ReadValues(*entry.object, first + k + 1, count - k - 1, now + k + 1);
            }
        }
    }
    return false;
}

bool YItemHostValues::AnyMoved() const
{
    return VisitValues([](YAutomationAdapter&, int32_t, double now, double fresh)
                       { return std::fabs(now - fresh) > kMoved ? Visit::Stop : Visit::Next; });
}

void YItemHostValues::RestoreFresh() const
{
    VisitValues(
        [](YAutomationAdapter& object, int32_t v, double now, double fresh)
        {
            if (!(std::fabs(now - fresh) > kMoved))
                return Visit::Next;
            object.SetValue(v, true, fresh);
            return Visit::Wrote;
        });
}
