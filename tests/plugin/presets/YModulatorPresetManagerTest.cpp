// The modulators' preset managers in the product's plug-in: a modulator's
// own settings (shared by all modulators, never its switch or targets), its
// target list, and sets of all modulators with their switches and targets.
#include <gtest/gtest.h>

#include <string>

#include "framework/platform/YXMLItem.h"
#include "plugin/presets/YDSPPresetManager.h"
#include "plugin/presets/YModulatorPresetManager.h"
#include "plugin/presets/YModulatorSetPresetManager.h"
#include "plugin/product/SolvimbraAdapterFactory.h"
#include "tests/plugin/modulation/ModulationTestSupport.h"

namespace
{
// Each test gets its own plug-in from the product's adapter factory. The tests change live
// modulator state, store a preset, change that state again and load the preset, so that a value
// seen afterwards can only have come from the preset.
class ModulatorPresets : public ModulationTest
{
protected:
    void SetUp() override
    {
        ModulationTest::SetUp();
        plugin = MakePlugin(ConfigurableEffectInterface, SolvimbraAdapterFactory::Get());
        ASSERT_TRUE(plugin->IsInitialized());
        // The tests use the modulator indices 0 to 3 directly, so a different count ends the
        // set-up here.
        ASSERT_EQ(plugin->GetModulatorCount(), 4);
    }
    YModulatorPresetManager::Manager& Presets(int32_t modulator, bool targetList)
    {
        YAdapterModulator& m = plugin->GetModulator(modulator);
        // The modulator hands out its manager through a base type; the cast reaches the type that
        // has GetPresets. The check is an EXPECT because ASSERT macros cannot be used in a
        // function that returns a value.
        auto* manager =
            dynamic_cast<YModulatorPresetManager*>(targetList ? m.GetTargetListPresetManager() : m.GetPresetManager());
        EXPECT_NE(manager, nullptr);
        return manager->GetPresets();
    }
    // The stored preset's settings.
    static void ReadSettings(YPresetManagerBase& presets, int32_t index, YXMLItem& settings)
    {
        // The index counts the direct children of the store root, so it matches the preset's
        // position only while the root holds no folders before it.
        YPresetStore::ReadPresetData(*presets.GetStoreRoot().SubItems()[index], settings);
    }
    bool StoreExists(const char* file) { return Present("home/.local/share/TarovineStudios/" + std::string(file)); }
};

TEST_F(ModulatorPresets, AModulatorPresetHoldsItsSettingsWithoutSwitchOrTargetsAndServesEveryModulator)
{
    YLFO& first = Modulator(0);
    first.hiSpeed = true;
    first.phaseSyncGroup = 3;
    // The switch and a target are set before saving, so that their absence from the preset shows
    // they were left out on purpose and were not merely at their defaults.
    first.enabledRecord.SetBoolValue(1);
    TargetFully(first.First(), Index("P1"));
    Presets(0, false).CreatePresetWithName("Fast");
    EXPECT_TRUE(StoreExists("YModulatorpresets.xml"));
    EXPECT_EQ(Presets(0, false).GetName().ToStdString(), "YModulator");
    YXMLItem saved;
    ReadSettings(Presets(0, false), 0, saved);
    for (const char* absent : {"Enabled", "ParameterListPreset", "Parameter"})
        EXPECT_FALSE(saved.HasAttribute(absent) || saved.FindSubItem(absent)) << absent;

    YLFO& second = Modulator(1);
    // Taken before the load, so the comparison below is with this modulator's own earlier state
    // and not with that of the first.
    const bool secondOn = second.IsEnabled();
    const int32_t secondTargets = second.GetTargetCount();
    // The preset was created through modulator 0 and is the only one in the store, so a step
    // through modulator 1 can land on nothing else.
    ASSERT_TRUE(Presets(1, false).LoadAdjacentPreset(nullptr, +1)) << "the store is shared";
    EXPECT_TRUE(second.hiSpeed);
    EXPECT_EQ(second.phaseSyncGroup, 3);
    EXPECT_EQ(second.IsEnabled(), secondOn);
    EXPECT_EQ(second.GetTargetCount(), secondTargets);
    EXPECT_EQ(second.currentPresetName.ToStdString(), "Fast") << "the modulator carries its current preset";
}

TEST_F(ModulatorPresets, ATargetListPresetHoldsOnlyTheTargets)
{
    YLFO& m = Modulator(2);
    TargetFully(m.First(), Index("P1"));
    m.AppendTarget(std::make_unique<YLFOParameter>());
    TargetFully(m.GetTarget(1), Index("P3"));
    m.hiSpeed = true;
    Presets(2, true).CreatePresetWithName("Two");
    EXPECT_TRUE(StoreExists("SolvimbraModulatorParameterspresets.xml"));
    YXMLItem saved;
    ReadSettings(Presets(2, true), 0, saved);
    ASSERT_EQ(saved.SubItems().Count(), 2);
    for (YXMLItem* child : saved.SubItems())
        EXPECT_EQ(child->GetName().ToStdString(), "Parameter");

    // Every part now differs from the stored state: one target is gone, the other is off and
    // hiSpeed is false. A load that also brought back settings would set hiSpeed to true again.
    m.RemoveTargetAt(1);
    m.First().enabled = false;
    m.hiSpeed = false;
    ASSERT_TRUE(Presets(2, true).LoadAdjacentPreset(nullptr, +1));
    EXPECT_EQ(m.GetTargetCount(), 2);
    EXPECT_TRUE(m.First().enabled);
    EXPECT_FALSE(m.hiSpeed) << "the settings stay";
}

TEST_F(ModulatorPresets, ASetHoldsEveryModulatorAndResetsTheOnesItLacks)
{
    // A cast to a reference throws on a wrong type, which fails the test without a null check.
    auto& set = dynamic_cast<YModulatorSetPresetManager&>(plugin->GetModulatorSetPresets());
    set.Attach(plugin.get(), YModulatorSetPresetManager::kName);
    for (int32_t i = 0; i < 4; ++i)
    {
        // The groups 1 to 4 differ from each other and from 0, so swapped modulators and
        // modulators that were not loaded both show.
        Modulator(i).phaseSyncGroup = i + 1;
        Modulator(i).enabledRecord.SetBoolValue(1);
        TargetFully(Modulator(i).First(), Index("P0"));
    }
    set.GetPresets().CreatePresetWithName("All");
    EXPECT_TRUE(StoreExists("YModulatorspresets.xml"));
    YXMLItem saved;
    ReadSettings(set.GetPresets(), 0, saved);
    std::string names;
    for (YXMLItem* child : saved.SubItems())
        names += child->GetName().ToStdString() + " ";
    // The children are named after the modulator's index and stand in index order.
    EXPECT_EQ(names, "LFO0 LFO1 LFO2 LFO3 ");
    EXPECT_EQ(saved.FindSubItem("LFO1")->GetAttributeWithDefault("Enabled", "").ToStdString(), "1");

    // A set without "LFO2" and with an "LFO7" nobody reads.
    saved.RemoveSubItems("LFO2");
    saved.AddSubItem("LFO7")->SetAttribute("PhaseSyncGroup", "4");
    // The edited set gets its own name, so the store does not hold two presets called "All".
    saved.SetAttribute("name", "Edited");
    YXMLItem& edited = *set.GetPresets().GetStoreRoot().AddSubItem("preset");
    edited.Assign(saved);
    // With all groups at 0, the values 1, 2 and 4 expected below can come only from the edited
    // set.
    for (int32_t i = 0; i < 4; ++i)
        Modulator(i).phaseSyncGroup = 0;
    ASSERT_TRUE(set.GetPresets().ApplyPreset(edited, nullptr));
    // Modulator 2 is left out because its entry was removed; it is checked on its own below.
    for (int32_t i : {0, 1, 3})
    {
        EXPECT_EQ(Modulator(i).phaseSyncGroup, i + 1) << i;
        EXPECT_TRUE(Modulator(i).IsEnabled()) << i;
        EXPECT_TRUE(Modulator(i).First().enabled) << i;
    }
    // The group was already 0 before the load, so the proof of a reset lies in the switch and the
    // target, which were both on until then.
    YLFO& reset = Modulator(2);
    EXPECT_EQ(reset.phaseSyncGroup, 0);
    EXPECT_FALSE(reset.IsEnabled());
    // A reset list is not empty: it keeps one target, switched off.
    EXPECT_EQ(reset.GetTargetCount(), 1);
    EXPECT_FALSE(reset.First().enabled);
}
} // namespace

