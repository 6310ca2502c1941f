#pragma once

#include "sdk/aax/AAXHostDescription.h"
#include "sdk/aax/AAX_CEffectGUI.h"
#include "sdk/aax/AAX_HostInterfaces.h"
#include "sdk/aax/AAX_IEffectParameters.h"

#include <memory>
#include <string>
#include <vector>

// The host's side of one running effect instance: controller, transport,
// automation, MIDI nodes, view container and the processing of blocks through
// the component's native process callback. Everything the instance asks of
// the host is recorded for tests; single threaded, as a test drives it.
namespace AAXHost
{
struct TransportState
{
    double tempo = 120.0;
    int32_t meterNumerator = 4;
    int32_t meterDenominator = 4;
    AAX_Result meterResult = AAX_SUCCESS; // another result leaves the meter unwritten
    bool playing = false;
    int64_t tickPosition = 0; // 960000 per quarter note
    bool looping = false;
    int64_t loopStartTick = 0;
    int64_t loopEndTick = 0;
    int64_t sampleLocation = 0;
    AAX_Result sampleLocationResult = AAX_SUCCESS;
};

enum class AutomationKind
{
    Register,
    Unregister,
    SetRequest,
    CurrentValue,
    Touch,
    Release
};

struct AutomationCall
{
    AutomationKind kind;
    std::string parameterID;
    double value;
};

struct PostedPacket
{
    AAX_CFieldIndex fieldIndex;
    std::vector<unsigned char> data;
};

class MIDINode : public AAX_IMIDINode
{
public:
    AAX_CMidiStream* GetNodeBuffer() override;
    AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) override;
    AAX_ITransport* GetTransport() override { return transport; }

    std::vector<AAX_CMidiPacket> incoming; // what GetNodeBuffer hands the plug-in
    std::vector<AAX_CMidiPacket> posted;   // what the plug-in sent
    AAX_ITransport* transport = nullptr;

private:
    AAX_CMidiStream mStream{};
};

class ViewContainer : public AAX_IViewContainer
{
public:
    ViewContainer(int32_t type, void* view) : type(type), view(view) {}
    int32_t GetType() override { return type; }
    void* GetPtr() override { return view; }
    AAX_Result GetModifiers(uint32_t* outModifiers) override;
    AAX_Result SetViewSize(AAX_Point& size) override;

    int32_t type;
    void* view;
    std::vector<AAX_Point> sizeRequests;
};

class Instance : public IACFUnknown, public AAX_IController, public AAX_ITransport, public AAX_IAutomationDelegate
{
public:
    // Plays the host of the effect described under effectID, processing with
    // its component number componentIndex; the stem formats come from the
    // component's properties. Creates the effect-parameters object through
    // the registered routine; Initialize sets it up.
    Instance(const Collection& collection, const std::string& effectID, size_t componentIndex = 0);
    virtual ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // Host settings, read by the instance's calls.
    AAX_CSampleRate sampleRate = 44100.0f;
    AAX_EStemFormat inputStem = AAX_eStemFormat_Stereo;
    AAX_EStemFormat outputStem = AAX_eStemFormat_Stereo;
    TransportState transport;
    std::string hostName = "ProTools";
    // Answer a set-value request at once through UpdateParameterNormalizedValue.
    bool echoSetRequests = true;
    // Side-chain channels after the main inputs (0: no side chain).
    uint32_t sideChainChannels = 0;

    // Initialize(this), then every private-data field is reset through ResetFieldData.
    AAX_Result Initialize();
    // Null when the creation routine gave none.
    AAX_IEffectParameters* Effect() const noexcept { return mEffect; }
    const ComponentDescriptor& Component() const noexcept { return *mComponent; }

