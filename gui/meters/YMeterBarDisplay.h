#pragma once

#include <cstdint>

#include "gui/control/content/YGuiEnumerations.h"

// How the meter bars of a meters block show: their direction, their value
// texts and the fonts and room of their names and values. Read by the bars
// and axis columns as they make their controls (GUI thread).
struct YMeterBarDisplay
{
    bool horizontal = false;
    bool showValueText = true;
    bool showChannelValues = false;
    YStdFont nameFont = YStdFont::Bold;
    YStdFont valueFont = YStdFont::Normal;
    int32_t valueTextWidth = 40;
    int32_t horizontalNameSpace = 80;
    int32_t verticalNameSpace = 30;
};
