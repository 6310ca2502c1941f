// The text prompt: the dialog it builds and its answers without a loop of
// its own, driven by keys on the headless window system.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/YCharFilter.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YKeyboardControl.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YStatic.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
class TextPrompt : public WidgetWindowTest
{
protected:
    TextPrompt() { Show(); }

    // Shows the prompt over the window without a loop of its own and types
    // into it as a keyboard does; true when it closed with OK, text then
    // holding what was edited. A prompt still open closes unanswered.
    bool Ask(YString& text, const std::u16string& typed, uint32_t closingKey, bool password = false)
    {
        auto dialog = std::make_unique<YEditTextDialog>(root_.get(), YContent::FromText("Name:"), text, true, YString(),
                                                        &YCharFilter::All(), password);
        YEditTextDialog& shown = *dialog;
        bool confirmed = false;
        YNonBlockingDialog open(std::move(dialog), root_.get(),
                                [&](YModalValue answer)
                                {
                                    confirmed = answer == YModalValue::Ok;
                                    if (confirmed)
                                        text = shown.GetEditor().GetText();
                                });
        EXPECT_TRUE(shown.IsWindowVisible());
        EXPECT_FALSE(system_->GetRecord(shown)->modalRunning) << "no loop runs";
        for (char16_t c : typed)
            system_->InjectKey(shown, YMessageKind::Character, 0, c);
        if (closingKey != 0)
        {
            system_->InjectKey(shown, YMessageKind::KeyDown, closingKey);
            system_->InjectKey(shown, YMessageKind::KeyUp, closingKey);
        }
        system_->ProcessEvents();
        Deliver();
        Deliver();
        return confirmed;
    }
};

TEST_F(TextPrompt, TheAnswers)
{
    const struct
    {
        const char* initial;
        std::u16string typed;
        uint32_t closingKey; // 0: none, the prompt stays open
        bool password;
        bool confirmed;
        const char* text;
    } cases[] = {
        {"Preset 1", u"", YKeyCode::Return, false, true, "Preset 1"},
        {"Preset 1", u"Lead", YKeyCode::Return, false, true, "Lead"}, // typing replaces the selected text
        {"Preset 1", u"Lead", YKeyCode::Escape, false, false, "Preset 1"},
        {"Preset 1", u"Lead", 0, false, false, "Preset 1"},
        {"", u"s3cret", YKeyCode::Return, true, true, "s3cret"}, // a password comes back in plain form
    };
    for (const auto& c : cases)
    {
        YString text(c.initial);
        EXPECT_EQ(Ask(text, c.typed, c.closingKey, c.password), c.confirmed) << c.initial;
        EXPECT_EQ(text.ToStdString(), c.text);
    }
}

TEST_F(TextPrompt, TheDialog)
{
    YEditTextDialog dialog(root_.get(), YContent::FromText("Name:"), "abc", true, YString(), &YCharFilter::Integer(),
                           true);
    EXPECT_EQ(dialog.GetIdentifier().ToStdString(), "EditDialog");
    EXPECT_EQ(dialog.GetCaptionType(), YCaptionType::None);
    EXPECT_FALSE(dialog.Flags().captionDrag);
    EXPECT_EQ(dialog.GetOwnerWindow(), root_.get());
    EXPECT_EQ(dialog.GetSize().width, 1920 / 4);
    // A plain-text prompt is the edit's caption.
    EXPECT_EQ(dialog.GetInfo(), nullptr);
    YEdit& editor = dialog.GetEditor();
    EXPECT_EQ(editor.GetIdentifier().ToStdString(), "Editor");
    EXPECT_EQ(editor.GetCaption().ToStdString(), "Name:");
    EXPECT_EQ(editor.GetCaptionType(), YCaptionType::Small);
    EXPECT_EQ(editor.GetSelectedText().ToStdString(), "abc");
    EXPECT_EQ(editor.GetMaskChar(), YEdit::kPasswordMask);
    EXPECT_EQ(&editor.GetFilter(), &YCharFilter::Integer());
    EXPECT_EQ(dialog.GetKeyboard().GetTargetEdit(), &editor);
    EXPECT_EQ(dialog.GetOkButton().GetModalResult(), YModalValue::Ok);
    EXPECT_TRUE(dialog.GetOkButton().IsDefault());
    ASSERT_NE(dialog.GetCancelButton(), nullptr);
    EXPECT_EQ(dialog.GetCancelButton()->GetModalResult(), YModalValue::Cancel);
    EXPECT_EQ(dialog.GetFocusedControl(), &editor);

    // Any other prompt shows above the edit; with a caption the window has one.
    YContent rich = YContent::FromText("Name:");
    YContentData::ForChange(rich).SetStdIcon(ParseStdIconName("ok"));
    YEditTextDialog withInfo(root_.get(), rich, "", false, "Rename", nullptr, false);
    ASSERT_NE(withInfo.GetInfo(), nullptr);
    EXPECT_EQ(withInfo.GetInfo()->GetIdentifier().ToStdString(), "Info");
    EXPECT_EQ(withInfo.GetClientControl(), withInfo.GetInfo());
    EXPECT_NE(withInfo.GetCaptionType(), YCaptionType::None);
    EXPECT_EQ(withInfo.GetCancelButton(), nullptr);
    EXPECT_EQ(withInfo.GetEditor().GetMaskChar(), 0);
}
} // namespace
