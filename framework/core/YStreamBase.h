#pragma once

#include <cstdint>

#include "framework/core/YObject.h"

// The byte source and sink the text codecs read and write through. The
// platform's stream family implements it, so the core's codecs work on any
// stream without knowing more of it. A stream is used by one thread at a time.
class YStreamBase : public YObject
{
public:
    // Writes all count bytes, or throws.
    virtual void Write(const void* bytes, int32_t count) = 0;
    // Reads up to count bytes; returns how many arrived (0 or less: none left).
    virtual int32_t Read(void* bytes, int32_t count) = 0;
};

// "Could not read required data from stream." (code 256): for readers of
// fixed-size records whose Read came back short.
[[noreturn]] void ThrowStreamReadError();
