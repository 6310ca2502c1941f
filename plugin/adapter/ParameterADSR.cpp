/*
 * Translates between the stored settings of an ADSR and the 0..1 values, names and texts a host
 * sees. The index of a value selects its mapping, and the mapping selects the formula, so
 * GetMapping is the hinge between ToStored, ToNormalised, Text and Parse. Text takes a stored
 * setting while Parse returns a 0..1 value. Randomize bypasses the mappings and writes stored
 * settings directly.
 */
#include "plugin/adapter/ParameterADSR.h"

#include <cmath>

#include "framework/core/YRandomState.h"
#include "framework/core/YValueText.h"

namespace
{
using Mapping = YADSRValueLayout::Mapping;

const char* const kPlainNames[11] = {"Delay",     "Attack",       "Hold",        "Decay",         "Release", "Sustain",
                                     "Smoothing", "Attack shape", "Decay shape", "Release shape", "Reserved"};
const char* const kTremoloNames[19] = {"Delay",           "Attack", "Hold",    "Decay",        "Release",
                                       "Tremolo fade-in", nullptr,  "Sustain", "Smoothing",    "Hold level",
                                       "Tremolo",         nullptr,  nullptr,   "Attack shape", "Decay shape",
                                       "Release shape",   nullptr,  nullptr,   "Tremolo rate"};

// The next draw of the program-wide generator: 0..1, and the state it left.
double NextFraction(uint32_t& state) noexcept
{
    // The argument only carries the new state out; the draw does not depend on what it held.
    // Dividing by 32767 makes both 0 and 1 reachable.
    state = g_RandomState32.Next();
    return double(YRandomState32::Bits15(state)) / 32767.0;
}

bool NextSignBit() noexcept
{
    return ((g_RandomState32.Next() >> 16) & 1u) != 0;
}
} // namespace

YString YADSRValueLayout::GetName(int32_t sub) const
{
    if (sub < 0)
        return YString();
    if (kind_ == Kind::Plain)
        return sub < 11 ? YString(kPlainNames[sub]) : YString();
    // The bound is tested before the table is read, since values 19 and 20 lie past its end. They
    // and the null entries get a numbered name, such as "Reserved 6".
    if (sub < 19 && kTremoloNames[sub])
        return YString(kTremoloNames[sub]);
    YString name("Reserved ");
    name.Append(YString::FromInteger(sub));
    return name;
}

YADSRValueLayout::Mapping YADSRValueLayout::GetMapping(int32_t sub) const noexcept
{
    if (kind_ == Kind::Plain)
    {
        if (sub <= 4)
            return Mapping::Time;
        if (sub <= 6)
            return Mapping::Level;
        if (sub <= 9)
            return Mapping::Shape;
        return Mapping::Reserved;
    }
    // Reserved values take the mapping of the range they fall in, so value 6 converts as a time
    // and 19 and 20 as rates.
    if (sub <= 6)
        return Mapping::Time;
    if (sub <= 12)
        return Mapping::Level;
    if (sub <= 17)
        return Mapping::Shape;
    return Mapping::Rate;
}

double YADSRValueLayout::ToStored(Mapping mapping, double x) noexcept
{
    switch (mapping)
    {
    // x = 0.5 gives 10 * 0.0625 = 0.625 seconds; the fourth power leaves most of the travel to
    // short times.
    case Mapping::Time:
        return 10.0 * x * x * x * x;
    case Mapping::Shape:
        return 2.0 * x - 1.0;
    case Mapping::Rate:
        return -2.0 + 4.0 * x;
    default:
        return x;
    }
}

double YADSRValueLayout::ToNormalised(Mapping mapping, double v) noexcept
{
    switch (mapping)
    {
    // The inverse, 0.625 back to 0.5. Zero and negative times give 0, as the root of a negative
    // number would be NaN.
    case Mapping::Time:
        return v > 0.0 ? std::pow(v / 10.0, 0.25) : 0.0;
    case Mapping::Shape:
        return (v + 1.0) / 2.0;
    case Mapping::Rate:
        return (v + 2.0) / 4.0;
    default:
        return v;
    }
}

YString YADSRValueLayout::Text(int32_t sub, double stored) const
{
    switch (GetMapping(sub))
    {
    case Mapping::Time:
        return FormatMilliseconds(stored);
    case Mapping::Level:
        return IsDecibelLevel(sub) ? FormatDecibels(stored) : FormatPercent(stored);
    case Mapping::Shape:
        return FormatPercent(stored);
    case Mapping::Rate:
        return FormatFrequencyFromLog(stored);
    default:
        return YString::FromDouble(stored, 6);
    }
}

double YADSRValueLayout::Parse(int32_t sub, const YString& text) const
{
    const double t = YString::ToDouble(text);
    switch (GetMapping(sub))
    {
    // The text is in milliseconds: 625 becomes 0.625 seconds, then 0.5.
    case Mapping::Time:
        return t > 0.0 ? std::pow((t / 1000.0) / 10.0, 0.25) : 0.0;
    // For a decibel level, -20 gives 0.1; for a percentage, 10 gives the same.
    case Mapping::Level:
        return IsDecibelLevel(sub) ? std::pow(10.0, t / 20.0) : t / 100.0;
    case Mapping::Shape:
        return (t / 100.0 + 1.0) / 2.0;
    case Mapping::Rate:
        // A rate of zero or below has no logarithm: it reads as the lowest.
        return t > 0.0 ? (std::log10(t) + 2.0) / 4.0 : 0.0;
    default:
        return t;
    }
}

void YADSRValueLayout::Randomize(YADSR& adsr) const
{
    uint32_t state = 0;
    double r = NextFraction(state);
    // Squaring favours short times: r = 0.5 gives 0.025 seconds, not 0.05. The caller must run the
    // ADSR's Update afterwards.
    adsr.Attack = r * r * 0.1;
    r = NextFraction(state);
    adsr.Hold = r * r * 0.01;
    r = NextFraction(state);
    adsr.Decay = r * r * 0.1;
    r = NextFraction(state);
    adsr.Release = r * r * 10.0;
    adsr.Sustain = NextFraction(state);
    r = NextFraction(state);
    adsr.Smoothing = r * r;
    for (double* shape : {&adsr.AttackShape, &adsr.DecayShape, &adsr.ReleaseShape})
    {
        // The magnitude is drawn before the sign, so shapes gather around 0 within -1..1.
        r = NextFraction(state);
        *shape = NextSignBit() ? -r * r : r * r;
    }
    if (kind_ == Kind::Tremolo)
    {
        adsr.HoldLevel = 1.0;
        r = NextFraction(state);
        // About half of the draws switch the tremolo off.
        adsr.Tremolo = NextSignBit() ? 0.0 : r * r;
        // The rate is stored as log10 of Hz, so 0..1 means 1 to 10 Hz, a part of the layout's
        // range.
        adsr.TremoloRate = NextFraction(state);
    }
}
