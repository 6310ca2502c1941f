// Presets of one parameter group of the product's effect, behind the VST 3
// adapter with its editor on the headless window system: a stored group
// comes back exactly, leaves the other parameters alone, reaches the host
// and the processed audio; the group's box carries the preset buttons; and
// damaged, foreign or out-of-range data changes nothing it must not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "framework/core/YBuffer.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YCaptionButton.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YAudioEffectPlugin.h"
#include "plugin/core/YPluginParameterInfo.h"
#include "plugin/editors/YPluginParameters.h"
#include "plugin/editors/YStandardEditorContents.h"
#include "plugin/presets/YParameterGroupPresetManager.h"
#include "tests/gui/widgets/DialogTestSupport.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"

namespace
{
using namespace vst3fakes;
using namespace SolvimbraParameter;

constexpr int32_t kGroupBlock = 256;
constexpr double kGroupRate = 48000.0;
constexpr uintptr_t kGroupHostWindow = 0x4c00031;
constexpr const char* kGroupStore = "home/.local/share/TarovineStudios/SolvimbraSpectralpresets.xml";

class GroupPresets : public ProductEditorHostTest
{
protected:
    void SetUp() override
    {
        ProductEditorHostTest::SetUp();
        CreatePlugin(kGroupBlock, kGroupRate);
        // With -p the command also succeeds when the folder is already there; the exit status is
        // asserted so that a failure stops the set-up here rather than showing later as a missing
        // store.
        ASSERT_EQ(std::system(("mkdir -p '" + Path("home/.local/share/TarovineStudios") + "'").c_str()), 0);
        // Attached after CreatePlugin, since it needs the effect, and before a test opens the
        // editor, since the group's box gets its preset buttons from the manager.
        manager_ = AttachGroupPresetManager(*plugin_->GetEffect(), SpectralEnabled, "SolvimbraSpectral", true);
        ASSERT_NE(manager_, nullptr);
    }

    YParameterGroupPresetManager::Manager& Presets() const { return manager_->GetPresets(); }
    YPluginParameterInfo& Record(int32_t index) const { return plugin_->GetEffect()->GetInfo().parameters[index]; }
    // The host's view of every parameter of the effect.
    std::vector<double> HostValues() const
    {
        std::vector<double> values;
        // Entry and parameter ID coincide, so a test can compare the same parameter before and
        // after a load by its ID.
        for (int32_t id = 0; id < Count; ++id)
            values.push_back(adapter_->getParamNormalized(ParamID(id)));
        return values;
    }
    // How far the output strays from a stereo tone at the input, once the
    // generators have settled.
    double Deviation()
    {
        double sum = 0.0;
        int64_t frame = 0;
        // The first 16 of 24 blocks are thrown away, so the sum covers 8 * 256 = 2048 frames. The
        // frame counter runs on from block to block to keep the tones continuous, and starts at 0
        // in each call, so separate measurements get the same input.
        for (int32_t i = 0; i < 24; ++i)
        {
            Block block(kGroupBlock);
            for (int32_t k = 0; k < kGroupBlock; ++k, ++frame)
            {
                // The two channels differ in level and pitch: 0.0577 radians a frame is about 441
                // Hz at 48000 Hz, and 0.0311 about 238 Hz.
                block.left[size_t(k)] = float(0.5 * std::sin(0.0577 * double(frame)));
                block.right[size_t(k)] = float(0.4 * std::sin(0.0311 * double(frame)));
            }
            adapter_->process(block.data);
            if (i < 16)
                continue;
            for (int32_t k = 0; k < kGroupBlock; ++k)
                sum += std::fabs(block.outLeft[size_t(k)] - block.left[size_t(k)]) +
                       std::fabs(block.outRight[size_t(k)] - block.right[size_t(k)]);
        }
        return sum;
    }
    // Finds the box through the control of the group's header parameter, whose parent it is. The
    // panel belongs to the open editor, so OpenEditor has to come first.
    YControl& GroupBox(int32_t headerIndex) const
    {
        YPluginParameters& panel = *Editor().GetStandardContents()->GetParameterPanel();
        YControl* member = panel.FindControl(headerIndex); // the group's check box
        EXPECT_NE(member, nullptr);
        return *member->GetParent();
    }
    // A space follows each name, so a list ends in one and a box without buttons gives an empty
    // string.
    static std::string ButtonNames(YControl& box)
    {
        std::string names;
        for (int32_t i = 0; i < box.GetCaptionButtonCount(); ++i)
            names += box.GetCaptionButton(i)->GetIdentifier().ToStdString() + " ";
        return names;
    }
    // Runs the click handlers directly with the button as the item, without going through mouse
    // messages.
    static void Click(YCaptionButton& button)
    {
        YOnItemParams<YCaptionButton*> params;
        params.item = &button;
        button.clickEvent.CallHandlers(params);
    }

