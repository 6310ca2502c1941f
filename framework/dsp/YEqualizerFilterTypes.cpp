/*
 * Answers questions about filter types from one constant table indexed by the type number: gain,
 * Q, slope and the name a user sees. Find checks the range for these lookups, and a type outside
 * the table gets a harmless default: no feature, or Peak as its name. Settings names go the other
 * way through separate name tables, where a name's position is its value.
 */
#include "framework/dsp/YEqualizerFilterTypes.h"

#include <iterator>

#include "framework/core/YEnumNameTable.h"
#include "framework/core/YStringFormatter.h"

namespace
{
struct TypeInfo
{
    const char* userName;
    int32_t slopeUnit; // 0: no slope
    bool hasGain;
    bool hasQ;
};

// Row order is the type number and must match kEqualizerFilterTypeNames. Two rows may share a user
// name and differ in slope, as types 3 and 5 do: "Low-pass" at 12 and at 6 dB/oct.
constexpr TypeInfo kTypes[] = {
    {"Peak", 0, true, true},        {"Low-shelf", 0, true, true},   {"High-shelf", 0, true, true},
    {"Low-pass", 12, false, true},  {"High-pass", 12, false, true}, {"Low-pass", 6, false, false},
    {"High-pass", 6, false, false}, {"Band-pass", 0, false, true},  {"Notch", 0, false, true},
    {"All-pass", 12, false, true},  {"All-pass", 6, false, false},
};
constexpr int32_t kTypeCount = int32_t(std::size(kTypes));
// Catches a type added to one table only; it cannot notice rows in a different order.
static_assert(kTypeCount == int32_t(std::size(kEqualizerFilterTypeNames)));

// The band types: the first nine names.
constexpr const char* kBandTypeNames[] = {"Peak",     "LowShelf",  "HighShelf", "LowPass", "HighPass",
                                          "LowPass6", "HighPass6", "BandPass",  "Notch"};

const TypeInfo* Find(int32_t type) noexcept
{
    return type >= 0 && type < kTypeCount ? &kTypes[type] : nullptr;
}
} // namespace

bool FilterTypeHasGain(int32_t type) noexcept
{
    const TypeInfo* info = Find(type);
    return info && info->hasGain;
}

bool FilterTypeHasQ(int32_t type) noexcept
{
    const TypeInfo* info = Find(type);
    return info && info->hasQ;
}

bool FilterTypeHasSlope(int32_t type) noexcept
{
    return FilterTypeSlopeUnit(type) != 0;
}

bool FilterTypeQAsPercent(int32_t) noexcept
{
    return false;
}

int32_t FilterTypeSlopeUnit(int32_t type) noexcept
{
    const TypeInfo* info = Find(type);
    return info ? info->slopeUnit : 0;
}

YString FilterTypeToName(int32_t type)
{
    // Types 9 and 10 share the name "AllPass", so the name alone does not lead back to the type.
    return YString(Find(type) ? kEqualizerFilterTypeNames[type] : kEqualizerFilterTypeNames[0]);
}

int32_t ParseFilterTypeName(const YString& name)
{
    // The table ends at Notch, so "AllPass" is unknown here and reads as 0, Peak.
    return GetEnumNameTable<kBandTypeNames>().Parse(name, 0);
}

int32_t ParseHighPassTypeName(const YString& name)
{
    // "HP 24" gives 2, its position. An unknown name gives 0, which is also "HP 6", so the caller
    // cannot tell them apart.
    return GetEnumNameTable<kHighPassSlopeNames>().Parse(name, 0);
}

int32_t ParseLowPassTypeName(const YString& name)
{
    return GetEnumNameTable<kLowPassSlopeNames>().Parse(name, 0);
}

YString FormatFilterTypeName(int32_t type, int32_t orderFactor, const YString& separator)
{
    const TypeInfo* info = Find(type);
    if (!info)
        info = &kTypes[0];
    // Without a slope the order factor and the separator are ignored.
    if (info->slopeUnit == 0)
        return YString(info->userName);
    // Arguments are numbered in the order they are added, so the separator is {2} although it is
    // printed second. Type 6 with factor 3 and a space gives "High-pass (18 dB/oct)".
    return YStringFormatter("{0}{2}({1} dB/oct)")
        .ArgString(YString(info->userName))
        .ArgInteger(int64_t(orderFactor) * info->slopeUnit)
        .ArgString(separator)
        .GetText();
}
