#pragma once

#include "framework/values/YValueNumber.h"

// A pitch factor shown with its sign and two decimals ("+1.00").
class YValuePitch final : public YValueDouble
{
public:
    YValuePitch(const YValueLink<double>& link, double min, double max) : YValueDouble(link, min, max)
    {
        format_ = "{0;+.02}";
    }
};
