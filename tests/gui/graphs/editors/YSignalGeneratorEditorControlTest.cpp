/*
 * Exercises the signal generator editor end to end: building it from XML, its shape menu, value
 * controls, mode buttons, child windows, documentation, saved state, host automation, help texts
 * and teardown. The main fixture owns a generator that the editor edits in place, so a test acts
 * on a control and reads the generator back, or writes the generator and refreshes the editor. A
 * listener counts the editor's events, which shows that a change was reported once and on the
 * right event. The help test stands apart, because it needs a data folder and a module instance
 * before its editor exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/module/YModuleInstance.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YChild.h"
#include "gui/control/YDocumentation.h"
#include "gui/control/YWindow.h"
#include "gui/drawing/YBitmap.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YGraphEditorsXmlCreators.h"
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/graphs/editors/YSignalGeneratorStepSequencerEditor.h"
#include "gui/graphs/editors/YSignalGeneratorViewer.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YControlValue.h"
#include "plugin/adapter/ParameterSignalGenerator.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/control/TeardownProbe.h"
#include "tests/gui/control/xml/XmlTestSupport.h"
#include "tests/gui/graphs/editors/EditorsTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/plugin/adapter/SpecialParameterFakes.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
// Turns the editor's events into numbers a test can compare. Plain notifications only raise a
// counter, while events about one harmonic or step append its index, so a test can check which
// item was told, how often and in what order.
class SignalEditorEvents : public YEventTarget
{
public:
    void OnChange(const YOnNotifyParams&) { ++changes; }
    void OnPhase(const YOnNotifyParams&) { ++phases; }
    void OnHarmonics(const YOnNotifyParams&) { ++harmonics; }
    void OnShapeHarmonicLevel(const YOnItemParams<int>& params) { shapeLevels.push_back(params.item); }
    void OnShapeHarmonicPhase(const YOnItemParams<int>& params) { shapePhases.push_back(params.item); }
    void OnStepValue(const YOnItemParams<int>& params) { stepValues.push_back(params.item); }
    void OnStepType(const YOnItemParams<int>& params) { stepTypes.push_back(params.item); }
    std::vector<int> stepValues;
    std::vector<int> stepTypes;
    std::vector<int> shapeLevels;
    std::vector<int> shapePhases;
    int changes = 0;
    int phases = 0;
    int harmonics = 0;
};

class SignalGeneratorEditorTest : public WidgetWindowTest
{
protected:
    SignalGeneratorEditorTest() { root_->SetSizeValue(YSize{900, 700}); }

    // The in-place link makes the editor work on generator_ itself, so tests can set fields before
    // the call and read results straight from it. Handlers are attached after construction, so an
    // event raised while the editor is being built isn't counted. Tests that need the per-harmonic
    // events attach those handlers themselves.
    YSignalGeneratorEditorControl& MakeEditor(YValueControlKind kind = YValueControlKind::ValueButton,
                                              bool compact = false)
    {
        auto& editor = root_->Make<YSignalGeneratorEditorControl>(
            "Generator", YEditLink<YSignalGenerator>::InPlace(generator_), kind, compact);
        editor.OnChange.AddHandler(&events_, &SignalEditorEvents::OnChange);
        editor.OnPhaseChange.AddHandler(&events_, &SignalEditorEvents::OnPhase);
        editor.OnHarmonicsGeneratorChange.AddHandler(&events_, &SignalEditorEvents::OnHarmonics);
        return editor;
    }
    static YControlValue& Value(YControl& editor, const char* name)
    {
        return FindEditorControlAs<YControlValue>(editor, name);
    }

    YSignalGenerator generator_;
    SignalEditorEvents events_;
    MenuRecorder menus_;
};

TEST_F(SignalGeneratorEditorTest, TheGuiDescriptionBuildsAnEditorOfItsOwnGeneratorWithTheNamedShape)
{
    // The creators must be registered before the load, since they are what lets the
    // signalgeneratoreditor element become a control.
    AddXmlRows(&RegisterGraphEditorsXmlCreators);
    std::unique_ptr<YXMLItem> description =
        ParseXml(R"(<window><signalgeneratoreditor id="Wave" type="rectangle"/></window>)");
    root_->LoadFromXML(*description);
    // The loaded control is appended to the root, so it is the last child. The cast gives null for
    // a control of another type, and the assertion then stops the test before the pointer is used.
    auto* built = dynamic_cast<YSignalGeneratorEditorControl*>(root_->GetChild(root_->GetChildCount() - 1));
    ASSERT_NE(built, nullptr);
    // The lower-case name "rectangle" selects shape 11, the one the menu lists as "Rectangle". The
    // fixture's generator keeps its 5, because an editor built from a description edits a
    // generator of its own.
    EXPECT_EQ(built->GetGenerator().Shape, 11.0);
    EXPECT_EQ(generator_.Shape, 5.0);

    std::unique_ptr<YXMLItem> wrong = ParseXml(R"(<window><signalgeneratoreditor type="Squiggle"/></window>)");
    try
    {
        root_->LoadFromXML(*wrong);
        // Reached only when the load doesn't throw. The handler below also wants the bad name in
        // the message, so that whoever wrote the description can find it.
        ADD_FAILURE() << "an unknown shape name was accepted";
    }
    catch (const YException& failure)
    {
        EXPECT_NE(failure.GetMessage().ToStdString().find("Squiggle"), std::string::npos);
    }
}

TEST_F(SignalGeneratorEditorTest, TheShapeMenuSetsShapesAndFlipsNormalize)
{
    YSignalGeneratorEditorControl& editor = MakeEditor();
    // A right click on the viewer opens the menu.
    YSignalGeneratorViewer& viewer = editor.GetViewer();
    viewer.GetRightClickEvent().CallHandlers(MakeClickParams(&viewer, YPoint{}));
    ASSERT_TRUE(menus_.IsOpen());
    // Two columns; two separators start the commands on a row of their own.
    EXPECT_EQ(menus_.columns, 2);
    const std::vector<std::string> texts = menus_.Texts();
    // 16 shapes at rows 0 to 15, separators at 16 and 17, and the normalize command at 18 make 19
    // rows.
    ASSERT_EQ(texts.size(), 19u);
    EXPECT_EQ(texts[11], "Rectangle");
    for (size_t i = 0; i < menus_.rows.size(); ++i)
        EXPECT_EQ(menus_.rows[i].separator, i == 16 || i == 17) << i;
    // Each shape shows its 54 × 25 picture, drawn once for the editor's lifetime.
    for (int32_t h = 0; h < 16; ++h)
    {
        const YBitmap* icon = editor.GetShapeIcon(h);
        ASSERT_NE(icon, nullptr);
        // Compares addresses, not pixels: the menu row must refer to the editor's own bitmap, so
        // the editor has to outlive the open menu's use of it.
        EXPECT_EQ(menus_.rows[size_t(h)].image, icon);
        EXPECT_EQ(icon->GetWidth(), 54);
        EXPECT_EQ(icon->GetHeight(), 25);
    }
    // The rectangle fills a column from the middle row to an edge and leaves the other half clear.
    const YBitmap& rectangle = *editor.GetShapeIcon(11);
    EXPECT_NE(rectangle.GetPixel(5, 12).a, 0);
    // Rows 1 and 23 lie near the top and bottom edges of the 25-pixel picture, and row 12 is its
    // middle. The inequality of the two tests holds only when exactly one of the pixels is clear,
    // so it accepts a bar going up or down but not a full or an empty column.
    EXPECT_NE(rectangle.GetPixel(5, 1).a == 0, rectangle.GetPixel(5, 23).a == 0);
    EXPECT_EQ(menus_.rows[18].description.ToStdString(), "Normalize the shape?");
    EXPECT_EQ(menus_.rows.back().id, YSignalGeneratorEditorControl::kMenuNormalize);
    // Normalize starts switched on, which is why choosing the command further down must leave it
    // false.
    EXPECT_EQ(menus_.rows.back().icon, ParseStdIconName("checkboxon"));
    // A shape's menu id is its index, so choosing 11 stores 11.0 and the value control shows the
    // name instead of the number.
    menus_.Choose(11);
    EXPECT_EQ(generator_.Shape, 11.0);
    EXPECT_EQ(Value(editor, "Shape").GetValue()->GetText().ToStdString(), "Rectangle");
    EXPECT_EQ(events_.changes, 1);

    editor.ShowShapeMenu();
    menus_.Choose(YSignalGeneratorEditorControl::kMenuNormalize);
    EXPECT_FALSE(generator_.Normalize);
    // Remembers the icon's address across a second opening of the menu; the same pointer
    // afterwards proves that the picture was reused and not drawn again.
    const YBitmap* kept = editor.GetShapeIcon(0);
    editor.ShowShapeMenu();
    EXPECT_EQ(menus_.rows.back().icon, ParseStdIconName("checkboxoff"));
    EXPECT_EQ(menus_.rows[0].image, kept);
    // An answer of -1 picks no row. Normalize stays as it was, and the count stays at 2: one
    // change for the shape and one for the first flip.
    menus_.Choose(-1);
    EXPECT_FALSE(generator_.Normalize);
    EXPECT_EQ(events_.changes, 2);
}

TEST_F(SignalGeneratorEditorTest, TheValueControlsWriteTheGeneratorAndTheViewerItsPhase)
{
    YSignalGeneratorEditorControl& editor = MakeEditor();
    YControlValue& smoothness = Value(editor, "Smoothness");
    // Setting the value and then running the control's change takes the place of a user's move.
    // The change handler has to run as well, since it is what reaches the editor's OnChange.
    smoothness.GetValue()->SetNormalized(0.5);
    smoothness.ExecuteOnChange();
    EXPECT_DOUBLE_EQ(generator_.Smoothness, 0.5);
    EXPECT_EQ(events_.changes, 1);

    // The viewer holds the address of the generator's phase, so its wheel handling writes the
    // field directly. Such a move is reported through OnPhaseChange alone, and the general change
    // count stays at the 1 left by the smoothness.
    EXPECT_EQ(editor.GetViewer().GetPhaseTarget(), &generator_.Phase);
    YControlMessage wheel;
    wheel.kind = YMessageKind::Wheel;
    wheel.wheel = 240;
    EXPECT_EQ(editor.GetViewer().ProcessMessage(wheel), 1);
    EXPECT_DOUBLE_EQ(generator_.Phase, 0.02);
    EXPECT_EQ(events_.phases, 1);
    EXPECT_EQ(events_.changes, 1);

    // The main shape moves in steps of 0.01.
    YControlValue& shape = Value(editor, "Shape");
    // The shape runs from 0 to 15, so dividing by 15 gives the normalized value. 5.2561 rounds up
    // to 5.26 and 5.2549 down to 5.25, which shows rounding to the nearest step and not
    // truncation. The small tolerance allows for floating-point error in the division.
    shape.GetValue()->SetNormalized(5.2561 / 15.0);
    shape.ExecuteOnChange();
    EXPECT_NEAR(generator_.Shape, 5.26, 1e-12);
    shape.GetValue()->SetNormalized(5.2549 / 15.0);
    shape.ExecuteOnChange();
    EXPECT_NEAR(generator_.Shape, 5.25, 1e-12);

    // A host change reaches the controls at the next refresh.
    generator_.EnvelopeDepth = 0.75;
    // The field was written behind the controls' back, so they show the old value until a repaint
    // makes them read the generator again.
    editor.Repaint();
    EXPECT_EQ(Value(editor, "EnvelopeDepth").GetValue()->GetNormalized(), 0.75);
}

TEST_F(SignalGeneratorEditorTest, TheModeButtonsSwitchPanelsAndTheHarmonicsAxisCountsFromZero)
{
    // Set before the editor is made, so that the axis is built for 4 harmonics. That gives 5
    // labels, 0 to 4, spread evenly: label 1 sits at 0.25 and label 4 at 1.0.
    generator_.Count = 4;
    YSignalGeneratorEditorControl& editor = MakeEditor();
    EXPECT_TRUE(editor.GetModeButton(YSignalGeneratorMode::Normal).IsChecked());
    EXPECT_TRUE(editor.GetConvertButton().Flags().enabled);
    const YAxisRendererList& axis = editor.GetHarmonicsAxis();
    ASSERT_EQ(axis.GetLabelCount(), 5);
    for (int32_t i = 0; i <= 4; ++i)
    {
        EXPECT_EQ(axis.GetLabelText(i).ToStdString(), std::to_string(i));
        EXPECT_DOUBLE_EQ(axis.GetLabelPosition(i), i / 4.0);
    }

    YButton& harmonics = editor.GetModeButton(YSignalGeneratorMode::Harmonics);
    harmonics.SetSwitched(true);
    harmonics.ExecuteOnChange();
    EXPECT_EQ(generator_.Mode, YSignalGeneratorMode::Harmonics);
    EXPECT_FALSE(editor.GetConvertButton().Flags().enabled);
    EXPECT_FALSE(editor.GetNormalPanel().Flags().visible);
    EXPECT_TRUE(editor.GetHarmonicsPanel().Flags().visible);
    // The normal panel is only hidden, not taken apart: its Shape control can still be found while
    // the harmonics are shown.
    EXPECT_NE(FindEditorControl(editor.GetNormalPanel(), "Shape"), nullptr);

    YControlValue& count = Value(editor, "Harmonics");
    // The text must parse before the change is run. A count of 8 then rebuilds the axis with 9
    // labels, and one harmonics event in total has been raised, the mode switch before it
    // included.
    ASSERT_TRUE(count.GetValue()->SetText("8"));
    count.ExecuteOnChange();
    EXPECT_EQ(generator_.Count, 8);
    EXPECT_EQ(axis.GetLabelCount(), 9);
    EXPECT_EQ(axis.GetLabelText(8).ToStdString(), "8");
    EXPECT_EQ(events_.harmonics, 1);
}

TEST_F(SignalGeneratorEditorTest, TheBarsEditTheHarmonicsAndTheEditButtonsOpenOneWindowEach)
{
    generator_.Count = 8;
    YSignalGeneratorEditorControl& editor = MakeEditor();
    EXPECT_EQ(editor.GetMagnitudeGraph().GetBarCount(), 8);
    // These compare addresses: the bar graphs draw and edit the generator's own arrays, so no
    // copying back is needed and the generator must outlive the graphs.
    EXPECT_EQ(editor.GetMagnitudeGraph().GetValues(), generator_.Magnitudes);
    EXPECT_EQ(editor.GetPhaseGraph().GetValues(), generator_.Phases);
    // An item event from a magnitude bar doesn't raise the editor's general change event, so the
    // count is still 0 when the step sequencer is tested below.
    editor.GetMagnitudeGraph().GetItemEvent().CallHandlers(YOnItemParams<int32_t>{nullptr, 3, 0});
    EXPECT_EQ(events_.changes, 0);

    Show();
    YControl& trackers = *FindEditorControl(editor, "Trackers");
    std::vector<YButton*> edits;
    // Both buttons carry the identifier "edit", so a search by name couldn't tell them apart. The
    // children are walked instead, and the order found is the order of the rows.
    for (int32_t i = 0; i < trackers.GetChildCount(); ++i)
        if (trackers.GetChild(i)->GetIdentifier() == YString("edit"))
            edits.push_back(dynamic_cast<YButton*>(trackers.GetChild(i)));
    ASSERT_EQ(edits.size(), 2u);
    // Each button is clicked twice. The second click must bring back the window already open; a
    // new window per click would give 5 windows and not 3.
    for (int pass = 0; pass < 2; ++pass)
        for (YButton* edit : edits)
            edit->GetLeftClickEvent().CallHandlers(MakeClickParams(edit, YPoint{}));
    ASSERT_NE(editor.GetCustomShapeWindow(), nullptr);
    ASSERT_NE(editor.GetStepSequencerWindow(), nullptr);
    EXPECT_EQ(manager_.GetWindows().Count(), 3); // this window and one of each kind
    // A change made in the child window has to come out of the editor's own OnChange, since the
    // editor's owner listens only there.
    editor.GetStepSequencerWindow()->ExecuteOnChange();
    EXPECT_EQ(events_.changes, 1);
}

TEST_F(SignalGeneratorEditorTest, TheAdvancedAndGeneratorButtonsOpenTheirWindowsAndPassOnTheirChanges)
{
    YSignalGeneratorEditorControl& editor = MakeEditor();
    editor.OnShapeHarmonicLevel.AddHandler(&events_, &SignalEditorEvents::OnShapeHarmonicLevel);
    editor.OnShapeHarmonicPhase.AddHandler(&events_, &SignalEditorEvents::OnShapeHarmonicPhase);
    Show();
    for (const char* name : {"Advanced", "Generator"})
        for (int pass = 0; pass < 2; ++pass)
        {
            auto& button = FindEditorControlAs<YButton>(editor, name);
            button.GetLeftClickEvent().CallHandlers(MakeClickParams(&button, YPoint{}));
        }
    ASSERT_NE(editor.GetAdvancedWindow(), nullptr);
    ASSERT_NE(editor.GetHarmonicsGeneratorWindow(), nullptr);
    EXPECT_EQ(manager_.GetWindows().Count(), 3); // this window and one of each kind

    // Harmonic 3's level and phase controls both tell harmonic 3 (item 1).
    YSignalGeneratorEditorAdvanced& advanced = *editor.GetAdvancedWindow();
    for (const char* identifier : {"3", "3phase"})
        FindEditorControl(advanced, identifier)->ExecuteOnChange();
    // One entry in each list shows that the level control doesn't also raise the phase event, nor
    // the phase control the level event.
    EXPECT_EQ(events_.shapeLevels, std::vector<int>{1});
    EXPECT_EQ(events_.shapePhases, std::vector<int>{1});

    FindEditorControl(*editor.GetHarmonicsGeneratorWindow(), "Fullness")->ExecuteOnChange();
    // Queued events are delivered before the count is read, so a change forwarded through the
    // event processor is included.
    GetGlobalEventProcessor()->ProcessEvents();
    EXPECT_EQ(events_.harmonics, 1);
}

// Notes each control the documentation describes.
class GeneratorDocWriter final : public YDocumentationWriter
{
public:
    void WriteControlDocumentation(YControl& control, YDocumentationContext& /*context*/) override
    {
        documented.push_back(control.GetIdentifier().ToStdString());
    }
    std::vector<std::string> documented;
};

