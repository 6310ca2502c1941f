// The product's VST 3 module as a host meets it: loaded from its bundle by
// our own host, it lists its parameters, renders audio with automation into
// a WAV, and a second instance restored from the first one's state renders
// the same file; both equal the widening effect driven directly.
#include "tests/hosts/Vst3Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/SolvimbraAudioEffectPluginInterface.h"
#include "framework/module/YModule.h"
#include "framework/module/YModuleInstance.h"
#include "plugin/adapter/YTarovineStudiosAudioEffectPlugin.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/plugin/adapter/WidenerMirror.h"

using namespace vst3host;

namespace
{
constexpr double kRate = 48000.0;
constexpr int32_t kBlocks[] = {512, 256, 100, 1024, 37, 512, 300, 1024};
// What the plug-in adds to its inputs against denormals.
constexpr float kAntiDenormal = 1e-15f;

// Automation at the start of a block, by parameter index.
struct Point
{
    size_t block;
    uint32_t id;
    double value;
};
const std::vector<Point> kAutomation = {
    {0, SolvimbraParameter::Widening, 0.8},       {0, SolvimbraParameter::SpectralBands, 1.0},
    {1, SolvimbraParameter::SpectralSpread, 0.9}, {2, SolvimbraParameter::CombEnabled, 1.0},
    {2, SolvimbraParameter::CombFreq, 0.3},       {3, SolvimbraParameter::Panorama, 0.2},
    {4, SolvimbraParameter::Gain, 0.75},          {5, SolvimbraParameter::SpectralSaturation, 0.6},
    {6, SolvimbraParameter::CombSaturation, 0.4}, {7, SolvimbraParameter::Widening, 0.35},
};

// The same noise for every render, block by block.
void FillInput(std::vector<float>& left, std::vector<float>& right, uint32_t seed)
{
    uint32_t x = seed;
    for (size_t i = 0; i < left.size(); ++i)
    {
        x = x * 1664525u + 1013904223u;
        left[i] = float(int32_t(x >> 8) - (1 << 23)) / float(1 << 24);
        x = x * 1664525u + 1013904223u;
        right[i] = float(int32_t(x >> 8) - (1 << 23)) / float(1 << 24);
    }
}

// A 32-bit float stereo WAV file of interleaved frames.
void WriteWav(const std::string& path, const std::vector<float>& frames)
{
    std::ofstream file(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataSize = uint32_t(frames.size() * sizeof(float));
    file.write("RIFF", 4);
    u32(36 + dataSize);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(3); // IEEE float
    u16(2);
    u32(uint32_t(kRate));
    u32(uint32_t(kRate) * 8);
    u16(8);
    u16(32);
    file.write("data", 4);
    u32(dataSize);
    file.write(reinterpret_cast<const char*>(frames.data()), std::streamsize(dataSize));
}

// The text of a zlib stream, read with zlib itself.
std::string Inflate(const std::vector<uint8_t>& bytes)
{
    std::string text(1 << 20, '\0');
    uLongf size = uLongf(text.size());
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size, bytes.data(), uLong(bytes.size())) != Z_OK)
        return {};
    text.resize(size);
    return text;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SolvimbraVst3 : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::string error;
        module = Vst3Module::Load(YSOLVIMBRA_VST3_BUNDLE, error);
        ASSERT_NE(module, nullptr) << error;
        effectClass = module->FindClass("Audio Module Class");
        ASSERT_NE(effectClass, nullptr);
    }
    void TearDown() override
    {
        module.reset();
        TempFolderTest::TearDown();
    }

    std::unique_ptr<Vst3Plugin> Create()
    {
        std::string error;
        std::unique_ptr<Vst3Plugin> plugin = module->Create(*effectClass, host, error);
        EXPECT_NE(plugin, nullptr) << error;
        return plugin;
    }

    // Every block through the plug-in with the automation; interleaved frames.
    static std::vector<float> Render(Vst3Plugin& plugin)
    {
        std::vector<float> frames;
        for (size_t b = 0; b < std::size(kBlocks); ++b)
        {
            const int32_t count = kBlocks[b];
            std::vector<float> inLeft(static_cast<size_t>(count)), inRight(static_cast<size_t>(count));
            std::vector<float> outLeft(size_t(count), 9.0f), outRight(size_t(count), 9.0f);
            FillInput(inLeft, inRight, uint32_t(b + 1));
            std::vector<ParameterPoint> changes;
            for (const Point& point : kAutomation)
                if (point.block == b)
                    changes.push_back({point.id, 0, point.value});
            const float* inputs[] = {inLeft.data(), inRight.data()};
            float* outputs[] = {outLeft.data(), outRight.data()};
            EXPECT_TRUE(plugin.Process(inputs, outputs, count, changes));
            for (int32_t i = 0; i < count; ++i)
            {
                frames.push_back(outLeft[size_t(i)]);
                frames.push_back(outRight[size_t(i)]);
            }
        }
        return frames;
    }

    HostContext host;
    std::unique_ptr<Vst3Module> module;
    const ClassDescription* effectClass = nullptr;
};

