/*
 * Base of an audio unit: it answers the host's property calls, keeps the scopes and their
 * elements, and runs the render call for an output bus. A property request enters through a
 * Dispatch method, and a set is first checked against GetPropertyInfo before anything is stored.
 * DoRender checks the host's buffers, prepares the outputs, renders through RenderBus and passes
 * the result back. Rendering and properties share the frame limit, the host callbacks and the last
 * render error. Errors are either returned as an OSStatus or thrown as one by the scope and
 * element lookups, so callers must deal with both forms.
 */
#include "sdk/au/AUBase.h"

#include "sdk/au/AUHostRecord.h"

#include <algorithm>
#include <cstring>

namespace
{
// Only these two scopes hold elements with a stream format and a buffer.
bool IsIOScope(AudioUnitScope scope) noexcept
{
    return scope == kAudioUnitScope_Input || scope == kAudioUnitScope_Output;
}

// Property data arrives as an untyped pointer with no promise of alignment, so values are copied
// bytewise. Value must be trivially copyable, and out must have room for sizeof(Value) bytes.
template <typename Value>
void Store(void* out, const Value& value) noexcept
{
    std::memcpy(out, &value, sizeof value);
}

// The reading counterpart of Store. It does no size check, so the caller must already know that
// sizeof(Value) bytes are there.
template <typename Value>
Value Load(const void* in) noexcept
{
    Value value;
    std::memcpy(&value, in, sizeof value);
    return value;
}
} // namespace

// Only sets up the scopes and their element counts; making the elements is left to CreateElements,
// because a virtual call from this constructor could not reach a subclass's CreateElement. The
// global scope has exactly one element.
AUBase::AUBase(AudioComponentInstance instance, UInt32 numInputElements, UInt32 numOutputElements,
               UInt32 numGroupElements)
    : mComponentInstance(instance)
{
    mGlobals.Initialize(this, kAudioUnitScope_Global, 1);
    mInputs.Initialize(this, kAudioUnitScope_Input, numInputElements);
    mOutputs.Initialize(this, kAudioUnitScope_Output, numOutputElements);
    mGroups.Initialize(this, kAudioUnitScope_Group, numGroupElements);
}

AUBase::~AUBase() = default;

// To be called once the whole object is constructed and before elements are used. Further calls do
// nothing, so existing elements and their settings are kept.
void AUBase::CreateElements()
{
    if (mElementsCreated)
        return;
    mElementsCreated = true;
    for (AUScope* scope : {&mGlobals, &mInputs, &mOutputs, &mGroups})
        scope->CreateElements();
}

// GetInput and GetOutput cast without a check, so whatever is made for the input scope must be an
// AUInputElement, and for the output scope an AUOutputElement, or a class derived from them.
// Global and group elements have no stream.
std::unique_ptr<AUElement> AUBase::CreateElement(AudioUnitScope scope, AudioUnitElement)
{
    switch (scope)
    {
    case kAudioUnitScope_Input:
        return std::make_unique<AUInputElement>(*this);
    case kAudioUnitScope_Output:
        return std::make_unique<AUOutputElement>(*this);
    default:
        return std::make_unique<AUElement>(*this);
    }
}

// Repeated calls succeed without running Initialize again. The flag is set only after Initialize
// succeeds, so a failed attempt leaves the unit uninitialised and it can be tried again.
OSStatus AUBase::DoInitialize()
{
    if (mInitialized)
        return noErr;
    const OSStatus result = Initialize();
    if (result == noErr)
        mInitialized = true;
    return result;
}

void AUBase::DoCleanup()
{
    if (!mInitialized)
        return;
    // Cleanup runs while the unit still counts as initialised; the flag drops afterwards.
    Cleanup();
    mInitialized = false;
}

// Forgets that a slice was rendered, so the next render call runs even when its sample time equals
// the last one. Scope and element are ignored: the whole unit is reset.
OSStatus AUBase::Reset(AudioUnitScope, AudioUnitElement)
{
    mRenderedOnce = false;
    return noErr;
}

