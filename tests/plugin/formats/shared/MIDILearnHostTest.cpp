// MIDI learn through the product's real VST 3 and VST 2 entries: with the
// editor open and the MIDI settings window learning into a controller entry,
// a controller the host sends in a block binds that entry once the host's UI
// thread comes back (VST 3: the editor's timer on the host's run loop;
// VST 2: its idle call).
// Learning off, nothing is bound.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "gui/widgets/YSwitcher.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/editors/YControllerEditor.h"
#include "plugin/editors/YPluginEditorSideImpl.h"
#include "plugin/formats/vst2/YAudioPluginVSTAdapter.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/formats/vst3/YVST3Conversions.h"
#include "sdk/vst3/IPlugView.h"
#include "tests/plugin/formats/shared/EditorFormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"

namespace
{
constexpr int32_t kLearnBlock = 256;
constexpr uintptr_t kLearnHostWindow = 0x4c00002;
// Both tests open the learning window on this entry and read the same entry back, so the two uses
// must stay in step.
constexpr int32_t kLearnEntry = 2;

class MIDILearnHost : public EditorFormatTest
{
protected:
    // Reads the text the switcher displays, so a check through it covers the window's refresh as
    // well as the stored entry.
    static std::string Shown(YSwitcher* switcher) { return switcher->GetValue()->GetText().ToStdString(); }
};

using namespace vst3fakes;

TEST_F(MIDILearnHost, Vst3BindsTheControllerItHears)
{
    YAudioPluginVST3Adapter* adapter = CreateActiveVst3Adapter(kLearnBlock);
    ASSERT_NE(adapter, nullptr);
    // Processing is on before the first block, and the view is attached before the first pump,
    // because play() reaches the editor's root through the plug-in.
    adapter->setProcessing(1);
    IPlugView* view = adapter->createView("editor");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->attached(reinterpret_cast<void*>(kLearnHostWindow), kPlatformTypeX11EmbedWindowID), kResultTrue);
    YTarovineStudiosAudioEffectPlugin& plugin = adapter->GetPlugin();
    // A reference, not a copy: each check below sees what the latest block and pump left in the
    // entry.
    const YMIDIControllerItem& entry = plugin.GetControllerItem(kLearnEntry);
    {
        // Learning is already on here, as the first block binds without a touch of the learn
        // button. The inner scope destroys the window before the view is removed and the adapter
        // released.
        YControllerEditor window(plugin, kLearnEntry, true);
        // One host round: process the block, then let the UI side run. The entry is checked only
        // after both, since the binding arrives with the pump and not inside process().
        const auto play = [&](Events& events, Changes& changes)
        {
            Block block(kLearnBlock);
            block.data.inputEvents = &events;
            block.data.inputParameterChanges = &changes;
            EXPECT_EQ(adapter->process(block.data), kResultOk);
            // The host's UI thread: the editor's timer delivers what the
            // block posted.
            auto& system = *dynamic_cast<YWindowSystemHeadless*>(YControl::GetWindowSystem());
            system.PumpMessagesFor(dynamic_cast<YAudioPluginEditor*>(plugin.GetEditor())->GetRoot(), 30);
        };

        // Controller 7 on the fourth channel, as MIDI data.
        Events events;
        Event data{};
        data.type = Event::kDataEvent;
        // 0xB3 is a control change (0xB0) on channel nibble 3, which the entry counts from one as
        // channel 4. Then come controller 7 and value 100; the last byte pads the four-byte
        // packet. The event keeps a pointer to this array, so it has to outlive every play(events,
        // ...) below.
        uint8_t bytes[4] = {0xB3, 7, 100, 0};
        data.data = {4, 0, bytes};
        events.events.push_back(data);
        Changes none;
        play(events, none);
        EXPECT_EQ(entry.channel, 4);
        EXPECT_EQ(entry.controller, 7);
        EXPECT_EQ(Shown(window.GetControllerSwitcher()), "Global 007 Volume");

        // Pitch-bend, as the host's controller parameter (channel 1).
        Events empty;
        Changes bend;
        // The parameter change carries no channel byte, so the entry moves from channel 4 to 1.
        // This also shows that a later controller replaces an earlier binding while learning stays
        // on.
        bend.Add(YVST3::kPitchBendId, {{0, 0.75}});
        play(empty, bend);
        EXPECT_EQ(entry.channel, 1);
        EXPECT_EQ(entry.controller, YMIDIControllerSource::PitchBend);

        window.GetControllerLearnButton()->SetValue(0);
        // Replays the very events that bound controller 7 above. The entry keeping pitch-bend
        // therefore shows that learning is off, not that the message went unrecognised.
        play(events, none);
        EXPECT_EQ(entry.controller, YMIDIControllerSource::PitchBend);
    }
    // The view is detached before its reference is dropped, and both happen while the adapter
    // still exists.
    view->removed();
    view->release();
    adapter->setProcessing(0);
    ReleaseVst3Adapter(adapter);
    Deliver();
}

