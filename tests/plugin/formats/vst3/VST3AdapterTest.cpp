// The VST 3 adapter in process: lifetime and count, parameters, buses,
// processing, gestures and state.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include "effect/SolvimbraParameters.h"
#include "framework/module/YModule.h"
#include "plugin/formats/vst3/YVST3Factory.h"
#include "sdk/vst3/Vst3Strings.h"
#include "tests/plugin/formats/vst3/VST3TestSupport.h"
#include "tests/support/YStringPrinting.h"

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3fakes;

namespace
{
using VST3Adapter = VST3Test;

std::string Title(const ParameterInfo& info)
{
    return Utf16ToUtf8(info.title, 128);
}

std::string ValueText(YAudioPluginVST3Adapter& adapter, ParamID id, double value)
{
    String128 text{};
    EXPECT_EQ(adapter.getParamStringByValue(id, value, text), kResultOk);
    return Utf16ToUtf8(text, 128);
}

// Two records "P0", "P1" (0..1, default 0.5) that log their changes.
void TwoRecords(ConfigurableEffect& effect)
{
    effect.MakeRecords(2);
}

// The same effect without a tail limit.
class EndlessEffect : public ConfigurableEffect
{
public:
    int32_t GetTailSize() override { return -1; }
};

intptr_t EndlessEffectInterface(void* handle, uint64_t code, YPluginRequest* request) noexcept
{
    return YPluginInterfaceEntry<EndlessEffect>("EndlessEffectInterface", handle, code, request);
}

TEST_F(VST3Adapter, TheModuleLivesWhileAnAdapterDoes)
{
    AdapterPtr first = MakeAdapter();
    AdapterPtr second = MakeAdapter();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(YAdapterInstances::Count(), 2);
    EXPECT_EQ(first->GetPlugin().GetPluginFormatName(), YString("VST3"));
    EXPECT_EQ(first->GetPlugin().GetNames().versionText, YString("8.10"));
    EXPECT_EQ(first->GetPlugin().GetVersionNumber(), 0x80A00);
    first.reset();
    second.reset();
    EXPECT_EQ(YAdapterInstances::Count(), 0);
    EXPECT_EQ(GetModuleInstance(), nullptr);
    AdapterPtr third = MakeAdapter();
    ASSERT_TRUE(third);
    EXPECT_EQ(YAdapterInstances::Count(), 1);
    EXPECT_NE(GetModuleInstance(), nullptr);
    // A second initialisation changes nothing.
    EXPECT_EQ(third->initialize(nullptr), kResultOk);
}

TEST_F(VST3Adapter, ParametersBypassAndControllers)
{
    AdapterPtr adapter = MakeAdapter();
    YAudioPlugin& plugin = adapter->GetPlugin();
    const int32 count = plugin.GetParameterCount();
    ASSERT_GT(count, 0);
    ASSERT_EQ(adapter->getParameterCount(), count + 1 + 131);
    for (int32 i = 0; i < count; ++i)
    {
        ParameterInfo info{};
        ASSERT_EQ(adapter->getParameterInfo(i, info), kResultOk);
        EXPECT_EQ(info.id, ParamID(i));
        EXPECT_EQ(Title(info), plugin.GetParameterID(i).ToStdString());
        EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate);
        EXPECT_EQ(info.stepCount, plugin.GetParameterStepCount(i));
        EXPECT_EQ(info.defaultNormalizedValue, plugin.GetParameterDefaultValue(i));
        EXPECT_EQ(Utf16Length(info.units, 128), 0);
    }
    ParameterInfo bypass{};
    ASSERT_EQ(adapter->getParameterInfo(count, bypass), kResultOk);
    EXPECT_EQ(bypass.id, 32767u);
    EXPECT_EQ(Title(bypass), "Bypass");
    EXPECT_EQ(bypass.flags, 0x10001);
    EXPECT_EQ(bypass.stepCount, 1);
    for (int32 k = 0; k < 131; ++k)
    {
        ParameterInfo info{};
        ASSERT_EQ(adapter->getParameterInfo(count + 1 + k, info), kResultOk);
        EXPECT_EQ(info.id, ParamID(10000 + k));
        EXPECT_EQ(Title(info), k < 130 ? "Controller " + std::to_string(k + 1) : std::string("Program change"));
        EXPECT_EQ(info.flags, 0);
    }

