// Plays the host of a small AAX effect through the stand-in layer:
// registration through the ACF layer, set-up, automation, packets, chunks,
// processing through the native callback with MIDI nodes, and the GUI.
#include "sdk/aax/AAXHostInstance.h"
#include "sdk/aax/AAX_CEffectGUI.h"
#include "sdk/aax/AAX_CEffectParameters.h"
#include "sdk/aax/AAX_CParameter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Serves as manufacturer ID, as the base of the native plug-in ID, and later as a chunk ID that
// the effect does not know.
constexpr AAX_CTypeID kTarv = AAX_FourCC("Tarv");
// Makes GetEffectDescriptions meet a null descriptor. It is a global because that function takes
// just the collection, and a test that sets it must put it back for the fixtures that follow.
bool gRefuseDescriptors = false;

// An effect with a bypass and a gain. Bypass travels to the callback as a packet in field 4, while
// gain is read straight from the effect object, whose address lies in private field 7.
class TestEffect : public AAX_CEffectParameters
{
public:
    // The cast selects the interface under which the new object is handed out as an IACFUnknown.
    static IACFUnknown* Create() { return static_cast<AAX_IEffectParameters*>(new TestEffect()); }

    AAX_Result EffectInit() override
    {
        mParameterManager.AddParameter(new AAX_CParameter<bool>(
            cDefaultMasterBypassID, AAX_CString("Master Bypass"), false, AAX_CBinaryTaperDelegate<bool>(),
            AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true));
        mParameterManager.AddParameter(new AAX_CParameter<float>("0", AAX_CString("Gain"), 0.25f,
                                                                 AAX_CLinearTaperDelegate<float>(0.0f, 1.0f),
                                                                 AAX_CNumberDisplayDelegate<float, 3, 0>(), true));
        // Field 4 is the data port declared in GetEffectDescriptions. The two numbers must agree,
        // or the bypass packet would go to another field.
        mPacketDispatcher.RegisterPacket(cDefaultMasterBypassID, 4);
        return Controller()->SetSignalLatency(7);
    }

    // Process is static and has no object of its own, so the effect leaves its address in field 7
    // for it. The base runs first; the pointer is copied after it so that the base cannot
    // overwrite it.
    AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t size) const override
    {
        AAX_CEffectParameters::ResetFieldData(field, data, size);
        if (field == 7 && size >= sizeof(void*))
        {
            const TestEffect* self = this;
            std::memcpy(data, &self, sizeof self);
        }
        return AAX_SUCCESS;
    }

    // The normalised value is scaled by 4: the default 0.25 gives a gain of 1, and 0.5 gives 2.
    float Gain() const
    {
        double value = 0;
        GetParameterNormalizedValue("0", &value);
        return float(value) * 4.0f;
    }

    // Receives a range of contexts, one for each instance processed. A context is an array of
    // field pointers whose positions are the indexes given in GetEffectDescriptions: 0 audio in, 2
    // audio out, 3 block length, 5 and 6 the MIDI nodes, 7 the effect's address.
    static void Process(void* const begin[], const void* end)
    {
        for (void* const* context = begin; context != end; ++context)
        {
            void* const* fields = static_cast<void* const*>(*context);
            const int32_t frames = *static_cast<const int32_t*>(fields[3]);
            const TestEffect* effect = nullptr;
            std::memcpy(&effect, fields[7], sizeof effect);
            const auto* const* in = static_cast<const float* const*>(fields[0]);
            auto* const* out = static_cast<float* const*>(fields[2]);
            // Just the two main channels are written. The outputs also include the auxiliary
            // stem's two, which this loop leaves alone.
            for (int c = 0; c < 2; ++c)
                for (int32_t i = 0; i < frames; ++i)
                    out[c][i] = in[c][i] * effect->Gain();
            // Packets are passed on as they are, so their time stamps reach the output node
            // unchanged.
            AAX_CMidiStream* midi = static_cast<AAX_IMIDINode*>(fields[5])->GetNodeBuffer();
            for (uint32_t k = 0; k < midi->mBufferSize; ++k)
                static_cast<AAX_IMIDINode*>(fields[6])->PostMIDIPacket(&midi->mBuffer[k]);
        }
    }
};

class TestGUI : public AAX_CEffectGUI
{
public:
    static IACFUnknown* Create() { return static_cast<AAX_IEffectGUI*>(new TestGUI()); }
    // The GUI is made through Create, so the tests hold no TestGUI pointer and read these statics
    // instead. They outlive a GUI, which is why a test sets the counters to 0 first.
    static inline int contents = 0;
    static inline int detached = 0;
    static inline AAX_IEffectParameters* seenEffect = nullptr;

protected:
    void CreateViewContents() override
    {
        ++contents;
        seenEffect = GetEffectParameters();
    }
    void CreateViewContainer() override
    {
        // The height comes first in AAX_Point: 300 is vertical and 400 horizontal.
        AAX_Point size(300.0f, 400.0f);
        if (GetViewContainerType() == AAX_eViewContainer_Type_NSView)
            GetViewContainer()->SetViewSize(size);
    }
    void DeleteViewContainer() override { ++detached; }
};
} // namespace

