#include "plugin/shell/YPluginSettingsMenu.h"

#include <vector>

#include "framework/core/YTranslation.h"
#include "gui/widgets/GPUSettingsWindow.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/window/YWindows.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/shell/YPluginToolbar.h"

namespace
{
enum class SettingsCommand : int32_t
{
    GPUSettings = 1,
    StyleWizard,
    ResetStyle,
    MIDISettings,
    OptimalGain,
    Benchmark,
};

YPopupMenuRow Row(const char* text, SettingsCommand command, const char* icon = nullptr)
{
    YPopupMenuRow row;
    row.text = YTranslate(text);
    row.icon = icon ? ParseStdIconName(icon) : -1;
    row.id = int32_t(command);
    return row;
}

void RunSettingsCommand(YPluginToolbar& toolbar, YTarovineStudiosAudioEffectPlugin& plugin, SettingsCommand command)
{
    YWindows* manager = YWindows::GetInstance();
    switch (command)
    {
    case SettingsCommand::GPUSettings:
        if (manager)
            GPUSettingsWindow(*manager, &toolbar);
        break;
    case SettingsCommand::StyleWizard:
        if (manager && manager->RunStyleWizard(&toolbar, 0))
            manager->SaveStyleSettings(-1);
        break;
    case SettingsCommand::ResetStyle:
        if (manager)
            manager->ResetStyleSettings(nullptr);
        break;
    case SettingsCommand::MIDISettings:
        toolbar.OpenMIDISettings();
        break;
    case SettingsCommand::OptimalGain:
        plugin.ComputeAGCGain();
        break;
    case SettingsCommand::Benchmark:
        plugin.RunBenchmark();
        break;
    }
}
} // namespace

std::unique_ptr<YOpenPopupMenu> ShowPluginSettingsMenu(YPluginToolbar& toolbar,
                                                       YTarovineStudiosAudioEffectPlugin& plugin)
{
    std::vector<YPopupMenuRow> rows{Row("GPU settings...", SettingsCommand::GPUSettings),
                                    Row("Style wizard...", SettingsCommand::StyleWizard),
                                    Row("Reset style settings", SettingsCommand::ResetStyle)};
    if (toolbar.GetMIDIButton())
        rows.push_back(Row("MIDI settings...", SettingsCommand::MIDISettings));
    rows.push_back(Row("Compute optimal output gain", SettingsCommand::OptimalGain));
    rows.push_back(Row("Benchmark", SettingsCommand::Benchmark));
    return ShowPopupMenu(toolbar, rows,
                         [&toolbar, &plugin](int32_t id)
                         {
                             if (id > 0)
                                 toolbar.ShowingFailures([&]
                                                         { RunSettingsCommand(toolbar, plugin, SettingsCommand(id)); });
                         });
}
