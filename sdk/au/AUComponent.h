/*
 * Gives hosts and units one binary vocabulary and the calls that pass between them. A host finds a
 * registered component by its description, opens an instance of it and passes that handle to the
 * AudioUnit calls. On the unit's side, the factory's interface turns a selector number into a
 * function, whose real signature is one of the Proc aliases. Results travel back as OSStatus
 * codes, while data goes through caller-supplied pointers. The numbers are a public contract, so
 * changing one breaks whoever was built against the old value.
 */
#pragma once

#include "sdk/au/CoreAudioTypes.h"
#include "sdk/au/CoreFoundation.h"

// The Audio Unit component interface: handles, identifiers, scopes, render
// flags, error codes and selectors with their public values, the plug-in
// interface a component's factory returns, and the host-side calls that reach
// a unit through it.

// The host's record of one open instance; this layer defines it (see
// AUHostRecord.h), so the unit's requests to the host are kept there.
struct ComponentInstanceRecord;
// Incomplete in this header, so code that includes only this can hold and compare the handle but
// not reach into the record.
struct OpaqueAudioComponent;
using AudioComponentInstance = ComponentInstanceRecord*;
using AudioUnit = AudioComponentInstance;
using ComponentInstance = AudioComponentInstance;
using MusicDeviceComponent = AudioComponentInstance;
using AudioComponent = OpaqueAudioComponent*;

using AudioUnitPropertyID = UInt32;
using AudioUnitScope = UInt32;
using AudioUnitElement = UInt32;
using AudioUnitParameterID = UInt32;
using AudioUnitParameterValue = Float32;
using AudioUnitRenderActionFlags = UInt32;

// Serves both as a component's identity when registering and as a search pattern when finding.
// With componentType set to aufx and the other fields zero, a search walks the effects of every
// manufacturer.
struct AudioComponentDescription
{
    OSType componentType;
    OSType componentSubType;
    OSType componentManufacturer;
    UInt32 componentFlags;
    UInt32 componentFlagsMask;
};
using ComponentDescription = AudioComponentDescription; // the Component Manager's record has the same layout

// An effect processes audio input, a music device makes sound from notes, and a music effect
// processes audio while also taking MIDI.
constexpr OSType kAudioUnitType_Effect = FourCC("aufx");
constexpr OSType kAudioUnitType_MusicDevice = FourCC("aumu");
constexpr OSType kAudioUnitType_MusicEffect = FourCC("aumf");
constexpr OSType kAudioUnitManufacturer_Apple = FourCC("appl");

enum : AudioUnitScope
{
    kAudioUnitScope_Global = 0,
    kAudioUnitScope_Input = 1,
    kAudioUnitScope_Output = 2,
    kAudioUnitScope_Group = 3,
    // AUBase holds scope objects for the four values above only, not for this one or those after
    // it.
    kAudioUnitScope_Part = 4,
    kAudioUnitScope_Note = 5,
    kAudioUnitScope_Layer = 6,
    kAudioUnitScope_LayerItem = 7
};

// Single bits that are combined with OR and passed by pointer, so a callee can add to them:
// PreRender with OutputIsSilence is 4 + 16 = 20. Test a flag with AND, not with equality.
enum : AudioUnitRenderActionFlags
{
    kAudioUnitRenderAction_PreRender = 1u << 2,
    kAudioUnitRenderAction_PostRender = 1u << 3,
    // A hint from whoever filled the buffers that they hold only silence, so the caller may skip
    // processing them.
    kAudioUnitRenderAction_OutputIsSilence = 1u << 4,
    kAudioOfflineUnitRenderAction_Preflight = 1u << 5,
    kAudioOfflineUnitRenderAction_Render = 1u << 6,
    kAudioOfflineUnitRenderAction_Complete = 1u << 7,
    // Accompanies PostRender when the render call failed, so a notified callback knows not to rely
    // on the samples.
    kAudioUnitRenderAction_PostRenderError = 1u << 8,
    kAudioUnitRenderAction_DoNotCheckRenderArgs = 1u << 9
};

