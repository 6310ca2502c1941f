/*
 * Builds a modal text prompt and hands its text out when it closes with OK. The constructor
 * creates the window, lets one of two builders place the controls for the kind, and then sets up
 * the first editor and the buttons for all kinds alike. Both builders must set editor_, keyboard_
 * and container_, since the constructor and the getters dereference them unchecked. OnClose later
 * reads editor_ and raises textEvent. Prompts that do not block are made and shown in two separate
 * steps, so that a handler can be attached in between.
 */
#include "gui/widgets/YEditTextDialog.h"

#include <memory>

#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YKeyboardControl.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"

namespace
{
constexpr int32_t kEditButtonHeight = 24;

// A button that shows only a standard icon and closes its window with the result.
YButton* AddIconButton(YControl& window, YLayout& row, const char* identifier, const char* icon, YModalValue result)
{
    auto* button = &window.Make<YButton>(identifier, MakeIconLabel(icon, YString()));
    button->SetModalResult(result);
    row.Add(*button);
    return button;
}

// The query runs on a local copy, so the caller's const content is not handed over for it.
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

// Stays out of the way when the window grows taller.
void KeepHeight(YControl& control)
{
    // Only the vertical ratio becomes 0; the horizontal one keeps its value.
    control.SetLayoutRatio(YPoint{control.GetLayoutRatio().x, 0});
}
} // namespace

YEditTextDialog::YEditTextDialog(YControl* owner, const YContent& prompt, const YString& text, bool withCancel,
                                 const YString& caption, const YCharFilter::Interface* filter, bool password, Kind kind)
    : YControl(nullptr, kind == Kind::SingleLine ? "EditDialog" : "EditDialogMultiLine")
{
    // The screen rectangle includes its right edge, hence the + 1: an area from 0 to 1919 gives a
    // window 480 wide.
    const YRect area = GetScreenArea(nullptr);
    CreateWindow(owner, caption, 0, YPoint{0, 0}, YSize{(area.right - area.left + 1) / 4, 1}, false);
    EditFlags().autoDetectMinimalSize = false;
    EditFlags().initialSizesDone = false;
    EditFlags().saveSubControlState = false;
    if (caption.IsEmpty())
    {
        SetCaptionType(YCaptionType::None);
        EditFlags().captionDrag = false;
    }
    // Made before the builders run, because bottom layouts stack upwards in the order they are
    // made. The row thus stays lowest in the single-line kind, although its buttons are added
    // last.
    YLayout* buttons = &MakeLayout<YLayoutBottom>();

    const YCharFilter::Interface& chosenFilter = filter ? *filter : YCharFilter::All();
    const bool plainPrompt = IsPlainText(prompt);
    // A plain prompt, even an empty one, goes to the editor's caption further down, so only other
    // content can need the static control.
    const bool showPrompt = !plainPrompt && !IsEmptyContent(prompt);
    if (kind == Kind::SingleLine)
        BuildSingleLine(prompt, showPrompt, text);
    else
        BuildMultiLine(prompt, showPrompt, text, kind, chosenFilter);

    // From here on editor_ must be set. These settings reach the first editor only; a second one
    // gets its filter in BuildMultiLine, but neither the selection nor the mask character.
    editor_->SetFilter(chosenFilter);
    editor_->SetSelection(0, YEdit::kNoMaximalLength);
    if (password)
        editor_->SetMaskChar(YEdit::kPasswordMask);
    if (plainPrompt)
        editor_->SetCaption(prompt.GetText(), YCaptionType::Small);

    ok_ = AddIconButton(*this, *buttons, "Ok", "ok", YModalValue::Ok);
    // Replaces only the height and keeps the button's own minimal width.
    ok_->SetMinimalClientSize(YSize{ok_->GetMinimalClientSize().width, kEditButtonHeight});
    ok_->SetDefault();
    if (withCancel)
        cancel_ = AddIconButton(*this, *buttons, "Cancel", "cancel", YModalValue::Cancel);
    editor_->SetFocus();
}

YEditTextDialog::~YEditTextDialog() = default;

