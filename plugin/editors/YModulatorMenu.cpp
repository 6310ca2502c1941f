/*
 * Builds the modulator menu and runs its commands. ShowModulatorMenu hands each chosen row's
 * number to OnModulatorMenu, which runs the command and then renews the buttons and windows that
 * show modulators. Randomizing draws from the modulators' preset store and works under the plug-in
 * locks; the preset window and the message box are opened outside them.
 */
#include "plugin/editors/YModulatorMenu.h"

#include "framework/core/YTranslation.h"
#include "framework/module/YPresetStore.h"
#include "gui/control/YControl.h"
#include "gui/control/YControlLink.h"
#include "gui/widgets/YFailureBox.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YAllPluginLocks.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YModulatorRandomizer.h"
#include "plugin/presets/YModulatorPresetManager.h"
#include "plugin/presets/YModulatorSetPresetManager.h"

namespace
{
// The row's id is the command's number, which comes back to OnModulatorMenu when the row is
// chosen.
YPopupMenuRow Row(const char* text, const char* description, const char* icon, YModulatorMenuCommand command)
{
    YPopupMenuRow row;
    row.text = YTranslate(text);
    row.description = YTranslate(description);
    row.icon = ParseStdIconName(icon);
    row.id = int32_t(command);
    return row;
}

// The modulators' own presets, which random settings are drawn from (all
// modulators share the store); null without them.
YXMLItem* ModulatorPresetTree(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    if (adapter.GetModulatorCount() == 0)
        return nullptr;
    auto* manager = SettingsPresetsOf(adapter, 0);
    if (!manager)
        return nullptr;
    // The store is loaded before its root is handed out, so callers draw from loaded presets. The
    // tree stays with the manager; callers only borrow it.
    manager->GetPresets().LoadPresetStore();
    return &manager->GetPresets().GetStoreRoot();
}

// Random settings are drawn from two presets or more: with fewer the
// modulators get new targets only, and the user is told why.
void TellWhenNoPresetsToDrawFrom(YXMLItem* presetTree, YControl* parent)
{
    YPresetElementList presets;
    // Without a tree the list stays empty, so a missing store is reported just like one that holds
    // a single preset.
    if (presetTree)
        YPresetStore::CollectPresetElements(*presetTree, presets, false);
    if (presets.Count() >= 2)
        return;
    const YString text = YTranslate("There are no modulator presets to draw random settings from: the modulators got "
                                    "new targets only. Save some modulator presets first.");
    // The box does not block: the function returns while it is still open, so its handle is given
    // to KeepUntilAnswered instead of ending here.
    KeepUntilAnswered(
        ShowInformationBoxNoWait(YContent::FromText(text, YContentRecord::kClearedTextFormat), parent, YString()));
}

// The editor, the modulator buttons and the modulators' windows show the
// modulators anew.
void ShowModulatorsAnew(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    UpdateModulatorButtons(adapter);
    for (int32_t i = 0; i < adapter.GetModulatorCount(); ++i)
        if (YLFOEditor* editor = FindLFOEditor(adapter, i))
            editor->Actualise();
    // The main editor may not be open while modulator windows are; then there is no window to
    // update.
    if (YControl* window = MainEditorWindowOf(adapter))
        window->Update();
}

void OpenModulatorSetPresets(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    auto* sets = ModulatorSetPresetsOf(adapter);
    // Nothing opens until the set presets exist and have an owner.
    if (!sets || !sets->GetOwner())
        return;
    sets->GetPresets().OpenPresetWindow(MainEditorWindowOf(adapter), false);
}
} // namespace

std::vector<YPopupMenuRow> MakeModulatorMenuRows(const YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    // The order here is the order on screen and is independent of the ids: "Presets" comes last
    // but has number 0. The check icon is fixed when the rows are made, so they are made anew for
    // each showing.
    return {Row("Enable modulators", "Enables or disables the modulators.",
                adapter.AreModulatorsEnabled() ? "checkboxon" : "checkboxoff", YModulatorMenuCommand::EnableModulators),
            Row("Randomize", "Generates random settings for the modulators using full randomization.", "randomize",
                YModulatorMenuCommand::Randomize),
            Row("Randomize (only enabled)", "Generates random settings, but only for enabled modulators.", "randomize",
                YModulatorMenuCommand::RandomizeEnabled),
            Row("Presets", "Shows modulator presets.", "presets", YModulatorMenuCommand::Presets)};
}

