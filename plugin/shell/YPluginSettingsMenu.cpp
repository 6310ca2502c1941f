/*
 * Builds the settings menu and runs the command the user picks. Each row carries its command's
 * number as its id; the menu hands that id back, and one switch turns it into a call on the
 * toolbar, the plug-in or the window manager. The check marks are read from the current settings
 * each time the menu is built, so they need no updating while it is closed.
 */
#include "plugin/shell/YPluginSettingsMenu.h"

#include <vector>

#include "framework/core/YTranslation.h"
#include "gui/control/YStyle.h"
#include "gui/control/YWindowsCore.h"
#include "gui/widgets/GPUSettingsWindow.h"
#include "gui/widgets/YFailureBox.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/window/YWindows.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/shell/YPluginToolbar.h"

namespace
{
// The values serve as row ids, so they start at 1: the menu's callback ignores ids of 0 and below.
// The three mode commands must stay next to each other and in the order of YWindows::EditorMode,
// because ModeOf finds the mode by subtraction. The order of the rows in the menu does not depend
// on these numbers.
enum class SettingsCommand : int32_t
{
    GPUSettings = 1,
    StyleWizard,
    ResetStyle,
    MIDISettings,
    OptimalGain,
    Benchmark,
    SlidersMode,
    KnobsMode,
    ButtonsMode,
    KeyboardInput,
    PluginSettings,
    StyleConfiguration,
};

// The editor mode each mode command chooses.
YWindows::EditorMode ModeOf(SettingsCommand command)
{
    // SlidersMode is 7, so KnobsMode, 8, gives 8 - 7 = 1, the second mode. Another command would
    // give a number that is no mode, so call this for the three mode commands only.
    return YWindows::EditorMode(int32_t(command) - int32_t(SettingsCommand::SlidersMode));
}

const char* CheckIcon(bool on)
{
    return on ? "checkboxon" : "checkboxoff";
}

YPopupMenuRow Row(const char* text, SettingsCommand command, const char* icon = nullptr)
{
    YPopupMenuRow row;
    row.text = YTranslate(text);
    // A row without an icon gets -1, and the name is parsed only when there is one.
    row.icon = icon ? ParseStdIconName(icon) : -1;
    row.id = int32_t(command);
    return row;
}

void RunSettingsCommand(YPluginToolbar& toolbar, YTarovineStudiosAudioEffectPlugin& plugin, SettingsCommand command)
{
    // The manager may be null. Commands that work through it then do nothing, while those of the
    // toolbar and the plug-in still run.
    YWindows* manager = YWindows::GetInstance();
    switch (command)
    {
    case SettingsCommand::GPUSettings:
        if (manager)
            toolbar.KeepSettingsDialog(ShowGPUSettingsWindow(*manager, &toolbar));
        break;
    case SettingsCommand::StyleWizard:
        // The callback holds a plain copy of the manager pointer, so the manager must still exist
        // whenever the wizard calls back.
        if (manager)
            toolbar.KeepSettingsDialog(
                manager->ShowStyleWizard(&toolbar, 0, [manager] { manager->SaveStyleSettings(-1); }));
        break;
    case SettingsCommand::StyleConfiguration:
        // The running style's own window, with its colour-scheme presets;
        // what it changed is kept for the next start.
        if (manager && manager->GetStyle())
            toolbar.KeepSettingsDialog(manager->GetStyle()->Configure(&toolbar,
                                                                      [manager](bool changed)
                                                                      {
                                                                          if (changed)
                                                                              manager->SaveStyleSettings(-1);
                                                                      }));
        break;
    case SettingsCommand::ResetStyle:
        if (manager)
            manager->ResetStyleSettings(nullptr);
        break;
    case SettingsCommand::MIDISettings:
        toolbar.OpenMIDISettings();
        break;
    case SettingsCommand::PluginSettings:
        toolbar.OpenSettingsWindow();
        break;
    case SettingsCommand::OptimalGain:
        // The core's measurement with its progress window: the adapter's own
        // override only restarts a running measurement (randomisation's).
        plugin.YAudioPlugin::ComputeAGCGain();
        break;
    case SettingsCommand::Benchmark:
        plugin.RunBenchmark();
        break;
    case SettingsCommand::SlidersMode:
    case SettingsCommand::KnobsMode:
    case SettingsCommand::ButtonsMode:
        // The mode is set even without a manager; only keeping it for later needs one.
        YWindows::SetEditorMode(ModeOf(command));
        if (manager)
            manager->SaveStyleSettings(-1);
        break;
    case SettingsCommand::KeyboardInput:
    {
        // This must be a reference: the flip has to reach the shared settings, which
        // SaveGPUSettings then stores and the next menu reads for its check mark.
        YWindowsSettings& settings = GetWindowsSettings();
        settings.pluginKeyboardInput = !settings.pluginKeyboardInput;
        if (manager)
            manager->SaveGPUSettings();
        break;
    }
    }
}
} // namespace

std::unique_ptr<YOpenPopupMenu> ShowPluginSettingsMenu(YPluginToolbar& toolbar,
                                                       YTarovineStudiosAudioEffectPlugin& plugin)
{
    std::vector<YPopupMenuRow> rows{Row("GPU settings...", SettingsCommand::GPUSettings),
                                    Row("Style wizard...", SettingsCommand::StyleWizard),
                                    Row("Style configuration...", SettingsCommand::StyleConfiguration),
                                    Row("Reset style settings", SettingsCommand::ResetStyle),
                                    Row("Plug-in settings...", SettingsCommand::PluginSettings)};
    // The row appears only when the toolbar has a MIDI button.
    if (toolbar.GetMIDIButton())
        rows.push_back(Row("MIDI settings...", SettingsCommand::MIDISettings));
    // The kind of control the editors show values with, and whether the
    // editor takes keys from the host.
    const YWindows::EditorMode mode = YWindows::GetEditorMode();
    // The three mode rows act as one choice. All compare with the same mode value, so with knobs
    // chosen the knobs row shows "checkboxon" and the other two "checkboxoff".
    rows.push_back(
        Row("Editor mode: sliders", SettingsCommand::SlidersMode, CheckIcon(mode == YWindows::EditorMode::Sliders)));
    rows.push_back(
        Row("Editor mode: knobs", SettingsCommand::KnobsMode, CheckIcon(mode == YWindows::EditorMode::Knobs)));
    rows.push_back(
        Row("Editor mode: buttons", SettingsCommand::ButtonsMode, CheckIcon(mode == YWindows::EditorMode::Buttons)));
    rows.push_back(
        Row("Keyboard input", SettingsCommand::KeyboardInput, CheckIcon(GetWindowsSettings().pluginKeyboardInput)));
    rows.push_back(Row("Compute optimal output gain", SettingsCommand::OptimalGain));
    rows.push_back(Row("Benchmark", SettingsCommand::Benchmark));
    // The callback runs after this function has returned and holds references, so the toolbar and
    // the plug-in must both outlive the open menu. The local rows are not captured.
    return ShowPopupMenu(toolbar, rows,
                         [&toolbar, &plugin](int32_t id)
                         {
                             if (id > 0)
                                 RunShowingFailures(&toolbar,
                                                    [&] { RunSettingsCommand(toolbar, plugin, SettingsCommand(id)); });
                         });
}
