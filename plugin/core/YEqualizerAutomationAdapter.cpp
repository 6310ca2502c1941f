/*
 * Exposes an equalizer's band parameters as automatable values, handing names, texts and
 * conversions to the band parameter functions. Writing a parameter and redesigning the filters are
 * separate steps: a quiet SetValue only writes, so whoever uses it must call UpdateFilters
 * afterwards. Ramps and Randomize do this themselves.
 */
#include "plugin/core/YEqualizerAutomationAdapter.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/YEqualizerBandParameters.h"
#include "plugin/core/YAudioPlugin.h"

YEqualizerAutomationAdapter::YEqualizerAutomationAdapter(YEqualizerBase& equalizer) : equalizer_(equalizer)
{
    SetValueCount(YEqualizerBase::kParameterCount);
}

void YEqualizerAutomationAdapter::SetValue(int32_t v, bool quiet, double value)
{
    SetBandParameter(equalizer_, v, value);
    // A quiet write leaves the filters as they were, which lets Randomize change many values at
    // the cost of one redesign.
    if (quiet)
        return;
    equalizer_.UpdateFilters();
    if (YAudioPlugin* plugin = GetPlugin())
        plugin->NeedUpdateEditor(this);
}

double YEqualizerAutomationAdapter::GetValue(int32_t v)
{
    return GetBandParameter(equalizer_, v);
}

YString YEqualizerAutomationAdapter::GetName(int32_t v)
{
    return GetBandParameterName(v);
}

YString YEqualizerAutomationAdapter::GetValueName(int32_t v)
{
    return GetBandParameterText(equalizer_, v);
}

YString YEqualizerAutomationAdapter::GetValueNameFrom01(int32_t v, double value)
{
    return GetBandParameterTextFrom01(equalizer_, v, value);
}

double YEqualizerAutomationAdapter::ParseValueName(int32_t v, const YString& text)
{
    return ParseBandParameterText(v, text);
}

bool YEqualizerAutomationAdapter::IsInterpolated(int32_t v)
{
    return IsBandParameterInterpolated(v);
}

bool YEqualizerAutomationAdapter::IsValueRandomizable(int32_t v)
{
    return IsBandParameterRandomized(v);
}

void YEqualizerAutomationAdapter::SetAndRedesign(int32_t v, double value)
{
    SetBandParameter(equalizer_, v, value);
    equalizer_.UpdateFilters();
}

// The base version writes quietly, which would move the parameter without the filters following
// the ramp.
void YEqualizerAutomationAdapter::SetRampValue(int32_t v, double value)
{
    SetAndRedesign(v, value);
}

void YEqualizerAutomationAdapter::FinishRamp(int32_t v, double target)
{
    SetAndRedesign(v, target);
}

void YEqualizerAutomationAdapter::Randomize(double amount)
{
    YAutomationAdapter::Randomize(amount);
    // The base wrote each value quietly, so the filters are redesigned once here for all of them.
    equalizer_.UpdateFilters();
}

void YEqualizerAutomationAdapter::SendBandAutomation(int32_t band, int32_t first, int32_t last)
{
    // Returning before the loop without a plug-in leaves the record of sent values untouched.
    if (!GetPlugin() || band < 0 || band >= YEqualizerBase::kBandCount)
        return;
    auto& lastSent = equalizer_.LastSentValues();
    // The range is inclusive and cut to the band's own parameters, so it cannot run into the next
    // band.
    for (int32_t p = std::max(first, 0); p <= last && p < YEqualizerBase::kParametersPerBand; ++p)
    {
        // Values lie band after band: parameter 1 of band 2 is value 2 * kParametersPerBand + 1.
        const int32_t v = band * YEqualizerBase::kParametersPerBand + p;
        const double value = GetValue(v);
        // Comparing with the equalizer's record of sent values means a repeated call sends only
        // what has changed since.
        if (std::fabs(lastSent[size_t(v)] - value) < 1e-20)
            continue;
        lastSent[size_t(v)] = value;
        SendAutomationValue(v, value);
    }
}
