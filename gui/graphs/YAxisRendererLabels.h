#pragma once

#include <cstdint>

#include "framework/core/YString.h"
#include "gui/graphs/YAxisRendererList.h"

// The label builders of the list renderer. Each fills its labels when built
// or when its range is set. GUI thread.

// A level axis laid out on the square root of the amplitude: "silence" at 0,
// then every 6 dB from -120 dB up to the top at 10^((d - top) / 40).
class YAxisRendererVolumedB final : public YAxisRendererList
{
public:
    explicit YAxisRendererVolumedB(double topDecibels = 0.0);
};

// Integer labels with a unit every step from one value to another, on
// multiples of the step when the range spans 0; the top value sits at the end.
class YAxisRendererVolumedBValues final : public YAxisRendererList
{
public:
    YAxisRendererVolumedBValues(int32_t step, const YString& unit, double from, double to);

    // A step below 1 or an empty range gives no labels.
    void SetValues(int32_t step, const YString& unit, double from, double to);
};

// A logarithmic frequency axis between two decimal logarithms of Hz: the
// round frequencies from 20 Hz to 20 kHz that lie in the range, with grid
// ticks between them.
class YAxisRendererFrequencyLog final : public YAxisRendererList
{
public:
    YAxisRendererFrequencyLog(double lowLog10, double highLog10);
};

// Whole percents from one value to another in steps.
class YAxisRendererPercents final : public YAxisRendererList
{
public:
    YAxisRendererPercents() = default;
    // A step below 1 or from not below to gives no labels.
    void SetRange(int32_t from, int32_t to, int32_t step);
};

// Integers from one value to another in steps.
class YAxisRendererIntegers final : public YAxisRendererList
{
public:
    YAxisRendererIntegers() = default;
    // A step below 1 or from not below to gives no labels.
    void SetRange(int32_t from, int32_t to, int32_t step);
};
