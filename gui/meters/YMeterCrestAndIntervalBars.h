#pragma once

#include "gui/meters/YMeterBar.h"

// The crest bar: grows down from the top like the gain-reduction bar, in
// the shape colour, green in the target band and red beyond it. GUI thread.
class YMeters::YMeterCrest : public YMeters::YMeterFromTop
{
public:
    using YMeterFromTop::YMeterFromTop;
    void SetBarValues(int32_t bar, double value, double held) override;
};

// A bar that spans an interval: from the source's value (the lower bound)
// to its second value (the upper bound), without a hold mark. GUI thread.
class YMeters::YMeterInterval : public YMeters::YMeterClassic
{
public:
    using YMeterClassic::YMeterClassic;
    void SetBarValues(int32_t bar, double value, double upper) override;
};
