// Multiparameters: gliding, switches and triggers, banks, the MIDI
// controller attachment and the reorder.
#include <gtest/gtest.h>

#include "plugin/adapter/ParameterBaseCustom.h"
#include "tests/plugin/adapter/SpecialParameterFakes.h"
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
    // An editor listens to the Value parameter.
    auto* value = dynamic_cast<ParameterBaseCustom*>(multi.valueAdapter);
    ASSERT_NE(value, nullptr);
    ChangeCounter editor;
    value->Signals().GetChangedEvent().AddHandler(&editor, &ChangeCounter::OnChange);
    EXPECT_DOUBLE_EQ(Target(), 0.0);
    multi.valueRecord.SetFloatValue(1.0);
    EXPECT_TRUE(multi.IsMoving());
    for (int piece = 1; piece <= 20; ++piece)
    {
        multi.ProcessPiece(480);
        EXPECT_NEAR(multi.GetCurrentValue(), 0.05 * piece, 1e-12) << piece;
        EXPECT_NEAR(Target(), 0.05 * piece, 1e-12);
        // The glide reaches the listeners on the main thread.
        const int before = editor.changes;
        plugin->DeliverNotifications();
        Deliver();
        EXPECT_EQ(editor.changes, before + 1) << piece;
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

TEST_F(MultiParameters, PositionsReachTheirTargetsAndReadAsText)
{
    YMultiParameter& multi = Multi(0);
    YMultiParameterParameter& interpolating = multi.First();
    interpolating.enabled = true;
    interpolating.parameterIndex = Index("P0");
    auto second = std::make_unique<YMultiParameterParameter>();
    YMultiParameterParameter& stepping = *second;
    stepping.parameterIndex = Index("P1");
    stepping.interpolate = false;
    multi.AppendTarget(std::move(second));
    multi.mode = YMultiParameterMode::Banks;
    multi.bankCount = 4;
    const float banks[4] = {0.0f, 0.2f, 0.6f, 1.0f};
    for (int b = 0; b < 4; ++b)
        interpolating.banks[size_t(b)] = stepping.banks[size_t(b)] = banks[b];
    multi.valueRecord.SetFloatValue(0.5); // b = 1.5
    multi.currentValue = 0.5;
    multi.ApplyValue(false);
    EXPECT_NEAR(plugin->GetParameter(Index("P0")), 0.4, 1e-7);
    EXPECT_NEAR(plugin->GetParameter(Index("P1")), 0.6, 1e-7);
    EXPECT_EQ(multi.GetValueText(), YString("2.50"));
    // A new position follows at the set speed, piece by piece.
    multi.valueRecord.SetFloatValue(1.0);
    multi.ApplyValue(false);
    EXPECT_NEAR(plugin->GetParameter(Index("P0")), 0.4, 1e-7);
    // At speed zero at once; the last bank, nothing read beyond it.
    multi.speed.SetFloatValue(0.0);
    multi.ApplyValue(false);
    EXPECT_NEAR(plugin->GetParameter(Index("P0")), 1.0, 1e-7);

    // Held: nothing moves.
    multi.held = true;
    multi.valueRecord.SetFloatValue(0.0);
    multi.ApplyValue(false);
    EXPECT_NEAR(plugin->GetParameter(Index("P0")), 1.0, 1e-7);
    multi.held = false;

    // Percents in the continuous modes: "150" is clamped to the whole range.
    multi.mode = YMultiParameterMode::Normal;
    multi.SetValueFromText(YString("150"));
    EXPECT_DOUBLE_EQ(multi.valueRecord.GetFloatValue(), 1.0);
    // By the first parameter: a value that no position reaches changes nothing.
    interpolating.rangeMode = 4;
    interpolating.value.SetFloatValue(0.2);
    interpolating.maxValue.SetFloatValue(0.6);
    multi.valueMode = YMultiParameterValueMode::ByFirstParameter;
    multi.SetValueFromText(plugin->GetParameterValueNameFrom01(Index("P0"), 0.3));
    EXPECT_NEAR(multi.valueRecord.GetFloatValue(), 0.25, 1e-6);
    multi.SetValueFromText(plugin->GetParameterValueNameFrom01(Index("P0"), 0.9));
    EXPECT_NEAR(multi.valueRecord.GetFloatValue(), 0.25, 1e-6);

    // The host sees the same texts on the Value parameter, and its parsing
    // only reads the text.
    const int32_t value = Index("MultiParameter 1");
    ASSERT_GE(value, 0);
    EXPECT_EQ(plugin->GetParameterValueName(value), plugin->GetParameterValueNameFrom01(Index("P0"), 0.3));
    EXPECT_NEAR(plugin->ParseParameterValueName(value, plugin->GetParameterValueNameFrom01(Index("P0"), 0.5)), 0.75,
                1e-6);
    EXPECT_NEAR(multi.valueRecord.GetFloatValue(), 0.25, 1e-6);
}

TEST_F(MultiParameters, TargetValuesReadAsTheFirstTargetsParameter)
{
    // The first target: an effect parameter whose text is its own (a number
    // here); every target value shows and parses as that parameter.
    YMultiParameter& multi = Multi(0);
    TargetFully(multi.First(), Index("P2"));
    multi.First().value.SetFloatValue(0.25);
    multi.AppendTarget(std::make_unique<YMultiParameterParameter>());
    const YString expected = plugin->GetParameterValueNameFrom01(Index("P2"), 0.25);
    EXPECT_EQ(multi.First().value.GetFloatText(), expected);
    for (const char* id : {"MultiParameter 1 - Value", "MultiParameter 1 - Parameter 2 MaxValue"})
    {
        const int32_t index = Index(id);
        ASSERT_GE(index, 0) << id;
        EXPECT_EQ(plugin->GetParameterValueNameFrom01(index, 0.25), expected) << id;
        EXPECT_NEAR(plugin->ParseParameterValueName(index, expected), 0.25, 1e-9) << id;
    }
    // Typed into the record itself: the value and its ramp start.
    YString result;
    OwnerValueText(result, multi.GetTarget(1).maxValue, plugin->GetParameterValueNameFrom01(Index("P2"), 0.75));
    EXPECT_NEAR(multi.GetTarget(1).maxValue.GetFloatValue(), 0.75, 1e-9);
    EXPECT_NEAR(multi.GetTarget(1).maxValue.GetPreviousValue(), 0.75, 1e-9);
    // The Range is a plain percentage.
    EXPECT_EQ(multi.First().range.GetFloatText(), FormatPercent(1.0));

    // A first target that is one of the multiparameter's own target values
    // asks for itself: the inner text is a percentage, and parsing it a
    // plain number of percent.
    multi.First().SetTarget(*plugin, Index("MultiParameter 1 - Parameter 2 Value"));
    multi.First().value.SetFloatValue(0.5);
    EXPECT_EQ(multi.First().value.GetFloatText(), FormatPercent(0.5));
    OwnerValueText(result, multi.First().value, YString("40"));
    EXPECT_NEAR(multi.First().value.GetFloatValue(), 0.4, 1e-9);

    // A modulator's targets, once loaded, read the same way.
    YLFO& modulator = Modulator(0);
    YXMLItem item("LFO0");
    YXMLItem* target = item.AddSubItem("Parameter");
    target->SetAttribute("ParameterName", YString("P2"));
    modulator.StoreParameters(YStoreContext{false, &item});
    modulator.First().maxValue.SetFloatValue(0.25);
    EXPECT_EQ(modulator.First().maxValue.GetFloatText(), expected);

    // So does a new modulator's first target before any load.
    YLFO& fresh = Modulator(1);
    TargetFully(fresh.First(), Index("P2"));
    fresh.First().maxValue.SetFloatValue(0.25);
    EXPECT_EQ(fresh.First().maxValue.GetFloatText(), expected);
}
} // namespace
