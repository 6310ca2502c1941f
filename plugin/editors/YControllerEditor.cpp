/*
 * Builds the window where a user maps MIDI controllers, notes and preset switching onto plug-in
 * parameters, one tab for each kind the adapter offers. Widgets edit plain copies held in the page
 * structures: Actualise fills them from the adapter under a read scope, and the change handlers
 * write them back under a change scope. The selected list row decides which entry both directions
 * use, so the copies must be refreshed whenever the selection, a learned assignment, a preset or a
 * target changes. MIDI learn and the parameter dialog alter the adapter's entries and then come
 * back through Actualise.
 */
#include "plugin/editors/YControllerEditor.h"
#include "plugin/editors/YEditorModeValueControl.h"

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "framework/module/YPresetNamePrompt.h"
#include "framework/values/YValueList.h"
#include "framework/values/YValueMIDINote.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/YControlGroups.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/control/xml/YPresetName.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YContainerWithTabSet.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YEdit.h"
#include "gui/widgets/YKnob.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YStatic.h"
#include "gui/widgets/YSwitcher.h"
#include "gui/widgets/YTracker.h"
#include "gui/widgets/YValueButton.h"
#include "plugin/core/YSettingsAccess.h"
#include "plugin/editors/YControllerParameterValue.h"
#include "plugin/editors/YControllerPresets.h"
#include "plugin/editors/YMIDIControllerNames.h"
#include "plugin/editors/YPluginParameterSource.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;
using ChannelValue = YValueList<char const*, char const* const*, int>;
using SourceValue = YValueList<YString, YStringList const&, int>;

// Minimal width of the entry list; its height is left free by the 0 passed with it.
constexpr int32_t kListWidth = 250;
constexpr int32_t kMinimalWindowWidth = 600;
constexpr int32_t kPresetsButtonWidth = 1; // the 160-pixel Presets button
// Appended to the name of the plug-in's main presets, so the mappings get a preset collection of
// their own beside the main one.
const char* const kPresetManagerSuffix = "Controllers";
// Every row starts enabled and with a check box; AddList also turns the checks on for the list as
// a whole.
constexpr YListItemFlag kRowFlags = YListItemFlag::Enabled | YListItemFlag::HasCheckBox;

// The help texts stay untranslated here. Each is passed to YTranslate at the moment it is given to
// its control.
const char* const kWindowHelp =
    "<name>MIDI settings window</name> lets you configure, how the plugin reacts to various MIDI messages. Each "
    "controller maps a MIDI controller of a channel onto one parameter, each note controller maps MIDI notes onto "
    "one parameter, and a controller can switch presets.";
const char* const kControllersHelp = "<name>Controllers panel</name> contains settings of MIDI controllers.";
const char* const kDoNotLoadHelp =
    "<name>Do not load from presets button</name> disables loading the controllers from presets. The controllers "
    "then stay as they are when you load a preset of the plugin.";
const char* const kParameterHelp = "<name>Parameter button</name> lets you choose the parameter being controlled. "
                                   "The set contains all automatable parameters.";
const char* const kLearnHelp = "<name>Learn</name> enables or disables MIDI learn.";
const char* const kChannelHelp = "<name>Channel</name> defines controller MIDI channel.";
const char* const kControllerHelp = "<name>Controller</name> defines source controller.";
const char* const kInvertHelp =
    "<name>Invert</name> checkbox inverts the controller shape, so minimum becomes maximum etc.";
const char* const kNotesHelp = "<name>Notes panel</name> contains settings of MIDI note controllers, thus if you "
                               "want to control parameters using MIDI keys.";
const char* const kNoteHelp =
    "<name>Note</name> defines controller's target MIDI note. It is used only in On/off mode.";
const char* const kModeHelp =
    "<name>Mode</name> controls how the controller works. Linear and Logarithmic follow the pitch of the played "
    "note, On/Off sets the maximum while the note is held, Switch toggles between the minimum and the maximum.";
const char* const kMinValueHelp = "<name>Min value</name> defines minimum value for the target parameter.";
const char* const kMaxValueHelp = "<name>Max value</name> defines maximum value for the target parameter.";
const char* const kPresetSwitchHelp =
    "<name>Preset switch trigger panel</name> lets you select a MIDI controller, which will switch presets. Moving "
    "the controller below 33 % loads the previous preset, moving it above 66 % loads the next one.";
const char* const kProgramChangeHelp =
    "<name>Program change in presets panel</name> enables the MIDI program change processing. A program change "
    "loads the preset of that number from the folder below.";
const char* const kFolderHelp = "<name>Folder</name> controls the preset folder from which the presets for "
                                "program-change MIDI messages are taken.";

// The help text of a documentation key; empty without a module.
YString ControllerDocumentation(const char* key)
{
    YModule* module = GetModuleInstance();
    return module ? module->LoadDocumentation(key) : YString();
}

YPanel& AddPanel(YControl& parent, const char* identifier, const YString& caption, YCaptionType type)
{
    auto& panel = parent.Make<YPanel>(identifier, true);
    panel.SetCaption(caption, type);
    return panel;
}

