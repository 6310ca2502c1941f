// The modulation windows of the product's editor, opened as a host opens the
// editor (the VST 3 adapter, the headless window system, the shipped
// style): the modulator buttons open, hide and reopen each modulator's
// editor, whose edits reach the modulator, the host and the processed audio; learning
// hides the window and the next click ends it; the toolbar's MIDI button
// toggles the MIDI settings window, built anew after a hide; the
// arpeggiator's editor over a plug-in made with an arpeggiator; the presets
// in the windows' captions; and windows that stay open over a host's load.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "framework/platform/YClipboard.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YADSREditorControl.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/graphs/editors/YSignalGeneratorStepSequencerEditor.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YCheckGrid.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YStatic.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/editors/YArpEditor.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/editors/YControllerEditor.h"
#include "plugin/editors/YEditorWindowOpeners.h"
#include "plugin/editors/YLFOEditor.h"
#include "plugin/editors/YModulationButtons.h"
#include "plugin/editors/YModulatorEditorLinks.h"
#include "plugin/editors/YMultiParameterEditor.h"
#include "plugin/editors/YMultiParameterEditorOpener.h"
#include "plugin/formats/shared/YPluginCreation.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/modulation/YArp.h"
#include "plugin/modulation/YLFO.h"
#include "plugin/modulation/YMultiParameter.h"
#include "plugin/presets/YArpPresetManager.h"
#include "plugin/presets/YModulatorPresetManager.h"
#include "plugin/product/SolvimbraAdapterFactory.h"
#include "plugin/shell/YPluginToolbar.h"
#include "tests/gui/graphs/editors/EditorsTestSupport.h"
#include "tests/plugin/editors/CaptionButtonTestSupport.h"
#include "tests/plugin/editors/ProductArpPlugin.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"

namespace
{
using namespace vst3fakes;

constexpr int32_t kModulationBlock = 512;
constexpr double kModulationRate = 48000.0;
constexpr uintptr_t kModulationHostWindow = 0x4c00002;

std::string Text(const YString& text)
{
    return text.ToStdString();
}

// Opens the product's editor and drives its windows through injected mouse messages or calls on
// their controls, then reads the results from the modulator, the host's log and the audio.
// OpenEditor has to run before Click, which sends its messages to the editor's root window.
class ModulationEditors : public ProductEditorHostTest
{
protected:
    void SetUp() override
    {
        ProductEditorHostTest::SetUp();
        CreatePlugin(kModulationBlock, kModulationRate);
    }