using namespace Vst2;

VstIntPtr LearnHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    // 2400 announces a VST 2.4 host; every other request gets 0.
    return opcode == audioMasterVersion ? 2400 : 0;
}

VstIntPtr LearnDispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr)
{
    // The float argument is fixed at 0, which is why the sample rate below goes through the
    // dispatcher directly.
    return effect->dispatcher(effect, opcode, index, value, ptr, 0);
}

TEST_F(MIDILearnHost, Vst2BindsTheControllerItHears)
{
    AEffect* effect = YAudioPluginVSTAdapter::Create(LearnHost);
    ASSERT_NE(effect, nullptr);
    YTarovineStudiosAudioEffectPlugin& plugin = YAudioPluginVSTAdapter::FromEffect(effect)->GetPlugin();
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    LearnDispatch(effect, effSetBlockSize, 0, kLearnBlock);
    // Switched on only after the sample rate and block size are set.
    LearnDispatch(effect, effMainsChanged, 0, 1);
    ASSERT_EQ(LearnDispatch(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(kLearnHostWindow)), 1);
    const YMIDIControllerItem& entry = plugin.GetControllerItem(kLearnEntry);
    {
        YControllerEditor window(plugin, kLearnEntry, true);
        // Four runs of 256 samples in one buffer: channels 0 and 1 are the inputs, and channels +
        // 2 passes the other two as outputs.
        std::vector<float> buffers(size_t(4) * kLearnBlock, 0.25f);
        float* channels[4];
        for (size_t c = 0; c < 4; ++c)
            channels[c] = buffers.data() + c * size_t(kLearnBlock);
        // Taking a reference to an array of three lets the calls pass a braced message and makes
        // the compiler reject a longer one.
        const auto play = [&](const uint8_t(&message)[3])
        {
            VstMidiEvent midi{};
            midi.type = kVstMidiType;
            midi.byteSize = sizeof(VstMidiEvent);
            std::memcpy(midi.midiData, message, 3);
            // Laid out like the SDK's VstEvents, with room for exactly the one event sent.
            struct
            {
                VstInt32 numEvents;
                VstIntPtr reserved;
                VstEvent* events[1];
            } list{1, 0, {reinterpret_cast<VstEvent*>(&midi)}};
            // VST 2 hands over a block's events before the audio call they belong to, so this
            // order matters.
            LearnDispatch(effect, effProcessEvents, 0, 0, &list);
            effect->processReplacing(effect, channels, channels + 2, kLearnBlock);
            LearnDispatch(effect, effEditIdle); // the host's UI thread
        };

        play({0xB3, 7, 100});
        EXPECT_EQ(entry.channel, 4);
        EXPECT_EQ(entry.controller, 7);
        EXPECT_EQ(Shown(window.GetControllerSwitcher()), "Global 007 Volume");
        // 0xE5 is pitch-bend (0xE0) on channel nibble 5, hence channel 6. Unlike the VST 3
        // parameter, the MIDI message brings its own channel.
        play({0xE5, 0, 80});
        EXPECT_EQ(entry.channel, 6);
        EXPECT_EQ(entry.controller, YMIDIControllerSource::PitchBend);

        window.GetControllerLearnButton()->SetValue(0);
        // The message that bound controller 7 at first now has to leave the entry alone.
        play({0xB3, 7, 100});
        EXPECT_EQ(entry.controller, YMIDIControllerSource::PitchBend);
    }
    LearnDispatch(effect, effEditClose);
    LearnDispatch(effect, effMainsChanged, 0, 0);
    // Has to be the last call on the effect, which is not valid after effClose.
    LearnDispatch(effect, effClose);
    Deliver();
}
} // namespace
