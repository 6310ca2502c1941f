// The documentation generator's hooks: the main page of a plug-in with
// active presets shows the easy screen and says what active presets are;
// the edit screen's page (the editor's documentation step) brings the
// editor's own help back.
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/adapter/YAudioEffectPluginToAudioPluginAdapter.h"
#include "plugin/core/YPluginEditorControl.h"

using Adapter = YAudioEffectPluginToAudioPluginAdapter;

void Adapter::PrepareGenerateDoc()
{
    DocumentActivePresets();
}

void Adapter::DocumentActivePresets()
{
    if (!activePresetsOn_ || documentingEditScreen_)
        return;
    YPluginEditorControl* editor = GetEditor();
    if (editor && !documentedHelp_)
    {
        documentedHelp_ = editor->GetHelp();
        YString help = *documentedHelp_;
        if (!help.IsEmpty())
            help.AppendText("<p><p>");
        if (YModule* module = GetModuleInstance())
            help.Append(module->LoadDocumentation("F_ActivePresets"));
        editor->SetHelp(help);
    }
    editMode_ = false;
    ActualiseEditMode();
}

void Adapter::RestoreDocumentedHelp()
{
    if (YPluginEditorControl* editor = GetEditor(); editor && documentedHelp_)
        editor->SetHelp(*documentedHelp_);
}
