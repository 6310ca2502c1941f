/*
 * Plays the host for one described effect. The constructor looks up the descriptor and component
 * and creates the parameters object, Initialize sizes the storage behind data ports and private
 * data, and processing turns the described fields into a table of pointers that the native
 * callback reads. Packets posted by the plug-in land in that same storage, so the next block sees
 * them. The controller, transport and automation calls answer from public settings a test can
 * change, and most of what the plug-in sends is appended to lists. Initialize has to run before
 * packets can reach their ports.
 */
#include "sdk/aax/AAXHostInstance.h"

#include <algorithm>
#include <cstring>

namespace AAXHost
{
namespace
{
// Turns a creation routine's result into one counted reference to Interface. The query must come
// before the release, because dropping the creation reference first could destroy the object. When
// the query fails, found stays null and the release gives up the creation reference.
template <typename Interface>
Interface* Take(IACFUnknown* created, const acfIID& iid)
{
    if (created == nullptr)
        return nullptr;
    void* found = nullptr;
    created->QueryInterface(iid, &found);
    created->Release(); // the creation reference; the query holds one when it succeeded
    // The cast from void* is valid because QueryInterface stores a pointer already converted to
    // the requested interface, as AAX_CEffectGUI does.
    return static_cast<Interface*>(found);
}

// The none format is answered apart as 0 channels; other formats carry their channel count in the
// value, so stereo gives 2.
uint32_t Channels(int32_t stemFormat) noexcept
{
    return stemFormat == AAX_eStemFormat_None ? 0 : AAX_STEM_FORMAT_CHANNEL_COUNT(uint32_t(stemFormat));
}
} // namespace

// The stream borrows the storage of incoming, so adding packets afterwards may leave the returned
// pointer stale. Calling again refreshes both size and pointer.
AAX_CMidiStream* MIDINode::GetNodeBuffer()
{
    mStream.mBufferSize = uint32_t(incoming.size());
    mStream.mBuffer = incoming.data();
    return &mStream;
}

AAX_Result MIDINode::PostMIDIPacket(AAX_CMidiPacket* packet)
{
    if (packet == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // The packet struct is copied, so the plug-in may reuse its own afterwards.
    posted.push_back(*packet);
    return AAX_SUCCESS;
}

// Reports that no modifier is held.
AAX_Result ViewContainer::GetModifiers(uint32_t* outModifiers)
{
    if (outModifiers == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outModifiers = 0;
    return AAX_SUCCESS;
}

// Records the request and accepts it; the view itself is not resized.
AAX_Result ViewContainer::SetViewSize(AAX_Point& size)
{
    sizeRequests.push_back(size);
    return AAX_SUCCESS;
}

// An unknown effect or a component index past the end leaves mComponent and mEffect null, which
// Initialize reports as AAX_ERROR_NULL_OBJECT. The descriptors are borrowed, so the collection
// must outlive this instance.
Instance::Instance(const Collection& collection, const std::string& effectID, size_t componentIndex)
    : mEffectID(effectID)
{
    mDescriptor = collection.FindEffect(effectID);
    if (mDescriptor == nullptr || componentIndex >= mDescriptor->components.size())
        return;
    mComponent = mDescriptor->components[componentIndex];
    // The stem formats are taken from the first process callback, the same one ProcessTogether
    // runs. A property that was not described leaves the stereo default in place.
    if (!mComponent->processProcs.empty() && mComponent->processProcs.front().properties != nullptr)
    {
        const PropertyMap& properties = *mComponent->processProcs.front().properties;
        AAX_CPropertyValue stem = 0;
        if (properties.GetProperty(AAX_eProperty_InputStemFormat, &stem))
            inputStem = AAX_EStemFormat(stem);
        if (properties.GetProperty(AAX_eProperty_OutputStemFormat, &stem))
            outputStem = AAX_EStemFormat(stem);
    }
    // Both nodes hand the plug-in this instance as their transport, so MIDI code and controller
    // code read the same TransportState.
    mMIDIIn.transport = this;
    mMIDIOut.transport = this;
    if (AAXCreateObjectProc create = mDescriptor->ProcPtr(kAAX_ProcPtrID_Create_EffectParameters))
        mEffect = Take<AAX_IEffectParameters>(create(), IID_IAAXEffectParametersV1);
}

// The GUI goes first because it may hold a reference to the parameters object and a pointer to
// this host. Uninitialize is called on the parameters object even if Initialize was not run or
// failed.
Instance::~Instance()
{
    CloseGUI();
    if (mEffect != nullptr)
    {
        mEffect->Uninitialize();
        mEffect->Release();
    }
}

AAX_Result Instance::Initialize()
{
    if (mEffect == nullptr || mComponent == nullptr)
        return AAX_ERROR_NULL_OBJECT;
    // On a first call mFieldData is still empty here, so a packet the effect posts from its own
    // Initialize is recorded but answered with AAX_ERROR_INVALID_FIELD_INDEX.
    const AAX_Result result = mEffect->Initialize(this);
    if (result != AAX_SUCCESS)
        return result;
    // Storage is indexed by field index, so it needs the highest index plus one entries: fields 0,
    // 1 and 4 give five. Starting at -1 makes a component without fields give none.
    AAX_CFieldIndex last = -1;
    for (const Field& field : mComponent->fields)
        last = std::max(last, field.index);
    mFieldData.assign(size_t(last + 1), {});
    for (const Field& field : mComponent->fields)
        if (field.kind == FieldKind::DataInPort || field.kind == FieldKind::PrivateData)
        {
            // Ports and private data start as zero bytes. Private data is then offered to the
            // effect to fill, while a port keeps its zeros until a packet arrives.
            mFieldData[size_t(field.index)].assign(field.size, 0);
            if (field.kind == FieldKind::PrivateData)
                mEffect->ResetFieldData(field.index, mFieldData[size_t(field.index)].data(), field.size);
        }
    return AAX_SUCCESS;
}

// Sizes the channel buffers for this block and points each context slot at its data. The slots
// point into members of this instance, so the context holds until those buffers are next resized
// or the instance goes away.
void Instance::BuildContext(int32_t frames)
{
    // Aux stems follow the main outputs in one channel list: a stereo main output with one mono
    // aux stem gives 3 channels.
    uint32_t outputs = Channels(outputStem);
    for (const Field* aux : mComponent->FindAll(FieldKind::AuxOutputStem))
        outputs += Channels(aux->stemFormat);
    const uint32_t inputs = Channels(inputStem) + sideChainChannels;

    // Input samples the test wrote are kept, with growth filled by silence: 64 samples processed
    // as 128 frames gain 64 zeros. Outputs are cleared instead, so nothing of the last block
    // remains.
    mInputs.resize(inputs);
    for (auto& channel : mInputs)
        channel.resize(size_t(frames), 0.0f);
    mOutputs.assign(outputs, std::vector<float>(size_t(frames), 0.0f));
    // Resizing can move the samples, so the pointer tables are rebuilt for each block.
    mInputPointers.clear();
    for (auto& channel : mInputs)
        mInputPointers.push_back(channel.data());
    mOutputPointers.clear();
    for (auto& channel : mOutputs)
        mOutputPointers.push_back(channel.data());
    mFrames = frames;
    // The side chain starts right after the main inputs, so with a stereo input its first channel
    // is index 2.
    mSideChainIndex = int32_t(Channels(inputStem));

    AAX_CFieldIndex last = -1;
    for (const Field& field : mComponent->fields)
        last = std::max(last, field.index);
    mContext.assign(size_t(last + 1), nullptr);
    // Covers processing without Initialize, so the lookups by field index below stay in range.
    // Growing keeps the bytes already held.
    if (mFieldData.size() < mContext.size())
        mFieldData.resize(mContext.size());
    for (const Field& field : mComponent->fields)
    {
        if (field.index < 0)
            continue;
        void*& slot = mContext[size_t(field.index)];
        switch (field.kind)
        {
        case FieldKind::AudioIn:
            // The slot receives the address of the channel pointer array, not of the samples.
            slot = mInputPointers.data();
            break;
        case FieldKind::AudioOut:
            slot = mOutputPointers.data();
            break;
        case FieldKind::SideChainIn:
            // The callback gets a pointer to the channel index, and a null slot means there is no
            // side chain.
            slot = sideChainChannels > 0 ? &mSideChainIndex : nullptr;
            break;
        case FieldKind::BufferLength:
            slot = &mFrames;
            break;
        case FieldKind::SampleRate:
            slot = &sampleRate;
            break;
        case FieldKind::DataInPort:
        case FieldKind::PrivateData:
            slot = mFieldData[size_t(field.index)].data();
            break;
        case FieldKind::MIDINode:
            // The cast to the interface must happen before the pointer becomes void*, since the
            // callback can only read it back as that type. Other node types get null.
            slot = field.nodeType == AAX_eMIDINodeType_LocalInput    ? static_cast<AAX_IMIDINode*>(&mMIDIIn)
                   : field.nodeType == AAX_eMIDINodeType_LocalOutput ? static_cast<AAX_IMIDINode*>(&mMIDIOut)
                                                                     : nullptr;
            break;
        // The slot stays null; the stem's samples are reached through the audio output pointers,
        // after the main channels.
        case FieldKind::AuxOutputStem:
            break;
        }
    }
}

void Instance::Process(int32_t frames)
{
    ProcessTogether({this}, frames);
}

// The first instance supplies the callback for the whole group, so the others must use the same
// component. Without a callback nothing is built and queued MIDI stays queued.
void Instance::ProcessTogether(const std::vector<Instance*>& instances, int32_t frames)
{
    if (instances.empty() || instances.front()->mComponent == nullptr ||
        instances.front()->mComponent->processProcs.empty())
        return;
    std::vector<void*> contexts;
    for (Instance* instance : instances)
    {
        instance->BuildContext(frames);
        contexts.push_back(instance->mContext.data());
    }
    const AAX_CProcessProc process = instances.front()->mComponent->processProcs.front().process;
    // The callback takes a begin and end pair over the context pointers: two instances give an end
    // two entries past the begin.
    process(contexts.data(), contexts.data() + contexts.size());
    for (Instance* instance : instances)
        instance->mMIDIIn.incoming.clear(); // delivered
}

// An open GUI is closed first, so at most one exists at a time. The view is borrowed and must stay
// alive until CloseGUI.
AAX_IEffectGUI* Instance::OpenGUI(ViewContainer* view)
{
    CloseGUI();
    AAXCreateObjectProc create =
        mDescriptor != nullptr ? mDescriptor->ProcPtr(kAAX_ProcPtrID_Create_EffectGUI) : nullptr;
    if (create == nullptr)
        return nullptr;
    mGUI = Take<AAX_IEffectGUI>(create(), IID_IAAXEffectGUIV1);
    if (mGUI != nullptr)
    {
        // Initialize precedes the view because it is where the GUI obtains its controller and
        // parameters, which it may need when building into the view.
        mGUI->Initialize(this);
        mGUI->SetViewContainer(view);
    }
    return mGUI;
}

// Undoes OpenGUI in reverse order. Clearing mGUI makes a second call do nothing, so the destructor
// can call this after an explicit close.
void Instance::CloseGUI()
{
    if (mGUI == nullptr)
        return;
    mGUI->SetViewContainer(nullptr);
    mGUI->Uninitialize();
    mGUI->Release();
    mGUI = nullptr;
}

// The host interfaces are not counted, since AddRef and Release here are constant and the owner
// decides the lifetime. The parameters object is counted, so its caller must release it.
ACFRESULT Instance::QueryInterface(const acfIID& iid, void** out)
{
    if (out == nullptr)
        return ACF_E_POINTER;
    *out = nullptr;
    // Each branch casts to its own base, because with multiple inheritance the bases can sit at
    // different addresses.
    if (iid == IID_IACFUnknown)
        *out = static_cast<IACFUnknown*>(this);
    else if (iid == IID_IAAXControllerV1)
        *out = static_cast<AAX_IController*>(this);
    else if (iid == IID_IAAXTransportV1)
        *out = static_cast<AAX_ITransport*>(this);
    else if (iid == IID_IAAXAutomationDelegateV1)
        *out = static_cast<AAX_IAutomationDelegate*>(this);
    else if (iid == IID_IAAXEffectParametersV1 && mEffect != nullptr)
    {
        mEffect->AddRef();
        *out = mEffect;
    }
    return *out != nullptr ? ACF_OK : ACF_E_NOINTERFACE;
}

AAX_Result Instance::GetEffectID(AAX_IString* outEffectID) const
{
    if (outEffectID == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    outEffectID->Set(mEffectID.c_str());
    return AAX_SUCCESS;
}

AAX_Result Instance::GetSampleRate(AAX_CSampleRate* outSampleRate) const
{
    if (outSampleRate == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outSampleRate = sampleRate;
    return AAX_SUCCESS;
}

AAX_Result Instance::GetInputStemFormat(AAX_EStemFormat* outStemFormat) const
{
    if (outStemFormat == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outStemFormat = inputStem;
    return AAX_SUCCESS;
}

AAX_Result Instance::GetOutputStemFormat(AAX_EStemFormat* outStemFormat) const
{
    if (outStemFormat == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outStemFormat = outputStem;
    return AAX_SUCCESS;
}

AAX_Result Instance::GetSignalLatency(int32_t* outSamples) const
{
    if (outSamples == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outSamples = signalLatency;
    return AAX_SUCCESS;
}

// Takes effect at once, so GetSignalLatency returns the new value; repeated reports of the same
// value are recorded too.
AAX_Result Instance::SetSignalLatency(int32_t samples)
{
    latencyReports.push_back(samples);
    signalLatency = samples;
    return AAX_SUCCESS;
}

AAX_Result Instance::GetHostName(AAX_IString* outHostName) const
{
    if (outHostName == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    outHostName->Set(hostName.c_str());
    return AAX_SUCCESS;
}

// A packet is recorded and, when its port was described and the packet fits,
// becomes what the port holds for the next block.
AAX_Result Instance::PostPacket(AAX_CFieldIndex fieldIndex, const void* payload, uint32_t payloadSize)
{
    // A null payload is accepted when the size is 0.
    if (payload == nullptr && payloadSize > 0)
        return AAX_ERROR_NULL_ARGUMENT;
    const auto* bytes = static_cast<const unsigned char*>(payload);
    // Recorded before the checks below, so a test also sees packets that are then rejected.
    packets.push_back({fieldIndex, std::vector<unsigned char>(bytes, bytes + payloadSize)});
    if (fieldIndex < 0 || size_t(fieldIndex) >= mFieldData.size())
        return AAX_ERROR_INVALID_FIELD_INDEX;
    std::vector<unsigned char>& port = mFieldData[size_t(fieldIndex)];
    // An oversized packet leaves the port as it was. A shorter one replaces only the leading
    // bytes: 4 bytes sent to an 8-byte port keep its last 4.
    if (payloadSize > port.size())
        return AAX_ERROR_POST_PACKET_FAILED;
    std::memcpy(port.data(), payload, payloadSize);
    return AAX_SUCCESS;
}

// Accepts the notification without recording it.
AAX_Result Instance::SendNotification(AAX_CTypeID, const void*, uint32_t)
{
    return AAX_SUCCESS;
}

AAX_Result Instance::GetCurrentTempo(double* tempo) const
{
    if (tempo == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *tempo = transport.tempo;
    return AAX_SUCCESS;
}

AAX_Result Instance::GetCurrentMeter(int32_t* numerator, int32_t* denominator) const
{
    if (numerator == nullptr || denominator == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // A test can set meterResult to a failure; the outputs then keep the caller's values.
    if (transport.meterResult != AAX_SUCCESS)
        return transport.meterResult;
    *numerator = transport.meterNumerator;
    *denominator = transport.meterDenominator;
    return AAX_SUCCESS;
}

AAX_Result Instance::IsTransportPlaying(bool* isPlaying) const
{
    if (isPlaying == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *isPlaying = transport.playing;
    return AAX_SUCCESS;
}

AAX_Result Instance::GetCurrentTickPosition(int64_t* tickPosition) const
{
    if (tickPosition == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *tickPosition = transport.tickPosition;
    return AAX_SUCCESS;
}

AAX_Result Instance::GetCurrentLoopPosition(bool* looping, int64_t* loopStartTick, int64_t* loopEndTick) const
{
    if (looping == nullptr || loopStartTick == nullptr || loopEndTick == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *looping = transport.looping;
    *loopStartTick = transport.loopStartTick;
    *loopEndTick = transport.loopEndTick;
    return AAX_SUCCESS;
}

AAX_Result Instance::GetCurrentNativeSampleLocation(int64_t* sampleLocation) const
{
    if (sampleLocation == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    // Works like the meter: a configured failure is returned with the output left unwritten.
    if (transport.sampleLocationResult != AAX_SUCCESS)
        return transport.sampleLocationResult;
    *sampleLocation = transport.sampleLocation;
    return AAX_SUCCESS;
}

// The unit of the tick positions in TransportState, so a bar of 4/4 spans 3840000 ticks.
AAX_Result Instance::GetTicksPerQuarter(uint32_t* ticks) const
{
    if (ticks == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *ticks = 960000;
    return AAX_SUCCESS;
}

// A null ID is stored as an empty string. It is const because const interface methods record too,
// which is why automation is mutable.
void Instance::Record(AutomationKind kind, AAX_CParamID parameterID, double value) const
{
    automation.push_back({kind, parameterID != nullptr ? parameterID : "", value});
}

// Keeps no table of registered IDs, so the other automation calls accept unregistered ones.
AAX_Result Instance::RegisterParameter(AAX_CParamID parameterID)
{
    Record(AutomationKind::Register, parameterID, 0.0);
    return AAX_SUCCESS;
}

AAX_Result Instance::UnregisterParameter(AAX_CParamID parameterID)
{
    Record(AutomationKind::Unregister, parameterID, 0.0);
    return AAX_SUCCESS;
}

AAX_Result Instance::PostSetValueRequest(AAX_CParamID parameterID, double normalizedValue) const
{
    // Recording comes before the echo, so calls the effect makes while updating appear after this
    // request.
    Record(AutomationKind::SetRequest, parameterID, normalizedValue);
    // The effect's own result goes back to the caller. With the echo off, the test has to deliver
    // the update itself.
    if (echoSetRequests && mEffect != nullptr)
        return mEffect->UpdateParameterNormalizedValue(parameterID, normalizedValue, AAX_eUpdateSource_Parameter);
    return AAX_SUCCESS;
}

// Unlike a set request, this is not passed back to the effect.
AAX_Result Instance::PostCurrentValue(AAX_CParamID parameterID, double normalizedValue) const
{
    Record(AutomationKind::CurrentValue, parameterID, normalizedValue);
    return AAX_SUCCESS;
}

AAX_Result Instance::PostTouchRequest(AAX_CParamID parameterID)
{
    Record(AutomationKind::Touch, parameterID, 0.0);
    // An ID is held once however often it is touched, so two touches followed by one release leave
    // it untouched. The comparison is by text, not by pointer.
    if (parameterID != nullptr && std::find(mTouched.begin(), mTouched.end(), parameterID) == mTouched.end())
        mTouched.emplace_back(parameterID);
    return AAX_SUCCESS;
}

// Releasing an ID that is not touched is still recorded and succeeds.
AAX_Result Instance::PostReleaseRequest(AAX_CParamID parameterID)
{
    Record(AutomationKind::Release, parameterID, 0.0);
    if (parameterID != nullptr)
        std::erase(mTouched, std::string(parameterID));
    return AAX_SUCCESS;
}

AAX_Result Instance::GetTouchState(AAX_CParamID parameterID, AAX_CBoolean* outTouched)
{
    if (parameterID == nullptr || outTouched == nullptr)
        return AAX_ERROR_NULL_ARGUMENT;
    *outTouched = std::find(mTouched.begin(), mTouched.end(), parameterID) != mTouched.end();
    return AAX_SUCCESS;
}
} // namespace AAXHost