    // The bypass text follows the value asked, not the state.
    EXPECT_EQ(ValueText(*adapter, 32767, 1.0), "On");
    EXPECT_EQ(ValueText(*adapter, 32767, 0.2), "Off");
    EXPECT_EQ(ValueText(*adapter, 10005, 0.7), "");
    EXPECT_EQ(ValueText(*adapter, 0, 0.5), plugin.GetParameterValueNameFrom01(0, 0.5).ToStdString());
    EXPECT_EQ(adapter->getParamNormalized(10005), 0.0);
    EXPECT_EQ(adapter->getParamNormalized(32767), 0.0);
    EXPECT_EQ(adapter->getParamNormalized(1), plugin.GetParameter(1));
    char16_t text[] = u"whatever";
    ParamValue value = 9.0;
    EXPECT_EQ(adapter->getParamValueByString(10003, text, value), kResultOk);
    EXPECT_EQ(value, 0.0);

    ParamID id = 0;
    EXPECT_EQ(adapter->getMidiControllerAssignment(0, 3, 7, id), kResultTrue);
    EXPECT_EQ(id, 10007u);
    EXPECT_EQ(adapter->getMidiControllerAssignment(1, 15, 129, id), kResultTrue);
    EXPECT_EQ(id, 10129u);
    // The SDK's numbers past pitch bend (program change, poly pressure, ...)
    // are mapped too; a negative number is no controller.
    for (const int16 controller : {130, 131, 132, 32767})
    {
        EXPECT_EQ(adapter->getMidiControllerAssignment(0, 0, controller, id), kResultTrue) << controller;
        EXPECT_EQ(id, ParamID(10000 + controller));
    }
    id = 5;
    EXPECT_EQ(adapter->getMidiControllerAssignment(0, 0, -1, id), kResultFalse);
    EXPECT_EQ(id, 5u);
}

// FNV-1a over the bytes of every description a host reads, in its order.
uint64_t ParameterInfoFingerprint(YAudioPluginVST3Adapter& adapter)
{
    uint64_t value = 14695981039346656037ull;
    auto add = [&value](const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            value ^= bytes[i];
            value *= 1099511628211ull;
        }
    };
    for (int32 i = 0; i < adapter.getParameterCount(); ++i)
    {
        ParameterInfo info{};
        EXPECT_EQ(adapter.getParameterInfo(i, info), kResultOk);
        add(&info.id, sizeof info.id);
        add(info.title, sizeof info.title);
        add(info.shortTitle, sizeof info.shortTitle);
        add(info.units, sizeof info.units);
        add(&info.stepCount, sizeof info.stepCount);
        add(&info.defaultNormalizedValue, sizeof info.defaultNormalizedValue);
        add(&info.unitId, sizeof info.unitId);
        add(&info.flags, sizeof info.flags);
    }
    return value;
}

// The product's parameters as a host sees them, every field of every one,
// as recorded once: how the adapter keeps them must not show.
TEST_F(VST3Adapter, TheProductsParameterDescriptionsStayAsRecorded)
{
    AdapterPtr adapter = MakeAdapter();
    EXPECT_EQ(adapter->getParameterCount(), 1028);
    EXPECT_EQ(ParameterInfoFingerprint(*adapter), 48890210606894650ull);
}

// A new instance holds every default it reports, to the bit: switches read 0
// or 1, integers and enumerations declare their steps.
TEST_F(VST3Adapter, DefaultsAreWhatANewInstanceHolds)
{
    AdapterPtr adapter = MakeAdapter();
    YAudioPlugin& plugin = adapter->GetPlugin();
    const int32 count = plugin.GetParameterCount();
    int32 switches = 0;
    for (int32 i = 0; i < count; ++i)
    {
        ParameterInfo info{};
        ASSERT_EQ(adapter->getParameterInfo(i, info), kResultOk);
        EXPECT_EQ(info.defaultNormalizedValue, adapter->getParamNormalized(ParamID(i))) << Title(info);
        if (plugin.GetParameterType(i) == YPluginParameterType::Bool)
        {
            ++switches;
            EXPECT_EQ(info.stepCount, 1) << Title(info);
            EXPECT_TRUE(info.defaultNormalizedValue == 0.0 || info.defaultNormalizedValue == 1.0) << Title(info);
        }
    }
    EXPECT_GT(switches, 100);
    const auto stepsOf = [&](const char* title)
    {
        for (int32 i = 0; i < count; ++i)
        {
            ParameterInfo info{};
            adapter->getParameterInfo(i, info);
            if (Title(info) == title)
                return info.stepCount;
        }
        ADD_FAILURE() << title;
        return -1;
    };
    EXPECT_EQ(stepsOf("Spectral generator - Bands"), 98);                 // 2 .. 100
    EXPECT_EQ(stepsOf("LFO 1 - Pitch - Shift octaves"), 20);              // -10 .. 10
    EXPECT_EQ(stepsOf("LFO 1 - Shape 1 - Step sequencer - Shape 1"), 36); // 37 step shapes
    EXPECT_EQ(stepsOf("Spectral generator - Spread"), 0);
}

