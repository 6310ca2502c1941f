// Every parameter a host sees survives the host's state round trip, through
// the product's real VST 3 and VST 2 entries: set at random (several seeds,
// in random orders), saved, set at random again and restored, each value
// reads back at once as before the save, in the same and in a fresh
// instance; without audio and with an audio thread processing blocks meanwhile.
#include "tests/hosts/StateRoundTrip.h"
#include "tests/hosts/Vst2Host.h"
#include "tests/hosts/Vst3Host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/framework/platform/FileTestSupport.h"

namespace
{
using namespace state_round_trip;

constexpr double kStateRate = 48000.0;
constexpr int32_t kBlock = 256;

// The first id of the VST 3 controller's MIDI controller parameters, which
// stand for controller messages and hold no value of their own.
constexpr uint32_t kFirstControllerId = 10000;

// Blocks of silence from a thread of their own, a little apart, as a host's
// audio thread runs them, until destroyed.
class AudioThread
{
public:
    explicit AudioThread(std::function<void()> block)
        : thread_(
              [this, block = std::move(block)]
              {
                  while (!stop_.load(std::memory_order_relaxed))
                  {
                      block();
                      blocks_.fetch_add(1, std::memory_order_relaxed);
                      std::this_thread::sleep_for(std::chrono::microseconds(200));
                  }
              })
    {
    }
    ~AudioThread()
    {
        stop_.store(true, std::memory_order_relaxed);
        thread_.join();
    }
    // Waits until n more blocks ran, so that what was set meanwhile met blocks.
    void WaitBlocks(int32_t n) const
    {
        const int64_t end = blocks_.load(std::memory_order_relaxed) + n;
        while (blocks_.load(std::memory_order_relaxed) < end)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int64_t> blocks_{0};
    std::thread thread_;
};

// The identifier of the parameter with the given title.
uint32_t IdOf(const std::vector<Parameter>& parameters, const std::string& title)
{
    for (const Parameter& parameter : parameters)
        if (parameter.title == title)
            return parameter.id;
    ADD_FAILURE() << "no parameter " << title;
    return 0;
}

// A fresh modulator's target points at the first parameter, switched off:
// the modulator never moves it. The host sets that parameter, switches the
// modulator on, sets the parameter again and switches the modulator off; the
// parameter keeps the host's last value, read back and in a saved state.
void SwitchAModulatorAroundTheHostsValue(const HostSide& host, const std::vector<Parameter>& parameters,
                                         const std::function<HostSide()>& makeFresh)
{
    const uint32_t gain = IdOf(parameters, "Gain");
    const uint32_t enabled = IdOf(parameters, "LFO 1 - Enabled");
    host.set(gain, 0.3);
    host.set(enabled, 1.0);
    host.set(gain, 0.9);
    host.set(enabled, 0.0);
    EXPECT_NEAR(host.get(gain), 0.9, kTolerance);
    const HostSide fresh = makeFresh();
    ASSERT_TRUE(fresh.restore(host.save()));
    EXPECT_NEAR(fresh.get(gain), 0.9, kTolerance);
}

// The state with modulator 2's shape in harmonics mode, as its window's
// mode button leaves it; empty when the state holds no such shape.
std::vector<uint8_t> WithHarmonicsShape(const std::vector<uint8_t>& state)
{
    std::string text = program_change_store::Inflate(state);
    const std::string normal = "Mode=\"Normal\"";
    const size_t signal = text.find("<Signal ", text.find("<LFO1"));
    const size_t mode = signal == std::string::npos ? signal : text.find(normal, signal);
    if (mode == std::string::npos || mode > text.find('>', signal))
        return {};
    text.replace(mode, normal.size(), "Mode=\"Harmonics\"");
    return program_change_store::Deflate(text);
}

// A modulator's shape edited, then switched to harmonics mode: the values of
// the shape's normal mode that the host sees stay, through a save and a
// restore into a fresh instance, what the plug-in held before.
void KeepTheShapeValuesOfAHarmonicsShape(const HostSide& host, const std::vector<Parameter>& parameters,
                                         const std::function<HostSide()>& makeFresh)
{
    const std::pair<const char*, double> edits[] = {
        {"LFO 2 - Shape - Shape", 1.0},
        {"LFO 2 - Custom morph - Custom morph", 0.1148},
        {"LFO 2 - Step sequencer - Step sequencer", 0.0121},
        {"LFO 2 - Smoothness - Smoothness", 0.3},
    };
    for (const auto& [title, value] : edits)
        host.set(IdOf(parameters, title), value);
    const std::vector<uint8_t> harmonics = WithHarmonicsShape(host.save());
    ASSERT_FALSE(harmonics.empty()) << "no shape of modulator 2 in the state";
    ASSERT_TRUE(host.restore(harmonics));
    const std::vector<double> expected = ReadAll(host, parameters);
    for (const auto& [title, value] : edits)
        EXPECT_NEAR(host.get(IdOf(parameters, title)), value, kTolerance) << title;
    const HostSide fresh = makeFresh();
    ASSERT_TRUE(fresh.restore(host.save()));
    EXPECT_EQ(Differences(fresh, parameters, expected, ReadAll(fresh, parameters)), "");
}

// The parameters of one modulator, MIDI mapping and multiparameter: items
// whose state element a host's value alone keeps.
std::vector<Parameter> FirstItemsParameters(const std::vector<Parameter>& parameters)
{
    std::vector<Parameter> items;
    for (const Parameter& parameter : parameters)
        for (const char* prefix : {"LFO 1 - ", "MIDI controllers - Controller 1 ", "MultiParameter 1 - "})
            if (parameter.title.starts_with(prefix) || parameter.title == "MultiParameter 1")
                items.push_back(parameter);
    return items;
}

// One value moved at a time in a new instance (made by makeFresh), every
// other value as new: the state carries it alone into another instance, and
// there the value moved before it reads again as the saving instance reads
// it. An item taken for unchanged although one of its values moved would
// lose that value or keep it stale.
void EachValueMovedAloneSurvives(const std::function<HostSide()>& makeFresh, const std::vector<Parameter>& parameters,
                                 const HostSide& other)
{
    ASSERT_GT(parameters.size(), 100u);
    const Parameter* previous = nullptr;
    for (const Parameter& parameter : parameters)
    {
        const HostSide host = makeFresh();
        host.set(parameter.id, host.get(parameter.id) < 0.5 ? 0.8 : 0.2);
        ASSERT_TRUE(other.restore(host.save()));
        for (const Parameter* checked : {&parameter, previous})
            if (checked)
            {
                const double expected = host.get(checked->id);
                const double got = other.get(checked->id);
                EXPECT_TRUE(SameValue(other, *checked, expected, got))
                    << checked->title << " after " << parameter.title << " moved: expected " << expected << ", got "
                    << got;
            }
        previous = &parameter;
    }
}

class SolvimbraVst3State : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::string error;
        module = vst3host::Vst3Module::Load(YSOLVIMBRA_VST3_BUNDLE, error);
        ASSERT_NE(module, nullptr) << error;
        effectClass = module->FindClass("Audio Module Class");
        ASSERT_NE(effectClass, nullptr);
    }
    void TearDown() override
    {
        instances.clear();
        module.reset();
        TempFolderTest::TearDown();
    }