// The field a value of the page edits, for its texts.
YControllerParameterValue::Field FieldOf(int32_t target, YPluginParameterInfo& record)
{
    // The field points straight at the record inside the adapter's entry, so it is good only while
    // that entry exists. The pages' lambdas therefore build a new one on each call instead of
    // keeping it.
    return YControllerParameterValue::Field{target, &record};
}
} // namespace

// The order matters: the learn events are connected and the source names collected before the
// pages are built, and Actualise comes last because it needs the finished widgets and the initial
// selection. A negative select leaves the selection alone, and learn is then ignored.
YControllerEditor::YControllerEditor(Adapter& adapter, int32_t select, bool learn)
    : YWindow(nullptr, "MIDI_Settings", YTranslate("MIDI settings"), 1), adapter_(adapter), learn_(adapter),
      controllerTable_(adapter), noteTable_(adapter), editorMode_(YWindows::GetEditorMode()),
      recordGuard_([this]() -> YAudioPlugin* { return &adapter_; })
{
    SetHelp(YTranslate(kWindowHelp));
    EditFlags().saveSubControlState = false;
    SetMinimalClientSize(YSize{kMinimalWindowWidth, 0});
    learn_.GetEntryLearnedEvent().AddHandler(this, &YControllerEditor::OnEntryLearned);
    learn_.GetPresetSwitchLearnedEvent().AddHandler(this, &YControllerEditor::OnPresetSwitchLearned);
    InitPresetManager();
    // Must run before the pages are built, as their Controller switchers take the number of names
    // from this list at that moment.
    YMIDIControllerNames::AppendSourceNames(controllerNames_);

    CreateOkCancelButtonBar(buttons_, *this, false);
    SetClientControl(&tabs_.Make(*this, "ControllerTypes", true, false));
    tabs_->GetTabSet().SetFont(YStdFont::Large1);
    // A page is built only when the adapter has something to show on it. The pointers of a skipped
    // page stay null, which is why later code tests the list or the panel before it touches a
    // page.
    if (adapter_.GetControllerItemCount() > 0)
        BuildControllersPage();
    if (adapter_.GetNoteControllerItemCount() > 0)
        BuildNotesPage();
    if (adapter_.IsMIDIFeaturesEnabled())
        BuildPresetSwitchPage();

    if (controllers_.list && select >= 0)
    {
        // Select the entry first and raise the learn flag after it; the Actualise below then hands
        // this selection to the learner, so learning starts on the requested entry.
        controllers_.list->SetSelection(select, false);
        if (learn)
            learn_.ControllerLearn() = 1;
    }
    Actualise();
}

YControllerEditor::~YControllerEditor()
{
    // The open parameter dialog goes first, while the rest of the window is still whole: its
    // callback captures this window and calls Actualise on it.
    parameterChoice_.reset();
}

// --- Building ---------------------------------------------------------------------

void YControllerEditor::InitPresetManager()
{
    // With main presets named "Comp", for example, the mappings' presets are filed under
    // "CompControllers".
    YString name = adapter_.GetMainPresets().GetName();
    name.AppendText(kPresetManagerSuffix);
    presets_.SetOwner(this, name, nullptr);
    // The adapter itself holds the identity and name of the current mapping preset, so the choice
    // outlives this window. The guard gives the preset code the adapter to lock when it touches
    // that record.
    presets_.UseCurrentPresetRecord(adapter_.GetControllersPresetID(), adapter_.GetControllersPresetName(),
                                    &recordGuard_);
    {
        // The bar shows the mappings' current preset, which a state load on
        // the host's thread resets under the editor lock.
        YSettingsRead read(&adapter_);
        presets_.BuildPresetsButtonBar(*this, kPresetsButtonWidth, false);
    }
    presets_.CreateClipboardButtons(*this);
}

// Fills the list with one row per table entry. A row keeps the table and its index, not a copy of
// the entry, so Actualise needs only to invalidate the list to show new data. Rows are created
// once, here, and are not added or removed later.
YMIDIControllerListBox& YControllerEditor::AddList(YControl& page, const char* identifier, YMIDIControllerTable& table)
{
    auto& list = page.Make<YMIDIControllerListBox>(identifier);
    list.SetMinimalClientSize(YSize{kListWidth, 0});
    list.SetItemChecks(true);
    for (int32_t i = 0; i < table.GetControllerCount(); ++i)
        list.AddItem(std::make_unique<YMIDIControllerListBoxItem>(&table, i, kRowFlags));
    // Both lists share this handler; it refreshes both pages, so it need not know which list
    // changed.
    list.OnSelectionChange.AddHandler(this, &YControllerEditor::OnSelectionChanged);
    page.MakeLayout<YLayoutLeft>().Add(list);
    return list;
}

