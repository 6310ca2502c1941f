#include "gui/widgets/YEditTextDialog.h"

#include <memory>

#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YKeyboardControl.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"

namespace
{
// A button that shows only a standard icon and closes its window with the result.
YButton* AddIconButton(YControl& window, YLayout& row, const char* identifier, const char* icon, YModalValue result)
{
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    auto* button = new YButton(&window, identifier, content);
    button->SetModalResult(int32_t(result));
    row.Add(*button);
    return button;
}

bool IsPlainText(const YContent& content)
{
    YContent copy(content);
    return YContentData::Of(copy).IsPlainText(copy);
}

bool IsEmptyContent(const YContent& content)
{
    YContent copy(content);
    return YContentData::Of(copy).IsEmpty(copy);
}
} // namespace

YEditTextDialog::YEditTextDialog(YControl* owner, const YContent& prompt, const YString& text, bool withCancel,
                                 const YString& caption, const YCharFilter::Interface* filter, bool password)
    : YControl(nullptr, "EditDialog")
{
    const YRect area = GetScreenArea(nullptr);
    CreateWindow(owner, caption, 0, YPoint{0, 0}, YSize{(area.right - area.left + 1) / 4, 1}, false);
    Flags().autoDetectMinimalSize = false;
    Flags().initialSizesDone = false;
    Flags().saveSubControlState = false;
    if (caption.IsEmpty())
    {
        SetCaptionType(YCaptionType::None);
        Flags().captionDrag = false;
    }
    YLayout* buttons = new YLayoutBottom(this);

    const bool plainPrompt = IsPlainText(prompt);
    if (!plainPrompt && !IsEmptyContent(prompt))
    {
        info_ = new YStatic(this, "Info", prompt, true);
        info_->Flags().upperCase = false;
        info_->SetLayoutBorder(YPoint{5, 10});
        SetClientControl(info_);
    }
    editor_ = new YEdit(this, "Editor", text, false);
    editor_->SetLayoutBorder(YPoint{5, 5});
    (new YLayoutBottom(this))->Add(*editor_->CreateKeyboard(this));
    container_ = new YContainer(this, "Container");
    container_->SetLayoutRatio(YPoint{container_->GetLayoutRatio().x, 0});
    (new YLayoutBottom(this))->Add(*container_);
    (new YLayoutBottom(this))->Add(*editor_);
    keyboard_ = static_cast<YKeyboardControl*>(GetLayout(1)->GetControl(0));

    editor_->SetFilter(filter ? *filter : YCharFilter::All());
    editor_->SetSelection(0, YEdit::kNoMaximalLength);
    if (password)
        editor_->SetMaskChar(YEdit::kPasswordMask);
    if (plainPrompt)
        editor_->SetCaption(prompt.GetText(), YCaptionType::Small);

    ok_ = AddIconButton(*this, *buttons, "Ok", "ok", YModalValue::Ok);
    const YSize minimal = ok_->GetMinimalClientSize();
    ok_->SetMinimalClientSize(YSize{minimal.width, std::max(minimal.height, 24)});
    ok_->SetDefault();
    if (withCancel)
        cancel_ = AddIconButton(*this, *buttons, "Cancel", "cancel", YModalValue::Cancel);
    editor_->SetFocus();
}

bool YEditTextDialog::Prompt(const YContent& prompt, YString& text, bool withCancel, YControl* parent,
                             const YString& caption, const YCharFilter::Interface& filter, bool password)
{
    YForcedCursorSuspension cursor;
    auto dialog = std::make_unique<YEditTextDialog>(parent, prompt, text, withCancel, caption, &filter, password);
    if (dialog->ShowModal(parent) != int32_t(YModalValue::Ok))
        return false;
    text = dialog->GetEditor().GetText();
    return true;
}