// The documentation shows every part of a shape, the harmonics panel with
// the shape's harmonics, and each button's window, built for its page only.
TEST_F(SignalGeneratorEditorTest, TheDocumentationShowsTheHarmonicsPanelAndEachButtonsWindow)
{
    GeneratorDocWriter writer;
    // The writer is shared by the whole program, and this one is a local that dies with the test.
    // The previous writer is kept and put back at the end.
    YDocumentationWriter* previous = SetDocumentationWriter(&writer);
    YSignalGeneratorEditorControl& editor = MakeEditor();
    Show();
    // Gives the preparation something to overwrite: it must set the smoothness to 0.5 whatever the
    // user had chosen, so the documentation pictures come out the same.
    generator_.Smoothness = 0.9;
    editor.PrepareGenerateDoc();
    EXPECT_EQ(generator_.EnvelopeDepth, 0.25);
    EXPECT_EQ(generator_.StepDepth, 0.25);
    EXPECT_EQ(generator_.Smoothness, 0.5);

    YDocumentationContext context;
    // Switches to the harmonics mode to document that panel, then returns to the normal one. The
    // mode is therefore checked after the call.
    editor.GenerateDoc(context);
    EXPECT_EQ(generator_.Mode, YSignalGeneratorMode::Normal) << "back in the normal mode";
    EXPECT_TRUE(editor.GetNormalPanel().IsShown());
    YControl& trackers = *FindEditorControl(editor, "Trackers");
    for (int32_t i = 0; i < trackers.GetChildCount(); ++i)
        if (auto* edit = dynamic_cast<YButton*>(trackers.GetChild(i)); edit && edit->GetIdentifier() == YString("edit"))
            edit->GenerateDoc(context);
    for (const char* name : {"Advanced", "Generator"})
        FindEditorControlAs<YButton>(editor, name).GenerateDoc(context);
    // The order follows the calls above: the editor's own page, the two edit buttons in row order,
    // then Advanced and Generator.
    EXPECT_EQ(writer.documented, (std::vector<std::string>{
                                     "ModeHarmonics", "SignalGenerator_EnvelopeEditor", "SignalGenerator_StepSequencer",
                                     "SignalGenerator_AdvancedSettings", "SignalGenerator_Harmonics_Generator"}));
    EXPECT_EQ(manager_.GetWindows().Count(), 1) << "a documented window stayed";
    SetDocumentationWriter(previous);
}