// Stays outside the unnamed namespace because the registration layer has to link to it by name.
// The fixture calls it directly as well.
AAX_Result GetEffectDescriptions(AAX_ICollection* collection)
{
    static_cast<AAXHost::Collection*>(collection)->refuseDescriptors = gRefuseDescriptors;
    AAX_IEffectDescriptor* effect = collection->NewDescriptor();
    // This error is what makes AAXRegisterPlugin answer ACF_E_UNEXPECTED when descriptors are
    // refused.
    if (effect == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    effect->AddName("Test Effect");
    effect->AddCategory(AAX_ePlugInCategory_SoundField);
    effect->AddProcPtr(reinterpret_cast<void*>(&TestEffect::Create), kAAX_ProcPtrID_Create_EffectParameters);
    effect->AddProcPtr(reinterpret_cast<void*>(&TestGUI::Create), kAAX_ProcPtrID_Create_EffectGUI);
    AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
    // The first argument of these calls is the field index. Process, ResetFieldData and the packet
    // registration use the same numbers, so changing one here means changing it there too.
    component->AddAudioIn(0);
    component->AddSideChainIn(1);
    component->AddAudioOut(2);
    component->AddAuxOutputStem(0, AAX_eStemFormat_Stereo, "Output 02");
    component->AddAudioBufferLength(3);
    component->AddDataInPort(4, 4, AAX_eDataInPortType_Buffered);
    component->AddMIDINode(5, AAX_eMIDINodeType_LocalInput, "Test", 0xFFFF);
    component->AddMIDINode(6, AAX_eMIDINodeType_LocalOutput, "Test Out", 0xFFFF);
    // Eight bytes hold one 64-bit pointer, the effect's address written by ResetFieldData.
    component->AddPrivateData(7, 8, AAX_ePrivateDataOptions_DefaultOptions);
    AAX_IPropertyMap* properties = component->NewPropertyMap();
    // The registration test looks up the fourth property by position, so the native ID has to stay
    // last.
    properties->AddProperty(AAX_eProperty_ManufacturerID, AAX_CPropertyValue(kTarv));
    properties->AddProperty(AAX_eProperty_InputStemFormat, AAX_eStemFormat_Stereo);
    properties->AddProperty(AAX_eProperty_OutputStemFormat, AAX_eStemFormat_Stereo);
    properties->AddProperty(AAX_eProperty_PlugInID_Native, AAX_CPropertyValue(kTarv + 2));
    component->AddProcessProc_Native(&TestEffect::Process, properties);
    effect->AddComponent(component);
    collection->AddEffect("Test", effect);
    collection->SetManufacturerName("TarovineStudios");
    collection->AddPackageName("Test");
    collection->SetPackageVersion(0x80A00);
    return AAX_SUCCESS;
}

namespace
{
// The collection is declared before the instance built from it. Members are destroyed in reverse
// order, so the instance goes first.
struct AAXHostInstanceTest : testing::Test
{
    void SetUp() override
    {
        ASSERT_EQ(AAX_SUCCESS, GetEffectDescriptions(&collection));
        instance = std::make_unique<AAXHost::Instance>(collection, "Test");
        ASSERT_EQ(AAX_SUCCESS, instance->Initialize());
    }

    AAXHost::Collection collection;
    std::unique_ptr<AAXHost::Instance> instance;
};
} // namespace

TEST(AAXRegistrationTest, TheACFLayerRegistersWhatTheEffectDescribes)
{
    IACFPluginDefinition* definition = nullptr;
    ASSERT_EQ(ACF_OK, AAXRegisterPlugin(nullptr, &definition));
    const AAXHost::Collection& c = static_cast<AAXHost::PluginDefinition*>(definition)->collection;
    ASSERT_EQ(1u, c.effects.size());
    const AAXHost::EffectDescriptor& e = *c.FindEffect("Test");
    EXPECT_EQ((std::vector<std::string>{"Test Effect"}), e.names);
    EXPECT_EQ((std::vector<uint32_t>{0x200}), e.categories);
    EXPECT_NE(nullptr, e.ProcPtr(kAAX_ProcPtrID_Create_EffectGUI));
    ASSERT_EQ(1u, e.components.size());
    const AAXHost::ComponentDescriptor& component = *e.components[0];
    const AAXHost::Field* port = component.Find(AAXHost::FieldKind::DataInPort);
    ASSERT_NE(nullptr, port);
    EXPECT_EQ(4, port->index);
    EXPECT_EQ(AAX_eDataInPortType_Buffered, port->portType);
    EXPECT_EQ("Output 02", component.Find(AAXHost::FieldKind::AuxOutputStem)->name);
    EXPECT_EQ(2u, component.FindAll(AAXHost::FieldKind::MIDINode).size());
    const AAXHost::PropertyMap& properties = *component.processProcs[0].properties;
    ASSERT_EQ(4u, properties.properties.size());
    EXPECT_EQ(AAX_eProperty_PlugInID_Native, properties.properties[3].first);
    EXPECT_EQ(AAX_CPropertyValue(kTarv + 2), properties.properties[3].second);
    EXPECT_EQ(0x80A00u, c.packageVersion);
    EXPECT_EQ("TarovineStudios", c.manufacturerName);
    definition->Release();

    gRefuseDescriptors = true;
    // The definition still holds the released pointer from the first registration. Finding null
    // afterwards shows that a failed registration writes the result too.
    EXPECT_EQ(ACF_E_UNEXPECTED, AAXRegisterPlugin(nullptr, &definition));
    gRefuseDescriptors = false;
    EXPECT_EQ(nullptr, definition);
    EXPECT_EQ(ACF_OK, AAXCanUnloadNow(nullptr));
}

TEST_F(AAXHostInstanceTest, ProcessesBlocksThroughTheNativeCallbackWithTheInstancesData)
{
    // The 7 comes from SetSignalLatency in EffectInit, so it was reported while the fixture
    // initialised the instance.
    EXPECT_EQ((std::vector<int32_t>{7}), instance->latencyReports);
    ASSERT_EQ(AAX_SUCCESS, instance->Effect()->SetParameterNormalizedValue("0", 0.5));
    ASSERT_FALSE(instance->automation.empty());
    // One set leaves two entries, the effect's request and then the host's answer, so the last two
    // are checked instead of a fixed position.
    EXPECT_EQ(AAXHost::AutomationKind::SetRequest, instance->automation[instance->automation.size() - 2].kind);
    EXPECT_EQ(AAXHost::AutomationKind::CurrentValue, instance->automation.back().kind); // the host's echo

    // A normalised 0.5 is a gain of 2, so the channels come out as 2, 4 and 6, 8.
    instance->Inputs() = {{1, 2}, {3, 4}};
    instance->MIDIInput().incoming.push_back({1, 4, {0x90, 60, 100, 1}, false});
    instance->Process(2);
    ASSERT_EQ(4u, instance->Outputs().size()); // stereo main and the stereo aux stem
    EXPECT_EQ((std::vector<float>{2, 4}), instance->Outputs()[0]);
    EXPECT_EQ((std::vector<float>{6, 8}), instance->Outputs()[1]);
    ASSERT_EQ(1u, instance->MIDIOutput().posted.size());
    EXPECT_EQ(1u, instance->MIDIOutput().posted[0].mTimestamp);
    EXPECT_EQ(nullptr, instance->Context()[1]); // no side chain given

    // The second instance keeps the default gain of 1 while the first has 2. Its output of 1 shows
    // that a context leads to its own effect through field 7.
    AAXHost::Instance second(collection, "Test");
    ASSERT_EQ(AAX_SUCCESS, second.Initialize());
    second.Inputs() = {{1, 1}, {1, 1}};
    instance->sideChainChannels = 2;
    AAXHost::Instance::ProcessTogether({instance.get(), &second}, 2);
    EXPECT_EQ((std::vector<float>{1, 1}), second.Outputs()[0]);
    // Field 1 was null while there was no side chain and now points at an integer. A callback that
    // uses the field has to test it for null first.
    EXPECT_EQ(2, *static_cast<int32_t*>(instance->Context()[1]));
}

TEST_F(AAXHostInstanceTest, TouchesReleasesAndChangedParametersReachTheHost)
{
    AAX_IEffectParameters& effect = *instance->Effect();
    ASSERT_EQ(AAX_SUCCESS, effect.TouchParameter("0"));
    AAX_CBoolean touched = false;
    instance->GetTouchState("0", &touched);
    EXPECT_TRUE(touched);
    ASSERT_EQ(AAX_SUCCESS, effect.ReleaseParameter("0"));
    instance->GetTouchState("0", &touched);
    EXPECT_FALSE(touched);
    EXPECT_EQ(AAX_ERROR_INVALID_PARAMETER_ID, effect.TouchParameter("99"));

    ASSERT_EQ(AAX_SUCCESS,
              effect.UpdateParameterNormalizedValue(cDefaultMasterBypassID, 1.0, AAX_eUpdateSource_Unspecified));
    // Turns the changed bypass into a packet for field 4. Gain has no packet registered, so a
    // single one is expected.
    ASSERT_EQ(AAX_SUCCESS, effect.GenerateCoefficients());
    ASSERT_EQ(1u, instance->packets.size());
    EXPECT_EQ(4, instance->packets[0].fieldIndex);
    // The bool is sent as a four-byte integer; these are the bytes of 1 in little-endian order.
    EXPECT_EQ((std::vector<unsigned char>{1, 0, 0, 0}), instance->packets[0].data);
    ASSERT_EQ(AAX_SUCCESS, effect.GenerateCoefficients());
    EXPECT_EQ(1u, instance->packets.size()); // nothing changed since
    instance->Process(1);
    // Processing delivers the queued packet, after which the context's field 4 points at the new
    // value.
    EXPECT_EQ(1, *static_cast<int32_t*>(instance->Context()[4]));

    AAX_CString text;
    ASSERT_EQ(AAX_SUCCESS, effect.GetParameterValueString("0", &text, 16));
    EXPECT_EQ("0.250", text.StdString());
}

TEST_F(AAXHostInstanceTest, TheParameterChunkRoundTripsAndADamagedOneChangesNothing)
{
    AAX_IEffectParameters& effect = *instance->Effect();
    int32_t count = 0;
    AAX_CTypeID id = 0;
    ASSERT_EQ(AAX_SUCCESS, effect.GetNumberOfChunks(&count));
    ASSERT_EQ(1, count);
    ASSERT_EQ(AAX_SUCCESS, effect.GetChunkIDFromIndex(0, &id));
    AAX_CTypeID none = 1;
    EXPECT_EQ(AAX_ERROR_INVALID_CHUNK_INDEX, effect.GetChunkIDFromIndex(1, &none));
    uint32_t size = 0;
    ASSERT_EQ(AAX_SUCCESS, effect.GetChunkSize(id, &size));
    // GetChunkSize counts the data without the header, so the header's size is added before
    // GetChunk writes both.
    std::vector<char> storage(sizeof(AAX_SPlugInChunk) + size);
    auto* chunk = reinterpret_cast<AAX_SPlugInChunk*>(storage.data());
    ASSERT_EQ(AAX_SUCCESS, effect.GetChunk(id, chunk));
    EXPECT_EQ(int32_t(size), chunk->fSize);

    effect.UpdateParameterNormalizedValue("0", 0.75, AAX_eUpdateSource_Unspecified);
    // The chunk was taken at the default, so it must bring the gain from 0.75 back to 0.25.
    ASSERT_EQ(AAX_SUCCESS, effect.SetChunk(id, chunk));
    double value = 0;
    effect.GetParameterNormalizedValue("0", &value);
    EXPECT_DOUBLE_EQ(0.25, value);

    // The gain is moved away from the chunk's 0.25 again; otherwise a partly applied chunk would
    // look the same as a refused one.
    effect.UpdateParameterNormalizedValue("0", 0.75, AAX_eUpdateSource_Unspecified);
    chunk->fSize -= 1; // the last value is cut short
    EXPECT_EQ(AAX_ERROR_MALFORMED_CHUNK, effect.SetChunk(id, chunk));
    effect.GetParameterNormalizedValue("0", &value);
    EXPECT_DOUBLE_EQ(0.75, value);
    EXPECT_EQ(AAX_ERROR_INVALID_CHUNK_ID, effect.GetChunkSize(kTarv, &size));
}

TEST_F(AAXHostInstanceTest, TheGUIFindsItsEffectAndSizesItsView)
{
    TestGUI::contents = 0;
    TestGUI::detached = 0;
    // TestGUI asks the container just for its type and a new size, so the fixture's address can
    // serve as the native view.
    AAXHost::ViewContainer view(AAX_eViewContainer_Type_NSView, this);
    ASSERT_NE(nullptr, instance->OpenGUI(&view));
    EXPECT_EQ(1, TestGUI::contents);
    EXPECT_EQ(instance->Effect(), TestGUI::seenEffect);
    ASSERT_EQ(1u, view.sizeRequests.size());
    EXPECT_EQ(300.0f, view.sizeRequests[0].vert);
    EXPECT_EQ(400.0f, view.sizeRequests[0].horz);
    instance->CloseGUI();
    EXPECT_EQ(1, TestGUI::detached);

    // The instance is dropped before the count is read, so that the objects it holds are already
    // released.
    instance.reset();
    EXPECT_EQ(0, AAXHost::LiveAAXObjects());
}