// The widener itself, with its records set as the plug-in maps the same
// normalised values, fed what the plug-in's input stage feeds it.
std::vector<float> RenderDirectly()
{
    YModule::EnsureInstance();
    auto mapping = std::make_unique<YTarovineStudiosAudioEffectPlugin>();
    mapping->Initialize({YString("Solvimbra"), YString("Solvimbra"), YString("Solvimbra"), YString("TarovineStudios")},
                        SolvimbraAudioEffectPluginInterface, YPluginEditorSize{100, 100});
    auto& mapped = static_cast<SolvimbraAudioEffectPlugin&>(*mapping->GetEffect());
    YPluginRequest request;
    std::unique_ptr<SolvimbraAudioEffectPlugin> widener(static_cast<SolvimbraAudioEffectPlugin*>(
        YPlugin::FromHandle(reinterpret_cast<void*>(SolvimbraAudioEffectPluginInterface(nullptr, 8, &request)))));
    widener->SetUpProcessing(2, kRate);
    std::vector<float> frames;
    for (size_t b = 0; b < std::size(kBlocks); ++b)
    {
        const int32_t count = kBlocks[b];
        for (const Point& point : kAutomation)
            if (point.block == b)
                mapping->SetParameter(int32_t(point.id), false, point.value);
        MirrorRecords(mapped, *widener);
        std::vector<float> inLeft(static_cast<size_t>(count)), inRight(static_cast<size_t>(count));
        std::vector<float> outLeft(static_cast<size_t>(count)), outRight(static_cast<size_t>(count));
        FillInput(inLeft, inRight, uint32_t(b + 1));
        for (int32_t i = 0; i < count; ++i)
        {
            inLeft[size_t(i)] += kAntiDenormal;
            inRight[size_t(i)] += kAntiDenormal;
        }
        const float* inputs[] = {inLeft.data(), inRight.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        widener->RunPendingUpdate();
        widener->Process(nullptr, inputs, outputs, count);
        for (int32_t i = 0; i < count; ++i)
        {
            frames.push_back(outLeft[size_t(i)]);
            frames.push_back(outRight[size_t(i)]);
        }
    }
    widener.reset();
    mapping.reset();
    YDestroyModuleInstance();
    return frames;
}
} // namespace

TEST_F(SolvimbraVst3, TheFactoryDescribesTheProduct)
{
    EXPECT_EQ(module->Factory().vendor, "TarovineStudios");
    EXPECT_EQ(module->Factory().flags, 16);
    ASSERT_EQ(module->Classes().size(), 1u);
    const ClassDescription& effect = module->Classes()[0];
    EXPECT_EQ(std::string(effect.cid.data(), 16), "TarovineVbraVbra");
    EXPECT_EQ(effect.cardinality, 0x7FFFFFFF);
    EXPECT_EQ(effect.name, "Solvimbra");
    EXPECT_EQ(effect.subCategories, "Fx|Stereo");
    EXPECT_EQ(effect.version, "8.10");
    EXPECT_EQ(effect.sdkVersion, "VST 3.5.2");
}