// Makes the MIDI panel shared by the controller and note pages. The learn flag belongs to the
// learner and is bound to the button by address, and the button is handed back through learnButton
// for the page to keep.
YPanel& YControllerEditor::AddMIDIPanel(YControl& page, YCaptionButton*& learnButton, uint8_t& learnFlag)
{
    YPanel& panel = AddPanel(page, "MIDI", YTranslate("MIDI"), YCaptionType::Small);
    learnButton = &AddSwitchButton(panel, "Learn", "Learn", learnFlag, YTranslate(kLearnHelp));
    learnButton->caption = YTranslate("Learn");
    learnButton->clickEvent.AddHandler(this, &YControllerEditor::OnLearnClicked);
    // Four cells in a row suit what the callers add next: two labelled switchers, each a label and
    // a control.
    panel.MakeLayout<YLayoutGrid>(4, 0);
    page.MakeLayout<YLayoutTop>().Add(panel);
    return panel;
}

// The switcher takes ownership of the value, but the value itself only links to a field of a page
// structure, so the page must outlive the switcher. Pass null help when the text comes from
// elsewhere, as the range mode does with its documentation.
YSwitcher& YControllerEditor::AddSwitcher(YControl& parent, const char* label, const char* identifier,
                                          std::unique_ptr<YValue> value, const char* help)
{
    auto& switcher = parent.Make<YSwitcher>(identifier, YValueBinding::Own(std::move(value)), true);
    if (help)
        switcher.SetHelp(YTranslate(help));
    CreateLabelledControl(parent, YContent::FromText(YTranslate(label)), switcher);
    return switcher;
}

// Makes a number control in the style of the editor mode and records it in valueControls_, which
// Actualise repaints. The help is used as given, so callers pass text that is already translated
// or loaded. No change handler is attached here; each page connects its own.
YControl& YControllerEditor::AddValueControl(YControl& parent, const char* label, const char* identifier,
                                             std::unique_ptr<YValue> value, const YString& help)
{
    YControlValue* control = &MakeEditorModeValueControl(
        parent, editorMode_, YContent::FromText(YTranslate(label)), identifier, std::move(value),
        [&parent](YKnob& knob)
        {
            // The callback places a knob in the parent's last layout, so a caller that wants its
            // own arrangement must create the grid beforehand. Each knob spans two cells: three
            // knobs fill the grid of 6 on the controllers page, two fill the grid of 4 on the
            // notes page.
            if (parent.GetLayoutCount() == 0)
                parent.MakeLayout<YLayoutGrid>(2, 0);
            YLayout* grid = parent.GetLayout(parent.GetLayoutCount() - 1);
            grid->Add(knob);
            grid->SetSpan(knob, 2, true);
        });
    control->SetHelp(help);
    valueControls_.push_back(control);
    return *control;
}

// The button works directly on the byte at state, so that byte must live as long as the panel. The
// callers pass members of the page structures or flags of the learner. The caption is taken as it
// is; the Learn buttons replace it with a translated one afterwards.
YCaptionButton& YControllerEditor::AddSwitchButton(YControl& panel, const char* identifier, const char* caption,
                                                   uint8_t& state, const YString& help)
{
    auto button = std::make_unique<YCaptionButton>(identifier, YStdIcon(-1), true, &state);
    button->caption = caption;
    button->toolTip = help;
    YCaptionButton& added = *button;
    panel.AddCaptionButton(std::move(button));
    return added;
}

// Each enable button reports to the same handler, which does not look at the sender. The new state
// reaches the adapter through the bound byte of the page.
YCaptionButton& YControllerEditor::AddEnableButton(YControl& panel, uint8_t& state)
{
    auto button = std::make_unique<YCaptionButton>("Enabled", ParseStdIconName("enable"), true, &state);
    button->caption = YTranslate("Enable");
    button->clickEvent.AddHandler(this, &YControllerEditor::OnSwitchClicked);
    YCaptionButton& added = *button;
    panel.AddCaptionButton(std::move(button));
    return added;
}

// Gives a name to entries that have none, so the list and the parameter button have text to show.
// An entry with target 5 and an empty name gets the ID of parameter 5; a name already present is
// kept. The getter is passed in, so one body serves controllers and note controllers.
template <class Item>
void YControllerEditor::NameUnnamedEntries(int32_t count, Item& (Adapter::*get)(int32_t) const)
{
    for (int32_t i = 0; i < count; ++i)
    {
        Item& item = (adapter_.*get)(i);
        if (!item.targetName.IsEmpty())
            continue;
        // The ID is looked up before the change scope opens, which then covers the assignment
        // alone.
        const YString name = adapter_.GetParameterID(item.targetIndex);
        YSettingsChange change(&adapter_);
        item.targetName = name;
    }
}

