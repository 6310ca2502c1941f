/*
 * Computes MD5 digests. Write fills buffer_ and runs MD5Transform on each full 64 bytes, Finish
 * adds the padding and the message length through Write itself, and WriteDigest stores the four
 * state words. The base's block buffer is not used, so SetBlockSize is not needed.
 */
#include "framework/platform/YMD5Stream.h"

#include <cstring>

#include "framework/core/YBuffer.h"

namespace
{
constexpr uint32_t kSineTable[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

// Rotation amounts, four per round.
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr uint32_t kMD5InitialState[4] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};

// n must lie between 1 and 31, because a shift by 32 is undefined; kShifts stays within 4 to 23.
inline uint32_t RotateWordLeft(uint32_t x, int n) noexcept
{
    return (x << n) | (x >> (32 - n));
}

// Assembling the word from single bytes gives the same value on any host byte order and needs no
// alignment.
inline uint32_t LoadWordLittleEndian(const uint8_t* bytes) noexcept
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

inline void StoreWordLittleEndian(uint32_t value, uint8_t* bytes) noexcept
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
}

void MD5Transform(uint32_t state[4], const uint8_t block[64]) noexcept
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = LoadWordLittleEndian(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
        const int round = i / 16;
        uint32_t f;
        int word;
        switch (round)
        {
        case 0:
            f = (b & c) | (~b & d);
            word = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            word = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            word = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            word = (7 * i) % 16;
            break;
        }
        // Step 17, for example, is in round 1: it takes word (5 * 17 + 1) % 16 = 6 and rotates by
        // kShifts[1][1] = 9.
        const uint32_t next = b + RotateWordLeft(a + f + x[word] + kSineTable[i], kShifts[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // The block's result is added to the old state, not stored over it, so each block builds on
    // those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}
} // namespace

YMD5Stream::YMD5Stream()
{
    // The counters and the state have no initial values of their own, so this must run before the
    // first Write.
    Reset();
}

void YMD5Stream::Reset()
{
    // A zero bit count also empties buffer_, since Write derives its fill position from the count.
    bitCount_[0] = bitCount_[1] = 0;
    std::memcpy(state_, kMD5InitialState, sizeof(state_));
}

void YMD5Stream::Write(const void* bytes, int32_t count)
{
    if (count <= 0)
        return;
    const auto* input = static_cast<const uint8_t*>(bytes);
    // The bytes already waiting in buffer_: a count of 560 bits is 70 bytes, which leaves 6.
    uint32_t index = (bitCount_[0] >> 3) & 63;
    const uint32_t bits = uint32_t(count) << 3;
    bitCount_[0] += bits;
    // A sum smaller than what was added has wrapped, so one is carried into the high word.
    if (bitCount_[0] < bits)
        ++bitCount_[1];
    // These are the bits that the shift by 3 pushed out of the low word: a count of 2^29 bytes
    // gives bits = 0 and adds 1 here.
    bitCount_[1] += uint32_t(count) >> 29;
    size_t remaining = size_t(count);
    while (remaining > 0)
    {
        const size_t piece = remaining < 64 - index ? remaining : 64 - index;
        std::memcpy(buffer_ + index, input, piece);
        input += piece;
        remaining -= piece;
        index += uint32_t(piece);
        if (index == 64)
        {
            MD5Transform(state_, buffer_);
            index = 0;
        }
    }
}

void YMD5Stream::Finish()
{
    uint8_t length[8];
    // The length is saved before padding, because the Write calls below advance bitCount_ too.
    StoreWordLittleEndian(bitCount_[0], length);
    StoreWordLittleEndian(bitCount_[1], length + 4);
    const uint32_t index = (bitCount_[0] >> 3) & 63;
    static const uint8_t padding[64] = {0x80};
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes. An index of 3 takes 53
    // bytes; an index of 60 takes 60 and runs into a second block. The amount stays between 1 and
    // 64, so padding is long enough and its 0x80 is always written.
    Write(padding, int32_t(index < 56 ? 56 - index : 120 - index));
    Write(length, 8);
}

void YMD5Stream::WriteDigest(YStream& stream)
{
    uint8_t digest[kDigestSize];
    // The state is only read, so the digest can be written repeatedly.
    for (int i = 0; i < 4; ++i)
        StoreWordLittleEndian(state_[i], digest + 4 * i);
    stream.Write(digest, kDigestSize);
}

YString MD5HexDigestOfText(const YString& text)
{
    const YCHARBuffer bytes = text.AsPlainCHARBuffer(false);
    YMD5Stream md5;
    md5.Write(bytes.Data(), bytes.Size());
    md5.Finish();
    return DigestToHexText(md5);
}
