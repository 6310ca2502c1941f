#pragma once

#include <cstdint>

#include "framework/core/YString.h"

// One "{n...}" placeholder of a formatter or scanner pattern.
struct YPlaceholderSpec
{
    static constexpr uint8_t kHexadecimal = 1;
    static constexpr uint8_t kSign = 2;

    int number = 0;
    uint8_t flags = 0;
    int8_t width = 0;
    YChar fill = u' ';
    int8_t decimals = 4;
};

// Reads the placeholder whose '{' is at openIndex; returns the index after its
// '}'. Throws "Formatting string ends in an argument specification." when the
// pattern ends inside it.
int ParsePlaceholder(const YString& pattern, int openIndex, YPlaceholderSpec& spec);
