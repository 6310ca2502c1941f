#pragma once

#include "plugin/core/YAudioPlugin.h"

// Raises the plug-in's suspension counter for its lifetime, so that values a
// format adapter sends to the host do not come back as automation echoes.
class YAutomationSuspension
{
public:
    explicit YAutomationSuspension(YAudioPlugin& plugin) noexcept : plugin_(plugin) { plugin_.SuspendAutomation(); }
    ~YAutomationSuspension() { plugin_.ResumeAutomation(); }
    YAutomationSuspension(const YAutomationSuspension&) = delete;
    YAutomationSuspension& operator=(const YAutomationSuspension&) = delete;

private:
    YAudioPlugin& plugin_;
};
