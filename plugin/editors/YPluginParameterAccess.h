#pragma once

#include "gui/widgets/YParameterValue.h"

class YAudioPlugin;

// A value control's access to one of the plug-in's parameters by its global
// index: the control shows the parameter's position, and the user's change
// sets the parameter and tells the host inside the host's edit gesture,
// which the user's drag begins and ends. GUI thread only.
class YPluginParameterAccess final : public YParameterAccess
{
public:
    YPluginParameterAccess(YAudioPlugin& plugin, int32_t index) noexcept : plugin_(plugin), index_(index) {}

    double Read() override;
    void Write(double position) override;
    void BeginChange() override;
    void EndChange() override;
    YString Describe(double position) override;
    double Parse(const YString& text) override;
    int32_t GetStepCount() override;
    double GetDefault() override;

private:
    YAudioPlugin& plugin_;
    int32_t index_;
};
