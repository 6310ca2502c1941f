/*
 * Checks the window that edits one equalizer band, together with its Q value text, its type
 * pictures and its band files. Windows are built over a processor owned by the fixture, driven
 * through their own methods, and judged by what the processor's band and the window's controls
 * hold afterwards. Two windows on one processor stand for copying and file transfer between bands.
 * The clipboard backend, the alert responder and the registered resources are shared by the whole
 * process, so a test that replaces the last two puts the earlier ones back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "framework/dsp/YEqualizerFilterTypes.h"
#include "framework/dsp/YEqualizerProcessor.h"
#include "framework/module/YAlertResponder.h"
#include "framework/module/YBuiltInResources.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YClipboard.h"
#include "framework/platform/YClipboardBackend.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/stml/YSTML.h"
#include "gui/equalizer/YBandSettingsWindow.h"
#include "gui/equalizer/YEqualizerBandImages.h"
#include "gui/equalizer/YValueQ.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/widgets/YSwitcher.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/support/AllocationCounter.h"

namespace
{
using Eq = YEqualizerBase;

class BandWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { SetClipboardBackend(nullptr); }
    void TearDown() override { SetClipboardBackend(nullptr); }

    // A fixture member outlives the windows, which are locals of the test bodies and work on its
    // bands directly: a value written to a band here is what a window's next action sees.
    YEqualizerProcessor eq_;
};

TEST_F(BandWindowTest, CaptionNamesTheBandCountedFromOne)
{
    YBandSettingsWindow first(eq_, 0, nullptr);
    EXPECT_EQ(first.GetCaption(), YString("Band 1 settings"));
    YBandSettingsWindow sixth(eq_, 5, nullptr);
    EXPECT_EQ(sixth.GetCaption(), YString("Band 6 settings"));
}

TEST_F(BandWindowTest, TypeSelectsWhichControlsAreEnabled)
{
    YBandSettingsWindow window(eq_, 0, nullptr);
    struct Case
    {
        int32_t type;
        bool order, gain, q;
    };
    // Each row gives a type and the controls it leaves enabled. The 6 dB passes keep the order but
    // lose Q, and of these types only the peak has a gain.
    const Case cases[] = {
        {YAudioFilters::LowPass, true, false, true},   {YAudioFilters::Peak, false, true, true},
        {YAudioFilters::LowPass6, true, false, false}, {YAudioFilters::HighPass6, true, false, false},
        {YAudioFilters::BandPass, false, false, true}, {YAudioFilters::Notch, false, false, true},
    };
    for (const Case& c : cases)
    {
        window.SelectType(c.type);
        EXPECT_EQ(eq_.GetBand(0).type, c.type);
        EXPECT_EQ(window.GetOrderSwitcher().Flags().enabled, c.order) << c.type;
        EXPECT_EQ(window.GetGainControl().Flags().enabled, c.gain) << c.type;
        EXPECT_EQ(window.GetQControl().Flags().enabled, c.q) << c.type;
        // The type's value is also its button's index, so exactly one button, the chosen one, may
        // lack a background.
        for (int32_t i = 0; i < YBandSettingsWindow::kTypeCount; ++i)
            EXPECT_EQ(window.GetTypeButton(i).GetControlType() == YControlType::NoBackground, i == c.type);
    }
}

TEST_F(BandWindowTest, TypeButtonsNameTheTypeInBoldAndItsSlopeInAnItalicLine)
{
    // A peak has no slope, so its markup ends after the name although an order of 1 is passed.
    EXPECT_EQ(YBandSettingsWindow::TypeButtonMarkup(YAudioFilters::Peak, 1),
              YString("<tr><td autosize=1><img number=0><td><b>Peak"));
    // The slope follows the order: low-pass at order 1 falls by 24 dB/oct.
    EXPECT_EQ(YBandSettingsWindow::TypeButtonMarkup(YAudioFilters::LowPass, 1),
              YString("<tr><td autosize=1><img number=0><td><b>Low-pass<p><i>(24 dB/oct)"));
    // The 6 dB type shares its name with the steeper high-pass; only the slope line tells the two
    // buttons apart.
    EXPECT_EQ(YBandSettingsWindow::TypeButtonMarkup(YAudioFilters::HighPass6, 0),
              YString("<tr><td autosize=1><img number=0><td><b>High-pass<p><i>(6 dB/oct)"));
}

class BandWindowImagesTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        SetClipboardBackend(nullptr);
        // Must be read before the next line replaces the registration, or TearDown would have
        // nothing to go back to.
        registered_ = GetRegisteredBuiltInResources();
        RegisterBuiltInResources(kBuiltInResourcePackage, kBuiltInResourcePackageSize);
        YModule::EnsureInstance();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the module instance goes while the package it was created with
        // is still registered.
        YDestroyModuleInstance();
        RegisterBuiltInResources(registered_.bytes, registered_.size);
        TempFolderTest::TearDown();
    }

    YRegisteredResources registered_;
    YEqualizerProcessor eq_;
};

TEST_F(BandWindowImagesTest, EachTypeButtonShowsItsTypesPictureFromTheResources)
{
    YBandSettingsWindow window(eq_, 0, nullptr);
    const YEqualizerTypeImageSet& images = LoadBandTypeImages();
    for (int32_t i = 0; i < YBandSettingsWindow::kTypeCount; ++i)
    {
        SCOPED_TRACE(i);
        const YBitmap& image = images[size_t(i)];
        EXPECT_EQ(image.GetWidth(), 26);
        EXPECT_EQ(image.GetHeight(), 16);
        YContent content = window.GetTypeButton(i).GetContent();
        const YSTML* document = YContentData::Of(content).GetSTML();
        ASSERT_NE(document, nullptr);
        // Addresses are compared, not pixels: the button's markup refers to the shared bitmap
        // itself and holds no copy.
        EXPECT_EQ(document->FindImage(0), &image);
    }
    // The 6 dB passes show the pictures of the 12 dB ones.
    for (const auto& [six, twelve] : {std::pair{YAudioFilters::LowPass6, YAudioFilters::LowPass},
                                      std::pair{YAudioFilters::HighPass6, YAudioFilters::HighPass}})
    {
        const YBitmap& a = images[size_t(six)];
        const YBitmap& b = images[size_t(twelve)];
        // std::equal takes its length from the first picture alone, so the second must be as
        // large. The width is asserted here, and the height was compared with 16 in the loop
        // above.
        ASSERT_EQ(a.GetWidth(), b.GetWidth());
        EXPECT_TRUE(std::equal(a.GetPixels(), a.GetPixels() + a.GetWidth() * a.GetHeight(), b.GetPixels()));
    }
}

// Allocation n of a load fails, for n = 1, 2, ... until a load meets no
// failure: each failed load goes on to the caller as "Out of memory.", and
// one that returns has read every image (a later call reads what an earlier
// one ran out of memory on).
TEST_F(BandWindowImagesTest, RunningOutOfMemoryGoesOnToTheCallerAndTheNextLoadReadsTheImage)
{
    YControl parent(nullptr, "panel");
    struct Loader
    {
        const char* name;
        // Brings both loaders to one return type. A span owns nothing, so the bitmaps have to stay
        // alive after the loader returns.
        std::function<std::span<const YBitmap>()> load;
    };
    const Loader loaders[] = {
        {"type images", [] { return std::span<const YBitmap>(LoadBandTypeImages()); }},
        {"point images", [&] { return std::span<const YBitmap>(LoadBandPointImages(parent)); }},
    };
    for (const Loader& loader : loaders)
    {
        SCOPED_TRACE(loader.name);
        // There is no upper limit: the loop ends only at the first pass that completes without its
        // failure being met.
        for (int64_t n = 1;; ++n)
        {
            std::span<const YBitmap> images;
            bool ranOut = false;
            bool met = false;
            {
                // The failure is confined to this block, so that the checks and messages below can
                // allocate normally. Whether it was met has to be read before the block ends.
                AllocationFailure failure(n);
                try
                {
                    images = loader.load();
                }
                catch (const YOutOfMemory&)
                {
                    ranOut = true;
                }
                met = failure.Triggered();
            }
            // The load threw before assigning the span, so there are no images to look at; the
            // next pass fails a later allocation.
            if (ranOut)
                continue;
            // Also reached when the failure was met but nothing was thrown. Such a load may return
            // only if every image was read all the same.
            for (const YBitmap& image : images)
                ASSERT_FALSE(image.IsEmpty()) << "allocation " << n << " failed quietly";
            if (!met)
                break;
        }
    }
}

TEST_F(BandWindowTest, InvertGainNeverGivesMinusZero)
{
    YBandSettingsWindow window(eq_, 2, nullptr);
    eq_.GetBand(2).Y = 6.0;
    window.InvertGain();
    EXPECT_EQ(eq_.GetBand(2).Y, -6.0);
    eq_.GetBand(2).Y = 0.0;
    window.InvertGain();
    // Minus zero compares equal to zero, so an equality check would pass for both; only the sign
    // bit shows that 0.0 was not simply negated.
    EXPECT_FALSE(std::signbit(eq_.GetBand(2).Y));
}

TEST_F(BandWindowTest, CopyInOneWindowPastesIntoAnother)
{
    YBandSettingsWindow from(eq_, 1, nullptr);
    YBandSettingsWindow to(eq_, 4, nullptr);
    eq_.GetBand(1).type = YAudioFilters::LowPass;
    eq_.GetBand(1).Order = 3;
    eq_.GetBand(1).Y = -3.0;
    from.CopyBand();
    to.PasteBand();
    EXPECT_EQ(eq_.GetBand(4).type, YAudioFilters::LowPass);
    EXPECT_EQ(eq_.GetBand(4).Order, 3);
    EXPECT_EQ(eq_.GetBand(4).Y, -3.0);
    // Pasting a low-pass also refreshes the controls: the gain is disabled without any call to
    // SelectType.
    EXPECT_FALSE(to.GetGainControl().Flags().enabled);
    // Something else on the clipboard changes nothing.
    CopyTextToClipboard("not a band");
    // A value different from the pasted -3.0, so that pasting the old band once more would show.
    eq_.GetBand(4).Y = 1.0;
    to.PasteBand();
    EXPECT_EQ(eq_.GetBand(4).Y, 1.0);
}

TEST_F(BandWindowTest, HarmonicsGridSwitchesSectionsAndShowsPastedSwitches)
{
    // Sets the sample rate before any sections are designed and counted.
    eq_.InitProcessing(48000.0, 1.0);
    Eq::BandPoint& band = eq_.GetBand(3); // the one band on by default
    band.type = YAudioFilters::LowPass;
    band.Order = 3;
    YBandSettingsWindow window(eq_, 3, nullptr);
    YCheckGrid& grid = window.GetHarmonicsGrid();
    ASSERT_EQ(grid.GetColumnCount(), Eq::kHarmonicFlagCount);
    ASSERT_EQ(grid.GetRowCount(), 1);
    for (int32_t i = 0; i < Eq::kHarmonicFlagCount; ++i)
        EXPECT_EQ(*grid.Cell(i, 0), 1) << i;
    // The band was written directly above. Choosing the type it already has takes it through the
    // window before the sections are counted.
    window.SelectType(YAudioFilters::LowPass);
    // Order counts from zero at 12 dB/oct a section: order 1 is 24 dB/oct, so order 3 is four
    // sections. No other band is on to add to the count.
    EXPECT_EQ(eq_.GetDesignedSections().count, 4);

    // What a click on the first cell does: that harmonic goes, and comes back.
    grid.SetCell(0, 0, 1);
    EXPECT_FALSE(band.harmonics.flags[0]);
    EXPECT_EQ(eq_.GetDesignedSections().count, 3);
    // The same call with the same arguments turns the harmonic on again, so the cell is toggled
    // and the 1 is not simply stored.
    grid.SetCell(0, 0, 1);
    EXPECT_TRUE(band.harmonics.flags[0]);
    EXPECT_EQ(eq_.GetDesignedSections().count, 4);

    // A pasted band's switches show in the cells.
    YBandSettingsWindow other(eq_, 1, nullptr);
    eq_.GetBand(1).harmonics.flags[15] = false;
    other.CopyBand();
    // Overwrites band 3 as a whole. The reference taken above still names that band and now reads
    // the pasted switches.
    window.PasteBand();
    EXPECT_FALSE(band.harmonics.flags[15]);
    EXPECT_EQ(*grid.Cell(15, 0), 0);
    // The neighbouring cell stays on, so only the switch that was off in the copied band changed.
    EXPECT_EQ(*grid.Cell(14, 0), 1);
}

TEST_F(BandWindowTest, QValueShowsAndReadsTheBandwidth)
{
    Eq::BandPoint band;
    // The value works on the band it was given: widths set later show in its text, and parsed text
    // is written back to the width.
    YValueQ q(band);
    EXPECT_EQ(q.FormatText(), YString("0.71"));
    band.width = 0.0;
    // Width and Q run in opposite directions: width 0 is the highest Q, 20, and width 1 the
    // lowest, 0.05.
    EXPECT_EQ(q.FormatText(), YString("20.00"));
    band.width = 1.0;
    EXPECT_EQ(q.FormatText(), YString("0.05"));
    ASSERT_TRUE(q.ParseText("20"));
    EXPECT_EQ(band.width, 0.0);
    q.ParseText("0.05");
    EXPECT_NEAR(band.width, 1.0, 1e-12);
}
// Collects alert texts in order instead of showing them, so a test can check both their number and
// their wording.
class BandWindowAlerts final : public YAlertResponder
{
public:
    void ShowAlert(const YString& text) override { texts.push_back(text); }
    std::vector<YString> texts;
};

TEST_F(BandWindowTest, BandFilesRoundTripAndLoadErrorsAreShown)
{
    BandWindowAlerts alerts;
    // The responder is a local object, so the previous one must be put back before this test
    // returns.
    YAlertResponder* previous = SetAlertResponder(&alerts);
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("eqbandwindow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "band.yeqb").string();
    const std::string missing = (folder / "missing.yeqb").string();

    YBandSettingsWindow from(eq_, 1, nullptr);
    YBandSettingsWindow to(eq_, 3, nullptr);
    eq_.GetBand(1).type = YAudioFilters::HighShelf;
    eq_.GetBand(1).Y = 4.5;
    EXPECT_TRUE(from.SaveBandFile(file.c_str()));
    EXPECT_TRUE(to.LoadBandFile(file.c_str()));
    EXPECT_EQ(eq_.GetBand(3).type, YAudioFilters::HighShelf);
    EXPECT_EQ(eq_.GetBand(3).Y, 4.5);
    EXPECT_TRUE(alerts.texts.empty());

    EXPECT_FALSE(to.LoadBandFile(missing.c_str()));
    // Asserted, because the next line would index an empty vector if no alert had come.
    ASSERT_EQ(alerts.texts.size(), 1u);
    EXPECT_EQ(alerts.texts[0], YString(("Error loading file \"" + missing + "\".").c_str()));
    // A load that fails leaves the band as the earlier successful load set it.
    EXPECT_EQ(eq_.GetBand(3).Y, 4.5);

    SetAlertResponder(previous);
    std::filesystem::remove_all(folder);
}
} // namespace
