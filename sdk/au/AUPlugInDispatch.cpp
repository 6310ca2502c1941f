/*
 * Turns a host's C calls into calls on a unit object. In the plug-in path the host asks a Lookup
 * for a selector's function and calls it with the block that Make created; the function finds the
 * unit through From and runs it inside AUCallGuarded. The unit exists only between a successful
 * Open and Close, and calls outside that span return kAudioUnitErr_Uninitialized once they reach
 * for it. The Component Manager path, AUComponentEntryDispatch, uses no block: it keeps the unit
 * in the instance's componentStorage and receives it back as an argument.
 */
#include "sdk/au/AUPlugInDispatch.h"

#include "sdk/au/AUHostRecord.h"

#include <cstring>
#include <vector>

AudioComponentPlugInInterface* AUPlugInInstance::Make(OSStatus (*open)(void*, AudioComponentInstance),
                                                      AudioComponentMethod (*lookup)(SInt16))
{
    // The host owns the block through the returned interface pointer, and Close is what deletes
    // it. The empty braces zero the interface fields that are not assigned below.
    auto* block = new AUPlugInInstance{};
    AudioComponentPlugInInterface& face = *block;
    face.Open = open;
    face.Close = &AUPlugInInstance::Close;
    face.Lookup = lookup;
    return &face;
}

OSStatus AUPlugInInstance::Close(void* self)
{
    // Taken over outside the guarded call, so the block and its unit are freed even when
    // PreDestructor throws.
    std::unique_ptr<AUPlugInInstance> block(&From(self));
    return AUCallGuarded(
        [&]
        {
            // PreDestructor has to run while the unit is still a complete object, before its
            // destructor starts. There is no unit if Open failed or was never called.
            if (block->mUnit)
                block->mUnit->PreDestructor();
            // This points into the object that mUnit owns, so it is cleared before that object
            // goes.
            block->mMusicDevice = nullptr;
            block->mUnit.reset();
            return noErr;
        });
}

AUBase& AUPlugInInstance::Unit()
{
    // The cast matters: a catch clause does not convert, so a thrown value of another type would
    // miss the OSStatus handler in AUCallGuarded and reach the host as -1.
    if (!mUnit)
        throw OSStatus(kAudioUnitErr_Uninitialized);
    return *mUnit;
}

// Also throws for an open unit whose class does not derive from MusicDeviceBase, because Open sets
// the pointer only for classes that do.
MusicDeviceBase& AUPlugInInstance::MusicDevice()
{
    if (mMusicDevice == nullptr)
        throw OSStatus(kAudioUnitErr_Uninitialized);
    return *mMusicDevice;
}