// Builds the list, the target button, the MIDI source and the value controls of the controllers
// page. It must run before BuildNotesPage, because it connects its handler to everything in
// valueControls_ and that list may hold only this page's controls at that point.
void YControllerEditor::BuildControllersPage()
{
    ControllerPage& page = controllers_;
    YPanel& panel = AddPanel(tabs_->GetPages(), "Controllers", YString(), YCaptionType::Normal);
    page.panel = &panel;
    panel.SetHelp(YTranslate(kControllersHelp));
    AddEnableButton(panel, page.enabled);
    YCaptionButton& doNotLoad = AddSwitchButton(panel, "DoNotLoadFromPresets", "Do not load from presets",
                                                page.doNotLoadFromPresets, YTranslate(kDoNotLoadHelp));
    doNotLoad.upperCase = false; // shown as written
    doNotLoad.clickEvent.AddHandler(this, &YControllerEditor::OnSwitchClicked);

    page.list = &AddList(panel, "Controllers", controllerTable_);
    // A double click on a row does the same as the Parameter button: it opens the choice of a
    // target for the selected entry.
    page.list->GetLeftDoubleClickEvent().AddHandler(this, &YControllerEditor::OnControllerParameterClick);
    NameUnnamedEntries(adapter_.GetControllerItemCount(), &Adapter::GetControllerItem);

    page.parameter = &panel.Make<YButton>("Parameter", YContent());
    page.parameter->SetHelp(YTranslate(kParameterHelp));
    page.parameter->GetLeftClickEvent().AddHandler(this, &YControllerEditor::OnControllerParameterClick);
    panel.MakeLayout<YLayoutTop>().Add(*page.parameter);

    YPanel& midi = AddMIDIPanel(panel, page.learnButton, learn_.ControllerLearn());
    // The switchers edit page.channel and page.source, not the entry. The entry changes only when
    // the change event runs OnControllerChanged.
    page.channelSwitcher = &AddSwitcher(midi, "Channel", "Channel",
                                        std::make_unique<ChannelValue>(YValueLink<int>::Over(page.channel),
                                                                       YMIDIControllerNames::kChannelNames,
                                                                       YMIDIControllerNames::kChannelCount),
                                        kChannelHelp);
    page.channelSwitcher->SetLayoutRatio(YPoint{0, page.channelSwitcher->GetLayoutRatio().y});
    page.sourceSwitcher = &AddSwitcher(
        midi, "Controller", "Controller",
        std::make_unique<SourceValue>(YValueLink<int>::Over(page.source), controllerNames_, controllerNames_.Count()),
        kControllerHelp);
    page.channelSwitcher->GetChangeEvent().AddHandler(this, &YControllerEditor::OnControllerChanged);
    page.sourceSwitcher->GetChangeEvent().AddHandler(this, &YControllerEditor::OnControllerChanged);

    YPanel& values = AddPanel(panel, "Values", YTranslate("Values"), YCaptionType::Small);
    panel.MakeLayout<YLayoutTop>().Add(values);
    // In knob mode this grid has to exist before the first AddValueControl, which would otherwise
    // create a narrower one of two cells.
    if (editorMode_ == YWindows::EditorMode::Knobs)
        values.MakeLayout<YLayoutGrid>(6, 0);
    // Makes, for a given record of the entry, a function that finds the selected entry each time a
    // text is needed. The value controls can so be built once and still follow the selection; with
    // nothing selected they receive an empty field. Capturing the entry itself would tie them to
    // whichever row was selected at build time.
    const auto selected = [this](YPluginParameterInfo YMIDIControllerItem::*field)
    {
        return [this, field]
        {
            const int32_t index = SelectedController();
            if (index < 0)
                return YControllerParameterValue::Field{};
            YMIDIControllerItem& item = adapter_.GetControllerItem(index);
            return FieldOf(item.targetIndex, item.*field);
        };
    };
    AddValueControl(
        values, "Value", "Value",
        std::make_unique<YControllerParameterValue>(page.value, adapter_, selected(&YMIDIControllerItem::value)),
        ControllerDocumentation("F_RangeMode_Value"));
    AddValueControl(
        values, "Max value", "MaxValue",
        std::make_unique<YControllerParameterValue>(page.maxValue, adapter_, selected(&YMIDIControllerItem::maxValue)),
        ControllerDocumentation("F_RangeMode_MaxValue"));
    AddValueControl(values, "Depth", "Depth", std::make_unique<YControllerDepthValue>(page.range),
                    ControllerDocumentation("F_RangeMode_Depth"));
    // A new grid after the knobs, so that the range mode's label and switcher do not continue in
    // the six-cell row.
    if (editorMode_ == YWindows::EditorMode::Knobs)
        values.MakeLayout<YLayoutGrid>(2, 0);
    YSwitcher& rangeMode =
        AddSwitcher(values, "Range mode", "Range mode",
                    std::make_unique<RangeModeValue>(YValueLink<int>::Over(page.rangeMode)), nullptr);
    rangeMode.SetHelp(ControllerDocumentation("F_RangeMode"));
    rangeMode.GetChangeEvent().AddHandler(this, &YControllerEditor::OnControllerChanged);
    page.invertBox =
        &values.Make<YCheckBox>("Invert", YContent::FromText(YTranslate("Invert")), YByteLink::To(page.invert));
    page.invertBox->SetHelp(YTranslate(kInvertHelp));
    page.invertBox->GetChangeEvent().AddHandler(this, &YControllerEditor::OnControllerChanged);
    values.MakeLayout<YLayoutTop>().Add(*page.invertBox);
    // At this point the list holds just the value, maximum and depth controls of this page.
    for (YControl* control : valueControls_)
        control->GetChangeEvent().AddHandler(this, &YControllerEditor::OnControllerChanged);
    // Added after the loop because the box already has the handler; adding it earlier would run
    // OnControllerChanged twice for one click. It joins the list so that Actualise repaints it
    // with the others.
    valueControls_.push_back(page.invertBox);

    tabs_->AddPage(YContent::FromText(YTranslate("Controllers")), &panel);
}

