/*
 * Presents the equaliser's bands as one flat, numbered list of parameters with values normalised
 * to 0..1. Split turns an index into a band and a Field, which select the conversion: Get and Set
 * between a band's own units and the normalised value, Text and ParseBandParameterText for display
 * and input. The ranges are written out separately in Get, Set and the parser, so a change to one
 * must be made in all three. An index out of range yields 0, an empty string, false or no change.
 */
#include "framework/dsp/YEqualizerBandParameters.h"

#include <algorithm>
#include <cmath>

#include "framework/core/YStringFormatter.h"
#include "framework/core/YValueText.h"
#include "framework/dsp/YEqualizerFilterTypes.h"

namespace
{
// The order is the layout of the parameters within a band and must match kFieldNames; inserting a
// field in the middle renumbers the ones after it.
enum class Field
{
    Enable,
    Frequency,
    Gain,
    Q,
    Type,
    HarmonicsDepth,
    HarmonicsSemitones,
};

constexpr const char* kFieldNames[] = {"Enable ",    "Frequency ",          "Gain ", "Q ", "Type ",
                                       "Harmonics ", "Harmonics semitones "};
constexpr double kXSpan = YEqualizerBase::kMaxX - YEqualizerBase::kMinX;

// On failure band and field are left untouched, so callers must test the result first. Bands count
// from 0: with seven parameters per band, index 16 is band 2, field 2, the gain.
bool Split(int32_t index, int32_t& band, Field& field) noexcept
{
    if (index < 0 || index >= YEqualizerBase::kParameterCount)
        return false;
    band = index / YEqualizerBase::kParametersPerBand;
    field = Field(index % YEqualizerBase::kParametersPerBand);
    return true;
}

// floor(y), plus one from a fraction of 0.5 on.
int32_t Nearest(double y) noexcept
{
    // NaN is caught first because clamp would pass it on, and the limits keep the conversion
    // within int32_t. Halves go upwards: −2.5 gives −2, where std::round gives −3.
    return std::isnan(y) ? 0 : int32_t(std::clamp(std::floor(y + 0.5), -1e9, 1e9));
}

// Maps gain from −24..24 dB, depth from −1..1 and semitones from 1..48 onto 0..1; 6 dB gives 30 /
// 48 = 0.625. Nothing is clamped, so a band value outside its range gives a result outside 0..1.
double Get(const YEqualizerBase::BandPoint& band, Field field) noexcept
{
    switch (field)
    {
    case Field::Enable:
        return band.Enabled ? 1.0 : 0.0;
    case Field::Frequency:
        return (band.X - YEqualizerBase::kMinX) / kXSpan;
    case Field::Gain:
        return (band.Y + 24.0) / 48.0;
    case Field::Q:
        return band.width;
    case Field::Type:
        return double(band.type) / 8.0;
    case Field::HarmonicsDepth:
        return (band.harmonics.Depth + 1.0) / 2.0;
    case Field::HarmonicsSemitones:
        return (band.harmonics.Semitones - 1.0) / 47.0;
    }
    return 0.0;
}

// The inverse of Get. It expects x in 0..1, as the continuous fields are not limited here.
void Set(YEqualizerBase::BandPoint& band, Field field, double x) noexcept
{
    switch (field)
    {
    case Field::Enable:
        band.Enabled = x >= 0.5;
        break;
    case Field::Frequency:
        band.X = YEqualizerBase::kMinX + kXSpan * x;
        break;
    case Field::Gain:
        band.Y = 48.0 * x - 24.0;
        break;
    case Field::Q:
        band.width = x;
        break;
    case Field::Type:
        // Values between two types go to the nearest: 0.4 gives 3.2 and so type 3, 0.44 gives 3.52
        // and so type 4.
        band.type = std::clamp(Nearest(8.0 * x), 0, YEqualizerBase::kMaxBandType);
        break;
    case Field::HarmonicsDepth:
        band.harmonics.Depth = 2.0 * x - 1.0;
        break;
    case Field::HarmonicsSemitones:
        band.harmonics.Semitones = 47.0 * x + 1.0;
        break;
    }
}

YString Text(const YEqualizerBase::BandPoint& band, Field field)
{
    switch (field)
    {
    case Field::Enable:
        return YString(band.Enabled ? "On" : "Off");
    case Field::Frequency:
        // X is the base-10 logarithm of the frequency, so 3 stands for 1000 Hz.
        return FormatFrequency(std::pow(10.0, band.X));
    case Field::Gain:
        return YStringFormatter("{+0.2} dB").ArgDouble(band.Y).GetText();
    case Field::Q:
        return YString::FromDouble(YEqualizerBase::QFromWidth(band.width), 6);
    case Field::Type:
        return FormatFilterTypeName(band.type, 1, YString(" "));
    case Field::HarmonicsDepth:
        return FormatPercent(band.harmonics.Depth);
    case Field::HarmonicsSemitones:
        return YStringFormatter("{0.02}").ArgDouble(band.harmonics.Semitones).GetText();
    }
    return YString();
}

// NaN becomes 0, as from the logarithm of a negative frequency; the logarithm of 0 is minus
// infinity and ends at 0 as well.
double Clamp01(double x) noexcept
{
    return std::isnan(x) ? 0.0 : std::clamp(x, 0.0, 1.0);
}
} // namespace

