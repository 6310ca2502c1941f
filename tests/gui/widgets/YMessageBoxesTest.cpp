// The message window and the boxes built on it, answered by a scripted user
// on the headless window system: captions, labels, defaults and results,
// the caller's content left alone, and the forced cursor around a box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/control/content/YContentData.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YFailureBox.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YStatic.h"
#include "tests/gui/control/WindowTestSupport.h"
#include "tests/gui/widgets/DialogTestSupport.h"

namespace
{
// Members are initialised in the order they are declared, so the owner window exists before the
// script is set up, and the script is destroyed before the reference to the owner goes.
class MessageBoxes : public WindowTest
{
protected:
    MessageBoxes() : script_(manager_, *system_) { owner_.ShowWindow(); }

    ProbeControl& owner_ = MakeWindow("Main", YSize{300, 200});
    DialogScript script_;
};

// Gives the text part of the label. A button that shows an icon alone yields an empty string.
std::string LabelOf(YButton& button)
{
    return button.GetContent().GetText().ToStdString();
}

TEST_F(MessageBoxes, TheWindowHoldsAPictureAMessageAndItsButtons)
{
    // Kept in a variable of its own so that the end of the test can check that the window left it
    // unchanged.
    YContent message = YContent::FromText("Saved."); // single line, as callers make it
    YMessageDialogWindow window(&owner_, "Caption", message, MakeStdBitmapContent(YStdBitmap::Notice), 3, 1);
    EXPECT_EQ(window.GetCaption().ToStdString(), "Caption");
    EXPECT_EQ(window.GetOwnerWindow(), &owner_);
    // The area's right edge is inclusive, hence the + 1: an area from 0 to 1919 is 1920 wide and
    // gives a window of 480.
    const YRect area = GetScreenArea(nullptr);
    EXPECT_EQ(window.GetSize().width, (area.right - area.left + 1) / 4);
    EXPECT_FALSE(window.Flags().resizableX || window.Flags().resizableY);
    EXPECT_FALSE(window.Flags().autoSaveState || window.Flags().autoDetectMinimalSize);
    // Two ways of leaving the box are kept apart: it stays when another window becomes active, but
    // Escape closes it.
    EXPECT_FALSE(window.Flags().closeWhenInactive);
    EXPECT_TRUE(window.Flags().closeOnEscape);

    ASSERT_EQ(window.GetButtonCount(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        // These are the values a bare window gives its buttons: no label, and Ok as the result
        // whatever the index. The question box further down shows its own labels and results in
        // their place.
        YButton& button = window.GetButton(i);
        EXPECT_EQ(button.GetIdentifier().ToStdString(), "Button" + std::to_string(i));
        EXPECT_EQ(button.GetModalResult(), YModalValue::Ok);
        EXPECT_EQ(button.GetMinimalClientSize().height, 24);
        EXPECT_EQ(LabelOf(button), "");
        EXPECT_EQ(button.IsDefault(), i == 1);
    }
    // The focus starts on the default button, here index 1 as passed to the constructor.
    EXPECT_EQ(window.GetFocusedControl(), &window.GetButton(1));

    // The message wraps, centred, in the window's own copy of the content.
    YStatic& info = window.GetTextControl();
    EXPECT_EQ(info.GetIdentifier().ToStdString(), "Info");
    EXPECT_EQ(window.GetClientControl(), &info);
    // The two flag checks belong together. The window clears the single-line format for its own
    // text, while the caller's message must still have it, so a content shared between both would
    // fail one of them.
    YContent shown = info.GetContent();
    EXPECT_EQ(shown.GetData()->textFlags, YContentRecord::kClearedTextFormat);
    EXPECT_EQ(YContentData::Of(shown).alignment, YPlacement::CenterCenter);
    EXPECT_EQ(message.GetData()->textFlags, YContentRecord::kPlainTextFormat);
    EXPECT_FALSE(info.Flags().upperCase);
    EXPECT_EQ(info.GetLayoutBorder(), (YPoint{10, 10}));
    EXPECT_EQ(window.GetPictureControl().GetIdentifier().ToStdString(), "Image");
    EXPECT_EQ(window.GetPictureControl().GetLayoutRatio().x, 0);
}

// The row holds at least one button and at most eight: 0 becomes 1 and 12 becomes 8. A default
// index is not moved into range, it simply leaves the row without a default button.
TEST_F(MessageBoxes, ButtonCountsAndDefaultIndexesOutsideTheRowAreHarmless)
{
    const struct
    {
        int32_t count;
        int32_t defaultIndex;
        int32_t buttons;
    } cases[] = {{0, 0, 1}, {12, 7, 8}, {3, 5, 3}, {2, -1, 2}};
    for (const auto& c : cases)
    {
        // The window is also built here without an owner and with an empty picture content.
        YMessageDialogWindow window(nullptr, "x", YContent::FromText("y"), YContent(), c.count, c.defaultIndex);
        EXPECT_EQ(window.GetButtonCount(), c.buttons) << c.count;
        int32_t defaults = 0;
        for (int32_t i = 0; i < window.GetButtonCount(); ++i)
            defaults += window.GetButton(i).IsDefault() ? 1 : 0;
        // For {12, 7, 8} index 7 is the last of the eight buttons made, so there is one default.
        // For {3, 5, 3} and {2, -1, 2} the index lies outside the row, so there is none.
        EXPECT_EQ(defaults, c.defaultIndex >= 0 && c.defaultIndex < c.buttons ? 1 : 0) << c.count;
    }
}

TEST_F(MessageBoxes, AnInformationBoxTakesTheDefaultCaptionOnlyWhenGivenNone)
{
    std::vector<std::string> labels;
    for (const char* caption : {"", "Benchmark results"})
    {
        // The answer has to be queued before the box is shown, because the call below runs a modal
        // loop and returns once the box has been answered.
        script_.Then(
            [&](YControl& window)
            {
                // The label is read inside the script, since the test has no hold on the window
                // after the call returns.
                labels.push_back(LabelOf(dynamic_cast<YMessageDialogWindow&>(window).GetButton(0)));
                DialogScript::PressButton(window, 0);
            });
        ShowInformationBox(YContent::FromText("Done."), &owner_, caption);
    }
    // The first round passed an empty caption and got the default, the second kept its own.
    EXPECT_EQ(script_.captions, (std::vector<std::string>{"Information", "Benchmark results"}));
    EXPECT_EQ(script_.texts, (std::vector<std::string>{"Done.", "Done."}));
    EXPECT_EQ(labels, (std::vector<std::string>{"", ""})); // the "ok" icon alone
}

TEST_F(MessageBoxes, AQuestionBoxAnswersYesNoOrCancel)
{
    // The first two rows press a button other than the default, so the result must follow the
    // press. The last one passes 5, which names none of the three answers: no button is the
    // default, and Escape still gives Cancel.
    const struct
    {
        int32_t defaultAnswer;
        int32_t defaultButton; // -1: none
        int32_t pressed;       // a button's index, or -1 for Escape
        YModalValue result;
    } cases[] = {
        {YQuestionDefault::No, 1, 0, YModalValue::Yes},
        {YQuestionDefault::Yes, 0, 1, YModalValue::No},
        {YQuestionDefault::Cancel, 2, 2, YModalValue::Cancel},
        {5, -1, -1, YModalValue::Cancel},
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> labels;
        std::vector<YModalValue> results;
        int32_t defaultButton = -1;
        script_.Then(
            [&](YControl& window)
            {
                // A cast to a reference throws if the script meets some other kind of window, so
                // the lambda can't go on with a wrong one.
                auto& box = dynamic_cast<YMessageDialogWindow&>(window);
                // Labels, results and the default are gathered before the answer, because pressing
                // a button ends the box.
                for (int32_t i = 0; i < box.GetButtonCount(); ++i)
                {
                    labels.push_back(LabelOf(box.GetButton(i)));
                    results.push_back(box.GetButton(i).GetModalResult());
                    if (box.GetButton(i).IsDefault())
                        defaultButton = i;
                }
                if (c.pressed >= 0)
                    DialogScript::PressButton(window, c.pressed);
                else
                {
                    // Escape is sent as a key press to the window, and so goes the way a user's
                    // key would instead of choosing the Cancel button by its index.
                    system_->InjectKey(window, YMessageKind::KeyDown, YKeyCode::Escape);
                    system_->InjectKey(window, YMessageKind::KeyUp, YKeyCode::Escape);
                }
            });
        EXPECT_EQ(ShowQuestionBox(YContent::FromText("Save changes?"), &owner_, c.defaultAnswer, YString()), c.result);
        EXPECT_EQ(labels, (std::vector<std::string>{"Yes", "No", "Cancel"}));
        EXPECT_EQ(results, (std::vector<YModalValue>{YModalValue::Yes, YModalValue::No, YModalValue::Cancel}));
        EXPECT_EQ(defaultButton, c.defaultButton) << c.defaultAnswer;
    }
    // The captions of all rounds pile up in the script, so back() is the last one, where the empty
    // caption became the default.
    EXPECT_EQ(script_.captions.back(), "Question");
}

// The question that runs no loop of its own: the call returns with the box
// up, and the answer reaches the callable once, when the user gives it;
// closing the box otherwise is No, and a box destroyed unanswered calls
// nothing.
TEST_F(MessageBoxes, AQuestionWithoutAModalLoopAnswersWhenTheUserDoes)
{
    const struct
    {
        const char* name;
        int32_t pressed; // a button's index, -1 for the window's own close, -2 for none
        std::vector<bool> answers;
    } cases[] = {
        {"Yes", 0, {true}},
        {"No", 1, {false}},
        {"closed", -1, {false}},
        {"destroyed unanswered", -2, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Declared before the question because its callable refers to this vector, so the vector
        // must outlive the dialog.
        std::vector<bool> answers;
        // The returned object has to be held while the box is up, since destroying it takes the
        // box away unanswered. The third argument, true, makes Yes the default.
        std::unique_ptr<YNonBlockingDialog> question = AskQuestionNoWait(
            YContent::FromText("Allow?"), &owner_, true, YString(), [&](bool yes) { answers.push_back(yes); });
        auto& box = dynamic_cast<YMessageDialogWindow&>(question->GetWindow());
        EXPECT_TRUE(box.IsWindowVisible());
        EXPECT_EQ(box.GetCaption().ToStdString(), "Question");
        EXPECT_EQ(LabelOf(box.GetButton(0)), "Yes");
        EXPECT_EQ(LabelOf(box.GetButton(1)), "No");
        EXPECT_TRUE(box.GetButton(0).IsDefault());
        EXPECT_FALSE(Record(box).modalRunning) << "no loop runs";
        // Delivers what is pending before anything is pressed, so an answer given by merely
        // showing the box would be caught here.
        Deliver();
        EXPECT_TRUE(answers.empty());
        // The last case, -2, falls through both branches and leaves the box open. Closing with
        // Cancel must arrive as false, just like a press of No.
        if (c.pressed >= 0)
            box.GetButton(c.pressed).Press();
        else if (c.pressed == -1)
            box.CloseWindow(YModalValue::Cancel);
        Deliver();
        Deliver();
        // An answered or closed question no longer waits, so the untouched one alone does.
        EXPECT_EQ(question->IsWaiting(), c.pressed == -2);
        // Destroys the dialog before the final check, and the delivery after it brings out
        // anything still pending. The comparison then shows that a given answer came exactly once
        // and that the unanswered question gave none.
        question.reset();
        Deliver();
        EXPECT_EQ(answers, c.answers);
    }
}

// The other boxes without a loop: the same window as the blocking form,
// shown at once; closing it runs the callable with the button's value.
TEST_F(MessageBoxes, InformationErrorAndQuestionBoxesShowWithoutALoopAndAnswerWhenClosed)
{
    struct Case
    {
        const char* name;
        // The vector is passed in on each call instead of being captured, so every pass of the
        // loop collects its answers in a fresh one.
        std::function<std::unique_ptr<YNonBlockingDialog>(std::vector<YModalValue>& answers)> show;
        std::vector<std::string> labels;
        std::string caption;
        int32_t pressed;
        YModalValue answer;
    };
    // All four lambdas capture this content by reference, so it has to stay declared outside the
    // loop that calls them.
    const YContent text = YContent::FromText("Text");
    const Case cases[] = {
        {"information",
         [&](std::vector<YModalValue>& answers) {
             // The callable of this box takes no value, so the test records Ok itself. The check
             // at the end thus tells that it ran once, not which button was pressed.
             return ShowInformationBoxNoWait(text, &owner_, YString(),
                                             [&answers] { answers.push_back(YModalValue::Ok); });
         },
         {""},
         "Information",
         0,
         YModalValue::Ok},
        {"error",
         [&](std::vector<YModalValue>& answers)
         { return ShowErrorBoxNoWait(text, &owner_, YString(), [&answers] { answers.push_back(YModalValue::Ok); }); },
         {"Close"},
         "Error",
         0,
         YModalValue::Ok},
        {"question, No",
         [&](std::vector<YModalValue>& answers)
         {
             // Here the value does come from the box. The default is Cancel while button 1 is
             // pressed, so No can't be the default slipping through.
             return ShowQuestionBoxNoWait(text, &owner_, YQuestionDefault::Cancel, YString(),
                                          [&answers](YModalValue answer) { answers.push_back(answer); });
         },
         {"Yes", "No", "Cancel"},
         "Question",
         1,
         YModalValue::No},
        {"question, Cancel",
         [&](std::vector<YModalValue>& answers)
         {
             return ShowQuestionBoxNoWait(text, &owner_, YQuestionDefault::Cancel, YString(),
                                          [&answers](YModalValue answer) { answers.push_back(answer); });
         },
         {"Yes", "No", "Cancel"},
         "Question",
         2,
         YModalValue::Cancel},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must precede the dialog in this scope: locals are destroyed in reverse order, and the
        // dialog's callable still refers to the vector.
        std::vector<YModalValue> answers;
        std::unique_ptr<YNonBlockingDialog> dialog = c.show(answers);
        auto& box = dynamic_cast<YMessageDialogWindow&>(dialog->GetWindow());
        EXPECT_TRUE(box.IsWindowVisible());
        EXPECT_FALSE(Record(box).modalRunning) << "no loop runs";
        EXPECT_EQ(box.GetCaption().ToStdString(), c.caption);
        std::vector<std::string> labels;
        for (int32_t i = 0; i < box.GetButtonCount(); ++i)
            labels.push_back(LabelOf(box.GetButton(i)));
        EXPECT_EQ(labels, c.labels);
        Deliver();
        // Nothing may be recorded while the box is merely open, or the count after the press would
        // not tell when the answer came.
        EXPECT_TRUE(answers.empty());
        box.GetButton(c.pressed).Press();
        Deliver();
        Deliver();
        // Comparing with a vector of one element checks the value and also that the callable
        // didn't run twice.
        EXPECT_EQ(answers, std::vector<YModalValue>{c.answer});
    }
}

// A holder keeps a dialog shown from the answer of another (the first is let
// go only after its answer ran), and closes the open ones unanswered when it goes.
TEST_F(MessageBoxes, OpenDialogsTakeADialogFromAnAnswerAndCloseTheRestUnanswered)
{
    // Outlives the holder's block, so the steps can still be read, and late ones still added,
    // after the dialogs are gone.
    std::vector<std::string> steps;
    {
        YOpenDialogs dialogs;
        // The first answer adds a second question to the same holder while its own callable is
        // still running. The holder therefore must not destroy the first dialog inside Add, or the
        // lambda would lose its captures before it reaches the last step.
        dialogs.Add(AskQuestionNoWait(YContent::FromText("First?"), &owner_, true, YString(),
                                      [&](bool yes)
                                      {
                                          steps.push_back(yes ? "first yes" : "first no");
                                          dialogs.Add(AskQuestionNoWait(YContent::FromText("Second?"), &owner_, true,
                                                                        YString(),
                                                                        [&](bool) { steps.push_back("second"); }));
                                          steps.push_back("after the second");
                                      }));
        // Used further down for comparison alone, since the first dialog may be gone by then. The
        // second was created while the first still existed, so the addresses can't coincide.
        YNonBlockingDialog* first = dialogs.GetWaiting();
        ASSERT_NE(first, nullptr);
        // Button 0 is Yes, which leads to the step "first yes".
        dynamic_cast<YMessageDialogWindow&>(first->GetWindow()).GetButton(0).Press();
        Deliver();
        Deliver();
        ASSERT_NE(dialogs.GetWaiting(), nullptr);
        EXPECT_NE(dialogs.GetWaiting(), first);
        EXPECT_TRUE(dialogs.GetWaiting()->GetWindow().IsWindowVisible());
    }
    // Brings out an answer that the closing of the second dialog might have queued. Its step would
    // show up as "second" in the comparison below.
    Deliver();
    EXPECT_EQ(steps, (std::vector<std::string>{"first yes", "after the second"}))
        << "the second answered after its holder went";
}

TEST_F(MessageBoxes, TheErrorBoxHasOneCloseButton)
{
    std::vector<std::string> labels;
    script_.Then(
        [&](YControl& window)
        {
            auto& box = dynamic_cast<YMessageDialogWindow&>(window);
            for (int32_t i = 0; i < box.GetButtonCount(); ++i)
                labels.push_back(LabelOf(box.GetButton(i)));
            DialogScript::PressButton(window, 0);
        });
    // No caption is passed, so the default "Error" appears. The label "Close" likewise comes from
    // the box and not from the caller.
    ShowErrorBox(YContent::FromText("Could not create path."), &owner_);
    EXPECT_EQ(script_.captions, (std::vector<std::string>{"Error"}));
    EXPECT_EQ(script_.texts, (std::vector<std::string>{"Could not create path."}));
    EXPECT_EQ(labels, (std::vector<std::string>{"Close"}));
}

TEST_F(MessageBoxes, ACommandsFailureShowsInTheErrorBoxAndRunningOutOfMemoryGoesOn)
{
    // The script is queued first but not played by the failure call itself: that box runs no loop,
    // so PlayWithoutLoop has to be called once it is up.
    script_.Then([](YControl& window) { DialogScript::PressButton(window, 0); });
    bool after = false;
    RunShowingFailures(&owner_,
                       [&]
                       {
                           // The exception leaves the command here, so the assignment after it is
                           // skipped, while RunShowingFailures turns the message into the text of
                           // the box.
                           YThrowUntranslated("Could not read file.");
                           after = true;
                       });
    EXPECT_FALSE(after);
    script_.PlayWithoutLoop();
    EXPECT_EQ(script_.captions, (std::vector<std::string>{"Error"}));
    EXPECT_EQ(script_.texts, (std::vector<std::string>{"Could not read file."}));

    // Running out of memory is passed on to the caller instead of being shown.
    EXPECT_THROW(RunShowingFailures(&owner_, [] { YThrowOutOfMemory(); }), YOutOfMemory);
    // Gives the script a chance to meet a box, so the count staying at 1, the box from the first
    // half, shows that none was opened.
    script_.PlayWithoutLoop();
    EXPECT_EQ(script_.captions.size(), 1u) << "no box for running out of memory";
}

TEST_F(MessageBoxes, ABoxSuspendsAForcedWaitCursorAndGivesItBack)
{
    // Starts with a value that neither state of the test produces. If the script didn't run, Arrow
    // would remain and the check for no forced cursor would fail.
    std::optional<YStdCursor> during = YStdCursor::Arrow;
    {
        YForcedWaitCursor wait;
        script_.Then(
            [&](YControl& window)
            {
                // Has to be read while the box is up, because the wait cursor is back by the time
                // the call returns.
                during = manager_.forcedCursor;
                DialogScript::PressButton(window, 0);
            });
        ShowInformationBox(YContent::FromText("Half way."), &owner_, YString());
        EXPECT_EQ(during, std::nullopt);
        // The guard is still in scope, so the box must have put back the cursor it found and not
        // just cleared it.
        EXPECT_EQ(manager_.forcedCursor, YStdCursor::Wait);
        // Nested wait guards: releasing the inner one clears the outer one too.
        {
            YForcedWaitCursor inner;
        }
        EXPECT_EQ(manager_.forcedCursor, std::nullopt);
    }
    // The outer guard ends after the inner one has already cleared the cursor, and its release
    // must leave it cleared.
    EXPECT_EQ(manager_.forcedCursor, std::nullopt);
}
} // namespace