// Mirrors the controllers page for note entries. Its number controls join valueControls_ behind
// those of the other page, so the handlers are connected to the two controls by name and not by
// walking the list.
void YControllerEditor::BuildNotesPage()
{
    NotePage& page = notes_;
    YPanel& panel = AddPanel(tabs_->GetPages(), "Notes", YString(), YCaptionType::Normal);
    page.panel = &panel;
    panel.SetHelp(YTranslate(kNotesHelp));
    AddEnableButton(panel, page.enabled);
    page.list = &AddList(panel, "NoteControllers", noteTable_);
    NameUnnamedEntries(adapter_.GetNoteControllerItemCount(), &Adapter::GetNoteControllerItem);

    page.parameter = &panel.Make<YButton>("Parameter", YContent());
    page.parameter->SetHelp(YTranslate(kParameterHelp));
    page.parameter->GetLeftClickEvent().AddHandler(this, &YControllerEditor::OnNoteParameterClick);
    panel.MakeLayout<YLayoutTop>().Add(*page.parameter);

    YPanel& midi = AddMIDIPanel(panel, page.learnButton, learn_.NoteLearn());
    YSwitcher& channel = AddSwitcher(midi, "Channel", "Channel",
                                     std::make_unique<ChannelValue>(YValueLink<int>::Over(page.channel),
                                                                    YMIDIControllerNames::kChannelNames,
                                                                    YMIDIControllerNames::kChannelCount),
                                     kChannelHelp);
    // The full range of MIDI note numbers, both ends included.
    auto note = std::make_unique<YValueMIDINote>(YValueLink<int>::Over(page.note), 0, 127);
    YSwitcher& noteSwitcher = AddSwitcher(midi, "Note", "Note", std::move(note), kNoteHelp);
    channel.GetChangeEvent().AddHandler(this, &YControllerEditor::OnNoteChanged);
    noteSwitcher.GetChangeEvent().AddHandler(this, &YControllerEditor::OnNoteChanged);

    YPanel& values = AddPanel(panel, "Values", YTranslate("Values"), YCaptionType::Small);
    panel.MakeLayout<YLayoutTop>().Add(values);
    YSwitcher& mode = AddSwitcher(values, "Mode", "Mode",
                                  std::make_unique<NoteModeValue>(YValueLink<int>::Over(page.mode)), kModeHelp);
    mode.GetChangeEvent().AddHandler(this, &YControllerEditor::OnNoteChanged);
    // Created after the Mode switcher, so the two knobs go into a grid of their own, each taking
    // two of its four cells.
    if (editorMode_ == YWindows::EditorMode::Knobs)
        values.MakeLayout<YLayoutGrid>(4, 0);
    const auto selected = [this](YPluginParameterInfo YMIDINoteControllerItem::*field)
    {
        return [this, field]
        {
            const int32_t index = SelectedNote();
            if (index < 0)
                return YControllerParameterValue::Field{};
            YMIDINoteControllerItem& item = adapter_.GetNoteControllerItem(index);
            return FieldOf(item.targetIndex, item.*field);
        };
    };
    YControl& minimum = AddValueControl(
        values, "Min value", "MinValue",
        std::make_unique<YControllerParameterValue>(page.value, adapter_, selected(&YMIDINoteControllerItem::value)),
        YTranslate(kMinValueHelp));
    YControl& maximum = AddValueControl(values, "Max value", "MaxValue",
                                        std::make_unique<YControllerParameterValue>(
                                            page.maxValue, adapter_, selected(&YMIDINoteControllerItem::maxValue)),
                                        YTranslate(kMaxValueHelp));
    minimum.GetChangeEvent().AddHandler(this, &YControllerEditor::OnNoteChanged);
    maximum.GetChangeEvent().AddHandler(this, &YControllerEditor::OnNoteChanged);

    tabs_->AddPage(YContent::FromText(YTranslate("Notes")), &panel);
}

