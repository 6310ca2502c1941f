#pragma once

#include "gui/graphs/YLineGraphVertical.h"

// A marker over a log10 frequency: 20 Hz at the left edge, 20 kHz at the
// right, three decades across. GUI thread only.
class YLineGraphVerticalLogFrequency final : public YLineGraphVertical
{
public:
    double ValueToPosition(double value) const override;
    double PositionToValue(double position) const override;
};
