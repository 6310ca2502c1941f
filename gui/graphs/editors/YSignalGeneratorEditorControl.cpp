/*
 * Edits a signal generator in two modes, as a blended shape or as single harmonics, with one panel
 * for each. The four shape values are edited in local doubles: a control changes the double,
 * OnValueChanged copies it to the generator, the table is rebuilt and the events follow. Repaint
 * goes the other way and has to run after the generator was changed from elsewhere. The harmonics
 * count, the bars and the viewer's phase work on the generator's own fields, so their handlers
 * have nothing to copy. Separate windows for curves, steps, advanced settings and harmonics are
 * held by the editor and report back through its events.
 */
#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YStringFormatter.h"
#include "framework/core/YTranslation.h"
#include "framework/dsp/YDspEnumNames.h"
#include "framework/dsp/YSignalShapes.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/platform/YXMLItem.h"
#include "framework/values/YValueNumber.h"
#include "framework/values/YValueSignalGeneratorShape.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YEditorPresets.h"
#include "gui/control/YPresetServices.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/layout/YLayoutSwitch.h"
#include "gui/drawing/YBitmap.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/editors/YEditorModeControlKind.h"
#include "gui/graphs/editors/YSignalGeneratorEnvelopeEditor.h"
#include "gui/graphs/editors/YSignalGeneratorStepSequencerEditor.h"
#include "gui/graphs/editors/YSignalGeneratorViewer.h"
#include "gui/graphs/editors/YStepShapeIcon.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "gui/widgets/YSpacer.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YValueButton.h"

namespace
{
constexpr int32_t kTrackerMinimalWidth = 100;
constexpr int32_t kGeneratorButtonWidth = 32;
constexpr int32_t kSpacerSize = 8;
constexpr int32_t kDefaultHarmonics = 32;
// The bit of GetModifierKeys that OnRandomizeHarmonics tests for a held Ctrl key.
constexpr uint8_t kControlModifier = 0x10;
// Strength of a randomization with Ctrl held; without it the full 1.0 is used.
constexpr double kFineRandomStrength = 0.1;
// Named shapes sit at whole numbers, and the step lets the control stop between them: 2.5 lies
// between shapes 2 and 3.
constexpr double kShapeStep = 0.01;

// Without a module instance the text is empty, so panels can still be built and simply have no
// help from the documentation.
YString GeneratorDocumentation(const char* key)
{
    YModule* module = GetModuleInstance();
    return module ? module->LoadDocumentation(key) : YString();
}

// An empty text leaves a button with its icon alone, as for Randomize and Convert in the top bar.
// A null icon leaves the text alone.
YContent SignalEditorContent(const YString& text, const char* icon)
{
    YContent content = YContent::FromText(text);
    if (icon)
        YContentData::ForChange(content).SetStdIcon(ParseStdIconName(icon));
    return content;
}

// A kind given by the caller wins. Otherwise the editor mode is asked, once, when the editor is
// constructed.
YValueControlKind ResolveKind(std::optional<YValueControlKind> kind)
{
    if (kind)
        return *kind;
    return EditorModeControlKind();
}

// The shape whose name the text is (case ignored), or -1.
int32_t FindShapeByName(const YString& text)
{
    // Compares with the untranslated names, unlike the shape menu, which shows translated ones.
    // Text from a file therefore means the same in every language.
    for (int32_t i = 0; i < YSignalShapeTables::kWaveCount; ++i)
        if (YString(GetSignalShapeName(i)).Equals(text))
            return i;
    return -1;
}
} // namespace

// The link decides whether generator_ points to a generator elsewhere or to the editor's own one.
// The rest of the code uses only generator_ and need not know which it is.
YSignalGeneratorEditorControl::YSignalGeneratorEditorControl(YControl* parent, const YString& identifier,
                                                             YEditLink<YSignalGenerator> link,
                                                             std::optional<YValueControlKind> kind, bool compact)
    : YControl(parent, identifier), generator_(&link.Resolve(own_)), kind_(ResolveKind(kind))
{
    // For a copy link the editor works on own_, which starts with the settings of the given
    // object. Without an object it keeps its initial settings.
    if (link.IsCopy() && link.GetObject())
        own_.CopyFrom(*link.GetObject());
    // Done before Build, which hands the generator and its arrays to the viewer and the bar
    // graphs.
    generator_->PrepareBuffers();
    // Value buttons use the compact rows even if the caller did not ask for them.
    Build(compact || kind_ == YValueControlKind::ValueButton);
}

// Edits the editor's own generator, with the control kind taken from the editor mode and with
// compact rows.
YSignalGeneratorEditorControl::YSignalGeneratorEditorControl(YControl* parent, const YString& identifier)
    : YSignalGeneratorEditorControl(parent, identifier, YEditLink<YSignalGenerator>::Own(), std::nullopt, true)
{
}

YSignalGeneratorEditorControl::~YSignalGeneratorEditorControl()
{
    // The slot is cleared only while it still points here; if another editor has taken it over,
    // that entry must stay.
    if (slot_ && *slot_ == this)
        *slot_ = nullptr;
    // The menu and the windows call back into this editor and work on its generator, which may be
    // own_. They are closed by hand while all members are still alive, so the result does not
    // depend on the order in which members are declared.
    shapeMenu_.reset();
    customShapeWindow_.reset();
    stepSequencerWindow_.reset();
    advancedWindow_.reset();
    harmonicsGeneratorWindow_.reset();
}

