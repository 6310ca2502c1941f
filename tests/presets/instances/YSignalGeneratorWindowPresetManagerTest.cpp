// The presets of a signal generator's harmonics generator and advanced
// settings over stand-in windows: what a preset holds, the checked custom
// sample and analysed harmonics, and the harmonics generator's random step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/dsp/YSettingsAttributes.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YInProcessClipboard.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "presets/instances/YSignalGeneratorWindowPresetManager.h"
#include "tests/framework/platform/FileTestSupport.h"

namespace
{
constexpr const char* kGeneratorStoreFolder = "home/.local/share/TarovineStudios";

// Records what the manager asked the window to show.
class FakeGeneratorWindow : public YSignalGeneratorWindowPresetOwner
{
public:
    void ShowLoadedPreset() override { shown.push_back("preset"); }
    void ShowRandomSettings() override { shown.push_back("random"); }
    // Kept in call order, so a test can tell a preset shown before the random settings from the
    // reverse.
    std::vector<std::string> shown;
};

class GeneratorPresets : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_EQ(system(("mkdir -p " + Path(kGeneratorStoreFolder)).c_str()), 0);
        // Prepares the generator once here, before a test passes it to a manager or loads settings
        // into it.
        generator_.PrepareBuffers();
    }
    // The manager works on the fixture's own generator and window, so tests can change and inspect
    // both directly. It must not outlive the fixture.
    std::unique_ptr<YSignalGeneratorWindowPresetManager> Make(YSignalGeneratorPresetPart part)
    {
        return std::make_unique<YSignalGeneratorWindowPresetManager>(generator_, part, window_);
    }
    void WriteGeneratorStore(const std::string& name, const std::string& content)
    {
        // The store's file and root element bear the same name, the manager's name with "presets"
        // appended. The content is inserted as it is.
        const std::string root = name + "presets";
        WriteFile(std::string(kGeneratorStoreFolder).append("/").append(root).append(".xml"),
                  "<" + root + ">" + content + "</" + root + ">");
    }

    YSignalGenerator generator_;
    FakeGeneratorWindow window_;
};

TEST_F(GeneratorPresets, EachPartHasItsStoreAndTheClipboardCopyAsksForNoName)
{
    const struct
    {
        YSignalGeneratorPresetPart part;
        const char* file;
        // Null for the advanced settings, which write an "Operations" child instead; the check at
        // the end of the loop then looks for that child.
        const char* attribute; // one the part writes
    } parts[] = {
        {YSignalGeneratorPresetPart::HarmonicsGenerator, "YSignalGenerator_HarmonicGeneratorpresets.xml",
         "Harmonicity"},
        {YSignalGeneratorPresetPart::AdvancedSettings, "YSignalGenerator_AdvancedSettingspresets.xml", nullptr},
    };
    SetClipboardBackend(std::make_unique<YInProcessClipboard>());
    for (const auto& p : parts)
    {
        auto presets = Make(p.part);
        // Creating a preset writes the store at once, so its file can be looked for right away.
        presets->GetPresets().CreatePresetWithName("One");
        const std::string store = std::string(kGeneratorStoreFolder).append("/").append(p.file);
        EXPECT_TRUE(Present(store)) << p.file;
        ASSERT_TRUE(presets->GetPresets().ClipboardCopy());
        YXMLItem copied;
        PasteXMLFromClipboard(ClipboardFormatName("YPresetManager"), copied);
        // The preset in the store was given a name, but a clipboard copy holds only the settings,
        // without name or info.
        EXPECT_FALSE(copied.HasAttribute("name") || copied.HasAttribute("info")) << p.file;
        if (p.attribute)
        {
            EXPECT_TRUE(copied.HasAttribute(p.attribute)) << p.file;
        }
        else
            EXPECT_NE(copied.FindSubItem("Operations"), nullptr) << p.file;
    }
    // The backend is set for the whole process, so the test removes its own again.
    SetClipboardBackend(nullptr);
}

