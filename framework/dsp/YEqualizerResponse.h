#pragma once

#include <complex>

#include "framework/dsp/YEqualizerSections.h"

// The magnitude response of a design of an equaliser's sections, for
// drawing its curve. Any thread; pure.

// n / d by Smith's method, which neither overflows nor underflows where the
// plain formula would. Throws "Complex division by zero." when the larger
// part of d, or the scaled denominator, is exactly 0.
std::complex<double> DivideComplex(std::complex<double> n, std::complex<double> d);

// The gain in dB at log10 of a frequency in Hz: the band sections' and each
// active pass cascade's magnitudes multiplied. 0 dB without any section.
double EqualizerResponseDecibels(const YEqualizerSections& sections, double sampleRate, double log10Hz);
