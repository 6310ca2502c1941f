/*
 * Converts normalised positions to number and enumeration values and back, and makes or parses the
 * texts for them. A text for a given position comes from writing the converted value to a local
 * copy and asking that copy for its text. A parsed value goes through the kind's own Normalize, so
 * typed text and stored values share one scale. A record's text callback comes first in the int
 * and enumeration texts and in the parsers; format, name list and plain number conversion are used
 * only without it.
 */
#include "plugin/adapter/ParameterKindRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/core/YStringFormatter.h"
#include "plugin/adapter/CopyParameterInfo.h"
#include "plugin/core/ParameterMath.h"
#include "plugin/core/YPluginParameterInfo.h"

namespace
{
// index / (count - 1), or 0 when there is only one value.
double FractionOfCount(int32_t index, int32_t count) noexcept
{
    return count > 1 ? double(index) / double(count - 1) : 0.0;
}

// Runs the record's text callback on a copy of it, prepared by prepare, with
// the input text (empty: show); returns the copy's text and lets read take
// what the callback parsed into the copy.
template <class Prepare, class Read>
YString CallOnCopy(const YPluginParameterInfo& record, const YString& input, Prepare prepare, Read read)
{
    YPluginParameterInfo copy;
    CopyParameterInfo(copy, record);
    prepare(copy);
    YString result;
    // Called without a null test, so callers check record.textCallback first. prepare must run
    // before this and read after it.
    record.textCallback(result, copy, input);
    read(copy);
    return result;
}

auto Unchanged = [](YPluginParameterInfo&) {};
} // namespace

// --- Float --------------------------------------------------------------------

YString FloatKind::TextAt(const YPluginParameterInfo& record, double x)
{
    YPluginParameterInfo copy;
    CopyParameterInfo(copy, record);
    copy.SetFloatValue(ValueAt(record, x));
    return copy.GetFloatText();
}

double FloatKind::Parse(const YPluginParameterInfo& record, const YString& text)
{
    double value = 0.0;
    // The callback writes the parsed number into the copy, from where it is read back before the
    // copy goes away.
    if (record.textCallback)
        CallOnCopy(record, text, Unchanged, [&](YPluginParameterInfo& copy) { value = copy.GetFloatValue(); });
    else
        value = YString::ToDouble(text);
    return Normalize(record, value);
}

// --- Int ----------------------------------------------------------------------

int32_t IntKind::ValueAt(const YPluginParameterInfo& record, double x) noexcept
{
    const YPluginParameterInfo::IntArea& area = record.asInt;
    // Widening maximum first keeps the subtraction from overflowing int32. For 0..10, x = 0.25
    // gives 2.5 and so 3. A NaN fails the >= test below and becomes the minimum.
    double value = RoundHalfUp(area.minimum + (double(area.maximum) - area.minimum) * x);
    // An effect sizes its work by such values (a band count): keep them valid.
    if (!(value >= area.minimum))
        value = area.minimum;
    if (value > area.maximum)
        value = area.maximum;
    // The cast is defined because the value now lies within int32 bounds.
    return int32_t(value);
}

void IntKind::Store(YPluginParameterInfo& record, double x) noexcept
{
    record.SetIntValue(ValueAt(record, x));
}

double IntKind::Normalize(const YPluginParameterInfo& record, double value) noexcept
{
    // Rounding is not undone: in 0..10 a stored 3 reads back as 0.3, even if it was written with x
    // = 0.25.
    return FractionOfRange(value, record.asInt.minimum, record.asInt.maximum);
}

int32_t IntKind::StepCount(const YPluginParameterInfo& record) noexcept
{
    // 64 bits, since a range over all of int32 has 4294967295 steps; the result is then capped at
    // INT32_MAX.
    const int64_t steps = int64_t(record.asInt.maximum) - int64_t(record.asInt.minimum);
    return steps > 0 ? int32_t(std::min<int64_t>(steps, INT32_MAX)) : 0;
}

YString IntKind::Text(YPluginParameterInfo& record)
{
    if (record.textCallback)
    {
        YString result;
        return record.textCallback(result, record, YString());
    }
    if (!record.format.IsEmpty())
        return YStringFormatter(record.format).ArgInteger(record.GetIntValue()).GetText();
    return YString::FromInteger(record.GetIntValue());
}

YString IntKind::TextAt(const YPluginParameterInfo& record, double x)
{
    YPluginParameterInfo copy;
    CopyParameterInfo(copy, record);
    copy.SetIntValue(ValueAt(record, x));
    return Text(copy);
}

double IntKind::Parse(const YPluginParameterInfo& record, const YString& text)
{
    double value = 0.0;
    if (record.textCallback)
        CallOnCopy(record, text, Unchanged, [&](YPluginParameterInfo& copy) { value = copy.GetIntValue(); });
    else
        value = double(YString::ToInteger(text));
    return Normalize(record, value);
}

// --- Enumeration --------------------------------------------------------------

int32_t EnumKind::IndexAt(const YPluginParameterInfo& record, double x) noexcept
{
    const int32_t count = record.asEnum.count;
    // Gives each value an equal share of 0..1. With four values, x = 0.24 gives 0.46 and index 0,
    // while x = 0.25 gives 0.5 and index 1. Normalize's 1/3 gives 0.83 and returns to index 1.
    const double index = RoundHalfUp(count * x - 0.5);
    if (!(index > 0.0))
        return 0;
    // x = 1 with four values rounds to 4 and is held at 3. Comparing as double before the cast
    // keeps a huge x from overflowing.
    return index >= count - 1 ? (count > 0 ? count - 1 : 0) : int32_t(index);
}

double EnumKind::Normalize(const YPluginParameterInfo& record, int32_t index) noexcept
{
    return FractionOfCount(index, record.asEnum.count);
}

int32_t EnumKind::StepCount(const YPluginParameterInfo& record) noexcept
{
    return record.asEnum.count > 1 ? record.asEnum.count - 1 : 0;
}

YString EnumKind::Text(YPluginParameterInfo& record)
{
    if (record.textCallback)
    {
        YString result;
        return record.textCallback(result, record, YString());
    }
    return record.GetEnumName(record.GetEnumIndex());
}

YString EnumKind::TextAt(const YPluginParameterInfo& record, double x)
{
    YPluginParameterInfo copy;
    CopyParameterInfo(copy, record);
    copy.SetEnumIndex(IndexAt(record, x));
    return Text(copy);
}

double EnumKind::Parse(const YPluginParameterInfo& record, const YString& text)
{
    if (record.textCallback)
    {
        int32_t index = 0;
        CallOnCopy(record, text, Unchanged, [&](YPluginParameterInfo& copy) { index = copy.GetEnumIndex(); });
        return Normalize(record, index);
    }
    // When two values share a name, the lower index wins. No match returns 0.0, which is also the
    // position of the first value.
    for (int32_t i = 0; i < record.asEnum.count; ++i)
        if (record.GetEnumName(i).Equals(text))
            return Normalize(record, i);
    return 0.0;
}

// --- Switches -----------------------------------------------------------------

YString SwitchKind::Text(bool on)
{
    return YString(on ? "On" : "Off");
}
