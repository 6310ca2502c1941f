/*
 * Builds the label lists of level, frequency, percent and integer axes: each label pairs a text
 * with its position as a fraction of the axis. Percent and integer axes share one evenly spaced
 * helper, while the others work out their own positions. The constructors fill their list once;
 * SetRange and SetValues clear the old labels first, so they can be called again, and an unusable
 * range leaves the list empty.
 */
#include "gui/graphs/YAxisRendererLabels.h"

#include <cmath>

#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"
#include "framework/platform/LockGuard.h"
#include "gui/graphs/YGraphMapping.h"

namespace
{

constexpr double kTiny = 1e-20;

// Labels v = from, from + step, ... up to to, at (v - from) / (to - from).
void AddIntegerLabels(YAxisRendererList& renderer, int32_t from, int32_t to, int32_t step, const char* suffix)
{
    renderer.Clear();
    if (step < 1 || from >= to)
        return;
    // Subtracting as doubles keeps a range wider than int32_t from overflowing.
    const double range = double(to) - double(from);
    // The 64-bit counter can step past the largest int32_t, so the loop still ends when to lies
    // there.
    for (int64_t v = from; v <= to; v += step)
    {
        YString text = YString::FromInteger(v);
        text.Append(YString(suffix));
        renderer.AddLabel(text, (double(v) - from) / range);
    }
}

} // namespace

YAxisRendererVolumedB::YAxisRendererVolumedB(double topDecibels)
{
    SetOwnTicks(true);
    AddLabel(YTranslate(YString("silence")), 0.0);
    // With the top at 0 dB, -120 dB sits at 0.001, -12 dB at about 0.5 and 0 dB at 1. Labels count
    // up from -120, so the top has one only when it falls on a 6 dB step.
    for (int32_t d = -120; d <= topDecibels; d += 6)
        AddLabel(YStringFormatter(YString("{0} dB")).ArgInteger(d).GetText(), std::pow(10.0, (d - topDecibels) / 40.0));
}

YAxisRendererVolumedBValues::YAxisRendererVolumedBValues(int32_t step, const YString& unit, double from, double to)
{
    SetValues(step, unit, from, to);
}

void YAxisRendererVolumedBValues::SetValues(int32_t step, const YString& unit, double from, double to)
{
    // The lock is held from the clearing to the last label, so another holder of it does not meet
    // a half-filled list.
    LockGuard guard(GetLock());
    Clear();
    // The negated comparison also rejects a NaN bound.
    if (step < 1 || !(from < to - kTiny))
        return;
    int64_t x = RoundHalfUpInt(from);
    const int64_t h = RoundHalfUpInt(to);
    // From -25 with step 10 the remainder is 5, so labels start at -20 and pass through 0; from
    // -24 with step 6 nothing moves.
    if (x < 0 && h >= 0)
        x += (-x) % step; // onto a multiple of the step
    YString suffix;
    if (!unit.IsEmpty())
    {
        suffix = YString(" ");
        suffix.Append(unit);
    }
    for (; x <= h; x += step)
    {
        YString text = YString::FromInteger(x);
        text.Append(suffix);
        // Rounding can lift h above to: with to at 23.6, the label 24 is pinned to 1 instead of
        // landing past the end.
        AddLabel(text, x == h ? 1.0 : (double(x) - from) / (to - from));
    }
}

YAxisRendererFrequencyLog::YAxisRendererFrequencyLog(double lowLog10, double highLog10)
{
    SetOwnTicks(true);
    static constexpr double kFrequencies[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    static constexpr const char* kTexts[] = {"20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"};
    // Grid intervals between each frequency and the next.
    static constexpr int32_t kIntervals[] = {3, 5, 1, 3, 5, 1, 3, 5, 1};
    const double range = highLog10 - lowLog10;
    // A range of zero would divide by zero below, and the negated test stops a NaN too.
    if (!(std::fabs(range) >= kTiny))
        return;
    const auto inRange = [&](double log10f) { return lowLog10 - kTiny <= log10f && log10f <= highLog10 + kTiny; };
    for (size_t i = 0; i < std::size(kFrequencies); ++i)
    {
        const double f = kFrequencies[i];
        if (!inRange(std::log10(f)))
            continue;
        AxisLabel& label = AddLabel(YString(kTexts[i]), (std::log10(f) - lowLog10) / range);
        if (i + 1 == std::size(kFrequencies))
            continue;
        const double g = kFrequencies[i + 1];
        const int32_t n = kIntervals[i];
        for (int32_t k = 1; k < n; ++k)
        {
            // Grid lines are evenly spaced in Hz and only then taken to the log scale: three
            // intervals from 20 to 50 give 30 and 40, and a single interval gives none.
            const double tick = std::log10(f + (double(k) / n) * (g - f));
            if (inRange(tick)) // a grid line outside the axis would stray over its neighbours
                label.ExtraTicks.push_back((tick - lowLog10) / range);
        }
    }
}

void YAxisRendererPercents::SetRange(int32_t from, int32_t to, int32_t step)
{
    AddIntegerLabels(*this, from, to, step, "%");
}

void YAxisRendererIntegers::SetRange(int32_t from, int32_t to, int32_t step)
{
    AddIntegerLabels(*this, from, to, step, "");
}
