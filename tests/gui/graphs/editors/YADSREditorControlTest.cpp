/*
 * Drives the ADSR editor control through its child controls and events and checks what reaches the
 * edited ADSR. Most tests link the editor in place to the fixture's ADSR, so a control's change
 * can be read straight from its fields, and two counters tell how often the owner was notified. In
 * the other direction, tests that write the ADSR directly must call Repaint or select a stage
 * before the editor's controls and graphs are compared with it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/dsp/YADSR.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlEventParams.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YADSREditorControl.h"
#include "gui/graphs/editors/YADSRTremoloShapeSettings.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YSelector.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YValueButton.h"
#include "tests/gui/graphs/editors/EditorsTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
constexpr double kADSRRate = 1000.0;

// Ignores who sent the event and what it carries; the tests need just the number of notifications.
class ADSRChangeCounter : public YEventTarget
{
public:
    void OnChange(const YOnNotifyParams&) { ++count; }
    int count = 0;
};

TEST(ADSRDisplaySpan, ShortStagesAreShownOverAtLeastAFractionOfASecond)
{
    // The span steps through 0.3 s and 1 s and then follows the stage length. Both limits are
    // inclusive: 0.3 stays at 0.3, while 0.31 moves on to 1.0. Arguments and results are in
    // samples, hence the factor kADSRRate on both sides.
    const struct
    {
        double seconds;
        double span;
    } cases[] = {{0.0, 0.3}, {0.1, 0.3}, {0.3, 0.3}, {0.31, 1.0}, {0.5, 1.0}, {1.0, 1.0}, {2.0, 2.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ADSRDisplaySpan(c.seconds * kADSRRate, kADSRRate), c.span * kADSRRate) << c.seconds;
    // A rate below one sample per second counts as one.
    EXPECT_DOUBLE_EQ(ADSRDisplaySpan(0.2, 0.0), 0.3);
}

class ADSREditorTest : public WidgetWindowTest
{
protected:
    ADSREditorTest()
    {
        adsr_.sampleRate = kADSRRate;
        adsr_.Update();
        root_->SetSizeValue(YSize{900, 700});
    }
    // The editor reports through two separate events, its control's change event and its own
    // OnChange. Each gets its own counter, so a test can tell a missing or doubled notification on
    // one from the other.
    YADSREditorControl& MakeEditor(YValueControlKind kind = YValueControlKind::ValueButton)
    {
        auto& editor = root_->Make<YADSREditorControl>("ADSR", YEditLink<YADSR>::InPlace(adsr_), kind);
        editor.GetChangeEvent().AddHandler(&changes_, &ADSRChangeCounter::OnChange);
        editor.OnChange.AddHandler(&edits_, &ADSRChangeCounter::OnChange);
        return editor;
    }
    static YValueButton& ValueControl(YControl& editor, const char* name)
    {
        return FindEditorControlAs<YValueButton>(editor, name);
    }
    // Clicks a switchable caption button as its control would.
    static void Click(YCaptionButton& button)
    {
        // The value flips before the event is raised, because the handlers are expected to find
        // the button's new state.
        button.SetValue(button.GetValue() ? 0 : 1);
        button.clickEvent.CallHandlers(YOnItemParams<YCaptionButton*>{nullptr, &button});
    }

    YADSR adsr_;
    ADSRChangeCounter changes_;
    ADSRChangeCounter edits_;
};

TEST_F(ADSREditorTest, ThePreviewShowsTheStagesOverTheirDisplaySpan)
{
    // The shown seconds; 0: the stages' own length.
    const struct
    {
        double release;
        double shownSeconds;
    } cases[] = {{0.05, 0.3}, {0.45, 1.0}, {1.9, 0.0}};
    YADSREditorControl& editor = MakeEditor();
    for (const auto& c : cases)
    {
        // With the other stages at zero, the release time alone decides which display span is
        // chosen.
        adsr_.Attack = adsr_.Decay = adsr_.Hold = adsr_.Delay = 0.0;
        adsr_.Release = c.release;
        adsr_.Update();
        // The ADSR was changed behind the editor's back; repainting is what makes the preview pick
        // it up.
        editor.Repaint();
        const double end = adsr_.GetStageEnvelope().MaxX / kADSRRate;
        EXPECT_NEAR(editor.GetPreviewEditor().GetMaxX(), c.shownSeconds > 0.0 ? c.shownSeconds : end, 1e-9)
            << c.release;
        EXPECT_DOUBLE_EQ(editor.GetPreviewEditor().GetMinX(), 0.0);
        const YEnvelope& shown = *editor.GetPreviewGraph().GetEnvelope();
        // The preview envelope is scaled so that 1 is the full shown width. It must reach that far
        // even when the stages stop earlier: stages ending at 0.45 s within a 1 s span put the
        // last point at 0.45.
        EXPECT_GE(shown.MaxX, 1.0);
        EXPECT_NEAR(shown.points[shown.points.Count() - 1].x, end / editor.GetPreviewEditor().GetMaxX(), 1e-9);
        EXPECT_FALSE(editor.GetPreviewGraph().IsEditable());
    }
}

TEST_F(ADSREditorTest, AValueControlWritesTheADSRAndNotifiesOnce)
{
    YADSREditorControl& editor = MakeEditor();
    EXPECT_EQ(editor.GetCaption(), YString("ADSR"));
    YValueButton& sustain = ValueControl(editor, "Sustain");
    sustain.GetValue()->SetNormalized(0.25);
    // The notification comes from this call, not from setting the value, so each counter ends at
    // exactly one.
    sustain.ExecuteOnChange();
    EXPECT_DOUBLE_EQ(adsr_.Sustain, 0.25);
    EXPECT_EQ(changes_.count, 1);
    EXPECT_EQ(edits_.count, 1);
    // Times move along a fourth-power scale and reset to their own defaults.
    YValueButton& attack = ValueControl(editor, "Attack");
    // 10 * 0.5^4 = 0.625 seconds. The field changes without ExecuteOnChange, so the control's
    // value writes straight through to the ADSR.
    attack.GetValue()->SetNormalized(0.5);
    EXPECT_DOUBLE_EQ(adsr_.Attack, 10.0 * 0.0625);
    attack.GetValue()->SetDefault();
    EXPECT_DOUBLE_EQ(adsr_.Attack, 0.01);
    ValueControl(editor, "TremoloRate").GetValue()->SetDefault();
    EXPECT_DOUBLE_EQ(adsr_.TremoloRate, 0.7781512503836436);
}

TEST_F(ADSREditorTest, ACopyLinkEditsTheEditorsOwnADSR)
{
    adsr_.Sustain = 0.75;
    auto& editor = root_->Make<YADSREditorControl>("ADSR", YEditLink<YADSR>::CopyOf(adsr_), YValueControlKind::Tracker);
    EXPECT_NE(&editor.GetADSR(), &adsr_);
    EXPECT_DOUBLE_EQ(editor.GetADSR().Sustain, 0.75);
    // Writing to the copy must leave the source at 0.75, which shows that the link holds in
    // neither direction after the copy is made.
    editor.GetADSR().Sustain = 0.1;
    EXPECT_DOUBLE_EQ(adsr_.Sustain, 0.75);
    // An own link needs no ADSR from outside and starts from the defaults. The requested knob kind
    // is not kept: the editor reports value buttons instead.
    auto& own = root_->Make<YADSREditorControl>("Own", YEditLink<YADSR>::Own(), YValueControlKind::Knob);
    EXPECT_DOUBLE_EQ(own.GetADSR().Sustain, 0.5);
    EXPECT_EQ(own.GetKind(), YValueControlKind::ValueButton);
}

TEST_F(ADSREditorTest, TheCustomShapeModeEditsTheChosenStage)
{
    YADSREditorControl& editor = MakeEditor();
    Show();
    EXPECT_TRUE(editor.GetNormalPanel().Flags().visible);
    Click(editor.GetCustomShapeButton());
    EXPECT_TRUE(adsr_.CustomShape);
    EXPECT_TRUE(editor.GetCustomPanel().Flags().visible);
    EXPECT_FALSE(editor.GetNormalPanel().Flags().visible);
    EXPECT_EQ(edits_.count, 1);

    // Preview: a read-only copy of the result.
    EXPECT_FALSE(editor.GetCustomGraph().IsEditable());
    // In preview the graph must not point at a live stage envelope, since what it shows is the
    // combined result.
    EXPECT_NE(editor.GetCustomGraph().GetEnvelope(), &adsr_.EnvelopeAttack);

    // Set directly, without Update: selecting the stage reads the current time, and the graph's
    // time axis then ends at 0.25 s.
    adsr_.Attack = 0.25;
    editor.SelectStage(YADSREditorControl::Stage::Attack);
    EXPECT_TRUE(editor.GetCustomGraph().IsEditable());
    EXPECT_EQ(editor.GetCustomGraph().GetEnvelope(), &adsr_.EnvelopeAttack);
    // From here the graph edits the ADSR's own envelope in place, so it has to share the ADSR's
    // lock with whatever else uses that envelope.
    EXPECT_EQ(editor.GetCustomGraph().GetLock(), adsr_.lock);
    EXPECT_DOUBLE_EQ(editor.GetCustomEditor().GetMaxX(), 0.25);

    editor.SelectStage(YADSREditorControl::Stage::Release);
    EXPECT_EQ(editor.GetCustomGraph().GetEnvelope(), &adsr_.EnvelopeRelease);
    EXPECT_DOUBLE_EQ(editor.GetCustomEditor().GetMaxX(), adsr_.Release);

    // An edit of the drawn stage updates the ADSR and tells the owner.
    const int before = edits_.count;
    editor.GetCustomGraph().NotifyChanged();
    EXPECT_EQ(edits_.count, before + 1);

    Click(editor.GetCustomShapeButton());
    EXPECT_FALSE(adsr_.CustomShape);
    EXPECT_TRUE(editor.GetNormalPanel().Flags().visible);
}

TEST_F(ADSREditorTest, TheImmediateReleaseButtonFollowsTheADSR)
{
    auto& host = root_->Make<YControlContainer>("Host");
    // Passing a host places the caption buttons on that control instead of the editor, which is
    // why they are counted and looked up there.
    auto& editor = root_->Make<YADSREditorControl>("ADSR", YEditLink<YADSR>::InPlace(adsr_),
                                                   YValueControlKind::ValueButton, &host);
    ASSERT_EQ(host.GetCaptionButtonCount(), 2);
    EXPECT_EQ(&editor.GetImmediateReleaseButton(), host.GetCaptionButton(1));
    EXPECT_EQ(editor.GetImmediateReleaseButton().GetValue(), 1);
    Click(editor.GetImmediateReleaseButton());
    EXPECT_FALSE(adsr_.ImmediateRelease);
    // A direct write does not move the button; it follows at the next repaint.
    adsr_.ImmediateRelease = true;
    editor.Repaint();
    EXPECT_EQ(editor.GetImmediateReleaseButton().GetValue(), 1);
}

TEST_F(ADSREditorTest, TheTremoloSettingsOpenOnceAndWriteTheADSR)
{
    YADSREditorControl& editor = MakeEditor();
    Show();
    auto& button = FindEditorControlAs<YControl>(editor, "TremoloSettings");
    // The first window opens through the button's click event, the second by calling the handler
    // itself. Both ways must end in the same state.
    button.GetLeftClickEvent().CallHandlers(MakeClickParams(&button, YPoint{}));
    YWindow* first = editor.GetTremoloSettings();
    ASSERT_NE(first, nullptr);
    editor.OnTremoloSettings(YOnClickParams{});
    YWindow* second = editor.GetTremoloSettings();
    ASSERT_NE(second, nullptr);
    // A count of two shows that the first settings window has left the manager. Its pointer may be
    // stale by now and is not used again.
    EXPECT_EQ(manager_.GetWindows().Count(), 2); // this window and the second settings window
    EXPECT_EQ(second->GetIdentifier(), YString("TremoloSettings"));

    auto& sync = FindEditorControlAs<YSwitcher>(*second, "TempoSync");
    // The text must be recognised, or the switcher would keep its old entry. The matching index,
    // 16, is what the ADSR stores.
    ASSERT_TRUE(sync.GetValue()->SetText("1/4 T"));
    sync.ExecuteOnChange();
    EXPECT_EQ(adsr_.TempoSync, 16);

    auto& decay = FindEditorControlAs<YCheckBox>(*second, "TremoloInDecayStage");
    decay.Toggle();
    // The check box's change reaches the ADSR through queued events, so they are delivered before
    // the field is read.
    Deliver();
    EXPECT_TRUE(adsr_.TremoloInDecayStage);

    auto& depth = FindEditorControlAs<YControlValue>(*second, "Depth");
    // The middle position gives 0.25, not 0.5, so depth does not follow the plain scale that
    // Sustain uses.
    depth.GetValue()->SetNormalized(0.5);
    depth.ExecuteOnChange();
    EXPECT_DOUBLE_EQ(adsr_.Tremolo, 0.25);
    EXPECT_GE(edits_.count, 1);

    auto* shape = dynamic_cast<YADSRTremoloShapeSettings*>(second);
    ASSERT_NE(shape, nullptr);
    // Comparing addresses proves that the shape editor works on the ADSR's own generator and not
    // on a copy.
    EXPECT_EQ(&shape->GetShapeEditor().GetGenerator(), &adsr_.GetTremoloShape());
    EXPECT_EQ(shape->GetShapeEditor().GetCaption(), YString("Tremolo shape"));
}
} // namespace