    // Hides the base's method of the same name and supplies the host window's handle, so that the
    // tests call it without an argument.
    YAudioPluginEditor& OpenEditor() { return ProductEditorHostTest::OpenEditor(kModulationHostWindow); }
    // A left click at the middle of a control of the main editor.
    void Click(YControl& control)
    {
        // The messages take positions in the window, so the control's origin is added to half its
        // size: a 40 by 20 control at (100, 50) is clicked at (120, 60).
        const YPoint origin = control.GetWindowOrigin();
        const YPoint middle{origin.x + control.GetSize().width / 2, origin.y + control.GetSize().height / 2};
        System().InjectMouse(Root(), YMessageKind::LeftDown, middle, 0);
        System().InjectMouse(Root(), YMessageKind::LeftUp, middle, 0);
        // Events are processed and deliveries made after both messages, so a caller can check the
        // effect of the complete click at once.
        System().ProcessEvents();
        Deliver();
    }
    // A window the headless system has no record of counts as not visible.
    bool Visible(YControl& window) const
    {
        YWindowSystemHeadless::Window* record = System().GetRecord(window);
        return record && record->visible;
    }
    YModulationButtons& Buttons() const
    {
        YModulationButtons* buttons = GetModulationButtons(*plugin_);
        EXPECT_NE(buttons, nullptr);
        return *buttons;
    }
    // The cast to a reference throws when the modulator is of another type, so a test stops there
    // instead of working on a wrong object.
    YLFO& Modulator(int32_t index) const { return dynamic_cast<YLFO&>(plugin_->GetModulator(index)); }
    // The output's mean level over a few blocks of a constant input.
    double OutputLevel()
    {
        double sum = 0.0;
        int32_t count = 0;
        // Of 8 blocks the last 4 count, 4 * 512 = 2048 samples of the left channel. Absolute
        // values are summed because positive and negative samples would otherwise cancel.
        for (int32_t i = 0; i < 8; ++i)
        {
            Block block(kModulationBlock);
            adapter_->process(block.data);
            if (i < 4)
                continue; // ramps settle
            for (float sample : block.outLeft)
            {
                sum += std::fabs(sample);
                ++count;
            }
        }
        return sum / count;
    }
    YControlValue& ValueControl(YControl& window, const char* identifier)
    {
        return FindEditorControlAs<YControlValue>(window, identifier);
    }
};

// The editor is hidden once by its button and once from its caption; both times the next opening
// must give back the same object. It goes when the plug-in's editor is destroyed.
TEST_F(ModulationEditors, AModulatorButtonOpensHidesAndShowsTheSameEditorAgain)
{
    OpenEditor();
    YAudioEffectPluginToAudioPluginAdapter& adapter = *plugin_;
    ASSERT_GT(Buttons().GetModulatorButtonCount(), 1);
    EXPECT_EQ(Text(Buttons().GetModulatorButton(0).GetContent().GetText()), "Mod 1");
    EXPECT_EQ(Buttons().GetArpButton(), nullptr); // the product has no arpeggiator

    Click(Buttons().GetModulatorButton(1));
    YLFOEditor* editor = FindLFOEditor(adapter, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Visible(*editor));
    EXPECT_TRUE(IsEditorWindowShown(adapter, *editor));
    EXPECT_EQ(editor->GetModulator().GetIndex(), 1);
    // While the window is shown, the modulator holds pointers to the editor's two links and can
    // ask for a repaint through them. Hiding the window has to clear them, which is checked after
    // the second click.
    EXPECT_EQ(Modulator(1).shapeEditor, &editor->GetShapeLink());
    EXPECT_EQ(Modulator(1).envelopeEditor, &editor->GetEnvelopeLink());
    EXPECT_EQ(FindLFOEditor(adapter, 0), nullptr);

    Click(Buttons().GetModulatorButton(1)); // toggles it away
    EXPECT_FALSE(Visible(*editor));
    EXPECT_FALSE(IsEditorWindowShown(adapter, *editor));
    EXPECT_EQ(Modulator(1).shapeEditor, nullptr);
    // The opener returns the window it shows, so equal pointers prove that the hidden editor was
    // reused and no second one built.
    EXPECT_EQ(OpenLFOEditor(adapter, 1, false), editor);
    EXPECT_TRUE(Visible(*editor));

    // Its title-bar button only hides it; the next opening shows the same one.
    editor->CloseFromCaption();
    Deliver();
    EXPECT_FALSE(Visible(*editor));
    EXPECT_FALSE(IsEditorWindowShown(adapter, *editor));
    EXPECT_EQ(OpenLFOEditor(adapter, 1, true), editor);
    EXPECT_TRUE(Visible(*editor));

    // The windows go with the plug-in's editor.
    plugin_->SetEditorActive(false);
    // The local pointer to the modulator's editor is dangling from here on, so the checks go
    // through the finder and the modulator, neither of which may still refer to the window.
    plugin_->DestroyEditor();
    EXPECT_EQ(FindLFOEditor(adapter, 1), nullptr);
    EXPECT_EQ(Modulator(1).shapeEditor, nullptr);
}

TEST_F(ModulationEditors, LearningHidesTheEditorAndTheButtonEndsIt)
{
    OpenEditor();
    YAudioEffectPluginToAudioPluginAdapter& adapter = *plugin_;
    YLFOEditor* editor = OpenLFOEditor(adapter, 0, true);
    ASSERT_NE(editor, nullptr);
    Click(editor->GetLearnButton(true));
    editor->StartLearning(true);
    EXPECT_TRUE(Modulator(0).IsLearning());
    EXPECT_FALSE(Visible(*editor));
    // With its editor hidden, the modulator shows its state on the button: REC while it learns,
    // its usual name afterwards.
    EXPECT_EQ(Text(Buttons().GetModulatorButton(0).GetContent().GetText()), "REC");

    // The user moves a parameter: it becomes the target.
    Modulator(0).LearnTarget(SolvimbraParameter::Widening, 0.2);
    // The same parameter reports two positions, 0.2 and then 0.7, as a knob does while it is being
    // turned.
    Modulator(0).LearnTarget(SolvimbraParameter::Widening, 0.7);
    // During learning the button changes its job: this click ends the learning instead of toggling
    // the window.
    Click(Buttons().GetModulatorButton(0));
    EXPECT_FALSE(Modulator(0).IsLearning());
    EXPECT_FALSE(Visible(*editor)); // no window opened
    EXPECT_EQ(Text(Buttons().GetModulatorButton(0).GetContent().GetText()), "Mod 1");
    EXPECT_EQ(Modulator(0).First().parameterIndex, int32_t(SolvimbraParameter::Widening));
}

TEST_F(ModulationEditors, TheShapeAndEnvelopeEditorsWriteTheModulatorsSettings)
{
    OpenEditor();
    YLFOEditor* editor = OpenLFOEditor(*plugin_, 0, false);
    ASSERT_NE(editor, nullptr);
    YLFO& modulator = Modulator(0);
    YSignalGeneratorEditorControl& shape = editor->GetShapeEditor();
    EXPECT_NE(&shape.GetGenerator(), &modulator.shape); // the editor's copy
    const double before = modulator.shape.Shape;
    // Picks 4 if the shape is already 3, and 3 otherwise, so the command is a real change whatever
    // shape the modulator starts with.
    shape.OnShapeMenuCommand(before == 3.0 ? 4 : 3);
    EXPECT_EQ(modulator.shape.Shape, shape.GetGenerator().Shape);
    EXPECT_NE(modulator.shape.Shape, before);

    YADSREditorControl& envelope = editor->GetEnvelopeEditor();
    EXPECT_NE(&envelope.GetADSR(), &modulator.adsr);
    envelope.GetADSR().Attack = 0.25;
    // The copy's field was written directly, past the controls, so the change handler is called by
    // hand to carry the 0.25 over to the modulator.
    envelope.OnValueChanged(YOnNotifyParams{});
    EXPECT_DOUBLE_EQ(modulator.adsr.Attack, 0.25);

    // A change from elsewhere (a preset, the host) shows at the repaint.
    modulator.adsr.Attack = 0.5;
    // The opposite direction: a repaint through the link reads the modulator's settings into the
    // editor's copy, where 0.5 replaces 0.25.
    modulator.envelopeEditor->Repaint();
    EXPECT_DOUBLE_EQ(envelope.GetADSR().Attack, 0.5);
}

// The product's window manager gives the shape and envelope editors their presets.
TEST_F(ModulationEditors, TheShapeAndEnvelopeEditorsHaveThePresetCommands)
{
    OpenEditor();
    YLFOEditor* editor = OpenLFOEditor(*plugin_, 0, false);
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(editor->GetShapeEditor().GetPresets(), nullptr);
    EXPECT_NE(editor->GetEnvelopeEditor().GetPresets(), nullptr);
}

// Follows one drawn step from the window to the host: a button selects the type, a press in the
// graph writes value and type of step 3, and the parameter objects report both. The IDs next to
// them must stay silent.
TEST_F(ModulationEditors, AStepDrawnInTheStepSequencerWindowReachesTheHostsStepParameters)
{
    OpenEditor();
    YLFOEditor* editor = OpenLFOEditor(*plugin_, 0, false);
    ASSERT_NE(editor, nullptr);
    YSignalGeneratorEditorControl& shape = editor->GetShapeEditor();
    YControl& trackers = *FindEditorControl(shape, "Trackers");
    YButton* stepEdit = nullptr;
    // Several children can carry this identifier. The loop runs on without a break, so a later
    // match replaces an earlier one.
    for (int32_t i = 0; i < trackers.GetChildCount(); ++i)
        if (trackers.GetChild(i)->GetIdentifier() == YString("edit"))
            stepEdit = dynamic_cast<YButton*>(trackers.GetChild(i)); // the step sequencer's is the last
    ASSERT_NE(stepEdit, nullptr);
    stepEdit->GetLeftClickEvent().CallHandlers(MakeClickParams(stepEdit, YPoint{}));
    YSignalGeneratorStepSequencerEditor* window = shape.GetStepSequencerWindow();
    ASSERT_NE(window, nullptr);
    Deliver();
    // The type is selected before the press in the graph, because that press writes the selected
    // type together with the value.
    window->GetTypeButton(7)->Press();
    Deliver();

    // The shape's parameters in the order made: shape, step values, step types, transformations.
    const std::vector<YAutomationAdapter*>& objects = Modulator(0).GetSpecialParameters();
    ASSERT_GE(objects.size(), 3u);
    const int32_t steps = Modulator(0).shape.StepItemCount;
    ASSERT_GT(steps, 3);
    // An inner step is used so that the IDs just below and just above it can be checked as well;
    // the assertion before it makes sure that the step exists.
    const int32_t step = 3;
    // One object covers a run of parameters, one for each step, starting at its first index. Step
    // 3 is therefore found at that index plus 3, for the values and for the types alike.
    const int32_t valueId = objects[1]->GetFirstIndex() + step;
    const int32_t typeId = objects[2]->GetFirstIndex() + step;
    handler_.log.clear();
    // A press in the middle of step 3, at the top of the graph.
    YGraphEditor& graph = window->GetGraphEditor();
    const YRect area = graph.GetGraphArea();
    const YPoint origin = graph.GetWindowOrigin();
    // Both edges belong to the area, hence the 1 added.
    const int32_t width = area.right - area.left + 1;
    // The middle of a step is an odd number of half steps from the left edge. With 8 steps over
    // 160 pixels, step 3 spans 60 to 79 and is hit at 7 * 160 / 16 = 70. The top edge stands for
    // the full value, 1.
    const YPoint point{origin.x + area.left + (2 * step + 1) * width / (2 * steps), origin.y + area.top};
    System().InjectMouse(*window, YMessageKind::LeftDown, point, YModifier::LeftButton);
    System().InjectMouse(*window, YMessageKind::LeftUp, point, 0);
    System().ProcessEvents();
    Deliver();
    // The log is read next, so notifications still waiting in the plug-in have to go out first.
    plugin_->DeliverNotifications();

    EXPECT_EQ(Modulator(0).shape.StepTypes[step], 7);
    EXPECT_EQ(Modulator(0).shape.StepValues[step], 1.0f);
    // Collects the values sent for one ID in the order of sending, as the text after the prefix;
    // the last entry is what the host ends up with.
    const auto performed = [&](int32_t id)
    {
        const std::string prefix = "perform " + std::to_string(id) + " ";
        std::vector<std::string> values;
        for (const std::string& entry : handler_.log)
            if (entry.rfind(prefix, 0) == 0)
                values.push_back(entry.substr(prefix.size()));
        return values;
    };
    EXPECT_EQ(performed(valueId), std::vector<std::string>{"1.000000"});
    // The type goes out nudged first, so that the host registers it even unchanged.
    const std::vector<std::string> types = performed(typeId);
    ASSERT_FALSE(types.empty());
    // Starts at a value no parameter can have: text that isn't a number leaves it at -1, and the
    // comparison fails. The tolerance covers the six decimals of the log.
    double sent = -1.0;
    std::from_chars(types.back().data(), types.back().data() + types.back().size(), sent);
    EXPECT_NEAR(sent, objects[2]->GetValue(step), 1e-6);
    EXPECT_GT(objects[2]->GetValue(step), 0.0);
    for (int32_t other : {valueId - 1, valueId + 1, typeId - 1, typeId + 1})
        EXPECT_TRUE(performed(other).empty()) << other;
}

TEST_F(ModulationEditors, ATargetSetInTheEditorIsHeardInTheAudio)
{
    OpenEditor();
    YAudioEffectPluginToAudioPluginAdapter& adapter = *plugin_;
    YLFOEditor* editor = OpenLFOEditor(adapter, 0, false);
    ASSERT_NE(editor, nullptr);
    // The target is chosen first, so that the positions set below apply to the gain.
    ASSERT_TRUE(editor->RetargetSelected(SolvimbraParameter::Gain));
    EXPECT_EQ(Text(editor->GetParameterButton().GetContent().GetText()),
              Text(plugin_->GetParameterName(SolvimbraParameter::Gain)));
    // A still modulator: Value, MaxValue and Range put the gain at one place.
    auto set = [&](const char* identifier, double position)
    {
        YControlValue& control = ValueControl(*editor, identifier);
        // Positions run from 0 to 1. Each one is delivered before the next is set, so the
        // modulator takes the settings in the order of the calls.
        control.GetValue()->SetNormalized(position);
        Deliver();
        plugin_->DeliverNotifications();
    };
    set("Frequency", 0.0);
    set("Range", 0.0);
    set("Value", 0.9);
    set("MaxValue", 0.9);
    set("Enabled", 1.0);
    // Enabling came last, with the frequency, the range and both values already in place.
    EXPECT_TRUE(Modulator(0).IsEnabled());
    // Measuring the level also processes the blocks in which the modulator moves the gain, so it
    // has to come before the gain is read.
    const double loud = OutputLevel();
    EXPECT_NEAR(plugin_->GetParameter(SolvimbraParameter::Gain), 0.9, 0.02);
    set("Value", 0.1);
    set("MaxValue", 0.1);
    const double quiet = OutputLevel();
    EXPECT_NEAR(plugin_->GetParameter(SolvimbraParameter::Gain), 0.1, 0.02);
    // Asks for a clear drop, of more than a tenth, so that a tiny difference between the two
    // measurements is not taken for the effect of the gain.
    EXPECT_LT(quiet, loud * 0.9) << quiet << " " << loud;
}

TEST_F(ModulationEditors, CopyAndPasteCarryAModulatorsSettings)
{
    OpenEditor();
    YAudioEffectPluginToAudioPluginAdapter& adapter = *plugin_;
    YLFOEditor* first = OpenLFOEditor(adapter, 0, false);
    ASSERT_TRUE(first->RetargetSelected(SolvimbraParameter::Widening));
    // The new target becomes the selected one, so the next retargeting sets the second entry to
    // Gain and leaves Widening in the first.
    first->AddTarget();
    ASSERT_TRUE(first->RetargetSelected(SolvimbraParameter::Gain));
    // 0.375 is three eighths and exact in binary, so the comparison after the paste isn't blurred
    // by rounding.
    Modulator(0).frequency.SetFloatValue(0.375);
    first->CopySettings();
    YLFOEditor* second = OpenLFOEditor(adapter, 1, false);
    second->PasteSettings();
    EXPECT_EQ(Modulator(1).GetTargetCount(), 2);
    EXPECT_EQ(Modulator(1).GetTarget(1).parameterIndex, int32_t(SolvimbraParameter::Gain));
    EXPECT_DOUBLE_EQ(Modulator(1).frequency.GetFloatValue(), 0.375);
    second->RemoveTarget();
    EXPECT_EQ(Modulator(1).GetTargetCount(), 1);
    second->RemoveTarget(); // the list keeps one
    EXPECT_EQ(Modulator(1).GetTargetCount(), 1);

    // Text without settings makes the paste throw, and the target count must be the same
    // afterwards.
    CopyTextToClipboard(YString("no settings"));
    EXPECT_THROW(second->PasteSettings(), YException);
    EXPECT_EQ(Modulator(1).GetTargetCount(), 1);
}

TEST_F(ModulationEditors, AModulatorPresetPastedInTheEditorsCaptionShowsThere)
{
    OpenEditor();
    YLFOEditor* editor = OpenLFOEditor(*plugin_, 0, false);
    ASSERT_NE(editor, nullptr);
    for (const char* name : {"Random", "PresetsButton", "Copy", "Paste"})
        EXPECT_TRUE(HasCaptionButton(*editor, name)) << name;
    ASSERT_NE(dynamic_cast<YModulatorPresetManager*>(Modulator(0).GetPresetManager()), nullptr);

    YSignalGeneratorEditorControl& shape = editor->GetShapeEditor();
    shape.OnShapeMenuCommand(3);
    const double copied = Modulator(0).shape.Shape;
    ClickCaptionButton(*editor, "Copy");
    // Moves the shape away from the copied one; without this step the paste would have nothing to
    // bring back and the test would pass even if it did nothing.
    shape.OnShapeMenuCommand(4);
    ASSERT_NE(Modulator(0).shape.Shape, copied);
    ClickCaptionButton(*editor, "Paste");
    EXPECT_EQ(Modulator(0).shape.Shape, copied);
    EXPECT_EQ(shape.GetGenerator().Shape, copied); // the window shows what was loaded
}

// A host loads a state while the windows are open with more targets than the
// state has: they show the loaded settings, and an edit there reaches them.
TEST_F(ModulationEditors, WindowsOpenOverAHostsLoadShowAndEditTheLoadedSettings)
{
    using namespace vst3fakes;
    OpenEditor();
    YAudioEffectPluginToAudioPluginAdapter& adapter = *plugin_;
    Stream saved;
    // Saved before any target is added. Loading it later cuts both lists from three targets to one
    // while index 2 is selected, an index that would then lie past the end.
    ASSERT_EQ(adapter_->getState(&saved), kResultOk);

    YLFOEditor* lfo = OpenLFOEditor(adapter, 0, false);
    ASSERT_NE(lfo, nullptr);
    lfo->AddTarget();
    lfo->AddTarget();
    ASSERT_EQ(lfo->GetSelectedTarget(), 2);
    YMultiParameterEditor* settings = OpenMultiParameterEditor(adapter, 0, false);
    ASSERT_NE(settings, nullptr);
    settings->AddTarget(SolvimbraParameter::Gain);
    settings->AddTarget(SolvimbraParameter::Widening);
    ASSERT_EQ(settings->GetSelectedTarget(), 2);
    // Taken before the load and used after it, so the test relies on the load keeping this object
    // and changing its contents.
    auto& multiParameter = dynamic_cast<YMultiParameter&>(adapter.GetMultiParameter(0));

    // The stream has a single position, left at the end by the writing, so it is set back before
    // the state is read.
    saved.position = 0;
    ASSERT_EQ(adapter_->setState(&saved), kResultOk);
    Deliver();
    EXPECT_EQ(Modulator(0).GetTargetCount(), 1);
    // The selection falls back to index 0. The label counts from 1 and therefore reads 1 / 1.
    EXPECT_EQ(lfo->GetSelectedTarget(), 0);
    EXPECT_EQ(Text(FindEditorControlAs<YLabel>(*lfo, "Target").GetContent().GetText()), "Target 1 / 1");
    ASSERT_EQ(multiParameter.GetTargetCount(), 1);
    EXPECT_EQ(settings->GetSelectedTarget(), 0);
    EXPECT_EQ(settings->GetParameterList().GetItemList()->Count(), 1);

    // Editing after the load shows that the controls work on the loaded target and not on one that
    // has gone.
    ValueControl(*lfo, "Value").GetValue()->SetNormalized(0.8);
    Deliver();
    EXPECT_NEAR(Modulator(0).First().value.GetFloatValue(), 0.8, 1e-6);
    // Read just before the toggle, so the check doesn't depend on which setting the saved state
    // holds.
    const bool inverted = multiParameter.First().invert;
    YCheckBox& invert = FindEditorControlAs<YCheckBox>(*settings, "Invert");
    invert.Toggle();
    Deliver();
    EXPECT_EQ(multiParameter.GetTargetCount(), 1);
    EXPECT_NE(multiParameter.First().invert, inverted);
}

TEST_F(ModulationEditors, TheMIDIButtonOpensHidesAndBuildsANewWindow)
{
    OpenEditor();
    YAudioEffectPluginToAudioPluginAdapter& adapter = *plugin_;
    YControllerEditor* opened = OpenMIDIEditor(adapter, -1, false, true);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(Visible(*opened));
    // With toggling asked for, a call that finds the window shown hides it and returns null.
    EXPECT_EQ(OpenMIDIEditor(adapter, -1, false, true), nullptr);
    EXPECT_FALSE(Visible(*opened));
    // The window is built anew after a hide, so the test goes on with the new pointer and doesn't
    // use the old one again.
    YControllerEditor* next = OpenMIDIEditor(adapter, -1, false, true);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Visible(*next));
    EXPECT_EQ(FindMIDIEditor(adapter), next);
    // Opened again without toggle: brought to the front, neither rebuilt nor learning.
    EXPECT_EQ(OpenMIDIEditor(adapter, 3, true, false), next);
    EXPECT_EQ(next->GetLearn().ControllerLearn(), 0);

