// The VST 2 adapter in process: what it tells hosts of each version, its
// texts in buffers of exactly the public sizes, transport, channels, MIDI,
// chunks and failures.
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "framework/core/YException.h"
#include "plugin/formats/vst2/YAudioPluginVSTAdapter.h"
#include "tests/plugin/adapter/AdapterTestSupport.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"

using namespace Vst2;

namespace
{
// The host side: answers the version and transport, records the rest.
struct FakeHost
{
    // What the callback answers when asked for the host version. Set it before creating an effect,
    // because creation asks for it; 0 stands for no answer and makes creation fail.
    VstIntPtr version = 2400;
    // While this is false the time query answers 0, and the adapter has to keep a transport of its
    // own.
    bool giveTime = false;
    bool failTime = false;
    // The callback hands out this member's address, so what a test writes here between two blocks
    // is what the next query sees.
    VstTimeInfo time{};
    std::vector<VstInt32> opcodes;
    // Copies of the events, so a test can inspect them after the callback has returned.
    std::vector<VstMidiEvent> midiOut;
    std::vector<std::pair<VstInt32, float>> automation;
};
// A VST 2 callback is a plain function without a user pointer, so it finds the host of the running
// test through this global. The fixture sets it before a test body and clears it afterwards; the
// callback must not run outside that span.
FakeHost* g_host = nullptr;

VstIntPtr HostCallback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void* ptr, float opt)
{
    FakeHost& host = *g_host;
    host.opcodes.push_back(opcode);
    switch (opcode)
    {
    case audioMasterVersion:
        return host.version;
    case audioMasterAutomate:
        host.automation.emplace_back(index, opt);
        return 1;
    case audioMasterGetTime:
        // Checked before giveTime, so the failure wins when both are set. The exception passes
        // straight into the adapter code that asked for the time.
        if (host.failTime)
            throw std::runtime_error("the host failed");
        // The interface returns the time info as a pointer inside the integer result; 0 means
        // there is none.
        return host.giveTime ? reinterpret_cast<VstIntPtr>(&host.time) : 0;
    case audioMasterProcessEvents:
    {
        const auto* events = static_cast<const VstEvents*>(ptr);
        // Each entry is copied as a MIDI event whatever its type field says, so the tests check
        // type and byteSize on the copy.
        for (VstInt32 i = 0; i < events->numEvents; ++i)
            host.midiOut.push_back(*reinterpret_cast<const VstMidiEvent*>(events->events[i]));
        return 1;
    }
    case audioMasterGetProductString:
        std::strcpy(static_cast<char*>(ptr), "Fake Host");
        return 1;
    // 0 tells the plug-in that the host does not handle the request.
    default:
        return 0;
    }
}

// Deleter that ends an effect the way a host does, with effClose through its own dispatcher
// instead of delete. unique_ptr skips the deleter for null, so a failed creation can be held in an
// EffectPtr too.
struct Close
{
    void operator()(AEffect* effect) const noexcept { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0); }
};
using EffectPtr = std::unique_ptr<AEffect, Close>;

// A 30-character parameter name and a second record.
void LongNames(ConfigurableEffect& effect)
{
    // Both records are created here but just the first is filled in. A test that wants to shape
    // the second one must call this function first.
    YPluginParameterInfo* records = effect.MakeRecords(2);
    records[0].SetupFloat("Thirty characters long name xy", "Thirty characters long name xy", "", "", nullptr, 0.0, 1.0,
                          0.5);
}

// Publishes its FakeHost for the callback and creates effects against it. Tests hold their effects
// in locals, so these close at the end of the test body, while TearDown has yet to clear the host
// pointer.
class VST2Adapter : public FormatTest
{
protected:
    void SetUp() override
    {
        FormatTest::SetUp();
        // Must be in place before Make, since creating an effect already calls the host back.
        g_host = &host;
    }
    void TearDown() override
    {
        // The hook is static and outlives the test; left set, it would shape the configurable
        // effects of the next one.
        ConfigurableEffect::Configure = nullptr;
        g_host = nullptr;
        FormatTest::TearDown();
    }

