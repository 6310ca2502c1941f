/*
 * Drives an AudioEffectX subclass through its AEffect record, as a host would, and checks what
 * reaches the effect, its editor and the host callback. Dispatch sends opcodes in one direction,
 * and RecordingEffect logs the resulting calls in a string or answers with values that encode the
 * arguments. In the other direction RecordingHost stores each request in a global list and returns
 * a preset answer. The fixture resets those globals before each of its tests and afterwards
 * expects that no effect is left alive.
 */
#include "sdk/vst2/AudioEffect.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Vst2;

namespace
{
// What the effect asked of the host, recorded by the host callback.
struct HostCall
{
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    void* ptr;
    float opt;
};

// These are globals because the host callback is a plain function with no room for test state;
// SetUp clears both.
std::vector<HostCall> gHostCalls;
VstIntPtr gHostAnswer = 0;

// Returns the same gHostAnswer for each opcode, so a test sets it before the request whose answer
// it cares about.
VstIntPtr RecordingHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    gHostCalls.push_back({opcode, index, value, ptr, opt});
    return gHostAnswer;
}

// Raised by the constructor and lowered by the destructor of RecordingEffect. Effects local to a
// test body are gone before TearDown checks for 0.
int gLiving = 0;

class RecordingEffect : public AudioEffectX
{
public:
    explicit RecordingEffect(audioMasterCallback master = RecordingHost, VstInt32 programs = 2)
        : AudioEffectX(master, programs, 3)
    {
        ++gLiving;
    }
    ~RecordingEffect() override { --gLiving; }

    void processReplacing(float**, float**, VstInt32) override { calls += "process;"; }
    void setProgram(VstInt32 program) override { calls += "program " + std::to_string(program) + ";"; }
    void resume() override
    {
        // The base call has to stay: it is what asks the host for MIDI, which the resume test
        // counts on.
        AudioEffectX::resume();
        calls += "resume;";
    }
    void suspend() override { calls += "suspend;"; }
    VstInt32 getChunk(void** data, bool isPreset) override
    {
        *data = chunk;
        // The differing results 1 and 2 show which value of isPreset came through the dispatcher.
        return isPreset ? 1 : 2;
    }
    // Encodes both arguments in the result: 5 bytes as a preset give 1000 − 5 = 995. An empty
    // chunk gives 1000, which cannot be mistaken for the 0 of a call that was turned away.
    VstInt32 setChunk(void*, VstInt32 size, bool isPreset) override { return 1000 + size * (isPreset ? -1 : 1); }
    float getParameter(VstInt32 index) override
    {
        // Gives the tests an exception to raise from inside a host call.
        if (index < 0)
            throw std::runtime_error("bad index");
        return 0.5f;
    }
    VstInt32 canDo(char* text) override { return std::string(text) == "receiveVstMidiEvent" ? midiIn : 0; }

    std::string calls;
    char chunk[2] = {1, 2};
    VstInt32 midiIn = 0;
};

class RecordingEditor : public AEffEditor
{
public:
    // Hands out the address of a member, so the rectangle is valid only as long as the editor
    // lives.
    bool getRect(ERect** rect) override
    {
        *rect = &area;
        return true;
    }
    bool onKeyDown(VstKeyCode& key) override
    {
        lastKey = key;
        return true;
    }

    ERect area{0, 0, 300, 400};
    VstKeyCode lastKey{};
};

// Calls through the function pointer in the record instead of the C++ object, so the effect's own
// routing is under test.
VstIntPtr Dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                   float opt = 0)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

struct Vst2AudioEffect : ::testing::Test
{
    void SetUp() override
    {
        gHostCalls.clear();
        gHostAnswer = 0;
    }
    void TearDown() override { EXPECT_EQ(gLiving, 0); }
};

TEST_F(Vst2AudioEffect, RecordDefaults)
{
    RecordingEffect effect;
    const AEffect& record = *effect.getAeffect();
    EXPECT_EQ(record.magic, FourCharCode('V', 's', 't', 'P'));
    // The first character lands in the highest byte: 'V' is 0x56, 's' 0x73, 't' 0x74 and 'P' 0x50.
    EXPECT_EQ(record.magic, 0x56737450);
    EXPECT_EQ(record.numPrograms, 2);
    EXPECT_EQ(record.numParams, 3);
    EXPECT_EQ(record.numInputs, 1);
    EXPECT_EQ(record.numOutputs, 2);
    EXPECT_EQ(record.flags, effFlagsCanReplacing);
    EXPECT_EQ(record.uniqueID, FourCharCode('N', 'o', 'E', 'f'));
    EXPECT_EQ(record.version, 1);
    EXPECT_EQ(record.object, &effect);
    EXPECT_EQ(record.ioRatioDeprecated, 1.0f);
    EXPECT_EQ(effect.getSampleRate(), 44100.0f);
    EXPECT_EQ(effect.getBlockSize(), 1024);

    effect.programsAreChunks();
    effect.isSynth();
    // Clears only its own bit, leaving the two flags set just before.
    effect.canProcessReplacing(false);
    EXPECT_EQ(record.flags, effFlagsProgramChunks | effFlagsIsSynth);
    // The editor flag follows the editor: attaching one sets it and passing null clears it again.
    effect.setEditor(std::make_unique<RecordingEditor>());
    EXPECT_EQ(record.flags & effFlagsHasEditor, effFlagsHasEditor);
    effect.setEditor(nullptr);
    EXPECT_EQ(record.flags & effFlagsHasEditor, 0);
}