// The order matters. The values need the local doubles, the normal panel needs the values, both
// panels need the switch layout, and SyncMode dereferences the mode buttons, the Convert button
// and both panels.
void YSignalGeneratorEditorControl::Build(bool compact)
{
    // Read before the value objects are made, so that the controls start with the generator's
    // settings.
    shape_ = generator_->Shape;
    envelopeDepth_ = generator_->EnvelopeDepth;
    stepDepth_ = generator_->StepDepth;
    smoothness_ = generator_->Smoothness;
    // The value refers to shape_ and not to the generator. An edit reaches the generator only
    // through OnValueChanged.
    auto shape =
        std::make_unique<YValueSignalGeneratorShapeStep>(YValueLink<double>::Over(shape_), kShapeStep, 0.0, 15.0);
    shape->SetDefaultValue(5.0);
    shapeValue_ = std::move(shape);
    envelopeDepthValue_ = std::make_unique<YValuePercents>(YValueLink<double>::Over(envelopeDepth_), 0.0, 1.0);
    stepDepthValue_ = std::make_unique<YValuePercents>(YValueLink<double>::Over(stepDepth_), 0.0, 1.0);
    smoothnessValue_ = std::make_unique<YValuePercents>(YValueLink<double>::Over(smoothness_), 0.0, 1.0);
    // The default of 0 means that nothing is blended in and nothing is smoothed. The cast is
    // unchecked, so whatever joins this list must derive from YValueDouble.
    for (YValue* value : {envelopeDepthValue_.get(), stepDepthValue_.get(), smoothnessValue_.get()})
        static_cast<YValueDouble*>(value)->SetDefaultValue(0.0);

    EditFlags().tabStop = false;
    SetControlType(YControlType::Control);
    SetDefaultSizeByStyle();
    // Both the service and the manager it returns may be missing. Then presets_ stays null and the
    // editor has no preset buttons, no Randomize button and no preset commands in its menu.
    if (const auto find = CurrentPresetServices().generatorPresets)
        presets_ = find(*generator_);
    if (presets_)
    {
        presets_->AddCaptionButtons(*this);
        presets_->OnLoaded.AddHandler(this, &YSignalGeneratorEditorControl::OnPresetLoaded);
    }
    BuildTopBar();
    panels_ = &MakeLayout<YLayoutSwitch>();
    BuildNormalPanel(compact);
    BuildHarmonicsPanel();
    UpdateHarmonicsAxis();
    // Only now is one of the two panels hidden, according to the mode.
    SyncMode();
}

void YSignalGeneratorEditorControl::BuildTopBar()
{
    YLayoutLeft& bar = MakeLayout<YLayoutLeft>();
    if (presets_)
    {
        YButton& randomize = Make<YButton>("Randomize", SignalEditorContent(YString(), "randomize"));
        randomize.SetHelp(YTranslate("<name><img icon=randomize> Randomize button</name> generates random settings."));
        randomize.GetLeftClickEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnRandomizeFromPresets);
        bar.Add(randomize);
    }
    // The order of this table is the order of the buttons in the bar.
    const struct
    {
        const char* identifier;
        YSignalGeneratorMode mode;
        const char* help;
    } modes[] = {
        {"ModeShape", YSignalGeneratorMode::Normal,
         "<name>Normal button</name> switches to the normal mode, which edits the shape of the oscillator. It is "
         "best for low-frequency oscillators."},
        {"ModeHarmonics", YSignalGeneratorMode::Harmonics,
         "<name>Harmonics button</name> switches to the harmonics mode, which edits levels and phases of single "
         "harmonics. It is best for high-frequency oscillators."},
    };
    for (const auto& mode : modes)
    {
        // Convert is added just before the Harmonics button, so that its arrow stands between the
        // two modes it leads from and to.
        if (mode.mode == YSignalGeneratorMode::Harmonics)
        {
            convertButton_.Make(*this, "ConvertToHarmonics", SignalEditorContent(YString(), "downthick"));
            convertButton_->SetHelp(YTranslate(
                "<name>Convert button</name> converts the current shape into harmonics. The result resembles the "
                "shape only approximately, as the number of harmonics is limited."));
            convertButton_->GetLeftClickEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnConvertToHarmonics);
            bar.Add(*convertButton_);
        }
        // The enum value is also the index of the button and of its name. GetModeButton and
        // SyncMode use 0 for normal and 1 for harmonics, so the enum has to keep these values.
        const int32_t index = int32_t(mode.mode);
        YButton& button = modeButtons_[size_t(index)].Make(
            *this, mode.identifier, YContent::FromText(YTranslate(kSignalGeneratorModeNames[size_t(index)])));
        button.SetSwitchable(true);
        // OnModeClick reads the mode back from this value.
        button.SetSwitchedValue(index);
        button.SetHelp(YTranslate(mode.help));
        button.GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnModeClick);
        bar.Add(button);
    }
}