    // The toolbar's button toggles it too.
    auto& toolbar = FindEditorControlAs<YPluginToolbar>(Root(), "container");
    ASSERT_NE(toolbar.GetMIDIButton(), nullptr);
    Click(*toolbar.GetMIDIButton());
    EXPECT_FALSE(IsEditorWindowShown(adapter, *next));
    Click(*toolbar.GetMIDIButton());
    // The second click may have built another window, so it is looked up afresh instead of being
    // reached through the earlier pointer.
    ASSERT_NE(FindMIDIEditor(adapter), nullptr);
    EXPECT_TRUE(Visible(*FindMIDIEditor(adapter)));
}

// Adds a second plug-in, one with an arpeggiator, beside the product's, which has none and serves
// as the counterexample.
class ArpEditorTest : public ModulationEditors
{
protected:
    void SetUp() override
    {
        ModulationEditors::SetUp();
        arpPlugin_ = MakeProductArpPlugin(factory_);
        ASSERT_TRUE(arpPlugin_->IsInitialized());
    }
    void TearDown() override
    {
        // Destroyed before the base tears down, in the reverse of the order in SetUp.
        arpPlugin_.reset();
        ModulationEditors::TearDown();
    }
    YArp& Arp() const { return dynamic_cast<YArp&>(*arpPlugin_->GetArpeggiator()); }
    // A column is a step, so this counts the choices set for that step.
    static int32_t SetInColumn(YCheckGrid& grid, int32_t column)
    {
        int32_t count = 0;
        for (int32_t row = 0; row < grid.GetRowCount(); ++row)
            count += *grid.Cell(column, row) != 0;
        return count;
    }

