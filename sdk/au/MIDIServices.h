#pragma once

#include "sdk/au/MacTypes.h"

#include <cstddef>

// Core MIDI's packet list, packed to 4 bytes as Core MIDI packs it: a 32-bit
// count, then packets of {64-bit time stamp, 16-bit length, data}, each
// packet directly after the previous packet's data.
using MIDITimeStamp = UInt64;

#pragma pack(push, 4)
struct MIDIPacket
{
    MIDITimeStamp timeStamp;
    UInt16 length;
    Byte data[256];
};

struct MIDIPacketList
{
    UInt32 numPackets;
    MIDIPacket packet[1];
};
#pragma pack(pop)

static_assert(offsetof(MIDIPacketList, packet) == 4 && offsetof(MIDIPacket, data) == 10);

// The packet after packet (x86-64: no alignment between packets).
inline MIDIPacket* MIDIPacketNext(const MIDIPacket* packet) noexcept
{
    return reinterpret_cast<MIDIPacket*>(const_cast<Byte*>(&packet->data[packet->length]));
}
