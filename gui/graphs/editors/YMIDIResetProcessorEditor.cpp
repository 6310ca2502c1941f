/*
 * Builds the panel that edits the MIDI reset settings of a processor: an enable button in the
 * caption, four check boxes and six value controls. The constructor sets the panel up and then
 * adds these in layout order, boxes first. All edits end in settings_, but by two routes: the
 * value controls are bound to its fields, while the boxes and the enable button hold an integer
 * state that a handler turns back into a bool. The bound controls and handlers refer to members of
 * the panel, so those members must stay in place as long as the controls exist.
 */
#include "gui/graphs/editors/YMIDIResetProcessorEditor.h"

#include <iterator>
#include <memory>

#include "framework/core/YTranslation.h"
#include "framework/values/YValueList.h"
#include "framework/values/YValueUnitKinds.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/YControlEventParams.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/graphs/editors/YEditorValue.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YDialogBuilding.h"
#include "gui/widgets/YSwitcher.h"

namespace
{
// The index is the stored channel number: entry 0 is "All" and entry 5 reads "5". Reordering the
// names would change the meaning of saved numbers.
const char* const kChannelNames[YMIDIResetProcessorEditor::kChannelCount] = {
    "All", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"};

const char* const kPanelHelp =
    "<name>MIDI reset panel</name> configures MIDI reset feature, which will reset the oscillator when a MIDI note is "
    "received.";
const char* const kEnableHelp = "<name><img icon=enable> button</name> enables or disables the feature.";

YString MIDIResetText(const char* text)
{
    return YTranslate(text);
}

// Creates one value control of the given kind and hands ownership of the value to its binding.
// Label and help are translated, but the identifier is passed on unchanged, so it doesn't depend
// on the language.
YControl& AddMIDIResetValue(YControl& panel, YValueControlKind kind, const char* label, const char* identifier,
                            std::unique_ptr<YValue> value, const char* help)
{
    YControl* control = CreateValueControl(panel, kind, YContent::FromText(MIDIResetText(label)), identifier,
                                           YValueBinding::Own(std::move(value)));
    control->SetHelp(MIDIResetText(help));
    return *control;
}
} // namespace

YMIDIResetProcessorEditor::YMIDIResetProcessorEditor(YControl* parent, YMIDIResetProcessor& processor,
                                                     YValueControlKind kind)
    : YPanel(parent, "MIDIResetEditor", true), settings_(processor.GetSettings()),
      featureEnabled_(processor.GetSettings().enabled ? 1 : 0)
{
    SetCaption(MIDIResetText("MIDI reset - (Re)Trigger"), YCaptionType::Normal);
    // Without a parent the panel becomes a window of its own, so the same class serves embedded
    // and standalone use.
    if (!parent)
    {
        CreateWindow(nullptr, MIDIResetText("MIDI reset settings"), 0, YPoint{}, YSize{1, 1}, false);
        SetControlType(YControlType::Window);
    }
    SetMinimalClientSize(YSize{kMinimalWidth, 0});
    EditFlags().saveSubControlState = false;
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    SetHelp(MIDIResetText(kPanelHelp));
    // The boxes must be added before the grid below is made, so that they take their strips from
    // the top and the values follow underneath.
    BuildSwitches();

    MakeLayout<YLayoutGrid>(4, 0);
    // The button works on featureEnabled_ through its address, as settings_.enabled is a separate
    // field. OnEnable carries the state over after a click.
    auto button = std::make_unique<YCaptionButton>("Enable", ParseStdIconName("enable"), true, &featureEnabled_);
    button->caption = MIDIResetText("Enable");
    button->toolTip = MIDIResetText(kEnableHelp);
    button->clickEvent.AddHandler(this, &YMIDIResetProcessorEditor::OnEnable);
    // The plain pointer has to be taken before the move, which leaves the local unique_ptr null.
    enableButton_ = button.get();
    AddCaptionButton(std::move(button));
    BuildValues(kind);
}

YMIDIResetProcessorEditor::~YMIDIResetProcessorEditor() = default;

void YMIDIResetProcessorEditor::BuildSwitches()
{
    const struct
    {
        const char* identifier;
        const char* text;
        bool* setting;
        const char* help;
    } rows[] = {
        {"NoteOn", "Note-on", &settings_.noteOn,
         "<name>Note-on</name> controls if the MIDI reset should occur when a note is pressed."},
        {"NoteOnOnlyFirst", "Note-on only first", &settings_.noteOnOnlyFirst,
         "<name>Note-on only first</name> controls if the MIDI reset should occur when a note is pressed only if it "
         "is the first note (thus no other note is being held)."},
        {"NoteOff", "Note-off", &settings_.noteOff,
         "<name>Note-off</name> controls if the MIDI reset should occur when a note is released."},
        {"NoteOffOnlyLast", "Note-off only last", &settings_.noteOffOnlyLast,
         "<name>Note-off only last</name> controls if the MIDI reset should occur when a note is released only if it "
         "is the last note (thus no other note is being held afterwards)."},
    };
    // One top strip a box: the boxes stand in a column above the values.
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        // A reference to the member array's element, not a copy: the handler below keeps it after
        // this method has returned. The rows table is local, so its setting pointer is copied into
        // the entry.
        Switch& entry = switches_[i];
        entry.setting = rows[i].setting;
        entry.box.Make(*this, rows[i].identifier, YContent::FromText(MIDIResetText(rows[i].text)),
                       YByteLink::Value(*entry.setting ? 1 : 0));
        entry.box->SetHelp(MIDIResetText(rows[i].help));
        // The box starts from a 0 or 1 taken when it is built, and this handler writes later
        // changes back. A setting changed elsewhere isn't picked up by the box.
        entry.box->GetChangeEvent().AddHandler(this, [&entry](const YOnNotifyParams& /*params*/)
                                               { *entry.setting = entry.box->GetState() != 0; });
        MakeLayout<YLayoutTop>().Add(*entry.box);
    }
}

