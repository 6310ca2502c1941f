#include "plugin/product/SolvimbraPresetsBar.h"

#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "gui/control/YControl.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/presets/YMainPresetManager.h"
#include "plugin/shell/YPresetBatchTool.h"

namespace
{
constexpr int32_t kPresetsButtonWidth = 1; // the fixed width of 160
} // namespace

YControl* BuildSolvimbraPresetsBar(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YMainPresetManager* main = MainPresetsOf(adapter);
    if (!main || !main->GetAdapter())
        return nullptr;
    YMainPresetManager::Manager& presets = main->GetPresets();
    presets.SetOwner(main, presets.GetName(), &parent);
    // The buttons sit in the editor's own caption.
    parent.SetCaptionType(YCaptionType::Normal);
    YPresetManagerCaptionButton& button = [&]() -> YPresetManagerCaptionButton&
    {
        // The bar shows the current preset's name, which a state load on the
        // host's thread resets under the editor lock.
        YSettingsRead read(&adapter);
        return presets.BuildPresetsButtonBar(parent, kPresetsButtonWidth, false);
    }();
    YPresetBatchTool::Attach(button, presets, adapter);
    if (YModule* module = GetModuleInstance())
    {
        const YString help = module->LoadDocumentation("F_Presets");
        if (!help.IsEmpty())
            button.toolTip = help;
    }
    return nullptr; // nothing to place beside the panels
}
