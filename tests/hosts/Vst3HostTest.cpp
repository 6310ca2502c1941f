// Our VST 3 host against the gain fixture built on our VST 3 layer: the two
// sides were declared apart, so each test checks both ends of one part of the
// binary interface.
#include "tests/hosts/Vst3Host.h"
#include "tests/hosts/FixtureChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace vst3host
{

namespace
{
// The fixture's one parameter. A normalised value v gives a gain of 2v: 0.25 halves the signal,
// 0.5 leaves it as it is and 1.0 doubles it.
constexpr uint32_t kGain = 0;

class Vst3Fixture : public ::testing::Test
{
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so the tests use module and plugin
    // without checking them for null.
    void SetUp() override
    {
        std::string error;
        module = Vst3Module::Load(YFIXTURE_VST3_BUNDLE, error);
        ASSERT_NE(module, nullptr) << error;
        const ClassDescription* effect = module->FindClass("Audio Module Class");
        ASSERT_NE(effect, nullptr);
        plugin = module->Create(*effect, host, error);
        ASSERT_NE(plugin, nullptr) << error;
    }

    void TearDown() override
    {
        // The plug-in's code lives in the loaded module, so the plug-in has to go first. Resetting
        // a null pointer does nothing, which covers a SetUp that stopped halfway.
        plugin.reset();
        module.reset();
    }

    // Processes one block of a constant stereo signal (1, -0.5).
    std::vector<float> ProcessLeft(int32_t frames, const std::vector<ParameterPoint>& changes = {})
    {
        std::vector<float> inLeft(static_cast<size_t>(frames), 1.0f), inRight(static_cast<size_t>(frames), -0.5f);
        // The outputs start at 9 so that a plug-in that writes nothing is noticed: the right
        // channel would hold 9 where -4.5 is expected.
        std::vector<float> outLeft(static_cast<size_t>(frames), 9.0f), outRight(static_cast<size_t>(frames), 9.0f);
        const float* inputs[] = {inLeft.data(), inRight.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        EXPECT_TRUE(plugin->Process(inputs, outputs, frames, changes));
        // The right input is -0.5 times the left, so one gain on both channels keeps that ratio:
        // gain 2 gives 2 and -1.
        for (int32_t i = 0; i < frames; ++i)
            EXPECT_FLOAT_EQ(outRight[static_cast<size_t>(i)], -0.5f * outLeft[static_cast<size_t>(i)]);
        // With an input of 1 each returned sample is the gain applied at that offset.
        return outLeft;
    }

    // Declared first and so destroyed last, after the plug-in that may hold references to it.
    HostContext host;
    std::unique_ptr<Vst3Module> module;
    std::unique_ptr<Vst3Plugin> plugin;
};

} // namespace

TEST_F(Vst3Fixture, FactoryDescribesTheGainClass)
{
    EXPECT_EQ(module->Factory().vendor, "Tarovine Fixtures");
    EXPECT_EQ(module->Factory().url, "https://fixtures.invalid/gain");
    EXPECT_EQ(module->Factory().flags, 16); // Unicode
    // Stops the test here on a wrong count, since the lines below index up to element 2.
    ASSERT_EQ(module->Classes().size(), 3u);
    const ClassDescription& effect = module->Classes()[0];
    // The class id is 16 bytes with no terminator, so the length is passed explicitly.
    EXPECT_EQ(std::string(effect.cid.data(), 16), "YFixtureGainVst3");
    EXPECT_EQ(effect.cardinality, 0x7FFFFFFF);
    EXPECT_EQ(effect.category, "Audio Module Class");
    EXPECT_EQ(effect.name, "FixtureGain");
    EXPECT_EQ(effect.subCategories, "Fx|Stereo");
    EXPECT_EQ(effect.version, "1.0.0");
    EXPECT_EQ(effect.sdkVersion, "VST 3.5.2");
    EXPECT_EQ(module->Classes()[1].name, "FixtureGainSplit");
    EXPECT_EQ(module->Classes()[2].category, "Component Controller Class");
}

TEST_F(Vst3Fixture, DescribesBusesParametersAndMidiMapping)
{
    // One object plays both component and controller here, so there are no two ends to connect.
    EXPECT_TRUE(plugin->SingleObject());
    EXPECT_FALSE(plugin->Connected());
    const struct
    {
        int32_t mediaType, direction;
        const char* name;
        int32_t channels;
    } expected[] = {{0, 0, "Stereo In", 2}, {0, 1, "Stereo Out", 2}, {1, 0, "Midi In", 16}, {1, 1, "Midi Out", 16}};
    // Covers the four pairs of media type (0 audio, 1 event) and direction (0 input, 1 output),
    // each with exactly one bus.
    for (const auto& bus : expected)
    {
        const auto buses = plugin->Buses(bus.mediaType, bus.direction);
        ASSERT_EQ(buses.size(), 1u) << bus.name;
        EXPECT_EQ(buses[0].name, bus.name);
        EXPECT_EQ(buses[0].channelCount, bus.channels);
        EXPECT_EQ(buses[0].mediaType, bus.mediaType);
        EXPECT_EQ(buses[0].direction, bus.direction);
        EXPECT_EQ(buses[0].busType, 0);
        EXPECT_EQ(buses[0].flags, 1u);
    }

    const auto parameters = plugin->Parameters();
    ASSERT_EQ(parameters.size(), 1u);
    EXPECT_EQ(parameters[0].id, kGain);
    EXPECT_EQ(parameters[0].title, "Gain");
    EXPECT_EQ(parameters[0].units, "x");
    EXPECT_EQ(parameters[0].shortTitle, "Tarovine Test Host"); // the host's name, as the fixture learnt it
    EXPECT_EQ(parameters[0].stepCount, 0);
    EXPECT_EQ(parameters[0].defaultValue, 0.5);
    EXPECT_EQ(parameters[0].flags, 1);

    // Texts do not follow the decimal-comma locale the tests run under.
    EXPECT_EQ(plugin->ParameterText(kGain, 0.5), "1.00");
    // The text shows the gain, not the normalised value: 0.125 * 2 = 0.25.
    EXPECT_EQ(plugin->ParameterText(kGain, 0.125), "0.25");
    // The inverse of the text: a gain of 1.5 is 1.5 / 2 = 0.75 normalised.
    EXPECT_EQ(plugin->ParameterValue(kGain, "1.5"), 0.75);
    // Text that is no number and an unknown parameter id both give no value instead of a default.
    EXPECT_EQ(plugin->ParameterValue(kGain, "loud"), std::nullopt);
    EXPECT_EQ(plugin->ParameterValue(99, "1.0"), std::nullopt);
    EXPECT_EQ(plugin->Controller()->getParamNormalized(kGain), 0.5);

    EXPECT_EQ(plugin->MidiControllerParameter(0, 3, 7), kGain);
    // A second lookup that must find nothing, so a mapping that answers every query with the gain
    // would fail.
    EXPECT_EQ(plugin->MidiControllerParameter(0, 0, 1), std::nullopt);
    EXPECT_FALSE(plugin->HasEditor());
}

TEST_F(Vst3Fixture, AppliesGainChangesAtTheirSampleOffsets)
{
    ASSERT_TRUE(plugin->Prepare(48000, 256));
    // Starting from the default gain 1, samples 0 to 31 stay at 1, 32 to 95 get 0.5 and 96 to 127
    // get 2. A change applied to the whole block at once would fail.
    const auto first = ProcessLeft(128, {{kGain, 32, 0.25}, {kGain, 96, 1.0}});
    for (size_t i = 0; i < 128; ++i)
        EXPECT_EQ(first[i], i < 32 ? 1.0f : i < 96 ? 0.5f : 2.0f) << i;
    // The last value holds in the next block; a zero-length block changes nothing.
    EXPECT_TRUE(plugin->Process(nullptr, nullptr, 0));
    for (float sample : ProcessLeft(64))
        EXPECT_EQ(sample, 2.0f);
    // The buffers are null, so the refusal must come before any sample is touched.
    EXPECT_FALSE(plugin->Process(nullptr, nullptr, 257)) << "longer than the prepared block";
}

TEST_F(Vst3Fixture, EventsAndTransportCrossBothWays)
{
    ASSERT_TRUE(plugin->Prepare(44100, 128));
    wire::Event note{};
    note.sampleOffset = 10;
    note.type = 0;
    // Channel 2, pitch 60, tuning 0, velocity 0.75, length 0 and note id -1. Tuning and length are
    // 0 so that what the echo carries there can't come from the note.
    note.noteOn = {2, 60, 0.0f, 0.75f, 0, -1};
    wire::ProcessContext context{};
    // The flags tell the plug-in which fields of the context hold real values.
    context.state = wire::context::kTempoValid | wire::context::kProjectTimeMusicValid | wire::context::kPlaying;
    context.sampleRate = 44100;
    context.tempo = 140;
    context.projectTimeMusic = 8.5;

    std::vector<float> left(64, 1.0f), right(64, 1.0f);
    const float* inputs[] = {left.data(), right.data()};
    // Input and output share their buffers, so this also exercises processing in place.
    float* outputs[] = {left.data(), right.data()};
    std::vector<wire::Event> echoes;
    ASSERT_TRUE(plugin->Process(inputs, outputs, 64, {}, {note}, &context, &echoes));
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].type, 0);
    EXPECT_EQ(echoes[0].sampleOffset, 10);
    EXPECT_EQ(echoes[0].noteOn.channel, 2);
    // The fixture echoes the note 12 semitones up (60 + 12), which tells the echo from the input
    // event.
    EXPECT_EQ(echoes[0].noteOn.pitch, 72);
    EXPECT_EQ(echoes[0].noteOn.velocity, 0.75f);
    EXPECT_EQ(echoes[0].noteOn.noteId, -1);
    // The fixture sends the tempo back in the length and the musical position in the tuning, which
    // proves that both crossed the interface.
    EXPECT_EQ(echoes[0].noteOn.length, 140);
    EXPECT_EQ(echoes[0].noteOn.tuning, 8.5f);

    const auto calls = host.TakeHandlerCalls();
    // One edit gesture arrives as begin, perform and end, in that order.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, HandlerCall::Kind::BeginEdit);
    EXPECT_EQ(calls[1].kind, HandlerCall::Kind::PerformEdit);
    EXPECT_EQ(calls[1].value, 0.75);
    EXPECT_EQ(calls[2].kind, HandlerCall::Kind::EndEdit);
    for (const auto& call : calls)
        EXPECT_EQ(call.id, kGain);

    // Without a transport the echo carries none.
    ASSERT_TRUE(plugin->Process(inputs, outputs, 64, {}, {note}, nullptr, &echoes));
    // The same vector was passed again and still holds one event, so each call replaces its
    // contents instead of appending.
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].noteOn.length, 0);
}