// The page has two panels with separate switches, the controller trigger and program changes, so
// each can be greyed without the other. Unlike the other pages it has no list: there is one
// trigger for the whole plug-in, and learning it needs no selection.
void YControllerEditor::BuildPresetSwitchPage()
{
    PresetSwitchPage& page = presetSwitch_;
    auto& container = tabs_->GetPages().Make<YContainer>("PresetSwitch");

    YPanel& trigger =
        AddPanel(container, "PresetSwitchTrigger", YTranslate("Preset switch trigger"), YCaptionType::Normal);
    page.panel = &trigger;
    trigger.SetHelp(YTranslate(kPresetSwitchHelp));
    container.MakeLayout<YLayoutTop>().Add(trigger);
    AddEnableButton(trigger, page.enabled);
    page.learnButton = &AddSwitchButton(trigger, "Learn", "Learn", learn_.PresetSwitchLearn(), YTranslate(kLearnHelp));
    page.learnButton->caption = YTranslate("Learn");
    page.learnButton->clickEvent.AddHandler(this, &YControllerEditor::OnLearnClicked);
    trigger.MakeLayout<YLayoutGrid>(2, 0);
    page.channelSwitcher = &AddSwitcher(trigger, "Channel", "Channel",
                                        std::make_unique<ChannelValue>(YValueLink<int>::Over(page.channel),
                                                                       YMIDIControllerNames::kChannelNames,
                                                                       YMIDIControllerNames::kChannelCount),
                                        kChannelHelp);
    page.sourceSwitcher = &AddSwitcher(
        trigger, "Controller", "Controller",
        std::make_unique<SourceValue>(YValueLink<int>::Over(page.source), controllerNames_, controllerNames_.Count()),
        kControllerHelp);
    page.channelSwitcher->GetChangeEvent().AddHandler(this, &YControllerEditor::OnPresetSwitchChanged);
    page.sourceSwitcher->GetChangeEvent().AddHandler(this, &YControllerEditor::OnPresetSwitchChanged);

    YPanel& programChange =
        AddPanel(container, "ProgramChange", YTranslate("Program change in presets"), YCaptionType::Normal);
    page.programChange = &programChange;
    programChange.SetHelp(YTranslate(kProgramChangeHelp));
    container.MakeLayout<YLayoutTop>().Add(programChange);
    // A state load on the host's thread rewrites them under the editor lock.
    YString folder;
    {
        // The folder is copied out here so that the edit can be created after the scope has
        // closed.
        YSettingsRead read(&adapter_);
        page.programChangeEnabled = adapter_.IsProgramChangeEnabled() ? 1 : 0;
        folder = adapter_.GetProgramChangeFolder();
    }
    AddEnableButton(programChange, page.programChangeEnabled);
    folder_ = &programChange.Make<YEdit>("Folder", folder, false);
    folder_->SetHelp(YTranslate(kFolderHelp));
    CreateLabelledControl(programChange, YContent::FromText(YTranslate("Folder")), *folder_);
    folder_->GetChangeEvent().AddHandler(this, &YControllerEditor::OnFolderChanged);

    tabs_->AddPage(YContent::FromText(YTranslate("Preset switch")), &container);
}

// --- Showing ----------------------------------------------------------------------

int32_t YControllerEditor::SelectedController() const
{
    if (!controllers_.list)
        return -1;
    const int32_t index = controllers_.list->GetCurrentIndex();
    return index >= 0 && index < adapter_.GetControllerItemCount() ? index : -1;
}

// The same rule for notes; callers may index the adapter with any result that is not negative.
int32_t YControllerEditor::SelectedNote() const
{
    if (!notes_.list)
        return -1;
    const int32_t index = notes_.list->GetCurrentIndex();
    return index >= 0 && index < adapter_.GetNoteControllerItemCount() ? index : -1;
}

// Copies the adapter's state into the pages and then refreshes the widgets. The learner is told
// the selection first, so it always aims at the entry being shown. Without a selection, the fields
// of that page keep their earlier values.
void YControllerEditor::Actualise()
{
    learn_.SelectController(SelectedController());
    learn_.SelectNote(SelectedNote());
    // The names are carried out of the read scope in local copies, because the buttons are updated
    // only after the scope has closed.
    YString controllerName;
    YString noteName;
    {
        YSettingsRead read(&adapter_);
        if (const int32_t index = SelectedController(); index >= 0)
        {
            const YMIDIControllerItem& item = adapter_.GetControllerItem(index);
            ControllerPage& page = controllers_;
            controllerName = item.targetName;
            page.channel = item.channel;
            page.source = item.controller;
            page.rangeMode = item.rangeMode;
            page.value = item.value.GetFloatValue();
            page.maxValue = item.maxValue.GetFloatValue();
            page.range = item.range.GetFloatValue();
            page.invert = item.invert.GetBoolValue() ? 1 : 0;
        }
        if (const int32_t index = SelectedNote(); index >= 0)
        {
            const YMIDINoteControllerItem& item = adapter_.GetNoteControllerItem(index);
            NotePage& page = notes_;
            noteName = item.targetName;
            page.channel = item.channel;
            page.note = item.note;
            page.mode = item.mode;
            page.value = item.value.GetFloatValue();
            page.maxValue = item.maxValue.GetFloatValue();
        }
        // The trigger and the switches do not depend on a selection, and their fields exist even
        // when a page was not built, so they are read without a test.
        Adapter::PresetController& trigger = adapter_.GetPresetController();
        presetSwitch_.channel = trigger.channel;
        presetSwitch_.source = trigger.controller;
        presetSwitch_.enabled = trigger.enabled ? 1 : 0;
        controllers_.enabled = adapter_.AreControllersEnabled() ? 1 : 0;
        controllers_.doNotLoadFromPresets = adapter_.IsDoNotLoadControllersFromPresets() ? 1 : 0;
        notes_.enabled = adapter_.AreNoteControllersEnabled() ? 1 : 0;
        presetSwitch_.programChangeEnabled = adapter_.IsProgramChangeEnabled() ? 1 : 0;
    }
    // A valid selection implies that the page was built, so the parameter button exists here.
    if (SelectedController() >= 0)
        controllers_.parameter->SetContent(YContent::FromText(controllerName));
    if (SelectedNote() >= 0)
        notes_.parameter->SetContent(YContent::FromText(noteName));
    // The pointers of a page that was not built are null and are passed over.
    for (YSwitcher* switcher : {controllers_.channelSwitcher, controllers_.sourceSwitcher,
                                presetSwitch_.channelSwitcher, presetSwitch_.sourceSwitcher})
        if (switcher)
            switcher->Repaint();
    for (YControl* control : valueControls_)
        if (auto* value = dynamic_cast<YControlValue*>(control))
            value->Repaint();
    RepaintControls(valueControls_);
    if (controllers_.list)
        controllers_.list->Invalidate();
    if (notes_.list)
        notes_.list->Invalidate();
    // Comes last, as it greys the panels by the switch bytes that were read above.
    ApplySwitches();
}

