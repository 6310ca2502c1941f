#pragma once

#include "sdk/au/AUScopeElement.h"

#include <memory>
#include <vector>

// The base class of an Audio Unit: it keeps the global, input, output and
// group scopes with their elements and stream formats, answers the standard
// properties, and runs the render call around the unit's Render. A unit
// overrides the virtual operations it implements and calls the base class for
// the rest.
//
// Threads: the host calls Render (and so DoRender, PullInput and the host
// callbacks) on its audio thread and everything else on other threads; this
// class takes no locks.
//
// Where this stand-in decides what Apple's base classes leave open:
// - any linear PCM format is accepted for a bus (ValidFormat), so a unit's
//   own checks at Initialize and Render can be tested;
// - the render call does not refuse an uninitialised unit: the unit's Render
//   answers for itself;
// - a unit with one output renders on every call; with several outputs,
//   pulling another bus at the same sample time hands out what was rendered.
// - a host's frame count is limited to 65536 per slice and a bus to 64
//   channels (kAudioUnitErr_InvalidPropertyValue, kAudioUnitErr_FormatNotSupported).
class AUBase
{
public:
    static constexpr Float64 kAUDefaultSampleRate = 44100.0;
    static constexpr UInt32 kAUDefaultMaxFramesPerSlice = 1156;
    static constexpr UInt32 kMaxFramesPerSliceLimit = 65536;
    static constexpr UInt32 kMaxChannelsPerBus = 64;

    AUBase(AudioComponentInstance instance, UInt32 numInputElements, UInt32 numOutputElements,
           UInt32 numGroupElements = 0);
    virtual ~AUBase();
    AUBase(const AUBase&) = delete;
    AUBase& operator=(const AUBase&) = delete;

    // Called right after construction and right before destruction.
    virtual void PostConstructor() { CreateElements(); }
    virtual void PreDestructor() { DoCleanup(); }

    // Creates the elements of every scope (once; later count changes create
    // or delete elements at once).
    void CreateElements();
    bool ElementsCreated() const noexcept { return mElementsCreated; }
    virtual std::unique_ptr<AUElement> CreateElement(AudioUnitScope scope, AudioUnitElement element);