// An unknown scope is thrown, not returned, as the result is a reference and has no null form.
AUScope& AUBase::GetScope(AudioUnitScope scope)
{
    switch (scope)
    {
    case kAudioUnitScope_Global:
        return mGlobals;
    case kAudioUnitScope_Input:
        return mInputs;
    case kAudioUnitScope_Output:
        return mOutputs;
    case kAudioUnitScope_Group:
        return mGroups;
    default:
        throw OSStatus(kAudioUnitErr_InvalidScope);
    }
}

AUElement* AUBase::GetElement(AudioUnitScope scope, AudioUnitElement element)
{
    return GetScope(scope).GetElement(element);
}

// Unlike GetElement, this gives null and does not throw for an unknown scope, because the scope is
// tested before GetScope is called.
AUIOElement* AUBase::GetIOElement(AudioUnitScope scope, AudioUnitElement element)
{
    return IsIOScope(scope) ? GetScope(scope).GetIOElement(element) : nullptr;
}

AUInputElement* AUBase::GetInput(AudioUnitElement element) noexcept
{
    return static_cast<AUInputElement*>(mInputs.GetIOElement(element));
}

AUOutputElement* AUBase::GetOutput(AudioUnitElement element) noexcept
{
    return static_cast<AUOutputElement*>(mOutputs.GetIOElement(element));
}

// For callers that need the element to exist: the null from GetInput becomes a thrown OSStatus.
AUInputElement& AUBase::Input(AudioUnitElement element)
{
    if (AUInputElement* input = GetInput(element))
        return *input;
    throw OSStatus(kAudioUnitErr_InvalidElement);
}

AUOutputElement& AUBase::Output(AudioUnitElement element)
{
    if (AUOutputElement* output = GetOutput(element))
        return *output;
    throw OSStatus(kAudioUnitErr_InvalidElement);
}

// The reference points into the element, so it shows later format changes; copy it if the old
// value is needed. A scope without streams, such as global, also ends in the invalid element
// error.
const AudioStreamBasicDescription& AUBase::GetStreamFormat(AudioUnitScope scope, AudioUnitElement element)
{
    if (AUIOElement* io = GetIOElement(scope, element))
        return io->GetStreamFormat();
    throw OSStatus(kAudioUnitErr_InvalidElement);
}

// Records the change on the component instance, if there is one, then calls the matching listeners
// directly, before returning. Listeners are matched by property ID alone and get the scope and
// element to filter for themselves.
void AUBase::PropertyChanged(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element)
{
    if (mComponentInstance != nullptr)
        mComponentInstance->propertyChanges.push_back({id, scope, element});
    for (const PropertyListener& listener : mPropertyListeners)
        if (listener.id == id)
            listener.proc(listener.userData, mComponentInstance, id, scope, element);
}

OSStatus AUBase::AddPropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc, void* userData)
{
    if (proc == nullptr)
        return kAudio_ParamError;
    mPropertyListeners.push_back({id, proc, userData});
    return noErr;
}

// With matchUserData false, every registration of this proc for this property goes, whatever its
// user data; with true, only those with the same user data. Finding nothing to remove is still
// noErr.
OSStatus AUBase::RemovePropertyListener(AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc, void* userData,
                                        bool matchUserData)
{
    std::erase_if(mPropertyListeners, [&](const PropertyListener& l)
                  { return l.id == id && l.proc == proc && (!matchUserData || l.userData == userData); });
    return noErr;
}

OSStatus AUBase::DispatchGetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                         UInt32& outDataSize, Boolean& outWritable)
{
    // Cleared here because GetPropertyInfo sets outWritable only in some cases; a read-only
    // property relies on it already being false.
    outDataSize = 0;
    outWritable = false;
    return GetPropertyInfo(id, scope, element, outDataSize, outWritable);
}

OSStatus AUBase::DispatchGetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     void* outData)
{
    return GetProperty(id, scope, element, outData);
}

OSStatus AUBase::DispatchSetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                     const void* inData, UInt32 inDataSize)
{
    // Stops null before SetProperty, whose Load calls read from the pointer without testing it.
    if (inData == nullptr)
        return kAudioUnitErr_InvalidPropertyValue;
    return SetProperty(id, scope, element, inData, inDataSize);
}