void YSignalGeneratorEditorControl::BuildNormalPanel(bool compact)
{
    YPanel& panel = normalPanel_.Make(*this, "ModeNormal", false);
    panel.SetHelp(GeneratorDocumentation("F_SignalGenerator_Normal"));
    panels_->Add(panel);
    YLayoutTop& column = panel.MakeLayout<YLayoutTop>();
    // Holds the Advanced button and the value grid, while the viewer below takes what remains of
    // the panel.
    YPanel& trackers = panel.Make<YPanel>("Trackers", false);
    column.Add(trackers);
    YButton& advanced = trackers.Make<YButton>("Advanced", YContent::FromText(YTranslate("Advanced")));
    advanced.SetHelp(YTranslate("<name>Advanced button</name> displays an additional window for post-processing "
                                "the shape, such as harmonics or custom transformations."));
    advanced.GetLeftClickEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnShowAdvanced);
    advanced.generateDocEvent.AddHandler(this, &YSignalGeneratorEditorControl::OnAdvancedDoc);
    trackers.MakeLayout<YLayoutRight>().Add(advanced);
    const bool twoPerRow = compact;
    // Five columns hold two settings per row: label and control, then label, control and edit
    // button. Three columns hold one setting with its edit button.
    YLayoutGrid& grid = trackers.MakeLayout<YLayoutGrid>(twoPerRow ? 5 : 3, 0);

    struct Row
    {
        const char* label;
        const char* identifier;
        YValue* value;
        const char* editIcon; // null: no edit button
        const char* help;
    };
    const Row shapeRow{"Main shape", "Shape", shapeValue_.get(), nullptr,
                       "<name>Main shape</name> is the main shape of the generator. Several predefined shapes, such "
                       "as sine, triangle or rectangle, can be chosen or interpolated."};
    const Row customRow{"Custom shape", "EnvelopeDepth", envelopeDepthValue_.get(), "graph",
                        "<name>Custom shape</name> is the amount of custom shape blended into the main shape."};
    const Row stepRow{"Step sequencer", "StepDepth", stepDepthValue_.get(), "analyse",
                      "<name>Step sequencer</name> is the amount of step-sequencer shape blended into the main shape "
                      "already blended with the custom shape."};
    const Row smoothRow{"Smoothness", "Smoothness", smoothnessValue_.get(), nullptr,
                        "<name>Smoothness</name> is the amount of smoothing. Rough edges, mostly from the step "
                        "sequencer, can click when they modulate parameters."};
    // The compact order pairs a row without an edit button with one that has it. Main shape takes
    // 2 cells and custom shape 3, which fills the five columns; smoothness and step sequencer do
    // the same in the second row. Any other order would shift the cells.
    const Row* order[] = {&shapeRow, &customRow, &smoothRow, &stepRow};
    // With one setting per row no pairing is needed, and the step sequencer can follow the custom
    // shape directly.
    if (!twoPerRow)
    {
        order[2] = &stepRow;
        order[3] = &smoothRow;
    }
    for (const Row* row : order)
    {
        YLabel* label = nullptr;
        // The control is bound to a value that the editor keeps, it does not own it.
        YControl* control = CreateValueControlBare(trackers, kind_, row->identifier, YValueBinding::To(*row->value));
        // If no control is made, the setting is left out together with its label. For the main
        // shape this leaves shapeControl_ null, which OnShapeMenuCommand allows for.
        if (!control)
            continue;
        label = &trackers.Make<YLabel>(YStringFormatter(YString("{0}Label")).ArgText(row->identifier).GetText(),
                                       YContent::FromText(YTranslate(row->label)));
        label->SetLinkedControl(control);
        grid.Add(*label);
        grid.Add(*control);
        control->SetHelp(YTranslate(row->help));
        control->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnValueChanged);
        if (kind_ == YValueControlKind::Tracker)
            control->SetMinimalClientSize(YSize{kTrackerMinimalWidth, 0});
        // Repaint goes through this list to show new values; a control of another type is not
        // refreshed there.
        if (auto* value = dynamic_cast<YControlValue*>(control))
            valueControls_.push_back(value);
        if (row == &shapeRow)
        {
            // Kept for the shape menu, which has to refresh this control after a choice. A double
            // click opens the same menu as a right click on the viewer.
            shapeControl_ = control;
            control->GetLeftDoubleClickEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnShapeMenuRequest);
        }
        if (row->editIcon)
        {
            // Only the custom shape and step sequencer rows have an icon, so below, whatever is
            // not customRow is the step sequencer.
            YButton& edit = trackers.Make<YButton>("edit", SignalEditorContent(YTranslate("Edit"), row->editIcon));
            edit.SetHelp(YTranslate(row == &customRow ? "<name>Edit button</name> shows the custom shape editor."
                                                      : "<name>Edit button</name> shows the step sequencer editor."));
            edit.GetLeftClickEvent().AddHandler(this, row == &customRow
                                                          ? &YSignalGeneratorEditorControl::OnEditCustomShape
                                                          : &YSignalGeneratorEditorControl::OnEditStepSequencer);
            edit.generateDocEvent.AddHandler(this, row == &customRow
                                                       ? &YSignalGeneratorEditorControl::OnCustomShapeDoc
                                                       : &YSignalGeneratorEditorControl::OnStepSequencerDoc);
            grid.Add(edit);
        }
        else if (!twoPerRow)
            grid.SetSpan(*control, 2, false);
    }

    viewer_.Make(panel, "Viewer", generator_);
    // The viewer gets the address of the generator's phase. When it reports a change the new phase
    // is already stored, and OnViewerChanged only has to rebuild the table.
    viewer_->SetPhaseTarget(&generator_->Phase);
    viewer_->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnViewerChanged);
    viewer_->GetRightClickEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnShapeMenuRequest);
    panel.SetClientControl(viewer_.Get());
}