    // Declared before the plug-in made from it: members are destroyed in reverse order, so the
    // factory is still there when the plug-in goes.
    ProductArpAdapterFactory factory_;
    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> arpPlugin_;
};

TEST_F(ArpEditorTest, StepsSetTheActiveRangeAndTheMarker)
{
    EXPECT_EQ(OpenArpEditor(*plugin_, true), nullptr); // the product has none
    YArpEditor* editor = OpenArpEditor(*arpPlugin_, true);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Text(editor->GetIdentifier()), "Arp_Editor");
    EXPECT_EQ(editor->GetParameterControls().size(), 6u);
    YControlValue& steps = *editor->GetParameterControls()[0];
    // The count runs from 1 to 32, so n steps sit at (n - 1) / 31.
    steps.GetValue()->SetNormalized(15.0 / 31.0); // 16 steps
    Deliver();
    // Refreshes the window, so it comes after the new count has been delivered.
    editor->Actualise();
    EXPECT_EQ(Arp().steps.GetIntValue(), 16);
    ASSERT_EQ(Arp().GetStepIndex(), 0);
    for (auto matrix : {YArpEditor::Matrix::Note, YArpEditor::Matrix::Octave, YArpEditor::Matrix::Velocity,
                        YArpEditor::Matrix::Length, YArpEditor::Matrix::Probability})
    {
        YCheckGrid& grid = editor->GetGrid(matrix);
        // Columns count from 0, so 16 steps end at column 15. The active range shrinks, but the
        // grid keeps all 32 columns.
        EXPECT_EQ(grid.ActiveRange().lastColumn, 15);
        EXPECT_EQ(grid.HighlightedColumns(), std::vector<int32_t>{15});
        EXPECT_EQ(grid.GetColumnCount(), 32);
    }
    EXPECT_EQ(editor->GetGrid(YArpEditor::Matrix::Note).GetRowCount(), 25);
    EXPECT_EQ(Text(editor->GetGrid(YArpEditor::Matrix::Note).RowLabels()[18]), "Up");
    EXPECT_EQ(Text(editor->GetGrid(YArpEditor::Matrix::Octave).RowLabels()[4]), "-2 oct");
    EXPECT_EQ(Text(editor->GetGrid(YArpEditor::Matrix::Velocity).RowLabels()[1]), "Vel 75%");

    // Hidden and shown again: the same window.
    EXPECT_EQ(OpenArpEditor(*arpPlugin_, true), nullptr);
    // The call before found the window shown, hid it and returned null. This one shows it again:
    // unlike the MIDI window, it is kept over a hide.
    EXPECT_EQ(OpenArpEditor(*arpPlugin_, true), editor);
}

