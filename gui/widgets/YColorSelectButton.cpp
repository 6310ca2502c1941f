#include "gui/widgets/YColorSelectButton.h"

#include "framework/core/YTranslation.h"
#include "gui/control/YControlEventParams.h"
#include "gui/widgets/YColorEditor.h"
#include "gui/widgets/YDialogBuilding.h"

void YColorSelectButton::Press(YPoint windowPoint)
{
    YButton::Press(windowPoint);
    const YColor before = GetColor();
    YString identifier = GetIdentifier();
    identifier.AppendText("Editor");
    YColorEditor editor(nullptr, identifier, YColorLink::Own());
    AddOkCancelButtons(editor, false);
    editor.CreateWindow(this, YTranslate("Select a color"), 0, YPoint{0, 0}, YSize{1, 1}, false);
    editor.SetControlType(YControlType::Window);
    editor.SetCaptionType(YCaptionType::Normal);
    editor.RealizeWindow();
    editor.SetColor(YColorLink::Value(before), true);
    editor_ = &editor;
    editor.GetChangeEvent().AddHandler(this, &YColorSelectButton::OnEditorChange);
    const YModalValue result = editor.ShowModal(CurrentOwner());
    editor_ = nullptr;
    SetColor(YColorLink::Value(result == YModalValue::Ok ? editor.GetColor() : before));
    FireNotify();
}

void YColorSelectButton::OnEditorChange(const YOnNotifyParams& params)
{
    if (!editor_ || GetNotifySender(params) != editor_)
        return;
    SetColor(YColorLink::Value(editor_->GetColor()));
    FireNotify();
}
