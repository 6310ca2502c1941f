// The multiparameter settings window over the product plug-in: its
// identifier, its targets (adding, the refused removal of the last one, the
// enabling rules), its bank operations (load, save, move through the bank
// menu, sort, reverse) and the automatic gain that measures in steps of the
// main loop's virtual clock, cancellable; its presets in the caption, the
// information prompt and the transformation shape editor; its teardown
// after a rebuild of its bank buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "framework/platform/YInProcessClipboard.h"
#include "gui/control/YCaptionButton.h"
#include "gui/graphs/envelope/YEnvelopeEditor.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YEditTextDialog.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YTabSet.h"
#include "gui/widgets/YValueButton.h"
#include "plugin/editors/YMultiParameterAutoGain.h"
#include "plugin/editors/YMultiParameterBanks.h"
#include "plugin/editors/YMultiParameterEditor.h"
#include "plugin/editors/YMultiParameterEditorOpener.h"
#include "plugin/formats/shared/YPluginCreation.h"
#include "tests/gui/control/TeardownProbe.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/plugin/editors/CaptionButtonTestSupport.h"
#include "tests/plugin/editors/ProductPluginWindowTest.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"

namespace
{
using YMultiParameterBanks::BankValues;
using YMultiParameterBanks::SortDirection;

// Copies the first count banks into a vector, so a test compares them in one assertion. Asking for
// one more than bankCount also shows whether the bank just behind those in use was left alone. The
// count must not exceed the size of the target's bank array.
std::vector<float> MultiParameterBanksOf(const YMultiParameterParameter& target, int32_t count)
{
    return std::vector<float>(target.banks.begin(), target.banks.begin() + count);
}

// The helpers hand out references into the plug-in, and the tests change that model directly. A
// window that is already open is therefore told about such a change through SelectTarget or
// UpdateModeControls before its controls are checked.
class MultiParameterEditorTest : public ProductPluginWindowTest
{
protected:
    void SetUp() override
    {
        ProductPluginWindowTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the next line would run on a plug-in that may not have been made.
        if (HasFatalFailure())
            return;
        // The tests below work with multiparameters 0 and 1.
        ASSERT_GE(plugin_->GetMultiParameterCount(), 2);
    }
    void TearDown() override
    {
        // Each multiparameter owns its settings window, so a window outlives the test that opened
        // it. The windows go here, before the base fixture takes down its own part.
        for (int32_t i = 0; i < plugin_->GetMultiParameterCount(); ++i)
            MultiParameter(i).settingsWindow.reset();
        ProductPluginWindowTest::TearDown();
    }