TEST_F(ArpEditorTest, ClearAndCellsReachTheArpeggiator)
{
    YArpEditor* editor = OpenArpEditor(*arpPlugin_, false);
    ASSERT_NE(editor, nullptr);
    editor->RandomizeMatrix(YArpEditor::Matrix::Note);
    // Randomizing first gives the clearing something to undo.
    editor->ClearMatrix(YArpEditor::Matrix::Note);
    // A cleared note matrix is not empty: each step keeps its cell in the Up row and no other.
    for (int32_t step = 0; step < YArp::kSteps; ++step)
        for (int32_t row = 0; row < YArp::kNoteRows; ++row)
            ASSERT_EQ(Arp().Note(row, step), row == YArpEditor::kUpRow ? 1 : 0) << step << " " << row;
    editor->ClearMatrix(YArpEditor::Matrix::Octave);
    // The matrix is stored row by row, so a cell lies at row * kSteps + step.
    EXPECT_EQ(Arp().octaveMatrix[size_t(YArpEditor::kNoOctaveRow * YArp::kSteps + 7)], 1);

    // A small matrix keeps one cell a column; the main one while Monophonic is on.
    YCheckGrid& velocity = editor->GetGrid(YArpEditor::Matrix::Velocity);
    // The grid takes the column first and then the row, so this is step 3 in row 2. The
    // arpeggiator's Note takes them the other way round, row before step.
    velocity.SetCell(3, 2, 1);
    EXPECT_EQ(SetInColumn(velocity, 3), 1);
    EXPECT_EQ(Arp().velocityMatrix[size_t(2 * YArp::kSteps + 3)], 1);
    YCheckGrid& notes = editor->GetGrid(YArpEditor::Matrix::Note);
    notes.SetCell(5, 0, 1);
    // Monophonic is still off, so the new cell in row 0 joins the Up cell left by the clearing.
    EXPECT_EQ(SetInColumn(notes, 5), 2);
    editor->SetMonophonic(true);
    EXPECT_TRUE(Arp().monophonic);
    // The same edit in another column with Monophonic on: the new cell now replaces the Up cell
    // instead of joining it.
    notes.SetCell(6, 0, 1);
    EXPECT_EQ(SetInColumn(notes, 6), 1);
    EXPECT_EQ(Arp().Note(0, 6), 1);
    EXPECT_EQ(Arp().Note(YArpEditor::kUpRow, 6), 0);

    editor->SetEnabled(true);
    EXPECT_TRUE(Arp().IsOn());
    EXPECT_TRUE(Arp().enabledCopy);
}