TEST_F(Vst3Fixture, StateRoundTripsThroughTheHostStream)
{
    ASSERT_TRUE(plugin->Prepare(48000, 64));
    // The chunk holds the normalised value, so the untouched default is 0.5 and not the gain 1.
    EXPECT_EQ(plugin->GetState(), FixtureChunk(0.5f));
    ProcessLeft(16, {{kGain, 0, 1.0}});
    EXPECT_EQ(plugin->GetState(), FixtureChunk(1.0f));

    // Drops earlier calls, so that calls[0] below is the first one made after SetState.
    host.TakeHandlerCalls();
    ASSERT_TRUE(plugin->SetState(FixtureChunk(0.25f)));
    EXPECT_EQ(plugin->Controller()->getParamNormalized(kGain), 0.25);
    // Checks the processing side as well as the controller: 0.25 normalised must sound as gain
    // 0.5.
    for (float sample : ProcessLeft(16))
        EXPECT_EQ(sample, 0.5f);
    const auto calls = host.TakeHandlerCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].kind, HandlerCall::Kind::Restart);
    EXPECT_EQ(calls[0].id, 4u); // parameter values changed
}

TEST_F(Vst3Fixture, DamagedStateChangesNothing)
{
    ASSERT_TRUE(plugin->Prepare(48000, 64));
    std::vector<uint8_t> wrongMagic = FixtureChunk(1.0f);
    wrongMagic[0] = 'X';
    std::vector<uint8_t> longer = FixtureChunk(1.0f);
    longer.push_back(0);
    // In order: no data, four bytes alone, a wrong first byte, one byte too many, a value above
    // the normalised range and a NaN. The NaN has its own case because comparisons such as v < 0
    // or v > 1 are both false for it.
    const std::vector<std::vector<uint8_t>> damaged = {{},     {'F', 'X', 'G', 'N'}, wrongMagic,
                                                       longer, FixtureChunk(2.0f),   FixtureChunk(std::nanf(""))};
    for (const auto& bytes : damaged)
        EXPECT_FALSE(plugin->SetState(bytes)) << bytes.size();
    // Still the default after six refusals, so no refused chunk was applied in part.
    EXPECT_EQ(plugin->GetState(), FixtureChunk(0.5f));
    for (float sample : ProcessLeft(16))
        EXPECT_EQ(sample, 1.0f);
}

