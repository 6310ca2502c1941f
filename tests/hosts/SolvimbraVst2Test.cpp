// The product's VST 2 module as a host meets it: loaded by our own VST 2
// host, it describes itself, renders audio with automation into a WAV, and a
// second instance given the first one's chunk renders the same file; both
// equal the widening effect driven directly.
#include "tests/hosts/Vst2Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effect/SolvimbraParameters.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/hosts/SolvimbraRender.h"

namespace vst2host
{

namespace
{
using namespace solvimbra_render;

class SolvimbraVst2 : public TempFolderTest
{
protected:
    std::unique_ptr<Vst2Plugin> Load(int32_t hostVersion = 2400)
    {
        std::string error;
        std::unique_ptr<Vst2Plugin> plugin = Vst2Plugin::Load(YSOLVIMBRA_VST2_MODULE, error, hostVersion);
        EXPECT_NE(plugin, nullptr) << error;
        return plugin;
    }

    // Every block through the plug-in, the automation set before its block;
    // interleaved frames.
    static std::vector<float> Render(Vst2Plugin& plugin)
    {
        std::vector<float> frames;
        for (size_t b = 0; b < std::size(kBlocks); ++b)
        {
            const int32_t count = kBlocks[b];
            std::vector<float> inLeft(static_cast<size_t>(count)), inRight(static_cast<size_t>(count));
            std::vector<float> outLeft(static_cast<size_t>(count), 9.0f), outRight(static_cast<size_t>(count), 9.0f);
            FillInput(inLeft, inRight, uint32_t(b + 1));
            for (const Point& point : kAutomation)
                if (point.block == b)
                    plugin.SetParameter(int32_t(point.id), float(point.value));
            const float* inputs[] = {inLeft.data(), inRight.data()};
            float* outputs[] = {outLeft.data(), outRight.data()};
            plugin.Process(inputs, outputs, count);
            for (int32_t i = 0; i < count; ++i)
            {
                frames.push_back(outLeft[size_t(i)]);
                frames.push_back(outRight[size_t(i)]);
            }
        }
        return frames;
    }
};
} // namespace

TEST_F(SolvimbraVst2, TheEffectDescribesTheProduct)
{
    std::unique_ptr<Vst2Plugin> plugin = Load();
    ASSERT_NE(plugin, nullptr);
    const wire::Effect& effect = plugin->Effect();
    EXPECT_EQ(effect.uniqueID, ('V' << 24) | ('b' << 16) | ('r' << 8) | 'a');
    EXPECT_EQ(effect.numInputs, 4); // main and side chain
    EXPECT_EQ(effect.numOutputs, 2);
    EXPECT_EQ(effect.numPrograms, 0);
    // The effect's records, the adapter's own values and the two preset triggers.
    EXPECT_EQ(effect.numParams, int32_t(SolvimbraParameter::Count) + kAdapterOwnParameters + 2);
    EXPECT_EQ(plugin->EffectName(), "Solvimbra");
    EXPECT_EQ(plugin->VendorName(), "TarovineStudios");
    EXPECT_EQ(plugin->ProductName(), "Solvimbra");
    EXPECT_EQ(plugin->VendorVersion(), 0x80A00);
    EXPECT_EQ(plugin->CanDo("bypass"), -1);
    EXPECT_EQ(plugin->CanDo("receiveVstTimeInfo"), 1);
    EXPECT_EQ(plugin->CanDo("something else"), 0);
    EXPECT_EQ(plugin->ParameterName(SolvimbraParameter::Gain), "Gain");
    const std::optional<PinDescription> side = plugin->Pin(true, 2);
    ASSERT_TRUE(side.has_value());
    EXPECT_EQ(side->flags, 3);
    EXPECT_FALSE(plugin->Pin(true, 4).has_value());
}

TEST_F(SolvimbraVst2, AChunkCarriesARenderIntoASecondInstance)
{
    std::unique_ptr<Vst2Plugin> first = Load();
    ASSERT_NE(first, nullptr);
    first->Prepare(float(kRate), 1024);
    // The chunk is taken before the render, so both instances start alike.
    const std::vector<uint8_t> chunk = first->GetChunk();
    const std::vector<float> firstRender = Render(*first);
    WriteWav(Path("first.wav"), firstRender);
    ASSERT_GT(chunk.size(), 2u);
    EXPECT_EQ(chunk[0], 0x78); // a zlib stream

    std::unique_ptr<Vst2Plugin> second = Load();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->SetChunk(chunk), 1);
    EXPECT_EQ(second->GetChunk(), chunk);
    EXPECT_EQ(second->SetChunk({'n', 'o', 'p', 'e'}), 0);
    second->Prepare(float(kRate), 1024);
    WriteWav(Path("second.wav"), Render(*second));
    EXPECT_EQ(ReadBytes(Path("first.wav")), ReadBytes(Path("second.wav")));

    const std::vector<float> direct = RenderDirectly(true); // VST 2 values are floats
    ASSERT_EQ(direct.size(), firstRender.size());
    EXPECT_EQ(std::memcmp(direct.data(), firstRender.data(), direct.size() * sizeof(float)), 0);

    // A saved state without values would make the comparison below empty.
    const std::string settings = Inflate(chunk);
    ASSERT_NE(settings.find("<settings "), std::string::npos) << settings;
    ASSERT_EQ(settings.find("<settings/>"), std::string::npos) << settings;
    // Whatever the first instance held, the second now holds.
    for (int32_t i = 0; i < first->Effect().numParams; ++i)
        EXPECT_EQ(second->GetParameter(i), first->GetParameter(i)) << i;
}