// Gives the size and writability of a property and checks that the scope and element suit it.
// SetProperty relies on these checks, so a property made writable here needs a case there, and its
// element must be verified here.
OSStatus AUBase::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                 UInt32& outDataSize, Boolean& outWritable)
{
    const bool global = scope == kAudioUnitScope_Global;
    switch (id)
    {
    case kAudioUnitProperty_ClassInfo:
        outDataSize = sizeof(CFPropertyListRef);
        outWritable = true;
        return global ? noErr : kAudioUnitErr_InvalidScope;
    case kAudioUnitProperty_MakeConnection:
    case kAudioUnitProperty_SetRenderCallback:
        if (scope != kAudioUnitScope_Input)
            return kAudioUnitErr_InvalidScope;
        if (GetInput(element) == nullptr)
            return kAudioUnitErr_InvalidElement;
        outDataSize =
            id == kAudioUnitProperty_MakeConnection ? sizeof(AudioUnitConnection) : sizeof(AURenderCallbackStruct);
        outWritable = true;
        return noErr;
    case kAudioUnitProperty_ParameterList:
    {
        // A null list asks for the count alone. Three parameters give 3 *
        // sizeof(AudioUnitParameterID) bytes.
        UInt32 count = 0;
        const OSStatus result = GetParameterList(scope, nullptr, count);
        outDataSize = count * sizeof(AudioUnitParameterID);
        return result;
    }
    // The size is fixed, so the parameter is not looked up here; GetProperty reports an unknown
    // one.
    case kAudioUnitProperty_ParameterInfo:
        outDataSize = sizeof(AudioUnitParameterInfo);
        return noErr;
    case kAudioUnitProperty_StreamFormat:
    case kAudioUnitProperty_ShouldAllocateBuffer:
        if (!IsIOScope(scope))
            return kAudioUnitErr_InvalidScope;
        if (GetIOElement(scope, element) == nullptr)
            return kAudioUnitErr_InvalidElement;
        outDataSize = id == kAudioUnitProperty_StreamFormat ? sizeof(AudioStreamBasicDescription) : sizeof(UInt32);
        // Buffer allocation can be changed only until the unit is initialised; the format has its
        // own rule in StreamFormatWritable.
        outWritable = id == kAudioUnitProperty_StreamFormat ? StreamFormatWritable(scope, element) : !IsInitialized();
        return noErr;
    case kAudioUnitProperty_ElementCount:
        // Called only for its check: an unknown scope throws.
        GetScope(scope);
        outDataSize = sizeof(UInt32);
        return noErr;
    case kAudioUnitProperty_ElementName:
        if (GetElement(scope, element) == nullptr)
            return kAudioUnitErr_InvalidElement;
        outDataSize = sizeof(CFStringRef);
        outWritable = true;
        return noErr;
    case kAudioUnitProperty_Latency:
    case kAudioUnitProperty_TailTime:
        if (!global)
            return kAudioUnitErr_InvalidScope;
        if (id == kAudioUnitProperty_TailTime && !SupportsTail())
            return kAudioUnitErr_InvalidProperty;
        outDataSize = sizeof(Float64);
        return noErr;
    case kAudioUnitProperty_SupportedNumChannels:
    {
        if (!global)
            return kAudioUnitErr_InvalidScope;
        // A count of zero means the unit declares no channel table, which is reported as not
        // having the property at all.
        const UInt32 count = SupportedNumChannels(nullptr);
        if (count == 0)
            return kAudioUnitErr_InvalidProperty;
        outDataSize = count * sizeof(AUChannelInfo);
        return noErr;
    }
    case kAudioUnitProperty_MaximumFramesPerSlice:
    case kAudioUnitProperty_HostCallbacks:
    case kAudioUnitProperty_AUHostIdentifier:
    case kAudioUnitProperty_LastRenderError:
        if (!global)
            return kAudioUnitErr_InvalidScope;
        outDataSize = id == kAudioUnitProperty_HostCallbacks      ? sizeof(HostCallbackInfo)
                      : id == kAudioUnitProperty_AUHostIdentifier ? sizeof(AUHostVersionIdentifier)
                      : id == kAudioUnitProperty_LastRenderError  ? sizeof(OSStatus)
                                                                  : sizeof(UInt32);
        outWritable = id != kAudioUnitProperty_LastRenderError;
        return noErr;
    default:
        return kAudioUnitErr_InvalidProperty;
    }
}

