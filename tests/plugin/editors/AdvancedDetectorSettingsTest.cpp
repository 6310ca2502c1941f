// The level detector's advanced settings window: its switches and shape
// modes write the settings they show and report each change, the custom
// shape editors show only for custom shapes and publish each edit into the
// follower's shapes, and the equaliser's enable button changes nothing but the
// equaliser's switch and its panel's look; the equaliser's editor edits a
// copy that puts each edit into the side chain's equaliser. After a load,
// the copies read the settings again. Closed mid-drag, its children die
// before the graphs and copies they show.
#include <gtest/gtest.h>

#include "framework/dsp/YDynamicsProcessorSideChain.h"
#include "gui/equalizer/YEqualizerEditor.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YInfoControls.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YSwitcher.h"
#include "plugin/editors/YDynamicsProcessorAdvancedSettings.h"
#include "tests/gui/control/TeardownProbe.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
using Mode = YDynamicsProcessorFollower::Mode;

// Counts the window's change notifications.
class ChangeCounter : public YEventTarget
{
public:
    void OnChange(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

class AdvancedDetectorSettings : public WidgetWindowTest
{
protected:
    YDynamicsProcessorAdvancedSettings& Open()
    {
        window_ = std::make_unique<YDynamicsProcessorAdvancedSettings>(follower_, settings_, sideChain_, nullptr,
                                                                       "Detector", "AdvancedDetectorSettings");
        window_->GetChangeEvent().AddHandler(&changes_, &ChangeCounter::OnChange);
        return *window_;
    }
    YCheckBox& Box(int index) { return *dynamic_cast<YCheckBox*>(FindByIdentifier(*window_, kBoxes[index])); }
    static YControl* FindByIdentifier(YControl& control, const char* identifier)
    {
        if (control.GetIdentifier() == YString(identifier))
            return &control;
        for (int32_t i = 0; i < control.GetChildCount(); ++i)
            if (YControl* found = FindByIdentifier(*control.GetChild(i), identifier))
                return found;
        return nullptr;
    }

    static constexpr const char* kBoxes[] = {"TrueRMS", "TrueHold", "DynamicsPsychoAcousticPrefiltering",
                                             "ThreePhaseFiltering"};
    YDynamicsProcessorFollower follower_;
    YDynamicsProcessorFollower::Settings settings_;
    YDynamicsProcessorSideChain sideChain_;
    ChangeCounter changes_;
    std::unique_ptr<YDynamicsProcessorAdvancedSettings> window_;
};

TEST_F(AdvancedDetectorSettings, CustomShapeEditorsShowOnlyForCustomShapes)
{
    YDynamicsProcessorAdvancedSettings& window = Open();
    EXPECT_FALSE(window.GetAttackShapeEditor().Flags().visible); // both Fast
    EXPECT_FALSE(window.GetReleaseShapeEditor().Flags().visible);
    EXPECT_EQ(window.GetAttackShapeEditor().GetSize(), (YSize{200, 200}));

    const struct
    {
        YSwitcher& switcher;
        int32_t steps;
        Mode attack;
        Mode release;
        bool attackShown;
        bool releaseShown;
    } steps[] = {
        {window.GetAttackModeSwitcher(), 3, Mode::Custom, Mode::Fast, true, false},
        {window.GetReleaseModeSwitcher(), 4, Mode::Custom, Mode::CustomLogarithmic, true, true},
        {window.GetAttackModeSwitcher(), -6, Mode::Slowest, Mode::CustomLogarithmic, false, true},
    };
    int reported = 0;
    for (const auto& step : steps)
    {
        step.switcher.StepValue(step.steps);
        EXPECT_EQ(settings_.AttackMode, step.attack);
        EXPECT_EQ(settings_.ReleaseMode, step.release);
        EXPECT_EQ(window.GetAttackShapeEditor().Flags().visible, step.attackShown);
        EXPECT_EQ(window.GetReleaseShapeEditor().Flags().visible, step.releaseShown);
        EXPECT_EQ(changes_.count, ++reported);
    }
}

TEST_F(AdvancedDetectorSettings, ShapeEditorsEditCopiesThatEachEditPublishes)
{
    settings_.AttackMode = Mode::Custom;
    settings_.ReleaseMode = Mode::CustomLogarithmic;
    YDynamicsProcessorAdvancedSettings& window = Open();
    YGraphEditor& attack = window.GetAttackShapeEditor();
    EXPECT_EQ(attack.GetIdentifier(), YString("AttackShape"));
    EXPECT_EQ(attack.GetCaption(), YString("Custom attack shape"));
    EXPECT_EQ(window.GetReleaseShapeEditor().GetCaption(), YString("Custom release shape"));
    EXPECT_NE(window.GetAttackShapeGraph().GetEnvelope(), &follower_.customAttackShape);
    EXPECT_NE(window.GetReleaseShapeGraph().GetEnvelope(), &follower_.customReleaseShape);
    // The editors take the shapes' ranges: 0 ... 1 across, 0 ... 4 up.
    EXPECT_EQ(attack.GetMaxX(), 1.0);
    EXPECT_EQ(attack.GetMaxY(), 4.0);

    window.ShowWindow();
    Deliver();
    ASSERT_TRUE(attack.Flags().visible);
    const YRect area = attack.GetGraphArea();
    ASSERT_GT(area.right - area.left, 20);
    // A double click on empty space adds a point there.
    const int32_t before = follower_.customAttackShape.points.Count();
    const YPoint origin = attack.GetWindowOrigin();
    const YPoint at{origin.x + area.left + (area.right - area.left) / 4, origin.y + area.bottom - 10};
    system_->InjectMouse(window, YMessageKind::LeftDown, at);
    system_->InjectMouse(window, YMessageKind::LeftUp, at);
    system_->InjectMouse(window, YMessageKind::LeftDoubleClick, at);
    system_->InjectMouse(window, YMessageKind::LeftUp, at);
    system_->ProcessEvents();
    Deliver();
    EXPECT_EQ(follower_.customAttackShape.points.Count(), before + 1);
    EXPECT_EQ(follower_.customReleaseShape.points.Count(), 1);
    EXPECT_GE(changes_.count, 1);
    EXPECT_EQ(settings_.AttackMode, Mode::Custom);
}

TEST_F(AdvancedDetectorSettings, SwitchesShowAndWriteTheirSettings)
{
    settings_.TrueHold = false;
    sideChain_.ThreePhaseFiltering = true;
    Open();
    const bool* settings[] = {&settings_.TrueRMS, &settings_.TrueHold, &sideChain_.DynamicsPsychoAcousticPrefiltering,
                              &sideChain_.ThreePhaseFiltering};
    for (int i = 0; i < 4; ++i)
    {
        const bool before = *settings[i];
        EXPECT_EQ(Box(i).GetState(), before ? 1 : 0) << kBoxes[i];
        Box(i).Toggle();
        EXPECT_EQ(*settings[i], !before) << kBoxes[i];
        EXPECT_EQ(changes_.count, i + 1);
    }
    // Only the prefiltering box carries an information line under its title.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dynamic_cast<YCheckBoxWithInfo*>(&Box(i)) != nullptr, i == 2) << kBoxes[i];
}

TEST_F(AdvancedDetectorSettings, EnablingTheEqualizerChangesOnlyItsSwitch)
{
    sideChain_.SideChainMinF = 80.0;
    YDynamicsProcessorAdvancedSettings& window = Open();
    YControl* equalizer = window.GetSideChainPanel().GetClientControl();
    ASSERT_NE(equalizer, nullptr);
    EXPECT_EQ(equalizer, window.GetEqualizerEditor());
    EXPECT_EQ(equalizer->GetIdentifier(), YString("EqEditor"));
    EXPECT_NE(&window.GetEqualizerEditor()->GetEqualizer(), &sideChain_.GetEqualizer()); // it edits a copy
    EXPECT_FALSE(equalizer->Flags().enabled);
    EXPECT_TRUE(window.GetSideChainPanel().Flags().enabled); // its enable button stays usable
    for (const bool on : {true, false})
    {
        YCaptionButton& button = window.GetEnableButton();
        button.SetValue(on ? 1 : 0); // what the caption button's control does on a click
        button.clickEvent.CallHandlers(YOnItemParams<YCaptionButton*>{nullptr, &button, 0});
        EXPECT_EQ(sideChain_.SideChainEqEnabled, on);
        EXPECT_EQ(equalizer->Flags().enabled, on);
    }
    EXPECT_EQ(changes_.count, 2);
    EXPECT_EQ(sideChain_.SideChainMinF, 80.0);
    EXPECT_FALSE(sideChain_.ThreePhaseFiltering);
    EXPECT_TRUE(settings_.TrueRMS);
    EXPECT_EQ(settings_.AttackMode, Mode::Fast);
}
TEST_F(AdvancedDetectorSettings, EqualizerEditsReachTheSideChainAndKeepWhatALoadPutThere)
{
    YEqualizerProcessor& target = sideChain_.GetEqualizer();
    target.InitProcessing(48000.0, 1.0);
    target.GetBand(1).Y = 6.0;
    YDynamicsProcessorAdvancedSettings& window = Open();
    YEqualizerEditor& editor = *window.GetEqualizerEditor();
    YEqualizerBase& shown = editor.GetEqualizer();
    EXPECT_EQ(shown.GetBand(1).Y, 6.0);
    EXPECT_EQ(shown.GetSampleRate(), 48000.0);
    ASSERT_TRUE(target.HasSections()); // the window made them to edit

    // An edit reaches the side chain held in range, and its blocks filter with it.
    const int32_t before = target.GetDesignedSections().count;
    shown.GetBand(0).Enabled = true;
    shown.GetBand(0).Y = 30.0; // as a drag's handler sees it
    shown.listen.listenedBand = 0;
    editor.ApplyBandEdit();
    EXPECT_TRUE(target.GetBand(0).Enabled);
    EXPECT_EQ(target.GetBand(0).Y, YEqualizerBase::kMaxGain);
    EXPECT_EQ(target.listen.listenedBand, 0);
    EXPECT_NE(target.GetDesignedSections().count, before);

    // A load replaces a band; the next edit of another band keeps it.
    target.GetBand(1).Y = -3.0;
    window.ShowLoadedEqualizer();
    EXPECT_EQ(shown.GetBand(1).Y, -3.0);
    shown.GetBand(2).Enabled = true;
    editor.ApplyBandEdit();
    EXPECT_EQ(target.GetBand(1).Y, -3.0);
    EXPECT_TRUE(target.GetBand(2).Enabled);
}

TEST_F(AdvancedDetectorSettings, ShapeEditsAndModeChangesKeepWhatALoadPutThere)
{
    settings_.AttackMode = Mode::Custom;
    settings_.ReleaseMode = Mode::Custom;
    YDynamicsProcessorAdvancedSettings& window = Open();
    // A load gives the attack shape another point and the release shape another mode.
    const int32_t before = follower_.customAttackShape.points.Count();
    follower_.customAttackShape.AddPoint(0.5, 2.0);
    settings_.ReleaseMode = Mode::CustomLogarithmic;
    window.ShowLoadedShapes();
    EXPECT_TRUE(window.GetReleaseShapeEditor().Flags().visible);

    // An edit of the attack shape starts from the loaded shape.
    YEnvelopeGraph& graph = window.GetAttackShapeGraph();
    graph.GetEnvelope()->AddPoint(0.75, 1.0);
    graph.NotifyChanged();
    EXPECT_EQ(follower_.customAttackShape.points.Count(), before + 2);
    // A change of the attack mode keeps the loaded release mode.
    window.GetAttackModeSwitcher().StepValue(1);
    EXPECT_EQ(settings_.AttackMode, Mode::CustomLogarithmic);
    EXPECT_EQ(settings_.ReleaseMode, Mode::CustomLogarithmic);
}

TEST_F(AdvancedDetectorSettings, ForgetsTheEqualizerEditorWhenItIsDestroyed)
{
    YDynamicsProcessorAdvancedSettings& window = Open();
    ASSERT_NE(window.GetEqualizerEditor(), nullptr);
    window.GetSideChainPanel().DeleteChildren(0);
    EXPECT_EQ(window.GetEqualizerEditor(), nullptr);
    // Toggling the equaliser afterwards touches no destroyed control.
    YCaptionButton& button = window.GetEnableButton();
    button.SetValue(1);
    button.clickEvent.CallHandlers(YOnItemParams<YCaptionButton*>{nullptr, &button, 0});
    EXPECT_TRUE(sideChain_.SideChainEqEnabled);
}

TEST_F(AdvancedDetectorSettings, DestroyedWhileAShapePointIsDraggedLeavesTheShapesWhole)
{
    settings_.AttackMode = Mode::Custom;
    YDynamicsProcessorAdvancedSettings& window = Open();
    window.ShowWindow();
    Deliver();
    YGraphEditor& attack = window.GetAttackShapeEditor();
    const int32_t points = follower_.customAttackShape.points.Count();
    // The button goes down on the shape's first point and stays down: the
    // editor holds the capture and the focus as the window dies.
    const YRect area = attack.GetGraphArea();
    const YPoint origin = attack.GetWindowOrigin();
    const YPoint at{origin.x + area.left + 1, origin.y + area.bottom - 1};
    attack.SetFocus();
    // A child of the shape editor reads the shape it shows as it dies.
    double firstX = -1.0;
    attack.Make<TeardownProbe>([&] { firstX = window.GetAttackShapeGraph().GetEnvelope()->points[0].x; });
    system_->InjectMouse(window, YMessageKind::LeftDown, at);
    system_->InjectMouse(window, YMessageKind::MouseMove, YPoint{at.x + 5, at.y - 5});
    system_->ProcessEvents();
    window_.reset();
    Deliver();
    EXPECT_GE(firstX, 0.0);
    EXPECT_EQ(follower_.customAttackShape.points.Count(), points);
    // The settings outlive it and open again.
    EXPECT_EQ(Open().GetAttackShapeGraph().GetEnvelope()->points.Count(), points);
}
} // namespace