    // Without a function the adapter builds its default plug-in. With ConfigurableEffectInterface
    // it builds the test effect, and Configure has to be set before the call. The result can be
    // null, so tests that depend on creation assert it first.
    EffectPtr Make(YPluginInterfaceFunction function = nullptr)
    {
        return EffectPtr(YAudioPluginVSTAdapter::Create(HostCallback, function));
    }
    static VstIntPtr Dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                              void* ptr = nullptr, float opt = 0)
    {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    // One block of stereo (and silent side chain) through the record.
    static void Process(AEffect* effect, VstInt32 frames)
    {
        // One allocation holds six channels in a row, four inputs and then two outputs, all
        // starting at 0.25. With 64 frames the inputs begin at 0, 64, 128 and 192 and the outputs
        // at 256 and 320. The size is raised to at least one frame so that a block of 0 frames
        // still has valid pointers.
        std::vector<float> buffers(size_t(6) * size_t(std::max(frames, 1)), 0.25f);
        float* inputs[4];
        float* outputs[2];
        for (int c = 0; c < 4; ++c)
            inputs[c] = buffers.data() + size_t(c) * size_t(std::max(frames, 1));
        for (int c = 0; c < 2; ++c)
            outputs[c] = buffers.data() + size_t(4 + c) * size_t(std::max(frames, 1));
        // The frame count goes through unchanged, so 0 does reach the adapter as 0.
        effect->processReplacing(effect, inputs, outputs, frames);
    }

    FakeHost host;
};

TEST_F(VST2Adapter, DescribesItselfToTheHost)
{
    EffectPtr effect = Make();
    ASSERT_TRUE(effect);
    YAudioPluginVSTAdapter& adapter = *YAudioPluginVSTAdapter::FromEffect(effect.get());
    // The four characters are packed with the first in the highest byte, which gives 0x56627261.
    EXPECT_EQ(effect->uniqueID, ('V' << 24) | ('b' << 16) | ('r' << 8) | 'a');
    EXPECT_EQ(effect->version, 1);
    EXPECT_EQ(effect->numPrograms, 0);
    EXPECT_EQ(effect->numParams, adapter.GetPlugin().GetParameterCount());
    // A stereo main input plus a stereo side chain.
    EXPECT_EQ(effect->numInputs, 4);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_TRUE(effect->flags & effFlagsCanReplacing);
    EXPECT_TRUE(effect->flags & effFlagsProgramChunks);
    EXPECT_FALSE(effect->flags & effFlagsIsSynth);
    EXPECT_EQ(Dispatch(effect.get(), effGetVendorVersion), 0x80A00);
    EXPECT_EQ(adapter.GetPlugin().GetPluginFormatName(), YString("VST"));
    EXPECT_EQ(adapter.GetPlugin().GetHostName(), YString("Fake Host"));
    EXPECT_EQ(adapter.getAutomationState(), 4);
    EXPECT_EQ(YAdapterInstances::Count(), 1);

    const struct
    {
        const char* text;
        // In the interface 1 means yes, -1 means no and 0 means don't know, which is the answer
        // for unknown and empty texts.
        VstIntPtr answer;
    } canDo[] = {
        {"bypass", -1},
        {"receiveVstTimeInfo", 1},
        {"plugAsChannelInsert", 1},
        {"canMono", 1},
        {"plugAsSend", 1},
        {"receiveVstMidiEvent", 1},
        {"receiveVstEvents", 1},
        {"sendVstMidiEvent", -1},
        {"somethingElse", 0},
        {"", 0},
    };
    for (const auto& c : canDo)
        EXPECT_EQ(Dispatch(effect.get(), effCanDo, 0, 0, const_cast<char*>(c.text)), c.answer) << c.text;
    // Agrees with the -1 for "bypass" above: the plug-in leaves bypassing to the host.
    EXPECT_EQ(Dispatch(effect.get(), effSetBypass, 0, 1), 0);
    // Closed before the end of the scope so that the instance count can be seen to drop. The
    // adapter reference taken above is dead from here on.
    effect.reset();
    EXPECT_EQ(YAdapterInstances::Count(), 0);
}

