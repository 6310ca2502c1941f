#pragma once

#include <cstdint>
#include <new>

#include "framework/core/YException.h"
#include "framework/dsp/YAudioSample.h"

// Every audio file reader ends the same way when a file is too large: a file
// that would give more than the limit's values (all channels together), or a
// block that cannot be allocated, throws the framework's "Out of memory."
// error, which the extension dispatch does not answer with another reader.

// Throws "Out of memory." when values pass the limit.
inline void RefuseBeyondLimit(int64_t values, int64_t maxValues = YAudioSample::kMaxDecodedSamples)
{
    if (values > maxValues)
        YThrowOutOfMemory();
}

// Runs a reader, turning an allocation failure into "Out of memory.".
template <class Read>
void ReadWithinMemory(Read read)
{
    try
    {
        read();
    }
    catch (const std::bad_alloc&)
    {
        YThrowOutOfMemory();
    }
}
