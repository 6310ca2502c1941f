#pragma once

#include <ostream>
#include <string>

#include "framework/core/YString.h"

// Lets GoogleTest print texts in failure messages.
inline void PrintTo(const YString& text, std::ostream* out)
{
    *out << '"' << text.ToStdString() << '"';
}

// The UTF-16 units of a text, for comparisons that show every unit.
inline std::u16string UnitsOf(const YString& text)
{
    std::u16string units;
    for (int i = 0; i < text.Length(); ++i)
        units.push_back(text.CharAt(i));
    return units;
}

// A UTF-16 text from a UTF-16 literal.
inline YString W(const char16_t* text)
{
    return YString::CopyWideText(text);
}
