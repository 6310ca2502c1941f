#pragma once

#include "framework/core/YRandomState.h"
#include "framework/core/YString.h"

class YStream;

// Random preset names drawn from the word list "!wordlist.txt" in the user
// data folder: one word a line, anything from a "/" on ignored. A line is
// chosen by a random byte position (the line after the one it falls in,
// wrapping to the first line at the end), so longer lines make the next
// word likelier. Any thread, but the random state is program-wide.
namespace YPresetWordList
{
inline constexpr const char* kFileName = "!wordlist.txt";

// The word list's path in the user data folder (copied there from the global
// data folder when missing).
YString GetWordListPath();
bool Exists();

// One word from a non-empty stream; throws "Could not load a line from
// stream." for an empty one.
YString PickRandomWord(YStream& stream, YRandomState64& state);
// Two words joined by a space, A to Z made lower case, then the first
// letter upper case: "silver" and "HARBOUR/S" give "Silver harbour".
YString MakeRandomPresetName(YStream& stream, YRandomState64& state);
// The same from the word list file with the program's 64-bit state; a
// missing or empty word list throws the file's open error.
YString MakeRandomPresetName();
} // namespace YPresetWordList
