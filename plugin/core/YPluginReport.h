#pragma once

#include <cstdint>

#include "framework/core/YObject.h"

// A sink through which an effect reports gain or detector levels to the
// plug-in layer, which supplies the implementation. Audio thread.
class YPluginReport : public YObject
{
public:
    virtual void Report(int32_t channel, float* samples, int32_t count) = 0;
    virtual void ReportAll(float** samplesPerChannel, int32_t count, int32_t channels) = 0;
};