// A MIDI program change in a block, with program change on, loads the
// preset of that number from the "PROGRAMS" folder once the host's idle call
// comes (no editor open); without such a folder the A-H slots take it.
TEST_F(SolvimbraVst2, AProgramChangeInABlockSelectsAPresetOfTheProgramFolder)
{
    std::unique_ptr<Vst2Plugin> plugin = Load();
    ASSERT_NE(plugin, nullptr);
    plugin->Prepare(float(kRate), 256);
    const int32_t widening = SolvimbraParameter::Widening;
    const auto settingsWith = [&](float width)
    {
        plugin->SetParameter(widening, width);
        return WithProgramChange(Inflate(plugin->GetChunk()));
    };
    const std::string first = settingsWith(0.25f);
    const std::string second = settingsWith(0.75f);
    const std::string start = settingsWith(0.5f);
    ASSERT_FALSE(start.empty());
    ASSERT_EQ(system(("mkdir -p " + Path("home/.local/share/TarovineStudios")).c_str()), 0);
    WriteFile(kProgramStorePath, ProgramStore(first, second));
    ASSERT_EQ(plugin->SetChunk(Deflate(start)), 1);

    const auto program = [&](uint8_t number)
    {
        std::vector<float> silence(256, 0.0f), left(256), right(256);
        const float* inputs[] = {silence.data(), silence.data()};
        float* outputs[] = {left.data(), right.data()};
        wire::MidiEvent change{};
        change.type = 1;
        change.byteSize = sizeof(wire::MidiEvent);
        change.deltaFrames = 10;
        change.midiData[0] = 0xC0;
        change.midiData[1] = number;
        plugin->Process(inputs, outputs, 256, {change});
        plugin->Dispatch(53); // effIdle
    };
    program(1);
    EXPECT_FLOAT_EQ(plugin->GetParameter(widening), 0.75f);
    program(0);
    EXPECT_FLOAT_EQ(plugin->GetParameter(widening), 0.25f);
    program(9);
    EXPECT_FLOAT_EQ(plugin->GetParameter(widening), 0.75f) << "the last preset for a program beyond the folder";

    // Without the folder the change switches slots, and back.
    WriteFile(kProgramStorePath, "<Solvimbrapresets/>");
    ASSERT_EQ(plugin->SetChunk(Deflate(start)), 1);
    plugin->SetParameter(widening, 0.625f);
    program(2);
    EXPECT_NE(plugin->GetParameter(widening), 0.625f);
    program(0);
    EXPECT_FLOAT_EQ(plugin->GetParameter(widening), 0.625f);
}

// Names cut to the interface's 8 bytes repeat ("Spectra", "LFO 1 -"); the
// properties carry the whole name, which tells every parameter apart.
TEST_F(SolvimbraVst2, PropertiesTellEveryParameterApart)
{
    std::unique_ptr<Vst2Plugin> plugin = Load();
    ASSERT_NE(plugin, nullptr);
    const int32_t count = plugin->Effect().numParams;
    std::set<std::string> labels;
    int32_t switches = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const std::optional<wire::ParameterProperties> properties = plugin->ParameterProperties(i);
        ASSERT_TRUE(properties.has_value()) << i;
        ASSERT_LT(strnlen(properties->label, sizeof properties->label), sizeof properties->label) << i;
        ASSERT_LT(strnlen(properties->shortLabel, sizeof properties->shortLabel), sizeof properties->shortLabel) << i;
        EXPECT_NE(properties->shortLabel[0], 0) << properties->label;
        labels.insert(properties->label);
        switches += properties->flags & 1;
    }
    EXPECT_EQ(labels.size(), size_t(count));
    EXPECT_GT(switches, 100);
    EXPECT_FALSE(plugin->ParameterProperties(count).has_value());
    EXPECT_EQ(plugin->ParameterName(SolvimbraParameter::CombSpread), "Delay-b");
    const wire::ParameterProperties spread = *plugin->ParameterProperties(SolvimbraParameter::CombSpread);
    EXPECT_STREQ(spread.label, "Delay-based generator - Spread");
    EXPECT_STREQ(spread.shortLabel, "Spread");
    EXPECT_EQ(spread.flags, 0);
    EXPECT_EQ(plugin->ParameterProperties(SolvimbraParameter::CombInvert)->flags, 1);
}

// The tail follows the settings: the comb tuned low rings longer than the
// bands at their defaults.
TEST_F(SolvimbraVst2, TheTailFollowsTheSettings)
{
    std::unique_ptr<Vst2Plugin> plugin = Load();
    ASSERT_NE(plugin, nullptr);
    plugin->Prepare(48000.0f, 512);
    const intptr_t bands = plugin->TailSize();
    EXPECT_GT(bands, 1);
    plugin->SetParameter(SolvimbraParameter::CombEnabled, 1.0f);
    plugin->SetParameter(SolvimbraParameter::CombFreq, 0.0f);
    std::vector<float> left(512), right(512);
    float* outputs[] = {left.data(), right.data()};
    plugin->Process(nullptr, outputs, 512); // the new settings take effect
    const auto comb = plugin->TailSize();
    EXPECT_GT(comb, bands);
    EXPECT_GT(comb, 4800); // both delays of 2400 samples, and the high-pass
    // Set on the thread that processes, as automation: the next block takes them.
    plugin->SetParameter(SolvimbraParameter::CombEnabled, 0.0f);
    plugin->SetParameter(SolvimbraParameter::SpectralEnabled, 0.0f);
    plugin->Process(nullptr, outputs, 512);
    EXPECT_EQ(plugin->TailSize(), 1); // nothing rings
}
} // namespace vst2host
