#pragma once

#include <cstdint>
#include <vector>

#include "framework/platform/YBufferingStream.h"

// Cipher-block chaining from an all-zero initial vector: each whole block is
// XORed with the previous transformed block before the transform. A last
// partial block is not transformed: its bytes are XORed with the start of the
// previous plain block (zeros when there is none). Nothing is added to the
// data. One thread at a time, with its stream.
class YBufferingStream::CBCBlockModification : public YBufferingStream::BlockModificationProcessor
{
public:
    void Setup(int32_t plainSize, int32_t transformedSize) override;
    bool BeforeWriteTransform(uint8_t* block, int32_t& count) override;
    int32_t AfterWriteTransform(uint8_t* transformed) override;
    bool BeforeReadTransform(uint8_t* block, int32_t& count) override;
    int32_t AfterReadTransform(uint8_t* plain) override;

private:
    void XORWithPreviousPlain(uint8_t* block, int32_t count) const noexcept;

    int32_t chainLength_ = 0;
    std::vector<uint8_t> a_; // writing: last plain block; reading: cipher block, then plain block
    std::vector<uint8_t> b_; // the previous cipher block
};
