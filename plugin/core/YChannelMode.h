#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// The ways a stereo or surround signal can be routed through the effect: the
// effect may process both channels, one of them, the mid or side signal of a
// stereo pair, or a chosen subset of surround channels. The plug-in's settings
// keep a mode by its name. Any thread.
enum class YChannelMode : int32_t
{
    LeftRight = 0,        // "Left + Right"
    Left = 1,             // "Left"
    Right = 2,            // "Right"
    Mono = 3,             // "Mono": the mid signal
    Stereo = 4,           // "Stereo": the side signal
    MonoStereo = 5,       // "Mono + Stereo": mid and side
    LeftRightNegated = 6, // "Left + Right (neg)"
    LeftZeroRight = 7,    // "Left & zero Right"
    RightZeroLeft = 8,    // "Right & zero Left"
    MonoZeroStereo = 9,   // "Mono & zero Stereo"
    StereoZeroMono = 10,  // "Stereo & zero Mono"
    Surround = 11,        // "Surround": the enabled surround channels
};

inline constexpr int32_t kChannelModeCount = 12;

inline constexpr const char* kChannelModeNames[kChannelModeCount] = {"Left + Right",
                                                                     "Left",
                                                                     "Right",
                                                                     "Mono",
                                                                     "Stereo",
                                                                     "Mono + Stereo",
                                                                     "Left + Right (neg)",
                                                                     "Left & zero Right",
                                                                     "Right & zero Left",
                                                                     "Mono & zero Stereo",
                                                                     "Stereo & zero Mono",
                                                                     "Surround"};

// The channels a mode routes through the effect and the channels of the host
// side it works on.
struct YChannelModeChannels
{
    int32_t effect = 2;
    int32_t host = 2;
};

YChannelModeChannels GetChannelModeChannels(YChannelMode mode) noexcept;

// The name of a mode index; empty outside 0..11.
YString GetChannelModeName(int32_t index);
// The mode of a name, ignoring case and accents; "Left + Right" for an empty
// or unknown name.
YChannelMode ParseChannelModeName(const YString& name) noexcept;
// A stored mode index; "Left + Right" outside 0..11.
YChannelMode ChannelModeFromIndex(int32_t index) noexcept;

// The modes that process one channel of a stereo pair and pass the other
// through unprocessed (delayed by the effect's latency).
bool IsSingleChannelMode(YChannelMode mode) noexcept;
// The modes that work on the mid and side signal of a stereo pair.
bool IsMidSideMode(YChannelMode mode) noexcept;
