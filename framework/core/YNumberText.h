#pragma once

#include "framework/core/YString.h"

// 0..15 for '0'-'9', 'A'-'F', 'a'-'f'; throws for any other character.
int HexDigitValue(YChar c);
