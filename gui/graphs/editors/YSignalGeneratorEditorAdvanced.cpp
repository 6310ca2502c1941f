/*
 * Builds the window for a generator's advanced shape settings and keeps it in step with the
 * generator. The constructor fills a left and a right column, sets the curve panel below them as
 * client control, and then reads the enable states. Value controls are bound to the generator's
 * fields, so their handlers only pass the change on as events. The two curve switches work
 * differently: their buttons edit bytes of the window, which OnEnableClicked copies to the
 * generator and ShowGeneratorSwitches copies back. A loaded sample or preset changes the generator
 * first and the window is refreshed from it afterwards.
 */
#include "gui/graphs/editors/YSignalGeneratorEditorAdvanced.h"

#include <cstdint>
#include <memory>

#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YAudioSample.h"
#include "framework/dsp/YSignalGenerator.h"
#include "framework/platform/LockGuard.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YAudioFileChooser.h"
#include "gui/graphs/editors/YEditorValue.h"
#include "gui/graphs/editors/YEnvelopeGraphMenu.h"
#include "gui/graphs/envelope/YEnvelopeEditorControl.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPanel.h"

namespace
{
// Caption and help arrive as untranslated text and are translated here, so callers pass plain
// literals. The panel belongs to the parent; the reference is for filling it.
YPanel& AddAdvancedPanel(YControl& parent, const char* identifier, const char* caption, const char* help)
{
    YPanel& panel = parent.Make<YPanel>(identifier, true);
    panel.SetCaption(YTranslate(caption), YCaptionType::Normal);
    panel.SetHelp(YTranslate(help));
    return panel;
}

// Gives the harmonic numbers that serve both as labels and as control identifiers, so the text is
// plain digits and is not translated.
YString DecimalText(int32_t n)
{
    return YStringFormatter(YString("{0}")).ArgInteger(n).GetText();
}
} // namespace

// The preset manager receives this window as its owner before any control exists. ShowLoadedPreset
// dereferences the curve editors and the custom sample panel, so no preset may be loaded until the
// build steps below have run.
YSignalGeneratorEditorAdvanced::YSignalGeneratorEditorAdvanced(YSignalGenerator& generator, YValueControlKind kind)
    : YWindow(nullptr, "SignalGenerator_AdvancedSettings", YTranslate("Advanced settings"), 1), generator_(generator),
      kind_(kind), presets_(generator, YSignalGeneratorPresetPart::AdvancedSettings, *this)
{
    SetMinimalClientSize(YSize{kMinimalWidth, 0});
    // The settings shown by the child controls live in the generator, so the children's own state
    // is left out of the window's saved state.
    EditFlags().saveSubControlState = false;
    CreateOkCancelButtonBar(buttons_, *this, false);

    presets_.AddCaptionButtons(*this);

    // The left column takes the custom sample and the shape values, the right one the harmonics.
    auto& left = Make<YContainer>("Left");
    auto& right = Make<YContainer>("Right");
    YLayoutTop& columns = MakeLayout<YLayoutTop>();
    columns.Add(left);
    columns.Add(right);
    BuildCustomSamplePanel(left);
    BuildShapePanel(left);
    BuildHarmonicsPanel(right);
    // ShowGeneratorSwitches has to come last: it dereferences customSamplePanel_, which
    // BuildCustomSamplePanel sets.
    BuildTransformations();
    ShowGeneratorSwitches();
}

// The children go with the control part, each before its own children: the
// curve editors take their graphs off their graph editors first.
YSignalGeneratorEditorAdvanced::~YSignalGeneratorEditorAdvanced() = default;