// Writes the value to outData, which the caller must have sized from GetPropertyInfo, as no size
// is passed in. Lookups such as GetStreamFormat may throw an OSStatus.
OSStatus AUBase::GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* outData)
{
    switch (id)
    {
    case kAudioUnitProperty_ClassInfo:
        return SaveState(static_cast<CFPropertyListRef*>(outData));
    case kAudioUnitProperty_ParameterList:
    {
        // The first call gets the count, which is then handed to the second call that fills the
        // host's list.
        UInt32 count = 0;
        if (const OSStatus result = GetParameterList(scope, nullptr, count); result != noErr)
            return result;
        return GetParameterList(scope, static_cast<AudioUnitParameterID*>(outData), count);
    }
    case kAudioUnitProperty_ParameterInfo:
    {
        AudioUnitParameterInfo info{};
        // For this property the element argument carries the parameter ID. The record is filled
        // locally and reaches the host only on success.
        const OSStatus result = GetParameterInfo(scope, element, info);
        if (result == noErr)
            Store(outData, info);
        return result;
    }
    case kAudioUnitProperty_StreamFormat:
        Store(outData, GetStreamFormat(scope, element));
        return noErr;
    case kAudioUnitProperty_ShouldAllocateBuffer:
    {
        AUIOElement* io = GetIOElement(scope, element);
        if (io == nullptr)
            return kAudioUnitErr_InvalidElement;
        Store(outData, UInt32(io->WillAllocateBuffer() ? 1 : 0));
        return noErr;
    }
    case kAudioUnitProperty_ElementCount:
        Store(outData, GetScope(scope).GetNumberOfElements());
        return noErr;
    case kAudioUnitProperty_ElementName:
    {
        AUElement* e = GetElement(scope, element);
        if (e == nullptr)
            return kAudioUnitErr_InvalidElement;
        // An element without a name is a normal state, kept apart from an element that does not
        // exist.
        if (!e->HasName())
            return kAudioUnitErr_PropertyNotInUse;
        Store(outData, static_cast<CFStringRef>(CFRetain(e->GetName()))); // the host releases it
        return noErr;
    }
    case kAudioUnitProperty_Latency:
        Store(outData, GetLatency());
        return noErr;
    case kAudioUnitProperty_TailTime:
        Store(outData, GetTailTime());
        return noErr;
    case kAudioUnitProperty_SupportedNumChannels:
    {
        const AUChannelInfo* table = nullptr;
        const UInt32 count = SupportedNumChannels(&table);
        if (count > 0 && table != nullptr)
            std::memcpy(outData, table, count * sizeof(AUChannelInfo));
        return noErr;
    }
    case kAudioUnitProperty_MaximumFramesPerSlice:
        Store(outData, mMaxFramesPerSlice);
        return noErr;
    case kAudioUnitProperty_HostCallbacks:
        Store(outData, mHostCallbackInfo);
        return noErr;
    case kAudioUnitProperty_LastRenderError:
        Store(outData, mLastRenderError);
        return noErr;
    default:
        return kAudioUnitErr_InvalidProperty;
    }
}

