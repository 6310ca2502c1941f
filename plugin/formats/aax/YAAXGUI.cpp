/*
 * Connects the plug-in's editor to the window an AAX host provides. CreateViewContents finds the
 * adapter and creates the editor, CreateViewContainer embeds it, DeleteViewContainer takes it out
 * and the destructor destroys it. All of them go through adapter_, and while it is null they leave
 * the plug-in alone.
 */
#include "plugin/formats/aax/YAAXGUI.h"

#include "framework/core/YException.h"
#include "plugin/formats/aax/YAudioPluginAAXAdapter.h"
#include "plugin/formats/shared/YEditorAttachment.h"

IACFUnknown* YAAXGUI::Create()
{
    // The instance's effect, and with it the framework module, exists
    // before the host asks for its editor.
    return YGuarded("YAAXGUI::Create", static_cast<IACFUnknown*>(nullptr),
                    [] { return static_cast<IACFUnknown*>(static_cast<AAX_IEffectGUI*>(new YAAXGUI)); });
}

// The adapter forgets this view first, so a size request can no longer reach it; then the editor
// leaves the window before it is destroyed. If the adapter went first, ForgetAdapter has cleared
// the pointer and nothing is left to do.
YAAXGUI::~YAAXGUI()
{
    YGuardedVoid("YAAXGUI::~YAAXGUI",
                 [this]
                 {
                     if (!adapter_)
                         return;
                     adapter_->SetEditorView(nullptr);
                     YEditorAttachment::Detach(adapter_->GetPlugin());
                     adapter_->GetPlugin().DestroyEditor();
                 });
}

void YAAXGUI::CreateViewContents()
{
    YGuardedVoid("YAAXGUI::CreateViewContents",
                 [this]
                 {
                     // CreateViewContainer calls this method too, so a second run must not create
                     // another editor.
                     if (adapter_)
                         return;
                     adapter_ = dynamic_cast<YAudioPluginAAXAdapter*>(GetEffectParameters());
                     if (!adapter_)
                         return;
                     adapter_->SetEditorView(this);
                     adapter_->GetPlugin().CreateEditor();
                 });
}

void YAAXGUI::CreateViewContainer()
{
    CreateViewContents();
    YGuardedVoid("YAAXGUI::CreateViewContainer",
                 [this]
                 {
                     void* view = GetViewContainerPtr();
                     if (!adapter_ || !view || GetViewContainerType() != AAX_eViewContainer_Type_NSView)
                         return;
                     YEditorAttachment::Attach(adapter_->GetPlugin(), reinterpret_cast<uintptr_t>(view));
                 });
}

// Only detaches: the editor and adapter_ stay, so a later CreateViewContainer attaches the same
// editor again.
void YAAXGUI::DeleteViewContainer()
{
    YGuardedVoid("YAAXGUI::DeleteViewContainer",
                 [this]
                 {
                     if (adapter_)
                         YEditorAttachment::Detach(adapter_->GetPlugin());
                 });
}

AAX_Result YAAXGUI::GetViewSize(AAX_Point* viewSize) const
{
    return YGuarded("YAAXGUI::GetViewSize", AAX_Result(AAX_ERROR_NULL_OBJECT),
                    [&]
                    {
                        if (!adapter_ || !viewSize)
                            return AAX_Result(AAX_ERROR_NULL_OBJECT);
                        const YPluginEditorControl* editor = adapter_->GetPlugin().GetEditor();
                        if (!editor)
                            return AAX_Result(AAX_ERROR_NULL_OBJECT);
                        // AAX_Point takes the vertical value first: an editor 800 wide and 600
                        // high becomes AAX_Point(600, 800).
                        const YPluginEditorSize size = editor->GetSize();
                        *viewSize = AAX_Point(float(size.height), float(size.width));
                        return AAX_Result(AAX_SUCCESS);
                    });
}

void YAAXGUI::RequestViewSize(const YPluginEditorSize& size)
{
    if (AAX_IViewContainer* container = GetViewContainer())
    {
        AAX_Point point(float(size.height), float(size.width));
        container->SetViewSize(point);
    }
}