// Operations it lacks take their defaults, curves it lacks stay; the custom
// sample follows the "CustomSample" child.
TEST_F(GeneratorPresets, AnAdvancedPresetCarriesOperationsAndTheCustomSample)
{
    auto presets = Make(YSignalGeneratorPresetPart::AdvancedSettings);
    YAudioSample period;
    // One channel holding a square wave: 32 samples at 0.5, then 32 at -0.5.
    period.Allocate(1, 64);
    for (int32_t i = 0; i < 64; ++i)
        period.GetChannel(0)[i] = i < 32 ? 0.5f : -0.5f;
    generator_.SetCustomSample(period);
    generator_.CustomSampleDepth = 0.5;
    generator_.Halve = 0.25;
    YXMLItem preset("preset");
    ASSERT_TRUE(presets->SavePreset(preset, 0, nullptr, true));
    ASSERT_NE(preset.FindSubItem("Operations"), nullptr);
    // Only the first four characters are compared, so further digits in the stored number don't
    // matter.
    EXPECT_EQ(preset.FindSubItem("Operations")->GetAttributeWithDefault("Halve", "-").ToStdString().substr(0, 4),
              "0.25");
    ASSERT_NE(preset.FindSubItem("CustomSample"), nullptr);

    // Both values are cleared, so the 0.25 and 0.5 expected below can come only from the preset.
    generator_.Halve = 0.0;
    generator_.CustomSampleDepth = 0.0;
    ASSERT_TRUE(presets->GetPresets().ApplyPreset(preset, nullptr));
    EXPECT_EQ(generator_.Halve, 0.25);
    EXPECT_TRUE(generator_.HasCustomSample());
    EXPECT_EQ(generator_.CustomSampleDepth, 0.5);
    // One load must reach the window as a single "preset" call, with no random settings shown.
    EXPECT_EQ(window_.shown, std::vector<std::string>{"preset"});

    // Moves these away from their defaults, so a reset can be seen: Fundamental must go from 0.5
    // back to 1.0, and Skew must take the preset's 0.125 instead of its default.
    generator_.Fundamental = 0.5;
    generator_.Skew = 0.5;
    ASSERT_GE(generator_.Transform.points.Count(), 2);
    generator_.Transform.points[0].y = 0.75;
    YXMLItem bare("preset");
    // Holds a single operation and no custom sample. Halve therefore falls from 0.25 to 0.0, and
    // the sample and its depth are dropped.
    bare.AddSubItem("Operations")->SetAttribute("Skew", "0.125");
    ASSERT_TRUE(presets->LoadPreset(bare, nullptr));
    EXPECT_FALSE(generator_.HasCustomSample());
    EXPECT_EQ(generator_.CustomSampleDepth, 0.0);
    EXPECT_EQ(generator_.Fundamental, 1.0);
    EXPECT_EQ(generator_.Halve, 0.0);
    EXPECT_EQ(generator_.Skew, 0.125);
    EXPECT_EQ(generator_.Transform.points[0].y, 0.75) << "no curve in the preset";
}

// A custom sample is exactly 8192 values (32768 bytes); the analysed
// harmonics are exactly the harmonic count, else unknown.
TEST_F(GeneratorPresets, StoredBlocksOfTheWrongSizeAreIgnored)
{
    // The sizes around the valid one, and an empty block. As 8193 comes right after 8192, it also
    // shows that a block of the wrong size removes a sample loaded earlier instead of leaving it
    // in place.
    for (int32_t values : {8191, 8192, 8193, 0})
    {
        YXMLItem preset("preset");
        YXMLItem& custom = *preset.AddSubItem("CustomSample");
        custom.SetAttribute("Depth", "0.5");
        std::vector<float> sample(size_t(values), 0.25f);
        SetPackedFloats(custom, sample.data(), values);
        // With false as its first field the context reads from the item into the generator; the
        // manager and the window take no part.
        YSignalGeneratorWindowPresetManager::StoreAdvancedSettings(generator_, YStoreContext{false, &preset});
        EXPECT_EQ(generator_.HasCustomSample(), values == 8192) << values;
        if (values == 8192)
        {
            EXPECT_EQ(generator_.GetCustomSample()[100], 0.25f);
        }
    }

    // Sets the harmonic count that both blocks must match: 32 magnitudes with 32 phases are
    // accepted, while 31 with 32, or 32 with 33, are refused.
    generator_.Count = 32;
    for (const auto& [magnitudes, phases] : {std::pair{32, 32}, std::pair{31, 32}, std::pair{32, 33}})
    {
        // Clears what an earlier round loaded, so 0.5 afterwards means accepted and 0.0 refused.
        std::fill_n(generator_.SampleHarmonics.WritableMagnitudes(), YSignalGenerator::kMaxHarmonics, 0.0f);
        YXMLItem preset("preset");
        // The preset claims that a sample is available; the flag must still end up false when
        // either block has the wrong size.
        preset.SetAttribute("SampleAvailable", "1");
        std::vector<float> m(size_t(magnitudes), 0.5f);
        std::vector<float> p(size_t(phases), 0.25f);
        SetPackedFloats(*preset.AddSubItem("SampleMagnitudes"), m.data(), magnitudes);
        SetPackedFloats(*preset.AddSubItem("SamplePhases"), p.data(), phases);
        generator_.StoreHarmonicsGenerator(YStoreContext{false, &preset});
        const bool whole = magnitudes == 32 && phases == 32;
        EXPECT_EQ(generator_.SampleAvailable, whole) << magnitudes << "/" << phases;
        EXPECT_EQ(generator_.SampleHarmonics.Magnitudes()[0], whole ? 0.5f : 0.0f) << magnitudes << "/" << phases;
    }
}