void YSignalGeneratorEditorAdvanced::BuildCustomSamplePanel(YControl& left)
{
    YPanel& panel = AddAdvancedPanel(
        left, "CustomSample", "Custom sample",
        "<name>Custom sample</name> is one period of a waveform, not a sampler. It is stored with limited precision "
        "in the settings, and only while its depth is above 0%.");
    // Kept because ShowGeneratorSwitches turns the panel's children on and off each time the
    // sample may have changed.
    customSamplePanel_ = &panel;
    left.MakeLayout<YLayoutTop>().Add(panel);
    // The control owns the value object, but that object works on the generator's
    // CustomSampleDepth, where 0.0 to 1.0 is shown as 0 to 100%.
    YControl* depth = CreateValueControl(
        panel, kind_, YContent::FromText(YTranslate("Depth")), "Depth",
        YValueBinding::Own(MakeEditorValue<YValuePercents>(generator_.CustomSampleDepth, 0.0, 1.0, "0")));
    // The depth is not one of the four transformations, so it reports only through the window's
    // general change event.
    depth->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorAdvanced::OnControlChanged);
    // The button is set up completely before it moves into the panel, because the local pointer is
    // empty after the move.
    auto load = std::make_unique<YCaptionButton>("Load", YStdIcon(-1), false);
    load->caption = YTranslate("Load sample");
    load->toolTip = YTranslate("<name>Load sample button</name> displays a file selection window, which lets you "
                               "select the custom sample file.");
    load->clickEvent.AddHandler(this, &YSignalGeneratorEditorAdvanced::OnLoadCustomSample);
    panel.AddCaptionButton(std::move(load));
}

void YSignalGeneratorEditorAdvanced::BuildShapePanel(YControl& left)
{
    YPanel& panel =
        AddAdvancedPanel(left, "Shape", "Shape",
                         "<name>Shape</name> transforms the signal shape. Most transformations are costly, so the "
                         "shape should not be automated while they are used.");
    left.MakeLayout<YLayoutTop>().Add(panel);
    // AddShapeValue adds its control to no layout itself, so the grid is made before the four
    // values are created.
    panel.MakeLayout<YLayoutGrid>(kind_ == YValueControlKind::Tracker ? 2 : 4, 0);
    YSignalGenerator& g = generator_;
    // This phase is signed and can shift either way, unlike the phases of the added harmonics,
    // which run from 0 to 1.
    AddShapeValue(panel, "Phase", "Phase", MakeEditorValue<YValueDegreesFrom01>(g.Phase, -1.0, 1.0, "0"));
    AddShapeValue(panel, "Skew", "Skew", MakeEditorValue<YValuePercents>(g.Skew, -1.0, 1.0, "0"));
    AddShapeValue(panel, "FullSkew", "Full skew", MakeEditorValue<YValuePercents>(g.FullSkew, -1.0, 1.0, "0"));
    AddShapeValue(panel, "Halve", "Halve", MakeEditorValue<YValuePercents>(g.Halve, -1.0, 1.0, "0"));
}

// Takes over the value and hands it to the new control. Two handlers hang on the same event, so
// one edit reaches both the listeners of any change and those that follow only the
// transformations. Both pass the parameters through, which keeps the control as sender.
void YSignalGeneratorEditorAdvanced::AddShapeValue(YControl& panel, const char* identifier, const char* label,
                                                   std::unique_ptr<YValue> value)
{
    YControl* control = CreateValueControl(panel, kind_, YContent::FromText(YTranslate(label)), identifier,
                                           YValueBinding::Own(std::move(value)));
    control->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorAdvanced::OnControlChanged);
    control->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorAdvanced::OnTransformationChanged);
}