// A value the host gives the controller is the controller's until the
// plug-in's own value changes; the plug-in learns it only through process.
// In this single-component plug-in the controller's value is the plug-in's:
// a value the host sets applies at once, with or without audio, and the
// controller answers with the host's value until the plug-in's own changes.
TEST_F(VST3Adapter, TheControllerKeepsTheHostsValue)
{
    AdapterPtr adapter = MakeAdapter();
    YAudioPlugin& plugin = adapter->GetPlugin();
    EXPECT_EQ(adapter->setParamNormalized(1, 0.8), kResultTrue);
    EXPECT_EQ(adapter->getParamNormalized(1), 0.8);
    EXPECT_NEAR(plugin.GetParameter(1), 0.8, 1e-12);
    EXPECT_EQ(adapter->setParamNormalized(32767, 1.0), kResultTrue);
    EXPECT_EQ(adapter->getParamNormalized(32767), 1.0);
    EXPECT_TRUE(plugin.IsBypassed());
    EXPECT_EQ(adapter->setParamNormalized(32767, 0.0), kResultTrue);
    EXPECT_FALSE(plugin.IsBypassed());
    EXPECT_EQ(adapter->setParamNormalized(10007, 0.25), kResultTrue);
    EXPECT_EQ(adapter->getParamNormalized(10007), 0.25);
    EXPECT_EQ(adapter->setParamNormalized(2, 1.5), kResultTrue);
    EXPECT_EQ(adapter->getParamNormalized(2), 1.0);
    EXPECT_EQ(adapter->setParamNormalized(2, std::nan("")), kResultFalse);
    EXPECT_EQ(adapter->getParamNormalized(2), 1.0);
    EXPECT_EQ(adapter->setParamNormalized(9999, 0.5), kResultFalse);

    // The processor receives the change; from then on the plug-in answers.
    Block block(64);
    Changes changes;
    changes.Add(1, {{0, 0.8}});
    changes.Add(32767, {{0, 1.0}});
    block.data.inputParameterChanges = &changes;
    ASSERT_EQ(adapter->process(block.data), kResultOk);
    EXPECT_EQ(adapter->getParamNormalized(1), plugin.GetParameter(1));
    EXPECT_NEAR(plugin.GetParameter(1), 0.8, 1e-12);
    EXPECT_TRUE(plugin.IsBypassed());
    EXPECT_EQ(adapter->getParamNormalized(32767), 1.0);

    // A change of the plug-in's own, and a loaded state, take over too.
    EXPECT_EQ(adapter->setParamNormalized(0, 0.1), kResultTrue);
    plugin.SetParameter(0, false, 0.9);
    plugin.SendAutomation(0, 0.9);
    EXPECT_EQ(adapter->getParamNormalized(0), plugin.GetParameter(0));
    EXPECT_EQ(adapter->setParamNormalized(2, 0.0), kResultTrue);
    Stream saved;
    ASSERT_EQ(adapter->getState(&saved), kResultOk);
    ASSERT_EQ(adapter->setState(&saved), kResultOk);
    EXPECT_EQ(adapter->getParamNormalized(2), plugin.GetParameter(2));
}