TEST_F(SignalGeneratorEditorTest, ConvertingTakesTheShapesHarmonics)
{
    YSignalGeneratorEditorControl& editor = MakeEditor();
    generator_.Shape = 5.0; // a sine: all of it in the first harmonic
    // The shape was written directly, so the wave table is rebuilt by hand before the conversion
    // takes its harmonics.
    generator_.UpdateTable();
    editor.GetConvertButton().GetLeftClickEvent().CallHandlers(MakeClickParams(&editor.GetConvertButton(), {}));
    EXPECT_EQ(generator_.Mode, YSignalGeneratorMode::Harmonics);
    // Index 0 holds the first harmonic. A pure sine gives 1 there and about 0 in the next one; the
    // tolerance covers the error of the analysis.
    EXPECT_NEAR(generator_.Magnitudes[0], 1.0f, 1e-3f);
    EXPECT_NEAR(generator_.Magnitudes[1], 0.0f, 1e-3f);
    EXPECT_TRUE(editor.GetModeButton(YSignalGeneratorMode::Harmonics).IsChecked());
}

TEST_F(SignalGeneratorEditorTest, TheLayoutFollowsCompactAndTheControlKind)
{
    // Compact 0 with knobs: one row each, the main shape and smoothness over two columns.
    YSignalGeneratorEditorControl& editor = MakeEditor(YValueControlKind::Knob, false);
    YControl& trackers = *FindEditorControl(editor, "Trackers");
    std::vector<std::string> order;
    // The cast keeps only the value controls, so the edit buttons among the same children don't
    // disturb the order. What is checked is the order of the children, not their positions on
    // screen.
    for (int32_t i = 0; i < trackers.GetChildCount(); ++i)
        if (dynamic_cast<YControlValue*>(trackers.GetChild(i)))
            order.push_back(trackers.GetChild(i)->GetIdentifier().ToStdString());
    EXPECT_EQ(order, (std::vector<std::string>{"Shape", "EnvelopeDepth", "StepDepth", "Smoothness"}));

    auto& compact = root_->Make<YSignalGeneratorEditorControl>("Compact", YEditLink<YSignalGenerator>::Own(),
                                                               YValueControlKind::Tracker, true);
    YControl& rows = *FindEditorControl(compact, "Trackers");
    order.clear();
    for (int32_t i = 0; i < rows.GetChildCount(); ++i)
        if (dynamic_cast<YControlValue*>(rows.GetChild(i)))
            order.push_back(rows.GetChild(i)->GetIdentifier().ToStdString());
    // Compact swaps the last two: smoothness comes before the step depth here and after it in the
    // full layout.
    EXPECT_EQ(order, (std::vector<std::string>{"Shape", "EnvelopeDepth", "Smoothness", "StepDepth"}));
}

