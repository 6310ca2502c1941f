/*
 * Turns a normalised position into an item index, clamped to the first and last item.
 */
#include "gui/control/YValueIndex.h"

#include <cmath>

#include "framework/values/YValue.h"

int32_t NormalizedValueToIndex(const YValue& value)
{
    const int32_t count = value.GetItemCount();
    if (count < 2)
        return 0;
    const double normalized = value.GetNormalized();
    // Negated so that NaN also ends here.
    if (!(normalized > 0.0))
        return 0;
    if (normalized >= 1.0)
        return count - 1;
    // Four items at 0.5 give x = 1.5, hence index 2.
    const double x = (count - 1) * normalized;
    const double whole = std::floor(x);
    return int32_t(whole) + (x - whole >= 0.5 ? 1 : 0);
}
