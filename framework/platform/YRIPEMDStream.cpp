/*
 * Hashes a message block by block into the five words of state_. ProcessBlock turns a full block
 * into sixteen words, runs them through two parallel lines of 80 steps and counts the bytes;
 * Finish pads what is left in block_, adds the message length in bits and compresses once or twice
 * more. WriteDigest only writes out state_, so Finish has to come before it, and Reset before the
 * next message.
 */
#include "framework/platform/YRIPEMDStream.h"

#include <cstring>

namespace
{
constexpr uint32_t kInitialState[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};

// Message word order and rotations of the left and right lines, one round
// of 16 steps per row.
// clang-format off
constexpr uint8_t kLeftWords[80] = {
     0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10, 11, 12, 13, 14, 15,
     7,  4, 13,  1, 10,  6, 15,  3, 12,  0,  9,  5,  2, 14, 11,  8,
     3, 10, 14,  4,  9, 15,  8,  1,  2,  7,  0,  6, 13, 11,  5, 12,
     1,  9, 11, 10,  0,  8, 12,  4, 13,  3,  7, 15, 14,  5,  6,  2,
     4,  0,  5,  9,  7, 12,  2, 10, 14,  1,  3,  8, 11,  6, 15, 13,
};
constexpr uint8_t kRightWords[80] = {
     5, 14,  7,  0,  9,  2, 11,  4, 13,  6, 15,  8,  1, 10,  3, 12,
     6, 11,  3,  7,  0, 13,  5, 10, 14, 15,  8, 12,  4,  9,  1,  2,
    15,  5,  1,  3,  7, 14,  6,  9, 11,  8, 12,  2, 10,  0,  4, 13,
     8,  6,  4,  1,  3, 11, 15,  0,  5, 12,  2, 13,  9,  7, 10, 14,
    12, 15, 10,  4,  1,  5,  8,  7,  6,  2, 13, 14,  0,  3,  9, 11,
};
constexpr uint8_t kLeftShifts[80] = {
    11, 14, 15, 12,  5,  8,  7,  9, 11, 13, 14, 15,  6,  7,  9,  8,
     7,  6,  8, 13, 11,  9,  7, 15,  7, 12, 15,  9, 11,  7, 13, 12,
    11, 13,  6,  7, 14,  9, 13, 15, 14,  8, 13,  6,  5, 12,  7,  5,
    11, 12, 14, 15, 14, 15,  9,  8,  9, 14,  5,  6,  8,  6,  5, 12,
     9, 15,  5, 11,  6,  8, 13, 12,  5, 12, 13, 14, 11,  8,  5,  6,
};
constexpr uint8_t kRightShifts[80] = {
     8,  9,  9, 11, 13, 15, 15,  5,  7,  7,  8, 11, 14, 14, 12,  6,
     9, 13, 15,  7, 12,  8,  9, 11,  7,  7, 12,  7,  6, 15, 13, 11,
     9,  7, 15, 11,  8,  6,  6, 14, 12, 13,  5, 14, 13, 13,  7,  5,
    15,  5,  8, 11, 14, 14,  6, 14,  6,  9, 12,  9, 12,  5, 15,  8,
     8,  5, 12,  9, 12,  5, 14,  6,  8, 13,  6,  5, 15, 13, 11, 11,
};
// clang-format on
constexpr uint32_t kLeftConstants[5] = {0x00000000, 0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xA953FD4E};
constexpr uint32_t kRightConstants[5] = {0x50A28BE6, 0x5C4DD124, 0x6D703EF3, 0x7A6D76E9, 0x00000000};

// n must lie between 1 and 31, because shifting a 32-bit value by 32 is undefined. The shift
// tables hold 5 to 15 and Step itself uses 10.
inline uint32_t RotateLeft(uint32_t x, int n) noexcept
{
    return (x << n) | (x >> (32 - n));
}

// The five boolean functions; the left line uses them in order, the right
// line in reverse.
inline uint32_t RoundFunction(int j, uint32_t x, uint32_t y, uint32_t z) noexcept
{
    switch (j)
    {
    case 0:
        return x ^ y ^ z;
    case 1:
        return (x & y) | (~x & z);
    case 2:
        return (x | ~y) ^ z;
    case 3:
        return (x & z) | (y & ~z);
    default:
        return x ^ (y | ~z);
    }
}

// One step of a line: the rotated sum becomes b and the other words move along.
inline void Step(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, uint32_t& e, uint32_t f, uint32_t word,
                 uint32_t constant, int shift) noexcept
{
    // Unsigned sums wrap modulo 2^32, which the algorithm relies on. t is computed before the
    // moves because they overwrite a and e, and b is assigned last because c still needs its old
    // value.
    const uint32_t t = RotateLeft(a + f + word + constant, shift) + e;
    a = e;
    e = d;
    d = RotateLeft(c, 10);
    c = b;
    b = t;
}

void RIPEMD160Compress(uint32_t state[5], const uint32_t x[16]) noexcept
{
    uint32_t al = state[0], bl = state[1], cl = state[2], dl = state[3], el = state[4];
    uint32_t ar = al, br = bl, cr = cl, dr = dl, er = el;
    for (int i = 0; i < 80; ++i)
    {
        // Step 37 is in round 2, where both lines use function 2 (4 - 2 = 2); in round 0 the left
        // line uses function 0 and the right line function 4.
        const int round = i / 16;
        Step(al, bl, cl, dl, el, RoundFunction(round, bl, cl, dl), x[kLeftWords[i]], kLeftConstants[round],
             kLeftShifts[i]);
        Step(ar, br, cr, dr, er, RoundFunction(4 - round, br, cr, dr), x[kRightWords[i]], kRightConstants[round],
             kRightShifts[i]);
    }
    // Each new word sums an old state word and one word from each line, displaced by one place.
    // The new state[0] waits in t because state[4] still needs the old one.
    const uint32_t t = state[1] + cl + dr;
    state[1] = state[2] + dl + er;
    state[2] = state[3] + el + ar;
    state[3] = state[4] + al + br;
    state[4] = state[0] + bl + cr;
    state[0] = t;
}

// Builds the words byte by byte, lowest byte first, so neither the machine's byte order nor the
// block's alignment matters: 01 02 03 04 gives 0x04030201.
void LoadWords(const uint8_t* block, uint32_t words[16]) noexcept
{
    for (int i = 0; i < 16; ++i)
        words[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
                   uint32_t(block[4 * i + 3]) << 24;
}
} // namespace

YRIPEMDStream::YRIPEMDStream()
{
    SetBlockSize(64);
    Reset();
}

void YRIPEMDStream::Reset()
{
    std::memcpy(state_, kInitialState, sizeof(state_));
    byteCount_[0] = byteCount_[1] = 0;
    pending_ = 0;
}

void YRIPEMDStream::ProcessBlock(const uint8_t* block)
{
    uint32_t words[16];
    LoadWords(block, words);
    RIPEMD160Compress(state_, words);
    byteCount_[0] += 64;
    // A low word under 64 right after adding 64 has wrapped, as when 0xFFFFFFC0 becomes 0, so one
    // is carried into the high word.
    if (byteCount_[0] < 64)
        ++byteCount_[1];
}

void YRIPEMDStream::Finish()
{
    // byteCount_ covers full blocks only, so the pending bytes are added here, with the same kind
    // of carry.
    uint32_t low = byteCount_[0] + uint32_t(pending_);
    uint32_t high = byteCount_[1] + (low < byteCount_[0] ? 1 : 0);
    uint8_t last[64] = {};
    std::memcpy(last, block_.data(), size_t(pending_));
    last[pending_] = 0x80;
    uint32_t words[16];
    LoadWords(last, words);
    // The 0x80 byte and the 8-byte length must fit behind the data: 55 + 1 + 8 = 64. From 56
    // pending bytes on, this block goes out without a length and a second, zeroed one carries it.
    if (pending_ > 55)
    {
        RIPEMD160Compress(state_, words);
        std::memset(words, 0, sizeof(words));
    }
    // Bytes become bits by a shift of 3, and the three bits pushed out of low move into high. A
    // message of 3 bytes stores 24 and 0.
    words[14] = low << 3;
    words[15] = (high << 3) | (low >> 29);
    RIPEMD160Compress(state_, words);
    pending_ = 0;
}

void YRIPEMDStream::WriteDigest(YStream& stream)
{
    uint8_t digest[kDigestSize];
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k)
            digest[4 * i + k] = uint8_t(state_[i] >> (8 * k));
    stream.Write(digest, kDigestSize);
}
