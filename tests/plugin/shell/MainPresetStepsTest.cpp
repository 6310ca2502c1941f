// The main presets' batch tools and the previous and next preset steps of
// the product's plug-in behind the VST 3 adapter: the batch tools count and
// apply the presets outside the randomiser folders, an index outside them
// changes nothing, and the host's preset triggers step through the same
// presets, wrapping around, while the host hears every loaded value.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "framework/module/YPresetStore.h"
#include "framework/platform/YXMLItem.h"
#include "plugin/presets/YMainPresetManager.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"

namespace
{
using namespace vst3fakes;

constexpr int32_t kStepsBlock = 256;

class MainPresetSteps : public ProductEditorHostTest
{
protected:
    void SetUp() override
    {
        ProductEditorHostTest::SetUp();
        CreatePlugin(kStepsBlock, 48000.0);
        main_ = dynamic_cast<YMainPresetManager*>(&plugin_->GetMainPresets());
        ASSERT_NE(main_, nullptr);
        // A randomiser folder's preset, which the steps never reach.
        Presets().LoadPresetStore();
        YXMLItem& root = Presets().GetStoreRoot();
        root.RemoveAllSubItems();
        CreatePreset("random", 0.3);
        YXMLItem& folder = *root.AddSubItem(YPresetStore::kFolderElement);
        folder.SetAttribute(YPresetStore::kFolderName, "Randomizer");
        folder.AddSubItem(YPresetStore::kPresetElement)->Assign(*FirstPresetOf(root));
        root.RemoveSubItems(YPresetStore::kPresetElement);
        for (size_t i = 0; i < kNames.size(); ++i)
            CreatePreset(kNames[i], kWidths[i]);
        Presets().SavePresetStore();
        plugin_->SetParameter(SolvimbraParameter::Widening, false, 0.75);
        handler_.log.clear();
    }

    YMainPresetManager::Manager& Presets() const { return main_->GetPresets(); }
    void CreatePreset(const char* name, double width)
    {
        plugin_->SetParameter(SolvimbraParameter::Widening, false, width);
        Presets().CreatePresetWithName(name);
    }
    static YXMLItem* FirstPresetOf(YXMLItem& folder)
    {
        for (YXMLItem* item : folder.SubItems())
            if (item->GetName().Equals(YPresetStore::kPresetElement))
                return item;
        return nullptr;
    }
    double Width() const { return plugin_->GetParameter(SolvimbraParameter::Widening); }
    std::string Current() const { return plugin_->GetCurrentPresetName().ToStdString(); }
    // The host moves a trigger up through two thirds and back down.
    void Trigger(const char* name)
    {
        const int32_t index = plugin_->FindParameterByID(YString(name));
        ASSERT_GE(index, 0) << name;
        for (double value : {1.0, 0.0})
        {
            Changes changes;
            changes.Add(ParamID(index), {{0, value}});
            Block block(kStepsBlock);
            block.data.inputParameterChanges = &changes;
            adapter_->process(block.data);
            plugin_->DeliverNotifications();
        }
    }
    bool HostHeardWidth(double width) const
    {
        const std::string prefix = "perform " + std::to_string(SolvimbraParameter::Widening) + " ";
        for (const std::string& entry : handler_.log)
        {
            if (entry.rfind(prefix, 0) != 0)
                continue;
            double heard = -1.0;
            std::from_chars(entry.data() + prefix.size(), entry.data() + entry.size(), heard);
            if (std::abs(heard - width) < 1e-6)
                return true;
        }
        return false;
    }

