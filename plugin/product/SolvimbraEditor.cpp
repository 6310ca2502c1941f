#include "plugin/product/SolvimbraEditor.h"

#include "effect/SolvimbraModule.h"
#include "effect/YWindowSystemModuleHooks.h"
#include "framework/core/YException.h"
#include "framework/dsp/YPhaseScopeFeed.h"
#include "framework/module/YModuleInstance.h"
#include "gui/meters/YAudioPhaseScope.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YModulationButtons.h"
#include "plugin/editors/YMultiParameterButtons.h"
#include "plugin/editors/YPluginEditorSideImpl.h"
#include "plugin/editors/YStandardEditorContents.h"
#include "plugin/product/SolvimbraMetersPanel.h"
#include "plugin/product/SolvimbraPresetsBar.h"
#include "plugin/shell/YPluginDocumentationWriter.h"
#include "plugin/shell/YPluginHelpDisplay.h"
#include "plugin/shell/YPluginSettingsWindow.h"
#include "plugin/shell/YPluginToolbar.h"

namespace
{
// The window-system part of the module's start-up: the GUI heartbeat.
void StartWindowSystemOfModule(YModule& /*module*/)
{
    YGuardedVoid("YWindowsModule::Initialize", [] { InstallPluginEditorSide().StartHeartbeat(); });
}

// The product's style settings are its own, and a user without any is
// offered the style wizard when the first editor opens.
void SwitchOnProductDefaults()
{
    YWindows::SetPerProductStyleSettings(true);
    YWindows::SetWizardOffered(true);
}

// The last plug-in has gone with its editors: the window manager, its style
// (whose fonts hold faces of the module's font library) and the window
// system go with the module, and the next module starts them afresh. At exit
// they are left to the process, whose statics may already be gone.
void StopWindowSystemOfModule(YModule& /*module*/)
{
    if (!IsLibraryExiting())
        InstallPluginEditorSide().Shutdown();
}
} // namespace

void InstallProductModuleWithEditor() noexcept
{
    YGuardedVoid("InstallProductModuleWithEditor",
                 []
                 {
                     InstallPluginEditorSide();
                     YWindowSystemModuleHooks hooks = GetWindowSystemModuleHooks();
                     hooks.switchOnProductDefaults = &SwitchOnProductDefaults;
                     hooks.initialize = &StartWindowSystemOfModule;
                     hooks.shutdown = &StopWindowSystemOfModule;
                     InstallWindowSystemModuleHooks(hooks);
                     YStandardEditorSections sections = GetStandardEditorSections();
                     sections.meters = &BuildSolvimbraMetersPanel;
                     sections.presetBar = &BuildSolvimbraPresetsBar;
                     sections.toolbar = &BuildPluginToolbar;
                     sections.documentation = &DocumentPluginSettingsWindow;
                     sections.modulationPanel = &BuildModulationButtons;
                     sections.multiParameterPanel = &BuildMultiParameterButtons;
                     SetStandardEditorSections(sections);
                     InstallPluginDocumentationWriter();
                     InstallPluginHelpDisplay();
                     SetPhaseScopeFactory(&CreatePhaseScope);
                 });
    InstallProductModule();
}
