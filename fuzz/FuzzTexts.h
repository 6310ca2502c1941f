#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// Whether the text survives being written as UTF-8 and decoded again. The
// UTF-8 codec decodes what it is given without checks (overlong forms,
// values past U+10FFFF), so a decoded text may hold what its encoder cannot
// give back by design: a surrogate without its partner (left out), a code
// point U+10FE01 to U+10FEFF (written as the single raw byte it stands for)
// and a 0 character (a 0 byte ends a text or a line).
inline bool FuzzSurvivesUTF8(const YString& text)
{
    for (int i = 0; i < text.Length(); ++i)
    {
        const YChar unit = text.CharAt(i);
        if (unit == 0)
            return false;
        if (unit < 0xD800 || unit > 0xDFFF)
            continue;
        if (unit > 0xDBFF || i + 1 >= text.Length() || text.CharAt(i + 1) < 0xDC00 || text.CharAt(i + 1) > 0xDFFF)
            return false;
        const int32_t point = 0x10000 + ((int32_t(unit) - 0xD800) << 10) + (int32_t(text.CharAt(i + 1)) - 0xDC00);
        if (point >= 0x10FE01 && point <= 0x10FEFF)
            return false;
        ++i;
    }
    return true;
}