    vst3host::Vst3Plugin& Create()
    {
        std::string error;
        std::unique_ptr<vst3host::Vst3Plugin> plugin = module->Create(*effectClass, host, error);
        EXPECT_NE(plugin, nullptr) << error;
        instances.push_back(std::move(plugin));
        return *instances.back();
    }

    // The controller's parameters, the bypass among them.
    static std::vector<Parameter> HostParameters(vst3host::Vst3Plugin& plugin)
    {
        std::vector<Parameter> parameters;
        for (const vst3host::ParameterDescription& description : plugin.Parameters())
            if (description.id < kFirstControllerId || description.id > kFirstControllerId + 1000)
                parameters.push_back({description.id, description.title, description.stepCount > 0});
        return parameters;
    }

    // A host that sets values through the controller.
    static HostSide Side(vst3host::Vst3Plugin& plugin)
    {
        return {[&plugin](uint32_t id, double value) { plugin.Controller()->setParamNormalized(id, value); },
                [&plugin](uint32_t id) { return plugin.Controller()->getParamNormalized(id); },
                [&plugin] { return plugin.GetState().value_or(std::vector<uint8_t>{}); },
                [&plugin](const std::vector<uint8_t>& state) { return plugin.SetState(state); },
                [&plugin](uint32_t id, double value) { return plugin.ParameterText(id, value); },
                {}};
    }