void YSignalGeneratorEditorAdvanced::BuildHarmonicsPanel(YControl& right)
{
    YPanel& panel = AddAdvancedPanel(right, "Harmonics", "Harmonics",
                                     "<name>Harmonics</name> adds separate harmonics to the signal.");
    right.MakeLayout<YLayoutTop>().Add(panel);
    // Each harmonic fills one row of three cells: its label, its level and its phase.
    YLayoutGrid& grid = panel.MakeLayout<YLayoutGrid>(3, 0);
    // Knobs are never used here: a knob kind gives value buttons.
    const YValueControlKind kind = kind_ == YValueControlKind::Tracker ? kind_ : YValueControlKind::ValueButton;
    YSignalGenerator& g = generator_;
    YControl* fundamental =
        CreateValueControlWithLabel(panel, kind, YContent::FromText("1"), "1",
                                    YValueBinding::Own(MakeEditorValue<YValuePercents>(g.Fundamental, -1.0, 1.0, "1")));
    // Harmonic 1 has no item number, so a change of it fires the general event and not the
    // harmonic event.
    fundamental->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorAdvanced::OnControlChanged);
    // The fundamental has no phase control. Skipping the third cell makes harmonic 2 start on a
    // new row.
    grid.SkipCell();
    for (int32_t n = 2; n <= 8; ++n)
    {
        const YString name = DecimalText(n);
        YString phaseName = name;
        // The level already uses the bare number as identifier, so the phase needs a different
        // one: harmonic 2 gets "2" and "2phase".
        phaseName.AppendText("phase");
        // The generator's arrays start with harmonic 2, so n from 2 to 8 gives indices 0 to 6.
        // Both arrays need an element for each of them if the upper bound changes.
        const int32_t i = n - 2;
        YControl* level = CreateValueControlWithLabel(
            panel, kind, YContent::FromText(name), name,
            YValueBinding::Own(MakeEditorValue<YValuePercents>(g.AddedHarmonic[i], -1.0, 1.0, "0")));
        YControl* phase = CreateValueControlBare(
            panel, kind, phaseName,
            YValueBinding::Own(MakeEditorValue<YValueDegreesFrom01>(g.AddedHarmonicPhase[i], 0.0, 1.0, "0")), true);
        // The bare phase control comes without a label and is put into the row's third cell by
        // hand.
        grid.Add(*phase);
        // Even items are levels and odd ones phases. Harmonic 3 has i = 1 and so gets item 2 for
        // its level and 3 for its phase; the listener divides by two to get the index back.
        for (int32_t item : {2 * i, 2 * i + 1})
        {
            YControl* control = item % 2 == 0 ? level : phase;
            control->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorAdvanced::OnControlChanged);
            // The item is captured by value because the handler runs long after the loop variable
            // is gone.
            control->GetChangeEvent().AddHandler(
                this,
                [this, item](const YOnNotifyParams& params) {
                    harmonicChanged_.Forward(YOnItemParams<int32_t>{params.processor, item, 0});
                });
        }
    }
}

// Makes one curve editor with an Enable button in its caption. The button keeps the address of the
// enable byte, so the byte must be a member of the window and not a local. The button pointer
// handed back does not own anything; the editor does.
YEnvelopeEditorControl& YSignalGeneratorEditorAdvanced::AddCurveEditor(YControl& panel, const char* identifier,
                                                                       const char* caption, YEnvelope& curve,
                                                                       uint8_t& enabled, YCaptionButton*& button,
                                                                       const char* help)
{
    auto& editor = panel.Make<YEnvelopeEditorControl>(identifier, &curve, kCurveEditorSize);
    editor.GetGraph().SetMenuOpener(&OpenEnvelopeGraphMenu);
    editor.SetCaption(YTranslate(caption), YCaptionType::Small);
    editor.SetHelp(YTranslate(help));
    editor.GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorAdvanced::OnCurveChanged);
    // Clicking switches the byte behind the button, and OnEnableClicked relies on the byte already
    // holding the new state when the event arrives.
    auto enable = std::make_unique<YCaptionButton>("Enable", ParseStdIconName("enable"), true, &enabled);
    enable->caption = YTranslate("Enable");
    enable->clickEvent.AddHandler(this, &YSignalGeneratorEditorAdvanced::OnEnableClicked);
    // Taken before the move below, which leaves the local pointer empty.
    button = enable.get();
    editor.AddCaptionButton(std::move(enable));
    return editor;
}