// Sets up what the magnitude and phase editors have in common. The caller adds the editor to a
// layout and attaches the graph.
YGraphEditor& YSignalGeneratorEditorControl::MakeHarmonicsGraphEditor(YChild<YGraphEditor>& child, YControl& panel,
                                                                      const char* identifier, const char* label,
                                                                      const char* help)
{
    auto& editor = child.Make(panel, identifier);
    YGraphEditorOptions options = editor.GetOptions();
    // The bars always fill the width, so zooming is off, and the editor's own bottom labels are
    // off as well.
    options.zoomX = options.zoomY = options.labelsBottom = false;
    editor.SetOptions(options);
    editor.SetSubdivisions(0, 1);
    editor.SetControlType(YControlType::NoBackground);
    editor.SetHelp(YTranslate(help));
    YStatic& name = editor.Make<YStatic>("GraphName", YContent::FromText(YTranslate(label)), false);
    editor.MakeLayout<YLayoutLeft>().Add(name);
    return editor;
}

void YSignalGeneratorEditorControl::BuildHarmonicsPanel()
{
    YPanel& panel = harmonicsPanel_.Make(*this, "ModeHarmonics", false);
    panel.SetHelp(GeneratorDocumentation("F_SignalGenerator_Harmonics"));
    panels_->Add(panel);
    YLayoutTop& column = panel.MakeLayout<YLayoutTop>();
    YPanel& bar = panel.Make<YPanel>("Bar", false);
    column.Add(bar);
    YLayoutLeft& line = bar.MakeLayout<YLayoutLeft>();
    // Linked to the generator's Count itself, without a local copy as the shape values have. The
    // lower limit of 1 keeps the user from choosing an empty set of harmonics.
    auto count = std::make_unique<YValueInt>(YValueLink<int>::Over(generator_->Count), 1,
                                             YSignalGeneratorSettings::kMaxHarmonics);
    count->SetDefaultValue(kDefaultHarmonics);
    YValueButton& harmonics = bar.Make<YValueButton>("Harmonics", YValueBinding::Own(std::move(count)), false);
    YLabel& label = bar.Make<YLabel>("HarmonicsLabel", YContent::FromText(YTranslate("Harmonics")));
    label.SetLinkedControl(&harmonics);
    line.Add(label);
    // Only the horizontal border is changed; the vertical one keeps its value.
    harmonics.SetLayoutBorder(YPoint{8, harmonics.GetLayoutBorder().y});
    line.Add(harmonics);
    harmonics.GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnHarmonicsCountChanged);
    // Listed with the shape controls so that Repaint also refreshes the count.
    valueControls_.push_back(&harmonics);
    line.Add(bar.Make<YSpacer>("spacer", YSize{kSpacerSize, kSpacerSize}));
    YButton& generator = bar.Make<YButton>("Generator", SignalEditorContent(YTranslate("Generator"), "settings"));
    generator.SetMinimalClientSize(YSize{kGeneratorButtonWidth, 0});
    generator.SetHelp(YTranslate("<name>Generator button</name> shows the harmonics generator, which creates "
                                 "timbres and can analyse a sample."));
    generator.GetLeftClickEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnShowHarmonicsGenerator);
    generator.generateDocEvent.AddHandler(this, &YSignalGeneratorEditorControl::OnHarmonicsGeneratorDoc);
    line.Add(generator);
    YButton& random = bar.Make<YButton>("Random", SignalEditorContent(YTranslate("Randomize"), "randomize"));
    random.SetHelp(YTranslate("<name>Randomize button</name> draws random harmonics-generator settings. Holding "
                              "Ctrl modifies the existing settings only slightly."));
    random.GetLeftClickEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnRandomizeHarmonics);
    line.Add(random);

    YPanel& graphs = panel.Make<YPanel>("Graphs", false);
    panel.SetClientControl(&graphs);
    YLayoutVertical& stack = graphs.MakeLayout<YLayoutVertical>();
    MakeHarmonicsGraphEditor(
        magnitudeEditor_, graphs, "Magnitudes", "Level",
        "<name>Magnitudes</name> are the levels of the single harmonics. Highlighted bars are octaves, thus 1st, "
        "2nd, 4th, 8th and so on.");
    MakeHarmonicsGraphEditor(
        phaseEditor_, graphs, "Phases", "Phase",
        "<name>Phases</name> are the phases of the single harmonics. Highlighted bars are octaves, thus 1st, 2nd, "
        "4th, 8th and so on.");
    stack.Add(*magnitudeEditor_);
    stack.Add(*phaseEditor_);
    // The graphs edit the generator's arrays in place, so the bar handlers find the new level or
    // phase already stored.
    magnitudeGraph_.SetValues(generator_->Magnitudes);
    phaseGraph_.SetValues(generator_->Phases);
    // Both graphs hold the address of the same count, so the number of bars follows it without
    // another call here.
    for (YHarmonicsBarGraph* graph : {&magnitudeGraph_, &phaseGraph_})
        graph->SetCount(&generator_->Count);
    magnitudeGraph_.GetItemEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnMagnitudeBarChanged);
    phaseGraph_.GetItemEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnPhaseBarChanged);
    magnitudeEditor_->AddGraph(magnitudeGraph_, true);
    phaseEditor_->AddGraph(phaseGraph_, true);
}