TEST_F(VST3Adapter, BusesSetUpAndArrangements)
{
    AdapterPtr adapter = MakeAdapter();
    const struct
    {
        MediaType type;
        BusDirection direction;
        int32 index;
        const char* name;
        BusType busType;
        uint32 flags;
        int32 channels;
    } buses[] = {
        {kAudio, kInput, 0, "Stereo In", kMain, BusInfo::kDefaultActive, 2},
        {kAudio, kInput, 1, "Sidechain", kAux, 0, 2},
        {kAudio, kOutput, 0, "Stereo Out", kMain, BusInfo::kDefaultActive, 2},
        {kEvent, kInput, 0, "Midi In", kMain, BusInfo::kDefaultActive, 16},
    };
    EXPECT_EQ(adapter->getBusCount(kAudio, kInput), 2);
    EXPECT_EQ(adapter->getBusCount(kAudio, kOutput), 1);
    EXPECT_EQ(adapter->getBusCount(kEvent, kInput), 1);
    EXPECT_EQ(adapter->getBusCount(2, kInput), 0);
    for (const auto& bus : buses)
    {
        BusInfo info{};
        ASSERT_EQ(adapter->getBusInfo(bus.type, bus.direction, bus.index, info), kResultOk) << bus.name;
        EXPECT_EQ(Utf16ToUtf8(info.name, 128), bus.name);
        EXPECT_EQ(info.busType, bus.busType);
        EXPECT_EQ(info.flags, bus.flags);
        EXPECT_EQ(info.channelCount, bus.channels);
        EXPECT_EQ(info.mediaType, bus.type);
        EXPECT_EQ(info.direction, bus.direction);
    }
    BusInfo none{};
    EXPECT_EQ(adapter->getBusInfo(kAudio, kOutput, 1, none), kResultFalse);
    EXPECT_EQ(adapter->activateBus(kAudio, kInput, 1, 1), kResultOk);
    EXPECT_EQ(adapter->activateBus(kAudio, kInput, 2, 1), kResultFalse);

    EXPECT_EQ(adapter->canProcessSampleSize(kSample32), kResultOk);
    EXPECT_EQ(adapter->canProcessSampleSize(kSample64), kResultFalse);
    ProcessSetup wide{kRealtime, kSample64, 512, 48000.0};
    EXPECT_EQ(adapter->setupProcessing(wide), kResultFalse);
    EXPECT_EQ(adapter->GetPlugin().GetHostSampleRate(), 44100.0);
    ProcessSetup slow{kRealtime, kSample32, 512, 100.0};
    EXPECT_EQ(adapter->setupProcessing(slow), kResultOk);
    EXPECT_EQ(adapter->GetPlugin().GetHostSampleRate(), 44100.0);
    ProcessSetup setup{kOffline, kSample32, 512, 47999.6};
    EXPECT_EQ(adapter->setupProcessing(setup), kResultOk);
    EXPECT_EQ(adapter->GetPlugin().GetHostSampleRate(), 48000.0);
    EXPECT_EQ(adapter->GetPlugin().GetMaximumBlockSize(), 512);

    // More channels than a bus has: refused, and the buses stay.
    SpeakerArrangement stereo = SpeakerArr::kStereo, surround = SpeakerArr::k51, mono = SpeakerArr::kMono;
    EXPECT_EQ(adapter->setBusArrangements(&stereo, 1, &surround, 1), kResultFalse);
    SpeakerArrangement arrangement = 0;
    ASSERT_EQ(adapter->getBusArrangement(kOutput, 0, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::kStereo);
    EXPECT_EQ(adapter->setBusArrangements(&stereo, 1, &stereo, 1), kResultOk);
    SpeakerArrangement monoPair[] = {mono, mono};
    EXPECT_EQ(adapter->setBusArrangements(monoPair, 2, &mono, 1), kResultOk);
    ASSERT_EQ(adapter->getBusArrangement(kInput, 1, arrangement), kResultOk);
    EXPECT_EQ(arrangement, SpeakerArr::kMono);
    EXPECT_EQ(adapter->GetPlugin().GetHostInputChannels(), 1);
    EXPECT_EQ(adapter->getBusArrangement(kInput, 2, arrangement), kResultFalse);
}

TEST_F(VST3Adapter, AQueueAppliesOnlyItsLastPointAndBypassFollowsHalf)
{
    ConfigurableEffect::Configure = TwoRecords;
    AdapterPtr adapter = MakeAdapter(ConfigurableEffectInterface);
    ASSERT_TRUE(adapter);
    ConfigurableEffect& effect = *ConfigurableEffect::last;
    ASSERT_EQ(adapter->setActive(1), kResultOk);
    effect.changes.clear();

    Changes changes;
    changes.Add(1, {{0, 0.1}, {10, 0.2}, {20, 0.8}});
    Block block(64);
    block.data.inputParameterChanges = &changes;
    EXPECT_EQ(adapter->process(block.data), kResultOk);
    EXPECT_EQ(effect.changes, std::vector<int32_t>{1});
    EXPECT_DOUBLE_EQ(adapter->getParamNormalized(1), 0.8);

    // No samples: nothing is read.
    Changes ignored;
    ignored.Add(1, {{0, 0.3}});
    Block empty(0);
    empty.data.inputParameterChanges = &ignored;
    EXPECT_EQ(adapter->process(empty.data), kResultOk);
    EXPECT_DOUBLE_EQ(adapter->getParamNormalized(1), 0.8);

    for (const auto& [value, bypassed] : {std::pair{0.5, false}, {0.500001, true}, {0.2, false}})
    {
        Changes bypass;
        bypass.Add(32767, {{0, value}});
        Block b(16);
        b.data.inputParameterChanges = &bypass;
        adapter->process(b.data);
        EXPECT_EQ(adapter->GetPlugin().IsBypassed(), bypassed) << value;
        EXPECT_EQ(adapter->getParamNormalized(32767), bypassed ? 1.0 : 0.0);
    }
}

TEST_F(VST3Adapter, ChangesHeldByABusySetUpOutlastAFloodOfUnknownIdentifiers)
{
    ConfigurableEffect::Configure = TwoRecords;
    AdapterPtr adapter = MakeAdapter(ConfigurableEffectInterface);
    ASSERT_TRUE(adapter);
    ConfigurableEffect& effect = *ConfigurableEffect::last;
    ASSERT_EQ(adapter->setActive(1), kResultOk);
    effect.changes.clear();

    // Identifiers that move nothing come first, more than there are that do.
    Changes changes;
    for (ParamID id = 100; id < 4100; ++id)
        changes.Add(id, {{0, 0.25}});
    changes.Add(1, {{0, 0.8}});
    std::atomic<bool> held{false}, release{false};
    std::thread setup(
        [&]
        {
            adapter->GetPlugin().GetSetupLock().Lock(YSynchronizer::kWaitForever);
            held = true;
            while (!release)
                std::this_thread::yield();
            adapter->GetPlugin().GetSetupLock().Unlock();
        });
    while (!held)
        std::this_thread::yield();
    Block busy(64);
    busy.data.inputParameterChanges = &changes;
    adapter->process(busy.data);
    release = true;
    setup.join();
    EXPECT_TRUE(effect.changes.empty());

    Block next(16);
    adapter->process(next.data);
    EXPECT_EQ(effect.changes, std::vector<int32_t>{1});
    EXPECT_DOUBLE_EQ(adapter->getParamNormalized(1), 0.8);
}

TEST_F(VST3Adapter, ProcessingTreatsTheHostsBuffersWithCare)
{
    AdapterPtr adapter = MakeAdapter();
    ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
    ASSERT_EQ(adapter->setupProcessing(setup), kResultOk);
    ASSERT_EQ(adapter->setActive(1), kResultOk);
    Block block(256);
    ASSERT_EQ(adapter->process(block.data), kResultOk);
    for (float sample : block.outLeft)
        ASSERT_TRUE(std::isfinite(sample));
    // Null channel arrays and missing buses are survived.
    Block nulls(64);
    nulls.inBus.channelBuffers32 = nullptr;
    nulls.outBus.numChannels = 0;
    EXPECT_EQ(adapter->process(nulls.data), kResultOk);
    Block none(64);
    none.data.numInputs = 0;
    none.data.inputs = nullptr;
    EXPECT_EQ(adapter->process(none.data), kResultOk);
    EXPECT_EQ(adapter->getTailSamples(), uint32(adapter->GetPlugin().GetTailSamples()));
    EXPECT_EQ(adapter->getLatencySamples(), uint32(adapter->GetPlugin().GetLatencySamples()));
}

// Generated notes reach the host's output list with the block, in order and
// as their conversion gives them; other messages never become events.
TEST_F(VST3Adapter, GeneratedNotesReachTheOutputEvents)
{
    AdapterPtr adapter = MakeAdapter();
    ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
    ASSERT_EQ(adapter->setupProcessing(setup), kResultOk);
    ASSERT_EQ(adapter->setActive(1), kResultOk);
    const YMIDIMessage on{0x91, 60, 100, 0};
    const YMIDIMessage off{0x81, 60, 0, 0};
    adapter->GenerateMIDIEvent(3, on);
    adapter->GenerateMIDIEvent(4, {0xB0, 7, 100, 0});
    adapter->GenerateMIDIEvent(9, off);
    Block block(64);
    Events output;
    block.data.outputEvents = &output;
    ASSERT_EQ(adapter->process(block.data), kResultOk);
    ASSERT_EQ(output.events.size(), 2u);
    const Event& first = output.events[0];
    EXPECT_EQ(first.type, Event::kNoteOnEvent);
    EXPECT_EQ(first.sampleOffset, 3);
    EXPECT_EQ(first.busIndex, 0);
    EXPECT_EQ(first.noteOn.channel, 1);
    EXPECT_EQ(first.noteOn.pitch, 60);
    EXPECT_FLOAT_EQ(first.noteOn.velocity, 100.0f / 127.0f);
    const Event& second = output.events[1];
    EXPECT_EQ(second.type, Event::kNoteOffEvent);
    EXPECT_EQ(second.sampleOffset, 9);
    EXPECT_EQ(second.noteOff.channel, 1);
    EXPECT_EQ(second.noteOff.pitch, 60);
    output.events.clear();
    ASSERT_EQ(adapter->process(block.data), kResultOk);
    EXPECT_TRUE(output.events.empty()) << "each note is delivered once";
}

TEST_F(VST3Adapter, AnEndlessTailIsAllOnes)
{
    ConfigurableEffect::Configure = TwoRecords;
    AdapterPtr adapter = MakeAdapter(EndlessEffectInterface);
    ASSERT_TRUE(adapter);
    ASSERT_EQ(adapter->GetPlugin().GetTailSamples(), -1);
    EXPECT_EQ(adapter->getTailSamples(), 0xFFFFFFFFu);
}

TEST_F(VST3Adapter, OneGesturePerParameterUntilASecondPasses)
{
    AdapterPtr adapter = MakeAdapter();
    Handler handler;
    // Without a handler nothing is sent.
    adapter->SendAutomation(0, 0.25);
    EXPECT_EQ(adapter->GetOpenGestureCount(), 0);
    ASSERT_EQ(adapter->setComponentHandler(&handler), kResultOk);
    const int32 count = adapter->GetPlugin().GetParameterCount();
    adapter->SendAutomation(count, 0.5);
    EXPECT_TRUE(handler.log.empty());
    adapter->SendAutomation(2, 0.25);
    adapter->SendAutomation(2, 0.5);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"begin 2", "perform 2 0.250000", "perform 2 0.500000"}));
    EXPECT_EQ(adapter->GetOpenGestureCount(), 1);
    EXPECT_EQ(adapter->GetPlugin().GetAutomationSuspension(), 0);

    // A second of audio (44100 samples) ends it in the block that reaches
    // it; the host hears of the end on its UI thread, at the controller's
    // next call, never from the audio thread.
    handler.log.clear();
    Block block(22050);
    adapter->process(block.data);
    EXPECT_TRUE(handler.log.empty());
    adapter->process(block.data);
    EXPECT_TRUE(handler.log.empty());
    EXPECT_EQ(adapter->GetOpenGestureCount(), 0);
    (void)adapter->getParamNormalized(0);
    EXPECT_EQ(handler.log, std::vector<std::string>{"end 2"});

    // Everything at once tells the host only of the values it does not have
    // (here the panorama, changed quietly), each in a gesture of its own, and ends every
    // gesture (1's too); a second time, nothing.
    adapter->SendAllAutomation();
    adapter->SendAutomation(1, adapter->GetPlugin().GetParameter(1));
    const int32_t panorama = SolvimbraParameter::Panorama;
    ASSERT_NE(adapter->GetPlugin().GetParameter(panorama), 0.75);
    adapter->GetPlugin().SetParameter(panorama, true, 0.75);
    ASSERT_EQ(adapter->GetPlugin().GetParameter(panorama), 0.75);
    handler.log.clear();
    adapter->SendAllAutomation();
    EXPECT_EQ(handler.log, (std::vector<std::string>{"begin 2", "perform 2 0.750000", "end 2", "end 1"}));
    EXPECT_EQ(adapter->GetOpenGestureCount(), 0);
    handler.log.clear();
    adapter->SendAllAutomation();
    EXPECT_TRUE(handler.log.empty());
    // Within a gesture the host hears each value once.
    adapter->SendAutomation(2, 0.5);
    adapter->SendAutomation(2, 0.5);
    adapter->SendAutomation(2, 0.25);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"begin 2", "perform 2 0.500000", "perform 2 0.250000"}));
    adapter->EndAllAutomationGestures();
    handler.log.clear();
    handler.log.clear();
    adapter->GetPlugin().SetBypass(true);
    adapter->SendBypassAutomation();
    EXPECT_EQ(handler.log, std::vector<std::string>{"perform 32767 1.000000"});

    // Latency reports ask for a restart, except while activating.
    handler.log.clear();
    adapter->ReportLatency();
    EXPECT_EQ(handler.log, std::vector<std::string>{"restart 8"});
    EXPECT_FALSE(adapter->ChangeEditorSize({400, 300}));
    adapter->setComponentHandler(nullptr);
}

