#include "plugin/shell/YPresetBatchTool.h"

#include <memory>

#include "framework/core/YEventTarget.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlMessage.h"
#include "gui/widgets/YFailureBox.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/shell/YPresetBatchRun.h"
#include "presets/YPresetManagerCaptionButton.h"

namespace YPresetBatchTool
{
namespace
{
constexpr uint8_t kBatchModifiers = YModifier::Command | YModifier::Option | YModifier::Shift;

// The tool on one Presets button: the run going on, let go as soon as it
// ended, and the editor whose closing by the host ends it.
struct BatchState final : YEventTarget
{
    std::unique_ptr<YPresetBatchRun> run;
    const YControl* watchedEditor = nullptr;
};

// A host stops its loop while the editor is closed: the run (its window and
// its ticks) goes with the closing, not at a tick after the next opening.
void EndWithTheHostsClose(BatchState& state, YControl& window, YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    YAudioPluginEditor* owner = EditorOf(adapter);
    if (!owner || &owner->GetRoot() != &window || state.watchedEditor == &window)
        return;
    YAudioPluginEditor::Root& editor = owner->GetRoot();
    state.watchedEditor = &editor;
    editor.GetHostClosedEvent().AddHandler(&state, [&state](const YOnNotifyParams&) { state.run.reset(); });
}
} // namespace

bool IsBatchClick(uint8_t modifiers) noexcept
{
    return (modifiers & kBatchModifiers) == kBatchModifiers;
}

void Attach(YPresetManagerCaptionButton& button, YMainPresetManager::Manager& presets,
            YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    // The handler keeps the state, and the button keeps the handler.
    auto state = std::make_shared<BatchState>();
    button.clickEvent.AddHandler(&presets,
                                 [&presets, &adapter, state](const YOnItemParams<YCaptionButton*>& params)
                                 {
                                     YControl* holder = params.item ? params.item->GetOwner() : nullptr;
                                     if (!holder || !IsBatchClick(holder->GetModifierKeys()))
                                         return;
                                     if (state->run && state->run->IsRunning())
                                         return;
                                     YControl& window = *holder->GetRoot();
                                     EndWithTheHostsClose(*state, window, adapter);
                                     const std::weak_ptr<BatchState> weak = state;
                                     RunShowingFailures(&window,
                                                        [&]
                                                        {
                                                            state->run.reset();
                                                            state->run = std::make_unique<YPresetBatchRun>(
                                                                presets, window,
                                                                [weak, &window](int32_t, const YException* failure)
                                                                {
                                                                    if (failure)
                                                                        ShowFailureBox(*failure, &window);
                                                                    // Ended: nothing of it stays.
                                                                    if (const std::shared_ptr<BatchState> kept =
                                                                            weak.lock())
                                                                        kept->run.reset();
                                                                });
                                                        });
                                 });
}
} // namespace YPresetBatchTool
