/*
 * Declares the calls that send a unit MIDI messages, system-exclusive bytes and notes. Each
 * function has a matching procedure type that takes the same arguments after an untyped self
 * pointer, so a change to one signature must be made in both.
 */
#pragma once

#include "sdk/au/AUComponent.h"

// The music-device calls: MIDI events and notes sent to a unit.
using MusicDeviceInstrumentID = UInt32;
using MusicDeviceGroupID = UInt32;
using NoteInstanceID = UInt32;

struct NoteParamsControlValue
{
    AudioUnitParameterID mID;
    AudioUnitParameterValue mValue;
};

struct MusicDeviceNoteParams
{
    // Counts pitch and velocity too: a note with three controls has argCount 5.
    UInt32 argCount;
    Float32 mPitch;
    Float32 mVelocity;
    // Variable length: further controls follow the first directly, so copying the struct by value
    // keeps only one.
    NoteParamsControlValue mControls[1];
};

using MusicDeviceMIDIEventProc = OSStatus (*)(void* self, UInt32 inStatus, UInt32 inData1, UInt32 inData2,
                                              UInt32 inOffsetSampleFrame);
using MusicDeviceSysExProc = OSStatus (*)(void* self, const UInt8* inData, UInt32 inLength);
using MusicDeviceStartNoteProc = OSStatus (*)(void* self, MusicDeviceInstrumentID inInstrument,
                                              MusicDeviceGroupID inGroupID, NoteInstanceID* outNoteInstanceID,
                                              UInt32 inOffsetSampleFrame, const MusicDeviceNoteParams* inParams);
using MusicDeviceStopNoteProc = OSStatus (*)(void* self, MusicDeviceGroupID inGroupID, NoteInstanceID inNoteInstanceID,
                                             UInt32 inOffsetSampleFrame);

// Channel messages carry the channel in the low four bits of status: 0x93, 60, 100 starts key 60
// on the fourth channel.
OSStatus MusicDeviceMIDIEvent(MusicDeviceComponent unit, UInt32 status, UInt32 data1, UInt32 data2,
                              UInt32 offsetSampleFrame);
OSStatus MusicDeviceSysEx(MusicDeviceComponent unit, const UInt8* data, UInt32 length);
OSStatus MusicDeviceStartNote(MusicDeviceComponent unit, MusicDeviceInstrumentID instrument, MusicDeviceGroupID groupID,
                              NoteInstanceID* outNoteInstanceID, UInt32 offsetSampleFrame,
                              const MusicDeviceNoteParams* params);
// Takes the ID that MusicDeviceStartNote gave through outNoteInstanceID, not a pitch.
OSStatus MusicDeviceStopNote(MusicDeviceComponent unit, MusicDeviceGroupID groupID, NoteInstanceID noteInstanceID,
                             UInt32 offsetSampleFrame);
