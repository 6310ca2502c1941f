/*
 * Checks that the MIDI reset editor shows and writes the settings of the processor it is given.
 * Each test builds an editor over the fixture's processor, acts through its check boxes, values,
 * channel list or enable button, and reads the outcome from GetSettings, with no apply step in
 * between. The other tests look at what the constructor arguments decide: a window or a panel, and
 * how the values are arranged. The editors are local to the test bodies, so they are gone before
 * the processor they refer to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/values/YValue.h"
#include "gui/control/YCaptionButton.h"
#include "gui/control/layout/YLayoutGrid.h"
#include "gui/graphs/editors/YMIDIResetProcessorEditor.h"
#include "gui/widgets/YCheckBox.h"
#include "gui/widgets/YControlValue.h"
#include "gui/widgets/YSwitcher.h"
#include "tests/gui/graphs/editors/GraphEditorsTestSupport.h"

namespace
{
class MIDIResetTestProcessor final : public YMIDIResetProcessor
{
public:
    // Does nothing, since the tests look at the settings and not at what a reset causes.
    void OnMIDIReset(YMIDINoteEvent& /*event*/) override {}
};

class MIDIResetEditorTest : public EditorWindowTest
{
protected:
    // Made anew for each test, so every test starts from the default settings.
    MIDIResetTestProcessor processor_;
};

// Returns the value behind a control, so a test can move it without the mouse. The cast gives null
// both for an unknown identifier and for a control of another type, and the failure message names
// the identifier.
YValue& MIDIResetValueOf(YControl& editor, const char* identifier)
{
    auto* control = dynamic_cast<YControlValue*>(FindEditorControl(editor, identifier));
    EXPECT_NE(control, nullptr) << identifier;
    return *control->GetValue();
}

TEST_F(MIDIResetEditorTest, WithoutAParentItIsTheMIDIResetSettingsWindowWithSeventeenChannels)
{
    // The null parent is what makes this a window of its own with a system title; the next test
    // passes a parent and gets a panel.
    YMIDIResetProcessorEditor editor(nullptr, processor_, YValueControlKind::ValueButton);
    ASSERT_NE(system_->GetRecord(editor), nullptr);
    EXPECT_EQ(system_->GetRecord(editor)->title, YString("MIDI reset settings"));
    EXPECT_EQ(editor.GetIdentifier(), YString("MIDIResetEditor"));
    EXPECT_EQ(editor.GetControlType(), YControlType::Window);
    EXPECT_FALSE(editor.Flags().saveSubControlState);

    YValue& channels = *editor.GetChannelSwitcher().GetValue();
    // Entry 0 is "All" and entries 1 to 16 are the channels, so the list index is also the channel
    // number: choosing index 16 stores 16, with no offset.
    ASSERT_EQ(channels.GetItemCount(), YMIDIResetProcessorEditor::kChannelCount);
    EXPECT_EQ(channels.GetItemContent(0).GetText(), YString("All"));
    EXPECT_EQ(channels.GetItemContent(1).GetText(), YString("1"));
    EXPECT_EQ(channels.GetItemContent(16).GetText(), YString("16"));
    channels.SetItemIndex(16);
    EXPECT_EQ(processor_.GetSettings().channel, 16);
}

TEST_F(MIDIResetEditorTest, InsideAParentItIsAPanelCaptionedForTheFeature)
{
    YControl parent(nullptr, "Modulator");
    // The parent owns this editor, and as a local of the test it takes the editor with it before
    // the processor goes.
    auto& editor = parent.Make<YMIDIResetProcessorEditor>(processor_, YValueControlKind::Tracker);
    EXPECT_EQ(editor.GetCaption(), YString("MIDI reset - (Re)Trigger"));
    EXPECT_EQ(editor.GetControlType(), YControlType::Panel);
    EXPECT_EQ(editor.GetLayoutRatio().y, 0);
}

