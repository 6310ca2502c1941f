// The product's VST 3 and VST 2 entries driven the way real hosts drive them,
// everything at once for a bounded time: an audio thread runs blocks back to
// back with automation, MIDI notes, a mapped controller and program changes
// (and, in VST 2, setParameter between blocks); a host thread saves and loads
// the state; the GUI thread (this test's) keeps the editor open on the
// headless window system and drags, clicks, types, ticks its timers,
// resizes it, closes and reopens it, saves and loads the state and sets
// values as a host's controller does. tools/test.sh runs this program under
// ThreadSanitizer as well, and the sanitizer suite runs it under
// AddressSanitizer. At the end every gesture the host saw is balanced, and
// in the product build the audio thread allocated nothing, never waited for
// a lock and never called the host's edit callbacks. YTEST_TRAFFIC_SECONDS
// sets the time of each run (default 1.5).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/window/YWindowSystemHeadless.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "plugin/editors/YPluginEditorSideImpl.h"
#include "plugin/editors/YPluginParameters.h"
#include "plugin/editors/YStandardEditorContents.h"
#include "plugin/formats/vst2/YAudioPluginVSTAdapter.h"
#include "plugin/formats/vst3/YAudioPluginVST3Adapter.h"
#include "plugin/formats/vst3/YVST3Conversions.h"
#include "sdk/vst3/IPlugView.h"
#include "tests/plugin/formats/shared/EditorFormatTestSupport.h"
#include "tests/plugin/formats/vst3/VST3Fakes.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"
#include "tests/support/LockWatch.h"

namespace
{
constexpr int32_t kBlock = 256;
constexpr double kRate = 48000.0;
constexpr uintptr_t kHostWindow = 0x4c00001;
constexpr int32_t kMappedController = 20;
const int32_t kKnobs[] = {SolvimbraParameter::Gain, SolvimbraParameter::Widening, SolvimbraParameter::Panorama};

std::chrono::steady_clock::duration TrafficTime()
{
    double seconds = 1.5;
    if (const char* text = std::getenv("YTEST_TRAFFIC_SECONDS"))
        seconds = std::clamp(std::atof(text), 0.1, 3600.0);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// What the host's edit callbacks saw: every begin of a parameter matched by
// one end before the next begin, and none of them on the audio thread.
class GestureLedger
{
public:
    void SetAudioThread(std::thread::id id) { audioThread_ = id; }

    bool OnAudioThread() noexcept
    {
        if (std::this_thread::get_id() != audioThread_)
            return false;
        audioThreadCalls_.fetch_add(1, std::memory_order_relaxed);
        return true;
    }
    void Begin(uint32_t id)
    {
        if (OnAudioThread())
            return;
        std::lock_guard<std::mutex> guard(mutex_);
        if (open_[id]++ != 0)
            ++faults_;
    }
    void Perform(uint32_t)
    {
        if (OnAudioThread())
            return;
        std::lock_guard<std::mutex> guard(mutex_);
        ++performs_;
    }
    void End(uint32_t id)
    {
        if (OnAudioThread())
            return;
        std::lock_guard<std::mutex> guard(mutex_);
        if (--open_[id] != 0)
            ++faults_;
    }

    int64_t GetAudioThreadCalls() const noexcept { return audioThreadCalls_.load(); }
    int64_t GetFaults()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return faults_;
    }
    int64_t GetPerforms()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        return performs_;
    }
    // The parameters whose gestures are still open.
    std::vector<uint32_t> GetOpen()
    {
        std::lock_guard<std::mutex> guard(mutex_);
        std::vector<uint32_t> open;
        for (const auto& [id, count] : open_)
            if (count != 0)
                open.push_back(id);
        return open;
    }

private:
    std::thread::id audioThread_;
    std::atomic<int64_t> audioThreadCalls_{0};
    std::mutex mutex_;
    std::map<uint32_t, int> open_;
    int64_t faults_ = 0;
    int64_t performs_ = 0;
};

