#pragma once

#include "gui/lists/YParameterSelector.h"

class YAudioPlugin;

// The plug-in's automatable parameters as the parameter selector lists them.
// GUI thread.
class YPluginParameterSource final : public YParameterSource
{
public:
    explicit YPluginParameterSource(YAudioPlugin& plugin) noexcept : plugin_(plugin) {}

    int32_t GetParameterCount() override;
    YString GetParameterID(int32_t index) override;

private:
    YAudioPlugin& plugin_;
};

// LetUserSelectParameterNoWait over the plug-in's parameters.
std::unique_ptr<YNonBlockingDialog> LetUserSelectParameterNoWait(YAudioPlugin& plugin, YControl* parent,
                                                                 int32_t current,
                                                                 std::function<void(int32_t chosen)> onChosen);
