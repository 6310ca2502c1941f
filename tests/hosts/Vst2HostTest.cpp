// Our VST 2 host against the gain fixture built on our VST 2 layer: the two
// sides were declared apart, so each test checks both ends of one part of the
// binary interface.
#include "tests/hosts/Vst2Host.h"
#include "tests/hosts/FixtureChunk.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vst2host
{

namespace
{

// A failed load is recorded here with its reason, but the null pointer is still returned, so
// callers need their own ASSERT before they use it.
std::unique_ptr<Vst2Plugin> LoadFixture(int32_t hostVersion = 2400, const char* entry = nullptr)
{
    std::string error;
    auto plugin = Vst2Plugin::Load(YFIXTURE_VST2_MODULE, error, hostVersion, entry);
    EXPECT_NE(plugin, nullptr) << error;
    return plugin;
}

// The channel is 0, as the low four bits of the status byte 0x90 are zero.
wire::MidiEvent NoteOn(int32_t delta, uint8_t pitch, uint8_t velocity)
{
    // Zeroed first, so noteLength starts at 0 and a different value in an echo must come from the
    // fixture.
    wire::MidiEvent event{};
    event.type = 1;
    event.byteSize = sizeof(event);
    event.deltaFrames = delta;
    event.midiData[0] = 0x90;
    event.midiData[1] = pitch;
    event.midiData[2] = velocity;
    return event;
}
} // namespace

TEST(Vst2Host, OpensTheEffectRecord)
{
    // The module is loaded once through each entry name, and both must yield the same record.
    for (const char* entry : {"VSTPluginMain", "main"})
    {
        auto plugin = LoadFixture(2400, entry);
        ASSERT_NE(plugin, nullptr);
        const wire::Effect& effect = plugin->Effect();
        EXPECT_EQ(effect.uniqueID, 0x59467847) << "'YFxG'";
        EXPECT_EQ(effect.version, 1);
        EXPECT_EQ(effect.numPrograms, 0);
        EXPECT_EQ(effect.numParams, 1);
        EXPECT_EQ(effect.numInputs, 2);
        EXPECT_EQ(effect.numOutputs, 2);
        // Compares the whole word, 16 | 32 = 48, so an extra bit such as kHasEditor or kIsSynth
        // fails too.
        EXPECT_EQ(effect.flags, wire::flags::kCanReplacing | wire::flags::kProgramChunks);
        EXPECT_EQ(effect.initialDelay, 0);
    }
}

TEST(Vst2Host, ReadsIdentityCanDoAndPins)
{
    auto plugin = LoadFixture();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->EffectName(), "FixtureGain");
    EXPECT_EQ(plugin->VendorName(), "Tarovine Fixtures");
    EXPECT_EQ(plugin->ProductName(), "FixtureGain");
    EXPECT_EQ(plugin->VendorVersion(), 0x10000);
    EXPECT_EQ(plugin->Dispatch(wire::op::kGetPlugCategory), 1);
    EXPECT_EQ(plugin->Dispatch(wire::op::kGetVstVersion), 2400);
    EXPECT_EQ(plugin->CanDo("receiveVstMidiEvent"), 1);
    EXPECT_EQ(plugin->CanDo("sendVstMidiEvent"), 1);
    // The three answers differ: 1 is yes, -1 an explicit no, 0 a feature the fixture does not
    // know.
    EXPECT_EQ(plugin->CanDo("bypass"), -1);
    EXPECT_EQ(plugin->CanDo("somethingElse"), 0);
    const auto pin = plugin->Pin(true, 1);
    ASSERT_TRUE(pin.has_value());
    EXPECT_EQ(pin->label, "In R");
    // Active (1) plus stereo (2).
    EXPECT_EQ(pin->flags, 3);
    EXPECT_EQ(pin->arrangementType, 1);
    EXPECT_EQ(plugin->Pin(false, 0)->label, "Out L");
    // Two outputs have the indices 0 and 1, so index 2 is the first one past the end.
    EXPECT_FALSE(plugin->Pin(false, 2).has_value());
}

// The shown gain is twice the normalized value: the default 0.5 reads 1.00, 0.25 reads 0.50, and
// the text 1.5 sets 0.75.
TEST(Vst2Host, ParameterValuesAndTexts)
{
    auto plugin = LoadFixture();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->ParameterName(0), "Gain");
    EXPECT_EQ(plugin->ParameterLabel(0), "x");
    EXPECT_EQ(plugin->ParameterDisplay(0), "1.00");
    plugin->SetParameter(0, 0.25f);
    EXPECT_EQ(plugin->GetParameter(0), 0.25f);
    EXPECT_EQ(plugin->ParameterDisplay(0), "0.50");
    // A writable array, because the dispatcher's ptr argument is a non-const void pointer.
    char text[] = "1.5";
    EXPECT_EQ(plugin->Dispatch(wire::op::kString2Parameter, 0, 0, text), 1);
    EXPECT_EQ(plugin->GetParameter(0), 0.75f);
}