// A program change a host sends now and then: at most one each 50 ms, however
// fast the blocks come (each switches the A-H slot on the main thread).
class ProgramChangeClock
{
public:
    bool Due()
    {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(50))
            return false;
        last_ = now;
        return true;
    }

private:
    std::chrono::steady_clock::time_point last_{};
};

// The audio thread's record: counted only around the plug-in's entries.
struct AudioRecord
{
    std::atomic<int64_t> blocks{0};
    std::atomic<int64_t> allocations{0};
    std::atomic<int64_t> lockWaits{0};

    template <class Entry>
    void Count(Entry&& entry)
    {
        AllocationCounter allocationCounter;
        LockCounter lockCounter;
        entry();
        allocations += allocationCounter.GetCount();
        lockWaits += lockCounter.GetWaitCount();
    }
};

class HostTraffic : public EditorFormatTest
{
protected:
    // A controller of the mapping list moves the gain, and MIDI program
    // changes switch the A-H slots.
    static void MapController(YTarovineStudiosAudioEffectPlugin& plugin)
    {
        YMIDIControllerItem& item = plugin.GetControllerItem(0);
        item.enabled.SetBoolValue(1);
        item.controller = kMappedController;
        item.targetIndex = SolvimbraParameter::Gain;
        plugin.SetControllersEnabled(true);
    }

    static YWindowSystemHeadless& System()
    {
        return *dynamic_cast<YWindowSystemHeadless*>(YControl::GetWindowSystem());
    }

    // One thing a user does in the open editor of the plug-in.
    static void ActInEditor(YAudioPlugin& plugin, std::mt19937& random)
    {
        auto* editor = dynamic_cast<YAudioPluginEditor*>(plugin.GetEditor());
        if (!editor || !plugin.IsEditorActive())
            return;
        YControl& root = editor->GetRoot();
        YWindowSystemHeadless& system = System();
        YPluginParameters* panel = editor->GetStandardContents()->GetParameterPanel();
        YControl* knob = panel ? panel->FindControl(kKnobs[random() % std::size(kKnobs)]) : nullptr;
        switch (random() % 4)
        {
        case 0: // a drag on a knob
            if (knob)
            {
                const YPoint origin = knob->GetWindowOrigin();
                const int32_t half = knob->GetSize().height / 2;
                const YPoint dial{origin.x + half, origin.y + half};
                const int32_t step = random() % 2 ? 1 : -1;
                system.InjectMouse(root, YMessageKind::LeftDown, dial);
                for (int i = 1; i <= 6; ++i)
                    system.InjectMouse(root, YMessageKind::MouseMove, YPoint{dial.x, dial.y - step * i},
                                       YModifier::LeftButton);
                system.InjectMouse(root, YMessageKind::LeftUp, YPoint{dial.x, dial.y - step * 6});
            }
            break;
        case 1: // a click somewhere
        {
            const YPoint point{int32_t(random() % uint32_t(std::max(root.GetSize().width, 1))),
                               int32_t(random() % uint32_t(std::max(root.GetSize().height, 1)))};
            system.InjectMouse(root, YMessageKind::LeftDown, point);
            system.InjectMouse(root, YMessageKind::LeftUp, point);
            break;
        }
        case 2: // keys for whatever has the focus
            system.InjectKey(root, YMessageKind::KeyDown, 'A');
            system.InjectKey(root, YMessageKind::Character, '1', u'1');
            system.InjectKey(root, YMessageKind::KeyUp, 'A');
            break;
        default: // a wheel turn
            if (knob)
            {
                const YPoint origin = knob->GetWindowOrigin();
                system.InjectWheel(root, YPoint{origin.x + 2, origin.y + 2}, random() % 2 ? 1 : -1);
            }
            break;
        }
        system.PumpMessagesFor(root, 30);
    }