// Does without the fixture class because the count has to be read after the plug-in is gone while
// the host still exists.
TEST(Vst3Host, PluginGivesBackEveryHostReference)
{
    HostContext host;
    std::string error;
    auto module = Vst3Module::Load(YFIXTURE_VST3_BUNDLE, error);
    ASSERT_NE(module, nullptr) << error;
    {
        auto plugin = module->Create(module->Classes().at(0), host, error);
        ASSERT_NE(plugin, nullptr) << error;
        EXPECT_GT(host.ReferenceCount(), 1u);
        // Prepared inside the scope so that references taken while preparing are counted too.
        ASSERT_TRUE(plugin->Prepare(44100, 32));
    }
    EXPECT_EQ(host.ReferenceCount(), 1u);
}

TEST(Vst3Host, ConnectsAComponentAndAControllerApart)
{
    HostContext host;
    std::string error;
    auto module = Vst3Module::Load(YFIXTURE_VST3_BUNDLE, error);
    ASSERT_NE(module, nullptr) << error;
    {
        // Class 1 is the split variant, whose component and controller are separate objects.
        auto plugin = module->Create(module->Classes().at(1), host, error);
        ASSERT_NE(plugin, nullptr) << error;
        EXPECT_FALSE(plugin->SingleObject());
        EXPECT_TRUE(plugin->Connected());
        // The two interface types differ, so their addresses are compared as void pointers.
        EXPECT_NE(static_cast<void*>(plugin->Controller()), static_cast<void*>(plugin->Component()));
        ASSERT_EQ(plugin->Parameters().size(), 1u);
        // The component's state reaches the separate controller.
        ASSERT_TRUE(plugin->SetState(FixtureChunk(0.25f)));
        EXPECT_EQ(plugin->Controller()->getParamNormalized(kGain), 0.25);
        ASSERT_TRUE(plugin->Prepare(44100, 32));
        std::vector<float> left(32, 1.0f), right(32, 1.0f);
        const float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {left.data(), right.data()};
        ASSERT_TRUE(plugin->Process(inputs, outputs, 32));
        // The state was set before Prepare, so this also shows that preparing keeps it: 0.25
        // normalised gives gain 0.5.
        EXPECT_EQ(left[31], 0.5f);
    }
    EXPECT_EQ(host.ReferenceCount(), 1u);
}

TEST(Vst3Host, ReportsWhatIsWrongWithABundle)
{
    std::string error;
    EXPECT_EQ(Vst3Module::Load("/nonexistent/Missing.vst3", error), nullptr);
    // The message has to name the binary looked for inside the bundle, which takes the bundle's
    // name with .so in place of .vst3.
    EXPECT_NE(error.find("Missing.so"), std::string::npos) << error;
}
} // namespace vst3host