// Checks existence, writability and size in that order, then stores the value. The cases below can
// rely on the scope and element having passed GetPropertyInfo.
OSStatus AUBase::SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, const void* inData,
                             UInt32 inDataSize)
{
    UInt32 size = 0;
    Boolean writable = false;
    // The qualified call asks this class's version, not an override, so a subclass must handle
    // properties of its own before passing the rest on to this method.
    if (const OSStatus result = AUBase::GetPropertyInfo(id, scope, element, size, writable); result != noErr)
        return result;
    // Buffer allocation is read-only just because the unit is initialised, so that refusal has its
    // own error code.
    if (!writable)
        return id == kAudioUnitProperty_ShouldAllocateBuffer ? kAudioUnitErr_Initialized
                                                             : kAudioUnitErr_PropertyNotWritable;
    // A host callback record may be shorter than ours (older hosts).
    if (inDataSize < size && id != kAudioUnitProperty_HostCallbacks)
        return kAudioUnitErr_InvalidPropertyValue;

    switch (id)
    {
    case kAudioUnitProperty_ClassInfo:
    {
        const auto state = Load<CFPropertyListRef>(inData);
        return state != nullptr ? RestoreState(state) : kAudioUnitErr_InvalidPropertyValue;
    }
    case kAudioUnitProperty_MakeConnection:
        Input(element).SetConnection(Load<AudioUnitConnection>(inData));
        return noErr;
    case kAudioUnitProperty_SetRenderCallback:
    {
        const auto callback = Load<AURenderCallbackStruct>(inData);
        Input(element).SetInputCallback(callback.inputProc, callback.inputProcRefCon);
        return noErr;
    }
    case kAudioUnitProperty_StreamFormat:
    {
        const auto format = Load<AudioStreamBasicDescription>(inData);
        if (!ValidFormat(scope, element, format))
            return kAudioUnitErr_FormatNotSupported;
        // A copy, not a reference: GetStreamFormat returns the element's own format, which
        // ChangeStreamFormat may overwrite while it still needs the previous one.
        const AudioStreamBasicDescription previous = GetStreamFormat(scope, element);
        return ChangeStreamFormat(scope, element, previous, format);
    }
    case kAudioUnitProperty_ShouldAllocateBuffer:
        // GetPropertyInfo has already found this element, so the pointer is not null here or in
        // the name case below.
        GetIOElement(scope, element)->SetWillAllocateBuffer(Load<UInt32>(inData) != 0);
        return noErr;
    case kAudioUnitProperty_ElementName:
        GetElement(scope, element)->SetName(Load<CFStringRef>(inData));
        return noErr;
    case kAudioUnitProperty_MaximumFramesPerSlice:
    {
        const auto frames = Load<UInt32>(inData);
        // Zero is refused along with values over the limit, and the old setting then stays in
        // force.
        if (frames == 0 || frames > kMaxFramesPerSliceLimit)
            return kAudioUnitErr_InvalidPropertyValue;
        mMaxFramesPerSlice = frames;
        // Must follow the assignment, since ReallocateBuffers reads mMaxFramesPerSlice. DoRender
        // refuses slices longer than this value.
        ReallocateBuffers();
        return noErr;
    }
    case kAudioUnitProperty_HostCallbacks:
        // Cleared first so that callbacks beyond the end of a short record are null, which the
        // CallHost methods test for. The copy is capped at our own size, so a longer record is cut
        // off.
        mHostCallbackInfo = HostCallbackInfo{};
        std::memcpy(&mHostCallbackInfo, inData, std::min<UInt32>(inDataSize, sizeof mHostCallbackInfo));
        return noErr;
    case kAudioUnitProperty_AUHostIdentifier:
        return noErr; // the base class has no use for it
    default:
        return kAudioUnitErr_InvalidProperty;
    }
}

// Gives each input and output element a buffer request for the current frame limit. Needed
// whenever that limit changes.
void AUBase::ReallocateBuffers()
{
    for (AUScope* scope : {&mInputs, &mOutputs})
        for (UInt32 i = 0; i < scope->GetNumberOfElements(); ++i)
            if (AUIOElement* io = scope->GetIOElement(i))
                io->AllocateBuffer(mMaxFramesPerSlice);
}

// A format change would upset what Initialize set up, so the format is locked from then until
// cleanup.
bool AUBase::StreamFormatWritable(AudioUnitScope, AudioUnitElement)
{
    return !IsInitialized();
}

bool AUBase::ValidFormat(AudioUnitScope, AudioUnitElement, const AudioStreamBasicDescription& format)
{
    const UInt32 streams = ASBD::NumberChannelStreams(format);
    // An interleaved stream carries every channel in one frame, a non-interleaved one a single
    // channel. Stereo at 32 bits thus needs 64 bits, or 8 bytes per frame, when interleaved, and
    // 32 bits, or 4 bytes, when not.
    const UInt32 bitsPerStream = format.mBitsPerChannel * (ASBD::IsInterleaved(format) ? format.mChannelsPerFrame : 1);
    // The ranges of channels and bits are tested before bitsPerStream is used, so a product that
    // wrapped round for absurd input never decides the result. Padding is allowed: a frame may be
    // larger than its samples need.
    return format.mFormatID == kAudioFormatLinearPCM && format.mSampleRate > 0 && format.mFramesPerPacket == 1 &&
           format.mChannelsPerFrame >= 1 && format.mChannelsPerFrame <= kMaxChannelsPerBus &&
           format.mBitsPerChannel >= 8 && format.mBitsPerChannel <= 64 &&
           format.mBytesPerPacket == format.mBytesPerFrame && format.mBytesPerFrame <= 8 * kMaxChannelsPerBus &&
           streams >= 1 && UInt64(format.mBytesPerFrame) * 8 >= bitsPerStream;
}

