/*
 * Tests the meters block from its plain settings up to a whole panel in a host container. Audio
 * goes in through the feeds that GetView returns, which pass it to a view's source only while the
 * panel exists and is running; Refresh then plays the GUI thread's update, which moves the bars,
 * takes over the host's visibility and applies settings loaded while the panel was up.
 * StoreSettings both loads and saves, by the flag in its context. The fixture owns the block and
 * the host, and takes the panel down before either is destroyed.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/module/YModuleInstance.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/content/YContentData.h"
#include "gui/meters/YMeterBar.h"
#include "gui/meters/YMeterTimeGraphSingle.h"
#include "gui/meters/YMeterView.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "plugin/meters/YAdapterMetersBlock.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// Opens the first shown channel, which YMeters keeps from outside callers, so that a test can ask
// for a start that does not fit.
class ChannelBlock : public YMeters
{
public:
    void SetFirstShownChannel(int32_t channel) { firstShownChannel_ = channel; }
};

TEST(MeterBlock, ShowsAtMostEightChannels)
{
    ChannelBlock block;
    block.SetFirstShownChannel(6);
    block.SetChannelsAndSampleRate(12, 48000.0);
    EXPECT_EQ(block.GetShownChannels(), 8);
    // Eight of twelve channels are shown, so the window can start at 12 - 8 = 4 at the latest, and
    // the wanted 6 is pulled back. With two channels the start falls to 0 for the same reason.
    EXPECT_EQ(block.GetFirstShownChannel(), 4);
    block.SetChannelsAndSampleRate(2, 44100.0);
    EXPECT_EQ(block.GetShownChannels(), 2);
    EXPECT_EQ(block.GetFirstShownChannel(), 0);
    // 44100 * 0.005 s is 220.5 samples per pixel, rounded up to 221.
    EXPECT_EQ(block.GetSamplesPerPixel(), 221);
}

TEST(MeterBlock, TimeStepsScaleSecondsPerPixelWithinBounds)
{
    YMeters block;
    block.SetChannelsAndSampleRate(2, 48000.0);
    // A step up multiplies the seconds per pixel by 0.75 and a step down divides by it. From the
    // default 0.005 this gives 0.00375, which is 180 samples at 48 kHz.
    block.OnTimeStep(1);
    EXPECT_DOUBLE_EQ(block.GetSecondsPerPixel(), 0.00375);
    EXPECT_EQ(block.GetSamplesPerPixel(), 180);
    block.SetSecondsPerPixel(0.005);
    block.OnTimeStep(-1);
    EXPECT_DOUBLE_EQ(block.GetSecondsPerPixel(), 0.005 / 0.75);
    // The ends of the range are 1e-6 and 1 second per pixel; a step that would pass an end leaves
    // the value exactly there.
    block.SetSecondsPerPixel(1e-6);
    block.OnTimeStep(1);
    EXPECT_EQ(block.GetSecondsPerPixel(), 1e-6);
    block.SetSecondsPerPixel(1.0);
    block.OnTimeStep(-1);
    EXPECT_EQ(block.GetSecondsPerPixel(), 1.0);
}

// These keys become part of XML element names, where spaces are not allowed. Names that differ
// just in spaces or punctuation get the same key.
TEST(MeterBlock, PartKeysKeepLettersAndDigits)
{
    EXPECT_EQ(YMeters::PartKey("LU-R"), YString("LUR"));
    EXPECT_EQ(YMeters::PartKey("Level detector "), YString("Leveldetector"));
    EXPECT_EQ(YMeters::PartKey("Output loudness range"), YString("Outputloudnessrange"));
}

// The adapter's meters with a panel in a plain host.
class MetersPanel : public ::testing::Test
{
protected:
    MetersPanel()
    {
        meters_.SetChannelsAndSampleRate(2, 48000.0);
        selection_.Show(YMeterKind::GainReduction);
        selection_.Show(YMeterKind::Gain);
        selection_.Show(YMeterKind::Saturation);
        host_.SetSize(YSize{400, 300}); // shown: the update feeds and moves the bars
    }
    // Runs before the members are destroyed. host_ is declared last and so goes first; a panel
    // still standing would lose its container beneath it. A test may already have called
    // DestroyPanel, so a second call must do no harm.
    ~MetersPanel() override { meters_.DestroyPanel(); }

    void Build() { meters_.BuildPanel(host_, nullptr, selection_); }
    // Valid only after Build; before that there is no container to return.
    YControl& MetersContainer() { return *meters_.GetBlock().GetMetersContainer(); }
    // Feeds constant channels to the width view: opposite ones read 1, equal ones 0. The default
    // 20000 samples, about 0.4 s at 48 kHz, let a single call bring the reading from one end to
    // the other within 1e-6, which the feed tests below count on.
    void FeedStereo(float left, float right, int32_t count = 20000)
    {
        StereoBlock input(count, left, right);
        meters_.GetView(YMeterView::StereoWidth)->Feed(input.Channels(), count, 2);
    }

    YAdapterMetersBlock meters_;
    YAdapterMetersBlock::Selection selection_;
    YContainer host_{nullptr, "Host"};
};

TEST_F(MetersPanel, BuildsTheButtonsPagesAndMeterBars)
{
    Build();
    ASSERT_NE(FindMeterChild(host_, "Controls"), nullptr);
    EXPECT_NE(FindMeterChild(*FindMeterChild(host_, "Controls"), "Freeze"), nullptr);
    EXPECT_NE(FindMeterChild(*FindMeterChild(host_, "Controls"), "Enable"), nullptr);
    EXPECT_NE(FindMeterChild(*FindMeterChild(host_, "Controls"), "Help"), nullptr);
    EXPECT_NE(FindMeterChild(host_, "Disabled"), nullptr);
    for (const char* name : {"M", "S", "Width", "R", "G"})
        EXPECT_NE(FindMeterChild(MetersContainer(), name), nullptr) << name;
    // Gain reduction: one bar per channel, two of them shown, one value text.
    YControl& reduction = *FindMeterChild(MetersContainer(), "R");
    EXPECT_NE(FindMeterChild(reduction, "Content"), nullptr);
    // The bars for all eight possible channels are made at once and the surplus ones hidden, so
    // Channel7 exists although two channels are shown.
    ASSERT_NE(FindMeterChild(reduction, "Channel7"), nullptr);
    EXPECT_TRUE(FindMeterChild(reduction, "Channel1")->Flags().visible);
    EXPECT_FALSE(FindMeterChild(reduction, "Channel2")->Flags().visible);
    EXPECT_EQ(reduction.GetLayoutRatio().x, 100);
    // The three chosen kinds plus mid, side and width. The saturation bar is also named "S", so
    // the search by name above cannot tell it from the side bar, but the count can.
    EXPECT_EQ(meters_.GetBlock().GetMeterCount(), 6);
}

TEST_F(MetersPanel, FeedsOnlyWhileThePanelIsCompleteShownAndRunning)
{
    // The feed object exists without a panel, so GetView can be dereferenced here.
    FeedStereo(0.5f, -0.5f); // no panel: nothing to feed
    Build();
    auto* source = meters_.View<YMeterKind::StereoWidth>().GetSource();
    ASSERT_NE(source, nullptr);
    FeedStereo(0.5f, -0.5f);
    EXPECT_NEAR(source->GetValue(), 1.0, 1e-6);

    struct Case
    {
        const char* what;
        // Each case is a pair of plain functions, one that stops the feed and one that undoes it.
        // Lambdas without captures convert to these pointers, which is why the block comes in as
        // an argument.
        void (*stop)(YAdapterMetersBlock&);
        void (*restart)(YAdapterMetersBlock&);
    };
    const Case cases[] = {
        {"frozen", [](YAdapterMetersBlock& m) { m.GetBlock().SetFrozen(true); },
         [](YAdapterMetersBlock& m) { m.GetBlock().SetFrozen(false); }},
        {"disabled", [](YAdapterMetersBlock& m) { m.GetBlock().SetEnabled(false); },
         [](YAdapterMetersBlock& m) { m.GetBlock().SetEnabled(true); }},
        {"host hidden", [](YAdapterMetersBlock& m) { m.GetBlock().SetHostShown(false); },
         [](YAdapterMetersBlock& m) { m.GetBlock().SetHostShown(true); }},
        {"view hidden", [](YAdapterMetersBlock& m) { m.View<YMeterKind::StereoWidth>().SetVisible(false); },
         [](YAdapterMetersBlock& m) { m.View<YMeterKind::StereoWidth>().SetVisible(true); }},
    };
    for (const Case& c : cases)
    {
        // The previous case ended with the reading at 0, so it is brought back to 1 first. Equal
        // channels fed while stopped would pull it to 0; staying at 1 proves they were dropped,
        // and the same block after the restart does pull it down.
        FeedStereo(0.5f, -0.5f);
        c.stop(meters_);
        FeedStereo(0.5f, 0.5f);
        EXPECT_NEAR(source->GetValue(), 1.0, 1e-6) << c.what;
        c.restart(meters_);
        FeedStereo(0.5f, 0.5f);
        EXPECT_NEAR(source->GetValue(), 0.0, 1e-6) << c.what;
    }

    meters_.DestroyPanel();
    EXPECT_EQ(meters_.View<YMeterKind::StereoWidth>().GetSource(), nullptr);
    FeedStereo(0.5f, -0.5f); // the parts are gone: nothing happens
}

TEST_F(MetersPanel, AHiddenHostStopsTheFeedAtTheNextUpdate)
{
    Build();
    auto* source = meters_.View<YMeterKind::StereoWidth>().GetSource();
    ASSERT_NE(source, nullptr);
    host_.SetVisible(false);
    // The feed takes over the host's visibility at an update, so each change of it is followed by
    // a Refresh before the next block.
    meters_.Refresh();
    FeedStereo(0.5f, 0.0f);
    // The maximum is checked because it holds any signal ever fed: 0 means that nothing has got
    // through since the panel was built.
    EXPECT_EQ(source->GetMaximum(), 0.0);
    host_.SetVisible(true);
    meters_.Refresh();
    FeedStereo(0.5f, 0.0f);
    EXPECT_GT(source->GetMaximum(), 0.0);
}

TEST_F(MetersPanel, UpdateMovesTheBarsAndTheValueText)
{
    Build();
    FeedStereo(0.5f, 0.0f); // width 0.75
    float reports[2][64];
    for (auto& channel : reports)
        for (float& gain : channel)
            gain = 1.0f;
    // 20 * log10(0.1) = -20. One sample in 64 is enough, as the bar shows the lowest gain of the
    // block.
    reports[1][10] = 0.1f; // −20 dB on the second channel
    for (int32_t c = 0; c < 2; ++c)
        std::copy(std::begin(reports[c]), std::end(reports[c]), meters_.GetGainReportBuffer(c));
    // Building the panel has made the report buffers; without a panel they may be missing and the
    // pointers null.
    const float* gains[] = {meters_.GetGainReportBuffer(0), meters_.GetGainReportBuffer(1)};
    meters_.GetView(YMeterView::GainReduction)->Feed(gains, 64, 2);
    // Feeding changes just the sources; the bars and texts move here.
    meters_.Refresh();

    auto* stereo = meters_.View<YMeterKind::StereoWidth>().GetMeter();
    ASSERT_NE(stereo, nullptr);
    EXPECT_NEAR(stereo->GetBarRange3(0).GetToValue(), 0.75, 1e-6);
    EXPECT_EQ(stereo->GetBarRange3(0).colorIndex[0], YStdColor::Green);
    auto* button = stereo->GetValueDisplay();
    ASSERT_NE(button, nullptr);
    // The text is not the bar's position: the bar stands at 0.75 while the text says 100.0%.
    EXPECT_EQ(button->GetContent().GetText(), YString("100.0%"));

    auto* reduction = meters_.View<YMeterKind::GainReduction>().GetMeter();
    // From the top: channel 1 spans from its −20 dB position (0.5 on a 40 dB scale) to the top.
    EXPECT_NEAR(reduction->GetBarRange2(1).GetToValue(), 1.01, 1e-12);
    // On the scale -20 dB is 1 - 20 / 40 = 0.5. Both ends lie 0.01 above the scale, hence 0.51 and
    // 1.01.
    EXPECT_NEAR(reduction->GetBarRange2(1).GetFromValue(), 0.51, 1e-6);
    // A channel at unity gain starts where it ends, so its bar is empty.
    EXPECT_NEAR(reduction->GetBarRange2(0).GetFromValue(), 1.01, 1e-6);
    EXPECT_EQ(reduction->GetBarRange2(0).colorIndex[0], YStdColor::Red);
}

TEST_F(MetersPanel, ACtrlClickResetsOneMeterAPlainClickAll)
{
    Build();
    FeedStereo(0.5f, -0.5f);
    StereoBlock loud(64, 0.8f, 0.8f);
    // Mid has a source of its own with its own feed, so the width's maximum of 1 is not touched by
    // this louder block.
    meters_.GetView(YMeterView::MidPeak)->Feed(loud.Channels(), 64, 2);
    auto* stereo = meters_.View<YMeterKind::StereoWidth>().GetSource();
    auto* mid = meters_.View<YMeterKind::MidSide>().first.GetSource();
    ASSERT_EQ(stereo->GetMaximum(), 1.0);
    // A meter's Reset clears the maximum of its own source and leaves the others; the block's
    // Reset clears those too.
    meters_.View<YMeterKind::MidSide>().first.GetMeter()->Reset();
    EXPECT_EQ(mid->GetMaximum(), 0.0);
    EXPECT_EQ(stereo->GetMaximum(), 1.0);
    meters_.GetBlock().Reset();
    EXPECT_EQ(stereo->GetMaximum(), 0.0);
}

// With false in the context StoreSettings loads from the element, with true it saves into it. Bars
// are kept under "M" and the key of their name, so "MWidth" is the width bar and "MR" the gain
// reduction.
TEST_F(MetersPanel, SettingsRoundTripAndWaitForThePanel)
{
    // Loaded without a panel: kept as they are, applied when it is built.
    YXMLItem loaded("Meters");
    loaded.SetAttribute("Enabled", "0");
    loaded.SetAttribute("Axis2", "no such axis");
    loaded.GetOrCreateSubItem("MWidth")->GetOrCreateSubItem("Source")->SetAttribute("Prefiltering", "0");
    meters_.StoreSettings(YStoreContext{false, &loaded});
    YXMLItem kept("Meters");
    meters_.StoreSettings(YStoreContext{true, &kept});
    // Without a panel nobody has interpreted the element, so even a value that names no axis comes
    // back unchanged.
    EXPECT_EQ(kept.GetAttributeWithDefault("Axis2", "?"), YString("no such axis"));

    Build();
    EXPECT_FALSE(meters_.GetBlock().IsEnabled());
    // Attributes count axes from 1 and GetAxisType from 0. The unknown name becomes None when the
    // panel is built, and is then saved as "None".
    EXPECT_EQ(meters_.GetBlock().GetAxisType(1), YAxisRendererLevelGeneralizedType::None);
    EXPECT_FALSE(meters_.View<YMeterKind::StereoWidth>().GetSource()->GetPrefiltering());

    YXMLItem stored("Meters");
    meters_.StoreSettings(YStoreContext{true, &stored});
    // Values that are still the default are left out of the saved element.
    EXPECT_FALSE(stored.HasAttribute("SecondsPerPixel"));
    EXPECT_EQ(stored.GetAttributeWithDefault("Enabled", "?"), YString("0"));
    EXPECT_EQ(stored.GetAttributeWithDefault("Axis1", "?"), YString("dB"));
    EXPECT_EQ(stored.GetAttributeWithDefault("Axis2", "?"), YString("None"));
    EXPECT_FALSE(stored.HasAttribute("ProcessHiddenGraphs"));
    ASSERT_NE(stored.FindSubItem("MWidth"), nullptr);
    ASSERT_NE(stored.FindSubItem("MWidth")->FindSubItem("Source"), nullptr);
    EXPECT_NE(stored.FindSubItem("MR"), nullptr);

    // Just 1e-8 away from the default, yet stored: a small difference must not be taken for the
    // default.
    meters_.GetBlock().SetSecondsPerPixel(0.00500001);
    meters_.GetBlock().SetAxisType(0, YAxisRendererLevelGeneralizedType::Minus40dB);
    meters_.StoreSettings(YStoreContext{true, &stored});
    EXPECT_TRUE(stored.HasAttribute("SecondsPerPixel"));
    EXPECT_EQ(stored.GetAttributeWithDefault("Axis1", "?"), YString("-40dB"));

    // A load while the panel exists (on a host's thread) waits for the GUI
    // thread's update; a missing axis keeps its type.
    YXMLItem partial("Meters");
    meters_.StoreSettings(YStoreContext{false, &partial});
    // The load is still waiting, so the block shows its old state until Refresh.
    EXPECT_FALSE(meters_.GetBlock().IsEnabled());
    meters_.Refresh();
    EXPECT_EQ(meters_.GetBlock().GetAxisType(0), YAxisRendererLevelGeneralizedType::Minus40dB);
    // Unlike an axis, a missing "Enabled" does not keep its value but goes back to enabled.
    EXPECT_TRUE(meters_.GetBlock().IsEnabled());
}

TEST_F(MetersPanel, TheTimeGraphSwitchShowsTheSignalIconWhileSwitchedOn)
{
    Build();
    auto* toggle = dynamic_cast<YButton*>(FindMeterChild(*FindMeterChild(host_, "Controls"), "TimeGraphSwitch"));
    ASSERT_NE(toggle, nullptr);
    auto iconOf = [](YButton& button)
    {
        // The content is kept in a local variable because YContentData::Of is given a named
        // object, which has to live until the icon has been read.
        YContent content = button.GetContent();
        return YContentData::Of(content).GetStdIcon();
    };
    EXPECT_EQ(iconOf(*toggle), ParseStdIconName("analyse"));
    // The icon follows the press itself; no Refresh is needed in between.
    toggle->Press();
    EXPECT_EQ(iconOf(*toggle), ParseStdIconName("signal"));
}

TEST_F(MetersPanel, ASaveRightAfterALoadGivesBackWhatWasLoaded)
{
    // A host's setState then getState with the editor open: the load waits
    // for the GUI thread's update, the save must not.
    Build();
    YXMLItem loaded("Meters");
    loaded.SetAttribute("SecondsPerPixel", "0.01");
    loaded.SetAttribute("Enabled", "0");
    loaded.GetOrCreateSubItem("MWidth")->GetOrCreateSubItem("Source")->SetAttribute("Prefiltering", "0");
    meters_.StoreSettings(YStoreContext{false, &loaded});

    YXMLItem stored("Meters");
    meters_.StoreSettings(YStoreContext{true, &stored});
    // Compared as text, since the waiting element is given back as it was loaded. After the update
    // the number is written anew from the block, so the later check compares its value.
    EXPECT_EQ(stored.GetAttributeWithDefault("SecondsPerPixel", "?"), YString("0.01"));
    EXPECT_EQ(stored.GetAttributeWithDefault("Enabled", "?"), YString("0"));
    ASSERT_NE(stored.FindSubItem("MWidth"), nullptr);
    ASSERT_NE(stored.FindSubItem("MWidth")->FindSubItem("Source"), nullptr);
    EXPECT_EQ(stored.FindSubItem("MWidth")->FindSubItem("Source")->GetAttributeWithDefault("Prefiltering", "?"),
              YString("0"));

    // Once the update has applied it, the save reads the parts again.
    meters_.Refresh();
    EXPECT_FALSE(meters_.GetBlock().IsEnabled());
    EXPECT_FALSE(meters_.View<YMeterKind::StereoWidth>().GetSource()->GetPrefiltering());
    YXMLItem applied("Meters");
    meters_.StoreSettings(YStoreContext{true, &applied});
    EXPECT_EQ(applied.GetAttributeWithDefault("Enabled", "?"), YString("0"));
    EXPECT_DOUBLE_EQ(YString::ToDouble(applied.GetAttributeWithDefault("SecondsPerPixel", "?")), 0.01);
    ASSERT_NE(applied.FindSubItem("MWidth"), nullptr);
    ASSERT_NE(applied.FindSubItem("MWidth")->FindSubItem("Source"), nullptr);
    EXPECT_EQ(applied.FindSubItem("MWidth")->FindSubItem("Source")->GetAttributeWithDefault("Prefiltering", "?"),
              YString("0"));
    // The loaded element had no entry for the gain reduction bar, so finding one shows that this
    // save was made from the parts.
    EXPECT_NE(applied.FindSubItem("MR"), nullptr);
}

TEST_F(MetersPanel, ADisabledPanelShrinksToItsDisabledPage)
{
    Build();
    YControl& disabled = *FindMeterChild(host_, "Disabled");
    host_.PerformLayout();
    const YSize full = host_.GetMinimalSize();

    meters_.GetBlock().SetEnabled(false);
    // SetEnabled changes the state, ApplyMode switches the pages to it, and the layout then works
    // out the new minimal size; the size is read after all three.
    meters_.GetBlock().ApplyMode();
    host_.PerformLayout();
    const YSize shrunk = host_.GetMinimalSize();
    EXPECT_TRUE(disabled.Flags().visible);
    // The area is compared, so one side may stay as long as before provided the page as a whole
    // gets smaller.
    EXPECT_LT(shrunk.width * shrunk.height, full.width * full.height);
    disabled.PerformLayout();
    EXPECT_LE(disabled.GetMinimalSize().width, shrunk.width);
    EXPECT_LE(disabled.GetMinimalSize().height, shrunk.height);

    meters_.GetBlock().SetEnabled(true);
    meters_.GetBlock().ApplyMode();
    host_.PerformLayout();
    EXPECT_EQ(host_.GetMinimalSize(), full);
}

TEST_F(MetersPanel, ChannelsFedOneAtATimeReachAShownViewAsOneBlock)
{
    Build();
    auto* reduction = meters_.View<YMeterKind::GainReduction>().GetSource();
    ASSERT_NE(reduction, nullptr);
    YMeterFeed& feed = *meters_.GetView(YMeterView::GainReduction);
    // The effect reports each channel from one buffer it reuses.
    std::vector<float> report(64, 0.5f);
    feed.FeedChannel(0, report.data(), 64);
    std::fill(report.begin(), report.end(), 0.25f);
    feed.FeedChannel(1, report.data(), 64);
    const double perChannel[] = {reduction->GetChannelValue(0), reduction->GetChannelValue(1)};
    EXPECT_NE(perChannel[0], perChannel[1]);

    // Cleared so that the block fed in one call starts from the same state; the results must then
    // be equal exactly, not nearly.
    reduction->Reset();
    StereoBlock gains(64, 0.5f, 0.25f);
    feed.Feed(gains.Channels(), 64, 2);
    EXPECT_EQ(reduction->GetChannelValue(0), perChannel[0]);
    EXPECT_EQ(reduction->GetChannelValue(1), perChannel[1]);

    meters_.GetBlock().SetEnabled(false); // not fed while disabled
    // The channels are swapped on purpose: if this got through, the two readings would change
    // places.
    feed.FeedChannel(0, gains.right.data(), 64);
    feed.FeedChannel(1, gains.left.data(), 64);
    EXPECT_EQ(reduction->GetChannelValue(0), perChannel[0]);
    EXPECT_EQ(reduction->GetChannelValue(1), perChannel[1]);
}

TEST_F(MetersPanel, TheEditorsScreenSwitchMovesThePanelToThatScreensMeterArea)
{
    Build();
    const int32_t children = host_.GetChildCount();
    ASSERT_GT(children, 0);
    YContainer easyArea(nullptr, "Meters");
    // The first container serves the edit screen, the second the easy screen. ShowInEditMode moves
    // the existing panel between them, so the number of children must be the same after the way
    // back.
    meters_.SetScreenHosts(&host_, &easyArea);
    meters_.ShowInEditMode(false);
    EXPECT_EQ(meters_.GetBlock().GetHost(), &easyArea);
    EXPECT_EQ(host_.GetChildCount(), 0);
    EXPECT_NE(FindMeterChild(easyArea, "Controls"), nullptr);
    // The move back also empties easyArea, which is destroyed at the end of the test, before the
    // fixture takes the panel down.
    meters_.ShowInEditMode(true);
    EXPECT_EQ(meters_.GetBlock().GetHost(), &host_);
    EXPECT_EQ(host_.GetChildCount(), children);
    EXPECT_EQ(easyArea.GetChildCount(), 0);
}

// With no panel to read and no loaded element to give back, a save has nothing to write.
TEST(MeterBlockSettings, NeverLoadedStoresAnEmptyElement)
{
    YAdapterMetersBlock meters;
    YXMLItem stored("Meters");
    meters.StoreSettings(YStoreContext{true, &stored});
    EXPECT_EQ(stored.SubItems().Count(), 0);
    EXPECT_EQ(stored.Attributes().Count(), 0);
}

// The "Meters" element as XML text.
std::string MetersText(const YXMLItem& item)
{
    YMemoryStream stream;
    item.Save(stream, true, YString("utf-8"));
    // After saving, the stream stands at its end; it is rewound so that the current data is the
    // start of the text. The length is passed along, as the bytes need no closing zero.
    stream.Seek(0, YStream::kSeekFromStart);
    return std::string(reinterpret_cast<const char*>(stream.GetCurrentData()), size_t(stream.GetSize()));
}

// Mid/side and saturation both name a meter bar "S": with both chosen, each
// view's settings still come back from a saved state into a new instance.
TEST_F(MetersPanel, MidSideAndSaturationKeepTheirOwnSettingsThroughASavedState)
{
    selection_.Show(YMeterKind::MidSide);
    Build();
    const YColor sideColor{10, 20, 30, 255};
    const YColor saturationColor{200, 100, 50, 255};
    auto& midSide = meters_.View<YMeterKind::MidSide>();
    auto& saturation = meters_.View<YMeterKind::Saturation>();
    ASSERT_NE(midSide.second.GetTimeGraph(), nullptr);
    ASSERT_NE(saturation.GetTimeGraph(), nullptr);
    // The two curves get opposite settings: side is hidden with the default alpha, saturation is
    // shown with alpha 0.5. Had one taken the other's element, at least one check below would
    // fail.
    midSide.second.GetTimeGraph()->SetColor(sideColor);
    midSide.second.GetTimeGraph()->SetShown(false);
    saturation.GetTimeGraph()->SetColor(saturationColor);
    saturation.GetTimeGraph()->SetAlpha(0.5f);
    YXMLItem stored("Meters");
    meters_.StoreSettings(YStoreContext{true, &stored});

    YAdapterMetersBlock fresh;
    fresh.SetChannelsAndSampleRate(2, 48000.0);
    YContainer host{nullptr, "Host"};
    host.SetSize(YSize{400, 300});
    fresh.BuildPanel(host, nullptr, selection_);
    fresh.StoreSettings(YStoreContext{false, &stored});
    // The panel is already built, so the load waits for this update; without it the curves would
    // still have their defaults.
    fresh.Refresh();
    const auto* side = fresh.View<YMeterKind::MidSide>().second.GetTimeGraph();
    const auto* excess = fresh.View<YMeterKind::Saturation>().GetTimeGraph();
    ASSERT_NE(side, nullptr);
    ASSERT_NE(excess, nullptr);
    EXPECT_EQ(side->GetColor(), sideColor);
    EXPECT_FALSE(side->IsShown());
    EXPECT_EQ(side->GetAlpha(), YMeters::YTimeGraphSingle::kDefaultAlpha);
    EXPECT_EQ(excess->GetColor(), saturationColor);
    EXPECT_TRUE(excess->IsShown());
    EXPECT_EQ(excess->GetAlpha(), 0.5f);
    YXMLItem again("Meters");
    fresh.StoreSettings(YStoreContext{true, &again});
    // The whole text is compared, which also catches settings that the checks above do not name.
    EXPECT_EQ(MetersText(again), MetersText(stored));
    // The local host is declared after fresh and so is destroyed first; the panel must be gone by
    // then.
    fresh.DestroyPanel();
}

// Parts that share a settings key (names compare blind to letter case) share
// its element, so only parts that store nothing may share one.
TEST_F(MetersPanel, EveryPartThatStoresSettingsHasAKeyOfItsOwn)
{
    // Chooses each kind by its number, so that a kind added to the enumeration is covered without
    // a change here.
    for (size_t kind = 0; kind < kMeterKindCount; ++kind)
        selection_.Show(YMeterKind(kind));
    Build();
    const YMeters& block = meters_.GetBlock();
    YXMLItem seen("Meters");
    // Saves one part into an element of its own to see whether it writes anything, then notes its
    // key in seen, marked if it does. A repeated key passes only if neither this part nor the
    // earlier one stores: two silent bars named "S" may share "MS".
    auto check = [&seen](const char* kind, YMeters::YMeterBase& part)
    {
        YXMLItem own("Part");
        part.Store(YStoreContext{true, &own});
        const bool stores = own.Attributes().Count() > 0 || own.SubItems().Count() > 0;
        YString key(kind);
        key.Append(YMeters::PartKey(part.GetName()));
        if (YXMLItem* earlier = seen.FindSubItem(key))
            EXPECT_FALSE(stores || earlier->HasAttribute("stores")) << testing::PrintToString(key);
        else if (stores)
            seen.GetOrCreateSubItem(key)->SetAttribute("stores", "1");
        else
            seen.GetOrCreateSubItem(key);
    };
    // Bars and curves have different prefixes, so a bar and a curve with the same name do not
    // collide.
    for (int32_t i = 0; i < block.GetMeterCount(); ++i)
        check("M", block.GetMeter(i));
    for (int32_t i = 0; i < block.GetTimeGraphCount(); ++i)
        check("T", block.GetTimeGraph(i));
    // Two keys known to exist, so the test cannot pass on loops that found no parts.
    EXPECT_NE(seen.FindSubItem("MS"), nullptr);
    EXPECT_NE(seen.FindSubItem("TSaturation"), nullptr);
}

TEST_F(MetersPanel, TheFeedNeitherAllocatesNorWaits)
{
    selection_.Show(YMeterKind::InputPeak);
    selection_.Show(YMeterKind::InputWaveform);
    selection_.Show(YMeterKind::SideChainPeak);
    selection_.Show(YMeterKind::SideChainWaveform);
    selection_.Show(YMeterKind::OutputPeak);
    selection_.Show(YMeterKind::OutputWaveform);
    selection_.Show(YMeterKind::TruePeak);
    selection_.Show(YMeterKind::Loudness);
    selection_.Show(YMeterKind::LoudnessRange);
    selection_.Show(YMeterKind::Crest);
    selection_.Show(YMeterKind::Saturation);
    Build();
    meters_.GetBlock().SetProcessHiddenGraphs(true); // the curves and the waveforms too
    // Switched on so that the prefilter's work is measured as well.
    meters_.View<YMeterKind::StereoWidth>().GetSource()->SetPrefiltering(true);
    StereoBlock input(512, 0.4f, -0.2f);
    const float* gains[] = {meters_.GetGainReportBuffer(0), meters_.GetGainReportBuffer(1)};
    // Feeds 16 views once each. The two gain views get the gain report buffers, the others the
    // audio.
    auto feedAll = [&]
    {
        for (YMeterView view : {YMeterView::InputPeak, YMeterView::InputWaveform, YMeterView::SideChainPeak,
                                YMeterView::SideChainWaveform, YMeterView::OutputPeak, YMeterView::OutputWaveform,
                                YMeterView::TruePeak, YMeterView::Loudness, YMeterView::LoudnessRange,
                                YMeterView::Crest, YMeterView::StereoWidth, YMeterView::MidPeak, YMeterView::SidePeak,
                                YMeterView::GainReduction, YMeterView::Gain, YMeterView::Saturation})
        {
            YMeterFeed* feed = meters_.GetView(view);
            ASSERT_NE(feed, nullptr);
            const bool gain = view == YMeterView::GainReduction || view == YMeterView::Gain;
            feed->Feed(gain ? gains : input.Channels(), 512, 2);
        }
    };
    feedAll(); // scratch buffers grow to the block once
    // Counting starts after the first round. The feed runs on the audio thread, where an
    // allocation or a wait for the GUI thread could make a block late; it takes no lock at all, so
    // it cannot be held up by one.
    AllocationCounter allocations;
    LockCounter locks;
    for (int i = 0; i < 16; ++i)
        feedAll();
    EXPECT_EQ(allocations.GetCount(), 0);
    EXPECT_EQ(locks.GetCount(), 0);
    EXPECT_EQ(locks.GetWaitCount(), 0);
    // Count is the number of views and not a view, so there is no feed for it.
    EXPECT_EQ(meters_.GetView(YMeterView::Count), nullptr);
}
} // namespace

using MetersPanelHelp = TempFolderTest;

TEST_F(MetersPanelHelp, TheLoudnessViewsAddTheirDocumentationToThePanelsHelp)
{
    MakeFolder("global");
    MakeFolder("global/Data");
    MakeFolder("global/Data/Doc");
    WriteFile("global/Data/Doc/FM_Loudness.txt", "Loudness.");
    WriteFile("global/Data/Doc/FM_Loudness_Modes.txt", "Modes.");
    WriteFile("global/Data/Doc/FM_LoudnessRange.txt", "Range.");
    // The inner scope destroys the meters and both hosts before the module instance is taken down.
    YCreateModuleInstance();
    {
        YAdapterMetersBlock meters;
        meters.SetChannelsAndSampleRate(2, 48000.0);
        YAdapterMetersBlock::Selection selection;
        selection.Show(YMeterKind::Loudness);
        selection.Show(YMeterKind::LoudnessRange);
        YContainer host(nullptr, "Host");
        host.SetHelp("Meters.");
        meters.BuildPanel(host, nullptr, selection);
        // The host's own text stays in front, followed by the loudness texts and then the range's,
        // with two paragraph marks before each.
        EXPECT_EQ(host.GetHelp(), YString("Meters.<p><p>Loudness.<p><p>Modes.<p><p>Range."));
        meters.DestroyPanel();

        // Without loudness views the host's help stays its own.
        YContainer plain(nullptr, "Plain");
        plain.SetHelp("Meters.");
        // The same meters block is used again, so this also shows that the texts of the first
        // panel do not carry over to the next host.
        meters.BuildPanel(plain, nullptr, YAdapterMetersBlock::Selection{});
        EXPECT_EQ(plain.GetHelp(), YString("Meters."));
        meters.DestroyPanel();
    }
    YDestroyModuleInstance();
}
