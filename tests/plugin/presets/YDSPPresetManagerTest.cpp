// The presets of ADSRs and signal generators: the stores every object of a
// kind shares, the caption bar of their editors, the current preset
// travelling with copies, an empty store, and damaged presets.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/dsp/YADSR.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "framework/platform/YInProcessClipboard.h"
#include "framework/platform/YStoreContext.h"
#include "gui/graphs/editors/YADSREditorControl.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "plugin/presets/YDSPPresetManager.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/presets/PresetTestSupport.h"

namespace
{
constexpr const char* kDSPDataFolder = "home/.local/share/TarovineStudios/";

// Joins the window fixture with a temporary home folder. The folders are a member whose SetUp and
// TearDown are called by hand, as the class already derives from the window test.
class DSPPresets : public WidgetWindowTest
{
protected:
    DSPPresets()
    {
        folders_.SetUp();
        EXPECT_EQ(system(("mkdir -p " + folders_.Path(kDSPDataFolder)).c_str()), 0);
        SetClipboardBackend(std::make_unique<YInProcessClipboard>());
        // Hands the window manager the functions that find the preset manager of an ADSR or a
        // generator, before any test makes an editor.
        manager_.SetPresetServices(
            YPresetServices{.adsrPresets = &FindADSRPresets, .generatorPresets = &FindSignalGeneratorPresets});
        root_->SetSizeValue(YSize{900, 700});
        adsr_.sampleRate = 1000.0;
        adsr_.Update();
    }
    // The controls go first: editors link to adsr_ in place, and adsr_ is destroyed before the
    // members of the base class, root_ among them. The folders are removed only after that.
    ~DSPPresets() override
    {
        root_.reset();
        folders_.TearDown();
    }
    void WriteData(const std::string& file, const std::string& content)
    {
        folders_.WriteFile(kDSPDataFolder + file, content);
    }
    bool DataFileExists(const std::string& file) const
    {
        return std::filesystem::exists(folders_.Path(kDSPDataFolder + file));
    }
    // Each identifier is followed by a space, the last one too, so the expected strings must end
    // with a space.
    static std::string CaptionButtons(YControl& control)
    {
        std::string names;
        for (int32_t i = 0; i < control.GetCaptionButtonCount(); ++i)
            names += control.GetCaptionButton(i)->GetIdentifier().ToStdString() + " ";
        return names;
    }
    // Calls the handlers of the first button with this identifier directly, without any mouse
    // input. An unknown identifier fails the test instead of passing silently as a click without
    // effect.
    static void Click(YControl& control, const char* identifier)
    {
        for (int32_t i = 0; i < control.GetCaptionButtonCount(); ++i)
            if (control.GetCaptionButton(i)->GetIdentifier() == identifier)
            {
                YCaptionButton* button = control.GetCaptionButton(i);
                button->clickEvent.CallHandlers(YOnItemParams<YCaptionButton*>{nullptr, button});
                return;
            }
        ADD_FAILURE() << "no button " << identifier;
    }
    YADSRPresetManager::Manager& ADSRPresets(YADSR& adsr) { return YADSRPresetManager::Of(adsr).GetPresets(); }

    PresetFolders folders_;
    YADSR adsr_;
};

// What one object saves must be reachable from another of its kind, first between two ADSRs and
// then from a free generator to the tremolo shape inside an ADSR.
TEST_F(DSPPresets, EveryObjectOfAKindSharesOneStoreTheTremoloShapesIncluded)
{
    adsr_.Attack = 1.5;
    ADSRPresets(adsr_).CreatePresetWithName("Slow");
    EXPECT_TRUE(DataFileExists("YADSRpresets.xml"));
    YADSR other;
    // This ADSR has no current preset, so a step of +1 lands on the first one in the store, which
    // is "Slow".
    ASSERT_TRUE(ADSRPresets(other).LoadAdjacentPreset(nullptr, +1));
    EXPECT_DOUBLE_EQ(other.Attack, 1.5);
    EXPECT_EQ(ADSRPresets(other).GetCurrentPresetName().ToStdString(), "Slow");

    YSignalGenerator generator;
    generator.Shape = 13.0;
    YSignalGeneratorPresetManager::Of(generator).GetPresets().CreatePresetWithName("Saw");
    EXPECT_TRUE(DataFileExists("YSignalGeneratorpresets.xml"));
    // The shape returns its manager as a more general type. The cast gives null if no manager is
    // attached or if it is of another kind.
    auto* tremolo = dynamic_cast<YSignalGeneratorPresetManager*>(other.GetTremoloShape().GetPresetManager());
    ASSERT_NE(tremolo, nullptr) << "the ADSR's manager brings its tremolo shape's";
    ASSERT_TRUE(tremolo->GetPresets().LoadAdjacentPreset(nullptr, +1));
    EXPECT_EQ(other.GetTremoloShape().Shape, 13.0);
    // Asking again must return the same manager; a second one would have lost track of the current
    // preset.
    EXPECT_EQ(&YADSRPresetManager::Of(other).GetPresets(), &ADSRPresets(other)) << "attached once";
}

TEST_F(DSPPresets, TheEditorsShowTheNineButtonsInTableOrder)
{
    WriteData("!wordlist.txt", "one\ntwo\n");
    auto& adsrEditor =
        root_->Make<YADSREditorControl>("ADSR", YEditLink<YADSR>::InPlace(adsr_), YValueControlKind::ValueButton);
    const std::string nine =
        "Random PresetsButton PresetPrevious PresetNext PresetRandom PresetSave PresetCreate Copy Paste ";
    // The ADSR's editor puts two buttons of its own after the shared nine, while the generator's
    // editor shows just the nine.
    EXPECT_EQ(CaptionButtons(adsrEditor), nine + "CustomShape ImmediateRelease ");
    YPresetManagerCaptionButton* presets = ADSRPresets(adsr_).GetPresetsButton();
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->size.width, 160);