YButton& YSignalGeneratorEditorControl::GetModeButton(YSignalGeneratorMode mode) const noexcept
{
    return *modeButtons_[mode == YSignalGeneratorMode::Harmonics ? 1 : 0];
}

// Sets buttons and panels from the generator's mode and changes nothing in the generator. Whoever
// sets Mode calls this afterwards.
void YSignalGeneratorEditorControl::SyncMode()
{
    const bool harmonics = generator_->Mode == YSignalGeneratorMode::Harmonics;
    modeButtons_[0]->SetSwitched(!harmonics);
    modeButtons_[1]->SetSwitched(harmonics);
    normalPanel_->SetVisible(!harmonics);
    harmonicsPanel_->SetVisible(harmonics);
    // Converting starts from a shape, so it is not offered while the harmonics are already being
    // edited.
    convertButton_->SetEnabled(!harmonics);
}

// Has to run whenever Count may have changed, since the labels are computed from it and do not
// follow by themselves.
void YSignalGeneratorEditorControl::UpdateHarmonicsAxis()
{
    // Both editors hold a pointer to the one shared axis. It is taken away from them while the
    // labels are cleared and rebuilt.
    magnitudeEditor_->SetRenderers(nullptr, nullptr, nullptr);
    phaseEditor_->SetRenderers(nullptr, nullptr, nullptr);
    harmonicsAxis_.Clear();
    // The count can also come from loaded settings, not only from the limited value button, so it
    // is brought into range before use.
    const int32_t n = std::clamp(generator_->Count, 0, YSignalGeneratorSettings::kMaxHarmonics);
    // Places n + 1 labels from 0 to n at i / n of the width: with 32 harmonics the label 8 stands
    // at 0.25. With n = 0 the loop ends before the division and the axis stays empty.
    for (int32_t i = 0; i <= n && n > 0; ++i)
        harmonicsAxis_.AddLabel(YStringFormatter(YString("{0}")).ArgInteger(i).GetText(), double(i) / n);
    magnitudeEditor_->SetRenderers(&harmonicsAxis_, nullptr, nullptr);
    phaseEditor_->SetRenderers(&harmonicsAxis_, nullptr, nullptr);
    Invalidate();
}

// The common end of an edit. The table comes first, because the redraw and the listeners work with
// it. The more specific events are left to the caller, which fires them afterwards.
void YSignalGeneratorEditorControl::Changed()
{
    generator_->UpdateTable();
    Invalidate();
    ExecuteOnChange();
}

void YSignalGeneratorEditorControl::OnValueChanged(const YOnNotifyParams& params)
{
    // One handler serves all four controls and writes all four doubles. Each must therefore match
    // the generator before an edit: if StepDepth were set to 0.5 elsewhere while stepDepth_ still
    // held 0, moving the smoothness would put 0 back. Repaint prevents this by reading them again.
    generator_->Shape = shape_;
    generator_->EnvelopeDepth = envelopeDepth_;
    generator_->StepDepth = stepDepth_;
    generator_->Smoothness = smoothness_;
    Changed();
    OnChange.CallHandlers(params);
}

// The phase has its own event, so listeners can tell it from the four shape values.
void YSignalGeneratorEditorControl::OnViewerChanged(const YOnNotifyParams& params)
{
    Changed();
    OnPhaseChange.CallHandlers(params);
}

void YSignalGeneratorEditorControl::OnModeClick(const YOnNotifyParams& params)
{
    // The mode is read from the button that sent the event; a sender of another type is ignored.
    auto* button = dynamic_cast<YButton*>(GetNotifySender(params));
    if (!button)
        return;
    generator_->Mode = YSignalGeneratorMode(button->GetSwitchedValue());
    // Each mode has its own source for the table, so it is rebuilt before the other panel is shown
    // and listeners are told.
    generator_->UpdateTable();
    SyncMode();
    Update();
    ExecuteOnChange();
    OnChange.CallHandlers(params);
}

// Replaces the generator's levels and phases with those found in the current table and switches
// the mode. The table must be up to date for the present shape. No event is fired, so GenerateDoc
// can use it as well; the click handler adds the events.
void YSignalGeneratorEditorControl::ConvertToHarmonics()
{
    // The analysis works on a copy of one cycle, separate from the generator whose arrays it
    // fills.
    std::vector<float> cycle(generator_->GetTable(), generator_->GetTable() + YSignalGeneratorSettings::kTableSize);
    generator_->AnalyzeHarmonics(cycle.data(), generator_->Magnitudes, generator_->Phases);
    // Only after the analysis: the table has to hold the old shape until its harmonics are known.
    // The rebuild below then makes the table from the harmonics.
    generator_->Mode = YSignalGeneratorMode::Harmonics;
    generator_->UpdateTable();
    SyncMode();
}

void YSignalGeneratorEditorControl::OnConvertToHarmonics(const YOnClickParams&)
{
    ConvertToHarmonics();
    Update();
    ExecuteOnChange();
    OnChange.CallHandlers(MakeNotifyParams(this));
}

// The value button has already stored the new count. What remains is the table, which depends on
// it, and the axis, whose labels are spaced by it.
void YSignalGeneratorEditorControl::OnHarmonicsCountChanged(const YOnNotifyParams&)
{
    generator_->UpdateTable();
    UpdateHarmonicsAxis();
    ExecuteOnChange();
    OnHarmonicsGeneratorChange.CallHandlers(MakeNotifyParams(this));
}

