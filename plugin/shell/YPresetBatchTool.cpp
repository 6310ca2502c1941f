#include "plugin/shell/YPresetBatchTool.h"

#include <memory>

#include "framework/core/YTranslation.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlMessage.h"
#include "gui/widgets/YFailureBox.h"
#include "gui/widgets/YProgressWindow.h"
#include "presets/YPresetManagerCaptionButton.h"

namespace YPresetBatchTool
{
namespace
{
constexpr uint8_t kBatchModifiers = YModifier::Command | YModifier::Option | YModifier::Shift;
} // namespace

bool IsBatchClick(uint8_t modifiers) noexcept
{
    return (modifiers & kBatchModifiers) == kBatchModifiers;
}

int32_t Run(YMainPresetManager::Manager& presets, YControl& window)
{
    const int32_t count = presets.CountStepPresets();
    auto progress = std::make_unique<YProgressWindow>(YContent::FromText(YTranslate("Processing presets")), &window,
                                                      true, 1, YString(), 0.0, double(count), 0.0);
    progress->RepaintNow();
    int32_t rewritten = 0;
    for (int32_t index = 0; index < count; ++index)
    {
        progress->SetPosition(0, double(index));
        if (presets.ApplyStepPreset(&window, index) && presets.ReplaceCurrentPreset(&window, true))
            ++rewritten;
    }
    progress->SetPosition(0, double(count));
    return rewritten;
}

void Attach(YPresetManagerCaptionButton& button, YMainPresetManager::Manager& presets)
{
    button.clickEvent.AddHandler(&presets,
                                 [&presets](const YOnItemParams<YCaptionButton*>& params)
                                 {
                                     YControl* holder = params.item ? params.item->GetOwner() : nullptr;
                                     if (!holder || !IsBatchClick(holder->GetModifierKeys()))
                                         return;
                                     YControl& window = *holder->GetRoot();
                                     RunShowingFailures(&window, [&] { Run(presets, window); });
                                 });
}
} // namespace YPresetBatchTool
