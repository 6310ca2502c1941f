/*
 * Ties a button to a colour editor in a dialog that the button owns. Press remembers the colour,
 * builds the editor and returns with it open. OnEditorChange then copies each edit into the button
 * until the closing callback settles on the edited or the remembered colour.
 */
#include "gui/widgets/YColorSelectButton.h"

#include "framework/core/YTranslation.h"
#include "gui/control/YControlEventParams.h"
#include "gui/widgets/YColorEditor.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YNonBlockingDialog.h"

YColorSelectButton::~YColorSelectButton() = default;

void YColorSelectButton::Press(YPoint windowPoint)
{
    YButton::Press(windowPoint);
    dialog_.reset();
    editor_ = nullptr;
    const YColor before = GetColor();
    YString identifier = GetIdentifier();
    identifier.AppendText("Editor");
    auto editor = std::make_unique<YColorEditor>(nullptr, identifier, YColorLink::Own());
    AddOkCancelButtons(*editor, false);
    editor->CreateWindow(this, YTranslate("Select a color"), 0, YPoint{0, 0}, YSize{1, 1}, false);
    editor->SetControlType(YControlType::Window);
    editor->SetCaptionType(YCaptionType::Normal);
    editor->RealizeWindow();
    editor->SetColor(YColorLink::Value(before), true);
    editor->GetChangeEvent().AddHandler(this, &YColorSelectButton::OnEditorChange);
    // The reference stays valid after the move below, since only ownership of the editor passes
    // on, not the object itself.
    YColorEditor& shown = *editor;
    dialog_ = std::make_unique<YNonBlockingDialog>(
        std::move(editor), CurrentOwner(),
        [this, &shown, before](YModalValue result)
        {
            // Cleared first, so OnEditorChange ignores anything the closing editor still sends.
            editor_ = nullptr;
            SetColor(YColorLink::Value(result == YModalValue::Ok ? shown.GetColor() : before));
            FireNotify();
        });
    editor_ = &shown;
}

void YColorSelectButton::OnEditorChange(const YOnNotifyParams& params)
{
    if (!editor_ || GetNotifySender(params) != editor_)
        return;
    SetColor(YColorLink::Value(editor_->GetColor()));
    FireNotify();
}
