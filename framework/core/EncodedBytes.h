#pragma once

#include <cstdint>

#include "framework/core/YBuffer.h"

// Collects the bytes an encoder emits into a buffer sized once for the
// largest possible result and shrunk once to what was written.
// emitAll(put) calls put(byte) for every byte of the encoding.
template <class EmitAll>
YCHARBuffer EncodeIntoBuffer(int32_t maxBytes, bool terminate, EmitAll emitAll)
{
    YCHARBuffer bytes;
    bytes.Resize(maxBytes + 1);
    auto* target = reinterpret_cast<uint8_t*>(bytes.MutableData());
    int32_t count = 0;
    emitAll([&](uint8_t byte) { target[count++] = byte; });
    if (terminate)
        target[count++] = 0;
    bytes.Resize(count);
    return bytes;
}