// Failures are negative and noErr is zero. Each enumerator has this unnamed enum's type, and C++
// handlers do not convert integers, so a code thrown for a handler that catches OSStatus must
// first be converted to OSStatus.
enum : OSStatus
{
    kAudioUnitErr_InvalidProperty = -10879,
    kAudioUnitErr_InvalidParameter = -10878,
    kAudioUnitErr_InvalidElement = -10877,
    kAudioUnitErr_NoConnection = -10876,
    kAudioUnitErr_FailedInitialization = -10875,
    // Answers a render that asks for more frames than the unit's maximum per slice, for example
    // 2048 against AUBase's default of 1156.
    kAudioUnitErr_TooManyFramesToProcess = -10874,
    kAudioUnitErr_InvalidFile = -10871,
    kAudioUnitErr_UnknownFileType = -10870,
    kAudioUnitErr_FileNotSpecified = -10869,
    kAudioUnitErr_FormatNotSupported = -10868,
    // AUBase's render call leaves this answer to the unit's own Render.
    kAudioUnitErr_Uninitialized = -10867,
    kAudioUnitErr_InvalidScope = -10866,
    kAudioUnitErr_PropertyNotWritable = -10865,
    // Also what AUBase's CallHost methods return when the host registered no such callback.
    kAudioUnitErr_CannotDoInCurrentContext = -10863,
    kAudioUnitErr_InvalidPropertyValue = -10851,
    kAudioUnitErr_PropertyNotInUse = -10850,
    kAudioUnitErr_Initialized = -10849,
    kAudioUnitErr_InvalidOfflineRender = -10848,
    kAudioUnitErr_Unauthorized = -10847
};

// Component selectors (the Component Manager's own are negative).
enum : SInt16
{
    kComponentOpenSelect = -1,
    kComponentCloseSelect = -2,
    kComponentCanDoSelect = -3,
    kComponentVersionSelect = -4,
    kAudioUnitInitializeSelect = 0x0001,
    kAudioUnitUninitializeSelect = 0x0002,
    kAudioUnitGetPropertyInfoSelect = 0x0003,
    kAudioUnitGetPropertySelect = 0x0004,
    kAudioUnitSetPropertySelect = 0x0005,
    kAudioUnitGetParameterSelect = 0x0006,
    kAudioUnitSetParameterSelect = 0x0007,
    kAudioUnitResetSelect = 0x0009,
    kAudioUnitAddPropertyListenerSelect = 0x000A,
    // Matches listeners by property and function alone; the WithUserData selector below also
    // compares the user data pointer, so one of several registrations of the same function can be
    // removed.
    kAudioUnitRemovePropertyListenerSelect = 0x000B,
    kAudioUnitRenderSelect = 0x000E,
    kAudioUnitRemovePropertyListenerWithUserDataSelect = 0x0012,
    // Music device selectors start in the 0x0100 range, clear of the general unit selectors, which
    // end here at 0x0012.
    kMusicDeviceMIDIEventSelect = 0x0101,
    kMusicDeviceSysExSelect = 0x0102,
    kMusicDeviceStartNoteSelect = 0x0105,
    kMusicDeviceStopNoteSelect = 0x0106
};

// The literal does not fit a signed 32-bit integer, hence the cast; the resulting status is
// -2147450878. It reports a selector the component does not support.
constexpr OSStatus badComponentSelector = OSStatus(0x80008002);

using AudioComponentMethod = OSStatus (*)(void* self, ...);

// What a component's factory returns: the host opens and closes the instance
// through it and looks up the function of each selector.
struct AudioComponentPlugInInterface
{
    // self is the interface pointer that the factory returned, from which the implementation gets
    // back to its own object.
    OSStatus (*Open)(void* self, AudioComponentInstance instance);
    OSStatus (*Close)(void* self);
    // The returned type is only a generic carrier: cast it to the Proc alias that belongs to the
    // selector before calling, since a call through a mismatched type is undefined. By convention,
    // null means that the selector is not supported.
    AudioComponentMethod (*Lookup)(SInt16 selector);
    void* reserved;
};

using AudioComponentFactoryFunction = AudioComponentPlugInInterface* (*)(const AudioComponentDescription* description);

using AURenderCallback = OSStatus (*)(void* inRefCon, AudioUnitRenderActionFlags* ioActionFlags,
                                      const AudioTimeStamp* inTimeStamp, UInt32 inBusNumber, UInt32 inNumberFrames,
                                      AudioBufferList* ioData);

using AudioUnitPropertyListenerProc = void (*)(void* inRefCon, AudioUnit inUnit, AudioUnitPropertyID inID,
                                               AudioUnitScope inScope, AudioUnitElement inElement);

// The functions behind the selectors, as the plug-in interface's lookup returns them.
using AudioUnitInitializeProc = OSStatus (*)(void* self);
using AudioUnitUninitializeProc = OSStatus (*)(void* self);
using AudioUnitGetPropertyInfoProc = OSStatus (*)(void* self, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                                  AudioUnitElement inElement, UInt32* outDataSize,
                                                  Boolean* outWritable);
