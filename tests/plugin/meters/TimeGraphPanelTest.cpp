/*
 * Runs the adapter's meters in a headless window and checks how fed audio blocks end up as curve
 * values, repaints, marker moves and window contents. The fixture builds the panel in its
 * constructor over a fake lock. A test then feeds samples by hand and calls SetTimeGraphWidth,
 * which does the copying work of a paint, or Refresh, which does the periodic update. Everything
 * runs on one thread, so a block in progress is imitated by marking the lock busy. The settings
 * window tests build on the same fixture and act on the curves through their rows.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/YSynchronizer.h"
#include "framework/platform/YStoreContext.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YWindow.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/lists/YMenu.h"
#include "gui/meters/YMeterSource.h"
#include "gui/meters/YMeterTimeGraphMarker.h"
#include "gui/meters/YMetersTimeGraphSettings.h"
#include "plugin/meters/YAdapterMetersBlock.h"
#include "tests/gui/control/ControlWindowTestSupport.h"
#include "tests/gui/meters/MeterTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
// A processing lock that a test holds "elsewhere": every try fails.
class PanelTestLock final : public YSynchronizer
{
public:
    // The timeout is ignored: a busy lock answers kTimedOut at once, so a caller that would wait
    // cannot hang the single test thread. Success only counts and excludes nobody.
    int Lock(int32_t /*timeout*/) override
    {
        if (busy)
            return kTimedOut;
        ++held;
        return kAcquired;
    }
    // Takes back one successful Lock. An Unlock after a failed try would push the count below
    // zero, which the checks for 0 would catch.
    void Unlock() override { --held; }

    bool busy = false;
    // Locks taken and not yet given back; 0 whenever no call into the meters is running.
    int held = 0;
};

// The adapter's meters in a panel of a headless window.
class TimeGraphPanel : public ControlWindowTest
{
protected:
    // The default selection gives three curves, in the order mid, side, width, and the tests rely
    // on these positions.
    TimeGraphPanel()
    {
        meters_.SetChannelsAndSampleRate(2, 48000.0);
        Show();
        meters_.BuildPanel(*root_, &lock_, YAdapterMetersBlock::Selection{});
    }
    // The panel has to go here, while lock_, meters_ and the base class's window still exist;
    // members and base are destroyed only after this body.
    ~TimeGraphPanel() override { meters_.DestroyPanel(); }

    YMeters& Block() { return meters_.GetBlock(); }
    // Feeds a constant signal to the width view alone, so mid, side and the time-scale detection
    // see nothing. The width follows the difference of the channels: 0.5 and -0.5 give 1.0, while
    // equal channels give 0.
    void FeedStereo(float left, float right, int32_t count)
    {
        StereoBlock input(count, left, right);
        meters_.GetView(YMeterView::StereoWidth)->Feed(input.Channels(), count, 2);
    }
    // ApplyMode follows at once so that the visible and enabled flags match the new mode without a
    // Refresh in between.
    void EnterTimeGraphView()
    {
        Block().SetMode(YMeters::Mode::TimeGraphView);
        Block().ApplyMode();
    }

    // Declared before meters_, so it is destroyed after it: the panel was given a pointer to this
    // lock.
    PanelTestLock lock_;
    YAdapterMetersBlock meters_;
};

