// An effect that fails with a foreign exception everywhere it can: no host
// entry lets an exception through, each answers its neutral result, and the
// failure is reported with the entry's label.
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/YException.h"
#include "tests/plugin/formats/vst3/VST3TestSupport.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3fakes;

namespace
{
// Each override calls Fail before anything else, so an armed effect throws before the base class
// has done any work.
class FailingEffect : public ConfigurableEffect
{
public:
    // Static because the adapter holds the effect and the test has no direct hold on it. It stays
    // off during creation, so construction succeeds and only later calls fail.
    static inline bool armed = false;

    FailingEffect() { MakeRecords(2); }
    int32_t InitProcessing(int32_t channelCount, double rate) override
    {
        Fail();
        return ConfigurableEffect::InitProcessing(channelCount, rate);
    }
    void Process(YMIDIState* transport, const float* const* inputs, float* const* outputs, int32_t count) override
    {
        Fail();
        ConfigurableEffect::Process(transport, inputs, outputs, count);
    }
    int32_t GetLatency() override
    {
        Fail();
        return 0;
    }
    int32_t GetTailSize() override
    {
        Fail();
        return 0;
    }

private:
    // Throws a standard exception instead of the framework's own type, which is what makes it
    // foreign to the adapter.
    static void Fail()
    {
        if (armed)
            throw std::runtime_error("the effect failed");
    }
};

// An exception leaving this noexcept function would end the process, so failures have to be caught
// inside the entry template.
intptr_t FailingEffectInterface(void* handle, uint64_t code, YPluginRequest* request) noexcept
{
    return YPluginInterfaceEntry<FailingEffect>("FailingEffectInterface", handle, code, request);
}

// The listener installed in SetUp captures nothing and therefore needs a global to write to. SetUp
// empties it so that no test sees an earlier one's reports.
std::vector<std::string> g_reports;

class VST3Failure : public VST3Test
{
protected:
    void SetUp() override
    {
        VST3Test::SetUp();
        g_reports.clear();
        previous_ = SetDebugLogListener([](const YString& text) { g_reports.push_back(text.ToStdString()); });
    }
    void TearDown() override
    {
        // The flag outlives the test, so it is cleared here even when an ASSERT ended the body
        // early. The adapter is a local of that body and is already gone by now, destroyed while
        // the effect was still armed.
        FailingEffect::armed = false;
        SetDebugLogListener(previous_);
        VST3Test::TearDown();
    }

    static bool Reported(const std::string& label)
    {
        // The whole line must match, so a label that is merely part of a longer one does not
        // count.
        for (const std::string& report : g_reports)
            if (report == "SYSTEM EXCEPTION! " + label)
                return true;
        return false;
    }

private:
    YDebugLogListener previous_ = nullptr;
};

TEST_F(VST3Failure, NoEntryLetsAForeignExceptionThrough)
{
    AdapterPtr adapter = MakeAdapter(FailingEffectInterface);
    ASSERT_TRUE(adapter);
    FailingEffect::armed = true;

    Handler handler;
    adapter->setComponentHandler(&handler);
    ProcessSetup setup{kRealtime, kSample32, 128, 48000.0};
    // The host is told the call succeeded although InitProcessing throws; the failure only shows
    // in the reports checked below.
    EXPECT_EQ(adapter->setupProcessing(setup), kResultOk);
    EXPECT_EQ(adapter->setActive(1), kResultOk);
    Changes changes;
    // One ordinary parameter, one pitch bend and one note take process through its different kinds
    // of input before the effect fails.
    changes.Add(0, {{0, 0.7}});
    changes.Add(10129, {{5, 1.0}});
    Events events;
    Event note{};
    note.type = Event::kNoteOnEvent;
    note.noteOn = {0, 60, 0.0f, 0.8f, 0, -1};
    events.events.push_back(note);
    Block block(128);
    block.data.inputParameterChanges = &changes;
    block.data.inputEvents = &events;
    EXPECT_EQ(adapter->process(block.data), kResultOk);
    EXPECT_TRUE(Reported("YAudioPluginVST3Adapter::setupProcessing")) << testing::PrintToString(g_reports);
    EXPECT_TRUE(Reported("YAudioPluginVST3Adapter::setActive"));
    // The values are not compared. An exception getting out of either call would fail the test by
    // itself.
    adapter->getLatencySamples();
    adapter->getTailSamples();

    // The host's own objects may fail as well.
    FailingChanges failing;
    // Now the exception comes from the host's list, when process asks for its parameter count.
    block.data.inputParameterChanges = &failing;
    EXPECT_EQ(adapter->process(block.data), kResultOk);
    EXPECT_TRUE(Reported("YAudioPluginVST3Adapter::process")) << testing::PrintToString(g_reports);
    handler.failing = true;
    adapter->SendAutomation(1, 0.5);
    EXPECT_TRUE(Reported("YAudioPluginVST3Adapter::SendAutomation"));
    // The handler threw in the middle of an edit; a suspension left standing after that would show
    // here as a count above zero.
    EXPECT_EQ(adapter->GetPlugin().GetAutomationSuspension(), 0);
    // The handler works again while the effect stays armed, so the remaining calls meet only the
    // effect's failures.
    handler.failing = false;
    Stream state;
    EXPECT_EQ(adapter->getState(&state), kResultOk);
    EXPECT_EQ(adapter->setState(&state), kResultOk);
    String128 text{};
    EXPECT_EQ(adapter->getParamStringByValue(0, 0.5, text), kResultOk);
    adapter->SendAutomation(0, 0.5);
    adapter->SendAllAutomation();
    EXPECT_EQ(adapter->setActive(0), kResultOk);
    EXPECT_EQ(adapter->terminate(), kResultOk);
}

TEST_F(VST3Failure, AFailureWhileCreatingCountsNothing)
{
    // An interface function that makes no effect: the plug-in passes audio
    // through, and the adapter still works.
    AdapterPtr adapter = MakeAdapter(SilentEffectInterface);
    ASSERT_TRUE(adapter);
    // Exact counts hold only if no earlier test left an adapter alive.
    EXPECT_EQ(YAdapterInstances::Count(), 1);
    Block block(32);
    // No setup or activation came before, and the block's change and event lists are null.
    EXPECT_EQ(adapter->process(block.data), kResultOk);
    adapter.reset();
    EXPECT_EQ(YAdapterInstances::Count(), 0);
}
} // namespace
