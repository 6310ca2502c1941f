#pragma once

#include <memory>

#include "plugin/editors/YEditorDocumentation.h"

class YAudioEffectPluginToAudioPluginAdapter;
class YAudioPluginEditor;
class YControl;
class YPhaseScopeFeed;
class YPluginParameters;
struct YDocumentationContext;

// The places of the standard editor that subsystems not in this library
// fill: each builds its control into the given parent and returns it, or
// returns null (the place then shows nothing). The product gives them with
// its editor services. Main thread.
struct YStandardEditorSections
{
    using Builder = YControl* (*)(YControl& parent, YAudioEffectPluginToAudioPluginAdapter& adapter);

    Builder presetBar = nullptr;           // the preset bar and the A-H slots, above the panels
    Builder meters = nullptr;              // the meter panel, at the right
    Builder modulationPanel = nullptr;     // the modulators' buttons, below the panels
    Builder multiParameterPanel = nullptr; // the multiparameters' buttons, below the panels
    // The plug-in's own strip, built last: it places itself (outside the
    // other sections) and may give the editor its caption.
    Builder toolbar = nullptr;
    // The phase scope fed with the effect's output, in the effect's area.
    YPhaseScopeFeed* (*phaseScope)(YControl& area) = nullptr;

    // The plug-in's own windows, documented before the editor's in
    // documentation mode.
    YPluginWindowsDocumenter documentation = nullptr;
};

// The contents of an effect adapter's editor: the sections, the
// effect's parameter panel beside the area in which the effect builds its
// own display (its CreateGUI) with the phase scope, and the editor pair
// the effect was given. Release gives the effect its DestroyGUI
// before the controls go. Main thread.
class YStandardEditorContents
{
public:
    // Builds into the editor's root; null (and nothing built) when the
    // editor's plug-in is no effect adapter.
    static std::unique_ptr<YStandardEditorContents> Build(YAudioPluginEditor& editor,
                                                          const YStandardEditorSections& sections);

    ~YStandardEditorContents();
    YStandardEditorContents(const YStandardEditorContents&) = delete;
    YStandardEditorContents& operator=(const YStandardEditorContents&) = delete;

    YPluginParameters* GetParameterPanel() const noexcept { return panel_; }
    YControl* GetEffectArea() const noexcept { return area_; }
    // Tells the effect that its display goes; once.
    void Release();
    // The editor's own documentation step (DocumentEditMode).
    void GenerateDoc(YDocumentationContext& context);

private:
    YStandardEditorContents(YAudioPluginEditor& editor, YAudioEffectPluginToAudioPluginAdapter& adapter,
                            const YStandardEditorSections& sections);

    YAudioPluginEditor& editor_;
    YAudioEffectPluginToAudioPluginAdapter& adapter_;
    const YPluginWindowsDocumenter documentation_;
    YPluginParameters* panel_ = nullptr; // the controls belong to the root
    YControl* area_ = nullptr;
    YPhaseScopeFeed* scope_ = nullptr; // belongs to the area
    bool effectShown_ = false;
    YDocumentationScreenshotTimer screenshots_;
};