TEST_F(TimeGraphPanel, BuildsTheTimeGraphPageAndItsButtons)
{
    YControl* controls = FindMeterChild(*root_, "Controls");
    ASSERT_NE(controls, nullptr);
    std::vector<YString> names;
    for (int32_t i = 0; i < controls->GetChildCount(); ++i)
        names.push_back(controls->GetChild(i)->GetIdentifier());
    const std::vector<YString> expected = {
        "TimeGraphSwitch", "TimePlus",    "TimeMinus", "StaticMode", "TimeGraphSettings",
        "Freeze",          "MetersPopup", "Enable",    "Help"};
    // Compares the whole list, so an extra, missing or reordered button fails too.
    EXPECT_EQ(names, expected);
    YGraphEditor* editor = Block().GetTimeGraphEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetIdentifier(), YString("TimeGraphEditor"));
    EXPECT_FALSE(editor->GetOptions().zoomX);
    EXPECT_FALSE(editor->GetOptions().labelsBottom);
    // The marker first, then the curves of mid, side and width.
    ASSERT_EQ(editor->GetGraphCount(), 4);
    EXPECT_EQ(editor->GetGraph(0), &Block().GetPositionMarker());
    EXPECT_FALSE(Block().GetPositionMarker().IsEditable());
    EXPECT_EQ(Block().GetAxisType(0), YAxisRendererLevelGeneralizedType::Decibels);
    EXPECT_FALSE(FindMeterChild(*controls, "TimeGraphSettings")->Flags().enabled);

    EnterTimeGraphView();
    EXPECT_TRUE(editor->Flags().visible);
    EXPECT_FALSE(Block().GetMetersContainer()->Flags().visible);
    EXPECT_TRUE(FindMeterChild(*controls, "TimePlus")->Flags().enabled);
    EXPECT_TRUE(FindMeterChild(*controls, "TimeGraphSettings")->Flags().enabled);
    // Disabling the meters outranks the mode: still in time graph view, the editor hides and even
    // the view switch goes grey.
    Block().SetEnabled(false);
    Block().ApplyMode();
    EXPECT_FALSE(editor->Flags().visible);
    EXPECT_FALSE(FindMeterChild(*controls, "TimePlus")->Flags().enabled);
    EXPECT_FALSE(FindMeterChild(*controls, "TimeGraphSwitch")->Flags().enabled);
}

TEST_F(TimeGraphPanel, EachPaintCopiesTheHistoriesUnlessABlockHoldsTheLock)
{
    EnterTimeGraphView();
    Block().SetTimeGraphStatic(false);
    // One sample per pixel at 48 kHz, so ten fed samples become exactly ten new columns.
    Block().SetSecondsPerPixel(1.0 / 48000.0);
    auto* graph = meters_.View<YMeterKind::StereoWidth>().GetTimeGraph();
    // Stands for a paint 100 pixels wide: it sizes the curve and tries the lock to copy the
    // history. The lock must be free again afterwards.
    Block().SetTimeGraphWidth(100);
    ASSERT_EQ(graph->GetCurveValues().Count(), 100);
    EXPECT_TRUE(graph->IsCurveVisible());
    EXPECT_EQ(lock_.held, 0);

    FeedStereo(0.5f, -0.5f, 10);
    lock_.busy = true;
    Block().SetTimeGraphWidth(100);
    EXPECT_EQ(graph->GetCurveValues()[99], 0.0f); // this paint keeps the last copy
    lock_.busy = false;
    Block().SetTimeGraphWidth(100);
    // Ten new values at the right end.
    EXPECT_GT(graph->GetCurveValues()[90], 0.0f);
    // The input is constant, so this rise from column 90 to 99 comes from the source's own gradual
    // response. With 100 columns and ten values, column 89 is the last one still empty.
    EXPECT_GT(graph->GetCurveValues()[99], graph->GetCurveValues()[90]);
    EXPECT_EQ(graph->GetCurveValues()[89], 0.0f);

    // A hidden curve is neither shown nor sized.
    graph->SetShown(false);
    Block().SetTimeGraphWidth(50);
    EXPECT_FALSE(graph->IsCurveVisible());
    // The width of 50 was not applied to the hidden curve, so it keeps its 100 values.
    EXPECT_EQ(graph->GetCurveValues().Count(), 100);
}

