#pragma once

#include <cstdint>

#include "framework/platform/YHashStream.h"

// RIPEMD-160: a 20-byte digest over 64-byte blocks collected by the base.
// One thread at a time.
class YRIPEMDStream : public YHashStream
{
public:
    static constexpr int32_t kDigestSize = 20;

    YRIPEMDStream();

    void Reset() override;
    void Finish() override;
    void WriteDigest(YStream& stream) override;
    int32_t GetDigestSize() const override { return kDigestSize; }
    void ProcessBlock(const uint8_t* block) override;

private:
    uint32_t state_[5];
    uint32_t byteCount_[2]; // bytes of processed blocks: low, high
};