// A value the host sets and saves without audio comes back from the state
// (the host sets the gain, saves, restores in a new instance).
TEST_F(VST3Adapter, AHostValueWithoutAudioIsInTheSavedState)
{
    AdapterPtr adapter = MakeAdapter();
    const ParamID gain = SolvimbraParameter::Gain;
    ASSERT_EQ(adapter->setParamNormalized(gain, 0.9), kResultTrue);
    Stream saved;
    ASSERT_EQ(adapter->getState(&saved), kResultOk);
    AdapterPtr restored = MakeAdapter();
    ASSERT_EQ(restored->setState(&saved), kResultOk);
    EXPECT_NEAR(restored->getParamNormalized(gain), 0.9, 1e-6);
    EXPECT_NEAR(restored->GetPlugin().GetParameter(int32_t(gain)), 0.9, 1e-6);
}

// Each save holds the values of its moment, an unchanged one the same bytes
// as the save before, and a load's values replace those the host had set.
TEST_F(VST3Adapter, EachSaveHoldsItsMomentsValuesAndALoadReplacesTheHostsOwn)
{
    AdapterPtr adapter = MakeAdapter();
    const ParamID gain = SolvimbraParameter::Gain;
    const double before = adapter->getParamNormalized(gain);
    Stream first;
    ASSERT_EQ(adapter->getState(&first), kResultOk);
    ASSERT_EQ(adapter->setParamNormalized(gain, 0.9), kResultTrue);
    Stream second;
    ASSERT_EQ(adapter->getState(&second), kResultOk);
    EXPECT_NE(second.bytes, first.bytes);
    Stream third;
    ASSERT_EQ(adapter->getState(&third), kResultOk);
    EXPECT_EQ(third.bytes, second.bytes);

    ASSERT_EQ(adapter->setState(&first), kResultOk);
    EXPECT_EQ(adapter->getParamNormalized(gain), before);
    Stream fourth;
    ASSERT_EQ(adapter->getState(&fourth), kResultOk);
    EXPECT_EQ(fourth.bytes, first.bytes);
    ASSERT_EQ(adapter->setState(&second), kResultOk);
    EXPECT_NEAR(adapter->getParamNormalized(gain), 0.9, 1e-6);
}