TEST_F(ArpEditorTest, ThePresetsBarLeadsTheCaptionAndAPasteShowsInTheGrids)
{
    YArpEditor* editor = OpenArpEditor(*arpPlugin_, false);
    ASSERT_NE(editor, nullptr);
    const std::vector<std::string> names = CaptionButtonNames(*editor);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Random");
    // Turns a name into its place in the caption. The comparisons ask for the order alone, so
    // other buttons may stand between two names.
    const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("PresetsButton"), at("Copy"));
    EXPECT_LT(at("Copy"), at("Paste"));
    EXPECT_LT(at("Paste"), at("Enable"));
    EXPECT_LT(at("Enable"), at("Monophonic"));
    EXPECT_LT(at("Monophonic"), at("IgnoreVelocity"));

    // The cleared matrix is what gets copied, because its contents are known cell by cell.
    editor->ClearMatrix(YArpEditor::Matrix::Note);
    ClickCaptionButton(*editor, "Copy");
    editor->RandomizeMatrix(YArpEditor::Matrix::Note);
    // Sets one cell by hand, so that the matrix differs from the copied one before the paste
    // whatever the randomizing produced.
    editor->GetGrid(YArpEditor::Matrix::Note).SetCell(4, 0, 1);
    ClickCaptionButton(*editor, "Paste");
    YCheckGrid& notes = editor->GetGrid(YArpEditor::Matrix::Note);
    for (int32_t step = 0; step < YArp::kSteps; ++step)
        for (int32_t row = 0; row < YArp::kNoteRows; ++row)
        {
            const uint8_t expected = row == YArpEditor::kUpRow ? 1 : 0;
            ASSERT_EQ(Arp().Note(row, step), expected) << step << " " << row;
            // The grid is checked beside the arpeggiator's data, since a paste that reached the
            // data alone would leave the window showing old cells.
            ASSERT_EQ(*notes.Cell(step, row), expected) << step << " " << row;
        }
}
} // namespace