    // A set-up instance whose host values come with its next block: settle
    // runs that block and two more.
    HostSide Processing()
    {
        vst3host::Vst3Plugin& plugin = Create();
        EXPECT_TRUE(plugin.Prepare(kStateRate, kBlock));
        HostSide side = Side(plugin);
        auto pending = std::make_shared<std::vector<vst3host::ParameterPoint>>();
        side.set = [pending](uint32_t id, double value) { pending->push_back({id, 0, value}); };
        side.settle = [&plugin, pending]
        {
            EXPECT_TRUE(plugin.Process(nullptr, nullptr, kBlock, *pending));
            pending->clear();
            for (int32_t i = 0; i < 2; ++i)
                EXPECT_TRUE(plugin.Process(nullptr, nullptr, kBlock));
        };
        return side;
    }

    vst3host::HostContext host;
    std::unique_ptr<vst3host::Vst3Module> module;
    const vst3host::ClassDescription* effectClass = nullptr;
    std::vector<std::unique_ptr<vst3host::Vst3Plugin>> instances;
};

class SolvimbraVst2State : public TempFolderTest
{
protected:
    void TearDown() override
    {
        instances.clear();
        TempFolderTest::TearDown();
    }

    vst2host::Vst2Plugin& Load()
    {
        std::string error;
        std::unique_ptr<vst2host::Vst2Plugin> plugin = vst2host::Vst2Plugin::Load(YSOLVIMBRA_VST2_MODULE, error);
        EXPECT_NE(plugin, nullptr) << error;
        instances.push_back(std::move(plugin));
        return *instances.back();
    }

    static std::vector<Parameter> HostParameters(vst2host::Vst2Plugin& plugin)
    {
        std::vector<Parameter> parameters;
        for (int32_t i = 0; i < plugin.Effect().numParams; ++i)
        {
            const std::optional<vst2host::wire::ParameterProperties> properties = plugin.ParameterProperties(i);
            parameters.push_back({uint32_t(i), properties ? properties->label : std::to_string(i), false});
        }
        return parameters;
    }

    // A set-up instance that runs three blocks to settle.
    HostSide Processing()
    {
        vst2host::Vst2Plugin& plugin = Load();
        plugin.Prepare(float(kStateRate), kBlock);
        HostSide side = Side(plugin);
        side.settle = [&plugin, outputs = std::make_shared<std::vector<float>>(size_t(2 * kBlock))]
        {
            float* channels[] = {outputs->data(), outputs->data() + kBlock};
            for (int32_t i = 0; i < 3; ++i)
                plugin.Process(nullptr, channels, kBlock);
        };
        return side;
    }

    static HostSide Side(vst2host::Vst2Plugin& plugin)
    {
        return {[&plugin](uint32_t index, double value) { plugin.SetParameter(int32_t(index), float(value)); },
                [&plugin](uint32_t index) { return double(plugin.GetParameter(int32_t(index))); },
                [&plugin] { return plugin.GetChunk(); },
                [&plugin](const std::vector<uint8_t>& chunk) { return plugin.SetChunk(chunk) == 1; },
                {},
                {}};
    }

    std::vector<std::unique_ptr<vst2host::Vst2Plugin>> instances;
};
} // namespace

