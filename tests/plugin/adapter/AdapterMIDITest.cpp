// MIDI handling of the adapter: controller and note mappings, the preset
// controller and triggers, and learning.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/plugin/adapter/AdapterTestSupport.h"

namespace
{
using Adapter = YAudioEffectPluginToAudioPluginAdapter;

// A vendor plug-in over an effect with four float records 0..1 (global
// indices 0 to 3), whose preset changes a listener collects.
class AdapterMIDI : public AdapterTest
{
protected:
    // Configure is set before MakePlugin, so the effect created there already has its four
    // records. ConfigurableEffect::last is read straight afterwards, before another plug-in could
    // replace it.
    void SetUp() override
    {
        AdapterTest::SetUp();
        ConfigurableEffect::Configure = [](ConfigurableEffect& effect) { effect.MakeRecords(4); };
        plugin = MakePlugin(ConfigurableEffectInterface, factory);
        ASSERT_TRUE(plugin->IsInitialized());
        effect = ConfigurableEffect::last;
        plugin->GetPresetChangeEvent().AddHandler(&listener, &PresetChangeListener::OnPresetChange);
    }
    // The plug-in is destroyed first, while its listener, its factory and the base fixture's
    // surroundings still exist.
    void TearDown() override
    {
        plugin.reset();
        AdapterTest::TearDown();
    }

    double Record(int32_t i) const { return effect->records[size_t(i)].GetFloatValue(); }
    // The low four bits of status are the channel counted from 0, so 0xB2 is a controller message
    // on channel 3.
    void Send(uint8_t status, uint8_t data1, uint8_t data2) { plugin->ProcessMIDIEvent(0, {status, data1, data2}); }
    // Swapping empties the listener, so each call returns just the steps since the previous one.
    // Posted steps reach the listener during DeliverNotifications, which therefore has to run
    // first.
    std::vector<int> DeliveredDirections()
    {
        plugin->DeliverNotifications();
        std::vector<int> directions;
        directions.swap(listener.directions);
        return directions;
    }