TEST_F(VST2Adapter, OldHostsSeeStereoBusesAndAtLeastTwoInputs)
{
    host.version = 2299;
    EffectPtr effect = Make();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->numInputs, 4);
    EXPECT_EQ(effect->numOutputs, 2);
    YAudioPlugin& plugin = YAudioPluginVSTAdapter::FromEffect(effect.get())->GetPlugin();
    EXPECT_EQ(plugin.GetOutputChannelNames().Count(), 2);

    // The first effect stays open with what it learned at its own creation; the new version
    // concerns the effects created after this line.
    host.version = 99;
    ConfigurableEffect::Configure = [](ConfigurableEffect& e) { e.MakeRecords(1); };
    EffectPtr old = Make(ConfigurableEffectInterface);
    ASSERT_TRUE(old);
    EXPECT_GE(old->numInputs, 2);

    host.version = 0; // no answer: no effect
    EXPECT_EQ(YAudioPluginVSTAdapter::Create(HostCallback), nullptr);
    EXPECT_EQ(YAudioPluginVSTAdapter::Create(nullptr), nullptr);
    // The two effects still open, effect and old. Neither failed creation may leave an instance
    // behind.
    EXPECT_EQ(YAdapterInstances::Count(), 2);
}

TEST_F(VST2Adapter, TextsFitBuffersOfThePublicSizes)
{
    ConfigurableEffect::Configure = LongNames;
    EffectPtr effect = Make(ConfigurableEffectInterface);
    ASSERT_TRUE(effect);
    // Heap buffers of exactly the public sizes, so that a byte too many is caught.
    const struct
    {
        VstInt32 opcode;
        size_t size;
        // Null where the text itself is not compared and just its termination within the size
        // matters.
        const char* expected;
    } texts[] = {
        {effGetParamName, kVstMaxParamStrLen, "Thirty "},
        {effGetParamDisplay, kVstMaxParamStrLen, nullptr},
        {effGetParamLabel, kVstMaxParamStrLen, nullptr},
        {effGetProgramName, kVstMaxProgNameLen, ""},
        {effGetEffectName, kVstMaxEffectNameLen, "Solvimbra"},
        {effGetVendorString, kVstMaxVendorStrLen, "TarovineStudios"},
        {effGetProductString, kVstMaxProductStrLen, "Solvimbra"},
    };
    for (const auto& t : texts)
    {
        auto buffer = std::make_unique<char[]>(t.size);
        // With no zero byte in advance, a text written without its terminator makes strnlen return
        // the full size, and the assertion below fails. It has to be an assertion, because the
        // string comparison after it would otherwise read past the buffer.
        std::memset(buffer.get(), 'x', t.size);
        Dispatch(effect.get(), t.opcode, 0, 0, buffer.get());
        const size_t length = strnlen(buffer.get(), t.size);
        ASSERT_LT(length, t.size) << t.opcode;
        if (t.expected)
        {
            EXPECT_STREQ(buffer.get(), t.expected) << t.opcode;
        }
    }
    auto pin = std::make_unique<VstPinProperties>();
    EXPECT_EQ(Dispatch(effect.get(), effGetInputProperties, 0, 0, pin.get()), 1);
    EXPECT_LT(strnlen(pin->label, kVstMaxLabelLen), size_t(kVstMaxLabelLen));
    EXPECT_EQ(pin->flags, kVstPinIsActive | kVstPinIsStereo);
    EXPECT_EQ(pin->arrangementType, kSpeakerArrStereo);
    EXPECT_EQ(Dispatch(effect.get(), effGetOutputProperties, 2, 0, pin.get()), 0);
    EXPECT_EQ(Dispatch(effect.get(), effGetInputProperties, 0, 0, nullptr), 0);
}

