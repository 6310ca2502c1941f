/*
 * Supplies the default bodies behind a music device: MIDI input is accepted and dropped, while
 * note calls report that they are unimplemented.
 */
#include "sdk/au/MusicDeviceBase.h"

OSStatus AUMIDIBase::MIDIEvent(UInt32, UInt32, UInt32, UInt32)
{
    return noErr;
}

OSStatus AUMIDIBase::SysEx(const UInt8*, UInt32)
{
    return noErr;
}

// AUBase is the first base in the class declaration, so it is fully constructed before AUMIDIBase
// binds its reference to it.
MusicDeviceBase::MusicDeviceBase(AudioComponentInstance instance, UInt32 numInputs, UInt32 numOutputs, UInt32 numGroups)
    : AUBase(instance, numInputs, numOutputs, numGroups), AUMIDIBase(static_cast<AUBase&>(*this))
{
}

OSStatus MusicDeviceBase::StartNote(MusicDeviceInstrumentID, MusicDeviceGroupID, NoteInstanceID*, UInt32,
                                    const MusicDeviceNoteParams&)
{
    return kAudio_UnimplementedError;
}

OSStatus MusicDeviceBase::StopNote(MusicDeviceGroupID, NoteInstanceID, UInt32)
{
    return kAudio_UnimplementedError;
}