TEST_F(Vst2AudioEffect, DispatcherRoutesToTheOperations)
{
    RecordingEffect effect;
    AEffect* record = effect.getAeffect();
    Dispatch(record, effSetProgram, 0, 1);
    Dispatch(record, effSetProgram, 0, 2); // beyond the programs: ignored
    // A value of 1 resumes the effect and 0 suspends it, which gives the order in the log below.
    Dispatch(record, effMainsChanged, 0, 1);
    Dispatch(record, effMainsChanged, 0, 0);
    // Null channel pointers do here because the overridden processReplacing never reads its
    // buffers.
    float* buffers[2] = {};
    record->processReplacing(record, buffers, buffers, 4);
    record->processDeprecated(record, buffers, buffers, 4); // accumulating: nothing by default
    EXPECT_EQ(effect.calls, "program 1;resume;suspend;process;");

    Dispatch(record, effSetSampleRate, 0, 0, nullptr, 96000.0f);
    Dispatch(record, effSetBlockSize, 0, 64);
    EXPECT_EQ(effect.getSampleRate(), 96000.0f);
    EXPECT_EQ(effect.getBlockSize(), 64);

    void* data = nullptr;
    // Index 1 asks for the preset and index 0 for the whole bank, and the pointer to the data
    // comes back through ptr.
    EXPECT_EQ(Dispatch(record, effGetChunk, 1, 0, &data), 1);
    EXPECT_EQ(data, effect.chunk);
    EXPECT_EQ(Dispatch(record, effGetChunk, 0, 0, &data), 2);
    char bytes[5] = {};
    EXPECT_EQ(Dispatch(record, effSetChunk, 1, 5, bytes), 995);
    EXPECT_EQ(Dispatch(record, effSetChunk, 0, 0, bytes), 1000) << "an empty chunk reaches the effect";
    EXPECT_EQ(Dispatch(record, effSetChunk, 0, 5, nullptr), 0) << "no data";
    EXPECT_EQ(Dispatch(record, effSetChunk, 0, -5, bytes), 0) << "a negative size";

    EXPECT_EQ(Dispatch(record, effGetVstVersion), 2400);
    EXPECT_EQ(Dispatch(record, effCanBeAutomated, 1), 1);
    EXPECT_EQ(Dispatch(record, effGetPlugCategory), kPlugCategUnknown);
    EXPECT_EQ(Dispatch(record, effSetProcessPrecision, 0, kVstProcessPrecision64), 0);
    EXPECT_EQ(Dispatch(record, 9999), 0);
    // Both pointers start out non-null so that the checks for null prove the dispatcher wrote
    // them. One address travels in value and the other in ptr.
    VstSpeakerArrangement* in = reinterpret_cast<VstSpeakerArrangement*>(1);
    VstSpeakerArrangement* out = in;
    EXPECT_EQ(Dispatch(record, effGetSpeakerArrangement, 0, reinterpret_cast<VstIntPtr>(&in), &out), 0);
    EXPECT_EQ(in, nullptr);
    EXPECT_EQ(out, nullptr);
}

