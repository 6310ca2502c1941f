// The multi-line text prompts: the two multi-line kinds as they are built
// and the non-blocking prompt's text event, on the headless window system.
#include <gtest/gtest.h>

#include "framework/core/YCharFilter.h"
#include "framework/core/YEventTarget.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YKeyboardControl.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/gui/widgets/DialogTestSupport.h"

namespace
{
class TextPrompts : public WindowTest
{
protected:
    // owner_ gets its window from its member initializer, which runs before this body, so the
    // window exists by the time it is shown.
    TextPrompts() { owner_.ShowWindow(); }

    ProbeControl& owner_ = MakeWindow("Main", YSize{300, 200});
};

// Builds a prompt with an icon and no text. The dialog that uses it below has an info control,
// whereas a text prompt becomes the editor's caption and leaves GetInfo() null.
YContent PicturePrompt()
{
    YContent content(std::make_unique<YContentData>());
    YContentData::ForChange(content).SetStdIcon(ParseStdIconName("ok"));
    return content;
}

TEST_F(TextPrompts, TheMultiLineKindsAreBuiltAsDescribed)
{
    YEditTextDialog multi(&owner_, YContent::FromText("Description:"), "line", true, "Info", &YCharFilter::Integer(),
                          true, YEditTextDialog::Kind::MultiLine);
    EXPECT_EQ(multi.GetIdentifier().ToStdString(), "EditDialogMultiLine");
    EXPECT_TRUE(multi.GetEditor().IsMultiLine());
    EXPECT_EQ(multi.GetSecondEditor(), nullptr);
    EXPECT_EQ(multi.GetEditor().GetMinimalClientSize(), (YSize{200, 200}));
    EXPECT_EQ(multi.GetEditor().GetCaption().ToStdString(), "Description:");
    EXPECT_EQ(multi.GetInfo(), nullptr);
    // The seventh constructor argument, true here, asks for a password, and the mask applies to a
    // multi-line editor too.
    EXPECT_EQ(multi.GetEditor().GetMaskChar(), YEdit::kPasswordMask);
    EXPECT_EQ(multi.GetKeyboard().GetLayoutRatio().y, 0);
    EXPECT_EQ(multi.GetContainer().GetLayoutRatio().y, 0);
    // The initial text comes up selected, so typing replaces it.
    EXPECT_EQ(multi.GetEditor().GetSelectedText().ToStdString(), "line");
    EXPECT_TRUE(multi.Flags().resizableY);

    // With two editors in one dialog, GetEditor() is the single-line one, which also has the
    // focus, and GetSecondEditor() is the multi-line one. The latter is null in the one-editor
    // dialog above, so callers have to test it first.
    YEditTextDialog both(&owner_, PicturePrompt(), "Name", false, YString(), &YCharFilter::Integer(), false,
                         YEditTextDialog::Kind::SingleLineAndMultiLine);
    EXPECT_EQ(both.GetIdentifier().ToStdString(), "EditDialogMultiLine");
    ASSERT_NE(both.GetInfo(), nullptr);
    EXPECT_EQ(both.GetInfo()->GetLayoutRatio().y, 0);
    EXPECT_FALSE(both.GetEditor().IsMultiLine());
    EXPECT_EQ(both.GetEditor().GetMinimalClientSize(), (YSize{20, 20}));
    EXPECT_EQ(both.GetEditor().GetLayoutRatio().y, 0);
    ASSERT_NE(both.GetSecondEditor(), nullptr);
    EXPECT_TRUE(both.GetSecondEditor()->IsMultiLine());
    EXPECT_EQ(both.GetSecondEditor()->GetIdentifier().ToStdString(), "Editor");
    EXPECT_EQ(&both.GetSecondEditor()->GetFilter(), &YCharFilter::Integer());
    EXPECT_EQ(both.GetFocusedControl(), &both.GetEditor());
    // The fourth argument, false here, leaves the dialog without a Cancel button.
    EXPECT_EQ(both.GetCancelButton(), nullptr);
    EXPECT_EQ(both.GetCaptionType(), YCaptionType::None);
}

// The edited texts are the editors' own, a password's in plain form behind its mask.
TEST_F(TextPrompts, APasswordComesBackInPlainForm)
{
    YEditTextDialog dialog(&owner_, YContent::FromText("Password:"), YString(), true, YString(), &YCharFilter::All(),
                           true);
    dialog.GetEditor().SetText("s3cret");
    EXPECT_EQ(dialog.GetEditor().GetText().ToStdString(), "s3cret");
    // Each of the six characters shows as one mask character of three UTF-8 bytes, so 18 bytes
    // stand for the 6 of the plain text.
    EXPECT_EQ(dialog.GetEditor().GetDisplayText().ToStdString(),
              "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
}

class TextReceiver : public YEventTarget
{
public:
    void OnText(const YOnStringParams& params) { texts.push_back(params.text->ToStdString()); }
    std::vector<std::string> texts;
};

TEST_F(TextPrompts, ANonBlockingPromptHandsTheTextOverOnlyOnOk)
{
    // Declared ahead of both dialog handles, so it is destroyed after them and can serve both
    // prompts.
    TextReceiver receiver;
    auto cancelled =
        YEditTextDialog::PromptMultiLineNoWait(YContent::FromText("Text:"), "draft", true, &owner_, YString(),
                                               YCharFilter::All(), &receiver, &TextReceiver::OnText, false);
    EXPECT_TRUE(cancelled->IsWindowVisible());
    cancelled->GetEditor().SetText("typed");
    DialogScript::Press(*cancelled, "Cancel");
    EXPECT_FALSE(cancelled->IsWindowVisible());
    // The editor held "typed" when Cancel was pressed, so the empty list shows that an edited text
    // is dropped without an event.
    EXPECT_TRUE(receiver.texts.empty());

    auto confirmed =
        YEditTextDialog::PromptMultiLineNoWait(YContent::FromText("Text:"), "draft", true, &owner_, YString(),
                                               YCharFilter::All(), &receiver, &TextReceiver::OnText, false);
    confirmed->GetEditor().SetText("final");
    DialogScript::Press(*confirmed, "Ok");
    // A single entry means one event for Ok, carrying the editor's text at that moment and not the
    // initial "draft".
    EXPECT_EQ(receiver.texts, (std::vector<std::string>{"final"}));
}
} // namespace