    YParameterGroupPresetManager* manager_ = nullptr;
};

// The deviation serves as a fingerprint of the sound: it is measured with the stored values, after
// the changes and after the load. It must first move by more than a tenth and then return to
// within a hundredth.
TEST_F(GroupPresets, AStoredGroupComesBackExactlyAloneAndIsHeard)
{
    const double stored = Deviation();
    Presets().CreatePresetWithName("Wide");
    EXPECT_NE(ReadFile(kGroupStore).find("<SolvimbraSpectralpresets>"), std::string::npos);
    // These values are both the base of the changes and the expected result of the load. Each
    // change adds 0.37 and wraps at 1, so 0.8 becomes 0.17 and no value stays where it was.
    const std::vector<double> saved = HostValues();

    // The group changes (switched off, other values), and so does a
    // parameter outside it (the comb generator is off: not heard).
    for (int32_t id : {int32_t(SpectralEnabled), int32_t(SpectralSpread), int32_t(SpectralBands),
                       int32_t(SpectralFocus), int32_t(SpectralInvert), int32_t(CombSpread)})
        adapter_->setParamNormalized(ParamID(id), std::fmod(saved[size_t(id)] + 0.37, 1.0));
    const double changed = Deviation();
    EXPECT_GT(std::fabs(changed - stored), 0.1 * stored) << stored << " " << changed;
    // Taken after the changes, so that a parameter outside the group is expected to keep its
    // changed value: CombSpread must not return to the saved one.
    const std::vector<double> before = HostValues();

    // Emptied here so that the changes made above can't pass for values sent by the load.
    handler_.log.clear();
    // The store holds one preset, so a step forward has to land on it.
    ASSERT_TRUE(Presets().LoadAdjacentPreset(nullptr, +1));
    const std::vector<double> loaded = HostValues();
    for (int32_t id = 0; id < Count; ++id)
    {
        // The group is the run of IDs from its own header up to, but not including, the header of
        // the next group. The comparison is exact, with no tolerance for rounding in the stored
        // text.
        const bool inGroup = id >= SpectralEnabled && id < CombEnabled;
        EXPECT_EQ(loaded[size_t(id)], inGroup ? saved[size_t(id)] : before[size_t(id)]) << id;
    }
    EXPECT_EQ(Presets().GetCurrentPresetName().ToStdString(), "Wide");
    // The host hears the loaded values.
    const std::string spread = "perform " + std::to_string(SpectralSpread) + " ";
    bool heard = false;
    // Searching backwards from position 0 matches the start of the entry alone, and the space that
    // ends the prefix keeps an ID such as 12 from matching 120.
    for (const std::string& entry : handler_.log)
        heard = heard || entry.rfind(spread, 0) == 0;
    EXPECT_TRUE(heard);
    EXPECT_NEAR(Deviation(), stored, 0.01 * stored);
}

TEST_F(GroupPresets, TheGroupsBoxCarriesItsPresetButtonsAndRandomSwitchesItOn)
{
    OpenEditor(kGroupHostWindow);
    YControl& spectral = GroupBox(SpectralEnabled);
    // The order matters to the clicks below, which address the buttons by position: Random is 0,
    // Copy 5 and Paste 6.
    EXPECT_EQ(ButtonNames(spectral), "Random PresetsButton PresetPrevious PresetNext PresetRandom Copy Paste ");
    EXPECT_EQ(ButtonNames(GroupBox(CombEnabled)), ""); // no manager, no buttons

    adapter_->setParamNormalized(ParamID(SpectralEnabled), 0.0);
    ASSERT_EQ(Record(SpectralEnabled).GetGroupEnable(), 0);
    // Pressed while the group is off; afterwards the effect's record and the host's view must both
    // say that it is on.
    Click(*spectral.GetCaptionButton(0));
    EXPECT_EQ(Record(SpectralEnabled).GetGroupEnable(), 1);
    EXPECT_EQ(adapter_->getParamNormalized(ParamID(SpectralEnabled)), 1.0);

    // Copy and Paste bring the group back.
    const double spread = Record(SpectralSpread).GetFloatValue();
    Click(*spectral.GetCaptionButton(5));
    adapter_->setParamNormalized(ParamID(SpectralSpread), 0.9);
    Click(*spectral.GetCaptionButton(6));
    // Exact again: the value has to survive the trip through the clipboard unrounded.
    EXPECT_EQ(Record(SpectralSpread).GetFloatValue(), spread);
}

TEST_F(GroupPresets, DamagedOrForeignDataChangesNothingAndSaysWhy)
{
    OpenEditor(kGroupHostWindow);
    adapter_->setParamNormalized(ParamID(SpectralSpread), 0.3);
    const std::vector<double> before = HostValues();

    // Another manager's clipboard data, and a clipboard text cut short.
    YXMLItem colour("ycolor");
    colour.SetAttribute("Color", "FF8000FF");
    CopyXMLToClipboard(ClipboardFormatName("YPresetManager"), colour);
    EXPECT_FALSE(Presets().ClipboardPaste());
    YCaptionButton& paste = *GroupBox(SpectralEnabled).GetCaptionButton(6);
    ASSERT_TRUE(paste.GetIdentifier().Equals("Paste"));
    // The first pass pastes the colour item still on the clipboard, the second the text that
    // breaks off inside an attribute.
    for (int32_t i = 0; i < 2; ++i)
    {
        if (i == 1)
        {
            const std::string cut = "<SolvimbraSpectral parameterSpectralSpread=\"0.9";
            CopyToClipboard(ClipboardFormatName("YPresetManager"), YBuffer(cut.data(), int32_t(cut.size())));
        }
        DialogScript script(*YWindows::GetInstance(), System());
        // The answer, a press of button 0, is set up before the click that raises the error
        // dialog; captions and texts are read once the script has played.
        script.Then([](YControl& window) { DialogScript::PressButton(window, 0); });
        Click(paste);
        script.PlayWithoutLoop();
        EXPECT_EQ(script.captions, (std::vector<std::string>{"Error"})) << i;
        ASSERT_EQ(script.texts.size(), 1u) << i;
        EXPECT_NE(script.texts[0], "") << i;
        if (i == 0)
        {
            EXPECT_EQ(script.texts[0], "The preset holds no settings of this parameter group.");
        }
        EXPECT_EQ(HostValues(), before) << i;
    }

    struct Case
    {
        const char* what;
        const char* preset;
    };
    // The first preset is readable but belongs to the comb group; the other two are marked as
    // compressed and hold data that can't be unpacked.
    for (const Case& c :
         {Case{"another group", "<preset name=\"Comb\" parameterCombSpread=\"2\" parameterCombFreq=\"2.5\"/>"},
          Case{"damaged data", "<preset name=\"Bad\" compressed=\"1\">zz</preset>"},
          Case{"truncated data", "<preset name=\"Cut\" compressed=\"1\">789c0b</preset>"}})
    {
        SCOPED_TRACE(c.what);
        // Each case replaces the whole store, so the step forward below meets this preset alone.
        WriteFile(kGroupStore, std::string("<SolvimbraSpectralpresets>") + c.preset + "</SolvimbraSpectralpresets>");
        DialogScript script(*YWindows::GetInstance(), System());
        script.Then([](YControl& window) { DialogScript::PressButton(window, 0); });
        EXPECT_FALSE(Presets().LoadAdjacentPreset(&Root(), +1));
        script.PlayWithoutLoop();
        EXPECT_EQ(script.captions, (std::vector<std::string>{"Error"}));
        EXPECT_EQ(HostValues(), before);
        EXPECT_EQ(Presets().GetCurrentPresetKey().ToStdString(), "");
    }
}

TEST_F(GroupPresets, LoadedValuesKeepToTheirRangesAndMissingOnesTakeTheirDefaults)
{
    // Both are moved away first: the preset names Focus but not Saturation, which must return to
    // its default instead of staying at 0.9.
    adapter_->setParamNormalized(ParamID(SpectralFocus), 0.9);
    adapter_->setParamNormalized(ParamID(SpectralSaturation), 0.9);
    WriteFile(kGroupStore, "<SolvimbraSpectralpresets><preset name=\"Odd\" parameterSpectralSpread=\"7\" "
                           "parameterSpectralBands=\"-40\" parameterSpectralMinFreq=\"nan\" "
                           "parameterSpectralFocus=\"-inf\"/></SolvimbraSpectralpresets>");
    ASSERT_TRUE(Presets().LoadAdjacentPreset(nullptr, +1));
    // Out-of-range input is pulled to the nearest limit: a spread of 7 becomes 1, -40 bands become
    // 2 and a focus of minus infinity becomes -1. A value that is not a number has no nearest
    // limit and is expected at the minimum.
    EXPECT_EQ(Record(SpectralSpread).GetFloatValue(), 1.0);
    EXPECT_EQ(Record(SpectralBands).GetIntValue(), 2);
    EXPECT_EQ(Record(SpectralMinFreq).GetFloatValue(), Record(SpectralMinFreq).asFloat.minimum);
    EXPECT_EQ(Record(SpectralFocus).GetFloatValue(), -1.0);
    EXPECT_EQ(Record(SpectralSaturation).GetFloatValue(), Record(SpectralSaturation).asFloat.defaultValue);
    // Covers the parameters the preset leaves out as well as those it names.
    for (int32_t id = SpectralEnabled; id < CombEnabled; ++id)
        EXPECT_TRUE(std::isfinite(adapter_->getParamNormalized(ParamID(id)))) << id;
}
} // namespace
