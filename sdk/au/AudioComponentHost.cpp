// The host's half of the Audio Unit interface: the component registry, the
// instance records and the calls that reach a unit through its plug-in
// interface.
#include "sdk/au/AUHostRecord.h"
#include "sdk/au/AudioUnitProperties.h"
#include "sdk/au/MusicDevice.h"

#include <memory>
#include <mutex>
#include <vector>

namespace
{
// One list for the whole process. Components are only appended, and each has its own allocation,
// so a handle given to a caller still points at its component after the vector grows.
struct Registry
{
    // Held while the list is searched or extended. Calls that receive a component handle read the
    // component directly and do not take it.
    std::mutex lock;
    std::vector<std::unique_ptr<OpaqueAudioComponent>> components;
};

// The registry is built on the first call, so code that registers a component during static
// initialisation finds it ready whatever order the files are initialised in.
Registry& TheRegistry()
{
    static auto* registry = new Registry(); // lives as long as the process: handles stay valid
    return *registry;
}

// A zero field in want is a wildcard, while a zero in have is not. A want with type 'aufx' and
// zero subtype and manufacturer matches every component of type 'aufx', and an all-zero want
// matches everything.
bool Matches(const AudioComponentDescription& have, const AudioComponentDescription& want) noexcept
{
    return (want.componentType == 0 || want.componentType == have.componentType) &&
           (want.componentSubType == 0 || want.componentSubType == have.componentSubType) &&
           (want.componentManufacturer == 0 || want.componentManufacturer == have.componentManufacturer);
}

// Common path of the unit calls below: look the selector up in the unit's plug-in interface, then
// call the function found there with the interface as its first argument. It takes no lock, so a
// render call never waits for the registry.
template <typename Proc, typename... Args>
OSStatus Call(AudioComponentInstance unit, SInt16 selector, Args... args)
{
    if (unit == nullptr || unit->plugIn == nullptr)
        return kAudio_ParamError;
    const AudioComponentMethod method = unit->plugIn->Lookup(selector);
    // A missing method has its own error, so a caller can tell "this unit does not offer the call"
    // from a bad unit, which gives kAudio_ParamError.
    if (method == nullptr)
        return badComponentSelector;
    // Lookup returns an untyped method, so the compiler cannot check this cast. Proc must be the
    // exact signature that belongs to the selector, and each argument must already have the type
    // that signature expects.
    return reinterpret_cast<Proc>(method)(unit->plugIn, args...);
}
} // namespace

// Copies the description into a new component, so the caller's record need not outlive the call.
// Registering the same description twice gives two separate components, since nothing here looks
// for duplicates.
AudioComponent AudioComponentRegister(const AudioComponentDescription* description, CFStringRef name, UInt32 version,
                                      AudioComponentFactoryFunction factory)
{
    if (description == nullptr || factory == nullptr)
        return nullptr;
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    auto component = std::make_unique<OpaqueAudioComponent>();
    component->description = *description;
    // The name is copied only when the string can give its UTF-8 text directly. Otherwise, as with
    // a null name, the component keeps the name it was constructed with and is still registered.
    if (const char* text = CFStringGetCStringPtr(name, kCFStringEncodingUTF8))
        component->name = text;
    component->version = version;
    component->factory = factory;
    registry.components.push_back(std::move(component));
    // Read while the lock is still held: after it is released, another thread's component could be
    // the last one.
    return registry.components.back().get();
}

// Continues the search after component, or starts from the beginning when it is null. With A, B
// and C registered and only A and C matching, null gives A, A gives C, and C gives null.
AudioComponent AudioComponentFindNext(AudioComponent component, const AudioComponentDescription* description)
{
    if (description == nullptr)
        return nullptr;
    Registry& registry = TheRegistry();
    const std::lock_guard guard(registry.lock);
    bool passed = component == nullptr;
    for (const auto& candidate : registry.components)
    {
        if (passed && Matches(candidate->description, *description))
            return candidate.get();
        // Set after the match test, so the component passed in is not returned again. A handle
        // that is not in the list never sets it, and the search ends with null.
        passed = passed || candidate.get() == component;
    }
    return nullptr;
}

// A component can carry an error in place of a usable description. That error is then returned and
// the caller's record is left untouched.
OSStatus AudioComponentGetDescription(AudioComponent component, AudioComponentDescription* description)
{
    if (component == nullptr || description == nullptr)
        return kAudio_ParamError;
    if (component->descriptionError != noErr)
        return component->descriptionError;
    *description = component->description;
    return noErr;
}

OSStatus AudioComponentGetVersion(AudioComponent component, UInt32* version)
{
    if (component == nullptr || version == nullptr)
        return kAudio_ParamError;
    *version = component->version;
    return noErr;
}

// Builds an instance in a fixed order: the host record, then the plug-in interface from the
// factory, then Open. The caller's handle is set to null first and filled in only after Open
// succeeds, so a failure never leaves a half-built instance in it.
OSStatus AudioComponentInstanceNew(AudioComponent component, AudioComponentInstance* instance)
{
    if (component == nullptr || instance == nullptr)
        return kAudio_ParamError;
    *instance = nullptr;
    auto record = std::make_unique<ComponentInstanceRecord>();
    record->component = component;
    // AUEventListenerNotify appends to this vector, so it need not allocate until more than 1024
    // events are stored.
    record->events.reserve(1024); // events may come from the audio thread
    record->propertyChanges.reserve(256);
    record->plugIn = component->factory(&component->description);
    if (record->plugIn == nullptr)
        return kAudio_MemFullError;
    // Open receives the record as its instance handle, so the component and interface pointers
    // must be set before this call.
    if (const OSStatus result = record->plugIn->Open(record->plugIn, record.get()); result != noErr)
    {
        // The factory has already made the interface when Open fails, so Close is still called for
        // it. The record itself is freed by its unique_ptr on return.
        record->plugIn->Close(record->plugIn);
        return result;
    }
    *instance = record.release();
    return noErr;
}