TEST_F(TimeGraphPanel, TheUpdateRepaintsOnlyWhatNewBlocksChanged)
{
    // One GUI tick: the periodic update, then the window's paint; whether it painted.
    const auto tickPaints = [&]
    {
        // The window logs its paints, so a grown log means this tick painted. The order matters:
        // Refresh requests repaints, ProcessInvalidators passes them on and the pump delivers
        // them; pumping earlier would report a paint one tick late.
        const size_t before = root_->painted.size();
        meters_.Refresh();
        manager_.ProcessInvalidators();
        system_->PumpMessagesFor(*root_, 0);
        return root_->painted.size() != before;
    };
    // Uses up the paint still owed from building the panel, so the next tick starts from rest.
    tickPaints();
    EXPECT_FALSE(tickPaints()) << "nothing fed";
    FeedStereo(0.5f, 0.0f, 4800);
    EXPECT_TRUE(tickPaints()) << "a block moved the bars";
    EXPECT_FALSE(tickPaints()) << "no new block";
    // Silence in 10 ms blocks: the bar falls, the hold runs out, then nothing moves.
    int32_t painting = 0;
    // 600 blocks of 480 samples are 288000 samples, or 6 seconds, long enough for both the fall
    // and the hold to end.
    for (int32_t block = 0; block < 600; ++block)
    {
        FeedStereo(0.0f, 0.0f, 480);
        painting += tickPaints();
    }
    EXPECT_GT(painting, 1) << "the bar fell in steps";
    FeedStereo(0.0f, 0.0f, 480);
    EXPECT_FALSE(tickPaints()) << "the bar at rest";

    EnterTimeGraphView();
    tickPaints();
    EXPECT_FALSE(tickPaints()) << "nothing fed";
    // Unlike a resting bar, a curve moves on with each block, so silence still has to repaint.
    FeedStereo(0.0f, 0.0f, 480);
    EXPECT_TRUE(tickPaints()) << "the curves took a block, even a silent one";
    EXPECT_FALSE(tickPaints()) << "no new block";
    FeedStereo(0.5f, -0.5f, 480);
    lock_.busy = true;
    EXPECT_TRUE(tickPaints()) << "a block holds the lock: this paint keeps the last copies";
    lock_.busy = false;
    // Nothing was fed since the failed try, so the missed copy must have been remembered as still
    // due. If the update had counted it as done, the curves would stay stale until another block
    // came.
    EXPECT_TRUE(tickPaints()) << "so the next one takes the new ones";
    EXPECT_FALSE(tickPaints());
}

TEST_F(TimeGraphPanel, TheMarkerFollowsTheStaticWritePosition)
{
    EnterTimeGraphView();
    // 0.001 s at 48 kHz is 48 samples per pixel, so the 48 * 30 samples fed below fill 30 columns
    // and the marker stands at 30.
    Block().SetSecondsPerPixel(0.001);
    Block().SetTimeGraphWidth(100);
    // Puts the write position back to the start, so that the count of columns begins at zero.
    Block().ResetTimeGraphs();
    FeedStereo(0.5f, 0.5f, 48 * 30);
    // The marker is moved by the paint, not by the feed, hence this second call.
    Block().SetTimeGraphWidth(100);
    EXPECT_TRUE(Block().GetPositionMarker().IsVisible());
    EXPECT_EQ(Block().GetPositionMarker().GetPosition(), 30);
    // Too fast a time scale hides it.
    Block().SetSecondsPerPixel(0.0005);
    Block().SetTimeGraphWidth(100);
    EXPECT_FALSE(Block().GetPositionMarker().IsVisible());
}

TEST_F(TimeGraphPanel, TheSettingsWindowGoesWithThePanel)
{
    Block().OpenTimeGraphSettings();
    YMetersTimeGraphSettings* first = Block().GetTimeGraphSettings();
    ASSERT_NE(first, nullptr);
    // Opening again while the window is open must still leave one in place.
    Block().OpenTimeGraphSettings();
    ASSERT_NE(Block().GetTimeGraphSettings(), nullptr);
    meters_.DestroyPanel();
    EXPECT_EQ(Block().GetTimeGraphSettings(), nullptr);
    Block().OpenTimeGraphSettings(); // no panel: nothing opens
    EXPECT_EQ(Block().GetTimeGraphSettings(), nullptr);
}