void YSignalGeneratorEditorControl::OnRandomizeHarmonics(const YOnClickParams& params)
{
    YControl* sender = GetClickSender(params);
    // Without a known sender the modifier keys cannot be read, and the randomization runs at full
    // strength.
    const bool fine = sender && (sender->GetModifierKeys() & kControlModifier) != 0;
    generator_->RandomizeHarmonicsGenerator(fine ? kFineRandomStrength : 1.0);
    // The step before changes only the settings of the harmonics generator. This one turns them
    // into levels and phases, and Changed then builds the table from those, so the three must stay
    // in this order.
    generator_->GenerateHarmonics();
    Changed();
    OnHarmonicsGeneratorChange.CallHandlers(MakeNotifyParams(this));
}

// Besides the general change, the index of the bar is passed on so that a listener can follow a
// single harmonic. The sender is left null.
void YSignalGeneratorEditorControl::OnMagnitudeBarChanged(const YOnItemParams<int32_t>& params)
{
    Changed();
    OnHarmonicLevel.CallHandlers(YOnItemParams<int>{nullptr, params.item, 0});
}

void YSignalGeneratorEditorControl::OnPhaseBarChanged(const YOnItemParams<int32_t>& params)
{
    Changed();
    OnHarmonicPhase.CallHandlers(YOnItemParams<int>{nullptr, params.item, 0});
}

void YSignalGeneratorEditorControl::OnEditCustomShape(const YOnClickParams&)
{
    // Closes an earlier window first. The assignment alone would build the new window while the
    // old one still existed on the same envelope.
    customShapeWindow_.reset();
    customShapeWindow_ =
        std::make_unique<YSignalGeneratorEnvelopeEditor>(generator_->CustomEnvelope, &generator_->GetLock());
    customShapeWindow_->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnWindowChanged);
    // Returns at once while the window stays open, so the window has to be a member and not a
    // local.
    customShapeWindow_->ShowModalNoWait(this);
}

void YSignalGeneratorEditorControl::OnEditStepSequencer(const YOnClickParams&)
{
    stepSequencerWindow_.reset();
    stepSequencerWindow_ = std::make_unique<YSignalGeneratorStepSequencerEditor>(*generator_, kind_);
    YStepSequencerGraph& steps = stepSequencerWindow_->GetGraph();
    // Single steps are reported with their index, separately for value and type, in addition to
    // the window's general change event.
    steps.GetItemEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnStepValueEdited);
    steps.GetTypeEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnStepTypeEdited);
    stepSequencerWindow_->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnWindowChanged);
    stepSequencerWindow_->ShowModalNoWait(this);
}

void YSignalGeneratorEditorControl::OnStepValueEdited(const YOnItemParams<int32_t>& params)
{
    OnStepValue.CallHandlers(YOnItemParams<int>{nullptr, params.item, 0});
}

void YSignalGeneratorEditorControl::OnStepTypeEdited(const YOnItemParams<int32_t>& params)
{
    OnStepType.CallHandlers(YOnItemParams<int>{nullptr, params.item, 0});
}

void YSignalGeneratorEditorControl::OnShowAdvanced(const YOnClickParams&)
{
    advancedWindow_.reset();
    auto window = std::make_unique<YSignalGeneratorEditorAdvanced>(*generator_, kind_);
    // Handlers are attached before the window is shown, so that no edit is missed. One edit in the
    // window may arrive through two of them, the general one and a specific one.
    window->GetChangeEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnWindowChanged);
    window->GetTransformationsChangedEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnAdvancedTransformation);
    window->GetHarmonicChangedEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnAdvancedItem);
    advancedWindow_ = std::move(window);
    advancedWindow_->ShowModalNoWait(this);
}

// The control in the window is replaced as sender by this editor, so outside listeners need not
// know the window.
void YSignalGeneratorEditorControl::OnAdvancedTransformation(const YOnNotifyParams&)
{
    OnTransformationChange.CallHandlers(MakeNotifyParams(this));
}

// Undoes the numbering of the advanced window. Tag 5 is odd and thus a phase, and 5 / 2 gives
// index 2, which is harmonic 4. Negative tags stand for no harmonic and are dropped.
void YSignalGeneratorEditorControl::OnAdvancedItem(const YOnItemParams<int32_t>& params)
{
    const int32_t tag = params.item;
    if (tag < 0)
        return;
    YEditorItemEvent& event = tag % 2 == 0 ? OnShapeHarmonicLevel : OnShapeHarmonicPhase;
    event.CallHandlers(YOnItemParams<int>{nullptr, tag / 2, 0});
}

void YSignalGeneratorEditorControl::OnShowHarmonicsGenerator(const YOnClickParams&)
{
    harmonicsGeneratorWindow_.reset();
    // This window also receives the editor itself, besides the generator and the control kind.
    auto window = std::make_unique<YSignalGeneratorEditorHarmonicsGenerator>(*generator_, *this, kind_);
    window->GetHarmonicsChangedEvent().AddHandler(this, &YSignalGeneratorEditorControl::OnHarmonicsGeneratorWindow);
    harmonicsGeneratorWindow_ = std::move(window);
    // Owned by the modulator's window, it closes with it.
    harmonicsGeneratorWindow_->ShowModalNoWait(CurrentOwner());
}

