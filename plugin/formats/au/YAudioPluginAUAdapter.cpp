/*
 * Presents one plug-in to an Audio Unit host as a music device. Construction makes the plug-in and
 * its buses; Initialize then checks the negotiated formats and passes rate and channel counts on,
 * and Cleanup drops what it cached. Host parameter changes enter as scheduled events, while the
 * plug-in's own changes leave as Audio Unit events inside begin and end gestures. State travels as
 * a property list wrapped around the shared host chunk. plugin_ stays null when the plug-in could
 * not be made, so the host's entry points test it before use.
 */
#include "plugin/formats/au/YAudioPluginAUAdapter.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/core/YBuffer.h"
#include "framework/core/YException.h"
#include "framework/module/YModule.h"
#include "framework/platform/LockGuard.h"
#include "plugin/core/YAutomationSuspension.h"
#include "plugin/formats/shared/YHostStateChunk.h"
#include "plugin/formats/shared/YPluginCreation.h"

// Both entry styles of the Core Audio SDK lead to this one class: the Component Manager entry and
// the AudioComponent factory for music devices.
COMPONENT_ENTRY(YAudioPluginAUAdapter)
AUDIOCOMPONENT_ENTRY(AUMusicDeviceFactory, YAudioPluginAUAdapter)

namespace
{
// Room for a busy block's MIDI; more only grows the queues.

constexpr AudioUnitParameterOptions kParameterFlags = 0xE8200010;

// The string follows the Core Foundation create rule: whoever receives it has to release it, be it
// a caller here or the host. It is null when the bytes are not valid UTF-8.
CFStringRef MakeCFString(const YString& text)
{
    const YCHARBuffer utf8 = text.ToUTF8(true);
    return CFStringCreateWithCString(nullptr, utf8.Data(), kCFStringEncodingUTF8);
}

// Borrows the string and never releases it. Null and text that cannot be converted both give an
// empty result.
YString FromCFString(CFStringRef string)
{
    if (!string)
        return YString();
    // The extra byte is for the terminator. Five UTF-16 units need at most 15 bytes of UTF-8, so
    // 16 are reserved.
    const CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(string), kCFStringEncodingUTF8) + 1;
    std::vector<char> text(size_t(std::max<CFIndex>(size, 1)), 0);
    if (!CFStringGetCString(string, text.data(), CFIndex(text.size()), kCFStringEncodingUTF8))
        return YString();
    return YString::FromUTF8Text(text.data());
}

// Needs a dictionary that retains its values, because the local reference to the number is
// released right after the insertion.
void AddNumber(CFMutableDictionaryRef dictionary, const char* key, SInt32 value)
{
    CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &value);
    CFDictionarySetValue(dictionary, CFStringMakeConstantString(key), number);
    CFRelease(number);
}

// Display names of the hosts that identify themselves by bundle identifier.
struct HostName
{
    const char* identifier;
    const char* name;
};
// Matched without regard to case. A host that is not listed keeps the text it sent as its name.
constexpr HostName kHostNames[] = {{"com.apple.logic.pro", "Logic"},
                                   {"com.apple.audio.aulab", "AULab"},
                                   {"com.motu.DigitalPerformer", "Digital Performer"},
                                   {"com.presonus.auhost", "Studio One"}};
} // namespace

// The base starts with no buses because their number is known only once the plug-in exists. SetUp
// runs guarded, so construction completes even when it fails, and later calls find plugin_ null if
// no plug-in was made.
YAudioPluginAUAdapter::YAudioPluginAUAdapter(AudioComponentInstance instance) : MusicDeviceBase(instance, 0, 0, 0)
{
    // Reserved up front so that filling the queues does not allocate until a block brings more
    // than kMIDIQueueRoom events.
    midiOutputSending_.reserve(kMIDIQueueRoom);
    midiInputReceived_.reserve(kMIDIQueueRoom);
    // Counted in bytes: the leading packet count of a MIDI packet list, then the packets.
    packetList_.reserve(sizeof(UInt32) + kMIDIQueueRoom * kMIDIPacketSize);
    transport_.lastSongPosition = -1.0;
    YGuardedVoid("YAudioPluginAUAdapter::YAudioPluginAUAdapter", [this] { SetUp(); });
}