using AudioUnitGetPropertyProc = OSStatus (*)(void* self, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                              AudioUnitElement inElement, void* outData, UInt32* ioDataSize);
using AudioUnitSetPropertyProc = OSStatus (*)(void* self, AudioUnitPropertyID inID, AudioUnitScope inScope,
                                              AudioUnitElement inElement, const void* inData, UInt32 inDataSize);
using AudioUnitGetParameterProc = OSStatus (*)(void* self, AudioUnitParameterID inID, AudioUnitScope inScope,
                                               AudioUnitElement inElement, AudioUnitParameterValue* outValue);
using AudioUnitSetParameterProc = OSStatus (*)(void* self, AudioUnitParameterID inID, AudioUnitScope inScope,
                                               AudioUnitElement inElement, AudioUnitParameterValue inValue,
                                               UInt32 inBufferOffsetInFrames);
using AudioUnitResetProc = OSStatus (*)(void* self, AudioUnitScope inScope, AudioUnitElement inElement);
using AudioUnitAddPropertyListenerProc = OSStatus (*)(void* self, AudioUnitPropertyID inID,
                                                      AudioUnitPropertyListenerProc inProc, void* inProcUserData);
using AudioUnitRemovePropertyListenerWithUserDataProc = OSStatus (*)(void* self, AudioUnitPropertyID inID,
                                                                     AudioUnitPropertyListenerProc inProc,
                                                                     void* inProcUserData);
using AudioUnitRenderProc = OSStatus (*)(void* self, AudioUnitRenderActionFlags* ioActionFlags,
                                         const AudioTimeStamp* inTimeStamp, UInt32 inOutputBusNumber,
                                         UInt32 inNumberFrames, AudioBufferList* ioData);

// Host side: registering components and opening instances.
AudioComponent AudioComponentRegister(const AudioComponentDescription* description, CFStringRef name, UInt32 version,
                                      AudioComponentFactoryFunction factory);
// The next registered component after component (null: the first) that
// matches description; zero fields of the description match anything.
AudioComponent AudioComponentFindNext(AudioComponent component, const AudioComponentDescription* description);
// Callers must check the status even for a valid component, because a test can make this fail
// through the record's descriptionError.
OSStatus AudioComponentGetDescription(AudioComponent component, AudioComponentDescription* description);
OSStatus AudioComponentGetVersion(AudioComponent component, UInt32* version);
// Each instance opened here needs a matching AudioComponentInstanceDispose, after which the handle
// must not be used.
OSStatus AudioComponentInstanceNew(AudioComponent component, AudioComponentInstance* instance);
OSStatus AudioComponentInstanceDispose(AudioComponentInstance instance);
// Lets a unit that knows only its instance handle reach its component, and from there its
// description and version.
AudioComponent AudioComponentInstanceGetComponent(AudioComponentInstance instance);

// Host side: the Audio Unit calls.
OSStatus AudioUnitInitialize(AudioUnit unit);
OSStatus AudioUnitUninitialize(AudioUnit unit);
OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope,
                                  AudioUnitElement element, UInt32* outDataSize, Boolean* outWritable);
// ioDataSize carries the capacity of outData in and the size of the value out. AUBase's
// DispatchGetProperty receives no size, so the capacity has to be dealt with before that point.
OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                              void* outData, UInt32* ioDataSize);
OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element,
                              const void* inData, UInt32 inDataSize);
OSStatus AudioUnitAddPropertyListener(AudioUnit unit, AudioUnitPropertyID id, AudioUnitPropertyListenerProc proc,
                                      void* userData);
// Pass the same function and user data pointer that were used to add the listener.
OSStatus AudioUnitRemovePropertyListenerWithUserData(AudioUnit unit, AudioUnitPropertyID id,
                                                     AudioUnitPropertyListenerProc proc, void* userData);
OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                               AudioUnitParameterValue* outValue);
// The offset counts frames from the start of the next rendered slice: at 44100 Hz, 441 places the
// change 10 ms in, and 0 applies it from the first frame.
OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element,
                               AudioUnitParameterValue value, UInt32 bufferOffsetInFrames);
// Clears processing history such as delay lines and filter memory, while parameter values stay as
// they are.
OSStatus AudioUnitReset(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element);
// Entries of ioData may have null data pointers, in which case the unit supplies the memory. To
// collect several outputs of one slice, call once per bus with the same sample time.
OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* timeStamp,
                         UInt32 outputBusNumber, UInt32 numberFrames, AudioBufferList* ioData);