// The random step draws new harmonics settings after the mixed preset,
// unless the chosen folder forbids it; with too few presets it runs alone.
TEST_F(GeneratorPresets, TheHarmonicsRandomStepFollowsTheRandomizerFolder)
{
    const std::string preset = "<preset name=\"P\" Harmonicity=\"-0.25\" Seed=\"5\"/>";
    struct Case
    {
        const char* store;
        std::vector<std::string> shown;
        // True when the preset's own values survive, because no random step ran after the mix.
        bool kept;
    };
    // The store strings leave their two folders open; the presets and the closing tags are
    // appended in the loop. The empty store has nothing to mix, the second forbids the random step
    // on the chosen subfolder, and the third permits it.
    const Case cases[] = {
        {"", {"random"}, false},
        {"<Directory Name=\"Randomizer\"><Directory Name=\"Sub\" AllowPostProcessing=\"0\">", {"preset"}, true},
        {"<Directory Name=\"Randomizer\"><Directory Name=\"Sub\">", {"preset", "random"}, false},
    };
    for (const Case& c : cases)
    {
        const std::string store(c.store);
        WriteGeneratorStore("YSignalGenerator_HarmonicGenerator",
                            store.empty() ? "" : store + preset + preset + "</Directory></Directory>");
        auto presets = Make(YSignalGeneratorPresetPart::HarmonicsGenerator);
        // Makes a preset current, so the check at the end of the loop shows that randomizing
        // clears the selection.
        presets->GetPresets().SetCurrentPreset("P", "P");
        window_.shown.clear();
        // Starting values that differ from the preset's: Seed is 1 and not 5. The source sample of
        // 10 values is there to be seen disappearing.
        generator_.Harmonicity = 0.5;
        generator_.Seed = 1;
        generator_.SourceSample.Allocate(1, 10);
        presets->GetPresets().RandomizeFromPresetTree();
        EXPECT_EQ(window_.shown, c.shown) << c.store;
        EXPECT_EQ(generator_.Seed == 5, c.kept) << c.store;
        // The random step drops the source sample, while loading the mixed preset alone leaves it.
        EXPECT_EQ(generator_.SourceSample.IsEmpty(), !c.kept) << c.store;
        EXPECT_TRUE(presets->GetPresets().GetCurrentPresetKey().IsEmpty());
    }

    // The advanced settings have no random step.
    WriteGeneratorStore("YSignalGenerator_AdvancedSettings", "");
    // The same empty store that made the harmonics generator run its random step alone; here
    // nothing is shown and Seed keeps its 1.
    auto advanced = Make(YSignalGeneratorPresetPart::AdvancedSettings);
    window_.shown.clear();
    generator_.Seed = 1;
    advanced->GetPresets().RandomizeFromPresetTree();
    EXPECT_TRUE(window_.shown.empty());
    EXPECT_EQ(generator_.Seed, 1u);
}
} // namespace
