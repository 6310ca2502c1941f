#pragma once

#include <cstdint>

#include "framework/platform/BlowfishCipher.h"
#include "framework/platform/YCryptoStream.h"

// Enciphers what is written to it and deciphers what is read with Blowfish in
// cipher-block chaining (8-byte blocks, zero initial vector, a last partial
// block XORed rather than enciphered). The key is always 56 bytes.
//   writing: YBlowfishStream(sub, true), set the key, Write..., FlushBlock;
//   reading: YBlowfishStream(sub, false), set the same key, Read...
// The substream is not owned. One thread at a time.
class YBlowfishStream : public YCryptoStream
{
public:
    static constexpr int32_t kBlockSize = 8;
    static constexpr int32_t kKeySize = 56;

    YBlowfishStream(YStream* substream, bool forWriting);

    void TransformWriteBlock(const uint8_t* plain, uint8_t* transformed) override;
    void TransformReadBlock(const uint8_t* transformed, uint8_t* plain) override;

    // Not offered: the key length is fixed.
    void SetKeyLength(int32_t length) override;
    void GenerateKey() override;
    void WriteKey(YStream& stream) override;
    // Throws "Could not read required data from stream." when fewer than 56
    // bytes arrive; the key is then unchanged.
    void ReadKey(YStream& stream) override;
    // The low 8 bits of the first 56 characters, the rest of the key zero.
    void SetKeyText(const YString& text) override;

    bool IsForWriting() const noexcept { return forWriting_; }

private:
    void KeySchedule() noexcept;

    bool forWriting_;
    uint8_t key_[kKeySize] = {};
    BlowfishTables tables_;
};