// What the 8 bytes of a name cannot hold, the properties' label does.
TEST_F(VST2Adapter, PropertiesTellTheFullNameAndTheSwitches)
{
    ConfigurableEffect::Configure = [](ConfigurableEffect& effect)
    {
        // Comes first because it creates the records that the next line changes.
        LongNames(effect);
        effect.records[1].SetupBool("On", "On", "", true, 1);
    };
    EffectPtr effect = Make(ConfigurableEffectInterface);
    ASSERT_TRUE(effect);
    auto properties = std::make_unique<VstParameterProperties>();
    // Filled with a non-zero byte so that a field the adapter forgets to write cannot pass for 0
    // in the checks of flags and categoryLabel.
    std::memset(properties.get(), 'x', sizeof(VstParameterProperties));
    ASSERT_EQ(Dispatch(effect.get(), effGetParameterProperties, 0, 0, properties.get()), 1);
    EXPECT_STREQ(properties->label, "Thirty characters long name xy");
    EXPECT_STREQ(properties->shortLabel, "Thirty ");
    EXPECT_EQ(properties->flags, 0);
    EXPECT_EQ(properties->categoryLabel[0], 0);
    ASSERT_EQ(Dispatch(effect.get(), effGetParameterProperties, 1, 0, properties.get()), 1);
    EXPECT_STREQ(properties->label, "On");
    EXPECT_EQ(properties->flags, kVstParameterIsSwitch);
    // The parameter count is the first index past the end; it and -1 must both be refused, not
    // read.
    const VstInt32 count = YAudioPluginVSTAdapter::FromEffect(effect.get())->GetPlugin().GetParameterCount();
    EXPECT_EQ(Dispatch(effect.get(), effGetParameterProperties, count, 0, properties.get()), 0);
    EXPECT_EQ(Dispatch(effect.get(), effGetParameterProperties, -1, 0, properties.get()), 0);
    EXPECT_EQ(Dispatch(effect.get(), effGetParameterProperties, 0, 0, nullptr), 0);
}

// The tail in the interface's terms: samples, 1 for none, 0 for endless.
TEST_F(VST2Adapter, TheTailFollowsThePlugin)
{
    EffectPtr effect = Make();
    ASSERT_TRUE(effect);
    YAudioPlugin& plugin = YAudioPluginVSTAdapter::FromEffect(effect.get())->GetPlugin();
    // 0 and 1 have special meanings in the answer, so the direct comparison below holds only for a
    // longer tail.
    ASSERT_GT(plugin.GetTailSamples(), 1);
    EXPECT_EQ(Dispatch(effect.get(), effGetTailSize), plugin.GetTailSamples());
    // The comb switched on and tuned low (taking effect with the next block)
    // lengthens it.
    const VstIntPtr spectral = Dispatch(effect.get(), effGetTailSize);
    effect->setParameter(effect.get(), SolvimbraParameter::CombEnabled, 1.0f);
    effect->setParameter(effect.get(), SolvimbraParameter::CombFreq, 0.0f);
    Process(effect.get(), 64);
    EXPECT_GT(Dispatch(effect.get(), effGetTailSize), spectral);
    EXPECT_EQ(Dispatch(effect.get(), effGetTailSize), plugin.GetTailSamples());

    for (const auto& [tail, answer] : {std::pair{0, 1}, {-1, 0}, {700, 700}})
    {
        // The init capture copies the value, because a lambda could not capture a structured
        // binding by name before C++20.
        ConfigurableEffect::Configure = [tail = tail](ConfigurableEffect& e)
        {
            e.MakeRecords(1);
            e.tail = tail;
        };
        EffectPtr configured = Make(ConfigurableEffectInterface);
        ASSERT_TRUE(configured);
        EXPECT_EQ(Dispatch(configured.get(), effGetTailSize), answer) << tail;
    }
}

