/*
 * Places the ranges of two bar kinds: one takes its placement from the top-down bar and replaces
 * only the three-range colours, the other stretches one range between two values.
 */
#include "gui/meters/YMeterCrestAndIntervalBars.h"

void YMeters::YMeterCrest::SetBarValues(int32_t bar, double value, double held)
{
    // Runs first, so that the colours written below are the ones that remain.
    YMeterFromTop::SetBarValues(bar, value, held);
    if (bar < 0 || bar >= kMaxShownChannels || !threeColorRanges)
        return;
    const YStdColor colors[3] = {YStdColor::Shape, YStdColor::Green, YStdColor::Red};
    // Alpha 0: no own colour, the standard colour shows.
    const YColor standardColor(255, 255, 255, 0);
    for (YBarMeter::Range3Colors* range : {&bars3_[size_t(bar)], &holds3_[size_t(bar)]})
        for (int32_t i = 0; i < 3; ++i)
        {
            range->colorIndex[i] = colors[i];
            range->color[i] = standardColor;
        }
}

void YMeters::YMeterInterval::SetBarValues(int32_t bar, double value, double upper)
{
    if (bar < 0 || bar >= kMaxShownChannels)
        return;
    const size_t k = size_t(bar);
    if (twoColorRanges)
    {
        // Values 0.2 and 0.7 fill the bar from 0.2 to 0.7; the hold ranges are not touched.
        bars2_[k].SetFrom(value);
        bars2_[k].SetTo(upper);
    }
    if (threeColorRanges)
    {
        bars3_[k].SetFrom(value);
        bars3_[k].SetTo(upper);
    }
}