void YAudioPluginAUAdapter::SetUp()
{
    if (!YAdapterInstances::Add())
        return;
    // Set before the plug-in is created, so that the destructor gives the count back even when
    // creation fails.
    counted_ = true;
    plugin_ = CreatePluginInstance();
    plugin_->SetPluginFormatName("AU");
    // From here the plug-in can call back into this adapter, for instance to send automation or
    // report latency.
    plugin_->SetPluginAdapter(this);
    // Room for a gesture per parameter, so that opening one never allocates.
    gestures_.Reserve(size_t(std::max(plugin_->GetParameterCount(), 0)));
    const int32_t inputBuses = plugin_->GetInputBusCount();
    Inputs().SetNumberOfElements(UInt32(std::max(inputBuses, 0)));
    Outputs().SetNumberOfElements(UInt32(std::max(plugin_->GetOutputBusCount(), 0)));
    CreateElements();
    if (inputBuses == 2)
    {
        Input(0).SetName(CFSTR("Input"));
        Input(1).SetName(CFSTR("Side-chain"));
    }
    transport_.lastSongPosition = 0.0;
    presetName_ = YString::CopyText("Default");
    // A nominal rate, so that latency and tail can be worked out before the host has set a format.
    // Initialize replaces it with the rate of output 0. The rate is set ahead of InitProcessing in
    // both places.
    plugin_->SetSampleRate(44100.0);
    plugin_->InitProcessing();
}

YAudioPluginAUAdapter::~YAudioPluginAUAdapter()
{
    // The plug-in goes first, while the adapter it points to is still whole, and the instance
    // count is returned only after that.
    YGuardedVoid("YAudioPluginAUAdapter::~YAudioPluginAUAdapter",
                 [this]
                 {
                     plugin_.reset();
                     if (counted_)
                         YAdapterInstances::Remove();
                 });
}

UInt32 YAudioPluginAUAdapter::Version()
{
    // SaveState stores this same number under "version".
    return UInt32(GetPluginProduct().version);
}

// Fills the element caches while checking every bus, and hands the plug-in its settings only after
// the bus checks pass. A refusal empties the caches again and reports an unsupported format.
OSStatus YAudioPluginAUAdapter::Initialize()
{
    if (!plugin_)
        return kAudioUnitErr_FailedInitialization;
    const auto inputBuses = size_t(std::max(plugin_->GetInputBusCount(), 0));
    const auto outputBuses = size_t(std::max(plugin_->GetOutputBusCount(), 0));
    inputElements_.assign(inputBuses, nullptr);
    pulledInputs_.assign(inputBuses, nullptr);
    outputElements_.assign(outputBuses, nullptr);
    UInt32 largestInput = 0;
    UInt32 largestOutput = 0;
    // Shared exit for each unsuitable format: without the Cleanup, a half-filled cache would
    // outlive the failed call.
    auto refuse = [this]
    {
        Cleanup();
        return OSStatus(kAudioUnitErr_FormatNotSupported);
    };
    for (size_t i = 0; i < inputBuses; ++i)
    {
        AUInputElement& element = Input(AudioUnitElement(i));
        const UInt32 channels = element.NumberChannels();
        if (channels < 1 || channels > kMaxChannelsPerBus)
            return refuse();
        inputElements_[i] = &element;
        largestInput = std::max(largestInput, channels);
    }
    for (size_t j = 0; j < outputBuses; ++j)
    {
        AUOutputElement& element = Output(AudioUnitElement(j));
        const UInt32 channels = element.NumberChannels();
        if (channels < 1 || channels > kMaxChannelsPerBus)
            return refuse();
        // An output bus may not be narrower than the input bus of the same number: mono to stereo
        // passes, stereo to mono is refused. Outputs beyond the last input have no partner to
        // compare with. SupportedNumChannels advertises the same rule.
        if (j < inputBuses && channels < inputElements_[j]->NumberChannels())
            return refuse();
        outputElements_[j] = &element;
        largestOutput = std::max(largestOutput, channels);
    }
    // Output 0 decides the sample format, the rate and the frame size for the whole unit, so at
    // least one output bus is required.
    if (outputBuses == 0 || !ASBD::IsCommonFloat32(Output(0).GetStreamFormat()))
        return refuse();
    const AudioStreamBasicDescription& format = Output(0).GetStreamFormat();
    plugin_->SetSampleRate(format.mSampleRate);
    const auto perBus = UInt32(std::max(plugin_->GetChannelsPerBus(), 0));
    if (largestInput > perBus || largestOutput > perBus)
        return refuse();
    // The plug-in gets one count per direction, that of the widest bus: inputs of 2 and 1 channels
    // give 2, and no inputs give 0. This comes before InitProcessing, which prepares the plug-in
    // for the new settings.
    plugin_->SetChannelCounts(int32_t(largestInput), int32_t(largestOutput));
    bytesPerFrame_ = format.mBytesPerFrame;
    plugin_->InitProcessing();
    return noErr;
}