// The previous format is offered for overrides that must compare or undo; here only the new one is
// used.
OSStatus AUBase::ChangeStreamFormat(AudioUnitScope scope, AudioUnitElement element, const AudioStreamBasicDescription&,
                                    const AudioStreamBasicDescription& format)
{
    AUIOElement* io = GetIOElement(scope, element);
    return io != nullptr ? io->SetStreamFormat(format) : kAudioUnitErr_InvalidElement;
}

// Returns the number of entries and, when the pointer is not null, is expected to set it to the
// table. Zero makes the property unavailable.
UInt32 AUBase::SupportedNumChannels(const AUChannelInfo**)
{
    return 0;
}

// The default is a unit without parameters: an empty list is a success, while asking for any
// single parameter below is an error.
OSStatus AUBase::GetParameterList(AudioUnitScope, AudioUnitParameterID*, UInt32& outNumParameters)
{
    outNumParameters = 0;
    return noErr;
}

OSStatus AUBase::GetParameterInfo(AudioUnitScope, AudioUnitParameterID, AudioUnitParameterInfo&)
{
    return kAudioUnitErr_InvalidParameter;
}

OSStatus AUBase::GetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue&)
{
    return kAudioUnitErr_InvalidParameter;
}

OSStatus AUBase::SetParameter(AudioUnitParameterID, AudioUnitScope, AudioUnitElement, AudioUnitParameterValue, UInt32)
{
    return kAudioUnitErr_InvalidParameter;
}

// State belongs to the subclass. Until this and RestoreState are overridden, getting or setting
// the class info ends in this error.
OSStatus AUBase::SaveState(CFPropertyListRef*)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::RestoreState(CFPropertyListRef)
{
    return kAudioUnitErr_InvalidProperty;
}

OSStatus AUBase::Render(AudioUnitRenderActionFlags&, const AudioTimeStamp&, UInt32)
{
    return kAudio_UnimplementedError;
}

// One Render call serves all the output buses, so the bus number is ignored. When another bus has
// already caused this slice to be rendered, noErr tells DoRender to use what the outputs hold.
OSStatus AUBase::RenderBus(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp, UInt32,
                           UInt32 frames)
{
    return NeedsToRender(timeStamp) ? Render(ioActionFlags, timeStamp, frames) : noErr;
}

// Decides and records in one step, so it must be called once per bus request. With two outputs,
// the first request at sample time 512 gives true, the second at 512 gives false, and the next at
// 1024 gives true. With a single output it is true each time, even for a repeated time.
bool AUBase::NeedsToRender(const AudioTimeStamp& timeStamp) noexcept
{
    const bool needed =
        mOutputs.GetNumberOfElements() <= 1 || !mRenderedOnce || timeStamp.mSampleTime != mLastRenderSampleTime;
    mRenderedOnce = true;
    mLastRenderSampleTime = timeStamp.mSampleTime;
    return needed;
}

