/*
 * Enciphers and deciphers one block as two 32-bit halves, and builds the tables by running the
 * same block function over them. BlowfishExpandKey has to fill the tables first; after that both
 * block functions only read them, and one undoes the other only with equal tables.
 */
#include "framework/platform/BlowfishCipher.h"

#include <cstring>
#include <utility>

namespace
{
constexpr int kRounds = 16;

inline uint32_t Feistel(const BlowfishTables& t, uint32_t x) noexcept
{
    // Each byte of x indexes its own box, highest byte first. The additions wrap modulo 2^32, so
    // add, xor, add must stay in this order.
    return ((t.s[0][x >> 24] + t.s[1][(x >> 16) & 255]) ^ t.s[2][(x >> 8) & 255]) + t.s[3][x & 255];
}
} // namespace

void BlowfishResetTables(BlowfishTables& tables) noexcept
{
    std::memcpy(tables.p, kBlowfishInitialP, sizeof(tables.p));
    std::memcpy(tables.s, kBlowfishInitialS, sizeof(tables.s));
}

void BlowfishExpandKey(BlowfishTables& tables, const uint8_t* key, int keyLength) noexcept
{
    BlowfishResetTables(tables);
    int next = 0;
    for (uint32_t& word : tables.p)
    {
        uint32_t data = 0;
        for (int k = 0; k < 4; ++k)
        {
            // Packed highest byte first, wrapping at the key's end: a key A B C gives ABCA, then
            // BCAB. keyLength must not be 0, as it is the divisor below.
            data = (data << 8) | key[next];
            next = (next + 1) % keyLength;
        }
        word ^= data;
    }
    uint32_t left = 0, right = 0;
    for (int i = 0; i < BlowfishTables::kPCount; i += 2)
    {
        // The halves carry over from call to call, through the boxes too, and each call already
        // uses the entries replaced before it.
        BlowfishEncipherBlock(tables, left, right);
        tables.p[i] = left;
        tables.p[i + 1] = right;
    }
    for (auto& box : tables.s)
        for (int j = 0; j < BlowfishTables::kSBoxSize; j += 2)
        {
            BlowfishEncipherBlock(tables, left, right);
            box[j] = left;
            box[j + 1] = right;
        }
}

void BlowfishEncipherBlock(const BlowfishTables& tables, uint32_t& left, uint32_t& right) noexcept
{
    uint32_t l = left, r = right;
    for (int i = 0; i < kRounds; ++i)
    {
        l ^= tables.p[i];
        r ^= Feistel(tables, l);
        std::swap(l, r);
    }
    // Takes back the last round's swap, so the final two words meet the right halves.
    std::swap(l, r);
    r ^= tables.p[kRounds];
    l ^= tables.p[kRounds + 1];
    left = l;
    right = r;
}

void BlowfishDecipherBlock(const BlowfishTables& tables, uint32_t& left, uint32_t& right) noexcept
{
    uint32_t l = left, r = right;
    // The same rounds with p taken from 17 down to 2; entries 1 and 0 are left for the end.
    for (int i = kRounds + 1; i > 1; --i)
    {
        l ^= tables.p[i];
        r ^= Feistel(tables, l);
        std::swap(l, r);
    }
    std::swap(l, r);
    r ^= tables.p[1];
    l ^= tables.p[0];
    left = l;
    right = r;
}