    YMultiParameter& MultiParameter(int32_t index)
    {
        // The cast to a reference throws std::bad_cast on another type, which fails the test at
        // once.
        return dynamic_cast<YMultiParameter&>(plugin_->GetMultiParameter(index));
    }
    // Multiparameter 0 in mode Banks with two targets (gain and widening).
    YMultiParameter& BankedMultiParameter(int32_t banks)
    {
        YMultiParameter& mp = MultiParameter(0);
        mp.mode = YMultiParameterMode::Banks;
        // With n banks, bank b lies at b / (n - 1) of the multiparameter's value: bank 2 of 4 at
        // 2/3, bank 3 of 5 at 0.75. The tests derive their expected values from this.
        mp.bankCount = banks;
        mp.First().SetTarget(*plugin_, SolvimbraParameter::Gain);
        mp.First().enabled = true;
        auto second = std::make_unique<YMultiParameterParameter>();
        second->SetTarget(*plugin_, SolvimbraParameter::Widening);
        // The multiparameter takes over the new target. Place 1 is directly behind the first, so
        // GetTarget(0) is gain and GetTarget(1) widening. Its enabled flag is not set here; tests
        // that depend on it set it themselves.
        mp.InsertTarget(1, std::move(second));
        return mp;
    }
    YMultiParameterEditor& Open(int32_t index)
    {
        // False asks to show the window; true would hide one that is already shown and return
        // null. A locked or learning multiparameter also gives null, so this helper is for cases
        // where opening must succeed.
        YMultiParameterEditor* window = OpenMultiParameterEditor(*plugin_, index, false);
        EXPECT_NE(window, nullptr);
        return *window;
    }
};

TEST(MultiParameterBanks, MoveBankValueMovesOneBankAndShiftsTheOthers)
{
    // For 1 to 3, B is taken out, C and D each move down one place and B lands at 3: ACDBE. For 3
    // to 1, B and C move up instead. A start of -5 is limited to 0, so A moves to place 1: BACDE.
    const struct
    {
        int32_t from;
        int32_t to;
        const char* result;
    } cases[] = {
        {1, 3, "ACDBE"}, {3, 1, "ADBCE"}, {2, 2, "ABCDE"}, {0, 4, "BCDEA"}, {-5, 1, "BACDE"},
    };
    for (const auto& c : cases)
    {
        BankValues banks{};
        // Each bank holds its own starting index, which is turned into a letter below, so the
        // result reads as a permutation and a lost or doubled bank shows at once.
        for (int32_t i = 0; i < 5; ++i)
            banks[size_t(i)] = float(i);
        YMultiParameterBanks::MoveBankValue(banks, c.from, c.to);
        std::string letters;
        for (int32_t i = 0; i < 5; ++i)
            letters += char('A' + int(banks[size_t(i)]));
        EXPECT_EQ(letters, c.result) << c.from << " -> " << c.to;
    }
    // Beyond the array, both ends are limited to its last place.
    BankValues banks{};
    // Index 32 is the last place. The start of 99 becomes 32, so the 7 moves from there to 31.
    banks[32] = 7.0f;
    YMultiParameterBanks::MoveBankValue(banks, 99, 31);
    EXPECT_EQ(banks[31], 7.0f);
}

TEST_F(MultiParameterEditorTest, SortAndReversePermuteEveryTargetsBanksInUse)
{
    YMultiParameter& mp = BankedMultiParameter(4);
    // Five values are written though only four banks are in use. The fifth, 0.77 here and 0.66 in
    // the other target, must still be at index 4 after sorting.
    const float first[] = {0.9f, 0.1f, 0.5f, 0.3f, 0.77f};
    const float second[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.66f};
    for (int32_t b = 0; b < 5; ++b)
    {
        mp.GetTarget(0).banks[size_t(b)] = first[b];
        mp.GetTarget(1).banks[size_t(b)] = second[b];
    }
    YMultiParameterBanks::SortBanks(mp, 0, SortDirection::Up);
    EXPECT_EQ(MultiParameterBanksOf(mp.GetTarget(0), 5), (std::vector<float>{0.1f, 0.3f, 0.5f, 0.9f, 0.77f}));
    // The permutation 2, 4, 3, 1 moves the other target's banks alike.
    EXPECT_EQ(MultiParameterBanksOf(mp.GetTarget(1), 5), (std::vector<float>{0.2f, 0.4f, 0.3f, 0.1f, 0.66f}));
    // Sorting down starts from the order the first sort left, and its result is the input of the
    // reversal below.
    YMultiParameterBanks::SortBanks(mp, 0, SortDirection::Down);
    EXPECT_EQ(MultiParameterBanksOf(mp.GetTarget(0), 4), (std::vector<float>{0.9f, 0.5f, 0.3f, 0.1f}));

    // With three banks in use, reversing 0.9, 0.5, 0.3 swaps the outer two. The 0.1 at index 3 is
    // now out of use and stays, as does the 0.77 behind it.
    mp.bankCount = 3;
    YMultiParameterBanks::ReverseBanks(mp);
    EXPECT_EQ(MultiParameterBanksOf(mp.GetTarget(0), 5), (std::vector<float>{0.3f, 0.5f, 0.9f, 0.1f, 0.77f}));
}

TEST_F(MultiParameterEditorTest, LoadAndSaveGoThroughTheBanks)
{
    YMultiParameter& mp = BankedMultiParameter(4);
    // The start in the middle makes both moves visible: bank 3 of 4 is at 3/3 = 1 and bank 0 at 0.
    mp.valueRecord.SetFloatValue(0.5);
    YMultiParameterBanks::GoToBank(mp, 3);
    EXPECT_DOUBLE_EQ(mp.valueRecord.GetFloatValue(), 1.0);
    YMultiParameterBanks::GoToBank(mp, 0);
    EXPECT_DOUBLE_EQ(mp.valueRecord.GetFloatValue(), 0.0);

    plugin_->SetParameter(SolvimbraParameter::Gain, false, 0.25);
    plugin_->SetParameter(SolvimbraParameter::Widening, false, 0.75);
    YMultiParameterBanks::SaveBank(mp, 2);
    // The bank is compared with what the plug-in reports, not with the 0.25 that was set, so a
    // change the plug-in makes to the value cannot disturb the test. The cast matches the banks,
    // which are floats.
    EXPECT_FLOAT_EQ(mp.GetTarget(0).banks[2], float(plugin_->GetParameter(SolvimbraParameter::Gain)));
    EXPECT_FLOAT_EQ(mp.GetTarget(1).banks[2], float(plugin_->GetParameter(SolvimbraParameter::Widening)));
    // Bank 1 was not saved and keeps 0.5, the value that banks start with.
    EXPECT_FLOAT_EQ(mp.GetTarget(0).banks[1], 0.5f);
}

TEST_F(MultiParameterEditorTest, WindowIsNamedAfterTheMultiParameterAndReusedAfterAClose)
{
    YMultiParameterEditor& window = Open(1);
    // The index counts from 0, the names shown to the user from 1.
    EXPECT_EQ(window.GetIdentifier().ToStdString(), "MultiParameter_Settings_2");
    EXPECT_EQ(window.GetCaption().ToStdString(), "Multiparameter 2");
    EXPECT_EQ(MultiParameter(1).shownSettingsWindow, &window);

    // Toggling hides it; the next opening shows the same window.
    EXPECT_EQ(OpenMultiParameterEditor(*plugin_, 1, true), nullptr);
    // Hiding clears only shownSettingsWindow. The object stays in the multiparameter's care, which
    // is why the next opening can return the same address.
    EXPECT_EQ(MultiParameter(1).shownSettingsWindow, nullptr);
    EXPECT_EQ(&Open(1), &window);

    // The shared lock keeps it closed; a learning multiparameter stops learning instead.
    MultiParameter(1).ExecuteMenu(YMultiParameter::kToggleLock);
    EXPECT_EQ(OpenMultiParameterEditor(*plugin_, 1, false), nullptr);
    MultiParameter(1).StartLearning(false);
    // This call also returns null, but its effect is another one: it ends the learning, as the
    // next line checks.
    EXPECT_EQ(OpenMultiParameterEditor(*plugin_, 1, false), nullptr);
    EXPECT_FALSE(MultiParameter(1).IsLearning());
    // The lock is taken off again, so the null for index 7 comes from the index and not from the
    // lock.
    MultiParameter(1).ExecuteMenu(YMultiParameter::kToggleLock);
    EXPECT_EQ(OpenMultiParameterEditor(*plugin_, 7, false), nullptr);
}

TEST_F(MultiParameterEditorTest, TheLastTargetStaysWithAMessage)
{
    YMultiParameterEditor& window = Open(0);
    ASSERT_EQ(MultiParameter(0).GetTargetCount(), 1);
    // A new window has the first target selected, and that target has no earlier range to borrow,
    // so the box is disabled while its own range controls work.
    EXPECT_FALSE(window.GetUseFirstRangeBox().Flags().enabled);
    EXPECT_TRUE(window.GetValueControl().Flags().enabled);
    EXPECT_TRUE(window.GetRangeModeSwitcher().Flags().enabled);

    YSharedDialogsScope boxes; // the box goes with the test
    // The count before the call is also the index at which the new box appears in the window list.
    const int32_t windows = manager_.GetWindows().Count();
    window.RemoveSelectedTarget();
    // The box shows without waiting for its OK.
    ASSERT_EQ(manager_.GetWindows().Count(), windows + 1);
    auto& message = dynamic_cast<YMessageDialogWindow&>(*manager_.GetWindows()[windows]);
    EXPECT_TRUE(message.IsWindowVisible());
    EXPECT_EQ(message.GetTextControl().GetContent().GetText().ToStdString(),
              "There must be at least one parameter for each multiparameter.");
    message.GetButton(0).Press();
    Deliver();
    EXPECT_FALSE(message.IsWindowVisible());
    // Closing the box must not carry out the removal after all.
    EXPECT_EQ(MultiParameter(0).GetTargetCount(), 1);
}

TEST_F(MultiParameterEditorTest, AddedTargetFollowsTheSelectedOneAndEnablingFollowsItsRange)
{
    YMultiParameter& mp = BankedMultiParameter(4);
    mp.mode = YMultiParameterMode::Normal;
    YMultiParameterEditor& window = Open(0);
    // The window opens with target 0 selected, so the new target goes to place 1, pushes widening
    // to 2 and becomes the selected one.
    window.AddTarget(SolvimbraParameter::CombFreq);
    ASSERT_EQ(mp.GetTargetCount(), 3);
    EXPECT_EQ(window.GetSelectedTarget(), 1);
    const YMultiParameterParameter& added = mp.GetTarget(1);
    EXPECT_EQ(added.parameterIndex, int32_t(SolvimbraParameter::CombFreq));
    EXPECT_TRUE(added.interpolate);
    for (float value : added.banks)
        EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(mp.GetTarget(2).parameterIndex, int32_t(SolvimbraParameter::Widening));

    // Using the first target's range disables the target's own range controls.
    mp.GetTarget(1).useFirstRange = true;
    // Target 1 is selected already, but its flag was changed behind the window's back. Selecting
    // it again brings the controls up to date.
    window.SelectTarget(1);
    EXPECT_TRUE(window.GetUseFirstRangeBox().Flags().enabled);
    EXPECT_FALSE(window.GetValueControl().Flags().enabled);
    EXPECT_FALSE(window.GetMaxValueControl().Flags().enabled);
    EXPECT_FALSE(window.GetDepthControl().Flags().enabled);
    mp.GetTarget(1).useFirstRange = false;
    // Range mode 4 works with a value and a maximum, so both are enabled and the depth is not.
    mp.GetTarget(1).rangeMode = 4;
    window.SelectTarget(1);
    EXPECT_TRUE(window.GetValueControl().Flags().enabled);
    EXPECT_TRUE(window.GetMaxValueControl().Flags().enabled);
    EXPECT_FALSE(window.GetDepthControl().Flags().enabled);

    // Removing the first target keeps its object (the host's parameters hold its records).
    YPluginParameterInfo* firstValue = &mp.First().value;
    window.SelectTarget(0);
    window.RemoveSelectedTarget();
    ASSERT_EQ(mp.GetTargetCount(), 2);
    // The address stays while the content changes: the second target's settings, here those of
    // CombFreq, move into the first object and the list gets one shorter. Deleting the first
    // object instead would leave its records dangling in the host's parameters.
    EXPECT_EQ(&mp.First().value, firstValue);
    EXPECT_EQ(mp.First().parameterIndex, int32_t(SolvimbraParameter::CombFreq));
}

TEST_F(MultiParameterEditorTest, ModeBanksShowsTheBankPageWithItsColumns)
{
    YMultiParameter& mp = BankedMultiParameter(5);
    mp.mode = YMultiParameterMode::Normal;
    YMultiParameterEditor& window = Open(0);
    EXPECT_FALSE(window.GetBankPage().Flags().visible);
    // The tab with value 3 stands for mode Banks. Choosing it must write the mode into the
    // multiparameter as well as show the page.
    window.GetModeTabs().SetSelected(YIntLink::Value(3), true);
    Deliver();
    EXPECT_EQ(mp.mode, YMultiParameterMode::Banks);
    // The two knobs exclude each other: the speed belongs to mode Banks and the switch time to the
    // mode behind tab 1, as the end of the test checks in reverse.
    EXPECT_FALSE(window.GetSwitchTimeKnob().Flags().enabled);
    EXPECT_TRUE(window.GetSpeedKnob().Flags().enabled);
    // All columns exist from the start; those from bankCount on are only hidden.
    for (int32_t bank = 0; bank < YMultiParameterEditor::kBankColumns; ++bank)
        EXPECT_EQ(window.GetBankColumn(bank).Flags().visible, bank < 5) << bank;
    // One value button per target in every column, showing the target's units.
    EXPECT_EQ(window.GetBankValuePanel(4).GetChildCount(), 2);
    // Child i of a panel belongs to target i, so child 0 shows gain. The expected text comes from
    // the plug-in for 0.5, the value banks start with.
    auto& button = dynamic_cast<YValueButton&>(*window.GetBankValuePanel(2).GetChild(0));
    EXPECT_EQ(button.GetValue()->GetText().ToStdString(),
              plugin_->GetParameterValueNameFrom01(SolvimbraParameter::Gain, 0.5).ToStdString());

    window.GetModeTabs().SetSelected(YIntLink::Value(1), true);
    Deliver();
    EXPECT_TRUE(window.GetSwitchTimeKnob().Flags().enabled);
    EXPECT_FALSE(window.GetSpeedKnob().Flags().enabled);
}

// The controls die before the copies and bank values they show: a window
// destroyed after an added target rebuilt its bank buttons, with its name
// field focused, leaves every bank as it was and opens again with the
// rebuilt rows.
TEST_F(MultiParameterEditorTest, DestroyedAfterARebuildOfItsBankButtonsKeepsTheBanks)
{
    YMultiParameter& mp = BankedMultiParameter(4);
    YMultiParameterEditor& window = Open(0);
    window.ShowWindow();
    window.AddTarget(SolvimbraParameter::CombFreq);
    // Two targets gave two buttons per column; the third shows that the rows were rebuilt.
    ASSERT_EQ(window.GetBankValuePanel(1).GetChildCount(), 3);
    Deliver();
    window.GetNameEdit().SetFocus();
    ASSERT_TRUE(window.GetNameEdit().IsFocused());
    Deliver();
    // A child of the target list, which dies before the bank columns, reads a
    // rebuilt bank button's value as it dies.
    double shown = -1.0;
    window.GetParameterList().Make<TeardownProbe>(
        [&]
        {
            // Child 2 is the widening button, which the target added at place 1 pushed down. The
            // cast and the read need the button and its value to be still alive.
            auto& bank = dynamic_cast<YValueButton&>(*window.GetBankValuePanel(1).GetChild(2));
            shown = bank.GetValue()->GetNormalized();
        });
    std::vector<std::vector<float>> banks;
    for (int32_t i = 0; i < mp.GetTargetCount(); ++i)
        banks.push_back(MultiParameterBanksOf(mp.GetTarget(i), 4));

    // This destroys the windows instead of hiding them. The reference window is dead from here on,
    // so the last check opens a new one.
    DiscardMultiParameterEditors(*plugin_);
    Deliver();
    EXPECT_GE(shown, 0.0);
    for (int32_t i = 0; i < mp.GetTargetCount(); ++i)
        EXPECT_EQ(MultiParameterBanksOf(mp.GetTarget(i), 4), banks[size_t(i)]) << i;
    EXPECT_EQ(Open(0).GetBankValuePanel(1).GetChildCount(), 3);
}

TEST_F(MultiParameterEditorTest, BankMenuMovesABank)
{
    YMultiParameter& mp = BankedMultiParameter(5);
    // Bank b holds b / 10, so each value tells which bank it came from.
    for (int32_t b = 0; b < 5; ++b)
        mp.GetTarget(0).banks[size_t(b)] = float(b) / 10.0f;
    YMultiParameterEditor& window = Open(0);
    MenuRecorder menus;
    // Columns count from 0 and the menu texts from 1: column 1 is bank 2, whose own entry is
    // disabled because the move would change nothing.
    window.GetBankButton(1, YMultiParameterEditor::kProcess).Press();
    Deliver();
    ASSERT_TRUE(menus.IsOpen());
    EXPECT_EQ(menus.Texts(), (std::vector<std::string>{"Move to bank 1", "Move to bank 2", "Move to bank 3",
                                                       "Move to bank 4", "Move to bank 5"}));
    EXPECT_EQ(menus.Enabled(), (std::vector<bool>{true, false, true, true, true}));
    // Entry 3 is "Move to bank 4". The 0.1 leaves index 1 and arrives at 3, while 0.2 and 0.3 move
    // down one place.
    menus.Choose(3);
    EXPECT_EQ(MultiParameterBanksOf(mp.GetTarget(0), 5), (std::vector<float>{0.0f, 0.2f, 0.3f, 0.1f, 0.4f}));
    // The multiparameter follows the moved bank to index 3 of 5 banks: 3/4 = 0.75.
    EXPECT_DOUBLE_EQ(mp.valueRecord.GetFloatValue(), 0.75);

    // Closing the menu without a choice changes nothing.
    window.GetBankButton(1, YMultiParameterEditor::kProcess).Press();
    Deliver();
    menus.Choose(-1);
    EXPECT_EQ(MultiParameterBanksOf(mp.GetTarget(0), 5), (std::vector<float>{0.0f, 0.2f, 0.3f, 0.1f, 0.4f}));

    // The sort button sorts by the selected target.
    window.GetSortUpButton().Press();
    Deliver();
    EXPECT_EQ(MultiParameterBanksOf(mp.GetTarget(0), 5), (std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(MultiParameterEditorTest, RandomBankChangesOnlyThatBankAndGoesThere)
{
    YMultiParameter& mp = BankedMultiParameter(4);
    // The test lets no clock time pass after the randomizing, so the parameters are expected at
    // the bank's values at once.
    mp.speed.SetFloatValue(0.0);
    mp.GetTarget(1).enabled = true;
    YMultiParameterEditor& window = Open(0);
    std::vector<double> before;
    // Every parameter is recorded, to show later that going to the new bank moved only the two
    // targets' parameters.
    for (int32_t i = 0; i < plugin_->GetParameterCount(); ++i)
        before.push_back(plugin_->GetParameter(i));
    const BankValues first = mp.GetTarget(0).banks;
    const BankValues second = mp.GetTarget(1).banks;

    window.RandomizeBank(2, 0);
    ASSERT_EQ(mp.GetTargetCount(), 2);
    for (size_t b : {size_t(0), size_t(1), size_t(3)})
    {
        EXPECT_EQ(mp.GetTarget(0).banks[b], first[b]) << b;
        EXPECT_EQ(mp.GetTarget(1).banks[b], second[b]) << b;
    }
    // A random value may happen to equal the old one, so a change in one of the two targets is
    // enough.
    EXPECT_TRUE(mp.GetTarget(0).banks[2] != first[2] || mp.GetTarget(1).banks[2] != second[2]);
    // Bank 2 of 4 lies at 2/3 of the value.
    EXPECT_NEAR(mp.valueRecord.GetFloatValue(), 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(plugin_->GetParameter(SolvimbraParameter::Gain), mp.GetTarget(0).banks[2], 1e-6);
    EXPECT_NEAR(plugin_->GetParameter(SolvimbraParameter::Widening), mp.GetTarget(1).banks[2], 1e-6);
    for (int32_t i = 0; i < SolvimbraParameter::Count; ++i)
        if (i != SolvimbraParameter::Gain && i != SolvimbraParameter::Widening)
        {
            EXPECT_NEAR(plugin_->GetParameter(i), before[size_t(i)], 1e-9) << i;
        }
}

TEST_F(MultiParameterEditorTest, AutoGainMeasuresEachBankInClockStepsAndCanBeCancelled)
{
    YMultiParameter& mp = BankedMultiParameter(3);
    YMultiParameterEditor& window = Open(0);
    ASSERT_NE(window.GetAutoGainButton(), nullptr);
    // AGC starts off, so the test can see the run switch it on and a cancel put it back to off.
    // The second run starts with it on and must leave it on.
    plugin_->SetAGC(false);
    // The widening target is off: the banks leave its parameter where it is, so
    // a measured bank takes the parameter's value.
    for (int32_t b = 0; b < 3; ++b)
        mp.GetTarget(1).banks[size_t(b)] = 0.9f;
    mp.GetTarget(1).enabled = false;
    plugin_->SetParameter(SolvimbraParameter::Widening, false, 0.2);
    const float widening = float(plugin_->GetParameter(SolvimbraParameter::Widening));

    window.StartAutoGain();
    YMultiParameterAutoGain& run = *window.GetAutoGain();
    ASSERT_TRUE(run.IsRunning());
    EXPECT_TRUE(plugin_->IsAGC());
    ASSERT_NE(run.GetProgressWindow(), nullptr);
    // Nothing is measured until the clock moves: the GUI thread never waits.
    EXPECT_EQ(run.GetStepsDone(), 0);
    // A bank takes 40 steps. After 39 the run is still at bank 0 with nothing written; the next
    // step completes that bank and moves on to bank 1.
    system_->PumpMessagesFor(window, 39 * YMultiParameterAutoGain::kStepMilliseconds);
    EXPECT_EQ(run.GetStepsDone(), 39);
    EXPECT_EQ(run.GetBank(), 0);
    EXPECT_DOUBLE_EQ(run.GetProgressWindow()->GetPosition(0), 39.0);
    system_->PumpMessagesFor(window, YMultiParameterAutoGain::kStepMilliseconds);
    EXPECT_EQ(run.GetBank(), 1);
    // Bank 0 took the targets' values of its own position.
    EXPECT_FLOAT_EQ(mp.GetTarget(1).banks[0], widening);
    EXPECT_FLOAT_EQ(mp.GetTarget(1).banks[1], 0.9f);

    run.Cancel();
    EXPECT_FALSE(run.IsRunning());
    EXPECT_TRUE(run.WasCancelled());
    EXPECT_FALSE(plugin_->IsAGC());
    EXPECT_EQ(run.GetProgressWindow(), nullptr);
    // The clock runs far beyond the remaining steps. A timer that survived the cancel would raise
    // the count above 40.
    system_->PumpMessagesFor(window, 100 * YMultiParameterAutoGain::kStepMilliseconds);
    EXPECT_EQ(run.GetStepsDone(), 40);

    // A full run visits every bank and ends by itself.
    plugin_->SetAGC(true);
    window.StartAutoGain();
    // Three banks of 40 steps make 120. The count begins again with each run; otherwise the 40
    // steps of the cancelled one would be added.
    system_->PumpMessagesFor(window, 3 * 40 * YMultiParameterAutoGain::kStepMilliseconds);
    EXPECT_FALSE(window.GetAutoGain()->IsRunning());
    EXPECT_FALSE(window.GetAutoGain()->WasCancelled());
    EXPECT_EQ(window.GetAutoGain()->GetStepsDone(), 120);
    EXPECT_TRUE(plugin_->IsAGC());
}

TEST_F(MultiParameterEditorTest, APastedPresetShowsItsNameModeAndTargets)
{
    // An in-process clipboard keeps the test from reading or overwriting the clipboard of the
    // machine it runs on.
    SetClipboardBackend(std::make_unique<YInProcessClipboard>());
    YMultiParameter& mp = BankedMultiParameter(4);
    mp.name = "Drive";
    YMultiParameterEditor& window = Open(0);
    for (const char* name : {"PresetsButton", "Copy", "Paste"})
        EXPECT_TRUE(HasCaptionButton(window, name)) << name;
    ClickCaptionButton(window, "Copy");

    // After the copy, the name, the number of targets and the mode are all changed, so each check
    // after the paste can only pass if the preset brought that part back.
    window.GetNameEdit().SetText("Other");
    window.SelectTarget(1);
    window.RemoveSelectedTarget();
    mp.mode = YMultiParameterMode::Normal;
    // The mode was set directly in the multiparameter, so the window has to be told.
    window.UpdateModeControls();
    ASSERT_EQ(mp.GetTargetCount(), 1);
    ClickCaptionButton(window, "Paste");
    EXPECT_EQ(mp.name.ToStdString(), "Drive");
    EXPECT_EQ(window.GetNameEdit().GetText().ToStdString(), "Drive");
    ASSERT_EQ(mp.GetTargetCount(), 2);
    EXPECT_EQ(window.GetParameterList().GetItemList()->Count(), 2);
    EXPECT_EQ(mp.mode, YMultiParameterMode::Banks);
    EXPECT_TRUE(window.GetBankPage().Flags().visible);
}

TEST_F(MultiParameterEditorTest, TheInformationPromptKeepsOneDialogAndWritesOnOk)
{
    YMultiParameterEditor& window = Open(0);
    // The text is set after the window opened, so the prompt has to read it when the button is
    // pressed.
    MultiParameter(0).help = "old";
    window.GetInfoButton().Press();
    Deliver();
    YEditTextDialog* first = window.GetInformationPrompt();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetEditor().GetText().ToStdString(), "old");
    // The pointer first must not be used after this call.
    window.PromptInformation(); // the earlier one goes
    YEditTextDialog* prompt = window.GetInformationPrompt();
    ASSERT_NE(prompt, nullptr);
    prompt->GetEditor().SetText("Moves the drive and the width");
    prompt->GetOkButton().Press();
    Deliver();
    EXPECT_EQ(MultiParameter(0).help.ToStdString(), "Moves the drive and the width");
}

TEST_F(MultiParameterEditorTest, TheShapeEditorWritesTheSelectedTargetsShapeAndSwitch)
{
    YMultiParameter& mp = BankedMultiParameter(4);
    YMultiParameterEditor& window = Open(0);
    // With target 1 selected, a shape written to the first target by mistake shows up in the
    // checks on First().
    window.SelectTarget(1);
    // The button shows the editor at once, with no loop of its own.
    window.GetShapeButton().Press();
    Deliver();
    YNonBlockingDialog* shown = window.GetShapeEditor();
    ASSERT_NE(shown, nullptr);
    auto* editor = dynamic_cast<YEnvelopeEditor*>(&shown->GetWindow());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsWindowVisible());
    EXPECT_FALSE(system_->GetRecord(*editor)->modalRunning) << "no loop runs";
    EXPECT_EQ(editor->GetIdentifier().ToStdString(), "MultiParameter_TransformationShape");
    EXPECT_EQ(editor->GetCaption().ToStdString(), "Transformation shape");
    ASSERT_NE(editor->GetEnableButton(), nullptr);

    // A falling line, switched on.
    YEnvelope& edited = *editor->GetGraph().GetEnvelope();
    // The old points go first, so that only the two new end points make up the line.
    edited.points.RemoveAll();
    edited.InitEndPoints(1.0, 0.0);
    *editor->GetEnableButton()->GetStateLink() = 1;
    // FireNotify makes the window copy the editor's envelope and switch into the target.
    editor->FireNotify();
    Deliver();
    const YMultiParameterParameter& target = mp.GetTarget(1);
    EXPECT_TRUE(target.shapeEnabled);
    // The line falls from 1 at 0 to 0 at 1, so at 0.25 it is 1 - 0.25 = 0.75.
    EXPECT_NEAR(target.shape.GetValueAt(0.25), 0.75, 1e-9);
    EXPECT_FALSE(mp.First().shapeEnabled);
    EXPECT_NE(&target.shape, &edited); // the editor works on a copy

    // A target gone meanwhile takes nothing.
    window.RemoveSelectedTarget();
    ASSERT_EQ(mp.GetTargetCount(), 1);
    // The editor is still open, but its target is gone. The notification must not land on the
    // remaining target, which now is the selected one's only neighbour left in the list.
    editor->FireNotify();
    Deliver();
    EXPECT_FALSE(mp.First().shapeEnabled);
    editor->CloseWindow(YModalValue::Ok);
    Deliver();
    // Closing the editor also clears the window's hold on it, so the accessor gives null again.
    EXPECT_EQ(window.GetShapeEditor(), nullptr);
}
} // namespace
