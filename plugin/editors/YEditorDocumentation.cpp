/*
 * Documents an editor as a series of pages and, from a timer, saves its screenshot or starts the
 * generator. DocumentEditMode runs the pages in a fixed order: the caller's windows, the edit
 * screen, the preset selector, then the secondary editor windows. State changed on the way is put
 * back by destructors of local structs, so a page that throws still leaves the editor as it was
 * before.
 */
#include "plugin/editors/YEditorDocumentation.h"

#include "framework/core/YException.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "gui/control/YControl.h"
#include "gui/control/YDocumentation.h"
#include "gui/control/YWindowsCore.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/editors/YAdapterObjects.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/presets/YMainPresetManager.h"
#include "presets/YPresetWindow.h"

namespace
{
// Set while the step runs: the pages it documents reach the root again.
bool g_documentingEditMode = false;

YString DocumentationText(const char* key)
{
    YModule* module = GetModuleInstance();
    return module ? module->LoadDocumentation(key) : YString();
}

// The edit screen with its own help, then the screen of before with the
// editor's own help (without the active presets' part the main page had).
void DocumentEditScreen(YAudioEffectPluginToAudioPluginAdapter& adapter, YControl& root, YDocumentationContext& context)
{
    // Both values are read before anything changes, because the restore below needs the state of
    // before.
    const bool wasEditMode = adapter.IsEditMode();
    const YString help = root.GetHelp();
    struct Restore
    {
        YAudioEffectPluginToAudioPluginAdapter& adapter;
        YControl& root;
        bool editMode;
        // Refers to the local above, which is declared earlier and so outlives this struct.
        const YString& help;
        // Runs on a normal return and on a throw. SetHelp comes first so that it cannot overwrite
        // what RestoreDocumentedHelp puts back, and the mode is set before ActualiseEditMode,
        // which applies it.
        ~Restore()
        {
            root.SetHelp(help);
            adapter.RestoreDocumentedHelp();
            adapter.SetDocumentingEditScreen(false);
            adapter.SetEditMode(editMode);
            adapter.ActualiseEditMode();
        }
    } restore{adapter, root, wasEditMode, help};
    adapter.SetEditMode(true);
    adapter.ActualiseEditMode();
    root.SetHelp(DocumentationText("F_EditMode"));
    adapter.SetDocumentingEditScreen(true);
    root.GenerateDocScreenshot(context, "Edit mode", -1);
}

void DocumentPresetSelector(YAudioEffectPluginToAudioPluginAdapter& adapter, YControl& root,
                            YDocumentationContext& context)
{
    // A plug-in without main presets gets no such page, and the pass goes on.
    auto* main = MainPresetsOf(adapter);
    if (!main)
        return;
    YPresetWindow window(main->GetPresets(), main->GetPresets());
    window.SetOwnerWindow(&root);
    window.GenerateDoc(context, "Preset selector", -1);
}
} // namespace

void DocumentEditMode(YAudioEffectPluginToAudioPluginAdapter& adapter, YControl& editorRoot,
                      YDocumentationContext& context, YPluginWindowsDocumenter documentPluginWindows)
{
    if (!GetWindowsSettings().documentationMode || g_documentingEditMode)
        return;
    g_documentingEditMode = true;
    struct EndOfStep
    {
        YAudioEffectPluginToAudioPluginAdapter& adapter;
        ~EndOfStep()
        {
            // The next run's main page takes the editor's help afresh.
            adapter.ForgetDocumentedHelp();
            g_documentingEditMode = false;
        }
    } end{adapter};
    if (documentPluginWindows)
        documentPluginWindows(adapter, editorRoot, context);
    if (adapter.AreActivePresetsEnabled())
        DocumentEditScreen(adapter, editorRoot, context);
    DocumentPresetSelector(adapter, editorRoot, context);
    GenerateEditorWindowsDoc(adapter, context);
}

bool YDocumentationScreenshotTimer::StartWhenAsked() noexcept
{
    const YWindowsSettings& settings = GetWindowsSettings();
    // Documentation mode alone is not enough: with both requests off the timer stays stopped and
    // the result is false.
    if (!settings.documentationMode || !(settings.generateScreenshots || settings.generateDocumentation))
        return false;
    Start(kSettleMs);
    return true;
}

void YDocumentationScreenshotTimer::OnTimer()
{
    // Stopped before the work, so the timer fires once even when the work fails or takes longer
    // than the interval.
    Stop();
    YGuardedVoid("YGenerateScreenshotsDocumentationTimer",
                 [&]
                 {
                     // The settings are read again here, so a request changed during the 1000 ms
                     // wait counts as it stands now.
                     const YWindowsSettings& settings = GetWindowsSettings();
                     if (settings.generateScreenshots)
                         SaveWindowScreenshot(root_);
                     if (settings.generateDocumentation)
                         GenerateDocumentation(root_);
                 });
}