namespace
{
// Must be called inside AUCallGuarded, since it throws when the block holds no unit.
AUBase& UnitOf(void* self)
{
    return AUPlugInInstance::From(self).Unit();
}

OSStatus Initialize(void* self)
{
    return AUCallGuarded([&] { return UnitOf(self).DoInitialize(); });
}

OSStatus Uninitialize(void* self)
{
    return AUCallGuarded(
        [&]
        {
            UnitOf(self).DoCleanup();
            return noErr;
        });
}

OSStatus GetPropertyInfo(void* self, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                         UInt32* outDataSize, Boolean* outWritable)
{
    return AUCallGuarded(
        [&]
        {
            UInt32 size = 0;
            Boolean writable = false;
            const OSStatus result = UnitOf(self).DispatchGetPropertyInfo(id, scope, element, size, writable);
            // The host's variables are written only on success, and either pointer may be null.
            if (result == noErr)
            {
                if (outDataSize != nullptr)
                    *outDataSize = size;
                if (outWritable != nullptr)
                    *outWritable = writable;
            }
            return result;
        });
}

// A buffer smaller than the property is filled with the property's first
// bytes; the buffer's bytes are passed in, as some properties read their
// question from it.
OSStatus GetProperty(void* self, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* outData,
                     UInt32* ioDataSize)
{
    return AUCallGuarded(
        [&]
        {
            AUBase& unit = UnitOf(self);
            UInt32 size = 0;
            Boolean writable = false;
            // The size is asked for first, as all the cases below depend on it. An unsupported
            // property therefore reports its own error even when ioDataSize is null.
            if (const OSStatus result = unit.DispatchGetPropertyInfo(id, scope, element, size, writable);
                result != noErr)
                return result;
            if (ioDataSize == nullptr)
                return OSStatus(kAudio_ParamError);
            // A null buffer is a size query: the host learns how much to allocate and no value is
            // read.
            if (outData == nullptr)
            {
                *ioDataSize = size;
                return noErr;
            }
            if (*ioDataSize < size)
            {
                // The unit writes the full property, so a short buffer cannot be handed to it
                // directly. For a 40-byte property and an 8-byte buffer, the 8 bytes go into a
                // zeroed 40-byte copy, the unit fills that copy, and its first 8 bytes go back.
                // The reported size stays 8, and on failure the host's buffer is untouched.
                std::vector<std::byte> whole(size);
                std::memcpy(whole.data(), outData, *ioDataSize);
                const OSStatus result = unit.DispatchGetProperty(id, scope, element, whole.data());
                if (result == noErr)
                    std::memcpy(outData, whole.data(), *ioDataSize);
                return result;
            }
            const OSStatus result = unit.DispatchGetProperty(id, scope, element, outData);
            // A larger buffer is allowed; the size is lowered to the bytes that the property
            // really has.
            if (result == noErr)
                *ioDataSize = size;
            return result;
        });
}

OSStatus SetProperty(void* self, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                     const void* inData, UInt32 inDataSize)
{
    return AUCallGuarded([&] { return UnitOf(self).DispatchSetProperty(id, scope, element, inData, inDataSize); });
}

OSStatus AddPropertyListener(void* self, AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc, void* userData)
{
    return AUCallGuarded([&] { return UnitOf(self).AddPropertyListener(id, proc, userData); });
}

OSStatus RemovePropertyListener(void* self, AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc)
{
    // This selector carries no user data, so null goes along with false to say that none was
    // given. The variant below passes the host's pointer with true.
    return AUCallGuarded([&] { return UnitOf(self).RemovePropertyListener(id, proc, nullptr, false); });
}

OSStatus RemovePropertyListenerWithUserData(void* self, AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc,
                                            void* userData)
{
    return AUCallGuarded([&] { return UnitOf(self).RemovePropertyListener(id, proc, userData, true); });
}

OSStatus GetParameter(void* self, AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                      AudioUnitParameterValue* outValue)
{
    return AUCallGuarded(
        [&]
        {
            if (outValue == nullptr)
                return OSStatus(kAudio_ParamError);
            return UnitOf(self).GetParameter(id, scope, element, *outValue);
        });
}

OSStatus SetParameter(void* self, AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                      AudioUnitParameterValue value, UInt32 bufferOffsetInFrames)
{
    return AUCallGuarded([&] { return UnitOf(self).SetParameter(id, scope, element, value, bufferOffsetInFrames); });
}

OSStatus Reset(void* self, AudioUnitScope scope, AudioUnitElement element)
{
    return AUCallGuarded([&] { return UnitOf(self).DoReset(scope, element); });
}

OSStatus Render(void* self, AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* timeStamp,
                UInt32 outputBusNumber, UInt32 frames, AudioBufferList* ioData)
{
    return AUCallGuarded(
        [&]
        {
            if (timeStamp == nullptr || ioData == nullptr)
                return OSStatus(kAudio_ParamError);
            // DoRender takes the flags by reference. A host that passes none gets this local set,
            // and whatever the unit stores in it is dropped.
            AudioUnitRenderActionFlags noFlags = 0;
            return UnitOf(self).DoRender(ioActionFlags != nullptr ? *ioActionFlags : noFlags, *timeStamp,
                                         outputBusNumber, frames, *ioData);
        });
}

OSStatus MIDIEvent(void* self, UInt32 status, UInt32 data1, UInt32 data2, UInt32 offsetSampleFrame)
{
    return AUCallGuarded(
        [&] { return AUPlugInInstance::From(self).MusicDevice().MIDIEvent(status, data1, data2, offsetSampleFrame); });
}

OSStatus SysEx(void* self, const UInt8* data, UInt32 length)
{
    return AUCallGuarded([&] { return AUPlugInInstance::From(self).MusicDevice().SysEx(data, length); });
}

OSStatus StartNote(void* self, MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupID,
                   NoteInstanceID* outNoteInstanceID, UInt32 offsetSampleFrame, const MusicDeviceNoteParams* params)
{
    return AUCallGuarded(
        [&]
        {
            // Checked here because the parameters are passed on by reference. outNoteInstanceID is
            // handed over as it came, null or not.
            if (params == nullptr)
                return OSStatus(kAudio_ParamError);
            return AUPlugInInstance::From(self).MusicDevice().StartNote(instrument, groupID, outNoteInstanceID,
                                                                        offsetSampleFrame, *params);
        });
}

OSStatus StopNote(void* self, MusicDeviceGroupID groupID, NoteInstanceID noteInstanceID, UInt32 offsetSampleFrame)
{
    return AUCallGuarded(
        [&]
        { return AUPlugInInstance::From(self).MusicDevice().StopNote(groupID, noteInstanceID, offsetSampleFrame); });
}

// Erases the signature so that one table can return every function. The host casts back to the
// type that belongs to the selector, so each function above must match that type exactly: the
// compiler cannot check it, and a mismatch is undefined behavior.
template <typename Function>
AudioComponentMethod Method(Function function) noexcept
{
    return reinterpret_cast<AudioComponentMethod>(function);
}
} // namespace

