#include "plugin/product/SolvimbraEditor.h"

#include <atomic>

#include "framework/core/YException.h"
#include "framework/module/YModuleInstance.h"
#include "gui/graphs/YGraphXmlCreators.h"
#include "gui/graphs/editors/YGraphEditorsXmlCreators.h"
#include "gui/lists/YListXmlCreators.h"
#include "gui/lists/YMenuPresenters.h"
#include "gui/styleconfig/YStyleConfigurationExtensions.h"
#include "gui/styleconfig/YStyleWizard.h"
#include "gui/widgets/YWidgetXmlCreators.h"
#include "gui/window/YWindows.h"
#include "gui/window/x11/YPlatformWindowSystem.h"
#include "plugin/editors/YModulationButtons.h"
#include "plugin/editors/YMultiParameterButtons.h"
#include "plugin/editors/YPluginEditorSideImpl.h"
#include "plugin/presets/YDSPPresetManager.h"
#include "plugin/product/SolvimbraMetersPanel.h"
#include "plugin/product/SolvimbraPhaseScope.h"
#include "plugin/product/SolvimbraPresetsBar.h"
#include "plugin/shell/YPluginDocumentationWriter.h"
#include "plugin/shell/YPluginHelpDisplay.h"
#include "plugin/shell/YPluginSettingsWindow.h"
#include "plugin/shell/YPluginToolbar.h"
#include "presets/instances/YColorPresetManager.h"

namespace
{
// The module that runs the window system: the first product module made.
std::atomic<const SolvimbraEditorModule*> g_windowSystemModule{nullptr};

// The product's style settings are its own, and a user without any is
// offered the style wizard when the first editor opens.
void SwitchOnProductDefaults()
{
    YWindows::SetPerProductStyleSettings(true);
    YWindows::SetWizardOffered(true);
}

// The process's editor side, the product's services given on its first use.
YPluginEditorSideImpl& ProductEditorSide()
{
    return InstallPluginEditorSide(MakeSolvimbraEditorServices());
}
} // namespace

YEditorServices MakeSolvimbraEditorServices()
{
    YEditorServices services;
    services.windows.windowSystem = &CreatePlatformWindowSystem;
    services.windows.styleWizard = &OfferStyleWizardWindow;
    services.windows.styleExtensions = StyleConfigurationExtensions();
    services.windows.documentationWriter = []() -> std::unique_ptr<YDocumentationWriter>
    { return std::make_unique<YPluginDocumentationWriter>(); };
    services.windows.presets.colorPresets = &MakeColorPresets;
    services.windows.presets.adsrPresets = &FindADSRPresets;
    services.windows.presets.generatorPresets = &FindSignalGeneratorPresets;
    services.windows.widgets.xmlRows = {&RegisterWidgetXmlCreators, &RegisterListXmlCreators, &RegisterGraphXmlCreators,
                                        &RegisterGraphEditorsXmlCreators};
    services.windows.widgets.popupMenus = &GetListPopupMenuPresenter();
    services.windows.widgets.valueMenus = &GetListValueMenuPresenter();
    YStandardEditorSections& sections = services.sections;
    sections.presetBar = &BuildSolvimbraPresetsBar;
    sections.meters = &BuildSolvimbraMetersPanel;
    sections.modulationPanel = &BuildModulationButtons;
    sections.multiParameterPanel = &BuildMultiParameterButtons;
    sections.toolbar = &BuildPluginToolbar;
    sections.phaseScope = &BuildSolvimbraPhaseScope;
    sections.documentation = &DocumentPluginSettingsWindow;
    return services;
}

SolvimbraEditorModule::SolvimbraEditorModule()
{
    const SolvimbraEditorModule* none = nullptr;
    g_windowSystemModule.compare_exchange_strong(none, this);
}

// The last plug-in has gone with its editors: the window manager, its style
// (whose fonts hold faces of the module's font library) and the window
// system go with the module, and the next module starts them afresh. At exit
// they are left to the process, whose statics may already be gone.
SolvimbraEditorModule::~SolvimbraEditorModule()
{
    if (RunsWindowSystem() && !IsLibraryExiting())
        ProductEditorSide().Shutdown();
    const SolvimbraEditorModule* self = this;
    g_windowSystemModule.compare_exchange_strong(self, nullptr);
}

void SolvimbraEditorModule::Initialize()
{
    SwitchOnProductDefaults();
    SolvimbraModule::Initialize();
    YGuardedVoid("YWindowsModule::Initialize", [] { ProductEditorSide().StartHeartbeat(); });
}

bool SolvimbraEditorModule::RunsWindowSystem() const noexcept
{
    return g_windowSystemModule.load() == this;
}

std::unique_ptr<YModule> CreateProductModuleWithEditor()
{
    return std::make_unique<SolvimbraEditorModule>();
}

void InstallProductEditor() noexcept
{
    YGuardedVoid("InstallProductEditor",
                 []
                 {
                     ProductEditorSide();
                     InstallPluginHelpDisplay();
                 });
}
