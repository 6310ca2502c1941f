#pragma once

#include <cstdint>

// One automatable value in the plug-in's ramp table: which adapter and value
// it is, whether it is interpolated across a block, and the ramp's state. All
// values are normalised (0..1). Built on the main thread with the automation
// map; the ramp fields are used on the audio thread under the processing lock.
struct YParameterRamp
{
    int32_t parameterIndex = 0; // position of the adapter in the plug-in's list
    int32_t valueIndex = 0;     // the value inside the adapter
    double lastValue = 0.0;
    double target = 0.0;
    double current = 0.0;
    double step = 0.0;
    bool interpolated = false;
    bool ramping = false;
};