    FakeFactory factory;
    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin;
    ConfigurableEffect* effect = nullptr;
    PresetChangeListener listener;
};

TEST_F(AdapterMIDI, ThePresetControllerStepsOnceThroughEachThird)
{
    Adapter::PresetController& trigger = plugin->GetPresetController();
    trigger.enabled = true;
    trigger.controller = 16;
    const struct
    {
        double value;
        std::vector<int> posted;
    } moves[] = {{0.2, {-1}}, {0.5, {}}, {0.9, {+1}}, {0.95, {}}, {0.1, {-1}}};
    for (const auto& move : moves)
    {
        plugin->ProcessMIDIController(0, 4, 16, 0.0, move.value);
        EXPECT_EQ(DeliveredDirections(), move.posted) << move.value;
    }
    // Another controller, or a channel it does not listen to, moves nothing.
    trigger.channel = 2;
    // The trigger's channel counts from 1 and the argument from 0: with channel 2 set, argument 4
    // is refused and argument 1 is accepted.
    plugin->ProcessMIDIController(0, 4, 16, 0.0, 0.9);
    plugin->ProcessMIDIController(0, 1, 17, 0.0, 0.9);
    EXPECT_TRUE(DeliveredDirections().empty());
    // The last accepted value was 0.1. Had the ignored 0.9 been remembered, this move would stay
    // within the top third and post nothing.
    plugin->ProcessMIDIController(0, 1, 16, 0.0, 0.9);
    EXPECT_EQ(DeliveredDirections(), std::vector<int>{+1});
    // A note always steps forward when the controller listens to notes.
    trigger.channel = 0;
    trigger.controller = YMIDIControllerSource::NoteOn;
    Send(0x90, 60, 100);
    Send(0x80, 60, 0);
    EXPECT_EQ(DeliveredDirections(), std::vector<int>{+1});
}

// The threshold is about 0.667, and only a rise across it steps: 0.7 after 0.5 posts, 0.9 stays
// above it, and the fall to 0.1 posts nothing.
TEST_F(AdapterMIDI, PresetTriggerParametersStepWhenTheyCrossTwoThirds)
{
    const int32_t next = plugin->FindParameterByID(YString("Preset trigger - next"));
    const int32_t previous = plugin->FindParameterByID(YString("Preset trigger - previous"));
    ASSERT_GE(next, 0);
    ASSERT_GE(previous, 0);
    const struct
    {
        int32_t index;
        double value;
        std::vector<int> posted;
    } moves[] = {{next, 0.5, {}}, {next, 0.7, {+1}}, {next, 0.9, {}}, {next, 0.1, {}}, {previous, 0.8, {-1}}};
    for (const auto& move : moves)
    {
        plugin->SetParameter(move.index, false, move.value);
        // Block preparation runs between the host's change and the delivery. With a count of 0 it
        // gets by without buffers.
        plugin->PrepareForProcessingOnce(nullptr, nullptr, 0);
        EXPECT_EQ(DeliveredDirections(), move.posted) << move.index << " " << move.value;
    }
}

TEST_F(AdapterMIDI, ControllerMappingsMoveTheirParameters)
{
    YMIDIControllerItem& item = plugin->GetControllerItem(3);
    item.enabled.SetBoolValue(1);
    item.controller = 20;
    item.targetIndex = 2;
    // For a controller value x the record becomes 0.2 + 0.4 * x, so 0.5 gives 0.4 and 1.0 gives
    // 0.6.
    item.value.SetFloatValue(0.2);
    item.maxValue.SetFloatValue(0.6);
    plugin->ProcessMIDIController(0, 0, 20, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(Record(2), 0.5); // controllers are off
    plugin->SetControllersEnabled(true);
    plugin->ProcessMIDIController(0, 0, 20, 0.0, 0.5);
    EXPECT_DOUBLE_EQ(Record(2), 0.4);
    // A single entry, because the message ignored while controllers were off reported no change to
    // the effect.
    EXPECT_EQ(effect->changes, std::vector<int32_t>{2});
    item.channel = 3;
    plugin->ProcessMIDIController(0, 0, 20, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(Record(2), 0.4); // channel 1 is not channel 3
    Send(0xB2, 20, 127);
    EXPECT_DOUBLE_EQ(Record(2), 0.6);

    // Aftertouch, bend and note velocities are sources 128 to 131.
    item.channel = 0;
    item.controller = YMIDIControllerSource::ChannelAftertouch;
    // Data 64 counts as 63/127, about 0.496, so the record lands near 0.398. The velocities below
    // are lowered by one in the same way.
    Send(0xD0, 64, 0);
    EXPECT_NEAR(Record(2), 0.2 + 0.4 * 63.0 / 127.0, 1e-12);
    item.controller = YMIDIControllerSource::PitchBend;
    // Two data bytes of 127 make 16383, the top of the 14-bit bend range, hence exactly 1.0.
    Send(0xE0, 0x7F, 0x7F);
    EXPECT_DOUBLE_EQ(Record(2), 0.6);
    item.controller = YMIDIControllerSource::NoteOn;
    Send(0x90, 40, 1); // velocity 0
    EXPECT_DOUBLE_EQ(Record(2), 0.2);
    Send(0x80, 40, 127); // a note-off is no note-on
    EXPECT_DOUBLE_EQ(Record(2), 0.2);
    item.controller = YMIDIControllerSource::AnyNote;
    Send(0x80, 40, 127);
    EXPECT_NEAR(Record(2), 0.2 + 0.4 * 126.0 / 127.0, 1e-12);
}

TEST_F(AdapterMIDI, NoteControllersFollowTheNotesFrequency)
{
    YMIDINoteControllerItem item;
    item.mode = YMIDINoteControllerItem::Logarithmic;
    // Note 57 is 440 Hz, so note 60 is 440 * 2^(3/12) = 523.25 Hz, and ln(523.25 / 20) / ln(1000)
    // = 0.4726.
    EXPECT_NEAR(Adapter::NoteToTargetValue(item, 60, 0.0), 0.4726, 1e-4);
    // The last argument shifts the note in semitones: 48 + 12 is again note 60.
    EXPECT_NEAR(Adapter::NoteToTargetValue(item, 48, 12.0), Adapter::NoteToTargetValue(item, 60, 0.0), 1e-12);
    item.mode = YMIDINoteControllerItem::Linear;
    EXPECT_NEAR(Adapter::NoteToTargetValue(item, 57, 0.0), 420.0 / 19980.0, 1e-12); // 440 Hz
    // Beyond 20 Hz .. 20 kHz the value stays in 0..1.
    EXPECT_EQ(Adapter::NoteToTargetValue(item, 0, 0.0), 0.0);
    // Note 127 raised by 12 semitones is about 50 kHz, while note 0 is about 16.35 Hz, so both
    // ends are passed.
    EXPECT_EQ(Adapter::NoteToTargetValue(item, 127, 12.0), 1.0);
    // A maximum below the value turns the direction round: higher notes now lower the result.
    item.value.SetFloatValue(0.8);
    item.maxValue.SetFloatValue(0.4);
    EXPECT_NEAR(Adapter::NoteToTargetValue(item, 57, 0.0), 0.8 - 0.4 * 420.0 / 19980.0, 1e-12);

    YMIDINoteControllerItem& linear = plugin->GetNoteControllerItem(0);
    linear.enabled.SetBoolValue(1);
    linear.mode = YMIDINoteControllerItem::Linear;
    linear.targetIndex = 1;
    plugin->SetNoteControllersEnabled(true);
    Send(0x90, 57, 100);
    EXPECT_NEAR(Record(1), 420.0 / 19980.0, 1e-12);
    EXPECT_EQ(plugin->GetHeldNoteCount(), 1);
    // Bending while the note is held moves the target to the bent frequency.
    Send(0xE0, 0x7F, 0x7F);
    // A full upward bend is two semitones: 493.88 Hz gives 473.88 / 19980, about 0.0237.
    EXPECT_NEAR(Record(1), (440.0 * std::pow(2.0, 2.0 / 12.0) - 20.0) / 19980.0, 1e-9);
    Send(0x80, 57, 0);
    EXPECT_EQ(plugin->GetHeldNoteCount(), 0);
}

TEST_F(AdapterMIDI, SwitchNoteControllersToggleTheirParameter)
{
    YMIDINoteControllerItem& item = plugin->GetNoteControllerItem(5);
    item.enabled.SetBoolValue(1);
    item.mode = YMIDINoteControllerItem::SwitchAllOctaves;
    // In this mode the note is compared within its octave: 51, 15 and 123 all leave 3 when divided
    // by 12, while 52 leaves 4 and is ignored. Each matching note-on flips between 0.1 and 0.9;
    // note-offs do nothing.
    item.note = 3;
    item.targetIndex = 0;
    item.value.SetFloatValue(0.1);
    item.maxValue.SetFloatValue(0.9);
    plugin->SetNoteControllersEnabled(true);
    effect->records[0].SetFloatValue(0.0);
    const struct
    {
        uint8_t status, note;
        double expected;
    } notes[] = {{0x90, 51, 0.9}, {0x80, 51, 0.9}, {0x90, 15, 0.1}, {0x90, 52, 0.1}, {0x90, 123, 0.9}};
    for (const auto& n : notes)
    {
        Send(n.status, n.note, 90);
        EXPECT_DOUBLE_EQ(Record(0), n.expected) << int(n.note);
    }
    // On/Off follows the note's own state.
    item.mode = YMIDINoteControllerItem::OnOff;
    item.note = 60;
    Send(0x90, 60, 90);
    EXPECT_DOUBLE_EQ(Record(0), 0.9);
    // Note 72 is the same key an octave higher; this mode wants the exact note, so the record
    // stays put.
    Send(0x90, 72, 90);
    EXPECT_DOUBLE_EQ(Record(0), 0.9);
    Send(0x80, 60, 0);
    EXPECT_DOUBLE_EQ(Record(0), 0.1);
}

// No modulator or multiparameter was put into learning here, yet each receives the move exactly
// once as an index and value pair.
TEST_F(AdapterMIDI, MovedParametersAreOfferedForLearning)
{
    plugin->SendAutomation(2, 0.3);
    for (FakeModulator* modulator : factory.modulators)
        EXPECT_EQ(modulator->learnt, (std::vector<std::pair<int32_t, double>>{{2, 0.3}}));
    for (FakeMultiParameter* multiParameter : factory.multiParameters)
        EXPECT_EQ(multiParameter->learnt, (std::vector<std::pair<int32_t, double>>{{2, 0.3}}));
}

TEST_F(AdapterMIDI, TheMIDISettingsWindowHearsControllersAndNotes)
{
    class Window : public YEventTarget
    {
    public:
        void OnController(const YOnItemParams<YMIDIReceived>& params) { controllers.push_back(params.item.source); }
        void OnNote(const YOnItemParams<YMIDIReceived>& params) { notes.push_back(params.item.source); }
        std::vector<int32_t> controllers, notes;
    } window;
    plugin->GetControllerReceivedEvent().AddHandler(&window, &Window::OnController);
    plugin->GetNoteReceivedEvent().AddHandler(&window, &Window::OnNote);
    Send(0xB0, 33, 10);
    Send(0x90, 61, 10);
    Send(0xE0, 0, 64);
    plugin->DeliverNotifications();
    // One note-on appears twice: as the source NoteOn among the controllers and by its number 61
    // among the notes. The bend is at its centre, 64 * 128 = 8192, and is still reported.
    EXPECT_EQ(window.controllers,
              (std::vector<int32_t>{33, YMIDIControllerSource::NoteOn, YMIDIControllerSource::PitchBend}));
    EXPECT_EQ(window.notes, std::vector<int32_t>{61});
}
} // namespace
