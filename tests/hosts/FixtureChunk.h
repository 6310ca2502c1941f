#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// The state chunk the gain fixtures keep, as the tests expect to see it:
// "FXGN" and the normalised gain as a little-endian 32-bit float.
inline std::vector<uint8_t> FixtureChunk(float gain)
{
    std::vector<uint8_t> bytes = {'F', 'X', 'G', 'N', 0, 0, 0, 0};
    uint32_t bits = 0;
    std::memcpy(&bits, &gain, 4);
    for (size_t i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<uint8_t>(bits >> (8 * i));
    return bytes;
}
