// The pieces dialogs are built from and the dialogs of the control core on
// the headless window system: OK and Cancel rows, labelled controls, the
// question window and the progress window.
#include <gtest/gtest.h>

#include <optional>

#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/widgets/YStatic.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/support/YExceptionTesting.h"

namespace
{
using Dialogs = WindowTest;

// Finds a button among the direct children only. A missing identifier throws with that identifier
// as the message, and a child that is no button makes the reference cast throw, so callers never
// get a null.
YButton& ButtonOf(YControl& window, const char* identifier)
{
    for (int32_t i = 0; i < window.GetChildCount(); ++i)
        if (window.GetChild(i)->GetIdentifier().Equals(identifier))
            return dynamic_cast<YButton&>(*window.GetChild(i));
    throw std::runtime_error(identifier);
}

TEST_F(Dialogs, OkAndCancelTakeTheBottomStripBeforeEveryOtherLayout)
{
    ProbeControl& dialog = MakeWindow("Dialog", YSize{200, 100});
    // This layout is made before the buttons are added, yet must end up at index 1. That shows the
    // button row is put in front of it, not appended.
    auto* client = &dialog.MakeLayout<YLayoutVertical>();
    dialog.EditFlags().resizableX = true;
    AddOkCancelButtons(dialog, false);
    ASSERT_EQ(dialog.GetLayoutCount(), 2);
    auto* row = dynamic_cast<YLayoutBottom*>(dialog.GetLayout(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(dialog.GetLayout(1), client);
    YButton& ok = ButtonOf(dialog, "buttonok");
    YButton& cancel = ButtonOf(dialog, "buttoncancel");
    EXPECT_EQ(row->GetControl(0), &ok);
    EXPECT_EQ(row->GetControl(1), &cancel);
    EXPECT_EQ(ok.GetMinimalClientSize().height, 24);
    EXPECT_EQ(cancel.GetMinimalClientSize().height, 0);
    EXPECT_EQ(ok.GetModalResult(), YModalValue::Ok);
    EXPECT_EQ(cancel.GetModalResult(), YModalValue::Cancel);
    EXPECT_TRUE(ok.IsDefault() && cancel.IsDefault());
    EXPECT_EQ(ok.GetFont(), YStdFont::Bold);
    EXPECT_EQ(dialog.GetDefaultMessageReceiverCount(), 2);

    // Return presses the first default button on its release; the run ends
    // with its result.
    system_->InjectKey(dialog, YMessageKind::KeyDown, YKeyCode::Return);
    // Both key messages are queued before the modal run starts, so the loop inside ShowModal()
    // finds them and can end.
    system_->InjectKey(dialog, YMessageKind::KeyUp, YKeyCode::Return);
    EXPECT_EQ(dialog.ShowModal(nullptr), YModalValue::Ok);
    // The second run does not wait in a loop, so the test itself can press Cancel and then read
    // the result. It also shows that the dialog can be run again after the first result.
    dialog.ShowModalNoWait(nullptr);
    cancel.Press();
    EXPECT_EQ(dialog.GetModalResult(), YModalValue::Cancel);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(Dialogs, WithoutDefaultsNeitherButtonTakesReturn)
{
    ProbeControl& dialog = MakeWindow("Dialog", YSize{200, 100});
    // The second argument is the only difference from the test above: true leaves both buttons
    // without the default role, so OK loses its bold font and no default receiver is registered.
    AddOkCancelButtons(dialog, true);
    EXPECT_FALSE(ButtonOf(dialog, "buttonok").IsDefault());
    EXPECT_FALSE(ButtonOf(dialog, "buttoncancel").IsDefault());
    EXPECT_EQ(ButtonOf(dialog, "buttonok").GetFont(), YStdFont::Normal);
    EXPECT_EQ(dialog.GetDefaultMessageReceiverCount(), 0);
}

TEST_F(Dialogs, ALabelledControlSitsBesideItsLabelInATwoColumnGrid)
{
    ProbeControl& panel = MakeWindow("Panel", YSize{200, 100});
    auto* volume = &panel.Make<ProbeControl>("volume", YRect{0, 0, 49, 19});
    // The label's identifier is derived from the control's: "volume" gives "volumeLabel".
    YLabel* label = CreateLabelledControl(panel, YContent::FromText("Volume"), *volume);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetIdentifier().ToStdString(), "volumeLabel");
    EXPECT_EQ(label->GetParent(), &panel);
    // The panel had no layout, so the call has created the grid itself. Label and control fill its
    // cells in that order.
    auto* grid = dynamic_cast<YLayoutGrid*>(panel.GetLayout(0));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetControl(0), label);
    EXPECT_EQ(grid->GetControl(1), volume);
    EXPECT_EQ(label->GetLayoutRatio(), (YPoint{0, 0}));
    EXPECT_EQ(label->GetLayoutPlacement(), YPlacement::LeftCenter);
    // The label keeps its own width while the control takes the horizontal stretch.
    EXPECT_EQ(volume->GetLayoutRatio().x, 100);
    EXPECT_EQ(volume->GetLinkedControl(), label);

    auto* pan = &panel.Make<ProbeControl>("pan", YRect{0, 0, 49, 19});
    CreateLabelledControl(panel, YContent::FromText("Pan"), *pan);
    // The second call reuses the existing grid: still one layout, now with two rows of two, hence
    // four controls.
    EXPECT_EQ(panel.GetLayoutCount(), 1);
    EXPECT_EQ(grid->GetControlCount(), 4);

    // The label is linked to the control, so hiding and disabling the control must carry over to
    // it without a call on the label.
    volume->SetVisible(false);
    volume->SetEnabled(false);
    EXPECT_FALSE(label->Flags().visible);
    EXPECT_FALSE(label->Flags().enabled);

    // With a layout on the panel that is no grid, the next labelled control is expected to fail
    // with an exception instead of landing in the older grid.
    panel.MakeLayout<YLayoutVertical>();
    auto* other = &panel.Make<ProbeControl>("other", YRect{0, 0, 9, 9});
    EXPECT_NE(ThrownBy([&] { CreateLabelledControl(panel, YContent(), *other); }).code, -1);
}

// One run of the question test: which button is the default, what the user does and the answer the
// callback must receive.
struct QuestionCase
{
    const char* name;
    bool yesIsDefault;
    int pressed; // -1: Return, -2: Escape, else the button's index
    bool answer;
};

// Combines the headless window fixture with a case parameter, so each case starts from a fresh
// fixture.
class Questions : public WindowTest, public ::testing::WithParamInterface<QuestionCase>
{
};

TEST_P(Questions, YesAndNoAnswerAndEscapeDoesNotClose)
{
    const QuestionCase& c = GetParam();
    ProbeControl& main = MakeWindow("Main", YSize{300, 200});
    main.ShowWindow();
    // Starts empty, which keeps "not answered yet" apart from the answer "no". The callback writes
    // to it by reference, so it is declared before the question and outlives it.
    std::optional<bool> answer;
    std::unique_ptr<YNonBlockingDialog> question =
        AskQuestionNoWait(YContent::FromText("Sure?"), &main, c.yesIsDefault, "", [&](bool yes) { answer = yes; });
    auto& dialog = dynamic_cast<YMessageDialogWindow&>(question->GetWindow());
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_FALSE(system_->GetRecord(dialog)->modalRunning) << "no loop runs";
    // Title, texts, results and focus are collected while the window is open and compared only
    // after the question has been answered and released.
    const std::string title = dialog.GetCaption().ToStdString();
    std::vector<std::string> texts;
    std::vector<YModalValue> results;
    for (int32_t i = 0; i < dialog.GetButtonCount(); ++i)
    {
        texts.push_back(dialog.GetButton(i).GetContent().GetText().ToStdString());
        results.push_back(dialog.GetButton(i).GetModalResult());
    }
    // The cast gives null when nothing has the focus or the focused control is no button, so the
    // next line tests the pointer first.
    auto* focused = dynamic_cast<YButton*>(dialog.GetFocusedControl());
    const bool focusedIsDefault = focused && focused->IsDefault();
    const bool yesDefault = dialog.GetButton(0).IsDefault();
    if (c.pressed >= 0)
        dialog.GetButton(c.pressed).Press();
    else
    {
        const uint32_t key = c.pressed == -1 ? YKeyCode::Return : YKeyCode::Escape;
        system_->InjectKey(dialog, YMessageKind::KeyDown, key);
        system_->InjectKey(dialog, YMessageKind::KeyUp, key);
        // Injected keys wait in the window system until they are processed here. Pressing a button
        // directly in the other branch needs no such step.
        system_->ProcessEvents();
    }
    // The second round also picks up messages that are posted while the first is being delivered.
    Deliver();
    Deliver();
    if (c.pressed == -2)
    {
        // Return would have answered by now, but after Escape the value must still be empty.
        EXPECT_FALSE(answer.has_value()) << "Escape does not close it";
        // Closing with Cancel counts as "no", even though Yes is the default button in this case.
        dialog.CloseWindow(YModalValue::Cancel);
        Deliver();
        Deliver();
    }
    EXPECT_EQ(answer, std::optional<bool>(c.answer));
    question.reset();
    EXPECT_EQ(title, "Question");
    EXPECT_EQ(texts, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(results, (std::vector<YModalValue>{YModalValue::Yes, YModalValue::No}));
    EXPECT_EQ(yesDefault, c.yesIsDefault);
    EXPECT_TRUE(focusedIsDefault);
    // Only the main window is left, so releasing the question has also removed its window from the
    // manager.
    EXPECT_EQ(manager_.GetWindows().Count(), 1);
}

// Return follows the default button: with No as default it gives false. The two press cases choose
// the button that is not the default, which shows that the pressed button decides. The names
// become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Dialogs, Questions,
                         ::testing::Values(QuestionCase{"ReturnOnYes", true, -1, true},
                                           QuestionCase{"ReturnOnNo", false, -1, false},
                                           QuestionCase{"PressYes", false, 0, true},
                                           QuestionCase{"PressNo", true, 1, false},
                                           QuestionCase{"EscapeThenClosed", true, -2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialogs, AQuestionSuspendsTheForcedCursorAndKeepsItsTitle)
{
    ProbeControl& main = MakeWindow("Main", YSize{300, 200});
    main.ShowWindow();
    manager_.ForceWaitCursor();
    // Starts as a value other than the expected one. If the hook below never ran, the check for an
    // empty cursor would fail instead of passing by accident.
    std::optional<YStdCursor> during = YStdCursor::Arrow;
    std::string title;
    // Registered before the box is opened, because ShowQuestionBox() returns only when its modal
    // run is over. The state during the run can be seen only from inside this hook, which copies
    // it into the locals.
    WhenModalRuns(
        [&](YControl& dialog)
        {
            during = manager_.forcedCursor;
            title = dialog.GetCaption().ToStdString();
        });
    // The hook presses no button, and the run ends with Cancel rather than with the default Yes.
    EXPECT_EQ(ShowQuestionBox(YContent::FromText("Sure?"), &main, YQuestionDefault::Yes, "Delete"),
              YModalValue::Cancel);
    EXPECT_EQ(during, std::nullopt);
    EXPECT_EQ(title, "Delete");
    // The forced cursor was lifted only for the time of the question and is back afterwards.
    EXPECT_EQ(manager_.forcedCursor, YStdCursor::Wait);
    // Undoes the ForceWaitCursor() from the start of the test.
    manager_.ReleaseForcedCursor();
}

TEST_F(Dialogs, AProgressWindowIsShownWithoutBlockingAndReports)
{
    ProbeControl& main = MakeWindow("Main", YSize{300, 200});
    YProgressWindow progress(YContent::FromText("Reading"), &main, true, 2, "Working", 0.0, 1.0, 0.0);
    // Repaints at once, without a message loop started by the test.
    progress.RepaintNow();
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_TRUE(progress.Flags().nonBlockingModal);
    EXPECT_EQ(progress.GetCaption().ToStdString(), "Working");
    // The first argument is the index of the bar, so this moves the second one and leaves the
    // first alone.
    progress.SetProgress(1, 0.25);
    EXPECT_DOUBLE_EQ(progress.GetPosition(1), 0.25);
    // 7.0 lies above the upper end 1.0 given at construction, so the position is limited to 1.0.
    progress.SetPosition(0, 7.0);
    EXPECT_DOUBLE_EQ(progress.GetPosition(0), 1.0);
    progress.SetText(0, YContent::FromText("Writing"));
    // Escape neither closes nor cancels it.
    system_->InjectKey(progress, YMessageKind::KeyDown, YKeyCode::Escape);
    // The injected key must be handled before the checks, otherwise they would hold only because
    // Escape was still waiting.
    progress.FlushMessagesOfThisWindow();
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_FALSE(progress.GetCancelFlag());
    // Closing from code still works, in contrast to the ignored Escape key.
    progress.CloseWindow(YModalValue::Cancel);
    EXPECT_FALSE(progress.IsWindowVisible());
}
} // namespace
