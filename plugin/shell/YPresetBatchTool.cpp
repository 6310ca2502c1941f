#include "plugin/shell/YPresetBatchTool.h"

#include <memory>

#include "gui/control/YControl.h"
#include "gui/control/YControlMessage.h"
#include "gui/widgets/YFailureBox.h"
#include "plugin/shell/YPresetBatchRun.h"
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

void Attach(YPresetManagerCaptionButton& button, YMainPresetManager::Manager& presets)
{
    // The handler keeps the run, and the button keeps the handler.
    auto run = std::make_shared<std::unique_ptr<YPresetBatchRun>>();
    button.clickEvent.AddHandler(&presets,
                                 [&presets, run](const YOnItemParams<YCaptionButton*>& params)
                                 {
                                     YControl* holder = params.item ? params.item->GetOwner() : nullptr;
                                     if (!holder || !IsBatchClick(holder->GetModifierKeys()))
                                         return;
                                     if (*run && (*run)->IsRunning())
                                         return;
                                     YControl& window = *holder->GetRoot();
                                     RunShowingFailures(&window,
                                                        [&]
                                                        {
                                                            run->reset();
                                                            *run = std::make_unique<YPresetBatchRun>(
                                                                presets, window,
                                                                [&window](int32_t, const YException* failure)
                                                                {
                                                                    if (failure)
                                                                        ShowFailureBox(*failure, &window);
                                                                });
                                                        });
                                 });
}
} // namespace YPresetBatchTool