void YSignalGeneratorEditorControl::OnHarmonicsGeneratorWindow(const YOnNotifyParams&)
{
    Invalidate();
    OnHarmonicsGeneratorChange.CallHandlers(MakeNotifyParams(this));
}

// Overwrites the generator with example settings in which every blended part is visible, so it is
// meant for documentation runs only. Repaint then brings the local doubles, the controls and the
// table in line with them.
void YSignalGeneratorEditorControl::PrepareGenerateDoc()
{
    YControl::PrepareGenerateDoc();
    generator_->Reset();
    generator_->EnvelopeDepth = 0.25;
    generator_->StepDepth = 0.25;
    generator_->Smoothness = 0.5;
    Repaint();
}

// Adds a picture of the harmonics panel, which is hidden in normal mode. Converting first gives
// its bars something to show. Afterwards the mode goes back to normal, while the converted levels
// and phases stay in the generator.
void YSignalGeneratorEditorControl::GenerateDoc(YDocumentationContext& context)
{
    ConvertToHarmonics();
    Repaint();
    SyncMode();
    // The panel was hidden: it takes its place before its picture.
    GetRoot()->LayoutNow();
    harmonicsPanel_->GenerateDocScreenshot(context, "#", 1);
    generator_->Mode = YSignalGeneratorMode::Normal;
    // The table still holds the sum of the harmonics and has to be made from the shape again.
    generator_->UpdateTable();
    Repaint();
    SyncMode();
}

void YSignalGeneratorEditorControl::OnAdvancedDoc(const YOnItemParams<YDocumentationContext*>& params)
{
    // A temporary window, made only for its documentation and gone on return. No handlers are
    // attached, and an open advancedWindow_ is left alone.
    YSignalGeneratorEditorAdvanced window(*generator_, kind_);
    window.GenerateDoc(*params.item, YString(), -1);
}

void YSignalGeneratorEditorControl::OnCustomShapeDoc(const YOnItemParams<YDocumentationContext*>& params)
{
    YSignalGeneratorEnvelopeEditor window(generator_->CustomEnvelope, &generator_->GetLock());
    window.GenerateDoc(*params.item, YString(), -1);
}

void YSignalGeneratorEditorControl::OnStepSequencerDoc(const YOnItemParams<YDocumentationContext*>& params)
{
    YSignalGeneratorStepSequencerEditor window(*generator_, kind_);
    window.GenerateDoc(*params.item, YString(), -1);
}

void YSignalGeneratorEditorControl::OnHarmonicsGeneratorDoc(const YOnItemParams<YDocumentationContext*>& params)
{
    YSignalGeneratorEditorHarmonicsGenerator window(*generator_, *this, kind_);
    window.GenerateDoc(*params.item, YString(), -1);
}

// Builds the menu anew each time, so that it shows the current state of Normalize. The choice
// arrives later in OnShapeMenuCommand.
void YSignalGeneratorEditorControl::ShowShapeMenu()
{
    shapeMenu_.reset();
    std::vector<YPopupMenuRow> rows;
    for (int32_t h = 0; h < YSignalShapeTables::kWaveCount; ++h)
    {
        // Drawn once, kept for the editor's lifetime.
        std::unique_ptr<YBitmap>& icon = shapeIcons_[size_t(h)];
        // The rows keep only a pointer to the bitmap, so the icons belong to the editor and not to
        // this method.
        if (!icon)
            icon = PaintSignalShapeIcon(*this, h);
        // The shape's index is the row's id. The ids of the commands must therefore lie outside 0
        // to kWaveCount - 1.
        rows.push_back(YPopupMenuRow{YTranslate(GetSignalShapeName(h)), -1, h, true, icon.get()});
    }
    const auto command = [](const char* text, const char* description, const char* icon, int32_t id)
    { return YPopupMenuRow{YTranslate(text), ParseStdIconName(icon), id, true, nullptr, YTranslate(description)}; };
    // Two, so that the commands start a row of their own in both columns.
    rows.push_back(YPopupMenuRow::Separator());
    rows.push_back(YPopupMenuRow::Separator());
    if (presets_)
    {
        rows.push_back(command("Presets", "Shows preset manager window.", "presets", kMenuPresets));
        rows.push_back(command("Randomize", "Generates random settings using presets.", "randomize", kMenuRandomize));
    }
    // The icon works as a check box and shows the state before the click, which then reverses it.
    rows.push_back(command("Normalize", "Normalize the shape?", generator_->Normalize ? "checkboxon" : "checkboxoff",
                           kMenuNormalize));
    shapeMenu_ = ShowPopupMenu(*this, rows, kShapeMenuColumns, [this](int32_t id) { OnShapeMenuCommand(id); });
}

void YSignalGeneratorEditorControl::OnShapeMenuCommand(int32_t id)
{
    // Without a preset manager these two ids match none of the branches below and end in the
    // return.
    if ((id == kMenuPresets || id == kMenuRandomize) && presets_)
    {
        // The generator's loaded event refreshes the editor.
        if (id == kMenuPresets)
            presets_->OpenPresetWindow(*this);
        else
            presets_->RandomizeFromPresets(*this);
        return;
    }
    if (id == kMenuNormalize)
        generator_->Normalize = !generator_->Normalize;
    else if (id >= 0 && id < YSignalShapeTables::kWaveCount)
    {
        // The local double and the generator are set together. With the generator alone, the next
        // edit of any shape control would write the old shape back from shape_.
        shape_ = double(id);
        // The value changed without the control's doing, so the control has to be told. The cast
        // also covers a missing control.
        if (auto* value = dynamic_cast<YControlValue*>(shapeControl_))
            value->Repaint();
        generator_->Shape = double(id);
    }
    else
        return; // a closed menu, or a command of the preset manager
    // Shared by Normalize and by a chosen shape, as both change the table.
    Changed();
    OnChange.CallHandlers(MakeNotifyParams(this));
}