// Runs when the host uninitialises the unit as well as on a refusal in Initialize. The elements
// belong to the base class, so only the pointers to them are dropped.
void YAudioPluginAUAdapter::Cleanup()
{
    inputElements_.clear();
    pulledInputs_.clear();
    outputElements_.clear();
}

// Restarts the plug-in's processing before the base resets its own state. SetBypassProperty comes
// through here too.
OSStatus YAudioPluginAUAdapter::Reset(AudioUnitScope scope, AudioUnitElement element)
{
    if (plugin_)
        plugin_->InitProcessing();
    return MusicDeviceBase::Reset(scope, element);
}

bool YAudioPluginAUAdapter::StreamFormatWritable(AudioUnitScope, AudioUnitElement)
{
    // The formats are frozen while the unit is initialised, because Initialize has already cached
    // the elements, the channel counts, the rate and the frame size taken from them.
    return !IsInitialized();
}

UInt32 YAudioPluginAUAdapter::SupportedNumChannels(const AUChannelInfo** outInfo)
{
    // Built once and then kept, since the host receives a pointer into this vector. Two channels
    // per bus give the pairs 1-1, 1-2 and 2-2. Without a plug-in the list stays empty.
    if (channelInfo_.empty() && plugin_)
    {
        const int32_t perBus = plugin_->GetChannelsPerBus();
        for (int32_t o = 1; o <= perBus; ++o)
            for (int32_t i = 1; i <= o; ++i)
                channelInfo_.push_back({SInt16(i), SInt16(o)});
    }
    // A host may pass null to learn only the number of pairs.
    if (outInfo)
        *outInfo = channelInfo_.data();
    return UInt32(channelInfo_.size());
}

Float64 YAudioPluginAUAdapter::GetLatency()
{
    if (!plugin_)
        return 0.0;
    // Audio Units state latency in seconds: 480 samples at 48000 Hz are 0.01. The lower bound of 1
    // keeps a zero rate out of the division.
    return plugin_->GetLatencySamples() / std::max(1.0, plugin_->GetHostSampleRate());
}

Float64 YAudioPluginAUAdapter::GetTailTime()
{
    if (!plugin_)
        return 0.0;
    const int32_t tail = plugin_->GetTailSamples();
    // A negative tail is reported as 1e10 seconds, which is endless for practical purposes.
    if (tail < 0)
        return 1e10;
    return tail / std::max(1.0, plugin_->GetHostSampleRate());
}

OSStatus YAudioPluginAUAdapter::GetParameterList(AudioUnitScope scope, AudioUnitParameterID* outParameterList,
                                                 UInt32& outNumParameters)
{
    if (scope != kAudioUnitScope_Global)
        return noErr;
    // Ids are simply the indexes 0 to count - 1, and the other parameter methods cast them
    // straight back. Hosts store automation by id, so reordering the plug-in's parameters would
    // send saved automation to the wrong ones. A null list asks for the count alone.
    const int32_t count = plugin_ ? plugin_->GetParameterCount() : 0;
    outNumParameters = UInt32(std::max(count, 0));
    if (outParameterList)
        for (int32_t i = 0; i < count; ++i)
            outParameterList[i] = AudioUnitParameterID(i);
    return noErr;
}

