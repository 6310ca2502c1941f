#pragma once

#include <cstdint>

// The Blowfish block cipher (64-bit blocks, 16 rounds) on the two 32-bit
// halves of a block. The tables are plain data: any thread may use its own.
struct BlowfishTables
{
    static constexpr int kPCount = 18;
    static constexpr int kSBoxCount = 4;
    static constexpr int kSBoxSize = 256;

    uint32_t p[kPCount];
    uint32_t s[kSBoxCount][kSBoxSize];
};

// The published initial values (fraction digits of pi).
extern const uint32_t kBlowfishInitialP[BlowfishTables::kPCount];
extern const uint32_t kBlowfishInitialS[BlowfishTables::kSBoxCount][BlowfishTables::kSBoxSize];

// Sets the tables to the initial values.
void BlowfishResetTables(BlowfishTables& tables) noexcept;
// The key expansion: resets the tables, mixes in the key bytes (cycled over
// keyLength, 1..56 bytes) and runs the cipher over the tables.
void BlowfishExpandKey(BlowfishTables& tables, const uint8_t* key, int keyLength) noexcept;
void BlowfishEncipherBlock(const BlowfishTables& tables, uint32_t& left, uint32_t& right) noexcept;
void BlowfishDecipherBlock(const BlowfishTables& tables, uint32_t& left, uint32_t& right) noexcept;
