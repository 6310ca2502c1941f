/*
 * Translates between sync-length indices, their names and their tempo factors; indices out of
 * range count as 0.
 */
#include "framework/dsp/YTempoSync.h"

#include <cmath>

#include "framework/core/YEnumNameTable.h"
#include "framework/dsp/YDspEnumNames.h"

int32_t ParseSyncLengthName(const YString& text)
{
    return GetEnumNameTable<kSyncLengthNames>().Parse(text, 0);
}

const char* GetSyncLengthName(int32_t index) noexcept
{
    return index > 0 && index < kSyncLengthCount ? kSyncLengthNames[index] : kSyncLengthNames[0];
}

double GetSyncLengthFactor(int32_t index) noexcept
{
    if (index <= 0 || index >= kSyncLengthCount)
        return 0.0;
    // Two neighbouring indices share a power of two: 11 and 12 both give exponent 0, hence 1 and
    // 1.5.
    const double factor = std::ldexp(1.0, (index - 1) / 2 - 5);
    return index % 2 == 0 ? factor * 1.5 : factor;
}

static_assert(sizeof(kSyncLengthNames) / sizeof(kSyncLengthNames[0]) == kSyncLengthCount);