// Renders one bus for the host, into the host's memory if it supplied some and otherwise into the
// output's own. Requests refused by the checks before RenderBus leave mLastRenderError as it was.
OSStatus AUBase::DoRender(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp, UInt32 busNumber,
                          UInt32 frames, AudioBufferList& ioData)
{
    AUOutputElement* output = GetOutput(busNumber);
    if (output == nullptr)
        return kAudioUnitErr_InvalidElement;
    if (frames > mMaxFramesPerSlice)
        return kAudioUnitErr_TooManyFramesToProcess;
    const AudioStreamBasicDescription& format = output->GetStreamFormat();
    if (ioData.mNumberBuffers != ASBD::NumberChannelStreams(format))
        return kAudio_ParamError;
    // The first buffer decides the mode. If it has memory, all the others must have it too, each
    // large enough: at 4 bytes per frame, 512 frames need 2048 bytes.
    const bool hostMemory = ioData.mBuffers[0].mData != nullptr;
    for (UInt32 i = 0; i < ioData.mNumberBuffers && hostMemory; ++i)
        if (ioData.mBuffers[i].mData == nullptr || ioData.mBuffers[i].mDataByteSize < format.mBytesPerFrame * frames)
            return kAudio_ParamError;
    if (!hostMemory && !output->WillAllocateBuffer())
        return kAudioUnitErr_CannotDoInCurrentContext;

    // Read before RenderBus, because NeedsToRender overwrites both fields. The condition below
    // mirrors its test: buffers are prepared exactly when a render will follow, as preparing them
    // again for a second bus would discard the finished slice.
    const bool wasRendered = mRenderedOnce && timeStamp.mSampleTime == mLastRenderSampleTime;
    if (!wasRendered || mOutputs.GetNumberOfElements() <= 1)
    {
        // All outputs are made ready, not just the requested one, since a single Render fills
        // every bus. Only the requested bus can use the host's memory; the others need buffers of
        // their own until they are asked for.
        for (UInt32 j = 0; j < mOutputs.GetNumberOfElements(); ++j)
            if (AUOutputElement* o = GetOutput(j))
            {
                o->InvalidateBufferList();
                if (j != busNumber || !hostMemory)
                    o->PrepareBuffer(frames);
            }
        if (hostMemory)
            output->SetBufferList(ioData);
    }
    const OSStatus result = RenderBus(ioActionFlags, timeStamp, busNumber, frames);
    // Stored for success as well, so a good render clears an earlier error.
    mLastRenderError = result;
    if (result != noErr)
        return result;
    // Copying the contents also covers a bus rendered earlier in the slice, whose samples lie in
    // the output's own buffer. Without host memory there is nothing to copy into, so the host gets
    // the buffer list.
    if (hostMemory)
        output->CopyBufferContentsTo(ioData);
    else
        output->CopyBufferListTo(ioData);
    return noErr;
}

// Fails with an error, leaving the out values untouched, when the host gave no such callback. The
// two calls below follow the same rule, so callers must check the result before using the values.
OSStatus AUBase::CallHostBeatAndTempo(Float64* outCurrentBeat, Float64* outCurrentTempo)
{
    if (mHostCallbackInfo.beatAndTempoProc == nullptr)
        return kAudioUnitErr_CannotDoInCurrentContext;
    return mHostCallbackInfo.beatAndTempoProc(mHostCallbackInfo.hostUserData, outCurrentBeat, outCurrentTempo);
}

OSStatus AUBase::CallHostMusicalTimeLocation(UInt32* outDeltaSampleOffsetToNextBeat, Float32* outTimeSigNumerator,
                                             UInt32* outTimeSigDenominator, Float64* outCurrentMeasureDownBeat)
{
    if (mHostCallbackInfo.musicalTimeLocationProc == nullptr)
        return kAudioUnitErr_CannotDoInCurrentContext;
    return mHostCallbackInfo.musicalTimeLocationProc(mHostCallbackInfo.hostUserData, outDeltaSampleOffsetToNextBeat,
                                                     outTimeSigNumerator, outTimeSigDenominator,
                                                     outCurrentMeasureDownBeat);
}

OSStatus AUBase::CallHostTransportState(Boolean* outIsPlaying, Boolean* outTransportStateChanged,
                                        Float64* outCurrentSampleInTimeLine, Boolean* outIsCycling,
                                        Float64* outCycleStartBeat, Float64* outCycleEndBeat)
{
    if (mHostCallbackInfo.transportStateProc == nullptr)
        return kAudioUnitErr_CannotDoInCurrentContext;
    return mHostCallbackInfo.transportStateProc(mHostCallbackInfo.hostUserData, outIsPlaying, outTransportStateChanged,
                                                outCurrentSampleInTimeLine, outIsCycling, outCycleStartBeat,
                                                outCycleEndBeat);
}