    // What the host's calls reach (the dispatcher catches exceptions).
    OSStatus DoInitialize();
    void DoCleanup();
    OSStatus DoReset(AudioUnitScope scope, AudioUnitElement element) { return Reset(scope, element); }
    OSStatus DispatchGetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     UInt32& outDataSize, Boolean& outWritable);
    OSStatus DispatchGetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* outData);
    OSStatus DispatchSetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 const void* inData, UInt32 inDataSize);
    OSStatus DoRender(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp, UInt32 busNumber,
                      UInt32 frames, AudioBufferList& ioData);
    OSStatus AddPropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc, void* userData);
    OSStatus RemovePropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc, void* userData,
                                    bool matchUserData);

    // Operations a unit overrides.
    virtual OSStatus Initialize() { return noErr; }
    virtual void Cleanup() {}
    virtual OSStatus Reset(AudioUnitScope scope, AudioUnitElement element);
    virtual OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     UInt32& outDataSize, Boolean& outWritable);
    virtual OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* outData);
    virtual OSStatus SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 const void* inData, UInt32 inDataSize);
    virtual OSStatus GetParameterList(AudioUnitScope scope, AudioUnitParameterID* outParameterList,
                                      UInt32& outNumParameters);
    virtual OSStatus GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id, AudioUnitParameterInfo& outInfo);
    virtual OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue& outValue);
    virtual OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                                  AudioUnitParameterValue value, UInt32 bufferOffsetInFrames);
    virtual OSStatus SaveState(CFPropertyListRef* outData);
    virtual OSStatus RestoreState(CFPropertyListRef data);
    virtual OSStatus Render(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp, UInt32 frames);
    virtual OSStatus RenderBus(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp,
                               UInt32 busNumber, UInt32 frames);
    virtual bool StreamFormatWritable(AudioUnitScope scope, AudioUnitElement element);
    virtual bool ValidFormat(AudioUnitScope scope, AudioUnitElement element, const AudioStreamBasicDescription& format);
    virtual OSStatus ChangeStreamFormat(AudioUnitScope scope, AudioUnitElement element,
                                        const AudioStreamBasicDescription& previous,
                                        const AudioStreamBasicDescription& format);
    // The supported channel pairs; the table stays owned by the unit.
    virtual UInt32 SupportedNumChannels(const AUChannelInfo** outInfo);
    virtual bool SupportsTail() { return false; }
    virtual Float64 GetTailTime() { return 0.0; }
    virtual Float64 GetLatency() { return 0.0; }
    virtual UInt32 Version() { return 0; }

    // Services for the unit.
    bool IsInitialized() const noexcept { return mInitialized; }
    AudioComponentInstance GetComponentInstance() const noexcept { return mComponentInstance; }
    UInt32 GetMaxFramesPerSlice() const noexcept { return mMaxFramesPerSlice; }
    // Tells the property listeners (and the host record) that a property changed.
    void PropertyChanged(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element);

    AUScope& GetScope(AudioUnitScope scope);
    AUScope& Globals() noexcept { return mGlobals; }
    AUScope& Inputs() noexcept { return mInputs; }
    AUScope& Outputs() noexcept { return mOutputs; }
    AUScope& Groups() noexcept { return mGroups; }
    AUElement* GetElement(AudioUnitScope scope, AudioUnitElement element);
    // Null when the element does not exist.
    AUIOElement* GetIOElement(AudioUnitScope scope, AudioUnitElement element);
    AUInputElement* GetInput(AudioUnitElement element) noexcept;
    AUOutputElement* GetOutput(AudioUnitElement element) noexcept;
    // These throw kAudioUnitErr_InvalidElement (an OSStatus) when the element does not exist.
    AUInputElement& Input(AudioUnitElement element);
    AUOutputElement& Output(AudioUnitElement element);
    const AudioStreamBasicDescription& GetStreamFormat(AudioUnitScope scope, AudioUnitElement element);

    // The host's musical callbacks; kAudioUnitErr_CannotDoInCurrentContext
    // when the host registered none.
    OSStatus CallHostBeatAndTempo(Float64* outCurrentBeat, Float64* outCurrentTempo);
    OSStatus CallHostMusicalTimeLocation(UInt32* outDeltaSampleOffsetToNextBeat, Float32* outTimeSigNumerator,
                                         UInt32* outTimeSigDenominator, Float64* outCurrentMeasureDownBeat);
    OSStatus CallHostTransportState(Boolean* outIsPlaying, Boolean* outTransportStateChanged,
                                    Float64* outCurrentSampleInTimeLine, Boolean* outIsCycling,
                                    Float64* outCycleStartBeat, Float64* outCycleEndBeat);

protected:
    // As the host registered it (kAudioUnitProperty_HostCallbacks).
    HostCallbackInfo mHostCallbackInfo{};

private:
    struct PropertyListener
    {
        AudioUnitPropertyID id;
        AudioUnitPropertyListenerProc proc;
        void* userData;
    };

    bool NeedsToRender(const AudioTimeStamp& timeStamp) noexcept;
    void ReallocateBuffers();

    const AudioComponentInstance mComponentInstance;
    AUScope mGlobals;
    AUScope mInputs;
    AUScope mOutputs;
    AUScope mGroups;
    bool mElementsCreated = false;
    bool mInitialized = false;
    UInt32 mMaxFramesPerSlice = kAUDefaultMaxFramesPerSlice;
    OSStatus mLastRenderError = noErr;
    Float64 mLastRenderSampleTime = 0;
    bool mRenderedOnce = false;
    std::vector<PropertyListener> mPropertyListeners;
};