// The editor of a generator of its own goes while it is busy: a value
// focused, the shape menu up, the harmonics shown. Its panels, viewer,
// buttons and graph editors die before the generator, the values, the
// graphs and the axis they show, which a control dying with them may still
// read.
TEST_F(SignalGeneratorEditorTest, AnEditorGoesWhileItsControlsAreBusy)
{
    Show();
    // The holder lets the test choose the moment the editor is destroyed, while the root window
    // and the listeners live on.
    YChild<YSignalGeneratorEditorControl> editor(*root_, "Own", YEditLink<YSignalGenerator>::Own(),
                                                 YValueControlKind::ValueButton, false);
    editor->GetGenerator().Count = 4;
    // The count was written directly, so the axis must be refreshed by hand. Without this, label
    // 4, which the probes read, might not be there.
    editor->UpdateHarmonicsView();
    Value(*editor, "Shape").SetFocus();
    editor->ShowShapeMenu();
    ASSERT_TRUE(menus_.IsOpen());
    YButton& harmonics = editor->GetModeButton(YSignalGeneratorMode::Harmonics);
    harmonics.SetSwitched(true);
    harmonics.ExecuteOnChange();

    // The probes use this plain reference and not the holder, which is in the middle of its reset
    // when they run.
    YSignalGeneratorEditorControl& shown = *editor;
    const float first = shown.GetGenerator().GetTable()[0];
    std::vector<std::string> labels;
    std::vector<float> firsts;
    // Hangs a probe under the given control, so that its callback runs as that control is torn
    // down. It reads the axis and the wave table at that moment, which works only while both are
    // still alive. The lists it fills are locals that outlive the editor.
    const auto probe = [&](YControl& child)
    {
        child.Make<TeardownProbe>(
            [&]
            {
                labels.push_back(shown.GetHarmonicsAxis().GetLabelText(4).ToStdString());
                firsts.push_back(shown.GetGenerator().GetTable()[0]);
            });
    };
    const std::vector<YControl*> children{&shown.GetViewer(),
                                          &shown.GetMagnitudeEditor(),
                                          &shown.GetPhaseEditor(),
                                          &shown.GetConvertButton(),
                                          &harmonics,
                                          FindEditorControl(shown, "Shape"),
                                          FindEditorControl(shown, "Harmonics")};
    for (YControl* child : children)
        probe(*child);
    editor.Reset();
    // Seven entries, one per probed control, show that each probe ran. The values must equal those
    // from before the teardown, so reading a member already destroyed would show up as a wrong
    // label or sample.
    EXPECT_EQ(labels, std::vector<std::string>(7, "4"));
    EXPECT_EQ(firsts, std::vector<float>(7, first));
    // Delivers what the busy controls left in the queue, now that the editor is gone; nothing in
    // it may still reach the dead controls.
    Deliver();
}

