#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "plugin/core/ParameterMath.h"
#include "plugin/core/YPluginParameterInfo.h"

// How each plain kind maps its record's value to and from the normalised
// value 0..1 and to and from text; shared by the kinds over the effect's
// records and over the adapter's own. A record whose range is empty (maximum
// equal to minimum, an enumeration of one value) normalises to 0. Texts for a
// value other than the record's own are made on a copy of the record, so that
// its text callback can be used unchanged; the record never changes there.
// Any thread for the value rules; the texts allocate.

// Float records (type 1): x goes through the curve (0 linear, 1 square,
// 2 fourth power) onto minimum..maximum, without clamping.
namespace FloatKind
{
// Inline, with Store: modulators write their targets every piece.
inline double ValueAt(const YPluginParameterInfo& record, double x) noexcept
{
    const YPluginParameterInfo::FloatArea& area = record.asFloat;
    return area.minimum + (area.maximum - area.minimum) * FractionFromNormalized(x, record.curve);
}
// To the value unless the record is locked. A ramp running over the record
// never takes the write: the ramp lives in the override value.
inline void Store(YPluginParameterInfo& record, double x) noexcept
{
    if (record.GetLocked() == 0)
        record.SetFloatValue(ValueAt(record, x));
}
// The position of a value, through the curve's root. Inline: a host reads
// every value after a load.
inline double Normalize(const YPluginParameterInfo& record, double value) noexcept
{
    const double fraction = FractionOfRange(value, record.asFloat.minimum, record.asFloat.maximum);
    // The curves' roots have no value below the range.
    if (record.curve != 0 && !(fraction > 0.0))
        return 0.0;
    return NormalizedFromFraction(fraction, record.curve);
}
YString TextAt(const YPluginParameterInfo& record, double x);
double Parse(const YPluginParameterInfo& record, const YString& text);
} // namespace FloatKind

// Int records (type 2): x onto minimum..maximum, rounded half up and kept in
// the range.
namespace IntKind
{
int32_t ValueAt(const YPluginParameterInfo& record, double x) noexcept;
void Store(YPluginParameterInfo& record, double x) noexcept;
double Normalize(const YPluginParameterInfo& record, double value) noexcept;
YString Text(YPluginParameterInfo& record);
// maximum - minimum, one integer a step; 0 for an empty range.
int32_t StepCount(const YPluginParameterInfo& record) noexcept;
YString TextAt(const YPluginParameterInfo& record, double x);
double Parse(const YPluginParameterInfo& record, const YString& text);
} // namespace IntKind

// Enumeration records (type 3): x picks one of the count values.
namespace EnumKind
{
int32_t IndexAt(const YPluginParameterInfo& record, double x) noexcept;
double Normalize(const YPluginParameterInfo& record, int32_t index) noexcept;
// count - 1, one value a step; 0 for fewer than two values.
int32_t StepCount(const YPluginParameterInfo& record) noexcept;
YString Text(YPluginParameterInfo& record);
YString TextAt(const YPluginParameterInfo& record, double x);
// The value named by the text (case and accents ignored); 0 when none is.
double Parse(const YPluginParameterInfo& record, const YString& text);
} // namespace EnumKind

// Switches (bool records and group headers): on from 0.5 up.
namespace SwitchKind
{
inline bool IsOn(double x) noexcept
{
    return x >= 0.5;
}
inline double Value(bool on) noexcept
{
    return on ? 1.0 : 0.0;
}
YString Text(bool on);
} // namespace SwitchKind