TEST_F(TimeGraphPanel, RowsWithASecondTextGoIntoCollapsedPanelsOfTheirOwn)
{
    // The rows are mid, side and width: "Output", none, "Output" again.
    meters_.View<YMeterKind::MidSide>().first.SetSecondText("Output");
    meters_.View<YMeterKind::StereoWidth>().SetSecondText("Output");
    Block().OpenTimeGraphSettings();
    YMetersTimeGraphSettings* window = Block().GetTimeGraphSettings();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetRowCount(), 3);
    YControl* graphs = FindMeterChild(*window, "Graphs");
    ASSERT_NE(graphs, nullptr);
    std::vector<YControl*> panels;
    // Both panels carry the same identifier, so the children are gathered by hand; a search by
    // name would yield just one of them.
    for (int32_t i = 0; i < graphs->GetChildCount(); ++i)
        if (graphs->GetChild(i)->GetIdentifier() == YString("Output"))
            panels.push_back(graphs->GetChild(i));
    ASSERT_EQ(panels.size(), 2u);
    for (YControl* panel : panels)
    {
        EXPECT_TRUE(panel->IsCollapsed());
        EXPECT_EQ(panel->GetCaption(), YString("Output"));
    }
    // The row without a text stays in the first panel; the width starts the second.
    EXPECT_NE(FindMeterChild(*panels[0], "Output Mid"), nullptr);
    EXPECT_NE(FindMeterChild(*panels[0], "Output Side"), nullptr);
    EXPECT_NE(FindMeterChild(*panels[1], "Output width"), nullptr);
    // The row was moved, not duplicated: the general panel must not hold it as well.
    EXPECT_EQ(FindMeterChild(*FindMeterChild(*graphs, "GlobalGraphs"), "Output Mid"), nullptr);
}

TEST_F(TimeGraphPanel, ThePopupTakesThePanelAndGivesItBack)
{
    YControl* controls = FindMeterChild(*root_, "Controls");
    Block().TogglePopup();
    YWindow* popup = Block().GetPopupWindow();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetClientControl(), nullptr);
    EXPECT_EQ(popup->GetClientControl()->GetIdentifier(), YString("GraphView"));
    // The controls are moved to the popup rather than rebuilt, so the pointer taken before the
    // toggle stays usable throughout the test.
    EXPECT_EQ(controls->GetParent(), popup->GetClientControl());
    EXPECT_TRUE(Block().IsPopupOpen());
    // The popup keeps the parts fed while the editor's host is hidden.
    Block().SetHostShown(false);
    FeedStereo(0.5f, -0.5f, 100);
    // The difference of 0.5 and -0.5 is 1.0, which shows that the block got through with the host
    // hidden.
    EXPECT_NEAR(meters_.View<YMeterKind::StereoWidth>().GetSource()->GetMaximum(), 1.0, 1e-6);

    Block().TogglePopup();
    EXPECT_EQ(Block().GetPopupWindow(), nullptr);
    EXPECT_EQ(controls->GetParent(), root_.get());

    // Closing the window itself has the same effect.
    Block().TogglePopup();
    ASSERT_NE(Block().GetPopupWindow(), nullptr);
    Block().GetPopupWindow()->CloseAndNotify();
    // The panel's return is checked only after the pending events have run, since closing is
    // reported through a notification.
    GetGlobalEventProcessor()->ProcessEvents();
    EXPECT_EQ(Block().GetPopupWindow(), nullptr);
    EXPECT_EQ(controls->GetParent(), root_.get());
}

TEST_F(TimeGraphPanel, ModeAndAxesAreStored)
{
    EnterTimeGraphView();
    // Axes are counted from 0 here but from 1 in the stored names, so axis 1 appears as "Axis2"
    // and the untouched axis 0 as "Axis1".
    Block().SetAxisType(1, YAxisRendererLevelGeneralizedType::EBU18);
    YXMLItem settings("Meters");
    Block().Store(YStoreContext{true, &settings});
    EXPECT_EQ(settings.GetAttributeWithDefault("Mode", ""), YString("1"));
    EXPECT_EQ(settings.GetAttributeWithDefault("Axis1", ""), YString("dB"));
    EXPECT_EQ(settings.GetAttributeWithDefault("Axis2", ""), YString("EBU +18"));
    EXPECT_NE(settings.FindSubItem("TOutputwidth"), nullptr);
}