void YSignalGeneratorEditorAdvanced::BuildTransformations()
{
    YPanel& panel = AddAdvancedPanel(*this, "Transformations", "Transformations",
                                     "<name>Transformations</name> bend the signal in time and in amplitude.");
    transformations_ = &panel;
    SetClientControl(&panel);
    panel.EditFlags().collapsable = true;
    YLayoutHorizontal& row = panel.MakeLayout<YLayoutHorizontal>();
    // Set before the buttons are made, so that they start with the generator's state. The buttons
    // work on bytes, the generator on bools, hence the conversion.
    transformEnabled_ = generator_.TransformEnable ? 1 : 0;
    amplitudeTransformEnabled_ = generator_.AmplitudeTransformEnable ? 1 : 0;
    transformEditor_ =
        &AddCurveEditor(panel, "Transform", "Shape", generator_.Transform, transformEnabled_, transformEnable_,
                        "<name>Shape</name> transformation curve maps positions in time: the Y axis is "
                        "the position in the source signal for each position in the target.");
    amplitudeTransformEditor_ =
        &AddCurveEditor(panel, "AmplitudeTransform", "Amplitude", generator_.AmplitudeTransform,
                        amplitudeTransformEnabled_, amplitudeTransformEnable_,
                        "<name>Amplitude</name> transformation curve maps input values on X to resulting values on Y.");
    row.Add(*transformEditor_);
    row.Add(*amplitudeTransformEditor_);
    // The panel starts open if at least one curve is in use. This is decided only here: later
    // clicks and presets leave the panel as the user has it.
    panel.SetCollapsed(!generator_.TransformEnable && !generator_.AmplitudeTransformEnable);
}

// Copies from the generator to the window, the opposite direction of OnEnableClicked. It has to
// run after anything but the buttons themselves has changed the switches or the custom sample, or
// the next click would write an outdated byte back.
void YSignalGeneratorEditorAdvanced::ShowGeneratorSwitches()
{
    customSampleEnabled_ = generator_.HasCustomSample();
    // Without a custom sample its controls are off; its Load button stays.
    customSamplePanel_->EditFlags().childrenActive = customSampleEnabled_;
    customSamplePanel_->Invalidate();
    transformEnabled_ = generator_.TransformEnable ? 1 : 0;
    amplitudeTransformEnabled_ = generator_.AmplitudeTransformEnable ? 1 : 0;
}

// Serves both Enable buttons. It doesn't ask which one was clicked but copies both bytes, which is
// harmless for the one that did not change.
void YSignalGeneratorEditorAdvanced::OnEnableClicked(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    {
        // Both flags change under one hold of the generator's lock, so code that takes the same
        // lock cannot see one new and one old. The block ends before the notification, and the
        // listeners run without this guard.
        LockGuard guard(generator_.GetLock());
        generator_.TransformEnable = transformEnabled_ != 0;
        generator_.AmplitudeTransformEnable = amplitudeTransformEnabled_ != 0;
    }
    FireNotify();
}

// Returns while the file dialog is still open. The first callback hands the decoded sample to the
// generator, the second runs with the outcome. Both use this window, which is why the pending
// dialog is kept in dialogs_.
void YSignalGeneratorEditorAdvanced::OnLoadCustomSample(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    // A file without frames reaches the generator, which refuses it by name.
    const auto take = [this](const YString&, YAudioSample& sample) { generator_.SetCustomSample(sample); };
    dialogs_.Add(UseChosenAudioFileNoWait(*this, YTranslate("Load custom sample"), YEmptyAudioFile::HandedOn, take,
                                          [this](YAudioFileChoice choice)
                                          {
                                              // After a cancelled or failed choice there is
                                              // nothing new to show, so the table is not rebuilt
                                              // and no event is fired.
                                              if (choice != YAudioFileChoice::Used)
                                                  return;
                                              // The table is rebuilt before the window is
                                              // refreshed and listeners are told, so they find the
                                              // new sample already worked in.
                                              generator_.UpdateTable();
                                              ShowGeneratorSwitches();
                                              Update();
                                              FireNotify();
                                          }));
}

// The preset has already been written to the generator when this is called; the method only
// refreshes the window and fires no event itself.
void YSignalGeneratorEditorAdvanced::ShowLoadedPreset()
{
    ShowGeneratorSwitches();
    // The curve editors edit copies of the curves: they take the loaded ones.
    transformEditor_->SetEnvelope(&generator_.Transform);
    amplitudeTransformEditor_->SetEnvelope(&generator_.AmplitudeTransform);
    Update();
}
