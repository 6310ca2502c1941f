/*
 * Runs the Blowfish cipher on single 8-byte blocks and holds the key for it. The base stream
 * gathers bytes into blocks and calls the two transform methods, with the block processor set in
 * the constructor working before and after each call. GenerateKey, ReadKey and SetKeyText fill
 * key_ and then rebuild tables_ from it. Both directions use those tables, so the key has to be
 * set before the first block goes through.
 */
#include "framework/platform/YBlowfishStream.h"

#include <algorithm>
#include <memory>

#include "framework/core/YException.h"
#include "framework/core/YMemory.h"
#include "framework/platform/YCBCBlockModification.h"
#include "framework/platform/YSystemRandom.h"

namespace
{
// Block halves are little-endian: byte 0 is the least significant of the left half.
inline uint32_t LoadLittleEndian(const uint8_t* bytes) noexcept
{
    // Bytes 01 02 03 04 load as 0x04030201, whatever the byte order of the machine.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

inline void StoreLittleEndian(uint32_t value, uint8_t* bytes) noexcept
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
}
} // namespace

YBlowfishStream::YBlowfishStream(YStream* substream, bool forWriting)
    : YCryptoStream(substream), forWriting_(forWriting)
{
    BlowfishResetTables(tables_);
    SetBlockProcessor(YMakeUnique<CBCBlockModification>());
    SetBlockSizes(kBlockSize, kBlockSize);
}

void YBlowfishStream::TransformWriteBlock(const uint8_t* plain, uint8_t* transformed)
{
    // Both halves are loaded before either is stored, so the two pointers may name the same block.
    uint32_t left = LoadLittleEndian(plain), right = LoadLittleEndian(plain + 4);
    BlowfishEncipherBlock(tables_, left, right);
    StoreLittleEndian(left, transformed);
    StoreLittleEndian(right, transformed + 4);
}

void YBlowfishStream::TransformReadBlock(const uint8_t* transformed, uint8_t* plain)
{
    uint32_t left = LoadLittleEndian(transformed), right = LoadLittleEndian(transformed + 4);
    BlowfishDecipherBlock(tables_, left, right);
    StoreLittleEndian(left, plain);
    StoreLittleEndian(right, plain + 4);
}

void YBlowfishStream::SetKeyLength(int32_t)
{
    YThrowNotImplemented("set crypto key length");
}

void YBlowfishStream::KeySchedule() noexcept
{
    BlowfishExpandKey(tables_, key_, kKeySize);
}

void YBlowfishStream::GenerateKey()
{
    FillWithSystemRandom(key_, sizeof(key_));
    KeySchedule();
}

void YBlowfishStream::WriteKey(YStream& stream)
{
    stream.Write(key_, kKeySize);
}

void YBlowfishStream::ReadKey(YStream& stream)
{
    uint8_t key[kKeySize];
    int32_t filled = 0;
    while (filled < kKeySize)
    {
        // One Read may bring fewer bytes than asked for, so the loop goes on until all 56 are
        // there; key_ is not touched before that.
        const int32_t got = stream.Read(key + filled, kKeySize - filled);
        if (got <= 0)
            ThrowStreamReadError();
        filled += std::min(got, kKeySize - filled);
    }
    std::copy(key, key + kKeySize, key_);
    KeySchedule();
}

void YBlowfishStream::SetKeyText(const YString& text)
{
    // Clearing first keeps the end of an earlier key out of a shorter new one.
    std::fill(key_, key_ + kKeySize, uint8_t(0));
    const int length = std::min(text.Length(), int(kKeySize));
    for (int i = 0; i < length; ++i)
        key_[i] = uint8_t(text.CharAt(i) & 0xFF);
    KeySchedule();
}