// Only the host's copy of the plug-in's own report of a parameter is
// dropped; any other value applies, even while another report is being made.
TEST_F(VST3Adapter, OnlyTheEchoOfTheOwnReportIsDropped)
{
    Handler handler; // outlives the adapter, which holds it
    AdapterPtr adapter = MakeAdapter();
    ASSERT_EQ(adapter->setComponentHandler(&handler), kResultOk);
    YAudioPlugin& plugin = adapter->GetPlugin();
    plugin.SetParameter(SolvimbraParameter::Widening, false, 0.1);
    const double moved = plugin.GetParameter(SolvimbraParameter::Widening);
    adapter->SendAutomation(SolvimbraParameter::Widening, 0.25); // the value moved on since
    plugin.SuspendAutomation();                                  // as while another thread reports
    Block block(64);
    Changes echo;
    echo.Add(SolvimbraParameter::Widening, {{0, 0.25}});
    echo.Add(SolvimbraParameter::Panorama, {{0, 0.7}});
    block.data.inputParameterChanges = &echo;
    ASSERT_EQ(adapter->process(block.data), kResultOk);
    EXPECT_EQ(plugin.GetParameter(SolvimbraParameter::Widening), moved);
    EXPECT_NEAR(plugin.GetParameter(SolvimbraParameter::Panorama), 0.7, 1e-6);
    Changes other;
    other.Add(SolvimbraParameter::Widening, {{0, 0.6}});
    block.data.inputParameterChanges = &other;
    ASSERT_EQ(adapter->process(block.data), kResultOk);
    EXPECT_NEAR(plugin.GetParameter(SolvimbraParameter::Widening), 0.6, 1e-6);
    plugin.ResumeAutomation();
}

