#pragma once

#include "gui/control/content/YTimer.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YControl;
struct YDocumentationContext;

// The main editor's own documentation step, which the documentation
// generator's walk reaches through the editor's root. In documentation mode
// (the window manager's "Doc" setting) it documents the edit screen under
// "Edit mode" (only for a plug-in with active presets; the screen shown
// before comes back afterwards, with the editor's help as it was before the
// main page added the active presets' to it), the main presets' window
// under "Preset selector", and then the secondary editor windows
// (GenerateEditorWindowsDoc), after the plug-in's own windows (the
// documenter, when given: the sections' documentation step). The pages it
// documents walk the root again; those inner walks do nothing. Failures
// reach the generator. GUI thread.
using YPluginWindowsDocumenter = void (*)(YAudioEffectPluginToAudioPluginAdapter& adapter, YControl& editorRoot,
                                          YDocumentationContext& context);
void DocumentEditMode(YAudioEffectPluginToAudioPluginAdapter& adapter, YControl& editorRoot,
                      YDocumentationContext& context, YPluginWindowsDocumenter documentPluginWindows);

// Started with an editor when the window manager is in documentation mode
// and asks for screenshots ("GenerateScreenshots") or the documentation
// ("GenerateDocumentation"): once the editor has had time to settle, it
// saves the editor's screenshot and runs the documentation generator for
// the editor, as asked, once. The editor's contents own it. GUI thread.
class YDocumentationScreenshotTimer final : public YTimer
{
public:
    static constexpr int32_t kSettleMs = 1000;

    explicit YDocumentationScreenshotTimer(YControl& editorRoot) noexcept : root_(editorRoot) {}
    // Starts it when the settings ask for it; whether it did.
    bool StartWhenAsked() noexcept;
    void OnTimer() override;

private:
    YControl& root_;
};
