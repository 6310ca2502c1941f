// The multi-line text prompts: the two multi-line kinds as they are built,
// the blocking prompts' answers and the non-blocking prompt's text event,
// on the headless window system with a scripted user.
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
    TextPrompts() : script_(manager_, *system_) { owner_.ShowWindow(); }

    // Types the texts into the dialog's editors, then closes it with the button.
    void Answer(const char* first, const char* second, const char* button)
    {
        script_.Then(
            [=](YControl& window)
            {
                auto& dialog = dynamic_cast<YEditTextDialog&>(window);
                dialog.GetEditor().SetText(first);
                if (second)
                    dialog.GetSecondEditor()->SetText(second);
                DialogScript::Press(window, button);
            });
    }

    ProbeControl& owner_ = MakeWindow("Main", YSize{300, 200});
    DialogScript script_;
};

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
    EXPECT_EQ(multi.GetEditor().GetMaskChar(), YEdit::kPasswordMask);
    EXPECT_EQ(multi.GetKeyboard().GetLayoutRatio().y, 0);
    EXPECT_EQ(multi.GetContainer().GetLayoutRatio().y, 0);
    EXPECT_EQ(multi.GetEditor().GetSelectedText().ToStdString(), "line");
    EXPECT_TRUE(multi.Flags().resizableY);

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
    EXPECT_EQ(both.GetCancelButton(), nullptr);
    EXPECT_EQ(both.GetCaptionType(), YCaptionType::None);
}

TEST_F(TextPrompts, BlockingPromptsReplaceTheTextsOnlyOnOk)
{
    const struct
    {
        const char* button;
        bool confirmed;
    } cases[] = {{"Ok", true}, {"Cancel", false}};
    for (const auto& c : cases)
    {
        YString text("old");
        Answer("new\nlines", nullptr, c.button);
        EXPECT_EQ(YEditTextDialog::PromptMultiLine(YContent::FromText("Text:"), text, true, &owner_, YString(),
                                                   YCharFilter::All(), false),
                  c.confirmed);
        EXPECT_EQ(text.ToStdString(), c.confirmed ? "new\nlines" : "old");

        YString name("Preset");
        YString info("About");
        Answer("Lead", "Bright lead", c.button);
        EXPECT_EQ(YEditTextDialog::PromptMultiLineWithEditor(YContent::FromText("Name:"), name, "Information", info,
                                                             true, &owner_, YString(), YCharFilter::All(), false),
                  c.confirmed);
        EXPECT_EQ(name.ToStdString(), c.confirmed ? "Lead" : "Preset");
        EXPECT_EQ(info.ToStdString(), c.confirmed ? "Bright lead" : "About");
    }
}

TEST_F(TextPrompts, APasswordComesBackInPlainForm)
{
    YString secret;
    std::string shown;
    script_.Then(
        [&](YControl& window)
        {
            auto& dialog = dynamic_cast<YEditTextDialog&>(window);
            dialog.GetEditor().SetText("s3cret");
            shown = dialog.GetEditor().GetDisplayText().ToStdString();
            DialogScript::Press(window, "Ok");
        });
    EXPECT_TRUE(YEditTextDialog::Prompt(YContent::FromText("Password:"), secret, true, &owner_, YString(),
                                        YCharFilter::All(), true));
    EXPECT_EQ(secret.ToStdString(), "s3cret");
    EXPECT_EQ(shown, "\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F\xE2\x97\x8F");
}

class TextReceiver : public YEventTarget
{
public:
    void OnText(const YOnStringParams& params) { texts.push_back(params.text->ToStdString()); }
    std::vector<std::string> texts;
};

TEST_F(TextPrompts, ANonBlockingPromptHandsTheTextOverOnlyOnOk)
{
    TextReceiver receiver;
    auto cancelled =
        YEditTextDialog::PromptMultiLineNoWait(YContent::FromText("Text:"), "draft", true, &owner_, YString(),
                                               YCharFilter::All(), &receiver, &TextReceiver::OnText, false);
    EXPECT_TRUE(cancelled->IsWindowVisible());
    cancelled->GetEditor().SetText("typed");
    DialogScript::Press(*cancelled, "Cancel");
    EXPECT_FALSE(cancelled->IsWindowVisible());
    EXPECT_TRUE(receiver.texts.empty());

    auto confirmed =
        YEditTextDialog::PromptMultiLineNoWait(YContent::FromText("Text:"), "draft", true, &owner_, YString(),
                                               YCharFilter::All(), &receiver, &TextReceiver::OnText, false);
    confirmed->GetEditor().SetText("final");
    DialogScript::Press(*confirmed, "Ok");
    EXPECT_EQ(receiver.texts, (std::vector<std::string>{"final"}));
}
} // namespace