// Clicked check boxes and moved values land in the processor at once; a
// reset returns each value to the processor's default.
TEST_F(MIDIResetEditorTest, ControlsWriteTheProcessorsSettingsDirectly)
{
    YMIDIResetProcessorEditor editor(nullptr, processor_, YValueControlKind::ValueButton);
    editor.SetSizeValue(YSize{400, 300});
    ShowEditorWindow(editor);
    // A reference to the processor's own settings, so the checks below see each write as it
    // happens.
    YMIDIResetProcessor::Settings& settings = processor_.GetSettings();

    // Each click flips one box: noteOn starts on and goes off, noteOffOnlyLast starts off and goes
    // on. noteOff must stay off, which shows that its neighbour's click does not reach it.
    ClickControl(editor, *FindEditorControl(editor, "NoteOn"));
    ClickControl(editor, *FindEditorControl(editor, "NoteOffOnlyLast"));
    EXPECT_FALSE(settings.noteOn);
    EXPECT_TRUE(settings.noteOffOnlyLast);
    EXPECT_FALSE(settings.noteOff);

    // Each row sets exactly one of the two pointers, real for a double setting and integer for a
    // whole number, and the checks read through whichever is not null.
    const struct
    {
        const char* identifier;
        double normalized;
        double* real;
        int32_t* integer;
        double value;
        double reset;
    } cases[] = {
        {"MinVelocity", 0.5, &settings.minVelocity, nullptr, 0.5, 0.0},
        {"MaxVelocity", 0.25, &settings.maxVelocity, nullptr, 0.25, 1.0},
        {"MinNote", 0.5, nullptr, &settings.minNote, 64.0, 0.0},
        {"MaxNote", 0.0, nullptr, &settings.maxNote, 0.0, 127.0},
        {"Phase", 0.75, &settings.phase, nullptr, 0.75, 0.0},
    };
    for (const auto& c : cases)
    {
        YValue& value = MIDIResetValueOf(editor, c.identifier);
        // Positions run from 0 to 1 and are turned into the setting's own range. MinNote at 0.5
        // reads back as the whole number 64, and MaxNote at 0.0 as 0.
        value.SetNormalized(c.normalized);
        EXPECT_EQ(c.real ? *c.real : double(*c.integer), c.value) << c.identifier;
        // The lower limits go back to 0 and the upper ones to 1.0 and 127, so the defaults leave
        // the velocity and note ranges wide open.
        value.SetDefault();
        EXPECT_EQ(c.real ? *c.real : double(*c.integer), c.reset) << c.identifier;
    }
}

TEST_F(MIDIResetEditorTest, TheEnableButtonSwitchesTheFeatureAndTheProcessorTogether)
{
    YMIDIResetProcessorEditor editor(nullptr, processor_, YValueControlKind::Tracker);
    EXPECT_FALSE(editor.IsFeatureEnabled());
    YCaptionButton& enable = editor.GetEnableButton();
    EXPECT_EQ(enable.GetIdentifier(), YString("Enable"));
    // Imitates a click: the button takes its new state first, then its handlers are called with
    // the button as the item.
    enable.SetValue(1);
    enable.clickEvent.CallHandlers(YOnItemParams<YCaptionButton*>{nullptr, &enable});
    EXPECT_TRUE(editor.IsFeatureEnabled());
    EXPECT_TRUE(processor_.GetSettings().enabled);

    // A processor that is on starts the panel switched on.
    YMIDIResetProcessorEditor second(nullptr, processor_, YValueControlKind::Tracker);
    // The second editor is built while the first still exists, and takes its state from the
    // enabled setting the first one wrote.
    EXPECT_TRUE(second.IsFeatureEnabled());
}

// Knobs fall into grids of 4, 6 and 2 columns; every other kind shares one
// 4-column grid beside the check boxes' column.
TEST_F(MIDIResetEditorTest, KnobsSplitTheValuesIntoThreeGrids)
{
    const struct
    {
        YValueControlKind kind;
        std::vector<int32_t> columns;
    } cases[] = {
        {YValueControlKind::Knob, {4, 6, 2}},
        {YValueControlKind::Tracker, {4}},
        {YValueControlKind::ValueButton, {4}},
    };
    for (const auto& c : cases)
    {
        YMIDIResetProcessorEditor editor(nullptr, processor_, c.kind);
        std::vector<int32_t> columns;
        // Collects the column counts in layout order and skips layouts that are not grids. The
        // whole list is compared, so an extra grid or a changed order fails as well.
        for (int32_t i = 0; i < editor.GetLayoutCount(); ++i)
            if (auto* grid = dynamic_cast<YLayoutGrid*>(editor.GetLayout(i)))
                columns.push_back(grid->GetColumns());
        EXPECT_EQ(columns, c.columns) << int(c.kind);
    }
}
} // namespace
