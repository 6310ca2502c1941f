/*
 * Chains blocks through two buffers that carry state from one block to the next, so blocks must
 * pass in stream order after Setup. The Before step mixes in or saves chain values, and the After
 * step updates them for the following block. An object serves one direction, since a_ is used
 * differently in each.
 */
#include "framework/platform/YCBCBlockModification.h"

#include <algorithm>

void YBufferingStream::CBCBlockModification::Setup(int32_t plainSize, int32_t transformedSize)
{
    BlockModificationProcessor::Setup(plainSize, transformedSize);
    chainLength_ = std::max(std::min(plainSize, transformedSize), 0);
    a_.assign(size_t(chainLength_), 0);
    b_.assign(size_t(chainLength_), 0);
}

void YBufferingStream::CBCBlockModification::XORWithPreviousPlain(uint8_t* block, int32_t count) const noexcept
{
    const int32_t length = std::min(count, chainLength_);
    for (int32_t i = 0; i < length; ++i)
        block[i] ^= a_[size_t(i)];
}

bool YBufferingStream::CBCBlockModification::BeforeWriteTransform(uint8_t* block, int32_t& count)
{
    if (count < plainSize_)
    {
        XORWithPreviousPlain(block, count);
        return false;
    }
    for (int32_t i = 0; i < chainLength_; ++i)
    {
        // Saved before the XOR overwrites it, because a short tail is masked with these plain
        // bytes.
        a_[size_t(i)] = block[i];
        block[i] ^= b_[size_t(i)];
    }
    return true;
}

int32_t YBufferingStream::CBCBlockModification::AfterWriteTransform(uint8_t* transformed)
{
    std::copy(transformed, transformed + chainLength_, b_.begin());
    return transformedSize_;
}

bool YBufferingStream::CBCBlockModification::BeforeReadTransform(uint8_t* block, int32_t& count)
{
    if (count < transformedSize_)
    {
        XORWithPreviousPlain(block, count);
        return false;
    }
    // Kept aside because b_, the previous transformed block, is still needed to undo this block's
    // XOR.
    std::copy(block, block + chainLength_, a_.begin());
    return true;
}

int32_t YBufferingStream::CBCBlockModification::AfterReadTransform(uint8_t* plain)
{
    for (int32_t i = 0; i < chainLength_; ++i)
    {
        const uint8_t p = plain[i] ^ b_[size_t(i)];
        plain[i] = p;
        b_[size_t(i)] = a_[size_t(i)];
        a_[size_t(i)] = p;
    }
    return plainSize_;
}