OSStatus YAudioPluginAUAdapter::GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id,
                                                 AudioUnitParameterInfo& outInfo)
{
    if (!plugin_ || scope != kAudioUnitScope_Global || id >= AudioUnitParameterID(plugin_->GetParameterCount()))
        return kAudioUnitErr_InvalidParameter;
    const auto index = int32_t(id);
    const YString text = plugin_->GetParameterID(index);
    // Zeroing first also supplies the terminator for the plain name copied below.
    std::memset(&outInfo, 0, sizeof outInfo);
    outInfo.flags = kParameterFlags;
    outInfo.cfNameString = MakeCFString(text);
    const YCHARBuffer plain = text.AsPlainCHARBuffer(false);
    // Copies at most one byte less than the field holds; a longer name is cut and the last byte
    // stays zero.
    std::memcpy(outInfo.name, plain.Data(), size_t(std::min<int>(plain.Count(), sizeof outInfo.name - 1)));
    outInfo.unit = kAudioUnitParameterUnit_CustomUnit;
    outInfo.unitName = MakeCFString(plugin_->GetParameterUnitsName(index));
    // Every parameter crosses to the host in the range 0 to 1. Readable values come from the
    // ParameterStringFromValue property instead.
    outInfo.minValue = 0.0f;
    outInfo.maxValue = 1.0f;
    outInfo.defaultValue = float(plugin_->GetParameterDefaultValue(index));
    // Type 4 is offered as an on/off parameter; the other types keep the custom unit and its name
    // from above.
    if (plugin_->GetParameterType(index) == 4)
        outInfo.unit = kAudioUnitParameterUnit_Boolean;
    return noErr;
}

OSStatus YAudioPluginAUAdapter::GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement,
                                             AudioUnitParameterValue& outValue)
{
    if (!plugin_ || scope != kAudioUnitScope_Global || id >= AudioUnitParameterID(plugin_->GetParameterCount()))
        return kAudioUnitErr_InvalidParameter;
    outValue = AudioUnitParameterValue(plugin_->GetParameter(int32_t(id)));
    return noErr;
}

OSStatus YAudioPluginAUAdapter::SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement,
                                             AudioUnitParameterValue value, UInt32 bufferOffsetInFrames)
{
    if (!plugin_ || scope != kAudioUnitScope_Global || id >= AudioUnitParameterID(plugin_->GetParameterCount()))
        return kAudioUnitErr_InvalidParameter;
    // The change is queued at its frame offset instead of being applied here, so it keeps its
    // place within the block. Values outside 0 to 1 are clamped first: 1.2 becomes 1.
    plugin_->ScheduleMIDIEvent(int32_t(bufferOffsetInFrames), int32_t(id), std::clamp(double(value), 0.0, 1.0));
    return noErr;
}

// Hosts ask here for the size before they fetch a value, so each size has to match what
// GetProperty writes for the same id. A new property needs a case in both. Other ids, other scopes
// and a missing plug-in go to the base class.
OSStatus YAudioPluginAUAdapter::GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                                UInt32& outDataSize, Boolean& outWritable)
{
    if (scope == kAudioUnitScope_Global && plugin_)
    {
        switch (id)
        {
        case kAudioUnitProperty_BypassEffect:
        case kAudioUnitProperty_InPlaceProcessing:
            outDataSize = sizeof(UInt32);
            outWritable = true;
            return noErr;
        case kAudioUnitProperty_CocoaUI:
            outDataSize = sizeof(AudioUnitCocoaViewInfo);
            outWritable = false;
            return noErr;
        case kAudioUnitProperty_ParameterStringFromValue:
            outDataSize = sizeof(AudioUnitParameterStringFromValue);
            outWritable = false;
            return noErr;
        case kAudioUnitProperty_ParameterIDName:
            outDataSize = sizeof(AudioUnitParameterIDName);
            outWritable = false;
            return noErr;
        case kAudioUnitProperty_MIDIOutputCallbackInfo:
            outDataSize = sizeof(CFArrayRef);
            outWritable = false;
            return noErr;
        default:
            break;
        }
    }
    return MusicDeviceBase::GetPropertyInfo(id, scope, element, outDataSize, outWritable);
}