AudioComponentMethod AUBaseLookup::Lookup(SInt16 selector)
{
    switch (selector)
    {
    case kAudioUnitInitializeSelect:
        return Method(&Initialize);
    case kAudioUnitUninitializeSelect:
        return Method(&Uninitialize);
    case kAudioUnitGetPropertyInfoSelect:
        return Method(&GetPropertyInfo);
    case kAudioUnitGetPropertySelect:
        return Method(&GetProperty);
    case kAudioUnitSetPropertySelect:
        return Method(&SetProperty);
    case kAudioUnitAddPropertyListenerSelect:
        return Method(&AddPropertyListener);
    case kAudioUnitRemovePropertyListenerSelect:
        return Method(&RemovePropertyListener);
    case kAudioUnitRemovePropertyListenerWithUserDataSelect:
        return Method(&RemovePropertyListenerWithUserData);
    case kAudioUnitGetParameterSelect:
        return Method(&GetParameter);
    case kAudioUnitSetParameterSelect:
        return Method(&SetParameter);
    case kAudioUnitResetSelect:
        return Method(&Reset);
    case kAudioUnitRenderSelect:
        return Method(&Render);
    default:
        // Null tells the host that the unit does not implement the call.
        return nullptr;
    }
}

// Adds the music-device calls and leaves every other selector to the base table, so a selector
// added there is available here too.
AudioComponentMethod AUMusicLookup::Lookup(SInt16 selector)
{
    switch (selector)
    {
    case kMusicDeviceMIDIEventSelect:
        return Method(&MIDIEvent);
    case kMusicDeviceSysExSelect:
        return Method(&SysEx);
    case kMusicDeviceStartNoteSelect:
        return Method(&StartNote);
    case kMusicDeviceStopNoteSelect:
        return Method(&StopNote);
    default:
        return AUBaseLookup::Lookup(selector);
    }
}

OSStatus AUComponentEntryDispatch(ComponentParameters* params, AUBase* unit,
                                  std::unique_ptr<AUBase> (*make)(AudioComponentInstance))
{
    if (params == nullptr)
        return kAudio_ParamError;
    // The return type is spelled out because the branches return different types, which a deduced
    // one would not allow.
    return AUCallGuarded(
        [&]() -> OSStatus
        {
            switch (params->what)
            {
            case kComponentOpenSelect:
            {
                auto* instance = reinterpret_cast<AudioComponentInstance>(params->params[0]);
                if (instance == nullptr)
                    return kAudio_ParamError;
                std::unique_ptr<AUBase> made = make(instance);
                // Runs after the constructor has finished. If it throws, made deletes the unit and
                // componentStorage is not touched.
                made->PostConstructor();
                // Ownership passes to the instance as a raw pointer, and the close call takes it
                // back through unit.
                instance->componentStorage = made.release();
                return noErr;
            }
            case kComponentCloseSelect:
            {
                auto* instance = reinterpret_cast<AudioComponentInstance>(params->params[0]);
                // Owns the unit from here on, so it is deleted even if PreDestructor throws. A
                // null unit is accepted, and closing it still succeeds.
                std::unique_ptr<AUBase> owned(unit);
                if (owned)
                    owned->PreDestructor();
                if (instance != nullptr)
                    instance->componentStorage = nullptr;
                return noErr;
            }
            case kComponentVersionSelect:
                return unit != nullptr ? OSStatus(unit->Version()) : OSStatus(kAudio_ParamError);
            case kComponentCanDoSelect:
                // The selector in question arrives as a long and is narrowed to the type of what.
                // The answer is 1 or 0, not an error code: asking about kComponentVersionSelect
                // gives 1, and any selector outside these four gives 0.
                switch (SInt16(params->params[0]))
                {
                case kComponentOpenSelect:
                case kComponentCloseSelect:
                case kComponentVersionSelect:
                case kComponentCanDoSelect:
                    return 1;
                default:
                    return 0;
                }
            default:
                return badComponentSelector;
            }
        });
}