TEST_F(SolvimbraVst3State, EveryParameterSurvivesARoundTripWithoutAudio)
{
    vst3host::Vst3Plugin& plugin = Create();
    const std::vector<Parameter> parameters = HostParameters(plugin);
    ASSERT_GT(parameters.size(), 500u);
    for (uint32_t seed : kSeeds)
        RoundTrip(Side(plugin), parameters, seed, [this] { return Side(Create()); });
}

TEST_F(SolvimbraVst3State, EveryParameterSurvivesARoundTripWhileBlocksRun)
{
    vst3host::Vst3Plugin& plugin = Create();
    const std::vector<Parameter> parameters = HostParameters(plugin);
    ASSERT_TRUE(plugin.Prepare(kStateRate, kBlock));
    AudioThread audio([&plugin] { plugin.Process(nullptr, nullptr, kBlock); });
    for (uint32_t seed : kSeeds)
        RoundTrip(Side(plugin), parameters, seed, [this] { return Side(Create()); });
    // Blocks that follow keep what the host set.
    SetAll(Side(plugin), parameters, RandomValues(parameters.size(), 77), 77);
    const std::vector<double> expected = ReadAll(Side(plugin), parameters);
    audio.WaitBlocks(4);
    EXPECT_EQ(Differences(Side(plugin), parameters, expected, ReadAll(Side(plugin), parameters)), "");
}

// The host's automation comes with the blocks: the next save holds it.
TEST_F(SolvimbraVst3State, ValuesSetInABlockAreSaved)
{
    vst3host::Vst3Plugin& plugin = Create();
    const std::vector<Parameter> parameters = HostParameters(plugin);
    ASSERT_TRUE(plugin.Prepare(kStateRate, kBlock));
    const std::vector<double> values = RandomValues(parameters.size(), 5);
    std::vector<vst3host::ParameterPoint> changes;
    for (size_t i = 0; i < parameters.size(); ++i)
        changes.push_back({parameters[i].id, 0, values[i]});
    ASSERT_TRUE(plugin.Process(nullptr, nullptr, kBlock, changes));
    const std::vector<double> expected = ReadAll(Side(plugin), parameters);
    const std::vector<uint8_t> state = *plugin.GetState();
    vst3host::Vst3Plugin& fresh = Create();
    ASSERT_TRUE(fresh.SetState(state));
    EXPECT_EQ(Differences(Side(fresh), parameters, expected, ReadAll(Side(fresh), parameters)), "");
}

// A session opened and saved again is the session: a state the plug-in
// saved comes back as the same bytes, whether or not blocks ran.
TEST_F(SolvimbraVst3State, ARestoredStateIsSavedAgainByteForByte)
{
    const std::vector<Parameter> parameters = HostParameters(Create());
    for (size_t stride : kStrides)
        for (uint32_t seed : kSeeds)
        {
            SCOPED_TRACE("every " + std::to_string(stride) + ", seed " + std::to_string(seed));
            SavedAgainUnchanged(Side(Create()), parameters, seed, stride, [this] { return Side(Create()); });
            SavedAgainUnchanged(Processing(), parameters, seed, stride, [this] { return Processing(); });
        }
}

TEST_F(SolvimbraVst2State, ARestoredStateIsSavedAgainByteForByte)
{
    const std::vector<Parameter> parameters = HostParameters(Load());
    for (size_t stride : kStrides)
        for (uint32_t seed : kSeeds)
        {
            SCOPED_TRACE("every " + std::to_string(stride) + ", seed " + std::to_string(seed));
            SavedAgainUnchanged(Side(Load()), parameters, seed, stride, [this] { return Side(Load()); });
            SavedAgainUnchanged(Processing(), parameters, seed, stride, [this] { return Processing(); });
        }
}

TEST_F(SolvimbraVst2State, EveryParameterSurvivesARoundTripWithoutAudio)
{
    vst2host::Vst2Plugin& plugin = Load();
    const std::vector<Parameter> parameters = HostParameters(plugin);
    ASSERT_GT(parameters.size(), 500u);
    for (uint32_t seed : kSeeds)
        RoundTrip(Side(plugin), parameters, seed, [this] { return Side(Load()); });
}

