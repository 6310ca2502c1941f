#pragma once

#include <cstdint>

#include "framework/core/YBuffer.h"
#include "framework/core/YString.h"

// A prepared quick search (the Sunday variant of Boyer-Moore-Horspool) that
// ignores accents and, unless case-sensitive, ASCII case. Patterns are typed
// names: only pattern characters whose plain form is ASCII can match. One
// thread at a time per search record.
struct SubstringSearch
{
    bool caseSensitive = false;
    YCHARBuffer pattern; // plain 8-bit bytes, no terminator
    int32_t skip[256] = {};
};

void PrepareSubstringSearch(SubstringSearch& search, const YString& pattern, bool caseSensitive);
// Index of the first match at or after start, or -1.
int RunSubstringSearch(const SubstringSearch& search, const YString& text, int start);