TEST_F(SignalGeneratorEditorTest, TheStateKeepsTheGeneratorInItsValueElement)
{
    YSignalGeneratorEditorControl& editor = MakeEditor();
    generator_.Shape = 3.0;
    YXMLItem state("state");
    ASSERT_TRUE(editor.SaveState(state));
    ASSERT_NE(state.FindSubItem("value"), nullptr);
    // Moves the shape away from the saved 3, so that the load has something to restore.
    generator_.Shape = 9.0;
    editor.LoadState(state);
    EXPECT_EQ(generator_.Shape, 3.0);
    // Without the element the generator loads an empty one, which changes nothing.
    YXMLItem empty("state");
    editor.LoadState(empty);
    // Loading adds the missing element to the item it was given, so a caller's state can grow
    // during a load.
    EXPECT_NE(empty.FindSubItem("value"), nullptr);
    EXPECT_EQ(generator_.Shape, 3.0);
}

TEST_F(SignalGeneratorEditorTest, TheGeneratorsParametersSendEditsAndRefreshTheEditor)
{
    YAudioPlugin plugin;
    AutomationRecorder host;
    plugin.SetPluginAdapter(&host);
    YSignalGeneratorEditor* slot = nullptr;
    ParameterSpecialBaseSignalGenerator::Binding binding;
    binding.plugin = &plugin;
    binding.object = &generator_;
    // The binding takes the address of the pointer, not its value. The parameter can thus be made
    // before there is an editor, and it sees the one written into the slot later.
    binding.editorSlot = &slot;
    binding.name = YString("Wave");
    auto owned = std::make_unique<ParameterSignalGeneratorT<ParameterSpecialBaseSignalGenerator>>(binding);
    auto& parameter = *owned;
    // The plugin takes over ownership here. The reference taken above stays valid, because moving
    // the pointer doesn't move the object.
    plugin.AddAutomationAdapter(std::move(owned));
    plugin.BuildAutomationMap();
    {
        YSignalGeneratorEditorControl& editor = MakeEditor();
        editor.FillEditorSlot(slot);
        ASSERT_EQ(slot, &editor);
        // Comes after the slot is filled, since the parameter finds its editor through the slot.
        parameter.ConnectEditor();
        YControlValue& depth = Value(editor, "StepDepth");
        depth.GetValue()->SetNormalized(0.5);
        depth.ExecuteOnChange();
        EXPECT_EQ(host.sent.size(), 4u);

        // A host value takes three steps to reach the control: the parameter stores it, the
        // generator applies its deferred update, and the parameter then refreshes the editor.
        // Normalized 1.0 is the top of the shape range.
        parameter.SetValue(0, false, 1.0);
        generator_.ProcessDeferredUpdate();
        parameter.UpdateEditor();
        EXPECT_EQ(Value(editor, "Shape").GetValue()->GetNormalized(), 1.0);
        // Destroys the editor, which must clear the slot on its way out, so that the parameter
        // isn't left with a pointer to a dead control. The references to the editor and its
        // controls end with this block.
        root_->DeleteChildren(0);
    }
    EXPECT_EQ(slot, nullptr);
}
} // namespace

