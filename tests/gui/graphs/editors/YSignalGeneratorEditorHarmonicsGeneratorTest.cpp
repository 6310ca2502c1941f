#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <sys/stat.h>

#include "framework/core/YRandomState.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValue.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YSignalGeneratorEditorHarmonicsGenerator.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YEdit.h"
#include "tests/gui/control/TeardownProbe.h"
#include "tests/gui/graphs/editors/SignalGeneratorWindowTestSupport.h"

namespace
{
using HarmonicsWindow = YSignalGeneratorEditorHarmonicsGenerator;

class HarmonicsWindowTest : public SignalWindowTest
{
protected:
    std::unique_ptr<HarmonicsWindow> Open(YValueControlKind kind = YValueControlKind::ValueButton)
    {
        auto window = std::make_unique<HarmonicsWindow>(generator_, editor_, kind);
        window->SetSizeValue(YSize{700, 600});
        ShowEditorWindow(*window);
        return window;
    }
    // Which of the analyser's parts are shown: ratio, graphs and log, averaging, detection mode.
    static std::vector<bool> AnalyserShown(HarmonicsWindow& window)
    {
        return {window.GetSampleRatioControl().Flags().visible, window.GetSampleGraphEditor().Flags().visible,
                window.GetPeriodGraphEditor().Flags().visible,  window.GetLogEdit().Flags().visible,
                window.GetAveragingControl().Flags().visible,   window.GetDetectionModeControl().Flags().visible};
    }
};

TEST_F(HarmonicsWindowTest, TheAnalyserShowsOnlyWhatTheSampleAndTheStoredHarmonicsAllow)
{
    {
        auto window = Open();
        EXPECT_EQ(AnalyserShown(*window), std::vector<bool>(6, false));
        EXPECT_TRUE(FindEditorControl(*window, "File")->Flags().visible);
    }
    // Harmonics of an earlier analysis whose file is gone: only the ratio joins the file button.
    generator_.SampleAvailable = true;
    generator_.SampleFilePath = YString::FromUTF8Text((folder_ + "/gone.wav").c_str());
    {
        auto window = Open();
        EXPECT_EQ(AnalyserShown(*window), (std::vector<bool>{true, false, false, false, false, false}));
    }
}

// A path from a preset that is a FIFO is not opened (it would block), nor is
// a device; the sample of the path before does not stay.
TEST_F(HarmonicsWindowTest, APresetPathOpensOnlyARegularFile)
{
    auto window = Open();
    const std::string fifo = folder_ + "/pipe.wav";
    written_.push_back(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")})
    {
        generator_.SourceSample.Allocate(1, 100);
        generator_.SampleFilePath = YString::FromUTF8Text(path.c_str());
        YXMLItem preset("preset");
        ASSERT_TRUE(window->GetPresetManager().SavePreset(preset, 0, nullptr, true));
        ASSERT_TRUE(window->GetPresetManager().GetPresets().ApplyPreset(preset, nullptr));
        EXPECT_TRUE(generator_.SourceSample.IsEmpty()) << path;
        EXPECT_FALSE(window->GetSampleGraphEditor().Flags().visible) << path;
    }
}

TEST_F(HarmonicsWindowTest, ARandomSeedIsTheNextSeedAndGivesANewTimbre)
{
    auto window = Open();
    const double harmonicity = generator_.Harmonicity;
    float before[YSignalGenerator::kMaxHarmonics];
    std::memcpy(before, generator_.Magnitudes, sizeof(before));
    const uint64_t expected = YRandomState64::Step(g_RandomState64.Get());
    ClickControl(*window, *FindEditorControl(*window, "NewSeed"));
    EXPECT_EQ(generator_.Seed, expected);
    EXPECT_EQ(generator_.Harmonicity, harmonicity);
    EXPECT_NE(std::memcmp(before, generator_.Magnitudes, sizeof(before)), 0);
    EXPECT_EQ(editorChanges_.senders.size(), 1u);
}

// A moved control regenerates first, then the editor's listeners hear of it
// with the control as sender; the editor runs its change operation once.
TEST_F(HarmonicsWindowTest, AChangeRegeneratesThenReachesTheEditor)
{
    auto window = Open();
    SignalWindowListener forwarded(&generator_);
    window->GetHarmonicsChangedEvent().AddHandler(&forwarded, &SignalWindowListener::OnNotify);
    auto& fullness = dynamic_cast<YControlValue&>(*FindEditorControl(*window, "Fullness"));
    std::fill(std::begin(generator_.Magnitudes), std::end(generator_.Magnitudes), 0.0f);
    fullness.GetValue()->SetNormalized(0.9);
    fullness.ExecuteOnChange();
    DeliverEditorEvents();
    EXPECT_EQ(generator_.Fullness, 0.9);
    ASSERT_EQ(forwarded.senders.size(), 1u);
    EXPECT_EQ(forwarded.senders[0], &fullness);
    EXPECT_EQ(forwarded.loudestLevels[0], 1.0f); // normalised by the regeneration before
    EXPECT_EQ(editorChanges_.senders.size(), 1u);

    // A reset goes back to the setting's default.
    fullness.GetValue()->SetDefault();
    EXPECT_EQ(generator_.Fullness, 0.5);
}

TEST_F(HarmonicsWindowTest, ALoadedFileShowsTheGraphsButKeepsTheHarmonicsUntilAnalysed)
{
    auto window = Open();
    window->RegenerateHarmonics();
    float before[YSignalGenerator::kMaxHarmonics];
    std::memcpy(before, generator_.Magnitudes, sizeof(before));
    const std::string tone = AudioFixture("tone16.wav");
    ChooseFile(tone);
    window->OnLoadFile(YOnClickParams{});
    script_.PlayWithoutLoop();
    EXPECT_EQ(generator_.SampleFilePath.ToStdString(), tone);
    EXPECT_FALSE(generator_.SourceSample.IsEmpty());
    EXPECT_EQ(AnalyserShown(*window), std::vector<bool>(6, true));
    EXPECT_EQ(window->GetSampleImage().GetSource(), &generator_.SourceSample);
    EXPECT_FALSE(generator_.SampleAvailable);
    EXPECT_EQ(std::memcmp(before, generator_.Magnitudes, sizeof(before)), 0);

    // Moving the position mark analyses the sample.
    window->GetPositionMark().OnChange().CallHandlers(YOnNotifyParams{});
    EXPECT_FALSE(window->GetLogEdit().GetText().IsEmpty());
}

// A file that fails shows the loader's message; the path and the sample stay.
// A FIFO in the folder is refused before it is opened (opening would block).
TEST_F(HarmonicsWindowTest, AFileThatFailsShowsTheLoadersErrorAndKeepsThePathAndTheSample)
{
    auto window = Open();
    const std::string tone = AudioFixture("tone16.wav");
    ChooseFile(tone);
    window->OnLoadFile(YOnClickParams{});
    script_.PlayWithoutLoop();
    const int32_t length = generator_.SourceSample.GetLength();

    const std::string garbage = WriteFile("garbage.wav", "not audio\n");
    const std::string fifo = folder_ + "/pipe.wav";
    written_.push_back(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct
    {
        std::string path;
        std::string message;
    } cases[] = {
        {garbage, "Invalid file contents. No WAVe header found."},
        {fifo, "Unknown audio format " + fifo + "."},
    };
    for (const auto& c : cases)
    {
        script_.texts.clear();
        ChooseFile(c.path);
        CloseBox();
        window->OnLoadFile(YOnClickParams{});
        script_.PlayWithoutLoop();
        EXPECT_EQ(script_.texts, std::vector<std::string>{c.message});
        EXPECT_EQ(generator_.SampleFilePath.ToStdString(), tone);
        EXPECT_EQ(generator_.SourceSample.GetLength(), length);
        EXPECT_TRUE(window->GetSampleGraphEditor().Flags().visible);
    }

    // Cancelling the dialog changes nothing.
    script_.Then([](YControl& dialog) { dialog.CloseWindow(YModalValue::Cancel); });
    window->OnLoadFile(YOnClickParams{});
    script_.PlayWithoutLoop();
    EXPECT_EQ(generator_.SampleFilePath.ToStdString(), tone);
}

TEST_F(HarmonicsWindowTest, APresetCarriesTheSettingsAndReloadsTheSample)
{
    auto window = Open();
    YXMLItem preset("preset");
    generator_.Harmonicity = -0.25;
    generator_.SampleFilePath = YString::FromUTF8Text(AudioFixture("tone16.wav").c_str());
    ASSERT_TRUE(window->GetPresetManager().SavePreset(preset, 0, nullptr, true));
    generator_.Harmonicity = 0.5;
    generator_.SampleFilePath = YString();
    EXPECT_EQ(window->GetPresetManager().GetPresets().GetName(), YString("YSignalGenerator_HarmonicGenerator"));
    ASSERT_TRUE(window->GetPresetManager().GetPresets().ApplyPreset(preset, nullptr));
    EXPECT_EQ(generator_.Harmonicity, -0.25);
    EXPECT_FALSE(generator_.SourceSample.IsEmpty());
    EXPECT_TRUE(window->GetSampleGraphEditor().Flags().visible);
}

// The window goes with a sample shown, a value focused and the file dialog
// open: its panels, graph editors, log and mode switcher die before the
// graphs, the axis, the mode and the presets they show, which a control
// dying with them may still read.
TEST_F(HarmonicsWindowTest, TheWindowGoesWhileItsControlsAreBusy)
{
    auto window = Open();
    ChooseFile(AudioFixture("tone16.wav"));
    window->OnLoadFile(YOnClickParams{});
    script_.PlayWithoutLoop();
    ASSERT_TRUE(window->GetSampleGraphEditor().Flags().visible);
    FindEditorControl(*window, "Fullness")->SetFocus();
    window->OnLoadFile(YOnClickParams{});

    HarmonicsWindow& shown = *window;
    std::vector<std::string> names;
    const std::vector<YControl*> children{
        &shown.GetSampleGraphEditor(),    &shown.GetPeriodGraphEditor(),        &shown.GetLogEdit(),
        &shown.GetDetectionModeControl(), FindEditorControl(shown, "Fullness"), FindEditorControl(shown, "Sharpen")};
    for (YControl* child : children)
        child->Make<TeardownProbe>(
            [&]
            {
                names.push_back(shown.GetPresetManager().GetPresets().GetName().ToStdString());
                EXPECT_EQ(shown.GetSampleImage().GetSource(), &generator_.SourceSample);
            });
    window.reset();
    EXPECT_EQ(names, std::vector<std::string>(6, "YSignalGenerator_HarmonicGenerator"));
    DeliverEditorEvents();
}

// With knobs or value buttons the generator and post-processor grids have 4 columns, with sliders 2.
TEST_F(HarmonicsWindowTest, TheControlKindSetsTheGridColumns)
{
    const struct
    {
        YValueControlKind kind;
        int32_t columns;
    } cases[] = {{YValueControlKind::Tracker, 2}, {YValueControlKind::Knob, 4}, {YValueControlKind::ValueButton, 4}};
    for (const auto& c : cases)
    {
        HarmonicsWindow window(generator_, editor_, c.kind);
        for (const char* panel : {"Generator", "PostProcessor"})
        {
            auto* grid = dynamic_cast<YLayoutGrid*>(FindEditorControl(window, panel)->GetLayout(0));
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->GetColumns(), c.columns) << panel;
        }
    }
}
} // namespace
