#pragma once

#include <cstdint>
#include <vector>

#include "framework/platform/YStream.h"

// A write-only stream that digests what is written to it. The base collects
// fixed-size blocks for block-based hashes. Use: Write..., Finish once, then
// WriteDigest (any number of times); Reset starts a new message. Reading,
// seeking and sizes are not offered. One thread at a time.
class YHashStream : public YStream
{
public:
    YHashStream() = default;
    YHashStream(const YHashStream&) = delete;
    YHashStream& operator=(const YHashStream&) = delete;

    // Throws "Cryptographic hash stream has not been initialized." before
    // SetBlockSize.
    void Write(const void* bytes, int32_t count) override;

    virtual void Reset();
    // Zero-fills and processes a pending partial block.
    virtual void Finish();
    virtual void WriteDigest(YStream& stream) = 0;
    virtual int32_t GetDigestSize() const = 0;
    virtual void ProcessBlock(const uint8_t* block);

    // Sizes the block (none for 0 or less) and drops pending bytes.
    void SetBlockSize(int32_t size);

protected:
    int32_t blockSize_ = 0;
    int32_t pending_ = 0;
    std::vector<uint8_t> block_;
};

// The digest of a finished hash stream as upper-case hexadecimal digits,
// first byte first.
YString DigestToHexText(YHashStream& hash);