namespace
{
TEST_F(ModulatorPresets, TheShapeAndTheEnvelopeHaveTheirPresetsWhichLoadUnderTheProcessingLock)
{
    YLFO& m = Modulator(0);
    auto* shape = dynamic_cast<YSignalGeneratorPresetManager*>(m.shape.GetPresetManager());
    auto* envelope = dynamic_cast<YADSRPresetManager*>(m.adsr.GetPresetManager());
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(shape->GetPresets().GetName().ToStdString(), "YSignalGenerator");
    EXPECT_EQ(envelope->GetPresets().GetName().ToStdString(), "YADSR");

    bool held = false;
    // Attaching again with a callback lets the test look inside the load: the callback notes
    // whether the thread that runs it holds the processing lock.
    auto& checked = YADSRPresetManager::Attach(m.adsr, plugin.get(),
                                               [&] { held = plugin->GetProcessingLock().IsHeldByCurrentThread(); });
    m.adsr.Attack = 2.5;
    checked.GetPresets().CreatePresetWithName("Slow");
    // Moved away from the stored 2.5, so the load has a difference to undo.
    m.adsr.Attack = 0.1;
    ASSERT_TRUE(checked.GetPresets().LoadAdjacentPreset(nullptr, +1));
    EXPECT_TRUE(held);
    EXPECT_DOUBLE_EQ(m.adsr.Attack, 2.5);
    // The lock must be free again after the load.
    EXPECT_FALSE(plugin->GetProcessingLock().IsHeldByCurrentThread());
}
} // namespace
