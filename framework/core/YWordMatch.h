#pragma once

#include "framework/core/YStringList.h"

// Loose matching of names word by word (YString::MatchScore): prepares the
// words of a list in place. Keeps letters and digits only, drops words that
// become empty and joins a number to the word before it ("Band" "1" become
// "Band 1"). Any thread, one list at a time.
void NormalizeWordList(YStringList& words);
