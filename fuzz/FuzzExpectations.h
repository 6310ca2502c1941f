#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "framework/core/YException.h"

// A fuzz body accepts the failures its reader documents for bad input and lets
// anything else escape, so that libFuzzer (and the replaying test) report it.
inline void RethrowUnlessExpected(const YException& e, std::initializer_list<const char*> expected)
{
    const std::string message = e.GetMessage().ToStdString();
    for (const char* text : expected)
        if (message == text)
            return;
    throw std::logic_error("unexpected failure: " + message);
}

// A property the body checks did not hold.
inline void FuzzCheck(bool holds, const char* what)
{
    if (!holds)
        throw std::logic_error(what);
}