// A 100 Hz tone at 48 kHz over a 500 pixel wide graph: two periods fill it
// at one sample per pixel.
TEST_F(TimeGraphPanel, DetectionFitsWholePeriodsIntoTheGraph)
{
    EnterTimeGraphView();
    Block().SetDetectSecondsPerPixel(true);
    Block().SetTimeGraphWidth(500);
    std::vector<float> tone(48000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = float(0.5 * std::sin(2.0 * std::numbers::pi * 100.0 * double(i) / 48000.0));
    // Takes whole blocks only: 93 of them, or 47616 samples; the last 384 are left out.
    for (size_t at = 0; at + 512 <= tone.size(); at += 512)
    {
        const float* channels[] = {tone.data() + at};
        meters_.Feed(channels, 512);
    }
    EXPECT_EQ(Block().GetSamplesPerPixel(), 1);
    EXPECT_NEAR(Block().GetDetectedLength(), 960, 2);
    // A period is 480 samples, so two are 960, or 0.02 s; spread over 500 pixels that is 0.00004 s
    // each. This equals 1.92 samples, while the whole number reported above is 1.
    EXPECT_NEAR(Block().GetSecondsPerPixel(), 0.00004, 1e-7);

    const float* channels[] = {tone.data()};
    meters_.DestroyPanel(); // nothing painted: no detection
    meters_.Feed(channels, 512);
    EXPECT_EQ(Block().GetDetectedLength(), 0);
}
} // namespace

namespace
{
// The settings window over a panel whose curves have these group paths.
class TimeGraphSettingsWindow : public TimeGraphPanel
{
protected:
    // The paths are set before opening because the window gathers its groups from them. The path
    // given to the mid/side view serves both of its curves. The returned window belongs to the
    // meters block and is valid only while it stays open.
    YMetersTimeGraphSettings& Open()
    {
        meters_.View<YMeterKind::StereoWidth>().SetGroupPath("Global,Stereo");
        meters_.View<YMeterKind::MidSide>().SetGroupPath("GLOBAL,Peak meter");
        Block().OpenTimeGraphSettings();
        return *Block().GetTimeGraphSettings();
    }
    // Compares exactly, so a test must use the spelling the window kept, "GLOBAL" and not
    // "Global"; an unknown name gives -1.
    int32_t GroupIndex(YMetersTimeGraphSettings& window, const char* name)
    {
        const auto& groups = window.GetGroups();
        for (size_t i = 0; i < groups.size(); ++i)
            if (groups[i] == YString(name))
                return int32_t(i);
        return -1;
    }
    std::vector<bool> Shown(YMetersTimeGraphSettings& window)
    {
        std::vector<bool> shown;
        for (int32_t i = 0; i < window.GetRowCount(); ++i)
            shown.push_back(window.GetRow(i).IsShown());
        return shown;
    }
};

TEST_F(TimeGraphSettingsWindow, CollectsTheGroupsOfTheCurvesSorted)
{
    YMetersTimeGraphSettings& window = Open();
    // Mid and side, then width; "Global" is "GLOBAL" again.
    ASSERT_EQ(window.GetRowCount(), 3);
    // The two spellings merge into one entry, and the one kept is that of the mid row, which comes
    // first.
    const std::vector<YString> expected = {"GLOBAL", "Peak meter", "Stereo"};
    EXPECT_EQ(window.GetGroups(), expected);
    EXPECT_TRUE(window.IsRunning()); // the Detect button refreshes the resolution
}

TEST_F(TimeGraphSettingsWindow, SoloAndShowHideGroupsOfCurves)
{
    YMetersTimeGraphSettings& window = Open();
    window.SoloGroup(GroupIndex(window, "Peak meter"));
    EXPECT_EQ(Shown(window), (std::vector<bool>{true, true, false}));
    // Solo ignores case: "GLOBAL" is in every path.
    window.SoloGroup(GroupIndex(window, "GLOBAL"));
    EXPECT_EQ(Shown(window), (std::vector<bool>{true, true, true}));

    // The first curve of the group decides: shown, so all hide; again, all show.
    window.ToggleGroup(GroupIndex(window, "Peak meter"));
    EXPECT_EQ(Shown(window), (std::vector<bool>{false, false, true}));
    window.ToggleGroup(GroupIndex(window, "Peak meter"));
    EXPECT_EQ(Shown(window), (std::vector<bool>{true, true, true}));
}

TEST_F(TimeGraphSettingsWindow, ARowChangeRestartsTheCurvesHistory)
{
    EnterTimeGraphView();
    Block().SetTimeGraphStatic(false);
    Block().SetTimeGraphWidth(100);
    FeedStereo(0.5f, -0.5f, 48000);
    YMetersTimeGraphSettings& window = Open();
    const int32_t width = 2;
    // Pins down that row 2 is the width curve, as the rest of the test depends on it.
    ASSERT_EQ(&window.GetRow(width), meters_.View<YMeterKind::StereoWidth>().GetTimeGraph());
    auto* source = meters_.View<YMeterKind::StereoWidth>().GetSource();
    std::vector<float> ring;
    int32_t start = 0;
    source->CopyHistory(ring, start);
    ASSERT_GT(ring.back(), 0.0f);
    window.OnRowChange(width);
    source->CopyHistory(ring, start);
    // Looks at the whole ring, so the result does not depend on where its start lies.
    EXPECT_EQ(*std::max_element(ring.begin(), ring.end()), 0.0f);
    EXPECT_EQ(lock_.held, 0);
}

TEST(TimeGraphSettingsDetection, WithoutDetectionThereIsNoDetectButtonAndNoTimer)
{
    YMeters block;
    YContainer host(nullptr, "Host");
    block.CreatePanel(host, YSide::Left);
    block.FinishPanel();
    // Built directly over a bare block that has no curves and never had detection switched on,
    // unlike the adapter's, whose window runs a timer.
    YMetersTimeGraphSettings window(block.GetMetersContainer(), block);
    EXPECT_FALSE(window.IsRunning());
    EXPECT_EQ(window.GetRowCount(), 0);
    EXPECT_TRUE(window.GetGroups().empty());
    block.DestroyPanel();
}
} // namespace

