// The product renders the same bits whatever the host's block partitioning:
// the same input, settings and automation points through the VST 3 and the
// VST 2 module in blocks of 1, 37, 64, 512 and 4096 samples and in an
// irregular partition, as a DAW cuts its cycles at loop and punch points.
// Nor do the host's thread and its floating-point modes change a bit, and a
// bypassed plug-in gives back its input bit for bit.
#include <gtest/gtest.h>
#include <xmmintrin.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/hosts/SolvimbraRender.h"
#include "tests/hosts/Vst2Host.h"
#include "tests/hosts/Vst3Host.h"

namespace partition_test
{
namespace
{
constexpr double kRate = 48000.0;
constexpr int32_t kFrames = 3 * 48000;
constexpr int32_t kMaxBlock = 4096;

struct Partition
{
    const char* name;
    std::vector<int32_t> lengths; // repeated until the input ends
    bool inPlace = false;         // the host's input buffers are its outputs, as in Ardour
};

const Partition kReference{"512", {512}};
const Partition kPartitions[] = {
    {"1", {1}},
    {"37", {37}},
    {"64", {64}},
    {"4096", {4096}},
    {"irregular", {500, 12, 1, 4096, 33, 7, 1000, 2, 64, 333, 2048, 3, 129}},
    {"irregular, in place", {500, 12, 1, 4096, 33, 7, 1000, 2, 64, 333, 2048, 3, 129}, true},
};

// A setting of the state's root element: a parameter's plain value or a
// plug-in setting.
struct Setting
{
    const char* attribute;
    const char* value;
};

struct Case
{
    const char* name;
    std::vector<Setting> settings;
    bool automated;
};

const std::vector<Setting> kGenerators = {
    {"parameterCombEnabled", "1"},          {"parameterCombSaturation", "0.5"},
    {"parameterCombSpread", "1.6"},         {"parameterCombSecondaryDepth", "0.6"},
    {"parameterSpectralSaturation", "0.4"}, {"parameterSpectralSpread", "0.8"},
    {"parameterSpectralBands", "37"},       {"parameterwidening", "0.7"},
    {"parameterpanorama", "-0.3"},          {"parameterGain", "-4.5"},
};

std::vector<Setting> Joined(std::vector<Setting> settings, const std::vector<Setting>& more)
{
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

const Case kCases[] = {
    {"defaults", {}, false},
    {"both generators saturated, width, panorama and gain", kGenerators, false},
    {"oversampled twice, the comb inverted and retuned",
     Joined(kGenerators, {{"upsampling", "2"},
                          {"parameterCombInvert", "1"},
                          {"parameterCombFreq", "2.5"},
                          {"parameterCombSecondaryRatio", "0.7"},
                          {"parameterSpectralFocus", "0.4"}}),
     false},
    {"automated", kGenerators, true},
    {"automated and oversampled four times", Joined(kGenerators, {{"upsampling", "4"}, {"hqupsampling", "0"}}), true},
};

// The automation: a point every 5000 samples, so that no block of 4096 holds
// two points of one parameter (the VST 3 adapter takes a queue's last point
// only). Each point moves the values the effect applies where they arrive
// (width, bands, saturation, the comb's tuning and polarity) a step on.
constexpr int32_t kFirstPoint = 123;
constexpr int32_t kPointSpacing = 5000;

struct Point
{
    uint32_t id;
    double value;
};

std::vector<Point> PointsAt(int32_t position)
{
    if (position < kFirstPoint || (position - kFirstPoint) % kPointSpacing != 0)
        return {};
    using namespace SolvimbraParameter;
    const int32_t k = (position - kFirstPoint) / kPointSpacing;
    return {
        {Widening, 0.4 + 0.01 * k},  {SpectralBands, (30 + k % 9 - 2) / 98.0}, {SpectralSaturation, 0.1 + 0.02 * k},
        {CombFreq, 0.3 + 0.005 * k}, {CombInvert, k % 2 == 1 ? 1.0 : 0.0},
    };
}

int32_t NextPoint(int32_t position)
{
    if (position <= kFirstPoint)
        return kFirstPoint;
    return kFirstPoint + (position - kFirstPoint + kPointSpacing - 1) / kPointSpacing * kPointSpacing;
}

// A sum of two tones and noise per channel, loud enough to saturate.
void FillInput(std::vector<float>& left, std::vector<float>& right)
{
    uint32_t x = 7;
    const auto noise = [&x]
    {
        x = x * 1664525u + 1013904223u;
        return float(int32_t(x >> 8) - (1 << 23)) / float(1 << 24);
    };
    for (size_t i = 0; i < left.size(); ++i)
    {
        const double t = double(i) / kRate;
        left[i] = float(0.5 * std::sin(2 * M_PI * 220.0 * t) + 0.2 * std::sin(2 * M_PI * 3150.0 * t)) + 0.2f * noise();
        right[i] = float(0.4 * std::sin(2 * M_PI * 330.0 * t + 1.0)) + 0.3f * noise();
    }
}

std::vector<uint8_t> Deflate(const std::string& text)
{
    std::vector<uint8_t> bytes(compressBound(uLong(text.size())));
    uLongf size = uLongf(bytes.size());
    if (compress(bytes.data(), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size())) != Z_OK)
        return {};
    bytes.resize(size);
    return bytes;
}

// The state with the settings written into its root element; empty when an
// attribute is missing.
std::vector<uint8_t> WithSettings(const std::vector<uint8_t>& state, const std::vector<Setting>& settings)
{
    std::string text = solvimbra_render::Inflate(state);
    const size_t rootEnd = text.find('>', text.find("<settings "));
    for (const Setting& setting : settings)
    {
        const std::string key = std::string(" ") + setting.attribute + "=\"";
        const size_t at = text.find(key);
        if (at == std::string::npos || at > rootEnd)
            return {};
        const size_t first = at + key.size();
        text.replace(first, text.find('"', first) - first, setting.value);
    }
    return Deflate(text);
}

// What a host does per block: the samples from position on, with the
// automation points inside it; the result goes into the interleaved frames.
class Driver
{
public:
    virtual ~Driver() = default;
    virtual void Process(const float* const* inputs, float* const* outputs, int32_t count, int32_t position,
                         bool automated) = 0;
    // A host that cannot place a point inside a block cuts the block there.
    virtual bool CutsAtPoints() const = 0;
};

std::vector<float> Render(Driver& driver, const Partition& partition, bool automated)
{
    std::vector<float> inLeft(kFrames), inRight(kFrames);
    FillInput(inLeft, inRight);
    std::vector<float> outLeft(kFrames, 9.0f), outRight(kFrames, 9.0f);
    size_t next = 0;
    for (int32_t position = 0; position < kFrames;)
    {
        int32_t count = std::min(partition.lengths[next++ % partition.lengths.size()], kFrames - position);
        if (automated && driver.CutsAtPoints())
        {
            const int32_t point = NextPoint(position + 1);
            count = std::min(count, point - position);
        }
        // The host's buffers for this block only, as a host's cycle has them.
        std::vector<float> left(inLeft.begin() + position, inLeft.begin() + position + count);
        std::vector<float> right(inRight.begin() + position, inRight.begin() + position + count);
        float* outputs[] = {outLeft.data() + position, outRight.data() + position};
        if (partition.inPlace)
        {
            std::copy(left.begin(), left.end(), outputs[0]);
            std::copy(right.begin(), right.end(), outputs[1]);
        }
        const float* inputs[] = {partition.inPlace ? outputs[0] : left.data(),
                                 partition.inPlace ? outputs[1] : right.data()};
        driver.Process(inputs, outputs, count, position, automated);
        position += count;
    }
    std::vector<float> frames;
    frames.reserve(size_t(kFrames) * 2);
    for (int32_t i = 0; i < kFrames; ++i)
    {
        frames.push_back(outLeft[size_t(i)]);
        frames.push_back(outRight[size_t(i)]);
    }
    return frames;
}

class Vst3Driver final : public Driver
{
public:
    explicit Vst3Driver(vst3host::Vst3Plugin& plugin) : plugin_(plugin) {}
    void Process(const float* const* inputs, float* const* outputs, int32_t count, int32_t position,
                 bool automated) override
    {
        std::vector<vst3host::ParameterPoint> changes;
        for (int32_t point = NextPoint(position); automated && point < position + count; point += kPointSpacing)
            for (const Point& change : PointsAt(point))
                changes.push_back({change.id, point - position, change.value});
        EXPECT_TRUE(plugin_.Process(inputs, outputs, count, changes));
    }
    bool CutsAtPoints() const override { return false; }

private:
    vst3host::Vst3Plugin& plugin_;
};

class Vst2Driver final : public Driver
{
public:
    explicit Vst2Driver(vst2host::Vst2Plugin& plugin) : plugin_(plugin) {}
    void Process(const float* const* inputs, float* const* outputs, int32_t count, int32_t position,
                 bool automated) override
    {
        if (automated)
            for (const Point& change : PointsAt(position))
                plugin_.SetParameter(int32_t(change.id), float(change.value));
        plugin_.Process(inputs, outputs, count);
    }
    bool CutsAtPoints() const override { return true; }

private:
    vst2host::Vst2Plugin& plugin_;
};

// How many samples differ in their bits, and the first frame that does.
std::string Differences(const std::vector<float>& expected, const std::vector<float>& got)
{
    if (expected.size() != got.size())
        return "lengths differ";
    size_t count = 0, first = 0;
    for (size_t i = 0; i < got.size(); ++i)
        if (std::memcmp(&expected[i], &got[i], sizeof(float)) != 0 && count++ == 0)
            first = i / 2;
    return count == 0 ? std::string() : std::to_string(count) + " samples from frame " + std::to_string(first);
}

// Settings that a state load ignored would make two cases one.
void ExpectEachCaseSoundsItsOwn(const std::vector<std::vector<float>>& renders)
{
    for (size_t a = 0; a < renders.size(); ++a)
        for (size_t b = a + 1; b < renders.size(); ++b)
            EXPECT_NE(renders[a], renders[b]) << kCases[a].name << " and " << kCases[b].name;
}

class SolvimbraPartition : public TempFolderTest
{
};

TEST_F(SolvimbraPartition, Vst3RendersTheSameBitsInEveryPartition)
{
    std::string error;
    std::unique_ptr<vst3host::Vst3Module> module = vst3host::Vst3Module::Load(YSOLVIMBRA_VST3_BUNDLE, error);
    ASSERT_NE(module, nullptr) << error;
    const vst3host::ClassDescription* effect = module->FindClass("Audio Module Class");
    ASSERT_NE(effect, nullptr);
    vst3host::HostContext host;
    std::vector<std::vector<float>> references;
    for (const Case& c : kCases)
    {
        const auto render = [&](const Partition& partition)
        {
            std::unique_ptr<vst3host::Vst3Plugin> plugin = module->Create(*effect, host, error);
            EXPECT_NE(plugin, nullptr) << error;
            if (!plugin)
                return std::vector<float>();
            const std::optional<std::vector<uint8_t>> state = plugin->GetState();
            EXPECT_TRUE(state.has_value());
            const std::vector<uint8_t> changed = WithSettings(state.value_or(std::vector<uint8_t>()), c.settings);
            EXPECT_TRUE(plugin->SetState(changed)) << c.name;
            EXPECT_TRUE(plugin->Prepare(kRate, kMaxBlock));
            Vst3Driver driver(*plugin);
            return Render(driver, partition, c.automated);
        };
        const std::vector<float> expected = render(kReference);
        for (const Partition& partition : kPartitions)
            EXPECT_EQ(Differences(expected, render(partition)), "") << c.name << ", blocks " << partition.name;
        references.push_back(expected);
    }
    ExpectEachCaseSoundsItsOwn(references);
}

TEST_F(SolvimbraPartition, Vst2RendersTheSameBitsInEveryPartition)
{
    std::vector<std::vector<float>> references;
    for (const Case& c : kCases)
    {
        const auto render = [&](const Partition& partition)
        {
            std::string error;
            std::unique_ptr<vst2host::Vst2Plugin> plugin = vst2host::Vst2Plugin::Load(YSOLVIMBRA_VST2_MODULE, error);
            EXPECT_NE(plugin, nullptr) << error;
            if (!plugin)
                return std::vector<float>();
            const std::vector<uint8_t> changed = WithSettings(plugin->GetChunk(), c.settings);
            EXPECT_EQ(plugin->SetChunk(changed), 1) << c.name;
            plugin->Prepare(float(kRate), kMaxBlock);
            Vst2Driver driver(*plugin);
            return Render(driver, partition, c.automated);
        };
        const std::vector<float> expected = render(kReference);
        for (const Partition& partition : kPartitions)
            EXPECT_EQ(Differences(expected, render(partition)), "") << c.name << ", blocks " << partition.name;
        references.push_back(expected);
    }
    ExpectEachCaseSoundsItsOwn(references);
}

// --- Floating-point modes and bypass ----------------------------------------------------

// A host thread's floating-point modes (MXCSR: every exception masked, with
// the rounding and denormal bits given).
struct FloatingPointMode
{
    const char* name;
    uint32_t control;
};
constexpr uint32_t kMasked = 0x1F80;
constexpr uint32_t kFlushBits = 0x8040; // flush-to-zero, denormals-are-zero
const FloatingPointMode kModes[] = {
    {"denormals flushed", kMasked | kFlushBits},
    {"rounding towards zero", kMasked | 0x6000},
    {"rounding up, denormals flushed", kMasked | 0x4000 | kFlushBits},
    {"rounding down", kMasked | 0x2000},
};

constexpr int32_t kNoiseFrames = 4096;
const int32_t kNoiseBlocks[] = {64, 100, 512, 4096};
const std::vector<Setting> kSpectralGenerator = {
    {"parameterSpectralEnabled", "1"},
    {"parameterSpectralSaturation", "0.4"},
    {"parameterSpectralSpread", "0.8"},
    {"parameterSpectralBands", "37"},
};

// Noise with some samples in the denormal range, which a flushing thread
// would read as zero.
void FillNoise(std::vector<float>& left, std::vector<float>& right)
{
    uint32_t x = 11;
    for (size_t i = 0; i < left.size(); ++i)
    {
        x = x * 1664525u + 1013904223u;
        left[i] = float(int32_t(x >> 8) - (1 << 23)) / float(1 << 23);
        x = x * 1664525u + 1013904223u;
        right[i] = i % 97 == 5 ? 1e-40f : float(int32_t(x >> 8) - (1 << 23)) / float(1 << 24);
    }
}

// A fresh instance with the settings through the VST 3 module, the noise in
// blocks of the given length (in place or into buffers of its own), the
// first block switching the bypass on when asked; the output's frames, or
// nothing when a step failed. Every call on the calling thread.
std::vector<float> RenderNoise(vst3host::Vst3Module& module, const std::vector<Setting>& settings, int32_t block,
                               bool bypass = false, bool inPlace = false)
{
    const vst3host::ClassDescription* effect = module.FindClass("Audio Module Class");
    vst3host::HostContext host;
    std::string error;
    std::unique_ptr<vst3host::Vst3Plugin> plugin = effect ? module.Create(*effect, host, error) : nullptr;
    if (!plugin)
        return {};
    const std::optional<std::vector<uint8_t>> state = plugin->GetState();
    if (!state || !plugin->SetState(WithSettings(*state, settings)) || !plugin->Prepare(kRate, kMaxBlock))
        return {};
    uint32_t bypassId = 0;
    for (const vst3host::ParameterDescription& parameter : plugin->Parameters())
        if (parameter.title == "Bypass")
            bypassId = parameter.id;
    std::vector<float> inLeft(kNoiseFrames), inRight(kNoiseFrames);
    FillNoise(inLeft, inRight);
    std::vector<float> outLeft(kNoiseFrames, 9.0f), outRight(kNoiseFrames, 9.0f);
    if (inPlace)
    {
        outLeft = inLeft;
        outRight = inRight;
    }
    for (int32_t position = 0; position < kNoiseFrames; position += block)
    {
        const int32_t count = std::min(block, kNoiseFrames - position);
        const float* inputs[] = {(inPlace ? outLeft : inLeft).data() + position,
                                 (inPlace ? outRight : inRight).data() + position};
        float* outputs[] = {outLeft.data() + position, outRight.data() + position};
        std::vector<vst3host::ParameterPoint> changes;
        if (bypass && position == 0)
            changes.push_back({bypassId, 0, 1.0});
        if (!plugin->Process(inputs, outputs, count, changes))
            return {};
    }
    std::vector<float> frames;
    for (int32_t i = 0; i < kNoiseFrames; ++i)
    {
        frames.push_back(outLeft[size_t(i)]);
        frames.push_back(outRight[size_t(i)]);
    }
    return frames;
}

TEST_F(SolvimbraPartition, ABypassedPluginGivesBackItsInputBitForBit)
{
    std::string error;
    std::unique_ptr<vst3host::Vst3Module> module = vst3host::Vst3Module::Load(YSOLVIMBRA_VST3_BUNDLE, error);
    ASSERT_NE(module, nullptr) << error;
    std::vector<float> left(kNoiseFrames), right(kNoiseFrames);
    FillNoise(left, right);
    std::vector<float> input;
    for (int32_t i = 0; i < kNoiseFrames; ++i)
    {
        input.push_back(left[size_t(i)]);
        input.push_back(right[size_t(i)]);
    }
    for (const bool inPlace : {false, true})
        EXPECT_EQ(Differences(input, RenderNoise(*module, kGenerators, 512, true, inPlace)), "")
            << (inPlace ? "in place" : "buffers of its own");
}

// The spectral generator's noise in every block length, on the main thread
// and on threads whose floating-point modes a host set otherwise; the
// plug-in hands each thread its modes back.
TEST_F(SolvimbraPartition, TheSpectralGeneratorRendersTheSameBitsOnEveryThreadAndInEveryMode)
{
    std::string error;
    std::unique_ptr<vst3host::Vst3Module> module = vst3host::Vst3Module::Load(YSOLVIMBRA_VST3_BUNDLE, error);
    ASSERT_NE(module, nullptr) << error;
    const std::vector<float> expected = RenderNoise(*module, kSpectralGenerator, kMaxBlock);
    ASSERT_FALSE(expected.empty());
    ASSERT_NE(expected, RenderNoise(*module, {{"parameterSpectralEnabled", "0"}}, kMaxBlock)) << "no generator ran";
    for (const int32_t block : kNoiseBlocks)
        EXPECT_EQ(Differences(expected, RenderNoise(*module, kSpectralGenerator, block)), "")
            << "main thread, blocks of " << block;
    for (const FloatingPointMode& mode : kModes)
    {
        std::vector<std::vector<float>> renders;
        uint32_t after = 0;
        std::thread host(
            [&]
            {
                _mm_setcsr(mode.control);
                for (const int32_t block : kNoiseBlocks)
                    renders.push_back(RenderNoise(*module, kSpectralGenerator, block));
                after = _mm_getcsr() & ~0x3Fu; // the exception flags are the thread's own business
            });
        host.join();
        EXPECT_EQ(after, mode.control) << mode.name << ": the thread's modes changed";
        for (size_t k = 0; k < renders.size(); ++k)
            EXPECT_EQ(Differences(expected, renders[k]), "") << mode.name << ", blocks of " << kNoiseBlocks[k];
    }
}
} // namespace
} // namespace partition_test