std::unique_ptr<YOpenPopupMenu> ShowModulatorMenu(YControl& owner, YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    // A control without a root stands in as the window itself.
    YControl& window = owner.GetRoot() ? *owner.GetRoot() : owner;
    // The window may be gone when a row is chosen; the link then yields null where a plain pointer
    // would dangle. The adapter is captured by reference and must outlive the open menu.
    auto windowLink = std::make_shared<YControlLink>(&window);
    return ShowPopupMenu(window, MakeModulatorMenuRows(adapter),
                         [&adapter, windowLink](int32_t id) { OnModulatorMenu(adapter, id, windowLink->Get()); });
}

void OnModulatorMenu(YAudioEffectPluginToAudioPluginAdapter& adapter, int32_t command, YControl* parent)
{
    // A command that throws leaves the lambda before ShowModulatorsAnew, and the failure is shown
    // over the parent.
    RunShowingFailures(parent,
                       [&]
                       {
                           switch (YModulatorMenuCommand(command))
                           {
                           case YModulatorMenuCommand::Presets:
                               OpenModulatorSetPresets(adapter);
                               // Opening the window changes no modulator, so the refresh is
                               // skipped. A set loaded later renews the view through the panel's
                               // own handler.
                               return;
                           case YModulatorMenuCommand::Randomize:
                               RandomizeModulators(adapter, ModulatorPresetTree(adapter));
                               // Told after the draw, since the modulators have their new targets
                               // by then.
                               TellWhenNoPresetsToDrawFrom(ModulatorPresetTree(adapter), parent);
                               break;
                           case YModulatorMenuCommand::RandomizeEnabled:
                               RandomizeEnabledModulators(adapter);
                               TellWhenNoPresetsToDrawFrom(ModulatorPresetTree(adapter), parent);
                               break;
                           case YModulatorMenuCommand::EnableModulators:
                               ToggleModulatorsEnabled(adapter);
                               break;
                           // Numbers without a command, such as 1 or 4, end here without a
                           // refresh.
                           default:
                               return;
                           }
                           ShowModulatorsAnew(adapter);
                       });
}

void RandomizeEnabledModulators(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    // The tree is fetched before the locks are taken, so blocks are not held up while the store
    // loads.
    YXMLItem* presetTree = ModulatorPresetTree(adapter);
    {
        // New settings may allocate: no block runs on a half-drawn set.
        YAllPluginLocks locks(adapter);
        // Modulated parameters go back to their backed-up values while the old targets are still
        // known; the draw below brings new targets.
        RestoreActiveModulatorTargets(adapter);
        for (int32_t i = 0; i < adapter.GetModulatorCount(); ++i)
        {
            auto* lfo = LFOOf(adapter, i);
            // Disabled modulators, and indexes that yield no LFO, keep their settings.
            if (!lfo || !lfo->IsEnabled())
                continue;
            RandomizeModulator(*lfo, presetTree);
            // Set after the draw, so the modulator ends up enabled whatever the draw left. The
            // record and both flags are changed together under the locks.
            lfo->enabledLastPiece = true;
            lfo->enableRequest = true;
            lfo->enabledRecord.SetBoolValue(1);
        }
    }
    // Called once the locks' scope has ended and the whole set is drawn.
    adapter.RestartInterpolation();
}

void ToggleModulatorsEnabled(YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    // The new state is set before the targets are restored: in the other order, a block between
    // the two steps could modulate them again. Switching on has nothing to restore.
    const bool on = !adapter.AreModulatorsEnabled();
    adapter.SetModulatorsEnabled(on);
    if (!on)
        RestoreActiveModulatorTargets(adapter);
}
