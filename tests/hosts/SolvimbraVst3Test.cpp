// The product's VST 3 module as a host meets it: loaded from its bundle by
// our own host, it lists its parameters, renders audio with automation into
// a WAV, and a second instance restored from the first one's state renders
// the same file; both equal the widening effect driven directly.
#include "tests/hosts/Vst3Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/framework/platform/FileTestSupport.h"
#include "tests/hosts/SolvimbraRender.h"

namespace vst3host
{

namespace
{
using namespace solvimbra_render;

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

    // Every block through the plug-in, with the automation or without;
    // interleaved frames.
    static std::vector<float> Render(Vst3Plugin& plugin, bool automate = true)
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
                if (automate && point.block == b)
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
    EXPECT_EQ(effect.vendor, "TarovineStudios");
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
    ASSERT_EQ(parameters.size(), size_t(SolvimbraParameter::Count) + kAdapterOwnParameters + 2 + 1 + 131);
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
    EXPECT_EQ(parameters.back().id, 10130u);
    EXPECT_EQ(parameters.back().title, "Program change");
    EXPECT_EQ(parameters.back().flags, 0);
    EXPECT_EQ(plugin->ParameterText(32767, 1.0), "On");
    EXPECT_EQ(plugin->MidiControllerParameter(0, 3, 7), 10007u);
    EXPECT_TRUE(plugin->HasEditor());
}

TEST_F(SolvimbraVst3, StateCarriesARenderIntoASecondInstance)
{
    std::unique_ptr<Vst3Plugin> first = Create();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->Prepare(kRate, 1024));
    // The state is taken before the render, so both instances start alike.
    const std::optional<std::vector<uint8_t>> state = first->GetState();
    const std::vector<float> firstRender = Render(*first);
    WriteWav(Path("first.wav"), firstRender);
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

    // A saved state without values would make the comparison below empty.
    const std::string settings = Inflate(*state);
    ASSERT_NE(settings.find("<settings "), std::string::npos) << settings;
    ASSERT_EQ(settings.find("<settings/>"), std::string::npos) << settings;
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

// A MIDI program change, which the host hands over as the parameter its MIDI
// mapping names for program changes, loads the preset of that number from
// the "PROGRAMS" folder with program change on (no editor open); without
// such a folder the A-H slots take it.
TEST_F(SolvimbraVst3, AProgramChangeInABlockSelectsAPresetOfTheProgramFolder)
{
    std::unique_ptr<Vst3Plugin> plugin = Create();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->Prepare(kRate, 256));
    const uint32_t widening = SolvimbraParameter::Widening;
    const std::optional<uint32_t> programId = plugin->MidiControllerParameter(0, 0, 130); // kCtrlProgramChange
    ASSERT_TRUE(programId.has_value());
    const auto block = [&](const std::vector<ParameterPoint>& changes)
    {
        std::vector<float> silence(256, 0.0f), left(256), right(256);
        const float* inputs[] = {silence.data(), silence.data()};
        float* outputs[] = {left.data(), right.data()};
        EXPECT_TRUE(plugin->Process(inputs, outputs, 256, changes));
    };
    const auto settingsWith = [&](double width)
    {
        block({{widening, 0, width}});
        const std::optional<std::vector<uint8_t>> state = plugin->GetState();
        return state ? WithProgramChange(Inflate(*state)) : std::string();
    };
    const std::string first = settingsWith(0.25);
    const std::string second = settingsWith(0.75);
    const std::string start = settingsWith(0.5);
    ASSERT_FALSE(start.empty());
    ASSERT_EQ(system(("mkdir -p " + Path("home/.local/share/TarovineStudios")).c_str()), 0);
    WriteFile(kProgramStorePath, ProgramStore(first, second));
    ASSERT_TRUE(plugin->SetState(Deflate(start)));

