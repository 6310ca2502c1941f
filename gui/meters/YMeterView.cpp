#include "gui/meters/YMeterView.h"

namespace
{
// Line width 1 with the custom fill.
constexpr uint16_t kThinLineStyle = 17;
} // namespace

void YMeterViewSaturation::ConfigureParts(Source& source, Meter& meter, TimeGraph& /*timeGraph*/)
{
    source.SetFloor(1.0f);
    meter.bandBound1 = 0.25;
    meter.bandBound2 = 0.5;
}

void YMeterViewGainReduction::ConfigureParts(Source& source, Meter& meter, TimeGraph& timeGraph)
{
    timeGraph.SetDrawingStyle(kThinLineStyle);
    source.SetFloor(1.0f);
    meter.bandBound1 = 0.25;
    meter.bandBound2 = 0.5;
}

void YMeterViewGain::ConfigureParts(Source& source, Meter& meter, TimeGraph& /*timeGraph*/)
{
    source.SetRange(low_, high_);
    source.SetFloor(float((0.0 - low_) / (high_ - low_)));
    meter.threeColorRanges = true;
}

void YMeterViewStereo::ConfigureParts(Source& /*source*/, Meter& meter, TimeGraph& /*timeGraph*/)
{
    meter.twoColorRanges = false;
    meter.threeColorRanges = true;
    meter.bandBound1 = 0.5;
    meter.bandBound2 = 0.75;
}

bool YMeterViewStereo::OnMenuCommand(int32_t id)
{
    if (id != kPrefilteringCommand)
        return false;
    if (Source* source = GetSource())
        source->SetPrefiltering(!source->GetPrefiltering());
    return true;
}
