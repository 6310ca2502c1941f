#pragma once

#include <cstdint>

#include "plugin/core/YPluginHost.h"

// The host of an audio effect: connects through the SetHost request and
// reaches the effect's tail size and editor refresh. Main thread.
class YAudioEffectPluginHost : public YPluginHost
{
public:
    using YPluginHost::YPluginHost;

    // Creates the effect through its interface function and hands it this
    // host; true (failure) when no effect answers.
    bool Connect() override;
    // The effect's tail in samples; −1 without an interface function.
    int32_t GetTailSize();
    void ProcessUpdate();
};
