#pragma once

#include "sdk/au/AUBase.h"
#include "sdk/au/MusicDevice.h"

// The MIDI side of a unit: the host's MIDI events and system-exclusive
// messages. The defaults accept and ignore them.
class AUMIDIBase
{
public:
    explicit AUMIDIBase(AUBase& base) noexcept : mAUBaseInstance(base) {}
    virtual ~AUMIDIBase() = default;
    AUMIDIBase(const AUMIDIBase&) = delete;
    AUMIDIBase& operator=(const AUMIDIBase&) = delete;

    // status holds the message kind and the channel; offset is the frame in the next render.
    virtual OSStatus MIDIEvent(UInt32 status, UInt32 data1, UInt32 data2, UInt32 offsetSampleFrame);
    virtual OSStatus SysEx(const UInt8* data, UInt32 length);

protected:
    AUBase& mAUBaseInstance;
};

// A music device: a unit that also takes MIDI and notes. Notes are not
// implemented by default (kAudio_UnimplementedError).
class MusicDeviceBase : public AUBase, public AUMIDIBase
{
public:
    MusicDeviceBase(AudioComponentInstance instance, UInt32 numInputs, UInt32 numOutputs, UInt32 numGroups = 0);

    virtual OSStatus StartNote(MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupID,
                               NoteInstanceID* outNoteInstanceID, UInt32 offsetSampleFrame,
                               const MusicDeviceNoteParams& params);
    virtual OSStatus StopNote(MusicDeviceGroupID groupID, NoteInstanceID noteInstanceID, UInt32 offsetSampleFrame);
};
