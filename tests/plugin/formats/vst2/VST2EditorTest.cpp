// The VST 2 editor glue in process: the size record, embedding into the
// host's X11 window, idle calls that drive the GUI loop, the editor's
// gestures and its size requests, against a recording editor and GUI loop.
#include <memory>
#include <string>
#include <vector>

#include "plugin/formats/vst2/YAudioPluginVSTAdapter.h"
#include "tests/plugin/formats/shared/FakeEditor.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"

using namespace Vst2;

namespace
{
// What the plug-in told the host, in order: opcode, index, value.
struct HostCall
{
    VstInt32 opcode;
    VstInt32 index;
    // For audioMasterAutomate this stays 0, because the parameter's value travels in the
    // callback's float argument, which is not recorded. The expected lists therefore check which
    // parameter was reported and in what order, not the amount.
    VstIntPtr value;
    bool operator==(const HostCall&) const = default;
};
// The callback is a plain function without a user pointer, so it reaches the running fixture's
// list through this global. It must be set whenever a recorded opcode can arrive, since the
// callback dereferences it unchecked.
std::vector<HostCall>* g_calls = nullptr;

// Answers as a VST 2.4 host. Only the four opcodes the tests compare are recorded and accepted
// with 1; other queries get 0 and leave no trace, so they cannot disturb the expected lists.
VstIntPtr EditorHostCallback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float)
{
    switch (opcode)
    {
    case audioMasterVersion:
        return 2400;
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
    case audioMasterSizeWindow:
        g_calls->push_back({opcode, index, value});
        return 1;
    default:
        return 0;
    }
}

// Lets unique_ptr own an AEffect, which is given back through its own dispatcher with effClose
// rather than by delete. unique_ptr does not call it for a null pointer, so a failed Create needs
// no special case.
struct CloseEditorEffect
{
    void operator()(AEffect* effect) const noexcept { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0); }
};

class VST2Editor : public FormatTest
{
protected:
    void SetUp() override
    {
        FormatTest::SetUp();
        // Set before Create, as the adapter may call the host back while it is being made.
        g_calls = &calls;
        effect.reset(YAudioPluginVSTAdapter::Create(EditorHostCallback));
        ASSERT_TRUE(effect);
        adapter = YAudioPluginVSTAdapter::FromEffect(effect.get());
    }
    void TearDown() override
    {
        // Closing comes first, while the callback still has its list and the record and loop
        // members still exist. Left to the destructor, effect would outlive both, as they are
        // declared after it.
        effect.reset();
        g_calls = nullptr;
        FormatTest::TearDown();
    }
    VstIntPtr Dispatch(VstInt32 opcode, VstIntPtr value = 0, void* ptr = nullptr)
    {
        return effect->dispatcher(effect.get(), opcode, 0, value, ptr, 0);
    }
    void Process(VstInt32 frames)
    {
        // One zeroed block holds six channels back to back: four inputs, then two outputs starting
        // at channels + 4. For 600 frames that is 3600 floats, with channel 4 starting at 2400.
        std::vector<float> buffers(size_t(6) * size_t(frames), 0.0f);
        float* channels[6];
        for (size_t c = 0; c < 6; ++c)
            channels[c] = buffers.data() + c * size_t(frames);
        effect->processReplacing(effect.get(), channels, channels + 4, frames);
    }
    YTarovineStudiosAudioEffectPlugin& Plugin() { return adapter->GetPlugin(); }

    static constexpr uintptr_t kHostWindow = 0x2a00011;
    std::vector<HostCall> calls;
    std::unique_ptr<AEffect, CloseEditorEffect> effect;
    YAudioPluginVSTAdapter* adapter = nullptr;
    FakeEditorRecord record;
    FakeGuiLoop loop;
};

void* AsWindow(uintptr_t window)
{
    return reinterpret_cast<void*>(window);
}

TEST_F(VST2Editor, TheRecordSaysThereIsAnEditorAndGivesItsSize)
{
    EXPECT_TRUE(effect->flags & effFlagsHasEditor);
    ERect* rect = nullptr;
    // With no style installed the editor is made in the built-in style.
    ASSERT_EQ(Dispatch(effEditGetRect, 0, &rect), 1);
    ASSERT_TRUE(rect);
    EXPECT_GT(rect->right, 0);
    // A size request before the editor opens creates it; open then reuses it.
    const struct
    {
        // A very small side is reported as 0, each side on its own: width 3 gives 0 while height
        // 300 passes, and height 4 gives 0 while width 5 passes.
        YPluginEditorSize size;
        VstInt16 right;
        VstInt16 bottom;
    } cases[] = {{{640, 400}, 640, 400}, {{3, 300}, 0, 300}, {{5, 4}, 5, 0}};
    for (const auto& c : cases)
    {
        AdoptFakeEditor(Plugin(), record, c.size);
        ASSERT_EQ(Dispatch(effEditGetRect, 0, &rect), 1);
        ASSERT_TRUE(rect);
        EXPECT_EQ(rect->top, 0);
        EXPECT_EQ(rect->left, 0);
        EXPECT_EQ(rect->right, c.right);
        EXPECT_EQ(rect->bottom, c.bottom);
    }
}

