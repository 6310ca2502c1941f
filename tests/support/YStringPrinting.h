#pragma once

#include <ostream>

#include "framework/core/YString.h"

// Lets GoogleTest print texts in failure messages.
inline void PrintTo(const YString& text, std::ostream* out)
{
    *out << '"' << text.ToStdString() << '"';
}

// A UTF-16 text from a UTF-16 literal.
inline YString W(const char16_t* text)
{
    return YString::CopyWideText(text);
}
