#include "plugin/adapter/YItemHostValues.h"

#include <cmath>

#include "plugin/core/YAutomationAdapter.h"

namespace
{
// Closer than this is no move: what a store and a load of the value keep.
constexpr double kMoved = 1e-12;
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
    size_t next = 0;
    for (const Object& entry : objects_)
        for (int32_t v = 0; v < entry.count; ++v)
            if (visit(*entry.object, v, fresh_[next++]))
                return true;
    return false;
}

bool YItemHostValues::AnyMoved() const
{
    return VisitValues([](YAutomationAdapter& object, int32_t v, double fresh)
                       { return std::fabs(object.GetValue(v) - fresh) > kMoved; });
}

void YItemHostValues::RestoreFresh() const
{
    VisitValues(
        [](YAutomationAdapter& object, int32_t v, double fresh)
        {
            if (std::fabs(object.GetValue(v) - fresh) > kMoved)
                object.SetValue(v, true, fresh);
            return false;
        });
}