// Strings, arrays and URLs handed out here are newly created, and the host becomes their owner.
OSStatus YAudioPluginAUAdapter::GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                            void* outData)
{
    if (scope == kAudioUnitScope_Global && plugin_)
    {
        switch (id)
        {
        case kAudioUnitProperty_BypassEffect:
            *static_cast<UInt32*>(outData) = plugin_->IsBypassed() ? 1 : 0;
            return noErr;
        case kAudioUnitProperty_InPlaceProcessing:
            *static_cast<UInt32*>(outData) = inPlace_ ? 1 : 0;
            return noErr;
        case kAudioUnitProperty_CocoaUI:
        {
            // The view factory lives in this library; the host releases both.
            auto& info = *static_cast<AudioUnitCocoaViewInfo*>(outData);
            CFStringRef path = MakeCFString(YModule::EnsureInstance()->GetPath());
            info.mCocoaAUViewBundleLocation = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, false);
            // The URL keeps what it needs of the path, so the local string can go.
            CFRelease(path);
            // The host looks the view class up by this text, so it has to equal the class's real
            // name: a product called Demo would need DemoCocoaView.
            const std::string viewClass = std::string(GetPluginProduct().name) + "CocoaView";
            info.mCocoaAUViewClass[0] = CFStringCreateWithCString(nullptr, viewClass.c_str(), kCFStringEncodingUTF8);
            return noErr;
        }
        case kAudioUnitProperty_ParameterStringFromValue:
        {
            // The structure is both question and answer: the host fills in the id and perhaps a
            // value, and the text goes back in the same memory.
            auto& request = *static_cast<AudioUnitParameterStringFromValue*>(outData);
            if (request.inParamID >= AudioUnitParameterID(plugin_->GetParameterCount()))
                return kAudioUnitErr_InvalidParameter;
            const auto index = int32_t(request.inParamID);
            // A null value pointer asks for the text of the current value; otherwise the given 0
            // to 1 value is formatted without changing the parameter.
            request.outString =
                MakeCFString(request.inValue ? plugin_->GetParameterValueNameFrom01(index, *request.inValue)
                                             : plugin_->GetParameterValueName(index));
            return noErr;
        }
        case kAudioUnitProperty_ParameterIDName:
        {
            auto& request = *static_cast<AudioUnitParameterIDName*>(outData);
            if (request.inID >= AudioUnitParameterID(plugin_->GetParameterCount()))
                return kAudioUnitErr_InvalidParameter;
            request.outName = MakeCFString(plugin_->GetParameterID(int32_t(request.inID)));
            return noErr;
        }
        case kAudioUnitProperty_MIDIOutputCallbackInfo:
        {
            // One name means one MIDI output. The array's callbacks retain its content.
            const void* names[] = {CFSTR("MIDI Output")};
            *static_cast<CFArrayRef*>(outData) = CFArrayCreate(nullptr, names, 1, &kCFTypeArrayCallBacks);
            return noErr;
        }
        default:
            break;
        }
    }
    return MusicDeviceBase::GetProperty(id, scope, element, outData);
}

OSStatus YAudioPluginAUAdapter::SetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                                            const void* inData, UInt32 inDataSize)
{
    if (scope == kAudioUnitScope_Global && plugin_)
    {
        switch (id)
        {
        case kAudioUnitProperty_BypassEffect:
            return SetBypassProperty(inData, inDataSize);
        case kAudioUnitProperty_InPlaceProcessing:
            // In-place processing reuses input buffers for output, so a plug-in without an input
            // bus refuses the setting.
            if (!inData || inDataSize < sizeof(UInt32) || plugin_->GetInputBusCount() < 1)
                return kAudioUnitErr_InvalidPropertyValue;
            inPlace_ = *static_cast<const UInt32*>(inData) != 0;
            return noErr;
        case kAudioUnitProperty_AUHostIdentifier:
            if (!inData || inDataSize < sizeof(AUHostVersionIdentifier))
                return kAudioUnitErr_InvalidPropertyValue;
            SetHostName(*static_cast<const AUHostVersionIdentifier*>(inData));
            return noErr;
        case kAudioUnitProperty_MIDIOutputCallback:
            if (inData && inDataSize >= sizeof(AUMIDIOutputCallbackStruct))
            {
                const auto& callback = *static_cast<const AUMIDIOutputCallbackStruct*>(inData);
                // The user data is stored before the function, and the function with release
                // order. A thread that loads the new function with acquire order therefore also
                // sees the data that belongs to it.
                midiOutputData_.store(callback.userData, std::memory_order_relaxed);
                midiOutputFunction_.store(callback.midiOutputCallback, std::memory_order_release);
            }
            return noErr;
        default:
            break;
        }
    }
    return MusicDeviceBase::SetProperty(id, scope, element, inData, inDataSize);
}

