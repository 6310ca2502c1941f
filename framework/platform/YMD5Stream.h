#pragma once

#include <cstdint>

#include "framework/platform/YHashStream.h"

// MD5 (RFC 1321): a 16-byte digest. It collects its own 64-byte blocks.
// Finish does not reset the stream. One thread at a time.
class YMD5Stream : public YHashStream
{
public:
    static constexpr int32_t kDigestSize = 16;

    YMD5Stream();

    void Write(const void* bytes, int32_t count) override;
    void Reset() override;
    void Finish() override;
    void WriteDigest(YStream& stream) override;
    int32_t GetDigestSize() const override { return kDigestSize; }

private:
    uint32_t bitCount_[2];
    uint8_t buffer_[64];
    uint32_t state_[4];
};

// The MD5 of the text's 8-bit form as 32 upper-case hexadecimal digits.
YString MD5HexDigestOfText(const YString& text);