TEST_F(VST2Adapter, TransportWithoutTimeInfoAndBarStarts)
{
    EffectPtr effect = Make();
    YAudioPlugin& plugin = YAudioPluginVSTAdapter::FromEffect(effect.get())->GetPlugin();
    Dispatch(effect.get(), effSetSampleRate, 0, 0, nullptr, 44100.0f);
    // 22050 frames at 44100 Hz last half a second, which is one quarter note at the default 120
    // BPM. The position therefore reads 0, 1 and 2 over the three blocks, each value being that of
    // the block's start.
    Dispatch(effect.get(), effSetBlockSize, 0, 22050);
    Dispatch(effect.get(), effMainsChanged, 0, 1);
    Process(effect.get(), 22050);
    EXPECT_EQ(plugin.position, 0.0);
    EXPECT_EQ(plugin.tempo, 120.0);
    EXPECT_EQ(plugin.timelineSample, -1.0);
    Process(effect.get(), 22050);
    EXPECT_EQ(plugin.position, 1.0);
    Process(effect.get(), 22050);
    EXPECT_EQ(plugin.position, 2.0);
    // The position advances without the host's time info, yet this does not count as playing.
    EXPECT_FALSE(plugin.playing);

    host.giveTime = true;
    host.time.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTimeSigValid | kVstBarsValid;
    host.time.ppqPos = 4.0;
    host.time.timeSigNumerator = 6;
    host.time.timeSigDenominator = 8;
    // In 6/8 the beat is an eighth, 0.5 quarter notes, and the bar start lands on the nearest one:
    // 3.74 / 0.5 = 7.48 goes to 7, so 3.5, while 3.76 / 0.5 = 7.52 goes to 8, so 4.0.
    for (const auto& [bar, expected] : {std::pair{3.74, 3.5}, {3.76, 4.0}})
    {
        host.time.barStartPos = bar;
        Process(effect.get(), 64);
        EXPECT_EQ(plugin.barStart, expected) << bar;
    }
    EXPECT_TRUE(plugin.playing);
    EXPECT_EQ(plugin.cycleStart, -1.0); // an empty loop is no loop
}

TEST_F(VST2Adapter, SpeakerArrangementsWithinThePluginsChannels)
{
    EffectPtr effect = Make();
    YAudioPlugin& plugin = YAudioPluginVSTAdapter::FromEffect(effect.get())->GetPlugin();
    auto input = std::make_unique<VstSpeakerArrangement>();
    auto output = std::make_unique<VstSpeakerArrangement>();
    // Six inputs are more than the plug-in's four, so the whole arrangement is refused, although
    // the output would fit.
    input->numChannels = 6;
    output->numChannels = 2;
    EXPECT_EQ(
        Dispatch(effect.get(), effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(input.get()), output.get()), 0);
    EXPECT_EQ(Dispatch(effect.get(), effSetSpeakerArrangement, 0, 0, output.get()), 0);
    EXPECT_EQ(Dispatch(effect.get(), effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(input.get()), nullptr),
              0);
    input->numChannels = 2;
    EXPECT_EQ(
        Dispatch(effect.get(), effSetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(input.get()), output.get()), 1);
    EXPECT_EQ(plugin.GetHostInputChannels(), 2);
    EXPECT_EQ(plugin.GetHostOutputChannels(), 2);
    // Only stereo in: the side chain hears silence, and a block still runs.
    Dispatch(effect.get(), effMainsChanged, 0, 1);
    Process(effect.get(), 128);
    // Starts with valid pointers so that the cleared input pointer proves the call wrote to it
    // while answering 0.
    VstSpeakerArrangement* given[2] = {input.get(), output.get()};
    EXPECT_EQ(Dispatch(effect.get(), effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&given[0]), &given[1]),
              0);
    EXPECT_EQ(given[0], nullptr);
}

