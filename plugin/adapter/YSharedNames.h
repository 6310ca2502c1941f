#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// Names that every instance composes alike ("Controller 3 ", "LFO 2"),
// made once for the process: each instance holds a counted reference to the
// same text instead of a copy of its own. Any thread (a lock guards the
// table); never on the audio thread, which must not wait.
namespace YSharedNames
{
// The word followed by the number: "LFO " and 2 give "LFO 2".
YString Numbered(const char* word, int32_t number);
// The prefix followed by the name: "Controller 3 " and "Value" give "Controller 3 Value".
YString Joined(const YString& prefix, const YString& name);
} // namespace YSharedNames