TEST_F(TimeGraphPanel, AMeterBarsContextMenuRunsTheChosenCommand)
{
    YMeterViewStereo& stereo = meters_.View<YMeterKind::StereoWidth>();
    YMeters::YSourceStereo* source = stereo.GetSource();
    ASSERT_NE(source, nullptr);
    const bool before = source->GetPrefiltering();
    // The bar asks for its menu as a right click on it does.
    stereo.GetMeter()->GetNotifyEvent().CallHandlers(YOnNotifyParams{});
    YMenu* menu = stereo.GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetCount(), 1);
    EXPECT_EQ(menu->GetItem(0)->id, YMeterViewStereo::kPrefilteringCommand);
    // Down moves to the only item and Return chooses it. The command takes effect after the events
    // are processed and delivered, so the flag is read only then.
    system_->InjectKey(*menu, YMessageKind::KeyDown, YKeyCode::Down);
    system_->InjectKey(*menu, YMessageKind::KeyDown, YKeyCode::Return);
    system_->ProcessEvents();
    Deliver();
    EXPECT_EQ(source->GetPrefiltering(), !before);

    // Closed without a choice: nothing changes. A view without rows shows no menu.
    stereo.ShowMenu(*root_);
    system_->InjectKey(*stereo.GetMenu(), YMessageKind::KeyDown, YKeyCode::Escape);
    system_->ProcessEvents();
    Deliver();
    // Still the flipped value from the first choice; a second toggle would have brought back the
    // old one.
    EXPECT_EQ(source->GetPrefiltering(), !before);
    YMeterViewGain plain;
    plain.ShowMenu(*root_);
    ASSERT_NE(plain.GetMenu(), nullptr);
    // The menu object exists even without rows, so emptiness is judged by its count and not by a
    // null pointer.
    EXPECT_EQ(plain.GetMenu()->GetCount(), 0);
}