    // What every run ends with: balanced gestures, none of them and no
    // other edit callback from the audio thread, and (where counted) no
    // allocation and no wait there.
    static void ExpectCleanRun(GestureLedger& ledger, const AudioRecord& record)
    {
        EXPECT_GE(record.blocks.load(), 20);
        EXPECT_EQ(ledger.GetAudioThreadCalls(), 0);
        EXPECT_EQ(ledger.GetFaults(), 0);
        EXPECT_EQ(ledger.GetOpen(), std::vector<uint32_t>{});
        EXPECT_GT(ledger.GetPerforms(), 0);
        if (AllocationCounter::CountsCAllocations())
        {
            EXPECT_EQ(record.allocations.load(), 0);
        }
        if (LockCounter::CountsLocks())
        {
            EXPECT_EQ(record.lockWaits.load(), 0);
        }
    }

    template <class Body>
    static void RunUntil(std::chrono::steady_clock::time_point end, int minimum, Body&& body)
    {
        for (int round = 0; round < minimum || std::chrono::steady_clock::now() < end; ++round)
            body(round);
    }

    // A host's three threads for the traffic time: the audio thread (which
    // may not wait) runs its blocks while running(b) says so, at least 20; a
    // host thread runs state rounds, at least 4; this thread is the host's UI
    // thread and runs its rounds, at least 12.
    template <class Audio, class HostRound, class UiRound>
    static void RunTraffic(GestureLedger& ledger, Audio&& audio, HostRound&& hostRound, UiRound&& uiRound)
    {
        const auto end = std::chrono::steady_clock::now() + TrafficTime();
        std::atomic<bool> stop{false};
        std::thread audioThread(
            [&]
            {
                ledger.SetAudioThread(std::this_thread::get_id());
                LockWatch::SetWaitsForbidden(true);
                audio([&](int64_t b) { return !stop.load() || b < 20; });
            });
        std::thread hostThread([&] { RunUntil(end, 4, hostRound); });
        RunUntil(end, 12, uiRound);
        hostThread.join();
        stop = true;
        audioThread.join();
    }
};

// --- VST 3 -----------------------------------------------------------------------

using namespace vst3fakes;

class LedgerHandler : public Steinberg::Vst::IComponentHandler
{
public:
    explicit LedgerHandler(GestureLedger& ledger) : ledger_(ledger) {}
    tresult queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult beginEdit(ParamID id) override
    {
        ledger_.Begin(id);
        return kResultOk;
    }
    tresult performEdit(ParamID id, ParamValue) override
    {
        ledger_.Perform(id);
        return kResultOk;
    }
    tresult endEdit(ParamID id) override
    {
        ledger_.End(id);
        return kResultOk;
    }
    tresult restartComponent(int32) override
    {
        ledger_.OnAudioThread();
        return kResultOk;
    }

private:
    GestureLedger& ledger_;
};

std::vector<uint8_t> SaveVst3(YAudioPluginVST3Adapter& adapter)
{
    Stream stream;
    EXPECT_EQ(adapter.getState(&stream), kResultOk);
    return stream.bytes;
}

void LoadVst3(YAudioPluginVST3Adapter& adapter, const std::vector<uint8_t>& state)
{
    Stream stream;
    stream.bytes = state;
    EXPECT_EQ(adapter.setState(&stream), kResultOk);
}

