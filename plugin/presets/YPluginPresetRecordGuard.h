#pragma once

#include <functional>
#include <utility>

#include "presets/YPresetRecordGuard.h"

class YAudioPlugin;

// The guard of a current-preset record the plug-in's settings carry, which a
// host's state load rewrites under the plug-in's locks: the preset layer
// reads it as a settings reader and changes it as a settings change
// (YSettingsAccess). The plug-in is looked up at each section, since an
// owner may meet it only after the manager exists; none takes nothing. GUI
// thread.
class YPluginPresetRecordGuard final : public YPresetRecordGuard
{
public:
    explicit YPluginPresetRecordGuard(std::function<YAudioPlugin*()> plugin) : plugin_(std::move(plugin)) {}

    void Read(const std::function<void()>& section) override;
    void Change(const std::function<void()>& section) override;

private:
    std::function<YAudioPlugin*()> plugin_;
};
