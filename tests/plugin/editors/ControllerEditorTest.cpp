// The MIDI settings window over the product plug-in: the controller names,
// the target parameters' value texts, MIDI learn through the plug-in's
// notification queue, the pages the plug-in's settings call for, the
// parameter chooser and the controller presets with their manager; its
// teardown while the user is at work in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "framework/core/YStringList.h"
#include "gui/lists/YStringListBoxWithTree.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YContainerWithTabSet.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YSwitcher.h"
#include "plugin/editors/YControllerEditor.h"
#include "plugin/editors/YControllerParameterValue.h"
#include "plugin/editors/YControllerPresets.h"
#include "plugin/editors/YMIDIControllerNames.h"
#include "plugin/formats/shared/YPluginCreation.h"
#include "presets/YPresetManagerCaptionButton.h"
#include "tests/gui/control/TeardownProbe.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/plugin/editors/ProductPluginWindowTest.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"

namespace
{
// Results go through std::string so that EXPECT_EQ compares them with plain literals and prints
// both sides as text when they differ.
std::string Std(const YString& text)
{
    return text.ToStdString();
}

// The tests share one plug-in from the base class, plugin_, and at most one editor in window_.
// They change entries on the plug-in and read the window, or the other way round, so both sides of
// the binding are checked.
class ControllerEditorTest : public ProductPluginWindowTest
{
protected:
    // A fatal assertion in the base SetUp leaves only that function, so the check for it here
    // stops plugin_ from being used after a failed set-up.
    void SetUp() override
    {
        ProductPluginWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // The tests address entries 0 to 4 and note entry 0 directly; with fewer entries those
        // indices would be out of range, so the whole test stops here.
        ASSERT_GE(plugin_->GetControllerItemCount(), 5);
        ASSERT_GT(plugin_->GetNoteControllerItemCount(), 0);
    }
    void TearDown() override
    {
        // The editor was built on a reference to the plug-in, so it goes before the base class
        // tears down its part. A test that has already reset the window leaves a null pointer, on
        // which this does nothing.
        window_.reset();
        ProductPluginWindowTest::TearDown();
    }

    // The new editor is constructed before the assignment deletes the previous one, so for a
    // moment two exist on the same plug-in. References obtained from an earlier call dangle
    // afterwards.
    YControllerEditor& Open(int32_t select, bool learn)
    {
        window_ = std::make_unique<YControllerEditor>(*plugin_, select, learn);
        return *window_;
    }
    // MIDI as the audio thread hears it, then the main thread's delivery.
    void HearController(int32_t channel, int32_t controller)
    {
        // The channel is passed counting from 0, while entries store it counting from 1 because
        // their 0 means all channels: HearController(3, 7) is learnt as channel 4, controller 7.
        plugin_->ProcessMIDIController(0, channel, controller, 0.0, 0.5);
        plugin_->DeliverNotifications();
    }
    static std::string Shown(YSwitcher* switcher) { return Std(switcher->GetValue()->GetText()); }
    static std::string Caption(YButton* button) { return Std(button->GetContent().GetText()); }
    // The indices come out in ascending order, so tests can compare the result with a sorted list
    // such as {1, 3}.
    std::vector<int32_t> EnabledControllers()
    {
        std::vector<int32_t> on;
        for (int32_t i = 0; i < plugin_->GetControllerItemCount(); ++i)
            if (plugin_->GetControllerItem(i).IsEnabled())
                on.push_back(i);
        return on;
    }

    // Each entry is written, with 1 or 0, so nothing is left over from an earlier setup: after {0,
    // 1, 2, 3, 4}, a call with {2} leaves entry 2 alone switched on.
    void SwitchOnOnly(const std::vector<int32_t>& on)
    {
        for (int32_t i = 0; i < plugin_->GetControllerItemCount(); ++i)
            plugin_->GetControllerItem(i).enabled.SetBoolValue(std::find(on.begin(), on.end(), i) != on.end() ? 1 : 0);
    }
    // A space follows each identifier, the last one included. Searching the result for "Copy Paste
    // " therefore checks that both buttons exist, that they are neighbours and that they stand in
    // this order.
    static std::string CaptionButtons(const YControl& control)
    {
        std::string names;
        for (int32_t i = 0; i < control.GetCaptionButtonCount(); ++i)
            names += Std(control.GetCaptionButton(i)->GetIdentifier()) + " ";
        return names;
    }

