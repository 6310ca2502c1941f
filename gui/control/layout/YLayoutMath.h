#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Layout arithmetic runs in 64 bits and is brought back into 32 bits at the
// end, so that extreme sizes or ratios from a GUI description saturate
// instead of overflowing.
inline int32_t Saturate32(int64_t value) noexcept
{
    return int32_t(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// weight × amount / total, the product first, truncated toward zero; 0 when
// the total is not positive (ratios are meant to be 0 or positive).
inline int64_t ShareOf(int64_t weight, int64_t amount, int64_t total) noexcept
{
    return total > 0 ? weight * amount / total : 0;
}
