#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// The short unit texts the GUI shows for physical quantities (value controls,
// meters, parameter displays). Numbers never depend on the process locale.
// Free functions; any thread.

// Seconds as milliseconds: "0 ms", "0.050 ms", "0.50 ms", "5.0 ms", "13 ms".
YString FormatMilliseconds(double seconds);
// A fraction as a percentage: "0.50%", "50.0%".
YString FormatPercent(double fraction);
// A linear gain in decibels: "silence", "0.00 dB", "-20.0 dB".
YString FormatDecibels(double gain);
// As FormatDecibels without the unit.
YString FormatDecibelsNumber(double gain);
// Hertz: "0.5000 Hz", "100.0 Hz", "10000 Hz", "10.0 kHz".
YString FormatFrequency(double hertz);
// FormatFrequency of 10 to the power of the exponent.
YString FormatFrequencyFromLog(double exponent);
// As FormatFrequency with the separator between number and unit.
YString FormatFrequencyWithSeparator(double hertz, const YString& separator);
// The nearest MIDI note name and the deviation: "A5 (+39 cents)"; empty for
// frequencies without a note (0, negative, not finite, or far too low).
YString FormatNoteFromFrequency(double hertz);
// A pan position -1..1: "center", "25% left", "99% right".
YString FormatPan(double position);
// A fraction of a full turn: "90° (25.0%)".
YString FormatDegreesWithPercent(double fraction);
// Whole seconds: "0 min, 59 sec", "1 hours, 0 min", "1 days, 1 hours"; translated.
YString FormatTimeSpan(int64_t seconds);
