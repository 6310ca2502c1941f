#pragma once

// Item names of the modes of the effect adapter, its modulators and
// multiparameters, in value order (name i is the identifier of value i). The
// adapter's settings store a mode by its exact name. Look them up through
// GetEnumNameTable (framework/core/YEnumNameTable.h).

inline constexpr const char* kRangeModeNames[] = {"Up and down", "Full range", "Up only", "Down only", "Interval"};

inline constexpr const char* kLFOFollowerModeNames[] = {"Linear", "Squared", "Logarithmic", "Direct"};

inline constexpr const char* kLFOEnvelopeModeNames[] = {"MIDI", "Audio"};

inline constexpr const char* kLFOEnvelopeActionNames[] = {"Start single", "Start", "Start forced",
                                                          "Stop single",  "Stop",  "Ignore"};

inline constexpr const char* kLFORandomModeNames[] = {"Smooth", "Steps"};

inline constexpr const char* kMultiParameterModeNames[] = {"Normal", "Switch", "Trigger", "Banks"};

inline constexpr const char* kMultiParameterValueModeNames[] = {"Percents", "By first parameter"};

inline constexpr const char* kLFOModeNames[] = {"Normal", "Envelope", "MIDI Envelope", "Random", "Pitch"};

inline constexpr const char* kNoteControllerModeNames[] = {
    "Linear", "Logarithmic", "On/Off", "On/Off (all octaves)", "Switch", "Switch (all octaves)"};