void YControllerEditor::ApplySwitches()
{
    // A panel's contents look disabled while its switch is off; the panel
    // stays enabled, or its switch could not be pressed again.
    const auto apply = [](YPanel* panel, uint8_t on)
    {
        if (!panel)
            return;
        // Only direct children are set. It works from the page copies, so those must be current
        // before this is called.
        for (int32_t i = 0; i < panel->GetChildCount(); ++i)
            panel->GetChild(i)->SetEnabled(on != 0);
    };
    apply(controllers_.panel, controllers_.enabled);
    apply(notes_.panel, notes_.enabled);
    apply(presetSwitch_.panel, presetSwitch_.enabled);
    apply(presetSwitch_.programChange, presetSwitch_.programChangeEnabled);
}

// --- Handlers ---------------------------------------------------------------------

void YControllerEditor::OnSelectionChanged(const YOnNotifyParams&)
{
    Actualise();
    Update();
}

// Writes the whole page into the selected entry, whichever control changed. This is right only
// because Actualise has filled the other fields from that same entry. With no selection it leaves
// before a change is opened.
void YControllerEditor::OnControllerChanged(const YOnNotifyParams&)
{
    const int32_t index = SelectedController();
    if (index < 0)
        return;
    const ControllerPage& page = controllers_;
    YSettingsChange change(&adapter_);
    YMIDIControllerItem& item = adapter_.GetControllerItem(index);
    item.channel = page.channel;
    item.controller = page.source;
    item.rangeMode = page.rangeMode;
    // The previous value is set along with the current one, so an edit leaves no difference
    // between them: moving the maximum from 0.2 to 0.8 leaves both at 0.8.
    for (const auto& [record, number] : {std::pair{&item.value, page.value}, std::pair{&item.maxValue, page.maxValue},
                                         std::pair{&item.range, page.range}})
    {
        record->SetFloatValue(number);
        record->SetPreviousValue(number);
    }
    item.invert.SetBoolValue(page.invert);
}

// The counterpart for note entries, under the same condition that the page was filled from the
// selected entry. Notes have no depth or invert record, so two records are written instead of
// three.
void YControllerEditor::OnNoteChanged(const YOnNotifyParams&)
{
    const int32_t index = SelectedNote();
    if (index < 0)
        return;
    const NotePage& page = notes_;
    YSettingsChange change(&adapter_);
    YMIDINoteControllerItem& item = adapter_.GetNoteControllerItem(index);
    item.channel = page.channel;
    item.note = page.note;
    item.mode = page.mode;
    for (const auto& [record, number] : {std::pair{&item.value, page.value}, std::pair{&item.maxValue, page.maxValue}})
    {
        record->SetFloatValue(number);
        record->SetPreviousValue(number);
    }
}

// Stores channel and source only. Whether the trigger is on is written by OnSwitchClicked.
void YControllerEditor::OnPresetSwitchChanged(const YOnNotifyParams&)
{
    YSettingsChange change(&adapter_);
    Adapter::PresetController& trigger = adapter_.GetPresetController();
    trigger.channel = presetSwitch_.channel;
    trigger.controller = presetSwitch_.source;
}

// Serves the enable buttons of all pages and the button that keeps presets from loading
// controllers. It stores each switch of the pages that were built, not just the one pressed; the
// others are written with the state the page holds for them.
void YControllerEditor::OnSwitchClicked(const YOnItemParams<YCaptionButton*>&)
{
    {
        YSettingsChange change(&adapter_);
        if (controllers_.panel)
        {
            adapter_.SetControllersEnabled(controllers_.enabled != 0);
            adapter_.SetDoNotLoadControllersFromPresets(controllers_.doNotLoadFromPresets != 0);
        }
        if (notes_.panel)
            adapter_.SetNoteControllersEnabled(notes_.enabled != 0);
        if (presetSwitch_.panel)
        {
            adapter_.GetPresetController().enabled = presetSwitch_.enabled != 0;
            // The setter takes the switch and the folder together, so the current folder is passed
            // back to keep it.
            adapter_.SetProgramChange(presetSwitch_.programChangeEnabled != 0, adapter_.GetProgramChangeFolder());
        }
    }
    // Runs after the change scope has closed, since it only touches widgets.
    ApplySwitches();
    Update();
}

