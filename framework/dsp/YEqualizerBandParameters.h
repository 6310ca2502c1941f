#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "framework/dsp/YEqualizerBase.h"

// The equaliser's bands as 42 normalised values (0..1), seven per band:
// parameter i is field i mod 7 of band i / 7 (enable, frequency, gain, Q,
// type, harmonics depth, harmonic semitones). Automation and the band graph
// share this mapping. The equaliser's editing thread; an index outside 0..41
// reads as 0 and writes nothing.

double GetBandParameter(const YEqualizerBase& equalizer, int32_t index) noexcept;
// All 42 values at once, in parameter order (a set-up reads them all).
void GetBandParameters(const YEqualizerBase& equalizer, double* values) noexcept;
// Writes the band field the value gives; only the type is clamped (0..8).
void SetBandParameter(YEqualizerBase& equalizer, int32_t index, double value) noexcept;

// "Equalizer band 3 - Gain 3" for index 16.
YString GetBandParameterName(int32_t index);
// The text of the present value, and of the value x would give (the band
// stays as it is).
YString GetBandParameterText(const YEqualizerBase& equalizer, int32_t index);
YString GetBandParameterTextFrom01(const YEqualizerBase& equalizer, int32_t index, double value);
// The normalised value of a typed number, within 0..1 (a typed Q within
// 0.05..20 first); a type name is not read (0, Peak).
double ParseBandParameterText(int32_t index, const YString& text);

bool IsBandParameterInterpolated(int32_t index) noexcept;
bool IsBandParameterRandomized(int32_t index) noexcept;
