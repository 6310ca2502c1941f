// Multiparameters: gliding, switches and triggers, banks, the MIDI
// controller attachment and the reorder.
#include <gtest/gtest.h>

#include "tests/plugin/modulation/ModulationTestSupport.h"

namespace
{
class MultiParameters : public ModulationTest
{
protected:
    YMultiParameter& Prepared(YMultiParameterMode mode)
    {
        YMultiParameter& multi = Multi(0);
        multi.mode = mode;
        TargetFully(multi.First(), Index("P0"));
        multi.valueRecord.SetFloatValue(0.0);
        multi.Prepare(48000.0);
        multi.ApplyValue(false);
        return multi;
    }
    double Target() { return plugin->GetParameter(Index("P0")); }
};

TEST_F(MultiParameters, NormalModeGlidesOneRangePerSpeedSeconds)
{
    YMultiParameter& multi = Prepared(YMultiParameterMode::Normal);
    EXPECT_DOUBLE_EQ(Target(), 0.0);
    multi.valueRecord.SetFloatValue(1.0);
    EXPECT_TRUE(multi.IsMoving());
    for (int piece = 1; piece <= 20; ++piece)
    {
        multi.ProcessPiece(480);
        EXPECT_NEAR(multi.GetCurrentValue(), 0.05 * piece, 1e-12) << piece;
        EXPECT_NEAR(Target(), 0.05 * piece, 1e-12);
    }
    EXPECT_DOUBLE_EQ(multi.GetCurrentValue(), 1.0);
    EXPECT_FALSE(multi.IsMoving());

    // Speed 0: the next piece takes the new value.
    multi.speed.SetFloatValue(0.0);
    multi.valueRecord.SetFloatValue(0.3);
    multi.ProcessPiece(480);
    EXPECT_NEAR(Target(), 0.3, 1e-12);
}

TEST_F(MultiParameters, ASwitchMovesOverItsSwitchTimeAndTurnsBackOnASecondPress)
{
    YMultiParameter& multi = Prepared(YMultiParameterMode::Switch);
    EXPECT_DOUBLE_EQ(multi.AdvanceCycleDirection(), 1.0);
    multi.ProcessPiece(4800);
    EXPECT_NEAR(multi.GetPosition(), 0.1, 1e-12);
    EXPECT_NEAR(Target(), 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(multi.AdvanceCycleDirection(), 0.0); // now downward
    multi.ProcessPiece(2400);
    EXPECT_NEAR(multi.GetPosition(), 0.05, 1e-12);
    multi.AdvanceCycleDirection(); // up again
    for (int piece = 0; piece < 20; ++piece)
        multi.ProcessPiece(4800);
    EXPECT_DOUBLE_EQ(multi.GetPosition(), 1.0);
    EXPECT_FALSE(multi.IsMovementRunning());
    EXPECT_DOUBLE_EQ(multi.valueRecord.GetFloatValue(), 1.0);

    // A switch time of 0 ends the movement in the first piece.
    multi.switchTime.SetFloatValue(0.0);
    multi.AdvanceCycleDirection();
    multi.ProcessPiece(32);
    EXPECT_DOUBLE_EQ(multi.GetPosition(), 0.0);
    EXPECT_FALSE(multi.IsMovementRunning());
}

TEST_F(MultiParameters, ATriggerRunsUpAndBackAndItsValueReadsZero)
{
    YMultiParameter& multi = Prepared(YMultiParameterMode::Trigger);
    // Automation raises Value above one half: the check before the block fires it once.
    multi.valueRecord.SetFloatValue(0.7);
    EXPECT_TRUE(multi.IsMoving());
    EXPECT_DOUBLE_EQ(multi.valueRecord.GetFloatValue(), 0.0);
    double highest = 0.0;
    int pieces = 0;
    while (multi.IsMoving() && pieces < 1000)
    {
        multi.ProcessPiece(4800);
        highest = std::max(highest, multi.GetPosition());
        ++pieces;
    }
    EXPECT_DOUBLE_EQ(highest, 1.0);
    EXPECT_DOUBLE_EQ(multi.GetPosition(), 0.0);
    EXPECT_GE(pieces, 20);
    EXPECT_LE(pieces, 22); // ten pieces each way, give or take the rounding of the sums
    EXPECT_DOUBLE_EQ(multi.valueRecord.GetFloatValue(), 0.0);
    EXPECT_DOUBLE_EQ(Target(), 0.0);
}

TEST_F(MultiParameters, BanksBlendNeighbouringValues)
{
    YMultiParameter& multi = Prepared(YMultiParameterMode::Banks);
    multi.speed.SetFloatValue(0.0);
    auto& banks = multi.First().banks;
    banks[0] = 0.0f;
    banks[1] = 1.0f;
    banks[2] = 0.5f;
    banks[3] = 0.25f;
    multi.valueRecord.SetFloatValue(0.5); // x = 1.5 between banks 1 and 2
    multi.ApplyValue(false);
    EXPECT_NEAR(Target(), 0.75, 1e-7);
    multi.First().interpolate = false;
    multi.ApplyValue(false);
    EXPECT_NEAR(Target(), 0.5, 1e-7);
}

TEST_F(MultiParameters, ALearningMultiparameterNeitherGlidesNorMoves)
{
    YMultiParameter& multi = Prepared(YMultiParameterMode::Normal);
    multi.StartLearning(false);
    multi.valueRecord.SetFloatValue(1.0);
    EXPECT_FALSE(multi.IsMoving());
    multi.ProcessPiece(480);
    EXPECT_DOUBLE_EQ(multi.GetCurrentValue(), 0.0);
}

TEST_F(MultiParameters, AttachingTakesAFreeControllerOrReportsThatNoneIsLeft)
{
    YMultiParameter& multi = Multi(1);
    plugin->SetControllersEnabled(false);
    plugin->GetControllerItem(3).enabled.SetBoolValue(1);
    EXPECT_EQ(multi.ExecuteMenu(YMultiParameter::kAttachMIDIController), YString());
    EXPECT_TRUE(plugin->AreControllersEnabled());
    YMIDIControllerItem& item = plugin->GetControllerItem(0); // entry 3 was cleared first
    EXPECT_TRUE(item.IsEnabled());
    EXPECT_EQ(item.targetName, YString("Multiparameter 2"));
    EXPECT_EQ(item.controller, 1);

    // The same name again reuses the entry.
    EXPECT_EQ(multi.AttachMIDIController(YString("MULTIPARAMETER 2")), 0);

    for (int32_t i = 0; i < plugin->GetControllerItemCount(); ++i)
        plugin->GetControllerItem(i).enabled.SetBoolValue(1);
    const YString before = plugin->GetControllerItem(5).targetName;
    EXPECT_EQ(Multi(2).ExecuteMenu(YMultiParameter::kAttachMIDIController),
              YString("Sorry, all controllers are already in use."));
    EXPECT_EQ(plugin->GetControllerItem(5).targetName, before);
}

TEST_F(MultiParameters, ReorderMovesTheSettingsNotTheObjects)
{
    const char* names[4] = {"A", "B", "C", "D"};
    for (int32_t i = 0; i < 4; ++i)
        Multi(i).name = YString(names[i]);
    const std::vector<YMultiParameterMenuItem> menu = Multi(0).BuildMenu();
    ASSERT_EQ(menu.size(), 7u);
    EXPECT_EQ(menu[0].text, YString("Attach MIDI controller"));
    EXPECT_TRUE(menu[2].separator);
    EXPECT_EQ(menu[4].text, YString("Reorder -> Multiparameter 2 ( B )"));
    EXPECT_FALSE(menu[3].enabled); // its own position
    EXPECT_TRUE(menu[4].enabled);
    YMultiParameter* first = &Multi(0);
    Multi(0).ExecuteMenu(YMultiParameter::kReorderFirst + 2);
    EXPECT_EQ(&Multi(0), first);
    EXPECT_EQ(Multi(0).name, YString("B"));
    EXPECT_EQ(Multi(1).name, YString("C"));
    EXPECT_EQ(Multi(2).name, YString("A"));
    EXPECT_EQ(Multi(3).name, YString("D"));
}
} // namespace