    YSignalGenerator generator;
    auto& generatorEditor = root_->Make<YSignalGeneratorEditorControl>(
        "Generator", YEditLink<YSignalGenerator>::InPlace(generator), YValueControlKind::ValueButton, false);
    EXPECT_EQ(CaptionButtons(generatorEditor), nine);
}

// The copy is made while "Short" is current, and then the ADSR moves on to "Long". The paste
// therefore has to change both Attack, from 3.0 back to 0.2, and the current preset.
TEST_F(DSPPresets, ACopyCarriesTheCurrentPresetWhichAPasteBringsBack)
{
    WriteData("YADSRpresets.xml", "<YADSRpresets><preset name=\"Short\" Attack=\"0.2\" Release=\"0.3\"/>"
                                  "<preset name=\"Long\" Attack=\"3\" Release=\"4\"/></YADSRpresets>");
    auto& presets = ADSRPresets(adsr_);
    ASSERT_TRUE(presets.LoadAdjacentPreset(nullptr, +1));
    ASSERT_EQ(presets.GetCurrentPresetName().ToStdString(), "Short");
    // Taken as a copy, since the manager's key changes with the next preset loaded.
    const YString key = presets.GetCurrentPresetKey();
    ASSERT_TRUE(presets.ClipboardCopy());
    YXMLItem copied;
    PasteXMLFromClipboard(ClipboardFormatName("YPresetManager"), copied);
    EXPECT_EQ(copied.GetName().ToStdString(), "YADSR");
    EXPECT_EQ(copied.GetAttributeWithDefault("CurrentPresetID", "").ToStdString(), key.ToStdString());

    ASSERT_TRUE(presets.LoadAdjacentPreset(nullptr, +1));
    EXPECT_DOUBLE_EQ(adsr_.Attack, 3.0);
    ASSERT_TRUE(presets.ClipboardPaste());
    EXPECT_DOUBLE_EQ(adsr_.Attack, 0.2);
    EXPECT_EQ(presets.GetCurrentPresetName().ToStdString(), "Short");

    // A generator's copy pastes into an ADSR: the kind is shared, the root
    // is not compared.
    YSignalGenerator generator;
    ASSERT_TRUE(YSignalGeneratorPresetManager::Of(generator).GetPresets().ClipboardCopy());
    // The paste succeeds because the clipboard format is the same for both kinds. The generator's
    // settings hold no Attack, so it remains 0.2, but the current preset is replaced by the copy's
    // empty one.
    EXPECT_TRUE(presets.ClipboardPaste());
    EXPECT_TRUE(presets.GetCurrentPresetKey().IsEmpty()) << "the generator had no current preset";
    EXPECT_DOUBLE_EQ(adsr_.Attack, 0.2);

    CopyTextToClipboard("not settings");
    // Plain text is refused, and a refused paste leaves the settings untouched.
    EXPECT_FALSE(presets.ClipboardPaste());
    EXPECT_DOUBLE_EQ(adsr_.Attack, 0.2);
}

TEST_F(DSPPresets, AnEmptyStoreMakesPreviousNextAndRandomDoNothing)
{
    auto& editor =
        root_->Make<YADSREditorControl>("ADSR", YEditLink<YADSR>::InPlace(adsr_), YValueControlKind::ValueButton);
    int changes = 0;
    // Counts the editor's change notifications, so a button that reports a change without altering
    // a value is noticed too.
    struct Counter : YEventTarget
    {
        int* count;
        void On(const YOnNotifyParams&) { ++*count; }
    } counter;
    counter.count = &changes;
    editor.OnChange.AddHandler(&counter, &decltype(counter)::On);
    // Both values are set apart from each other before the clicks, so that a load of anything else
    // would show in them.
    adsr_.Attack = 0.7;
    adsr_.Sustain = 0.3;
    for (const char* button : {"PresetPrevious", "PresetNext", "PresetRandom"})
        Click(editor, button);
    EXPECT_EQ(adsr_.Attack, 0.7);
    EXPECT_EQ(adsr_.Sustain, 0.3);
    EXPECT_EQ(changes, 0);
    // With no current preset the button shows its general caption instead of a preset's name.
    EXPECT_EQ(ADSRPresets(adsr_).GetPresetsButton()->GetContent().GetText().ToStdString(), "Presets");
    EXPECT_FALSE(ADSRPresets(adsr_).LoadRandomPreset(nullptr));
}