namespace
{
using SignalGeneratorEditorHelp = TempFolderTest;

TEST_F(SignalGeneratorEditorHelp, TheEditorsHelpEndsWithTheGeneratorsDocumentationAndEachPanelHasItsOwn)
{
    MakeFolder("global");
    MakeFolder("global/Data");
    MakeFolder("global/Data/Doc");
    // The leading space matters: the text is appended to the editor's own help, and "Shape."
    // followed by " Generator." gives the joined sentence expected at the end.
    WriteFile("global/Data/Doc/F_SignalGenerator.txt", " Generator.");
    WriteFile("global/Data/Doc/F_SignalGenerator_Normal.txt", "Normal.");
    WriteFile("global/Data/Doc/F_SignalGenerator_Harmonics.txt", "Harmonics.");
    // Created once the files are in place, and destroyed only after the inner block has ended, so
    // the editor never outlives the module instance it gets its help through.
    YCreateModuleInstance();
    {
        YSignalGeneratorEditorControl editor(nullptr, "Wave", YEditLink<YSignalGenerator>::Own(),
                                             YValueControlKind::ValueButton, false);
        EXPECT_EQ(editor.GetNormalPanel().GetHelp(), YString("Normal."));
        EXPECT_EQ(editor.GetHarmonicsPanel().GetHelp(), YString("Harmonics."));
        YXMLItem none("help");
        editor.CollectHelpInfo(none);
        EXPECT_FALSE(none.HasAttribute("info")) << "no help of its own, none at all";
        editor.SetHelp("Shape.");
        YXMLItem help("help");
        editor.CollectHelpInfo(help);
        EXPECT_EQ(help.GetAttributeWithDefault("info", YString()), YString("Shape. Generator."));
    }
    YDestroyModuleInstance();
}
} // namespace
