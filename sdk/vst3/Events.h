/*
 * Defines the fixed-layout records in which notes, data blocks, pressure, chords, scales and
 * expression changes pass between host and plug-in. An Event carries a common header, and its type
 * field says which member of the union behind it is valid. IEventList is read by index, from 0 up
 * to one below getEventCount(), and extended through addEvent. Texts and data are carried as
 * pointers with lengths, so copying an Event copies the address and not the content.
 */
#pragma once

#include "sdk/vst3/VstTypes.h"

#include <cstddef>

// Note and data events and the list that carries them in and out of process.
namespace Steinberg::Vst
{
struct NoteOnEvent
{
    int16 channel;
    int16 pitch;    // 0..127
    float tuning;   // cents
    float velocity; // 0..1
    int32 length;   // samples, 0 when unknown
    int32 noteId;   // -1 when not known
};

// The fields are not in the order of NoteOnEvent: velocity sits at byte 4 here and at byte 8
// there, so neither record can be read through the other's union member.
struct NoteOffEvent
{
    int16 channel;
    int16 pitch;
    float velocity;
    int32 noteId;
    float tuning;
};

struct DataEvent
{
    enum DataTypes : uint32
    {
        kMidiSysEx = 0
    };

    uint32 size;
    uint32 type;
    const uint8* bytes;
};

struct PolyPressureEvent
{
    int16 channel;
    int16 pitch;
    float pressure;
    int32 noteId;
};

struct ChordEvent
{
    int16 root;
    int16 bassNote;
    int16 mask;
    uint16 textLen;
    const TChar* text;
};

struct ScaleEvent
{
    int16 root;
    int16 mask;
    uint16 textLen;
    const TChar* text;
};

struct NoteExpressionValueEvent
{
    NoteExpressionTypeID typeId;
    int32 noteId;
    NoteExpressionValue value;
};

struct NoteExpressionTextEvent
{
    NoteExpressionTypeID typeId;
    int32 noteId;
    uint32 textLen;
    const TChar* text;
};

struct LegacyMIDICCOutEvent
{
    uint8 controlNumber;
    int8 channel;
    int8 value;
    int8 value2;
};

// One event: a header and the type's record (48 bytes).
struct Event
{
    enum EventFlags : uint16
    {
        kIsLive = 1 << 0,
        kUserReserved1 = 1 << 14,
        kUserReserved2 = 1 << 15
    };
    enum EventTypes : uint16
    {
        kNoteOnEvent = 0,
        kNoteOffEvent = 1,
        kDataEvent = 2,
        kPolyPressureEvent = 3,
        kNoteExpressionValueEvent = 4,
        kNoteExpressionTextEvent = 5,
        kChordEvent = 6,
        kScaleEvent = 7,
        kLegacyMIDICCOutEvent = 65535
    };

    int32 busIndex;
    int32 sampleOffset;
    TQuarterNotes ppqPosition;
    uint16 flags;
    uint16 type;
    // The pointers in some members give the union 8-byte alignment. flags and type end at byte 20,
    // so four bytes of padding follow and the records start at 24.
    union
    {
        NoteOnEvent noteOn;
        NoteOffEvent noteOff;
        DataEvent data;
        PolyPressureEvent polyPressure;
        NoteExpressionValueEvent noteExpressionValue;
        NoteExpressionTextEvent noteExpressionText;
        ChordEvent chord;
        ScaleEvent scale;
        LegacyMIDICCOutEvent midiCCOut;
    };
};

static_assert(sizeof(NoteOnEvent) == 20 && sizeof(NoteOffEvent) == 16 && sizeof(DataEvent) == 16);
static_assert(sizeof(NoteExpressionTextEvent) == 24 && sizeof(ChordEvent) == 16);
static_assert(offsetof(Event, flags) == 16 && offsetof(Event, type) == 18 && offsetof(Event, noteOn) == 24);
// 24 bytes up to the union plus the largest record, NoteExpressionTextEvent with 24, give 48.
static_assert(sizeof(Event) == 48);

class IEventList : public FUnknown
{
public:
    virtual int32 getEventCount() = 0;
    virtual tresult getEvent(int32 index, Event& e) = 0;
    virtual tresult addEvent(Event& e) = 0;

    static constexpr FUID iid = FUID::FromLongs(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);
};
} // namespace Steinberg::Vst
