#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sdk/vst3/IBStream.h"

// A host's stream in memory, as a host hands one to getState and setState:
// writes append, reads go on from the read position. It lives on its user's
// stack or in its member: no interfaces beyond the stream, no reference
// counting. One thread at a time.
namespace Steinberg
{
class MemoryStream : public IBStream
{
public:
    tresult queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        const int32 count = std::max(0, std::min(numBytes, int32(bytes.size()) - position));
        if (count > 0)
            std::memcpy(buffer, bytes.data() + position, size_t(count));
        position += count;
        if (numBytesRead)
            *numBytesRead = count;
        return kResultOk;
    }
    tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        const auto* data = static_cast<const uint8_t*>(buffer);
        bytes.insert(bytes.end(), data, data + std::max(numBytes, 0));
        if (numBytesWritten)
            *numBytesWritten = std::max(numBytes, 0);
        return kResultOk;
    }
    tresult seek(int64, int32, int64*) override { return kResultFalse; }
    tresult tell(int64* pos) override
    {
        *pos = position;
        return kResultOk;
    }

    std::vector<uint8_t> bytes;
    int32 position = 0; // where the next read starts
};
} // namespace Steinberg
