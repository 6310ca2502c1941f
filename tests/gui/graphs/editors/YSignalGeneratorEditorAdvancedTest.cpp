/*
 * Drives the signal generator's advanced settings window and checks two things after each step:
 * the fields of the generator it edits and the ordered log of the events it fired. Most tests open
 * the window through the fixture, which attaches the log, then move a control or press a button
 * and deliver the pending events before looking. Loading a sample also needs its dialog answers
 * prepared before the call. The remaining tests save and apply presets, and compare the layouts
 * chosen for each kind of control.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/dsp/YAudioSample.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValue.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/graphs/editors/YSignalGeneratorEditorAdvanced.h"
#include "gui/graphs/envelope/YEnvelopeEditorControl.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YTracker.h"
#include "gui/widgets/YValueButton.h"
#include "tests/gui/graphs/editors/SignalGeneratorWindowTestSupport.h"

namespace
{
using AdvancedWindow = YSignalGeneratorEditorAdvanced;

// Logs which of the window's events fired, in order, with their senders.
class AdvancedEventLog : public YEventTarget
{
public:
    // All three events feed one list, so the order between different events can be checked and not
    // just their number.
    void Watch(AdvancedWindow& window)
    {
        window.GetChangeEvent().AddHandler(this, &AdvancedEventLog::OnNotify);
        window.GetTransformationsChangedEvent().AddHandler(this, &AdvancedEventLog::OnTransformations);
        window.GetHarmonicChangedEvent().AddHandler(this, &AdvancedEventLog::OnHarmonic);
    }
    void OnNotify(const YOnNotifyParams&) { events.push_back("notify"); }
    void OnTransformations(const YOnNotifyParams&) { events.push_back("transformations"); }
    // The item number is kept in a list of its own, because the event name alone does not tell
    // which harmonic control moved.
    void OnHarmonic(const YOnItemParams<int32_t>& params)
    {
        events.push_back("harmonic");
        items.push_back(params.item);
    }
    std::vector<std::string> events;
    std::vector<int32_t> items;
};

class AdvancedWindowTest : public SignalWindowTest
{
protected:
    std::unique_ptr<AdvancedWindow> Open(YValueControlKind kind = YValueControlKind::ValueButton)
    {
        auto window = std::make_unique<AdvancedWindow>(generator_, kind);
        window->SetSizeValue(YSize{700, 600});
        ShowEditorWindow(*window);
        // Attached last, after the window is sized and shown, so that the log starts with what the
        // test itself does.
        log_.Watch(*window);
        return window;
    }
    // Sets the position from 0 to 1, runs the control's change handling, then delivers the posted
    // events. On return the log is complete and the generator can be read.
    void Move(AdvancedWindow& window, const char* identifier, double position)
    {
        auto& control = dynamic_cast<YControlValue&>(*FindEditorControl(window, identifier));
        control.GetValue()->SetNormalized(position);
        control.ExecuteOnChange();
        DeliverEditorEvents();
    }

    // The windows are locals of the tests and go before this log, so their events do not outlive
    // their listener.
    AdvancedEventLog log_;
};

TEST_F(AdvancedWindowTest, TheCurvesStartCollapsedUntilOneIsEnabled)
{
    auto window = Open();
    EXPECT_TRUE(window->GetTransformationsPanel().Flags().collapsed);
    YCaptionButton& enable = window->GetAmplitudeTransformEnableButton();
    // The state is set before the handlers are called, as in a real click. Switching on the
    // amplitude curve must leave the other curve off and fire just the general notification, not
    // the transformations event.
    enable.SetValue(1);
    enable.clickEvent.CallHandlers(YOnItemParams<YCaptionButton*>{nullptr, &enable});
    DeliverEditorEvents();
    EXPECT_TRUE(generator_.AmplitudeTransformEnable);
    EXPECT_FALSE(generator_.TransformEnable);
    EXPECT_EQ(log_.events, std::vector<std::string>{"notify"});

    // A new window over the same generator, whose amplitude curve is now on, so the panel starts
    // open without a click.
    auto reopened = std::make_unique<AdvancedWindow>(generator_, YValueControlKind::Tracker);
    EXPECT_FALSE(reopened->GetTransformationsPanel().Flags().collapsed);
}

TEST_F(AdvancedWindowTest, ShapeAndHarmonicControlsFireTheirEventsInOrder)
{
    auto window = Open();
    // Three quarters of the way through a range from -1 to 1 is -1 + 0.75 * 2 = 0.5.
    Move(*window, "Skew", 0.75);
    EXPECT_EQ(generator_.Skew, 0.5);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"notify", "transformations"}));

    log_.events.clear();
    // The added harmonics start at the second, so harmonic 5 is stored at index 5 - 2 = 3. The
    // event numbers level and phase in pairs: 2 * 3 = 6 for the level and 2 * 3 + 1 = 7 for the
    // phase.
    Move(*window, "5", 1.0);
    Move(*window, "5phase", 0.5);
    EXPECT_EQ(generator_.AddedHarmonic[3], 1.0);
    EXPECT_EQ(generator_.AddedHarmonicPhase[3], 0.5);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"notify", "harmonic", "notify", "harmonic"}));
    EXPECT_EQ(log_.items, (std::vector<int32_t>{6, 7}));

    log_.events.clear();
    // Control "1" is the fundamental, which has its own field and is not one of the added
    // harmonics. Moving it fires no harmonic event, and position 0 gives -1.0.
    Move(*window, "1", 0.0);
    EXPECT_EQ(generator_.Fundamental, -1.0);
    EXPECT_EQ(log_.events, std::vector<std::string>{"notify"});
}

TEST_F(AdvancedWindowTest, ACustomSampleLoadsAndAnEmptyOneIsRefusedByName)
{
    auto window = Open();
    EXPECT_FALSE(window->IsCustomSampleEnabled());

    // A 16-bit WAVE file whose data chunk holds a single byte: no frame.
    const std::string empty = WriteFile(
        "empty.wav", std::string("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0"
                                 "data\x01\0\0\0\x01",
                                 45));
    // The answers are lined up before the load starts: first the file to choose, then the closing
    // of the message box. The file has 45 bytes, of which 44 are headers, and the one left is half
    // a 16-bit sample. Its length is passed explicitly because the text contains zero bytes, at
    // which a plain string would end.
    ChooseFile(empty);
    CloseBox();
    window->OnLoadCustomSample(YOnItemParams<YCaptionButton*>{});
    script_.PlayWithoutLoop();
    DeliverEditorEvents();
    // The refusal must leave everything as it was: no sample in the generator, the switch off and
    // nothing in the log.
    EXPECT_EQ(script_.texts, std::vector<std::string>{"Specified sample is empty"});
    EXPECT_FALSE(window->IsCustomSampleEnabled());
    EXPECT_FALSE(generator_.HasCustomSample());
    EXPECT_TRUE(log_.events.empty());

    // No box is closed this time, because a successful load shows no message.
    ChooseFile(AudioFixture("tone16.wav"));
    window->OnLoadCustomSample(YOnItemParams<YCaptionButton*>{});
    script_.PlayWithoutLoop();
    DeliverEditorEvents();
    EXPECT_TRUE(window->IsCustomSampleEnabled());
    EXPECT_TRUE(generator_.HasCustomSample());
    EXPECT_EQ(log_.events, std::vector<std::string>{"notify"});
}

TEST_F(AdvancedWindowTest, APresetRestoresTheSettingsAndTheCurveEditorsShowThem)
{
    auto window = Open();
    YXMLItem preset("preset");
    generator_.Halve = 0.25;
    generator_.TransformEnable = true;
    ASSERT_GE(generator_.Transform.points.Count(), 2);
    generator_.Transform.points[0].y = 0.5;
    ASSERT_TRUE(window->GetPresetManager().SavePreset(preset, 0, nullptr, true));
    // The values are overwritten after saving, so that finding the saved ones later proves that
    // applying the preset brought them back.
    generator_.Halve = 0.0;
    generator_.TransformEnable = false;
    generator_.Transform.points[0].y = 0.0;
    EXPECT_EQ(window->GetPresetManager().GetPresets().GetName(), YString("YSignalGenerator_AdvancedSettings"));
    ASSERT_TRUE(window->GetPresetManager().GetPresets().ApplyPreset(preset, nullptr));
    EXPECT_EQ(generator_.Halve, 0.25);
    EXPECT_TRUE(generator_.TransformEnable);
    EXPECT_EQ(window->GetTransformEnableButton().GetValue(), 1);
    EXPECT_EQ(generator_.Transform.points[0].y, 0.5);
    // Compares addresses, not contents: the curve editor must work on the generator's own envelope
    // after the preset, not on a copy.
    EXPECT_EQ(window->GetTransformEditor().GetGraph().GetEnvelope(), &generator_.Transform);
    EXPECT_FALSE(window->GetCustomSamplePanel().Flags().childrenActive) << "no custom sample";

    // One channel of 16 samples, all set aside for a single period, with one sample raised to 0.5.
    YAudioSample period;
    period.Allocate(1, 16);
    period.GetChannel(0)[3] = 0.5f;
    generator_.SetCustomSample(period);
    generator_.CustomSampleDepth = 0.5;
    // The generator still holds the sample when this preset is applied. What changes is the panel:
    // its children were inactive after the first preset and become active now.
    YXMLItem withSample("preset");
    ASSERT_TRUE(window->GetPresetManager().SavePreset(withSample, 0, nullptr, true));
    ASSERT_TRUE(window->GetPresetManager().GetPresets().ApplyPreset(withSample, nullptr));
    EXPECT_TRUE(window->IsCustomSampleEnabled());
    EXPECT_TRUE(window->GetCustomSamplePanel().Flags().childrenActive);
}

// Sliders: a 2-column shape grid and slider phases; knobs and value buttons:
// 4 columns and value-button phases (never knobs in the harmonics panel).
TEST_F(AdvancedWindowTest, TheControlKindSetsTheShapeGridAndThePhaseControls)
{
    const struct
    {
        YValueControlKind kind;
        int32_t columns;
        bool trackers;
    } cases[] = {{YValueControlKind::Tracker, 2, true},
                 {YValueControlKind::Knob, 4, false},
                 {YValueControlKind::ValueButton, 4, false}};
    for (const auto& c : cases)
    {
        AdvancedWindow window(generator_, c.kind);
        // The grid is the first layout of the "Shape" control, so a layout added before it would
        // make this cast return null.
        auto* grid = dynamic_cast<YLayoutGrid*>(FindEditorControl(window, "Shape")->GetLayout(0));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetColumns(), c.columns);
        // One phase, one harmonic level and the fundamental stand for the panel's three sorts of
        // control.
        for (const char* identifier : {"2phase", "8", "1"})
        {
            YControl* control = FindEditorControl(window, identifier);
            // Both casts are checked for each control, since a knob would be neither a tracker nor
            // a value button and has to fail for the Knob kind too.
            EXPECT_EQ(dynamic_cast<YTracker*>(control) != nullptr, c.trackers) << identifier;
            EXPECT_EQ(dynamic_cast<YValueButton*>(control) != nullptr, !c.trackers) << identifier;
        }
    }
}
} // namespace
