#pragma once

#include <cstdint>

#include "framework/platform/YStream.h"

// Exact reads of the fixed-size fields of binary files (images, masks, audio):
// each reads until it has all its bytes and throws the stream's read error
// ("Could not read required data from stream.") when the stream ends first.
void ReadExactly(YStream& stream, void* bytes, int64_t count);
// Reads until count bytes have arrived or the stream ends; returns how many
// arrived. For readers that report a short read with their own message.
int64_t ReadAvailable(YStream& stream, void* bytes, int64_t count);
uint8_t ReadUInt8(YStream& stream);
uint16_t ReadUInt16LE(YStream& stream);
int32_t ReadInt32LE(YStream& stream);

// Whether the stream is known to hold fewer than count bytes after its
// position; false when it cannot tell. Readers check this before a header's
// promise sizes an allocation.
bool StreamHoldsFewerThan(YStream& stream, int64_t count);