// Sets editor_, keyboard_ and container_ in every case, but info_ only when the prompt is shown,
// so GetInfo can return null.
void YEditTextDialog::BuildSingleLine(const YContent& prompt, bool showPrompt, const YString& text)
{
    // From the bottom up: buttons, keyboard, container, editor; the
    // explanation fills the rest.
    if (showPrompt)
    {
        info_ = &Make<YStatic>("Info", prompt, true);
        info_->EditFlags().upperCase = false;
        info_->SetLayoutBorder(YPoint{5, 10});
        SetClientControl(info_);
    }
    editor_ = &Make<YEdit>("Editor", text, false);
    editor_->SetLayoutBorder(YPoint{5, 5});
    // The editor creates its own keyboard and so has to exist first, though its layout is made
    // last to put it on top of the stack.
    keyboard_ = editor_->CreateKeyboard(this);
    MakeLayout<YLayoutBottom>().Add(*keyboard_);
    container_ = &Make<YContainer>("Container");
    KeepHeight(*container_);
    MakeLayout<YLayoutBottom>().Add(*container_);
    MakeLayout<YLayoutBottom>().Add(*editor_);
}

void YEditTextDialog::BuildMultiLine(const YContent& prompt, bool showPrompt, const YString& text, Kind kind,
                                     const YCharFilter::Interface& filter)
{
    // Top to bottom; only the multi-line editor takes extra height.
    auto* column = &MakeLayout<YLayoutVertical>();
    if (showPrompt)
    {
        info_ = &Make<YStatic>("Info", prompt, true);
        info_->EditFlags().upperCase = false;
        info_->SetLayoutBorder(YPoint{5, 10});
        KeepHeight(*info_);
        column->Add(*info_);
    }
    if (kind == Kind::SingleLineAndMultiLine)
    {
        editor_ = &Make<YEdit>("Editor", text, false);
        editor_->SetMinimalClientSize(YSize{20, 20});
        KeepHeight(*editor_);
        editor_->SetLayoutBorder(YPoint{5, 5});
        column->Add(*editor_);
    }
    // In the two-editor kind both editors are named "Editor" and start with the same text.
    auto* multiLine = &Make<YMultiLineEdit>("Editor", text, false);
    multiLine->SetLayoutBorder(YPoint{5, 5});
    multiLine->SetMinimalClientSize(YSize{200, 200});
    column->Add(*multiLine);
    // editor_ is already set only in the two-editor kind. Otherwise the multi-line edit becomes
    // the first editor, the one that gets the focus and whose text OnClose reports.
    if (editor_)
    {
        secondEditor_ = multiLine;
        // The constructor sets the filter of editor_ alone, so the second editor needs it here.
        secondEditor_->SetFilter(filter);
    }
    else
        editor_ = multiLine;
    // Must follow the choice above, because the keyboard is made by whichever editor ended up
    // first.
    keyboard_ = editor_->CreateKeyboard(this);
    KeepHeight(*keyboard_);
    column->Add(*keyboard_);
    container_ = &Make<YContainer>("Container");
    KeepHeight(*container_);
    column->Add(*container_);
}

// The base class runs first and its result is returned unchanged, whatever the modal result is.
// The event carries the first editor's text only; a second editor has to be read through
// GetSecondEditor.
bool YEditTextDialog::OnClose()
{
    const bool queued = YControl::OnClose();
    if (GetModalResult() == YModalValue::Ok)
    {
        // A local string, so params.text stays valid while the handlers run; a handler that needs
        // the text later must copy it.
        const YString text = editor_->GetText();
        YOnStringParams params;
        params.sender = this;
        params.text = &text;
        textEvent.CallHandlers(params);
    }
    return queued;
}

// Only builds the dialog. PromptMultiLineNoWait adds the handler before it calls ShowNoWait, so no
// confirmation can come before the handler is in place.
std::unique_ptr<YEditTextDialog>
YEditTextDialog::MakeMultiLineNoWait(const YContent& prompt, const YString& text, bool withCancel, YControl* parent,
                                     const YString& caption, const YCharFilter::Interface& filter, bool password)
{
    YForcedCursorSuspension cursor;
    return std::make_unique<YEditTextDialog>(parent, prompt, text, withCancel, caption, &filter, password,
                                             Kind::MultiLine);
}

void YEditTextDialog::ShowNoWait(YEditTextDialog& dialog, YControl* parent)
{
    // The suspension ends when this function returns, as it does in MakeMultiLineNoWait.
    YForcedCursorSuspension cursor;
    dialog.ShowModalNoWait(parent);
}
