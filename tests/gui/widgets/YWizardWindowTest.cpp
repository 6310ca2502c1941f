// Wizard pages: building the pages, moving with Previous and Next, Finish
// on the last page, a page that keeps the user, and a wizard without
// Cancel, on the headless window system.
#include <gtest/gtest.h>

#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YTimeLine.h"
#include "gui/widgets/YWizardWindow.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/gui/widgets/DialogTestSupport.h"

namespace
{
class TestWizard final : public YWizardWindow
{
public:
    TestWizard(YControl* owner, int pages, bool withCancel) : YWizardWindow(owner, "Wizard", "Wizard")
    {
        for (int i = 0; i < pages; ++i)
            AddPage(YContent::FromText(YString::Printf("Step %d", i + 1)));
        BuildPages(withCancel);
    }
    bool CanLeavePageForward(int32_t page) override { return page != lockedPage; }

    int32_t lockedPage = -1;
};

class Wizards : public WindowTest
{
protected:
    Wizards() : script_(manager_, *system_) { owner_.ShowWindow(); }

    // Clicks the button and lets its posted click be delivered.
    static void Click(YButton& button)
    {
        button.Press();
        Deliver();
    }
    static std::string NextLabel(TestWizard& wizard)
    {
        return wizard.GetNextButton().GetContent().GetText().ToStdString();
    }

    ProbeControl& owner_ = MakeWindow("Main", YSize{300, 200});
    DialogScript script_;
};

TEST_F(Wizards, PagesAndButtonsAreBuiltFromTheTitles)
{
    TestWizard wizard(&owner_, 3, true);
    ASSERT_EQ(wizard.GetPageCount(), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(wizard.GetPage(i).GetIdentifier().ToStdString(), "Page" + std::to_string(i));
    EXPECT_EQ(wizard.GetPreviousButton().GetContent().GetText().ToStdString(), "Previous");
    EXPECT_EQ(wizard.GetPreviousButton().GetFont(), YStdFont::Large2);
    ASSERT_NE(wizard.GetCancelButton(), nullptr);
    EXPECT_EQ(wizard.GetCancelButton()->GetModalResult(), YModalValue::Cancel);
    EXPECT_EQ(wizard.GetTimeLine().GetIdentifier().ToStdString(), "TimeLine");
    EXPECT_EQ(wizard.GetClientControl()->GetIdentifier().ToStdString(), "Pages");

    TestWizard bare(&owner_, 2, false);
    EXPECT_EQ(bare.GetCancelButton(), nullptr);
}

TEST_F(Wizards, NextAndPreviousMoveThroughThePagesAndFinishCloses)
{
    TestWizard wizard(&owner_, 5, false);
    wizard.ShowModalNoWait(&owner_);
    // (page, Previous enabled, Next label) after each move.
    const struct
    {
        bool next;
        int32_t page;
        bool previous;
        const char* label;
    } moves[] = {
        {true, 1, true, "Next"},   {true, 2, true, "Next"}, {false, 1, true, "Next"}, {false, 0, false, "Next"},
        {false, 0, false, "Next"}, // Previous on the first page changes nothing
        {true, 1, true, "Next"},   {true, 2, true, "Next"}, {true, 3, true, "Next"},  {true, 4, true, "Finish"},
    };
    EXPECT_FALSE(wizard.GetPreviousButton().Flags().enabled);
    for (const auto& move : moves)
    {
        if (move.next)
            Click(wizard.GetNextButton());
        else
            wizard.OnPrevious(YOnClickParams()); // even when the disabled button cannot be pressed
        EXPECT_EQ(wizard.GetCurrentPage(), move.page);
        EXPECT_EQ(wizard.GetPreviousButton().Flags().enabled, move.previous) << move.page;
        EXPECT_EQ(NextLabel(wizard), move.label) << move.page;
        EXPECT_EQ(wizard.GetTimeLine().GetCurrentPage(), move.page);
        for (int32_t i = 0; i < wizard.GetPageCount(); ++i)
            EXPECT_EQ(wizard.GetPage(i).Flags().visible, i == move.page);
    }
    Click(wizard.GetNextButton()); // Finish
    EXPECT_EQ(wizard.GetModalResult(), YModalValue::Ok);
    EXPECT_FALSE(wizard.IsWindowVisible());
}

TEST_F(Wizards, APageThatWillNotBeLeftKeepsTheUser)
{
    TestWizard wizard(&owner_, 2, false);
    wizard.lockedPage = 1;
    script_.Then(
        [](YControl& window)
        {
            auto& shown = dynamic_cast<TestWizard&>(window);
            shown.OnNext(YOnClickParams()); // to the last page
            shown.OnNext(YOnClickParams()); // Finish, refused
        });
    // The window stays open on the locked page until the input runs out, as
    // when the window system closes it: cancel.
    EXPECT_EQ(wizard.ShowModal(&owner_), YModalValue::Cancel);
    EXPECT_EQ(wizard.GetCurrentPage(), 1);

    // Escape closes a wizard built without Cancel.
    TestWizard other(&owner_, 3, false);
    script_.Then(
        [this](YControl& window)
        {
            system_->InjectKey(window, YMessageKind::KeyDown, YKeyCode::Escape);
            system_->InjectKey(window, YMessageKind::KeyUp, YKeyCode::Escape);
        });
    EXPECT_EQ(other.ShowModal(&owner_), YModalValue::Cancel);
}
} // namespace