    // The controller's next call on the host's UI thread takes the change.
    const auto program = [&](int32_t number)
    {
        block({{*programId, 10, number / 127.0}});
        return plugin->Controller()->getParamNormalized(widening);
    };
    EXPECT_DOUBLE_EQ(program(1), 0.75);
    EXPECT_DOUBLE_EQ(program(0), 0.25);
    EXPECT_DOUBLE_EQ(program(9), 0.75) << "the last preset for a program beyond the folder";

    // Without the folder the change switches slots, and back.
    WriteFile(kProgramStorePath, "<Solvimbrapresets/>");
    ASSERT_TRUE(plugin->SetState(Deflate(start)));
    block({{widening, 0, 0.625}});
    EXPECT_NE(program(2), 0.625);
    EXPECT_DOUBLE_EQ(program(0), 0.625);
}

// A host's "reset to default" of every parameter, after moving every one,
// leaves an instance that sounds and saves like a new one.
TEST_F(SolvimbraVst3, ResettingEveryParameterGivesANewInstance)
{
    std::unique_ptr<Vst3Plugin> fresh = Create();
    std::unique_ptr<Vst3Plugin> reset = Create();
    ASSERT_TRUE(fresh && reset);
    const std::vector<ParameterDescription> parameters = reset->Parameters();
    std::vector<ParameterPoint> moved, defaults;
    for (const ParameterDescription& parameter : parameters)
    {
        if (parameter.id >= 10000)
            continue;
        // Switches report what the plug-in reads as off or on.
        if (parameter.stepCount == 1)
        {
            EXPECT_TRUE(parameter.defaultValue == 0.0 || parameter.defaultValue == 1.0) << parameter.title;
        }
        EXPECT_EQ(parameter.defaultValue, reset->Controller()->getParamNormalized(parameter.id)) << parameter.title;
        // A modulator switched off gives its target back the value it had
        // when switched on, so switching one on would make the order of the
        // resets matter.
        const bool modulatorSwitch = parameter.title.starts_with("LFO ") && parameter.title.ends_with(" - Enabled");
        if (!modulatorSwitch)
            moved.push_back({parameter.id, 0, parameter.defaultValue < 0.5 ? 0.9 : 0.1});
        defaults.push_back({parameter.id, 0, parameter.defaultValue});
    }
    ASSERT_TRUE(reset->Prepare(kRate, 1024));
    std::vector<float> left(64), right(64);
    const float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {left.data(), right.data()};
    ASSERT_TRUE(reset->Process(inputs, outputs, 64, moved));
    ASSERT_TRUE(reset->Process(inputs, outputs, 64, defaults));
    // The filters start afresh like the new instance's.
    ASSERT_TRUE(reset->Prepare(kRate, 1024));
    ASSERT_TRUE(fresh->Prepare(kRate, 1024));
    EXPECT_EQ(reset->GetState(), fresh->GetState());
    const std::vector<float> expected = Render(*fresh, false);
    const std::vector<float> got = Render(*reset, false);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(std::memcmp(got.data(), expected.data(), got.size() * sizeof(float)), 0);
}

// The tail follows the settings: the comb tuned low rings longer than the
// bands at their defaults.
TEST_F(SolvimbraVst3, TheTailFollowsTheSettings)
{
    std::unique_ptr<Vst3Plugin> plugin = Create();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->Prepare(48000.0, 512));
    const uint32_t bands = plugin->Processor()->getTailSamples();
    EXPECT_GT(bands, 0u);
    EXPECT_LT(bands, 48000u);
    ASSERT_TRUE(plugin->Process(nullptr, nullptr, 512,
                                {{SolvimbraParameter::CombEnabled, 0, 1.0}, {SolvimbraParameter::CombFreq, 0, 0.0}}));
    ASSERT_TRUE(plugin->Process(nullptr, nullptr, 512));
    const auto comb = plugin->Processor()->getTailSamples();
    EXPECT_GT(comb, bands);
    EXPECT_GT(comb, 4800); // both delays of 2400 samples, and the high-pass
}
} // namespace vst3host