OSStatus YAudioPluginAUAdapter::SetBypassProperty(const void* data, UInt32 size)
{
    if (!data || size < sizeof(UInt32))
        return kAudioUnitErr_InvalidPropertyValue;
    const bool on = *static_cast<const UInt32*>(data) != 0;
    // Repeating the current state must not reset the processing, which could be heard.
    if (on == plugin_->IsBypassed())
        return noErr;
    // An initialised unit is reset first, so the new bypass state starts from freshly prepared
    // processing.
    if (IsInitialized())
        Reset(kAudioUnitScope_Global, 0);
    plugin_->SetBypass(on);
    return noErr;
}

// Builds the name given to the plug-in from the identifier and the major version.
// "com.apple.logic.pro" with version 0x0A010000 becomes "Logic 10".
void YAudioPluginAUAdapter::SetHostName(const AUHostVersionIdentifier& identifier)
{
    YString name = FromCFString(identifier.hostName);
    for (const HostName& known : kHostNames)
    {
        CFStringRef candidate = CFStringMakeConstantString(known.identifier);
        // A null name must not reach CFStringCompare; it leaves the name empty.
        if (identifier.hostName &&
            CFStringCompare(identifier.hostName, candidate, kCFCompareCaseInsensitive) == kCFCompareEqualTo)
        {
            name = YString::CopyText(known.name);
            break;
        }
    }
    // The major version sits in the top byte. Zero counts as unknown and adds nothing.
    const UInt32 major = identifier.hostVersion >> 24;
    if (major != 0)
    {
        name.AppendText(" ");
        name.Append(YString::FromUnsigned(major));
    }
    plugin_->SetHostName(name);
}

// On success the caller owns the dictionary and has to release it. On an error outData is left
// untouched.
OSStatus YAudioPluginAUAdapter::SaveState(CFPropertyListRef* outData)
{
    if (!outData)
        return kAudio_ParamError;
    AudioComponentDescription description{};
    const OSStatus found =
        AudioComponentGetDescription(AudioComponentInstanceGetComponent(GetComponentInstance()), &description);
    if (found != noErr)
        return found;
    if (!plugin_)
        return kAudioUnitErr_Uninitialized;
    // The chunk first, so that a failure leaves nothing half made.
    const std::vector<uint8_t> chunk = YHostStateChunk::Produce(*plugin_);
    // These callbacks make the dictionary retain its entries, which is why the name and the data
    // can be released as soon as they are added.
    CFMutableDictionaryRef dictionary =
        CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // The keys are the standard ones of an Audio Unit preset, and the type codes come from the
    // running component's own description.
    AddNumber(dictionary, "version", SInt32(GetPluginProduct().version));
    AddNumber(dictionary, "type", SInt32(description.componentType));
    AddNumber(dictionary, "subtype", SInt32(description.componentSubType));
    AddNumber(dictionary, "manufacturer", SInt32(description.componentManufacturer));
    CFStringRef name = MakeCFString(presetName_);
    CFDictionarySetValue(dictionary, CFSTR("name"), name);
    CFRelease(name);
    CFDataRef data = CFDataCreate(nullptr, chunk.data(), CFIndex(chunk.size()));
    CFDictionarySetValue(dictionary, CFSTR("data"), data);
    CFRelease(data);
    *outData = dictionary;
    return noErr;
}