    // Null until Open() is called and again after a test resets it to destroy the window early.
    std::unique_ptr<YControllerEditor> window_;
};

TEST(MIDIControllerNames, NameEverySourceAndChannel)
{
    // The numbers sit around the borders of the groups: 31 still has the User prefix and 32 has
    // none, 63 has none and 64 starts Pedals. Sources 128 to 131 follow the 128 MIDI controller
    // numbers, and -1 and 132 lie just outside the range on either side.
    const struct
    {
        int32_t source;
        const char* name;
    } cases[] = {
        {0, "Global 000 Bank select"},
        {3, "Global 003"},
        {7, "Global 007 Volume"},
        {14, "User 014"},
        {21, "User 021 Knob 6"},
        {31, "User 031 Ctrl 10"},
        {32, "032"},
        {63, "063"},
        {64, "Pedals 064 Sustain"},
        {79, "Synth 079 Control 5"},
        {83, "Synth 083 Tone 4"},
        {84, "084"},
        {90, "090"},
        {95, "Effects 095 Phaser"},
        {96, "096"},
        {119, "119"},
        {124, "Action 124 off"},
        {127, "Action 127 Poly on"},
        {128, "Special Aftertouch"},
        {129, "Special Pitch-bend"},
        {130, "Special Velocity (on & off)"},
        {131, "Special Velocity (on)"},
        {132, ""},
        {-1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Std(YMIDIControllerNames::GetSourceName(c.source)), c.name) << c.source;
    YStringList names;
    YMIDIControllerNames::AppendSourceNames(names);
    // 128 controller numbers and four special sources make 132 names. A name's position equals its
    // source number, which lets the window's switcher translate between the two: position 131
    // holds the name of source 131.
    ASSERT_EQ(names.Count(), 132);
    EXPECT_EQ(Std(names[131]), "Special Velocity (on)");
    // The index is the channel as an entry stores it, with 0 for all channels and 1 to 16 for a
    // single one.
    EXPECT_STREQ(YMIDIControllerNames::kChannelNames[0], "All");
    EXPECT_STREQ(YMIDIControllerNames::kChannelNames[16], "16");
}

TEST_F(ControllerEditorTest, ValueTextsAreTheTargetParametersOwn)
{
    const int32_t target = SolvimbraParameter::CombFreq;
    // The text made from 0.25 is parsed back below and must return to 0.25. The tolerance of 1e-3
    // allows for digits lost when the value was written as text.
    const std::string shown = Std(ControllerTargetValueText(*plugin_, target, 0.25));
    EXPECT_EQ(shown, Std(plugin_->GetParameterValueNameFrom01(target, 0.25)));

    // A typed frequency becomes its normalised position, kept within 0..1.
    double position = -1.0;
    ASSERT_TRUE(ParseControllerTargetValue(*plugin_, target, YString::FromUTF8Text(shown.c_str()), position));
    EXPECT_NEAR(position, 0.25, 1e-3);
    // A number far above the parameter's range still counts as valid input; the resulting position
    // is limited instead of the text being refused.
    ASSERT_TRUE(ParseControllerTargetValue(*plugin_, target, "1000000000", position));
    EXPECT_GE(position, 0.0);
    EXPECT_LE(position, 1.0);
    // The parameter count is one past the last valid index, so this is the smallest index that has
    // to be refused.
    EXPECT_FALSE(ParseControllerTargetValue(*plugin_, plugin_->GetParameterCount(), "1", position));

    // Typed into the window's Value, the text writes the entry at once.
    YMIDIControllerItem& item = plugin_->GetControllerItem(2);
    // The target is set before the window opens, since the Value control formats and parses its
    // text in the units of the entry's target.
    item.targetIndex = target;
    YControllerEditor& window = Open(2, false);
    YControlValue& value = *dynamic_cast<YControlValue*>(window.GetValueControls()[0]);
    value.OnValueText(YString::FromUTF8Text(shown.c_str()));
    EXPECT_NEAR(item.value.GetFloatValue(), 0.25, 1e-3);
    // Equal previous and current values show that the typed value is completely in place, with no
    // change left pending between the two.
    EXPECT_EQ(item.value.GetPreviousValue(), item.value.GetFloatValue());
    EXPECT_EQ(Std(value.GetValue()->GetText()), shown);
}

TEST_F(ControllerEditorTest, LearnWritesWhatThePluginHeard)
{
    // The learner is used here without a window, which shows that learning needs only the plug-in,
    // a selected entry and the delivery of notifications.
    YMIDILearn learn(*plugin_);
    learn.SelectController(1);
    learn.SelectNote(0);
    YMIDIControllerItem& entry = plugin_->GetControllerItem(1);
    YMIDINoteControllerItem& note = plugin_->GetNoteControllerItem(0);
    const int32_t noteBefore = note.note;

    // Nothing is written while learning is off.
    HearController(3, 7);
    EXPECT_EQ(entry.channel, 0);

    // ControllerLearn() gives access to the switch itself, so assigning to the call turns learning
    // on. It is not turned off by the first message: the same entry goes on to take the pitch
    // bend, controller 74 and the note below.
    learn.ControllerLearn() = 1;
    HearController(3, 7);
    EXPECT_EQ(entry.channel, 4);
    EXPECT_EQ(entry.controller, 7);
    EXPECT_EQ(Std(YMIDIControllerNames::GetSourceName(entry.controller)), "Global 007 Volume");
    // Pitch bend has no controller number, so the entry receives the special source instead. The
    // channel again moves up by one, from 0 to 1.
    plugin_->ProcessPitchBend(0, 0, 0.0, 0.25);
    plugin_->DeliverNotifications();
    EXPECT_EQ(entry.channel, 1);
    EXPECT_EQ(entry.controller, YMIDIControllerSource::PitchBend);

    // One message sets the entry and the preset switch.
    learn.PresetSwitchLearn() = 1;
    HearController(9, 74);
    EXPECT_EQ(entry.controller, 74);
    EXPECT_EQ(plugin_->GetPresetController().channel, 10);
    EXPECT_EQ(plugin_->GetPresetController().controller, 74);

    // Notes: only with the notes' learning on.
    YMIDINoteEvent on{};
    // The braces zero the fields that are not set here, so the event carries no stray values.
    on.kind = YMIDINoteEvent::Kind::NoteOn;
    on.channel = 2;
    on.note = 61;
    on.velocity = 0.5;
    plugin_->ProcessNote(on);
    plugin_->DeliverNotifications();
    EXPECT_EQ(note.note, noteBefore);
    EXPECT_EQ(entry.controller, YMIDIControllerSource::NoteOn); // a note's velocity is a controller too
    // The same event is sent again, so the only difference from the attempt above is the switch.
    // Channel 2 is stored as 3, while the note number 61 is kept as heard.
    learn.NoteLearn() = 1;
    plugin_->ProcessNote(on);
    plugin_->DeliverNotifications();
    EXPECT_EQ(note.channel, 3);
    EXPECT_EQ(note.note, 61);
}

TEST_F(ControllerEditorTest, BuiltWithAnEntryAndLearnSelectsItAndLearnsIntoIt)
{
    plugin_->GetControllerItem(4).targetName = "";
    // The target is given by its index before the window is built, and the window has to take the
    // button's caption from the parameter and write the name back into the entry.
    plugin_->GetControllerItem(4).targetIndex = SolvimbraParameter::Widening;
    YControllerEditor& window = Open(4, true);
    const std::string widening = Std(plugin_->GetParameterID(SolvimbraParameter::Widening));
    EXPECT_EQ(window.GetControllerList()->GetCurrentIndex(), 4);
    EXPECT_EQ(window.GetControllerLearnButton()->GetValue(), 1);
    EXPECT_EQ(Caption(window.GetControllerParameterButton()), widening); // named by its target, for good
    EXPECT_EQ(Std(plugin_->GetControllerItem(4).targetName), widening);
    EXPECT_EQ(window.GetControllerNames().Count(), 132);
    EXPECT_EQ(window.GetControllerSwitcher()->GetValue()->GetItemCount(), 132);
    EXPECT_EQ(Shown(window.GetControllerChannelSwitcher()), "All");

    HearController(3, 7);
    EXPECT_EQ(plugin_->GetControllerItem(4).channel, 4);
    EXPECT_EQ(plugin_->GetControllerItem(4).controller, 7);
    EXPECT_EQ(Shown(window.GetControllerChannelSwitcher()), "4");
    EXPECT_EQ(Shown(window.GetControllerSwitcher()), "Global 007 Volume");

    // Switching learning off leaves the entry as it is.
    window.GetControllerLearnButton()->SetValue(0);
    // Had learning still been on, this would have stored channel 6 and controller 9; the entry has
    // to keep controller 7.
    HearController(5, 9);
    EXPECT_EQ(plugin_->GetControllerItem(4).controller, 7);
}

TEST_F(ControllerEditorTest, BuiltWithoutAnEntryLeavesTheFirstSelectedAndLearnOff)
{
    // Both values end on row 0, but they differ in learning. -1 means that no entry was asked for,
    // so the learn argument is ignored; 1000 did ask for one, so learning starts although the
    // index is past the end.
    for (const int32_t select : {-1, 1000})
    {
        YControllerEditor& window = Open(select, true);
        EXPECT_EQ(window.GetControllerList()->GetCurrentIndex(), 0) << select;
        EXPECT_EQ(window.GetLearn().ControllerLearn(), select < 0 ? 0 : 1) << select;
    }
}

TEST_F(ControllerEditorTest, EditingTheShownEntryWritesIt)
{
    YControllerEditor& window = Open(3, false);
    // The steps are relative to the entry's present values: controller 1 plus 2 gives 3, and
    // channel 0, shown as All, plus 1 gives channel 1.
    window.GetControllerSwitcher()->StepValue(2);
    window.GetControllerChannelSwitcher()->StepValue(1);
    // This refers to the plug-in's own entry and is no copy, so the last check sees whether
    // showing entry 0 in the same switchers wrote anything into entry 3.
    const YMIDIControllerItem& item = plugin_->GetControllerItem(3);
    EXPECT_EQ(item.controller, 3); // 1 at creation
    EXPECT_EQ(item.channel, 1);

    // Another selection shows that entry; the first keeps what it got.
    window.GetControllerList()->SetSelection(0, true);
    Deliver();
    EXPECT_EQ(Shown(window.GetControllerSwitcher()),
              Std(YMIDIControllerNames::GetSourceName(plugin_->GetControllerItem(0).controller)));
    EXPECT_EQ(item.controller, 3);
}

TEST_F(ControllerEditorTest, PagesExistOnlyForWhatThePluginHas)
{
    const auto captions = [](YControllerEditor& window)
    {
        std::vector<std::string> tabs;
        YTabSet& set = window.GetTabs().GetTabSet();
        for (int32_t i = 0; i < set.GetTabCount(); ++i)
            tabs.push_back(Std(set.GetTab(i).GetCaption().GetText()));
        return tabs;
    };
    EXPECT_EQ(captions(Open(-1, false)), (std::vector<std::string>{"Controllers", "Notes", "Preset switch"}));

    // This plug-in gets eight controller entries and no note entries, so the Notes page has to be
    // absent and its list null. Each editor is declared after its plug-in and is therefore
    // destroyed before it.
    YAudioEffectPluginToAudioPluginAdapter bare;
    bare.CreateControllerItems(8);
    YControllerEditor controllersOnly(bare, 4, true);
    EXPECT_EQ(captions(controllersOnly), (std::vector<std::string>{"Controllers", "Preset switch"}));
    EXPECT_EQ(controllersOnly.GetNoteList(), nullptr);
    EXPECT_EQ(controllersOnly.GetControllerList()->GetCurrentIndex(), 4);

    YAudioEffectPluginToAudioPluginAdapter empty;
    YControllerEditor switchOnly(empty, 0, true);
    EXPECT_EQ(captions(switchOnly), (std::vector<std::string>{"Preset switch"}));
    // Learning was asked for with entry 0, but without controller entries there is nothing to
    // learn into, so the switch stays off.
    EXPECT_EQ(switchOnly.GetLearn().ControllerLearn(), 0);
}

TEST_F(ControllerEditorTest, ChoosingAParameterRetargetsTheEntryAndCancelKeepsIt)
{
    YControllerEditor& window = Open(1, false);
    window.ShowWindow();
    const std::string before = Caption(window.GetControllerParameterButton());
    // The selector runs no modal loop: the entry changes when the user answers.
    YNonBlockingDialog* choice = window.ChooseControllerParameter();
    ASSERT_NE(choice, nullptr);
    // Cancelling has to end the wait and leave the caption alone. The chooser can then be opened a
    // second time for the answer that counts.
    dynamic_cast<YStringListBoxWithTreeWindow&>(choice->GetWindow()).GetButtonBar().cancel->Press();
    Deliver();
    EXPECT_FALSE(choice->IsWaiting());
    EXPECT_EQ(Caption(window.GetControllerParameterButton()), before);

    const std::string gain = Std(plugin_->GetParameterID(SolvimbraParameter::Gain));
    choice = window.ChooseControllerParameter();
    ASSERT_NE(choice, nullptr);
    auto& tree = dynamic_cast<YStringListBoxWithTreeWindow&>(choice->GetWindow());
    // The parameter is looked up in the list that belongs to the tree's current item, so the root
    // is made current and delivered before that list is fetched.
    tree.GetTree().SetCurrentItem(tree.GetTree().GetRoot(), true);
    Deliver();
    auto& list = tree.GetShownList();
    list.SetSelection(list.FindItemByText(YString::FromUTF8Text(gain.c_str())), true);
    EXPECT_EQ(Caption(window.GetControllerParameterButton()), before) << "nothing before the answer";
    tree.GetButtonBar().ok->Press();
    Deliver();
    // The answer has to reach both sides: the entry's target in the plug-in and the caption that
    // the window shows for it.
    EXPECT_EQ(plugin_->GetControllerItem(1).targetIndex, int32_t(SolvimbraParameter::Gain));
    EXPECT_EQ(Caption(window.GetControllerParameterButton()), gain);
}

// The pages die before the tables, names and copies they show: a window
// destroyed while it learns, its parameter chooser waits and its list has
// the focus leaves the entries to the plug-in, which learns nothing more.
TEST_F(ControllerEditorTest, DestroyedWhileLearningWithItsChooserOpenLeavesTheEntriesAlone)
{
    plugin_->SetControllersEnabled(true);
    YControllerEditor& window = Open(2, true);
    window.ShowWindow();
    Deliver();
    YControl& list = *window.GetControllerList();
    list.SetFocus();
    ASSERT_EQ(window.GetFocusedControl(), &list);
    // A child of the list, which dies before the switchers, reads the shown
    // controller's name as it dies.
    std::string source;
    // The probe runs its function while the window is being destroyed. The string it writes to is
    // declared outside the window and so outlives it.
    list.Make<TeardownProbe>([&] { source = Shown(window.GetControllerSwitcher()); });
    ASSERT_NE(window.ChooseControllerParameter(), nullptr);
    Deliver();
    // The entry belongs to the plug-in, so this reference stays valid after the window is gone,
    // unlike those to the window and its list. The copies below record its state before the
    // teardown.
    const YMIDIControllerItem& entry = plugin_->GetControllerItem(2);
    const int32_t target = entry.targetIndex;
    const int32_t controller = entry.controller;

    window_.reset();
    Deliver();
    // A text here proves that the probe ran and that the switcher could still be read at that
    // moment.
    EXPECT_FALSE(source.empty());
    HearController(3, 7);
    EXPECT_EQ(entry.controller, controller);
    EXPECT_EQ(entry.targetIndex, target);
    // Another window shows the same entries.
    EXPECT_EQ(Open(2, false).GetControllerList()->GetCurrentIndex(), 2);
}

TEST_F(ControllerEditorTest, AControllerPresetReplacesTheSwitchedOnEntries)
{
    YControllerEditor& window = Open(0, false);
    // Entries 1 and 3 alone are on when the preset is saved, and a preset stores just the entries
    // that are switched on: Controller3 is present and Controller0 is not.
    for (int32_t i = 0; i < plugin_->GetControllerItemCount(); ++i)
        plugin_->GetControllerItem(i).enabled.SetBoolValue(i == 1 || i == 3 ? 1 : 0);
    plugin_->GetControllerItem(3).controller = 42;
    YXMLItem preset("preset");
    ASSERT_TRUE(window.SavePreset(preset, 0, nullptr, true));
    ASSERT_NE(preset.FindSubItem("Controllers"), nullptr);
    EXPECT_NE(preset.FindSubItem("Controllers")->FindSubItem("Controller3"), nullptr);
    EXPECT_EQ(preset.FindSubItem("Controllers")->FindSubItem("Controller0"), nullptr);

    for (int32_t i = 0; i < 5; ++i)
        plugin_->GetControllerItem(i).enabled.SetBoolValue(1);
    // Controller 42 is in the preset and 5 in the plug-in, so finding 42 again after loading shows
    // that the stored value was read. Entries 0, 2 and 4 are missing from the preset and must be
    // switched off by the load.
    plugin_->GetControllerItem(3).controller = 5;
    plugin_->SetDoNotLoadControllersFromPresets(true); // guards only from the plug-in's own presets
    ASSERT_TRUE(window.LoadPreset(preset, nullptr));
    EXPECT_EQ(EnabledControllers(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(plugin_->GetControllerItem(3).controller, 42);

    YContent name;
    // SavePreset wrote no name attribute, so there is no name to report. Once the attribute exists
    // the call succeeds, with a substitute text where needed.
    EXPECT_FALSE(window.GetPresetName(preset, name, nullptr));
    preset.SetAttribute("name", "");
    EXPECT_TRUE(window.GetPresetName(preset, name, nullptr));
    EXPECT_EQ(Std(name.GetText()), "Unnamed preset");
}

TEST_F(ControllerEditorTest, TheCaptionBarCarriesTheControllerPresetsAndCopyPaste)
{
    YControllerEditor& window = Open(-1, false);
    auto& presets = window.GetPresetManager();
    EXPECT_EQ(presets.GetOwner(), &window);
    EXPECT_EQ(presets.GetRefreshControl(), nullptr);
    // The name is built on that of the plug-in's main presets with a suffix, which gives the
    // controller presets a name distinct from the main ones.
    EXPECT_EQ(Std(presets.GetName()), Std(plugin_->GetMainPresets().GetName()) + "Controllers");
    EXPECT_NE(CaptionButtons(window).find("PresetsButton PresetPrevious PresetNext PresetRandom "), std::string::npos)
        << CaptionButtons(window);
    EXPECT_NE(CaptionButtons(window).find("Copy Paste "), std::string::npos) << CaptionButtons(window);
    ASSERT_NE(presets.GetPresetsButton(), nullptr);
    EXPECT_EQ(presets.GetPresetsButton()->size.width, 160);
    // With no current preset the button shows its general caption; the tests below see a preset's
    // name in its place.
    EXPECT_EQ(Std(presets.GetPresetsButton()->GetContent().GetText()), "Presets");
}

TEST_F(ControllerEditorTest, AStoredControllerPresetLoadsOverFiveEntriesAndBecomesThePluginsCurrent)
{
    YControllerEditor& window = Open(0, false);
    auto& presets = window.GetPresetManager();
    SwitchOnOnly({1, 3});
    presets.CreatePresetWithName("Two on");
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // store has to lie under the test's own home folder, so that the presets written here stay
    // there.
    EXPECT_EQ(Std(presets.GetStorePath()).rfind(folders_.Path("home"), 0), 0u) << Std(presets.GetStorePath());

    // Switching on five entries makes the load visible: the result is {1, 3} only if the preset
    // also switches off 0, 2 and 4.
    SwitchOnOnly({0, 1, 2, 3, 4});
    ASSERT_TRUE(presets.LoadAdjacentPreset(&window, +1));
    EXPECT_EQ(EnabledControllers(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(Std(plugin_->GetControllersPresetName()), "Two on");
    EXPECT_FALSE(plugin_->GetControllersPresetID().IsEmpty());
    EXPECT_EQ(Std(presets.GetPresetsButton()->GetContent().GetText()), "Two on");

    // The plug-in keeps the current preset after the window closed.
    window_.reset();
    EXPECT_EQ(Std(plugin_->GetControllersPresetName()), "Two on");
}

TEST_F(ControllerEditorTest, TheShownCurrentPresetIsThePluginsRecord)
{
    // Both accessors hand out the plug-in's own strings for writing. They are filled before the
    // window opens, and no preset called Mine is created, so the manager has to take its current
    // key and name from this record alone.
    plugin_->GetControllersPresetID() = "Mine";
    plugin_->GetControllersPresetName() = "Mine";
    YControllerEditor& window = Open(-1, false);
    EXPECT_EQ(Std(window.GetPresetManager().GetCurrentPresetName()), "Mine");
    EXPECT_EQ(Std(window.GetPresetManager().GetCurrentPresetKey()), "Mine");
    EXPECT_EQ(Std(window.GetPresetManager().GetPresetsButton()->GetContent().GetText()), "Mine");
}

TEST_F(ControllerEditorTest, CopyAndPasteCarryTheControllerSetup)
{
    YControllerEditor& window = Open(0, false);
    SwitchOnOnly({2});
    ASSERT_TRUE(window.GetPresetManager().ClipboardCopy());
    // The setup is changed between copy and paste, because otherwise a paste that did nothing
    // would pass. Pasting must switch off 0, 1, 3 and 4 again, as loading a preset does.
    SwitchOnOnly({0, 1, 2, 3, 4});
    ASSERT_TRUE(window.GetPresetManager().ClipboardPaste());
    EXPECT_EQ(EnabledControllers(), (std::vector<int32_t>{2}));
}
} // namespace