TEST_F(DSPPresets, DamagedPresetsLoadInsideTheRangesOrNotAtAll)
{
    WriteData("YADSRpresets.xml",
              "<YADSRpresets>"
              "<preset name=\"NaN\" Attack=\"nan\" Release=\"NaN\" Sustain=\"nan\" Tremolo=\"nan\"/>"
              "<preset name=\"Huge\" Attack=\"1e400\" Release=\"-5\" Sustain=\"7\" TremoloRate=\"99\" "
              "AttackShape=\"-3\"/>"
              "<preset name=\"Shape\"><TremoloShape value=\"nan\" Mode=\"Bogus\" Smoothness=\"inf\"/></preset>"
              "<preset name=\"Garbage\" compressed=\"1\">zz12</preset>"
              "</YADSRpresets>");
    auto& presets = ADSRPresets(adsr_);
    // The loop below reads the shape's table, so its buffers have to be there first.
    adsr_.GetTremoloShape().PrepareBuffers();
    // Four steps visit the four presets in the order of the file: NaN, Huge, Shape and Garbage.
    for (int step = 0; step < 4; ++step)
    {
        // The result is not checked here because the last step is meant to load nothing. The
        // ranges have to hold after every step, whether it loaded or not.
        presets.LoadAdjacentPreset(nullptr, +1);
        // A NaN fails every comparison, so the range test rejects it as well. For the preset
        // "Huge", the Release of -5 must end up between 0 and 10, the Sustain of 7 between 0 and
        // 1, and the AttackShape of -3 between -1 and 1.
        for (double value : {adsr_.Attack, adsr_.Release, adsr_.Decay, adsr_.Delay, adsr_.Hold})
            EXPECT_TRUE(value >= 0.0 && value <= 10.0) << step << ": " << value;
        for (double value : {adsr_.Sustain, adsr_.Tremolo, adsr_.HoldLevel, adsr_.Smoothing})
            EXPECT_TRUE(value >= 0.0 && value <= 1.0) << step << ": " << value;
        for (double value : {adsr_.AttackShape, adsr_.DecayShape, adsr_.ReleaseShape})
            EXPECT_TRUE(value >= -1.0 && value <= 1.0) << step << ": " << value;
        EXPECT_TRUE(adsr_.TremoloRate >= -2.0 && adsr_.TremoloRate <= 2.0) << step;
        const YSignalGenerator& shape = adsr_.GetTremoloShape();
        EXPECT_TRUE(std::isfinite(shape.Shape) && std::isfinite(shape.Smoothness)) << step;
        // A stride of 97 takes samples from the whole table without checking each entry. The
        // assertion ends the test at the first bad one.
        for (int32_t k = 0; k < YSignalGenerator::kTableSize; k += 97)
            ASSERT_TRUE(std::isfinite(shape.GetTable()[k])) << step;
    }
    EXPECT_EQ(presets.GetCurrentPresetName().ToStdString(), "Shape") << "the damaged one loaded nothing";
}
} // namespace

namespace
{
// Runs the same steps in both modes: in Normal the magnitudes must survive all five draws, in
// Harmonics at least one draw must change them.
TEST_F(DSPPresets, RandomSettingsGetNewHarmonicsOnlyInTheHarmonicsMode)
{
    for (YSignalGeneratorMode mode : {YSignalGeneratorMode::Normal, YSignalGeneratorMode::Harmonics})
    {
        YSignalGenerator generator;
        generator.PrepareBuffers();
        generator.Mode = mode;
        generator.UpdateTable();
        auto& presets = YSignalGeneratorPresetManager::Of(generator).GetPresets();
        // Gives the generator a current preset, so that the empty key found after a draw shows
        // that randomising cleared it.
        presets.SetCurrentPreset("Old", "Old");
        // A copy of the first 32 magnitudes, because randomising writes to the generator's own
        // array.
        const std::vector<float> before(generator.Magnitudes, generator.Magnitudes + 32);
        // A random draw may repeat the harmonics it replaces; five in a row do not.
        bool changed = false;
        for (int draw = 0; draw < 5 && !changed; ++draw)
        {
            presets.RandomizeFromPresetTree();
            EXPECT_TRUE(presets.GetCurrentPresetKey().IsEmpty());
            changed = before != std::vector<float>(generator.Magnitudes, generator.Magnitudes + 32);
        }
        EXPECT_EQ(changed, mode == YSignalGeneratorMode::Harmonics) << int(mode);
    }
}
} // namespace