TEST(Vst2Host, ProcessesMidiTransportAndAutomation)
{
    auto plugin = LoadFixture();
    ASSERT_NE(plugin, nullptr);
    plugin->Prepare(44100, 256);
    wire::TimeInfo time{};
    time.sampleRate = 44100;
    time.tempo = 128;
    // The position bit stays unset although the fixture asks for it; just tempo and transport are
    // offered.
    time.flags = wire::timeinfo::kTempoValid | wire::timeinfo::kPlaying;
    plugin->SetTimeInfo(time);

    std::vector<float> left(100, 0.5f), right(100, -1.0f);
    const float* inputs[] = {left.data(), right.data()};
    std::vector<float> outLeft(100), outRight(100);
    float* outputs[] = {outLeft.data(), outRight.data()};
    plugin->Process(inputs, outputs, 100, {NoteOn(5, 60, 127)});

    const auto automation = plugin->TakeAutomation();
    ASSERT_EQ(automation.size(), 1u);
    EXPECT_EQ(automation[0].index, 0);
    // Velocity 127 of 127 becomes parameter value 1.0, which is a gain of 2.
    EXPECT_EQ(automation[0].value, 1.0f);
    const auto echoes = plugin->TakeMidiOut();
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].deltaFrames, 5);
    EXPECT_EQ(echoes[0].midiData[0], 0x90);
    // The fixture echoes the note an octave up: 60 + 12.
    EXPECT_EQ(echoes[0].midiData[1], 72);
    EXPECT_EQ(echoes[0].midiData[2], 127);
    EXPECT_EQ(echoes[0].noteLength, 128) << "the tempo the fixture was told";
    // Taking the requests shows the mask the fixture passed, 1024 | 512, whatever the host was
    // able to supply.
    EXPECT_EQ(plugin->TakeTimeRequests(),
              (std::vector<int32_t>{wire::timeinfo::kTempoValid | wire::timeinfo::kPpqPosValid}));
    // From the first frame on the gain is 2, though the note sits at frame 5: 0.5 becomes 1.0 and
    // -1.0 becomes -2.0.
    for (size_t i = 0; i < 100; ++i)
    {
        EXPECT_EQ(outLeft[i], 1.0f);
        EXPECT_EQ(outRight[i], -2.0f);
    }

    // Without time info the fixture has no tempo to report, so the next echo carries noteLength 0.
    plugin->ClearTimeInfo();
    plugin->Process(inputs, outputs, 100, {NoteOn(0, 120, 64)});
    const auto secondEchoes = plugin->TakeMidiOut();
    ASSERT_EQ(secondEchoes.size(), 1u);
    // 120 + 12 would be 132, so the pitch is held at the MIDI maximum of 127.
    EXPECT_EQ(secondEchoes[0].midiData[1], 127);
    EXPECT_EQ(secondEchoes[0].noteLength, 0);
}

TEST(Vst2Host, ChunkRoundTripAndDamagedChunks)
{
    auto plugin = LoadFixture();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->GetChunk(), FixtureChunk(0.5f));
    plugin->SetParameter(0, 1.0f);
    EXPECT_EQ(plugin->GetChunk(true), FixtureChunk(1.0f));
    EXPECT_EQ(plugin->SetChunk(FixtureChunk(0.125f)), 1);
    EXPECT_EQ(plugin->GetParameter(0), 0.125f);

    std::vector<uint8_t> wrongMagic = FixtureChunk(1.0f);
    // Spoils one byte and leaves the length right, so the refusal must come from the content.
    wrongMagic[3] = '?';
    // Empty, too short, wrong magic, and well formed but with a value below the range.
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'F', 'X'}, wrongMagic, FixtureChunk(-1.0f)})
        EXPECT_EQ(plugin->SetChunk(bytes), 0);
    // Still the value of the last good chunk: a refused one must leave the parameter untouched.
    EXPECT_EQ(plugin->GetParameter(0), 0.125f);
}

// A host version of 0 makes the entry function return no record, which Load must report as an
// error instead of using the null pointer.
TEST(Vst2Host, HostWithoutAVersionGetsNoEffect)
{
    std::string error;
    EXPECT_EQ(Vst2Plugin::Load(YFIXTURE_VST2_MODULE, error, 0), nullptr);
    EXPECT_NE(error.find("no effect"), std::string::npos) << error;
}
} // namespace vst2host
