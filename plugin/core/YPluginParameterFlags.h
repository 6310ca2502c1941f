#pragma once

#include <cstdint>

// Type codes of a parameter description record.
namespace YPluginParameterType
{
enum Enum : int32_t
{
    None = 0,
    Float = 1,
    Int = 2,
    Enumeration = 3,
    Bool = 4,
    Invalid = 5, // rejected by the plug-in layer
    Text = 6,
    GroupHeader = 7,
    GroupMarker = 8, // bounds a group save like a header; no parameter object
};
} // namespace YPluginParameterType

// The bits of the record's four flag bytes that have a reader. The other bits
// keep their construction values.
namespace YParameterFlagsA
{
constexpr uint8_t Exposed = 0x01;        // the plug-in layer creates a parameter object
constexpr uint8_t Marked = 0x02;         // carried to the plug-in layer, which gives it its meaning
constexpr uint8_t Interpolated = 0x08;   // ramped across processing pieces
constexpr uint8_t OverrideActive = 0x10; // writes and the effect's reads use the override value
constexpr uint8_t NeedsUpdate = 0x20;    // a change makes the effect run Update
constexpr uint8_t Randomizable = 0x40;
constexpr uint8_t HeaderState = 0x80; // group header shown with its header state
constexpr uint8_t Initial = 0x61;
} // namespace YParameterFlagsA

namespace YParameterFlagsB
{
constexpr uint8_t ClearsGroupPrefix = 0x08;
constexpr uint8_t StoresCollapsed = 0x10;
constexpr uint8_t RoundAfterRandomize = 0x40;
constexpr uint8_t HeaderState = 0x80;
constexpr uint8_t Initial = 0x05;
} // namespace YParameterFlagsB

namespace YParameterFlagsC
{
constexpr uint8_t HeaderState = 0x01;
constexpr uint8_t GainParameter = 0x02; // gain compensation adds its correction here
constexpr uint8_t Collapsed = 0x80;
constexpr uint8_t Initial = 0x64;
} // namespace YParameterFlagsC

namespace YParameterFlagsD
{
constexpr uint8_t StartsGroup = 0x01;       // a group save stops at the next header with it
constexpr uint8_t TrimKeyInGroup = 0x02;    // group presets drop the key's outer digits and blanks
constexpr uint8_t NoGroupNamePrefix = 0x04; // members of this header get no name prefix
constexpr uint8_t Initial = 0x03;
} // namespace YParameterFlagsD