double GetBandParameter(const YEqualizerBase& equalizer, int32_t index) noexcept
{
    int32_t band = 0;
    Field field = Field::Enable;
    return Split(index, band, field) ? Get(equalizer.GetBand(band), field) : 0.0;
}

// The caller provides room for kBandCount · kParametersPerBand values. Fields run fastest, so each
// value lands at the index that Split takes apart.
void GetBandParameters(const YEqualizerBase& equalizer, double* values) noexcept
{
    for (int32_t band = 0; band < YEqualizerBase::kBandCount; ++band)
        for (int32_t field = 0; field < YEqualizerBase::kParametersPerBand; ++field)
            *values++ = Get(equalizer.GetBand(band), Field(field));
}

void SetBandParameter(YEqualizerBase& equalizer, int32_t index, double value) noexcept
{
    int32_t band = 0;
    Field field = Field::Enable;
    if (Split(index, band, field))
        Set(equalizer.GetBand(band), field, value);
}

YString GetBandParameterName(int32_t index)
{
    int32_t band = 0;
    Field field = Field::Enable;
    if (!Split(index, band, field))
        return YString();
    // The number counts from 1 and appears twice: index 0 is named "Equalizer band 1 - Enable 1".
    const YString number = YString::FromInteger(band + 1);
    YString name("Equalizer band ");
    name.Append(number);
    name.Append(YString(" - "));
    name.Append(YString(kFieldNames[int32_t(field)]));
    name.Append(number);
    return name;
}

YString GetBandParameterText(const YEqualizerBase& equalizer, int32_t index)
{
    int32_t band = 0;
    Field field = Field::Enable;
    return Split(index, band, field) ? Text(equalizer.GetBand(band), field) : YString();
}

YString GetBandParameterTextFrom01(const YEqualizerBase& equalizer, int32_t index, double value)
{
    int32_t band = 0;
    Field field = Field::Enable;
    if (!Split(index, band, field))
        return YString();
    // Working on a copy shows the text a value would give, with Set's rounding of types, while the
    // equaliser stays unchanged.
    YEqualizerBase::BandPoint copy = equalizer.GetBand(band);
    Set(copy, field, value);
    return Text(copy, field);
}

double ParseBandParameterText(int32_t index, const YString& text)
{
    int32_t band = 0;
    Field field = Field::Enable;
    if (!Split(index, band, field))
        return 0.0;
    const double v = YString::ToDouble(text);
    switch (field)
    {
    case Field::Enable:
        return Clamp01(double(YString::ToInteger(text)));
    case Field::Frequency:
        return Clamp01((std::log10(v) - YEqualizerBase::kMinX) / kXSpan);
    case Field::Gain:
        // Typed text may lie outside the range and is limited: −12 gives 12 / 48 = 0.25, and 30
        // gives 1.
        return Clamp01((v + 24.0) / 48.0);
    case Field::Q:
        // The width is itself the normalised value, so no further scaling is needed.
        return YEqualizerBase::WidthFromQ(v);
    case Field::Type:
        return 0.0;
    case Field::HarmonicsDepth:
        // Depth is entered in percent: 50 becomes 0.5 and then 0.75.
        return Clamp01((v * 0.01 + 1.0) / 2.0);
    case Field::HarmonicsSemitones:
        return Clamp01((v - 1.0) / 47.0);
    }
    return 0.0;
}

// On/off and the filter type are discrete; gliding between two types would pass through the
// unrelated ones numbered between them.
bool IsBandParameterInterpolated(int32_t index) noexcept
{
    int32_t band = 0;
    Field field = Field::Enable;
    return Split(index, band, field) && field != Field::Enable && field != Field::Type;
}

// The on/off state, the type and both harmonics fields are excluded, so randomising by this test
// leaves them as they are.
bool IsBandParameterRandomized(int32_t index) noexcept
{
    int32_t band = 0;
    Field field = Field::Enable;
    return Split(index, band, field) && (field == Field::Frequency || field == Field::Gain || field == Field::Q);
}