// The host reads its values from its own thread while blocks run: what it
// reads is what it set, never a value a block moves there.
TEST_F(SolvimbraVst2State, EveryParameterSurvivesARoundTripWhileBlocksRun)
{
    vst2host::Vst2Plugin& plugin = Load();
    const std::vector<Parameter> parameters = HostParameters(plugin);
    plugin.Prepare(float(kStateRate), kBlock);
    std::vector<float> left(kBlock), right(kBlock);
    AudioThread audio(
        [&]
        {
            float* outputs[] = {left.data(), right.data()};
            plugin.Process(nullptr, outputs, kBlock);
        });
    for (uint32_t seed : kSeeds)
        RoundTrip(Side(plugin), parameters, seed, [this] { return Side(Load()); });
    SetAll(Side(plugin), parameters, RandomValues(parameters.size(), 77), 77);
    const std::vector<double> expected = ReadAll(Side(plugin), parameters);
    audio.WaitBlocks(4);
    EXPECT_EQ(Differences(Side(plugin), parameters, expected, ReadAll(Side(plugin), parameters)), "");
}

TEST_F(SolvimbraVst3State, AModulatorSwitchedOffLeavesTheHostsValueOfAnIdleTarget)
{
    vst3host::Vst3Plugin& plugin = Create();
    const std::vector<Parameter> parameters = HostParameters(plugin);
    SwitchAModulatorAroundTheHostsValue(Side(plugin), parameters, [this] { return Side(Create()); });

    // The same with each change in a block of its own.
    vst3host::Vst3Plugin& processing = Create();
    ASSERT_TRUE(processing.Prepare(kStateRate, kBlock));
    HostSide inBlocks = Side(processing);
    inBlocks.set = [&processing](uint32_t id, double value) {
        EXPECT_TRUE(processing.Process(nullptr, nullptr, kBlock, {{id, 0, value}}));
    };
    SwitchAModulatorAroundTheHostsValue(inBlocks, parameters, [this] { return Side(Create()); });
}

TEST_F(SolvimbraVst2State, AModulatorSwitchedOffLeavesTheHostsValueOfAnIdleTarget)
{
    vst2host::Vst2Plugin& plugin = Load();
    const std::vector<Parameter> parameters = HostParameters(plugin);
    SwitchAModulatorAroundTheHostsValue(Side(plugin), parameters, [this] { return Side(Load()); });

    // The same with a block after each change.
    vst2host::Vst2Plugin& processing = Load();
    processing.Prepare(float(kStateRate), kBlock);
    std::vector<float> left(kBlock), right(kBlock);
    HostSide withBlocks = Side(processing);
    withBlocks.set = [&](uint32_t index, double value)
    {
        processing.SetParameter(int32_t(index), float(value));
        float* outputs[] = {left.data(), right.data()};
        processing.Process(nullptr, outputs, kBlock);
    };
    SwitchAModulatorAroundTheHostsValue(withBlocks, parameters, [this] { return Side(Load()); });
}

TEST_F(SolvimbraVst3State, EachValueMovedAloneSurvives)
{
    const HostSide other = Side(Create());
    const std::vector<Parameter> parameters = FirstItemsParameters(HostParameters(*instances.front()));
    // One instance at a time beside the other one.
    const auto makeFresh = [this]
    {
        if (instances.size() > 1)
            instances.pop_back();
        return Side(Create());
    };
    EachValueMovedAloneSurvives(makeFresh, parameters, other);
}

TEST_F(SolvimbraVst3State, AHarmonicsShapeKeepsTheValuesTheHostSees)
{
    vst3host::Vst3Plugin& plugin = Create();
    KeepTheShapeValuesOfAHarmonicsShape(Side(plugin), HostParameters(plugin), [this] { return Side(Create()); });
}

TEST_F(SolvimbraVst2State, AHarmonicsShapeKeepsTheValuesTheHostSees)
{
    vst2host::Vst2Plugin& plugin = Load();
    KeepTheShapeValuesOfAHarmonicsShape(Side(plugin), HostParameters(plugin), [this] { return Side(Load()); });
}