    const std::vector<const char*> kNames{"one", "two", "three"};
    const std::vector<double> kWidths{0.1, 0.5, 0.9};
    YMainPresetManager* main_ = nullptr;
};

TEST_F(MainPresetSteps, TheBatchToolsCountAndApplyThePresetsOutsideTheRandomizer)
{
    ASSERT_EQ(main_->CountPresets(), 3);
    for (int32_t i : {2, 0, 1})
    {
        ASSERT_TRUE(main_->ApplyPresetByIndex(i)) << i;
        EXPECT_NEAR(Width(), kWidths[size_t(i)], 1e-6) << i;
        EXPECT_EQ(Current(), kNames[size_t(i)]);
        EXPECT_TRUE(HostHeardWidth(kWidths[size_t(i)])) << i;
    }
    // Outside the list: nothing loads and the current preset stays.
    for (int32_t i : {-1, 3, 1000})
    {
        EXPECT_FALSE(main_->ApplyPresetByIndex(i)) << i;
        EXPECT_NEAR(Width(), 0.5, 1e-6);
        EXPECT_EQ(Current(), "two");
    }
}

TEST_F(MainPresetSteps, AnEmptyStoreHasNothingToCountApplyOrStep)
{
    Presets().GetStoreRoot().RemoveAllSubItems();
    Presets().SavePresetStore();
    EXPECT_EQ(main_->CountPresets(), 0);
    EXPECT_FALSE(main_->ApplyPresetByIndex(0));
    EXPECT_FALSE(main_->LoadAdjacentPreset(+1));
    Trigger("Preset trigger - next");
    EXPECT_NEAR(Width(), 0.75, 1e-6);
}

TEST_F(MainPresetSteps, TheHostsTriggersStepThroughThePresetsAndWrapAround)
{
    // Without a current preset, next gives the first one.
    const struct
    {
        const char* trigger;
        size_t expected;
    } steps[] = {{"Preset trigger - next", 0}, {"Preset trigger - next", 1},     {"Preset trigger - next", 2},
                 {"Preset trigger - next", 0}, {"Preset trigger - previous", 2}, {"Preset trigger - previous", 1}};
    for (const auto& step : steps)
    {
        handler_.log.clear();
        Trigger(step.trigger);
        EXPECT_EQ(Current(), kNames[step.expected]) << step.trigger;
        EXPECT_NEAR(Width(), kWidths[step.expected], 1e-6) << step.trigger;
        EXPECT_TRUE(HostHeardWidth(kWidths[step.expected])) << step.trigger;
    }
}
} // namespace

// A host's program change (the controller parameter its MIDI mapping names)
// selects a preset of the program-change folder; a folder that has none
// leaves the change to the A-H slots, as does program change switched off.
TEST_F(MainPresetSteps, ProgramChangesSelectPresetsOfTheFolderOrElseASlot)
{
    // Presets carry the MIDI settings: these were saved with program change on.
    plugin_->SetProgramChange(true, "programs");
    CreatePreset("First", 0.1);
    CreatePreset("Second", 0.9);
    YXMLItem& root = Presets().GetStoreRoot();
    YXMLItem& programs = *root.AddSubItem(YPresetStore::kFolderElement);
    programs.SetAttribute(YPresetStore::kFolderName, "PROGRAMS");
    for (const char* name : {"First", "Second"})
        for (YXMLItem* preset : root.SubItems())
            if (preset->GetAttributeWithDefault(YPresetStore::kPresetName, YString()).Equals(name))
            {
                YPresetStore::MoveXMLItemTo(*preset, programs);
                break;
            }
    Presets().SavePresetStore();
    plugin_->SetParameter(SolvimbraParameter::Widening, false, 0.75);
    const auto program = [this](int32_t number)
    {
        Changes changes;
        changes.Add(ParamID(10130), {{0, number / 127.0}});
        Block block(kStepsBlock);
        block.data.inputParameterChanges = &changes;
        adapter_->process(block.data);
        plugin_->DeliverNotifications();
    };

    const struct
    {
        int32_t number;
        double width;
        const char* name;
    } steps[] = {{1, 0.9, "Second"}, {0, 0.1, "First"}, {5, 0.9, "Second"}};
    for (const auto& step : steps)
    {
        program(step.number);
        EXPECT_NEAR(Width(), step.width, 1e-6) << step.number;
        EXPECT_EQ(Current(), step.name) << step.number;
        EXPECT_TRUE(HostHeardWidth(step.width)) << step.number;
        EXPECT_EQ(plugin_->GetCurrentSlot(), 0);
    }

    for (const char* folder : {"Missing", "PROGRAMS"})
    {
        if (YString(folder).Equals("PROGRAMS"))
            programs.RemoveAllSubItems();
        Presets().SavePresetStore();
        plugin_->SetProgramChange(true, folder);
        program(3);
        EXPECT_EQ(plugin_->GetCurrentSlot(), 3) << folder;
        program(0);
        EXPECT_EQ(plugin_->GetCurrentSlot(), 0) << folder;
    }
    plugin_->SetProgramChange(false, "PROGRAMS");
    program(10);
    EXPECT_EQ(plugin_->GetCurrentSlot(), 2);
}
