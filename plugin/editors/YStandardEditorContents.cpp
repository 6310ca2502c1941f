#include "plugin/editors/YStandardEditorContents.h"

#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YPanel.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/editors/YEasyScreen.h"
#include "plugin/editors/YPluginParametersExt.h"

namespace
{
constexpr int32_t kEditorBorder = 4;

// Runs a section's builder and places what it built along a side.
YControl* AddSection(YStandardEditorSections::Builder builder, YControl& root, YSide side,
                     YAudioEffectPluginToAudioPluginAdapter& adapter)
{
    if (!builder)
        return nullptr;
    YControl* section = builder(root, adapter);
    if (section)
        root.MakeLayout<YLayoutSide>(side).Add(*section);
    return section;
}
} // namespace

std::unique_ptr<YStandardEditorContents> YStandardEditorContents::Build(YAudioPluginEditor& editor,
                                                                        const YStandardEditorSections& sections)
{
    YAudioEffectPluginToAudioPluginAdapter* adapter = editor.GetAdapter();
    if (!adapter || !adapter->GetEffect())
        return nullptr;
    return std::unique_ptr<YStandardEditorContents>(new YStandardEditorContents(editor, *adapter, sections));
}

YStandardEditorContents::YStandardEditorContents(YAudioPluginEditor& editor,
                                                 YAudioEffectPluginToAudioPluginAdapter& adapter,
                                                 const YStandardEditorSections& sections)
    : editor_(editor), adapter_(adapter), documentation_(sections.documentation), screenshots_(editor.GetRoot())
{
    YControl& root = editor.GetRoot();
    root.MakeLayout<YLayoutOccupyBorder>(kEditorBorder, kEditorBorder, kEditorBorder, kEditorBorder);
    YEditScreenControls editScreen;
    editScreen.sections[0] = AddSection(sections.presetBar, root, YSide::Top, adapter);
    editScreen.sections[1] = AddSection(sections.modulationPanel, root, YSide::Bottom, adapter);
    editScreen.sections[2] = AddSection(sections.multiParameterPanel, root, YSide::Bottom, adapter);
    AddSection(sections.meters, root, YSide::Right, adapter);
    panel_ = &root.Make<YPluginParametersExt>(adapter);
    root.MakeLayout<YLayoutLeft>().Add(*panel_);
    area_ = &root.Make<YContainer>("EffectArea");
    root.SetClientControl(area_);
    if (sections.phaseScope)
        scope_ = sections.phaseScope(*area_);
    adapter.GetEffect()->CreateGUI(YPluginEditorPair{&editor, area_, scope_});
    effectShown_ = true;
    if (sections.toolbar)
        sections.toolbar(root, adapter);
    editScreen.sections[3] = panel_;
    editScreen.sections[4] = area_;
    editScreen.client = area_;
    YEasyScreen::Build(root, adapter, editScreen);
    screenshots_.StartWhenAsked();
}

YStandardEditorContents::~YStandardEditorContents()
{
    Release();
}

void YStandardEditorContents::GenerateDoc(YDocumentationContext& context)
{
    DocumentEditMode(adapter_, editor_.GetRoot(), context, documentation_);
}

void YStandardEditorContents::Release()
{
    if (!effectShown_)
        return;
    effectShown_ = false;
    if (YAudioEffectPlugin* effect = adapter_.GetEffect())
        effect->DestroyGUI(YPluginEditorPair{&editor_, area_, scope_});
}