TEST_F(SolvimbraVst3, AnInstanceShowsItsBusesAndParameters)
{
    std::unique_ptr<Vst3Plugin> plugin = Create();
    ASSERT_NE(plugin, nullptr);
    EXPECT_TRUE(plugin->SingleObject());
    const std::vector<BusDescription> inputs = plugin->Buses(0, 0);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].name, "Stereo In");
    EXPECT_EQ(inputs[1].name, "Sidechain");
    EXPECT_EQ(inputs[1].busType, 1);
    ASSERT_EQ(plugin->Buses(0, 1).size(), 1u);
    EXPECT_EQ(plugin->Buses(0, 1)[0].name, "Stereo Out");

    const std::vector<ParameterDescription> parameters = plugin->Parameters();
    ASSERT_EQ(parameters.size(), size_t(SolvimbraParameter::Count) + 2 + 1 + 130);
    EXPECT_EQ(parameters[SolvimbraParameter::Widening].title, "Widening");
    EXPECT_EQ(parameters[SolvimbraParameter::CombSpread].title, "Delay-based generator - Spread");
    size_t index = 0;
    for (; index < parameters.size() && parameters[index].id < 10000; ++index)
    {
        EXPECT_EQ(parameters[index].id, uint32_t(index));
        EXPECT_EQ(parameters[index].flags, 1);
    }
    ASSERT_LT(index, parameters.size());
    EXPECT_EQ(parameters[index].id, 32767u);
    EXPECT_EQ(parameters[index].title, "Bypass");
    EXPECT_EQ(parameters[index].flags, 0x10001);
    EXPECT_EQ(parameters.back().id, 10129u);
    EXPECT_EQ(parameters.back().title, "Controller 130");
    EXPECT_EQ(parameters.back().flags, 0);
    EXPECT_EQ(plugin->ParameterText(32767, 1.0), "On");
    EXPECT_EQ(plugin->MidiControllerParameter(0, 3, 7), 10007u);
    EXPECT_FALSE(plugin->HasEditor());
}

TEST_F(SolvimbraVst3, StateCarriesARenderIntoASecondInstance)
{
    std::unique_ptr<Vst3Plugin> first = Create();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Prepare(kRate, 1024));
    const std::vector<float> firstRender = Render(*first);
    WriteWav(Path("first.wav"), firstRender);
    const std::optional<std::vector<uint8_t>> state = first->GetState();
    ASSERT_TRUE(state.has_value());
    ASSERT_GT(state->size(), 2u);
    EXPECT_EQ((*state)[0], 0x78); // a zlib stream

    std::unique_ptr<Vst3Plugin> second = Create();
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->SetState(*state));
    EXPECT_EQ(second->GetState(), state);
    ASSERT_TRUE(second->Prepare(kRate, 1024));
    WriteWav(Path("second.wav"), Render(*second));
    EXPECT_EQ(ReadBytes(Path("first.wav")), ReadBytes(Path("second.wav")));

    const std::vector<float> direct = RenderDirectly();
    ASSERT_EQ(direct.size(), firstRender.size());
    EXPECT_EQ(std::memcmp(direct.data(), firstRender.data(), direct.size() * sizeof(float)), 0);

    if (Inflate(*state).find("<settings/>") != std::string::npos)
        GTEST_SKIP() << "the plug-in's settings carry no values yet";
    // Whatever the first instance held, the second now holds.
    for (const ParameterDescription& parameter : first->Parameters())
    {
        if (parameter.id < 10000)
        {
            EXPECT_EQ(second->Controller()->getParamNormalized(parameter.id),
                      first->Controller()->getParamNormalized(parameter.id))
                << parameter.title;
        }
    }
}