void YSignalGeneratorEditorControl::OnRandomizeFromPresets(const YOnClickParams&)
{
    // Needs no check: the button that leads here is made only if there is a preset manager.
    presets_->RandomizeFromPresets(*this);
}

void YSignalGeneratorEditorControl::OnPresetLoaded(const YOnNotifyParams&)
{
    // The preset has already changed the generator. Repaint must come before the events, so that
    // the local doubles hold the loaded values, and the axis is rebuilt because Count may differ.
    Update();
    Repaint();
    UpdateHarmonicsAxis();
    ExecuteOnChange();
    // A preset may change everything the generator's parameters show.
    const YOnNotifyParams params = MakeNotifyParams(this);
    OnChange.CallHandlers(params);
    OnTransformationChange.CallHandlers(params);
    OnHarmonicsGeneratorChange.CallHandlers(params);
}

// Takes everything over from the generator, which makes it more than a redraw: it also rebuilds
// the table and sets the mode. It fires no event itself, so it can be called after changes that
// were already reported.
void YSignalGeneratorEditorControl::Repaint()
{
    Invalidate();
    // Before the loop, because the controls show these doubles and would otherwise draw the old
    // values.
    shape_ = generator_->Shape;
    envelopeDepth_ = generator_->EnvelopeDepth;
    stepDepth_ = generator_->StepDepth;
    smoothness_ = generator_->Smoothness;
    for (YControlValue* control : valueControls_)
        control->Repaint();
    // The table may be out of date if settings were written directly. The second Invalidate
    // follows so that the picture is drawn from the new table.
    generator_->UpdateTable();
    Invalidate();
    SyncMode();
}

void YSignalGeneratorEditorControl::InvalidateStepSequencer()
{
    // Does nothing as long as the step sequencer has not been opened.
    if (stepSequencerWindow_)
        stepSequencerWindow_->Update();
}

void YSignalGeneratorEditorControl::InvalidateViewer()
{
    viewer_->Invalidate();
}

// For changes to the count, levels or phases made outside this editor: the axis is rebuilt and
// both graphs are drawn again.
void YSignalGeneratorEditorControl::UpdateHarmonicsView()
{
    UpdateHarmonicsAxis();
    magnitudeEditor_->Invalidate();
    phaseEditor_->Invalidate();
}

void YSignalGeneratorEditorControl::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    // The attribute is optional; without it the generator keeps its shape.
    if (!element.HasAttribute("type"))
        return;
    const YString name = element.GetAttribute();
    const int32_t shape = FindShapeByName(name);
    // An unknown name is an error and not a silent fallback. It is thrown before anything is
    // assigned, so the generator keeps its shape.
    if (shape < 0)
        throw YException("signalgeneratoreditor",
                         YStringFormatter(YString("Unknown signal shape \"{0}\".")).ArgString(name).GetText(), 0);
    generator_->Shape = double(shape);
    // Kept equal to the generator, or the next edit would undo the loaded shape.
    shape_ = double(shape);
    generator_->UpdateTable();
}

YGrowFlag YSignalGeneratorEditorControl::GetLayoutFlags()
{
    return YGrowFlag::Both;
}

void YSignalGeneratorEditorControl::UpdatePosition()
{
    // The caption can be out of date after a change made elsewhere, so it is renewed with every
    // update of the position.
    if (presets_)
        presets_->UpdatePresetsButtonCaption();
    YControl::UpdatePosition();
    // Brings in whatever was changed in the generator meanwhile, including the mode and the table.
    Repaint();
}

void YSignalGeneratorEditorControl::CollectHelpInfo(YXMLItem& element)
{
    // Held until the method returns, so the help text is read and stored under one read lock.
    YWindowLockGuard lock(*this, YERWLock::kRead);
    YString help = GetHelp();
    // Without help of its own the control writes no attribute at all; the general documentation is
    // only ever added to an existing text.
    if (help.IsEmpty())
        return;
    help.Append(GeneratorDocumentation("F_SignalGenerator"));
    element.SetAttribute("info", help);
}

bool YSignalGeneratorEditorControl::SaveState(YXMLItem& element)
{
    YControl::SaveState(element);
    YXMLItem* value = element.FindSubItem("value");
    // An existing element is used again, so saving twice into the same item does not add a second
    // one.
    if (!value)
        value = element.AddSubItem("value");
    generator_->SaveSettings(*value);
    return true;
}

void YSignalGeneratorEditorControl::LoadState(YXMLItem& element)
{
    YControl::LoadState(element);
    YXMLItem* value = element.FindSubItem("value");
    // A missing element is added empty, so LoadSettings has something to read from in either case.
    if (!value)
        value = element.AddSubItem("value");
    generator_->LoadSettings(*value);
    // The loaded settings take effect only with a new table. The local doubles and the controls
    // follow with the next Repaint, for instance through UpdatePosition.
    generator_->UpdateTable();
}