TEST_F(VST2Adapter, MIDIWaitsForABlockAndGoesOutAfterIt)
{
    EffectPtr effect = Make();
    YAudioPluginVSTAdapter& adapter = *YAudioPluginVSTAdapter::FromEffect(effect.get());
    Dispatch(effect.get(), effMainsChanged, 0, 1);
    // Queued at frame 5 until a block with frames has run. The empty block must neither send nor
    // lose it, and the offset arrives at the host as deltaFrames.
    adapter.GenerateMIDIEvent(5, {0x90, 60, 100, 1});
    Process(effect.get(), 0); // no frames: nothing happens
    EXPECT_TRUE(host.midiOut.empty());
    Process(effect.get(), 64);
    ASSERT_EQ(host.midiOut.size(), 1u);
    EXPECT_EQ(host.midiOut[0].type, kVstMidiType);
    EXPECT_EQ(host.midiOut[0].byteSize, 32);
    EXPECT_EQ(host.midiOut[0].deltaFrames, 5);
    // midiData is made of plain chars, and where those are signed 0x90 would read as -112; hence
    // the cast.
    EXPECT_EQ(uint8_t(host.midiOut[0].midiData[0]), 0x90);

    VstMidiEvent note{};
    note.type = kVstMidiType;
    note.byteSize = sizeof(VstMidiEvent);
    note.deltaFrames = 3;
    note.midiData[0] = char(0x90);
    note.midiData[1] = 64;
    note.midiData[2] = 90;
    VstEvent other{};
    other.type = 6; // sysex: dropped
    VstEvents events{};
    events.numEvents = 2;
    events.events[0] = reinterpret_cast<VstEvent*>(&note);
    events.events[1] = &other;
    // The answer is 1 even though one of the two events is dropped.
    EXPECT_EQ(Dispatch(effect.get(), effProcessEvents, 0, 0, &events), 1);
    Process(effect.get(), 64);

    // Automation goes to the host without coming back.
    host.automation.clear();
    adapter.SendAutomation(1, 0.25);
    // The parameter count is one past the last index, so this report must not reach the host; one
    // entry is expected, not two.
    adapter.SendAutomation(adapter.GetPlugin().GetParameterCount(), 0.5);
    ASSERT_EQ(host.automation.size(), 1u);
    EXPECT_EQ(host.automation[0].first, 1);
    EXPECT_EQ(host.automation[0].second, 0.25f);
    // Sending must leave the suspension count balanced, or later automation would stay held back.
    EXPECT_EQ(adapter.GetPlugin().GetAutomationSuspension(), 0);
    // Everything at once tells the host only what it does not have: the
    // plug-in's own value of 1, which the report above did not change.
    host.automation.clear();
    adapter.SendAllAutomation();
    ASSERT_EQ(host.automation.size(), 1u);
    EXPECT_EQ(host.automation[0].first, 1);
    EXPECT_EQ(host.automation[0].second, float(adapter.GetPlugin().GetParameter(1)));
    host.automation.clear();
    // The host now has the current values, so a second pass finds nothing to tell.
    adapter.SendAllAutomation();
    EXPECT_TRUE(host.automation.empty());
    EXPECT_FALSE(adapter.ChangeEditorSize({300, 200}));
}

TEST_F(VST2Adapter, ChunksRoundTripAndBadOnesAreRefused)
{
    EffectPtr first = Make();
    void* data = nullptr;
    const VstIntPtr size = Dispatch(first.get(), effGetChunk, 0, 0, &data);
    ASSERT_GT(size, 2);
    ASSERT_NE(data, nullptr);
    // Copied because the pointer refers to memory of the adapter, not of the caller.
    const std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    EXPECT_EQ(chunk[0], 0x78);

    EffectPtr second = Make();
    EXPECT_EQ(Dispatch(second.get(), effSetChunk, 0, size, const_cast<uint8_t*>(chunk.data())), 1);
    void* again = nullptr;
    // Index 1 asks for the single program where 0 asks for the bank; both must give the same
    // bytes.
    const VstIntPtr againSize = Dispatch(second.get(), effGetChunk, 1, 0, &again);
    ASSERT_EQ(againSize, size);
    EXPECT_EQ(std::memcmp(again, chunk.data(), size_t(size)), 0);
    char garbage[] = "not a chunk";
    EXPECT_EQ(Dispatch(second.get(), effSetChunk, 0, sizeof(garbage), garbage), 0);
    EXPECT_EQ(Dispatch(second.get(), effSetChunk, 0, 16, nullptr), 0);
    // A size of 0 is accepted without looking at the data, unlike the 12 bytes of garbage refused
    // above.
    EXPECT_EQ(Dispatch(second.get(), effSetChunk, 0, 0, garbage), 1);
    EXPECT_EQ(Dispatch(second.get(), effGetChunk, 0, 0, nullptr), 0);
}