    // Audio: inputs (main then side chain) and outputs (main then aux stems),
    // one vector per channel, sized to the block on each Process.
    std::vector<std::vector<float>>& Inputs() noexcept { return mInputs; }
    const std::vector<std::vector<float>>& Outputs() const noexcept { return mOutputs; }
    MIDINode& MIDIInput() noexcept { return mMIDIIn; }
    MIDINode& MIDIOutput() noexcept { return mMIDIOut; }
    // Runs the native process callback on this instance for frames frames.
    void Process(int32_t frames);
    // Runs the callback once over several instances of one component.
    static void ProcessTogether(const std::vector<Instance*>& instances, int32_t frames);
    // The context as the last Process built it (field index -> pointer).
    const std::vector<void*>& Context() const noexcept { return mContext; }

    // Creates the GUI through its routine, initialises it and gives it view.
    AAX_IEffectGUI* OpenGUI(ViewContainer* view);
    void CloseGUI();
    AAX_IEffectGUI* GUI() const noexcept { return mGUI; }

    // What the instance asked of the host.
    mutable std::vector<AutomationCall> automation;
    std::vector<PostedPacket> packets;
    std::vector<int32_t> latencyReports;
    int32_t signalLatency = 0;

    // IACFUnknown: answers for the controller, transport, automation
    // delegate and the effect-parameters object.
    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    acfUInt32 AddRef() override { return 1; }
    acfUInt32 Release() override { return 1; }

    AAX_Result GetEffectID(AAX_IString* outEffectID) const override;
    AAX_Result GetSampleRate(AAX_CSampleRate* outSampleRate) const override;
    AAX_Result GetInputStemFormat(AAX_EStemFormat* outStemFormat) const override;
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* outStemFormat) const override;
    AAX_Result GetSignalLatency(int32_t* outSamples) const override;
    AAX_Result SetSignalLatency(int32_t samples) override;
    AAX_Result GetHostName(AAX_IString* outHostName) const override;
    AAX_Result PostPacket(AAX_CFieldIndex fieldIndex, const void* payload, uint32_t payloadSize) override;
    AAX_Result SendNotification(AAX_CTypeID notificationType, const void* data, uint32_t size) override;

    AAX_Result GetCurrentTempo(double* tempo) const override;
    AAX_Result GetCurrentMeter(int32_t* numerator, int32_t* denominator) const override;
    AAX_Result IsTransportPlaying(bool* isPlaying) const override;
    AAX_Result GetCurrentTickPosition(int64_t* tickPosition) const override;
    AAX_Result GetCurrentLoopPosition(bool* looping, int64_t* loopStartTick, int64_t* loopEndTick) const override;
    AAX_Result GetCurrentNativeSampleLocation(int64_t* sampleLocation) const override;
    AAX_Result GetTicksPerQuarter(uint32_t* ticks) const override;

    AAX_Result RegisterParameter(AAX_CParamID parameterID) override;
    AAX_Result UnregisterParameter(AAX_CParamID parameterID) override;
    AAX_Result PostSetValueRequest(AAX_CParamID parameterID, double normalizedValue) const override;
    AAX_Result PostCurrentValue(AAX_CParamID parameterID, double normalizedValue) const override;
    AAX_Result PostTouchRequest(AAX_CParamID parameterID) override;
    AAX_Result PostReleaseRequest(AAX_CParamID parameterID) override;
    AAX_Result GetTouchState(AAX_CParamID parameterID, AAX_CBoolean* outTouched) override;

private:
    void BuildContext(int32_t frames);
    void Record(AutomationKind kind, AAX_CParamID parameterID, double value) const;

    std::string mEffectID;
    const EffectDescriptor* mDescriptor = nullptr;
    const ComponentDescriptor* mComponent = nullptr;
    AAX_IEffectParameters* mEffect = nullptr; // one reference held
    AAX_IEffectGUI* mGUI = nullptr;           // one reference held
    std::vector<std::string> mTouched;
    std::vector<std::vector<float>> mInputs;
    std::vector<std::vector<float>> mOutputs;
    std::vector<float*> mInputPointers;
    std::vector<float*> mOutputPointers;
    int32_t mFrames = 0;
    int32_t mSideChainIndex = 0;
    std::vector<std::vector<unsigned char>> mFieldData; // ports and private data, by field index
    std::vector<void*> mContext;
    MIDINode mMIDIIn;
    MIDINode mMIDIOut;
};
} // namespace AAXHost