// Without audio a gesture still ends: when the editor's edit is over, when
// the editor closes and when processing stops.
TEST_F(VST3Adapter, GesturesEndWithoutAudio)
{
    Handler handler; // outlives the adapter, which holds it
    AdapterPtr adapter = MakeAdapter();
    ASSERT_EQ(adapter->setComponentHandler(&handler), kResultOk);
    YAudioPlugin& plugin = adapter->GetPlugin();
    plugin.SendAutomation(2, 0.25);
    plugin.EndEditorAutomation(2);
    plugin.EndEditorAutomation(2); // nothing open
    EXPECT_EQ(handler.log, (std::vector<std::string>{"begin 2", "perform 2 0.250000", "end 2"}));
    handler.log.clear();
    plugin.SendAutomation(3, 0.5);
    plugin.SendAutomation(4, 0.5);
    plugin.SetEditorActive(false);
    EXPECT_EQ(handler.log, (std::vector<std::string>{"begin 3", "perform 3 0.500000", "begin 4", "perform 4 0.500000",
                                                     "end 3", "end 4"}));
    handler.log.clear();
    plugin.SendAutomation(5, 0.5);
    adapter->setProcessing(0);
    (void)adapter->getParamNormalized(0); // the host's UI thread hears it
    EXPECT_EQ(handler.log, (std::vector<std::string>{"begin 5", "perform 5 0.500000", "end 5"}));
    EXPECT_EQ(adapter->GetOpenGestureCount(), 0);
}