// The button's state already lives in the learner through the byte it is bound to, so all that
// remains is to aim the learner at the selected entries. Both selections are sent, as the three
// Learn buttons share this handler.
void YControllerEditor::OnLearnClicked(const YOnItemParams<YCaptionButton*>&)
{
    learn_.SelectController(SelectedController());
    learn_.SelectNote(SelectedNote());
}

void YControllerEditor::OnFolderChanged(const YOnNotifyParams&)
{
    const YString folder = folder_->GetText();
    YSettingsChange change(&adapter_);
    // The reverse of the switch handler: the folder is new, and the switch is read from the
    // adapter and passed back unchanged.
    adapter_.SetProgramChange(adapter_.IsProgramChangeEnabled(), folder);
}

// The learner has put the assignment into the adapter, so the page copies are stale until they are
// read again. A later edit would otherwise write the old channel and source back over it.
void YControllerEditor::OnEntryLearned(const YOnNotifyParams&)
{
    Actualise();
    Update();
}

void YControllerEditor::OnPresetSwitchLearned(const YOnNotifyParams&)
{
    Actualise();
    // The trigger may be learned while its page does not exist, hence the test; the other pages
    // need no redraw for it.
    if (presetSwitch_.panel)
        presetSwitch_.panel->Update();
}

void YControllerEditor::OnControllerParameterClick(const YOnClickParams&)
{
    ChooseControllerParameter();
}

void YControllerEditor::OnNoteParameterClick(const YOnClickParams&)
{
    ChooseNoteParameter();
}

// Asks for the entry's new target without a modal loop; a choice retargets
// the entry (if the adapter still has it) and then calls onRetargeted,
// Cancel changes nothing.
template <class Item>
static std::unique_ptr<YNonBlockingDialog>
AskRetarget(Adapter& adapter, int32_t index, Item& (Adapter::*get)(int32_t) const,
            int32_t (Adapter::*count)() const noexcept, YControl* window, std::function<void()> onRetargeted)
{
    // The present target is read under the settings scope before the dialog opens, so that the
    // dialog can start from it.
    int32_t current = 0;
    {
        YSettingsRead read(&adapter);
        current = (adapter.*get)(index).targetIndex;
    }
    // The caller owns the returned dialog and must keep it while it is open. The callback holds
    // the index and the getters instead of a reference to the entry, since the entries may change
    // before the user decides.
    return LetUserSelectParameterNoWait(
        adapter, window, current,
        [&adapter, index, get, count, onRetargeted = std::move(onRetargeted)](int32_t chosen)
        {
            const YString name = adapter.GetParameterID(chosen);
            {
                YSettingsChange change(&adapter);
                // Checked inside the change scope, together with the access it protects. If the
                // dialog was opened for entry 4 and a load has left 3 entries, the choice is
                // dropped and onRetargeted does not run.
                if (index >= (adapter.*count)())
                    return;
                Item& item = (adapter.*get)(index);
                item.targetIndex = chosen;
                item.targetName = name;
            }
            // Called once the change scope has ended, because the callback runs Actualise, which
            // opens a read scope of its own.
            onRetargeted();
        });
}

// Returns null when no entry is selected. Otherwise the pointer is not owning: the window keeps
// the dialog, and the pointer is valid until the next choice replaces it or the window is
// destroyed.
YNonBlockingDialog* YControllerEditor::ChooseControllerParameter()
{
    const int32_t index = SelectedController();
    if (index < 0)
        return nullptr;
    parameterChoice_ = AskRetarget(adapter_, index, &Adapter::GetControllerItem, &Adapter::GetControllerItemCount, this,
                                   [this]
                                   {
                                       Actualise();
                                       Update();
                                   });
    return parameterChoice_.get();
}

YNonBlockingDialog* YControllerEditor::ChooseNoteParameter()
{
    const int32_t index = SelectedNote();
    if (index < 0)
        return nullptr;
    // Shares parameterChoice_ with the controllers page, so the window holds one choice at a time
    // and opening this one discards a dialog left open by the other.
    parameterChoice_ =
        AskRetarget(adapter_, index, &Adapter::GetNoteControllerItem, &Adapter::GetNoteControllerItemCount, this,
                    [this]
                    {
                        Actualise();
                        Update();
                    });
    return parameterChoice_.get();
}

// --- Presets ----------------------------------------------------------------------

bool YControllerEditor::GetPresetName(YXMLItem& preset, YContent& caption, YControl*)
{
    return ReadPresetName(preset, caption);
}

// Asks for a name unless noPrompt is set. When the prompt gives no name it returns false before
// anything is stored, so the preset item receives no mappings.
bool YControllerEditor::SavePreset(YXMLItem& preset, int32_t presetCount, YControl*, bool noPrompt)
{
    if (!noPrompt && !PromptNewPresetName(preset, presetCount, false))
        return false;
    YControllerPresets::Save(adapter_, preset);
    return true;
}

// Loading replaces the adapter's mappings behind the widgets, so the page copies are read again
// before the redraw; otherwise the next edit would write values from before the load.
bool YControllerEditor::LoadPreset(YXMLItem& preset, YControl*)
{
    YControllerPresets::Load(adapter_, preset);
    Actualise();
    Update();
    return true;
}