TEST_F(VST2Adapter, AChunkStaysReadableWhileAnotherThreadSaves)
{
    EffectPtr effect = Make();
    void* mine = nullptr;
    const VstIntPtr size = Dispatch(effect.get(), effGetChunk, 0, 0, &mine);
    ASSERT_GT(size, 2);
    const std::vector<uint8_t> copy(static_cast<uint8_t*>(mine), static_cast<uint8_t*>(mine) + size);
    void* theirs = nullptr;
    // Joined at once, so the other save is complete before the comparison. Its pointer is compared
    // just as an address and not read, since that thread has ended.
    std::thread([&] { Dispatch(effect.get(), effGetChunk, 0, 0, &theirs); }).join();
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(std::memcmp(mine, copy.data(), size_t(size)), 0);
}

// Global so that the listener lambda needs no capture.
std::vector<std::string> g_reports;

TEST_F(VST2Adapter, AFailingHostNeverSeesAnException)
{
    g_reports.clear();
    const YDebugLogListener previous =
        SetDebugLogListener([](const YString& text) { g_reports.push_back(text.ToStdString()); });
    EffectPtr effect = Make();
    Dispatch(effect.get(), effMainsChanged, 0, 1);
    // Set after creation and switching on, so that the failure hits the time query inside the
    // block.
    host.failTime = true;
    Process(effect.get(), 64);
    host.failTime = false;
    // Restored before the first assertion, which could otherwise leave the test's listener
    // installed for later tests.
    SetDebugLogListener(previous);
    ASSERT_FALSE(g_reports.empty());
    EXPECT_EQ(g_reports.back(), "SYSTEM EXCEPTION! YAudioPluginVSTAdapter::processReplacing");
}
} // namespace

namespace
{
// Hosts automate from their audio thread between blocks: there the change
// waits for the start of the next block, which never waits for a lock; from
// any other thread it applies at once. The host's copy of the plug-in's own
// report of a parameter changes nothing.
TEST_F(VST2Adapter, SetParameterFollowsTheThreadItArrivesOn)
{
    EffectPtr effect = Make();
    YAudioPluginVSTAdapter& adapter = *YAudioPluginVSTAdapter::FromEffect(effect.get());
    YTarovineStudiosAudioEffectPlugin& plugin = adapter.GetPlugin();
    Dispatch(effect.get(), effMainsChanged, 0, 1);
    constexpr VstInt32 widening = SolvimbraParameter::Widening;
    // No block has run yet, and this is a separate thread, so the change applies without waiting.
    // The tolerance covers 0.3f not being exactly 0.3 as a double.
    std::thread([&] { effect->setParameter(effect.get(), widening, 0.3f); }).join();
    EXPECT_NEAR(plugin.GetParameter(widening), 0.3, 1e-6);

    Process(effect.get(), 64); // this thread runs the blocks from now on
    // Same thread as the block before, so the value waits: 0.3 is still read until the next block
    // takes over 0.8.
    effect->setParameter(effect.get(), widening, 0.8f);
    EXPECT_NEAR(plugin.GetParameter(widening), 0.3, 1e-6);
    Process(effect.get(), 64);
    EXPECT_NEAR(plugin.GetParameter(widening), 0.8, 1e-6);

    // Tells the host 0.25 while the plug-in keeps 0.8. When the host sends that 0.25 back it is
    // recognised as the echo and dropped; the 0.6 that follows differs from the report and applies
    // at once.
    adapter.SendAutomation(widening, 0.25);
    std::thread([&] { effect->setParameter(effect.get(), widening, 0.25f); }).join();
    EXPECT_NEAR(plugin.GetParameter(widening), 0.8, 1e-6) << "the echo";
    std::thread([&] { effect->setParameter(effect.get(), widening, 0.6f); }).join();
    EXPECT_NEAR(plugin.GetParameter(widening), 0.6, 1e-6);
}
} // namespace