// A change that comes after the count closed a gesture but before its end
// reached the host takes the gesture up again: no second begin, the stale
// end is not sent, and the one end comes a second after the last change.
TEST_F(VST3Adapter, AChangeBeforeTheEndIsDeliveredKeepsTheGestureOpen)
{
    AdapterPtr adapter = MakeAdapter();
    Handler handler;
    ASSERT_EQ(adapter->setComponentHandler(&handler), kResultOk);
    adapter->SendAutomation(2, 0.25);
    Block second(44100);
    adapter->process(second.data); // closes it; the end waits for the UI thread
    EXPECT_EQ(adapter->GetOpenGestureCount(), 0);
    adapter->SendAutomation(2, 0.5);
    EXPECT_EQ(adapter->GetOpenGestureCount(), 1);
    (void)adapter->getParamNormalized(0); // delivers the stale end
    EXPECT_EQ(handler.log, (std::vector<std::string>{"begin 2", "perform 2 0.250000", "perform 2 0.500000"}));

    adapter->process(second.data);
    (void)adapter->getParamNormalized(0);
    EXPECT_EQ(handler.log.back(), "end 2");
    EXPECT_EQ(std::count(handler.log.begin(), handler.log.end(), "end 2"), 1);
    EXPECT_EQ(adapter->GetOpenGestureCount(), 0);
    adapter->setComponentHandler(nullptr);
}

TEST_F(VST3Adapter, StateRoundTripsAndBadStateIsRefused)
{
    AdapterPtr adapter = MakeAdapter();
    Stream saved;
    ASSERT_EQ(adapter->getState(&saved), kResultOk);
    ASSERT_FALSE(saved.bytes.empty());
    EXPECT_EQ(saved.bytes[0], 0x78);

    AdapterPtr other = MakeAdapter();
    EXPECT_EQ(other->setState(&saved), kResultOk);
    Stream again;
    ASSERT_EQ(other->getState(&again), kResultOk);
    EXPECT_EQ(again.bytes, saved.bytes);
    // The controller's state calls are the same routine.
    saved.position = 0;
    EXPECT_EQ(static_cast<IEditController*>(other.get())->setState(&saved), kResultOk);

    Stream empty;
    EXPECT_EQ(other->setState(&empty), kResultOk);
    Stream garbage;
    garbage.bytes = {'n', 'o', 'p', 'e'};
    EXPECT_EQ(other->setState(&garbage), kResultFalse);
    Stream refusing;
    refusing.refuseWrites = true;
    EXPECT_EQ(other->getState(&refusing), kResultFalse);
    EXPECT_EQ(other->getState(nullptr), kInvalidArgument);
    EXPECT_EQ(other->setState(nullptr), kInvalidArgument);
}

TEST_F(VST3Adapter, TheFactoryOffersTheOneClass)
{
    IPluginFactory* factory = GetSolvimbraPluginFactory();
    ASSERT_NE(factory, nullptr);
    IPluginFactory* again = GetSolvimbraPluginFactory();
    EXPECT_EQ(again, factory);
    again->release();
    PFactoryInfo info{};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "TarovineStudios");
    EXPECT_EQ(info.flags, 16);
    ASSERT_EQ(factory->countClasses(), 1);
    IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ(factory->queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&factory2)), kResultOk);
    PClassInfo2 effect{};
    ASSERT_EQ(factory2->getClassInfo2(0, &effect), kResultOk);
    factory2->release();
    EXPECT_EQ(std::string(effect.cid, 16), "TarovineVbraVbra");
    EXPECT_EQ(effect.cardinality, 0x7FFFFFFF);
    EXPECT_STREQ(effect.category, "Audio Module Class");
    EXPECT_STREQ(effect.name, "Solvimbra");
    EXPECT_STREQ(effect.subCategories, "Fx|Stereo");
    EXPECT_STREQ(effect.vendor, "TarovineStudios");
    EXPECT_STREQ(effect.version, "8.10");
    EXPECT_STREQ(effect.sdkVersion, "VST 3.5.2");

    IComponent* component = nullptr;
    ASSERT_EQ(factory->createInstance(effect.cid, IComponent::iid, reinterpret_cast<void**>(&component)), kResultOk);
    EXPECT_EQ(YAdapterInstances::Count(), 1);
    IConnectionPoint* connection = nullptr;
    EXPECT_EQ(component->queryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(&connection)), kNoInterface);
    IEditController* controller = nullptr;
    ASSERT_EQ(component->queryInterface(IEditController::iid, reinterpret_cast<void**>(&controller)), kResultOk);
    controller->release();
    component->release();
    EXPECT_EQ(YAdapterInstances::Count(), 0);
    factory->release();
}
} // namespace