TEST_F(HostTraffic, Vst3)
{
    GestureLedger ledger;
    LedgerHandler handler(ledger);
    YAudioPluginVST3Adapter* adapter = YAudioPluginVST3Adapter::Create();
    ASSERT_NE(adapter, nullptr);
    ASSERT_EQ(adapter->initialize(nullptr), kResultOk);
    ASSERT_EQ(adapter->setComponentHandler(&handler), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, kBlock, kRate};
    ASSERT_EQ(adapter->setupProcessing(setup), kResultOk);
    ASSERT_EQ(adapter->setActive(1), kResultOk);
    YTarovineStudiosAudioEffectPlugin& plugin = adapter->GetPlugin();
    MapController(plugin);
    const int32_t parameters = plugin.GetParameterCount();
    const std::vector<uint8_t> initialState = SaveVst3(*adapter);

    AudioRecord record;
    std::mt19937 uiRandom(9);
    IPlugView* view = nullptr;
    RunTraffic(
        ledger,
        [&](auto running)
        {
            adapter->setProcessing(1);
            std::mt19937 random(3);
            ProgramChangeClock programs;
            Block block(kBlock);
            for (int64_t b = 0; running(b); ++b)
            {
                // The host's lists are made before the block is counted.
                Changes changes;
                for (int k = 0; k < 3; ++k)
                    changes.Add(ParamID(random() % uint32_t(parameters)),
                                {{int32(random() % kBlock), double(random() % 1000) / 999.0}});
                changes.Add(YVST3::kControllerBaseId + kMappedController, {{0, double(random() % 128) / 127.0}});
                Events events;
                Event note{};
                note.type = Event::kNoteOnEvent;
                note.sampleOffset = int32(random() % kBlock);
                note.noteOn = {0, int16(48 + random() % 24), 0.0f, 0.8f, 0, -1};
                events.events.push_back(note);
                uint8_t program[4] = {0xC0, uint8_t(random() % 8), 0, 0};
                if (programs.Due())
                {
                    Event change{};
                    change.type = Event::kDataEvent;
                    change.data = {4, 0, program};
                    events.events.push_back(change);
                }
                block.data.inputParameterChanges = &changes;
                block.data.inputEvents = &events;
                record.Count([&] { adapter->process(block.data); });
                ++record.blocks;
            }
            adapter->setProcessing(0);
        },
        [&](int round)
        {
            const std::vector<uint8_t> state = SaveVst3(*adapter);
            LoadVst3(*adapter, round % 3 == 2 ? initialState : state);
        },
        [&](int round)
        {
            std::mt19937& random = uiRandom;
            if (!view)
            {
                view = adapter->createView("editor");
                ASSERT_NE(view, nullptr);
                EXPECT_EQ(view->attached(reinterpret_cast<void*>(kHostWindow), kPlatformTypeX11EmbedWindowID),
                          kResultTrue);
            }
            ActInEditor(plugin, random);
            const auto id = ParamID(random() % uint32_t(parameters));
            adapter->setParamNormalized(id, double(random() % 100) / 99.0);
            (void)adapter->getParamNormalized(id);
            switch (round % 8)
            {
            case 3:
            {
                ViewRect size{0, 0, 600 + int32(random() % 300), 300 + int32(random() % 200)};
                view->onSize(&size);
                break;
            }
            case 5:
                LoadVst3(*adapter, SaveVst3(*adapter));
                break;
            case 7: // closed and opened again
                view->removed();
                view->release();
                view = nullptr;
                break;
            default:
                break;
            }
        });
    if (view)
    {
        view->removed();
        view->release();
    }
    adapter->setActive(0);
    (void)adapter->getParamNormalized(0); // the last deliveries
    adapter->terminate();
    adapter->release();
    Deliver();

    ExpectCleanRun(ledger, record);
}

// --- VST 2 -----------------------------------------------------------------------

using namespace Vst2;

GestureLedger* g_ledger = nullptr;

VstIntPtr LedgerHost(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void*, float)
{
    switch (opcode)
    {
    case audioMasterVersion:
        return 2400;
    case audioMasterBeginEdit:
        g_ledger->Begin(uint32_t(index));
        return 1;
    case audioMasterAutomate:
        g_ledger->Perform(uint32_t(index));
        return 1;
    case audioMasterEndEdit:
        g_ledger->End(uint32_t(index));
        return 1;
    case audioMasterSizeWindow:
    case audioMasterIOChanged:
        g_ledger->OnAudioThread();
        return 1;
    default:
        return 0;
    }
}

VstIntPtr Dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr)
{
    return effect->dispatcher(effect, opcode, index, value, ptr, 0);
}

