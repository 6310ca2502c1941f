/*
 * Runs the plug-in's AAX adapter inside an in-process host and checks what that host gets back:
 * the described component, parameters, chunks, audio, transport, automation and the editor view.
 * The fixture gathers the effect descriptions, creates an instance from them and initialises it,
 * in that order. Tests then act on one side, through the AAX interfaces or straight on the adapter
 * and its plug-in, and read the result on the other. Where a comparison is needed, a test adds a
 * second instance from the same collection, or a VST 3 adapter given the same settings and
 * samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

#include "plugin/formats/aax/YAAXGUI.h"
#include "plugin/formats/aax/YAudioPluginAAXAdapter.h"
#include "sdk/aax/AAXHostDescription.h"
#include "sdk/aax/AAXHostInstance.h"
#include "sdk/aax/AAX_CString.h"
#include "tests/plugin/formats/shared/FakeEditor.h"
#include "tests/plugin/formats/vst3/VST3TestSupport.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Holds the descriptions and one initialised instance for the test at hand. The VST 3 fixture
// underneath has its own set-up, which runs first and is undone last.
class AAXAdapter : public VST3Test
{
protected:
    void SetUp() override
    {
        VST3Test::SetUp();
        ASSERT_EQ(GetEffectDescriptions(&collection), AAX_SUCCESS);
        // The instance is built from the collection just filled, so the descriptions have to be
        // gathered before it. The assertions stop the set-up at the first failure, which keeps
        // Initialize from running on an instance that has no effect.
        instance = std::make_unique<AAXHost::Instance>(collection, "Solvimbra");
        ASSERT_TRUE(instance->Effect());
        ASSERT_EQ(instance->Initialize(), AAX_SUCCESS);
    }
    void TearDown() override
    {
        // Reset here and not left to the member's destructor, which would run after
        // VST3Test::TearDown and let the instance outlive the base fixture's set-up.
        instance.reset();
        VST3Test::TearDown();
    }
    // The downcast is unchecked: it relies on the effect behind the instance having been created
    // as this adapter.
    YAudioPluginAAXAdapter& Adapter() const { return static_cast<YAudioPluginAAXAdapter&>(*instance->Effect()); }
    // Takes the getter as a pointer to member, so that one helper can serve the const text getters
    // that share this signature. A failing call is recorded but does not end the test; whatever
    // the string holds is still returned and compared.
    std::string Text(AAX_Result (AAX_IEffectParameters::*get)(AAX_CParamID, AAX_IString*, int32_t) const,
                     const char* id, int32_t length) const
    {
        AAX_CString text;
        EXPECT_EQ((instance->Effect()->*get)(id, &text, length), AAX_SUCCESS);
        return text.Get();
    }

    AAXHost::Collection collection;
    // Declared after the collection, so that it is also destroyed before the descriptions it was
    // made from.
    std::unique_ptr<AAXHost::Instance> instance;
};

// Looks at the first process procedure alone, so the component must have at least one. A property
// that is not there fails the test where it is read, not later at the comparison.
AAX_CPropertyValue Property(const AAXHost::ComponentDescriptor& component, AAX_EProperty id)
{
    AAX_CPropertyValue value = 0;
    EXPECT_TRUE(component.processProcs.front().properties->GetProperty(id, &value));
    return value;
}

TEST_F(AAXAdapter, TheDescriptionOffersOneStereoComponent)
{
    const AAXHost::EffectDescriptor* effect = collection.FindEffect("Solvimbra");
    ASSERT_TRUE(effect);
    // The vector comparison covers order as well as content: the longest name comes first and the
    // shortest last.
    EXPECT_EQ(effect->names, (std::vector<std::string>{"Solvimbra AAX (UI)", "Solvimbra (UI)", "Solvimbra"}));
    EXPECT_EQ(effect->categories, std::vector<uint32_t>{0x200});
    EXPECT_EQ(collection.manufacturerName, "TarovineStudios");
    EXPECT_EQ(collection.packageVersion, 0x80A00u);
    ASSERT_EQ(effect->components.size(), 1u);
    const AAXHost::ComponentDescriptor& component = *effect->components[0];
    EXPECT_EQ(Property(component, AAX_eProperty_InputStemFormat), 0x00010002);
    EXPECT_EQ(Property(component, AAX_eProperty_OutputStemFormat), 0x00010002);
    // The native and AudioSuite IDs are each their own base code plus 2, while the manufacturer ID
    // below is the plain code. The description with three output buses further down expects the
    // same native ID, so extra buses do not change it.
    EXPECT_EQ(Property(component, AAX_eProperty_PlugInID_Native), AAX_CPropertyValue(AAX_FourCC("Tarv") + 2));
    EXPECT_EQ(Property(component, AAX_eProperty_PlugInID_AudioSuite), AAX_CPropertyValue(AAX_FourCC("Torv") + 2));
    EXPECT_EQ(Property(component, AAX_eProperty_ManufacturerID), AAX_CPropertyValue(AAX_FourCC("Tarv")));
    EXPECT_EQ(Property(component, AAX_eProperty_ProductID), AAX_CPropertyValue(AAX_FourCC("Vbra")));
    // A main input and a side chain; one output bus: no auxiliary stems.
    EXPECT_TRUE(component.Find(AAXHost::FieldKind::SideChainIn));
    EXPECT_TRUE(component.FindAll(AAXHost::FieldKind::AuxOutputStem).empty());
    // The private data keeps index 7 although this plug-in declares no MIDI output node, whose
    // index is 6: field indices are fixed slots, and an undeclared field leaves a gap instead of
    // moving the later ones down.
    const AAXHost::Field* privateData = component.Find(AAXHost::FieldKind::PrivateData);
    ASSERT_TRUE(privateData);
    EXPECT_EQ(privateData->index, 7);
    EXPECT_EQ(privateData->size, 8u);
    // The count is in the low half of a stem format, so 0x00090007 gives 7. A value that is no
    // known format gives 0, not its low half 0x5678.
    EXPECT_EQ(YAudioPluginAAXAdapter::StemChannels(0x00090007), 7);
    EXPECT_EQ(YAudioPluginAAXAdapter::StemChannels(0x12345678), 0);
}

TEST_F(AAXAdapter, BypassNamesTextsAndValues)
{
    const char* bypass = YAudioPluginAAXAdapter::kBypassID;
    // The longest name that fits the requested length is chosen. The names have 4, 6, 8 and 13
    // characters, and the lengths lie on both sides of those steps: 5 still gives "MByp", 6 gives
    // "MstByp", and 12 stays at "Mast Byp" because the full name needs 13.
    for (const auto& [length, name] : {std::pair{4, "MByp"},
                                       {5, "MByp"},
                                       {6, "MstByp"},
                                       {7, "MstByp"},
                                       {8, "Mast Byp"},
                                       {12, "Mast Byp"},
                                       {13, "Master Bypass"},
                                       {40, "Master Bypass"}})
        EXPECT_EQ(Text(&AAX_IEffectParameters::GetParameterNameOfLength, bypass, length), name) << length;
    AAX_CString text;
    // A value other than zero already reads as bypassed, so 0.3 is not rounded down to "Off". The
    // length then picks the wording: "Bypassed" has 8 letters and fits 8, while 7 falls back to
    // "Byp".
    for (const auto& [value, length, shown] :
         {std::tuple{0.0, 8, "Off"}, {0.3, 8, "Bypassed"}, {0.3, 7, "Byp"}, {1.0, 20, "Bypassed"}})
    {
        ASSERT_EQ(instance->Effect()->GetParameterStringFromValue(bypass, value, &text, length), AAX_SUCCESS);
        EXPECT_EQ(std::string(text.Get()), shown) << value << ' ' << length;
    }
    EXPECT_EQ(instance->Effect()->SetParameterNormalizedValue(bypass, 0.7), AAX_SUCCESS);
    EXPECT_TRUE(Adapter().GetPlugin().IsBypassed());
    // A relative change is answered with success but leaves the bypass on, although a step of -1.0
    // would take an ordinary parameter to 0.
    EXPECT_EQ(instance->Effect()->SetParameterNormalizedRelative(bypass, -1.0), AAX_SUCCESS);
    EXPECT_TRUE(Adapter().GetPlugin().IsBypassed());
    // The display follows the state: "on" while bypassed.
    ASSERT_EQ(instance->Effect()->GetParameterValueString(bypass, &text, 10), AAX_SUCCESS);
    EXPECT_EQ(std::string(text.Get()), "on");
}

TEST_F(AAXAdapter, ParameterIdsAreStrictAndDefaultsAreThePluginsOwn)
{
    YTarovineStudiosAudioEffectPlugin& plugin = Adapter().GetPlugin();
    const int32_t count = plugin.GetParameterCount();
    // Parameter 1 is used by its ID further down, so there must be at least two.
    ASSERT_GT(count, 1);
    AAX_IEffectParameters& effect = *instance->Effect();
    double value = 0;
    // Indices run from 0 to count - 1, so the count itself is the first one out of range. The
    // string has a name because the loop below keeps a pointer into it.
    const std::string outOfRange = std::to_string(count);
    // An ID is valid only in the exact decimal form std::to_string gives. "01", "1a" and " 1" are
    // in the list because a lenient number parser would read them as parameter 1.
    for (const char* bad : {"", "x", "01", "-1", "1a", " 1", outOfRange.c_str()})
    {
        EXPECT_EQ(effect.GetParameterNormalizedValue(bad, &value), AAX_ERROR_INVALID_PARAMETER_ID) << bad;
        EXPECT_EQ(effect.SetParameterNormalizedValue(bad, 0.5), AAX_ERROR_INVALID_PARAMETER_ID) << bad;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        const std::string id = std::to_string(i);
        ASSERT_EQ(effect.GetParameterDefaultNormalizedValue(id.c_str(), &value), AAX_SUCCESS);
        EXPECT_DOUBLE_EQ(value, plugin.GetParameterDefaultValue(i)) << i;
    }
    // A relative change past either end stops exactly there, in the plug-in
    // and in the kit's parameter, whose text shows it.
    ASSERT_EQ(plugin.GetParameterType(1), YPluginParameterType::Float);
    AAX_CString text;
    // 0.9 + 0.5 would be 1.4 and ends at 1.0; 0.2 - 3.0 would be -2.8 and ends at 0.0. The ends
    // are compared exactly, without a tolerance, because clamping yields the limit itself and not
    // a rounded sum.
    for (const auto& [start, delta, end, shown] : {std::tuple{0.9, 0.5, 1.0, "1.000"}, {0.2, -3.0, 0.0, "0.000"}})
    {
        ASSERT_EQ(effect.SetParameterNormalizedValue("1", start), AAX_SUCCESS);
        ASSERT_EQ(effect.SetParameterNormalizedRelative("1", delta), AAX_SUCCESS);
        EXPECT_EQ(plugin.GetParameter(1), end) << delta;
        ASSERT_EQ(effect.GetParameterNormalizedValue("1", &value), AAX_SUCCESS);
        EXPECT_EQ(value, end) << delta;
        ASSERT_EQ(effect.GetParameterValueString("1", &text, 10), AAX_SUCCESS);
        EXPECT_EQ(std::string(text.Get()), shown) << delta;
    }
}

TEST_F(AAXAdapter, ChunksRoundTripAndRefuseWhatDoesNotFit)
{
    AAX_IEffectParameters& effect = *instance->Effect();
    int32_t chunks = 0;
    ASSERT_EQ(effect.GetNumberOfChunks(&chunks), AAX_SUCCESS);
    // The chunk order is part of what is checked: index 0 answers "AXcv" and index 1 "Tarv".
    ASSERT_EQ(chunks, 2);
    AAX_CTypeID id = 0;
    ASSERT_EQ(effect.GetChunkIDFromIndex(1, &id), AAX_SUCCESS);
    EXPECT_EQ(id, AAX_FourCC("Tarv"));
    ASSERT_EQ(effect.GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
    EXPECT_EQ(id, AAX_FourCC("AXcv"));

    uint32_t size = 0;
    ASSERT_EQ(effect.GetChunkSize(YAudioPluginAAXAdapter::kChunkID, &size), AAX_SUCCESS);
    ASSERT_GT(size, 0u);
    // The chunk's bytes start in the fData member and run on past the struct, so the record is a
    // plain buffer with room for the header and size more bytes.
    std::vector<char> record(sizeof(AAX_SPlugInChunk) + size);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(record.data());
    // A record smaller than the chunk is refused, and nothing is written past it.
    chunk->fSize = int32_t(size) - 1;
    EXPECT_EQ(effect.GetChunk(YAudioPluginAAXAdapter::kChunkID, chunk), AAX_ERROR_NULL_OBJECT);
    // fSize works both ways: before GetChunk it states the room in the record, afterwards the
    // length written. It has to be set before each call that reads a chunk.
    chunk->fSize = int32_t(size);
    ASSERT_EQ(effect.GetChunk(YAudioPluginAAXAdapter::kChunkID, chunk), AAX_SUCCESS);
    EXPECT_EQ(chunk->fSize, int32_t(size));
    EXPECT_EQ(static_cast<unsigned char>(chunk->fData[0]), 0x78);
    const std::vector<char> saved(chunk->fData, chunk->fData + size);

    // A second instance takes the chunk and hands back the same bytes.
    AAXHost::Instance other(collection, "Solvimbra");
    ASSERT_EQ(other.Initialize(), AAX_SUCCESS);
    EXPECT_EQ(other.Effect()->SetChunk(YAudioPluginAAXAdapter::kChunkID, chunk), AAX_SUCCESS);
    std::vector<char> again(sizeof(AAX_SPlugInChunk) + size + 64);
    auto* copy = reinterpret_cast<AAX_SPlugInChunk*>(again.data());
    // The record offers 64 bytes more than needed. GetChunk must bring fSize back to the true
    // length, as the comparison below takes fSize bytes and would otherwise see a longer vector
    // than the saved one.
    copy->fSize = int32_t(size + 64);
    ASSERT_EQ(other.Effect()->GetChunk(YAudioPluginAAXAdapter::kChunkID, copy), AAX_SUCCESS);
    EXPECT_EQ(std::vector<char>(copy->fData, copy->fData + copy->fSize), saved);

    // Damaged bytes: -20008 and the settings stay.
    std::memset(copy->fData, 'x', 16);
    // SetChunk takes its length from fSize, so it is given just the sixteen overwritten bytes.
    copy->fSize = 16;
    EXPECT_EQ(other.Effect()->SetChunk(YAudioPluginAAXAdapter::kChunkID, copy), AAX_ERROR_INCORRECT_CHUNK_SIZE);
    // fSize still says 16 after the refused chunk. Without restoring the room, GetChunk would take
    // the record as too small and refuse it.
    copy->fSize = int32_t(size + 64);
    ASSERT_EQ(other.Effect()->GetChunk(YAudioPluginAAXAdapter::kChunkID, copy), AAX_SUCCESS);
    EXPECT_EQ(std::vector<char>(copy->fData, copy->fData + copy->fSize), saved);
}

// The same settings and input through AAX and through VST 3 give the same samples.
TEST_F(AAXAdapter, RendersLikeVST3)
{
    constexpr int32_t kFrames = 256;
    AdapterPtr vst3 = MakeAdapter();
    ASSERT_TRUE(vst3);
    const int32_t count = Adapter().GetPlugin().GetParameterCount();
    // Moves at most the first three parameters, fewer if the plug-in has fewer.
    for (int32_t i = 0; i < std::min(count, 3); ++i)
    {
        // Type 4 is the one the Audio Unit tests expect with a boolean unit; such parameters keep
        // their defaults here.
        if (Adapter().GetPlugin().GetParameterType(i) == 4)
            continue;
        // The new value is at least 0.3 away from the default: a default of 0.5 goes to 0.8, one
        // of 0.6 to 0.2. Settings left near their defaults could hide a parameter that has no
        // effect in one of the formats.
        const double value = Adapter().GetPlugin().GetParameterDefaultValue(i) > 0.5 ? 0.2 : 0.8;
        Adapter().GetPlugin().SetParameter(i, true, value);
        vst3->GetPlugin().SetParameter(i, true, value);
    }
    ProcessSetup setup{kRealtime, kSample32, kFrames, 44100.0};
    ASSERT_EQ(vst3->setupProcessing(setup), kResultOk);
    ASSERT_EQ(vst3->setActive(1), kResultOk);
    // Called after the parameters are set, so that this plug-in prepares with the same settings in
    // place as the VST 3 one, which was activated after its own were set.
    Adapter().GetPlugin().InitProcessing();
    // A silent first block, which also sizes the host's buffers.
    instance->Process(kFrames);
    // The VST 3 side gets the same silent block, otherwise its inner state would be one block
    // behind and the later samples could differ.
    vst3fakes::Block silent{kFrames, 0.0f};
    ASSERT_EQ(vst3->process(silent.data), kResultOk);
    // Starts at 1 because the silent block was number 0.
    for (int block = 1; block < 4; ++block)
    {
        vst3fakes::Block vblock{kFrames};
        for (int32_t n = 0; n < kFrames; ++n)
        {
            // Left and right get different signals, so that swapped channels would show. The block
            // number shifts the left one by a sample per block, while the right one repeats.
            vblock.left[size_t(n)] = 0.5f * std::sin(0.05f * float(n + block));
            vblock.right[size_t(n)] = -0.25f * std::cos(0.031f * float(n));
        }
        // Copied into the host's buffers before processing; the block keeps its own samples for
        // the VST 3 call below.
        instance->Inputs()[0] = vblock.left;
        instance->Inputs()[1] = vblock.right;
        instance->Process(kFrames);
        ASSERT_EQ(vst3->process(vblock.data), kResultOk);
        // Exact equality of the floats, with no tolerance: both formats must run the same
        // arithmetic on the same blocks.
        EXPECT_EQ(instance->Outputs()[0], vblock.outLeft) << block;
        EXPECT_EQ(instance->Outputs()[1], vblock.outRight) << block;
    }
}
} // namespace

namespace
{
TEST_F(AAXAdapter, TransportFromTheHost)
{
    YTarovineStudiosAudioEffectPlugin& plugin = Adapter().GetPlugin();
    plugin.SetUsesTransport(true);
    // A reference, not a copy: it shows the plug-in's transport record as it stands after each
    // Process call.
    const YMIDIState& record = plugin;
    instance->transport.tempo = 0.0; // the host gives none
    // The host counts 960000 ticks to a quarter note, so this is position 5.0. With three beats to
    // the bar, the last bar line at or before 5 is at 3, which is the bar start expected below. A
    // tempo of 0 is replaced by 120.
    instance->transport.tickPosition = 5 * 960000;
    instance->transport.meterNumerator = 3;
    instance->transport.playing = true;
    instance->Process(64);
    EXPECT_EQ(record.tempo, 120.0);
    EXPECT_DOUBLE_EQ(record.position, 5.0);
    EXPECT_DOUBLE_EQ(record.barStart, 3.0);
    EXPECT_TRUE(record.playing);

    instance->transport.tempo = 96.0;
    // A host that cannot tell the sample location does not spoil the rest: the tempo of 96 is
    // still taken over, and the timeline sample reads -1.0 as the mark for unknown.
    instance->transport.sampleLocationResult = AAX_ERROR_UNIMPLEMENTED;
    instance->Process(64);
    EXPECT_EQ(record.tempo, 96.0);
    EXPECT_EQ(record.timelineSample, -1.0);
}

TEST_F(AAXAdapter, OneTouchPerParameterUntilASecondPasses)
{
    Adapter().SendAutomation(1, 0.25);
    Adapter().SendAutomation(1, 0.5);
    Adapter().SendAutomation(Adapter().GetPlugin().GetParameterCount(), 0.5); // nothing
    // Counts the recorded calls of one kind for parameter "1" alone; the host's record names
    // parameters by their text ID.
    auto count = [this](AAXHost::AutomationKind kind)
    {
        return std::count_if(instance->automation.begin(), instance->automation.end(),
                             [kind](const AAXHost::AutomationCall& call)
                             { return call.kind == kind && call.parameterID == "1"; });
    };
    EXPECT_EQ(count(AAXHost::AutomationKind::Touch), 1);
    EXPECT_EQ(count(AAXHost::AutomationKind::Release), 0);
    // The gesture is timed in processed samples, not by a clock. 44000 samples fall just short of
    // a second at 44100 Hz and leave it open; the 100 that follow reach 44100 and release it.
    instance->Process(44000);
    EXPECT_EQ(count(AAXHost::AutomationKind::Release), 0);
    instance->Process(100);
    EXPECT_EQ(count(AAXHost::AutomationKind::Release), 1);
    // The host's echo of the adapter's own change does not come back as a change.
    EXPECT_EQ(Adapter().GetPlugin().GetAutomationSuspension(), 0);
}

TEST_F(AAXAdapter, InstancesProcessedTogetherEachGetTheirBlock)
{
    AAXHost::Instance other(collection, "Solvimbra");
    ASSERT_EQ(other.Initialize(), AAX_SUCCESS);
    // This first pass gives the host's input buffers their size. Before it, the loop below might
    // have no samples to fill.
    AAXHost::Instance::ProcessTogether({instance.get(), &other}, 32);
    for (std::vector<float>& channel : other.Inputs())
        std::fill(channel.begin(), channel.end(), 0.5f);
    AAXHost::Instance::ProcessTogether({instance.get(), &other}, 32);
    auto loudest = [](const std::vector<float>& channel)
    {
        float peak = 0.0f;
        for (float sample : channel)
            peak = std::max(peak, std::fabs(sample));
        return peak;
    };
    // One instance gets 0.5 throughout and the other silence, processed in the same call. If the
    // two shared or swapped their blocks, one of these limits would fail.
    EXPECT_GT(loudest(other.Outputs()[0]), 0.01f);
    EXPECT_LT(loudest(instance->Outputs()[0]), 1e-6f);
}
} // namespace

namespace
{
// Three output buses give two auxiliary stems.
TEST_F(AAXAdapter, MoreBusesGiveASideChainAndAuxiliaryStems)
{
    // A plug-in of its own, not the fixture's, as its outputs are changed before it is described.
    std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin = CreatePluginInstance();
    // The bus count follows from the channel names: six names make three stereo buses.
    while (plugin->GetOutputChannelNames().Count() < 6)
        plugin->GetOutputChannelNames().Add(YString::CopyText("Out"));
    ASSERT_EQ(plugin->GetInputBusCount(), 2);
    ASSERT_EQ(plugin->GetOutputBusCount(), 3);
    AAXHost::Collection wide;
    AAX_IEffectDescriptor* effect = wide.NewDescriptor();
    ASSERT_TRUE(effect);
    DescribeAAXEffect(*effect, *plugin);
    // The description was written through the AAX interface; the cast leads back to the host's own
    // type, where the recorded components can be read.
    const auto& described = static_cast<const AAXHost::EffectDescriptor&>(*effect);
    ASSERT_EQ(described.components.size(), 1u);
    const AAXHost::ComponentDescriptor& component = *described.components[0];
    const AAXHost::Field* sideChain = component.Find(AAXHost::FieldKind::SideChainIn);
    ASSERT_TRUE(sideChain);
    EXPECT_EQ(sideChain->index, 1);
    std::vector<std::string> stems;
    for (const AAXHost::Field* stem : component.FindAll(AAXHost::FieldKind::AuxOutputStem))
    {
        stems.push_back(stem->name);
        EXPECT_EQ(stem->stemFormat, 0x00010002);
    }
    // The first bus is the main output and no auxiliary stem, so the numbering starts at 02.
    EXPECT_EQ(stems, (std::vector<std::string>{"Output 02", "Output 03"}));
    EXPECT_EQ(Property(component, AAX_eProperty_PlugInID_Native), AAX_CPropertyValue(AAX_FourCC("Tarv") + 2));
}

// The MIDI output node that processing posts to is declared exactly when
// the plug-in sends MIDI (the product does not).
TEST_F(AAXAdapter, APluginThatSendsMIDIDeclaresItsOutputNode)
{
    for (const bool sends : {false, true})
    {
        std::unique_ptr<YTarovineStudiosAudioEffectPlugin> plugin = CreatePluginInstance();
        // Checked before the switch is set: the pass with false then describes the plug-in as it
        // comes.
        ASSERT_FALSE(plugin->SendsMIDI());
        plugin->SetMIDIOutput(sends);
        AAXHost::Collection collection;
        AAX_IEffectDescriptor* effect = collection.NewDescriptor();
        ASSERT_TRUE(effect);
        DescribeAAXEffect(*effect, *plugin);
        const auto& described = static_cast<const AAXHost::EffectDescriptor&>(*effect);
        ASSERT_EQ(described.components.size(), 1u);
        // MIDI nodes of other types may be listed too, so the output node is picked out by its
        // type.
        const AAXHost::Field* output = nullptr;
        for (const AAXHost::Field* node : described.components[0]->FindAll(AAXHost::FieldKind::MIDINode))
            if (node->nodeType == AAX_eMIDINodeType_LocalOutput)
                output = node;
        ASSERT_EQ(output != nullptr, sends);
        if (!output)
            continue;
        EXPECT_EQ(output->index, 6);
        EXPECT_EQ(output->name, "Solvimbra Out");
        // Sixteen bits set, one for each MIDI channel.
        EXPECT_EQ(output->channelMask, 0xFFFFu);
    }
}
} // namespace

// Declared outside the unnamed namespace, where names have internal linkage and could not refer to
// the library's exported entry points.
extern "C" ACFRESULT ACFRegisterPlugin(IACFUnknown* host, IACFPluginDefinition** definition);
extern "C" ACFRESULT ACFGetSDKVersion(acfUInt64* version);

namespace
{
TEST_F(AAXAdapter, TheExportsReachTheKitLayer)
{
    IACFPluginDefinition* definition = nullptr;
    ASSERT_EQ(ACFRegisterPlugin(nullptr, &definition), ACF_OK);
    ASSERT_TRUE(definition);
    // The definition comes back with a reference that belongs to the caller, which has to release
    // it.
    definition->Release();
    acfUInt64 version = 0;
    EXPECT_EQ(ACFGetSDKVersion(&version), ACF_OK);
    EXPECT_EQ(version, kAAXLayerSDKVersion);
}

TEST_F(AAXAdapter, AViewWithoutContentsHasNoSizeAndTouchesNoPlugin)
{
    // Created directly and not through the instance, so the view has neither contents nor an
    // effect behind it.
    auto* gui = static_cast<AAX_IEffectGUI*>(static_cast<AAX_CEffectGUI*>(YAAXGUI::Create()));
    ASSERT_TRUE(gui);
    // The constructor takes the vertical value first. Both numbers are there to show that a
    // failing size query leaves the caller's point as it was.
    AAX_Point point(7.0f, 9.0f);
    EXPECT_EQ(gui->GetViewSize(&point), -20004);
    EXPECT_EQ(point.vert, 7.0f);
    EXPECT_EQ(point.horz, 9.0f);
    gui->Release();
    EXPECT_FALSE(Adapter().GetPlugin().GetEditor());
}

// The host's order: create, initialise (the contents), attach to a view
// container, size queries and requests, detach, destroy.
TEST_F(AAXAdapter, TheEditorEmbedsIntoTheViewContainerAndGoesWithTheView)
{
    FakeEditorRecord record;
    FakeGuiLoop loop;
    AdoptFakeEditor(Adapter().GetPlugin(), record, {640, 400});
    // Serves as a recognisable number for the window handle; the editor's record must show the
    // same one as its parent.
    constexpr uintptr_t kHostWindow = 0x3c00005;
    AAXHost::ViewContainer other(AAX_eViewContainer_Type_HWND, reinterpret_cast<void*>(kHostWindow));
    // The view itself still opens in a container of the wrong type; what must not happen is that
    // the editor attaches to it.
    ASSERT_TRUE(instance->OpenGUI(&other));
    EXPECT_FALSE(Adapter().GetPlugin().IsEditorActive()) << "another platform's window";
    instance->CloseGUI();

    // Closing the view took the first editor with it, so a new one is needed.
    AdoptFakeEditor(Adapter().GetPlugin(), record, {640, 400});
    AAXHost::ViewContainer container(AAX_eViewContainer_Type_NSView, reinterpret_cast<void*>(kHostWindow));
    AAX_IEffectGUI* gui = instance->OpenGUI(&container);
    ASSERT_TRUE(gui);
    EXPECT_TRUE(Adapter().GetPlugin().IsEditorActive());
    EXPECT_EQ(record.parent, kHostWindow);
    AAX_Point size;
    ASSERT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_EQ(size.horz, 640.0f);
    EXPECT_EQ(size.vert, 400.0f);
    // The container is asked; the editor keeps its size until the host acts.
    EXPECT_FALSE(Adapter().GetPlugin().ResizeEditor({700, 500}));
    ASSERT_EQ(container.sizeRequests.size(), 1u);
    EXPECT_EQ(container.sizeRequests[0].horz, 700.0f);
    EXPECT_EQ(container.sizeRequests[0].vert, 500.0f);
    EXPECT_EQ(Adapter().GetPlugin().GetEditor()->GetSize(), (YPluginEditorSize{640, 400}));

    // Taking the container away detaches the editor while the view still exists; closing the view
    // afterwards is what removes the editor.
    gui->SetViewContainer(nullptr);
    EXPECT_FALSE(Adapter().GetPlugin().IsEditorActive());
    EXPECT_EQ(record.parent, 0u);
    instance->CloseGUI();
    EXPECT_FALSE(Adapter().GetPlugin().GetEditor()) << "the editor goes with its view";
    // With the view gone there is no container left to ask, so the request is refused.
    EXPECT_FALSE(Adapter().ChangeEditorSize({700, 500}));
}
} // namespace