// The velocity limits and the phase are edited as fractions from 0 to 1, the notes as integers
// from 0 to 127. Creation order decides the placement, as each control goes into the layout made
// last.
void YMIDIResetProcessorEditor::BuildValues(YValueControlKind kind)
{
    const bool knobs = kind == YValueControlKind::Knob;
    AddMIDIResetValue(*this, kind, "Min velocity", "MinVelocity",
                      MakeEditorValue<YValuePercents>(settings_.minVelocity, 0.0, 1.0, "0"),
                      "<name>Min velocity</name> defines the minimum velocity to reset the oscillator.");
    AddMIDIResetValue(*this, kind, "Max velocity", "MaxVelocity",
                      MakeEditorValue<YValuePercents>(settings_.maxVelocity, 0.0, 1.0, "1"),
                      "<name>Max velocity</name> defines the maximum velocity to reset the oscillator.");
    // Knobs get a fresh grid for each group. Its first argument is twice the number of values in
    // the group: 4 for the two velocities, 6 for notes and phase, 2 for the channel. Other kinds
    // stay in the constructor's grid of 4.
    if (knobs)
        MakeLayout<YLayoutGrid>(6, 0);
    AddMIDIResetValue(*this, kind, "Min note", "MinNote", MakeEditorValue<YValueInt>(settings_.minNote, 0, 127, "0"),
                      "<name>Min note</name> defines the minimum note to reset the oscillator.");
    AddMIDIResetValue(*this, kind, "Max note", "MaxNote", MakeEditorValue<YValueInt>(settings_.maxNote, 0, 127, "127"),
                      "<name>Max note</name> defines the maximum note to reset the oscillator.");
    AddMIDIResetValue(*this, kind, "Phase", "Phase",
                      MakeEditorValue<YValueDegreesFrom01>(settings_.phase, 0.0, 1.0, "0"),
                      "<name>Phase</name> defines initial oscillator phase after reset.");
    if (knobs)
        MakeLayout<YLayoutGrid>(2, 0);
    // The channel is a text list whatever the kind, so it is built directly and labelled
    // separately instead of going through AddMIDIResetValue.
    auto channels =
        std::make_unique<YValueTextList>(YValueLink<int>::Over(settings_.channel), kChannelNames, kChannelCount);
    channel_.Make(*this, "Channel", YValueBinding::Own(std::move(channels)), true);
    channel_->SetHelp(MIDIResetText("<name>Channel</name> defines note MIDI channel to reset the oscillator."));
    CreateLabelledControl(*this, YContent::FromText(MIDIResetText("Channel")), *channel_);
}

// Relies on featureEnabled_ already holding the new state when the click event arrives.
void YMIDIResetProcessorEditor::OnEnable(const YOnItemParams<YCaptionButton*>& /*params*/)
{
    settings_.enabled = featureEnabled_ != 0;
}
