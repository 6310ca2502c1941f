// The adapter's presets: a preset element carries the settings that slots
// and active presets carry.
#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YPresetNamePrompt.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YBlockScope.h"
#include "plugin/core/YSettingsAccess.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// Counts a preset operation of the calling thread for its whole duration;
// the count is that thread's alone.
class DepthGuard
{
public:
    DepthGuard(int32_t& depth, std::atomic<const void*>& thread) noexcept : depth_(depth), thread_(thread)
    {
        if (depth_++ == 0)
            thread_.store(YBlockScope::ThreadToken(), std::memory_order_relaxed);
    }
    ~DepthGuard()
    {
        if (--depth_ == 0)
            thread_.store(nullptr, std::memory_order_relaxed);
    }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int32_t& depth_;
    std::atomic<const void*>& thread_;
};
} // namespace

int32_t Adapter::GetPresetLoadDepth() const noexcept
{
    return presetThread_.load(std::memory_order_relaxed) == YBlockScope::ThreadToken() ? presetLoadDepth_ : 0;
}

YString Adapter::GetPresetName(YXMLItem& preset)
{
    if (preset.HasAttribute("name"))
        return preset.GetAttributeWithDefault("name", YString());
    return YTranslate("Unnamed preset");
}

bool Adapter::SavePreset(YXMLItem& preset, int32_t presetCount, bool quiet)
{
    if (!PromptNewPresetName(preset, presetCount, quiet))
        return false;
    DepthGuard depth(presetLoadDepth_, presetThread_);
    YGuardedVoid("Adapter::SavePreset", [&] { StoreSettings(YStoreContext{true, &preset}); });
    return true;
}

bool Adapter::LoadPreset(YXMLItem& preset)
{
    DepthGuard depth(presetLoadDepth_, presetThread_);
    settingsLoadFailed_.store(false, std::memory_order_relaxed);
    const bool ran = YGuarded("Adapter::LoadPreset", false,
                              [&]
                              {
                                  StoreSettings(YStoreContext{false, &preset});
                                  // What did load reaches the host even when a part failed.
                                  SendAllAutomation();
                                  return true;
                              });
    return ran && !settingsLoadFailed_.load(std::memory_order_relaxed);
}

bool Adapter::SelectProgramInFolder(int32_t program)
{
    // A state load on another thread may change these meanwhile.
    YString folder;
    {
        YSettingsRead read(this);
        if (!programChangeEnabled_)
            return false;
        folder = programChangeFolder_;
    }
    // A folder that takes no change leaves it to the caller (the slots).
    return mainPresets_ && mainPresets_->SelectPresetInFolder(folder, program);
}