TEST_F(Vst2AudioEffect, EditorOpcodesReachTheEditor)
{
    RecordingEffect effect;
    AEffect* record = effect.getAeffect();
    ERect* rect = nullptr;
    EXPECT_EQ(Dispatch(record, effEditGetRect, 0, 0, &rect), 0) << "no editor";
    auto owned = std::make_unique<RecordingEditor>();
    // setEditor takes ownership, so a raw pointer is kept for looking at the editor afterwards.
    RecordingEditor* editor = owned.get();
    effect.setEditor(std::move(owned));
    EXPECT_EQ(Dispatch(record, effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect, &editor->area);
    int window = 0;
    Dispatch(record, effEditOpen, 0, 0, &window);
    EXPECT_TRUE(editor->isOpen());
    // The key event is spread over the arguments: index carries the character, value the virtual
    // key and opt the modifier, 2.0 becoming 2.
    EXPECT_EQ(Dispatch(record, effEditKeyDown, 'a', 3, nullptr, 2.0f), 1);
    EXPECT_EQ(editor->lastKey.character, 'a');
    EXPECT_EQ(editor->lastKey.virt, 3);
    EXPECT_EQ(editor->lastKey.modifier, 2);
    Dispatch(record, effEditClose);
    EXPECT_FALSE(editor->isOpen());
}

TEST_F(Vst2AudioEffect, CloseDeletesTheEffectAndNothingThrowsToTheHost)
{
    // Must come from new, because effClose deletes the effect. After that call neither effect nor
    // record may be used, and only the global count is read.
    auto* effect = new RecordingEffect();
    AEffect* record = effect->getAeffect();
    EXPECT_EQ(record->getParameter(record, -1), 0.0f) << "the exception stays inside";
    EXPECT_EQ(record->getParameter(record, 0), 0.5f);
    EXPECT_EQ(gLiving, 1);
    EXPECT_EQ(Dispatch(record, effClose), 1);
    EXPECT_EQ(gLiving, 0);
}

TEST_F(Vst2AudioEffect, HostRequestsUseTheirOpcodes)
{
    RecordingEffect effect;
    gHostAnswer = 0;
    EXPECT_EQ(effect.getMasterVersion(), 1) << "a host that does not say counts as version 1";
    gHostAnswer = 2400;
    EXPECT_EQ(effect.getMasterVersion(), 2400);
    effect.setParameterAutomated(2, 0.25f);
    // The result is left unread, since the host's answer is still 2400 and not the address of a
    // time record.
    effect.getTimeInfo(kVstTempoValid | kVstPpqPosValid);
    VstEvents events{};
    effect.sendVstEventsToHost(&events);
    effect.ioChanged();
    effect.sizeWindow(640, 480);
    // Starts non-empty because RecordingHost writes nothing to ptr, so the final empty string can
    // only come from the effect itself.
    char product[kVstMaxProductStrLen + 1] = "x";
    effect.getHostProductString(product);
    effect.beginEdit(1);
    effect.endEdit(1);

    // The two version requests come first, so later calls sit at index 2 and up. An additional
    // request, even one from the constructor, would break the size check.
    const std::vector<VstInt32> expected = {audioMasterVersion,    audioMasterVersion,          audioMasterAutomate,
                                            audioMasterGetTime,    audioMasterProcessEvents,    audioMasterIOChanged,
                                            audioMasterSizeWindow, audioMasterGetProductString, audioMasterBeginEdit,
                                            audioMasterEndEdit};
    ASSERT_EQ(gHostCalls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(gHostCalls[i].opcode, expected[i]) << i;
    EXPECT_EQ(gHostCalls[2].index, 2);
    EXPECT_EQ(gHostCalls[2].opt, 0.25f);
    EXPECT_EQ(gHostCalls[3].value, kVstTempoValid | kVstPpqPosValid);
    EXPECT_EQ(gHostCalls[4].ptr, &events);
    // The width travels in index and the height in value.
    EXPECT_EQ(gHostCalls[6].index, 640);
    EXPECT_EQ(gHostCalls[6].value, 480);
    EXPECT_EQ(gHostCalls[7].ptr, product);
    EXPECT_STREQ(product, "") << "cleared before the host writes";
}

TEST_F(Vst2AudioEffect, ResumeAsksForMidiOnlyWhenTheEffectTakesIt)
{
    RecordingEffect effect;
    effect.resume();
    EXPECT_TRUE(gHostCalls.empty());
    effect.midiIn = 1;
    effect.resume();
    ASSERT_EQ(gHostCalls.size(), 1u);
    EXPECT_EQ(gHostCalls[0].opcode, audioMasterWantMidiDeprecated);
    gHostCalls.clear();
    effect.midiIn = 0;
    // Being a synth is enough on its own: midiIn is 0 again, yet resume still sends one request.
    effect.isSynth();
    effect.resume();
    EXPECT_EQ(gHostCalls.size(), 1u);
}

TEST_F(Vst2AudioEffect, WithoutAHostCallbackRequestsAnswerZero)
{
    RecordingEffect effect(nullptr);
    EXPECT_EQ(effect.getTimeInfo(0), nullptr);
    EXPECT_FALSE(effect.ioChanged());
    EXPECT_EQ(effect.getMasterVersion(), 1);
}

TEST(Vst2Strings, CopyVstStringCutsAtTheLimit)
{
    // The limit does not count the terminator, hence the extra element: eight characters of
    // "Frequency" are kept and a zero follows.
    char buffer[kVstMaxParamStrLen + 1];
    CopyVstString(buffer, "Frequency", kVstMaxParamStrLen);
    EXPECT_STREQ(buffer, "Frequenc");
    // A null source gives an empty string, replacing the earlier text.
    CopyVstString(buffer, nullptr, kVstMaxParamStrLen);
    EXPECT_STREQ(buffer, "");
}
} // namespace