// Accepts only a dictionary whose "data" entry really is binary data. Both are checked by Core
// Foundation type before the casts, because a property list may hold other types.
OSStatus YAudioPluginAUAdapter::RestoreState(CFPropertyListRef state)
{
    AudioComponentDescription description{};
    const OSStatus found =
        AudioComponentGetDescription(AudioComponentInstanceGetComponent(GetComponentInstance()), &description);
    if (found != noErr)
        return found;
    if (!plugin_)
        return kAudioUnitErr_Uninitialized;
    if (!state || CFGetTypeID(state) != CFDictionaryGetTypeID())
        return kAudioUnitErr_InvalidPropertyValue;
    auto dictionary = static_cast<CFDictionaryRef>(state);
    // Values read from the dictionary are borrowed, so nothing here is released.
    const void* data = CFDictionaryGetValue(dictionary, CFSTR("data"));
    if (!data || CFGetTypeID(data) != CFDataGetTypeID())
        return kAudioUnitErr_InvalidPropertyValue;
    auto bytes = static_cast<CFDataRef>(data);
    // A chunk that does not load changes nothing, the preset name included.
    const bool loaded = YGuarded(
        "YAudioPluginAUAdapter::RestoreState", false,
        [&] { return YHostStateChunk::Load(*plugin_, CFDataGetBytePtr(bytes), size_t(CFDataGetLength(bytes))); });
    if (!loaded)
        return kAudioUnitErr_InvalidPropertyValue;
    const void* name = CFDictionaryGetValue(dictionary, CFSTR("name"));
    // Reached only after the chunk has loaded. A missing name, or one that is not a string, clears
    // the preset name.
    presetName_ =
        name && CFGetTypeID(name) == CFStringGetTypeID() ? FromCFString(static_cast<CFStringRef>(name)) : YString();
    return noErr;
}

// Shared by value changes and by both ends of a gesture. The event names the parameter but carries
// no value.
void YAudioPluginAUAdapter::SendParameterEvent(AudioUnitEventType type, AudioUnitParameterID id)
{
    AudioUnitEvent event{};
    event.mEventType = type;
    event.mArgument.mParameter.mAudioUnit = GetComponentInstance();
    event.mArgument.mParameter.mParameterID = id;
    event.mArgument.mParameter.mScope = kAudioUnitScope_Global;
    event.mArgument.mParameter.mElement = 0;
    // With no sending listener named, none is left out of the notification.
    AUEventListenerNotify(nullptr, nullptr, &event);
}

void YAudioPluginAUAdapter::SendAutomation(int32_t index, double value)
{
    YGuardedVoid("YAudioPluginAUAdapter::SendAutomation",
                 [&]
                 {
                     // Plug-in code supplies the index, so it is checked before it becomes an
                     // unsigned id; -1 would otherwise turn into a huge one.
                     if (!plugin_ || index < 0 || index >= plugin_->GetParameterCount())
                         return;
                     const auto id = AudioUnitParameterID(index);
                     // One gesture per parameter, held until a second of audio passes without a change.
                     const bool begin = gestures_.Touch(id, plugin_->GetHostSampleRate());
                     // The begin has to reach the host before the first value. Three quick changes
                     // send one begin and three value changes, and CountDownGestures sends the
                     // single end later.
                     if (begin)
                         SendParameterEvent(kAudioUnitEvent_BeginParameterChangeGesture, id);
                     (void)value; // the host reads the value back through GetParameter
                     SendParameterEvent(kAudioUnitEvent_ParameterValueChange, id);
                 });
}

void YAudioPluginAUAdapter::SendAllAutomation()
{
    YGuardedVoid("YAudioPluginAUAdapter::SendAllAutomation",
                 [this]
                 {
                     if (!plugin_)
                         return;
                     // The host's echoes of these values are not automation.
                     YAutomationSuspension suspended(*plugin_);
                     const int32_t count = plugin_->GetParameterCount();
                     for (int32_t i = 0; i < count; ++i)
                         SendParameterEvent(kAudioUnitEvent_ParameterValueChange, AudioUnitParameterID(i));
                     // Gestures still open are closed after the values have gone out, so the host
                     // does not go on treating a parameter as held.
                     gestures_.EndAll(
                         [this](uint32_t id)
                         { SendParameterEvent(kAudioUnitEvent_EndParameterChangeGesture, AudioUnitParameterID(id)); });
                 });
}

// Takes the length of a block off the time left to each open gesture. At 48000 Hz and 512 frames a
// block, a second is 93.75 blocks, so an untouched parameter is let go after about 94.
void YAudioPluginAUAdapter::CountDownGestures(int32_t frames)
{
    // The host hears of the end there and then.
    gestures_.CountDown(frames,
                        [this](uint32_t id)
                        {
                            SendParameterEvent(kAudioUnitEvent_EndParameterChangeGesture, AudioUnitParameterID(id));
                            return true;
                        });
}

void YAudioPluginAUAdapter::ReportLatency()
{
    // Only announces that the latency changed; the host then asks GetLatency for the new figure.
    YGuardedVoid("YAudioPluginAUAdapter::ReportLatency",
                 [this] { PropertyChanged(kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0); });
}
