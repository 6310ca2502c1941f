#pragma once

#include <cstdint>

#include "framework/core/YString.h"

class YStringList;

// The texts the MIDI settings window shows for MIDI channels and controller
// sources. Channel 0 is any channel ("All"), 1-16 the channel itself.
// Sources 0-127 are the MIDI controllers (a named one by its function, the
// others as three-digit numbers), then aftertouch, pitch-bend and the two
// note velocities (see YMIDIControllerSource). Any thread.
namespace YMIDIControllerNames
{
constexpr int32_t kChannelCount = 17;
constexpr int32_t kSourceCount = 132;

// "All", "1" ... "16".
extern const char* const kChannelNames[kChannelCount];

// The shown name of a source; the names of the four sources past the MIDI
// controllers are translated. Empty outside 0 .. kSourceCount - 1.
YString GetSourceName(int32_t source);
// Every source's name, in source order, appended to the list.
void AppendSourceNames(YStringList& names);
} // namespace YMIDIControllerNames