TEST_F(VST2Editor, OpenIdleAndCloseDriveTheEditorInTheHostsWindow)
{
    Dispatch(effEditClose);
    EXPECT_TRUE(record.calls.empty()) << "close without open changes nothing";
    AdoptFakeEditor(Plugin(), record);
    // The second round shows that a closed editor can be opened again. The loop's counters are not
    // cleared between rounds, so two idle calls in each give 2 and then 4.
    for (int round = 1; round <= 2; ++round)
    {
        record.calls.clear();
        ASSERT_EQ(Dispatch(effEditOpen, 0, AsWindow(kHostWindow)), 1);
        EXPECT_EQ(record.calls, (std::vector<std::string>{"OpenWindow", "Embed"}));
        EXPECT_EQ(record.parent, kHostWindow);
        EXPECT_TRUE(Plugin().IsEditorActive());
        Dispatch(effEditIdle);
        Dispatch(effEditIdle);
        EXPECT_EQ(loop.events, 2 * round);
        EXPECT_EQ(loop.timers, 2 * round);
        Dispatch(effEditClose);
        EXPECT_FALSE(Plugin().IsEditorActive());
        EXPECT_EQ(record.calls.back(), "Detach");
        EXPECT_EQ(record.parent, 0u);
    }
}

// While the editor is open, the plug-in's changes reach the host as a
// gesture that ends a second of audio after the last change, at the next
// idle call; closing the editor ends what is open.
TEST_F(VST2Editor, EditorChangesAreGesturesForTheHost)
{
    // At 1000 Hz a second of audio is 1000 samples, which two short blocks can pass.
    adapter->setSampleRate(1000.0f);
    Dispatch(effMainsChanged, 1);
    adapter->SendAutomation(2, 0.5);
    EXPECT_EQ(calls, (std::vector<HostCall>{{audioMasterAutomate, 2, 0}})) << "no gesture without an editor";

    AdoptFakeEditor(Plugin(), record);
    ASSERT_EQ(Dispatch(effEditOpen, 0, AsWindow(kHostWindow)), 1);
    calls.clear();
    adapter->SendAutomation(2, 0.25);
    adapter->SendAutomation(2, 0.5);
    adapter->SendAutomation(3, 1.0);
    // The second change of parameter 2 joins the gesture already open, while parameter 3 begins
    // one of its own alongside it.
    EXPECT_EQ(calls, (std::vector<HostCall>{{audioMasterBeginEdit, 2, 0},
                                            {audioMasterAutomate, 2, 0},
                                            {audioMasterAutomate, 2, 0},
                                            {audioMasterBeginEdit, 3, 0},
                                            {audioMasterAutomate, 3, 0}}));
    calls.clear();
    // The change between the blocks restarts parameter 3's count. By the idle call parameter 2 has
    // been still for 1200 samples, past the 1000 that end a gesture, but parameter 3 for only 600,
    // so one gesture stays open.
    Process(600);
    adapter->SendAutomation(3, 0.75);
    Process(600);
    Dispatch(effEditIdle);
    EXPECT_EQ(calls, (std::vector<HostCall>{{audioMasterAutomate, 3, 0}, {audioMasterEndEdit, 2, 0}}));
    EXPECT_EQ(adapter->GetOpenGestureCount(), 1);
    calls.clear();
    Dispatch(effEditClose);
    // Parameter 3's second has not run out here; the close itself sends the end.
    EXPECT_EQ(calls, (std::vector<HostCall>{{audioMasterEndEdit, 3, 0}}));
    EXPECT_EQ(adapter->GetOpenGestureCount(), 0);
}

TEST_F(VST2Editor, SizeRequestsNeedTheEditorInTheHostsWindow)
{
    EXPECT_FALSE(Plugin().ResizeEditor({700, 500}));
    AdoptFakeEditor(Plugin(), record);
    EXPECT_FALSE(Plugin().ResizeEditor({700, 500})) << "not attached";
    ASSERT_EQ(Dispatch(effEditOpen, 0, AsWindow(kHostWindow)), 1);
    calls.clear();
    EXPECT_TRUE(Plugin().ResizeEditor({700, 500}));
    // The width travels in the index and the height in the value.
    EXPECT_EQ(calls, (std::vector<HostCall>{{audioMasterSizeWindow, 700, 500}}));
    EXPECT_EQ(Plugin().GetEditor()->GetSize(), (YPluginEditorSize{700, 500}));
}
} // namespace