// Ends the life of an instance made by AudioComponentInstanceNew. The handle must not be used
// afterwards, even when an error comes back.
OSStatus AudioComponentInstanceDispose(AudioComponentInstance instance)
{
    if (instance == nullptr)
        return kAudio_ParamError;
    std::unique_ptr<ComponentInstanceRecord> record(instance);
    // Close runs while the record still exists, and the record is destroyed only as the function
    // returns. A failing Close passes its error on but does not keep the record alive.
    return record->plugIn != nullptr ? record->plugIn->Close(record->plugIn) : noErr;
}

AudioComponent AudioComponentInstanceGetComponent(AudioComponentInstance instance)
{
    return instance != nullptr ? instance->component : nullptr;
}

// This function and the unit and music device calls below add no checks beyond those in Call. In
// each, the Proc type and the selector must name the same operation, so change them together.
OSStatus AudioUnitInitialize(AudioUnit unit)
{
    return Call<AudioUnitInitializeProc>(unit, kAudioUnitInitializeSelect);
}

OSStatus AudioUnitUninitialize(AudioUnit unit)
{
    return Call<AudioUnitUninitializeProc>(unit, kAudioUnitUninitializeSelect);
}

OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                                  AudioUnitElement element, UInt32* outDataSize, Boolean* outWritable)
{
    return Call<AudioUnitGetPropertyInfoProc>(unit, kAudioUnitGetPropertyInfoSelect, id, scope, element, outDataSize,
                                              outWritable);
}

OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                              void* outData, UInt32* ioDataSize)
{
    return Call<AudioUnitGetPropertyProc>(unit, kAudioUnitGetPropertySelect, id, scope, element, outData, ioDataSize);
}

OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                              const void* inData, UInt32 inDataSize)
{
    return Call<AudioUnitSetPropertyProc>(unit, kAudioUnitSetPropertySelect, id, scope, element, inData, inDataSize);
}

OSStatus AudioUnitAddPropertyListener(AudioUnit unit, AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc,
                                      void* userData)
{
    return Call<AudioUnitAddPropertyListenerProc>(unit, kAudioUnitAddPropertyListenerSelect, id, proc, userData);
}

OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit unit, AudioUnitPropertyID id,
                                                     AudioUnitPropertyListenerProc proc, void* userData)
{
    return Call<AudioUnitRemovePropertyListenerWithUserDataProc>(
        unit, kAudioUnitRemovePropertyListenerWithUserDataSelect, id, proc, userData);
}

OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                               AudioUnitParameterValue* outValue)
{
    return Call<AudioUnitGetParameterProc>(unit, kAudioUnitGetParameterSelect, id, scope, element, outValue);
}

OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                               AudioUnitParameterValue value, UInt32 bufferOffsetInFrames)
{
    return Call<AudioUnitSetParameterProc>(unit, kAudioUnitSetParameterSelect, id, scope, element, value,
                                           bufferOffsetInFrames);
}

OSStatus AudioUnitReset(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element)
{
    return Call<AudioUnitResetProc>(unit, kAudioUnitResetSelect, scope, element);
}

OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* timeStamp,
                         UInt32 outputBusNumber, UInt32 numberFrames, AudioBufferList* ioData)
{
    return Call<AudioUnitRenderProc>(unit, kAudioUnitRenderSelect, ioActionFlags, timeStamp, outputBusNumber,
                                     numberFrames, ioData);
}

// A unit whose Lookup has no method for this selector, such as an effect that takes no MIDI,
// answers with badComponentSelector. The other music device calls behave the same way.
OSStatus MusicDeviceMIDIEvent(MusicDeviceComponent unit, UInt32 status, UInt32 data1, UInt32 data2,
                              UInt32 offsetSampleFrame)
{
    return Call<MusicDeviceMIDIEventProc>(unit, kMusicDeviceMIDIEventSelect, status, data1, data2, offsetSampleFrame);
}

OSStatus MusicDeviceSysEx(MusicDeviceComponent unit, const UInt8* data, UInt32 length)
{
    return Call<MusicDeviceSysExProc>(unit, kMusicDeviceSysExSelect, data, length);
}

OSStatus MusicDeviceStartNote(MusicDeviceComponent unit, MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupID,
                              NoteInstanceID* outNoteInstanceID, UInt32 offsetSampleFrame,
                              const MusicDeviceNoteParams* params)
{
    return Call<MusicDeviceStartNoteProc>(unit, kMusicDeviceStartNoteSelect, instrument, groupID, outNoteInstanceID,
                                          offsetSampleFrame, params);
}

OSStatus MusicDeviceStopNote(MusicDeviceComponent unit, MusicDeviceGroupID groupID, NoteInstanceID noteInstanceID,
                             UInt32 offsetSampleFrame)
{
    return Call<MusicDeviceStopNoteProc>(unit, kMusicDeviceStopNoteSelect, groupID, noteInstanceID, offsetSampleFrame);
}

// Stores a copy of the event, so the caller may reuse its own. The unit is read through mParameter
// for property events too, which works because both records in the union begin with the unit.
OSStatus AUEventListenerNotify(AUEventListenerRef, void*, const AudioUnitEvent* event)
{
    if (event == nullptr || event->mArgument.mParameter.mAudioUnit == nullptr)
        return kAudio_ParamError;
    event->mArgument.mParameter.mAudioUnit->events.push_back(*event);
    return noErr;
}