std::vector<uint8_t> SaveVst2(AEffect* effect)
{
    void* data = nullptr;
    const auto size = Dispatch(effect, effGetChunk, 0, 0, &data);
    if (size <= 0 || !data)
        return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

void LoadVst2(AEffect* effect, std::vector<uint8_t> state)
{
    if (!state.empty())
    {
        EXPECT_EQ(Dispatch(effect, effSetChunk, 0, VstIntPtr(state.size()), state.data()), 1);
    }
}

TEST_F(HostTraffic, Vst2)
{
    GestureLedger ledger;
    g_ledger = &ledger;
    AEffect* effect = YAudioPluginVSTAdapter::Create(LedgerHost);
    ASSERT_NE(effect, nullptr);
    YAudioPluginVSTAdapter* adapter = YAudioPluginVSTAdapter::FromEffect(effect);
    YTarovineStudiosAudioEffectPlugin& plugin = adapter->GetPlugin();
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, float(kRate));
    Dispatch(effect, effSetBlockSize, 0, kBlock);
    Dispatch(effect, effMainsChanged, 0, 1);
    MapController(plugin);
    const int32_t parameters = effect->numParams;
    const std::vector<uint8_t> initialState = SaveVst2(effect);

    AudioRecord record;
    std::mt19937 hostRandom(6);
    // The host's GUI thread: the editor lives between its open and close
    // calls and runs on its idle calls.
    std::mt19937 uiRandom(10);
    bool open = false;
    RunTraffic(
        ledger,
        [&](auto running)
        {
            std::mt19937 random(4);
            ProgramChangeClock programs;
            std::vector<float> buffers(size_t(4) * kBlock, 0.25f);
            float* channels[4];
            for (size_t c = 0; c < 4; ++c)
                channels[c] = buffers.data() + c * size_t(kBlock);
            for (int64_t b = 0; running(b); ++b)
            {
                VstMidiEvent midi[3]{};
                const uint8_t messages[3][3] = {
                    {0x90, uint8_t(48 + random() % 24), 100},
                    {0xB0, kMappedController, uint8_t(random() % 128)},
                    {uint8_t(programs.Due() ? 0xC0 : 0x80), uint8_t(random() % 8), 0},
                };
                struct
                {
                    VstInt32 numEvents;
                    VstIntPtr reserved;
                    VstEvent* events[3];
                } list{3, 0, {}};
                for (int k = 0; k < 3; ++k)
                {
                    midi[k].type = kVstMidiType;
                    midi[k].byteSize = sizeof(VstMidiEvent);
                    midi[k].deltaFrames = VstInt32(random() % kBlock);
                    std::memcpy(midi[k].midiData, messages[k], 3);
                    list.events[k] = reinterpret_cast<VstEvent*>(&midi[k]);
                }
                const VstInt32 index = VstInt32(random() % uint32_t(parameters));
                const float value = float(random() % 1000) / 999.0f;
                record.Count(
                    [&]
                    {
                        Dispatch(effect, effProcessEvents, 0, 0, &list);
                        effect->processReplacing(effect, channels, channels + 2, kBlock);
                        // Hosts automate from their audio thread, between blocks.
                        effect->setParameter(effect, index, value);
                    });
                ++record.blocks;
            }
        },
        [&](int round)
        {
            const std::vector<uint8_t> state = SaveVst2(effect);
            LoadVst2(effect, round % 3 == 2 ? initialState : state);
            effect->setParameter(effect, VstInt32(hostRandom() % uint32_t(parameters)), 0.5f);
        },
        [&](int round)
        {
            std::mt19937& random = uiRandom;
            if (!open)
                open = Dispatch(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(kHostWindow)) == 1;
            ActInEditor(plugin, random);
            Dispatch(effect, effEditIdle);
            (void)effect->getParameter(effect, VstInt32(random() % uint32_t(parameters)));
            if (round % 8 == 5)
                LoadVst2(effect, SaveVst2(effect));
            if (round % 8 == 7)
            {
                Dispatch(effect, effEditClose);
                open = false;
            }
        });
    Dispatch(effect, effMainsChanged, 0, 0);
    Dispatch(effect, effEditIdle);
    if (open)
        Dispatch(effect, effEditClose);
    Dispatch(effect, effClose);
    g_ledger = nullptr;
    Deliver();

    ExpectCleanRun(ledger, record);
}
} // namespace
