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
    for (int32_t v = 0; v < object.GetValueCount(); ++v)
        values_.push_back({&object, v, object.GetValue(v)});
}

bool YItemHostValues::AnyMoved() const
{
    for (const Value& value : values_)
        if (std::fabs(value.object->GetValue(value.v) - value.fresh) > kMoved)
            return true;
    return false;
}

void YItemHostValues::RestoreFresh() const
{
    for (const Value& value : values_)
        if (std::fabs(value.object->GetValue(value.v) - value.fresh) > kMoved)
            value.object->SetValue(value.v, true, value.fresh);
}
