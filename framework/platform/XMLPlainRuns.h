#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/core/YString.h"

// How the XML writer puts a piece: copied as it is (names, texts escaped
// before) or escaped on the way.
enum class XMLPiece
{
    kCopied,
    kEscaped
};

// Finds the runs of units that the XML writer puts out as themselves, a
// block at a time (8 UTF-16 units or 16 borrowed 8-bit bytes): ASCII
// characters (1..0x7F) and, when escaping, none of the escaped ones. Without
// SSE2, or with more than eight escaped ASCII characters, the runs are left
// to the caller's unit-by-unit way. Read-only once built.
class XMLPlainRuns
{
public:
    // Escaping pieces stop at this ASCII character (1..0x7F).
    void AddEscape(uint8_t c) noexcept
    {
#if defined(__SSE2__)
        if (escapeCount_ < kMaxEscapes)
        {
            escapedUnits_[escapeCount_] = _mm_set1_epi16(short(c));
            escapedBytes_[escapeCount_] = _mm_set1_epi8(char(c));
        }
#endif
        (void)c;
        ++escapeCount_;
    }

    // Pieces shorter than this are left to the caller's unit-by-unit way.
    template <class Unit>
    static constexpr int ShortestRun() noexcept
    {
        return 8 / int(sizeof(Unit));
    }

    // The units at the start that are written as themselves, found a block
    // at a time and, when a target is given, copied as bytes; a piece shorter
    // than half a block is left to the caller. Blocks are stored whole, so
    // the target has room for a byte per unit.
    template <XMLPiece kPiece, class Unit>
    int PlainRun(const Unit* units, int count, uint8_t* target) const noexcept
    {
        constexpr int kBlock = 16 / int(sizeof(Unit));
        if (count < ShortestRun<Unit>() || !ScansBlocks<kPiece>())
            return 0;
#if defined(__SSE2__)
        if (count < kBlock)
            return ShortPlainRun<kPiece>(units, count, target);
        if constexpr (sizeof(Unit) == 2)
            return WidePlainRun<kPiece>(units, count, target);
        // A local copy stays in registers: the stores to the target could
        // otherwise change the escapes for all the compiler knows.
        const Escapes escapes = EscapesOf<Unit>();
        int done = 0;
        for (; done + kBlock <= count; done += kBlock)
        {
            const __m128i block = LoadBlock(units + done);
            if (target)
                StoreBlock<Unit>(block, target + done);
            if (const unsigned stops = StopBits<kPiece, Unit>(block, escapes.units))
                return done + std::countr_zero(stops);
        }
        if (done == count)
            return done;
        // The last few units in the block that ends with them, overlapping
        // units already found plain (and copied one to one).
        const int last = count - kBlock;
        const __m128i block = LoadBlock(units + last);
        if (target)
            StoreBlock<Unit>(block, target + last);
        const unsigned stops = StopBits<kPiece, Unit>(block, escapes.units);
        return stops != 0 ? last + std::countr_zero(stops) : count;
#else
        (void)units;
        (void)target;
        return 0;
#endif
    }

    // The same run, counted without copying.
    template <XMLPiece kPiece, class Unit>
    int PlainCount(const Unit* units, int count) const noexcept
    {
        return PlainRun<kPiece>(units, count, nullptr);
    }

    // The index of the first space from the index from on, or count.
    template <class Unit>
    static int FindSpace(const Unit* units, int from, int count) noexcept
    {
        int i = from;
#if defined(__SSE2__)
        constexpr int kBlock = 16 / int(sizeof(Unit));
        const __m128i spaces = sizeof(Unit) == 2 ? _mm_set1_epi16(' ') : _mm_set1_epi8(' ');
        for (; i + kBlock <= count; i += kBlock)
        {
            const __m128i block = LoadBlock(units + i);
            const unsigned found = unsigned(
                _mm_movemask_epi8(sizeof(Unit) == 2 ? _mm_cmpeq_epi16(block, spaces) : _mm_cmpeq_epi8(block, spaces)));
            if (found != 0)
                return i + std::countr_zero(found) / int(sizeof(Unit));
        }
#endif
        while (i < count && units[i] != Unit(' '))
            ++i;
        return i;
    }

private:
    static constexpr int kMaxEscapes = 8;

    template <XMLPiece kPiece>
    bool ScansBlocks() const noexcept
    {
#if defined(__SSE2__)
        return kPiece == XMLPiece::kCopied || escapeCount_ <= kMaxEscapes;
#else
        return false;
#endif
    }

#if defined(__SSE2__)
    static __m128i LoadBlock(const void* units) noexcept
    {
        return _mm_loadu_si128(static_cast<const __m128i*>(units));
    }

    // The units of a block of eight that are not ASCII (0, or 0x80 and up).
    static __m128i NonASCIIUnits(__m128i block) noexcept
    {
        // v - 1 is above 0x7E, unsigned, exactly for those; flipping the top
        // bit makes the signed compare an unsigned one.
        const __m128i flipped = _mm_xor_si128(_mm_sub_epi16(block, _mm_set1_epi16(1)), _mm_set1_epi16(short(0x8000)));
        return _mm_cmpgt_epi16(flipped, _mm_set1_epi16(short(0x807E)));
    }
    // The bytes of a block of sixteen that are not ASCII (0, or 0x80 and up).
    static __m128i NonASCIIBytes(__m128i block) noexcept
    {
        return _mm_cmpgt_epi8(_mm_set1_epi8(1), block);
    }

    struct Escapes
    {
        __m128i units[kMaxEscapes];
    };
    template <class Unit>
    Escapes EscapesOf() const noexcept
    {
        Escapes escapes;
        std::memcpy(escapes.units, sizeof(Unit) == 2 ? escapedUnits_ : escapedBytes_, sizeof escapes.units);
        return escapes;
    }

    // The units of a block that stop a run of units written as themselves.
    // Unused escape slots hold 0, which stops a run anyway.
    template <XMLPiece kPiece>
    static __m128i StopUnits(__m128i block, const __m128i* escapes) noexcept
    {
        __m128i stops = NonASCIIUnits(block);
        if constexpr (kPiece == XMLPiece::kEscaped)
        {
            // Unrolled, so that the escapes stay in registers.
#pragma GCC unroll 8
            for (int e = 0; e < kMaxEscapes; ++e)
                stops = _mm_or_si128(stops, _mm_cmpeq_epi16(block, escapes[e]));
        }
        return stops;
    }
    template <XMLPiece kPiece>
    static __m128i StopBytes(__m128i block, const __m128i* escapes) noexcept
    {
        __m128i stops = NonASCIIBytes(block);
        if constexpr (kPiece == XMLPiece::kEscaped)
        {
#pragma GCC unroll 8
            for (int e = 0; e < kMaxEscapes; ++e)
                stops = _mm_or_si128(stops, _mm_cmpeq_epi8(block, escapes[e]));
        }
        return stops;
    }
    // A bit per unit of a block that stops a run.
    template <XMLPiece kPiece, class Unit>
    static unsigned StopBits(__m128i block, const __m128i* escapes) noexcept
    {
        if constexpr (sizeof(Unit) == 2)
            return unsigned(_mm_movemask_epi8(_mm_packs_epi16(StopUnits<kPiece>(block, escapes), _mm_setzero_si128())));
        else
            return unsigned(_mm_movemask_epi8(StopBytes<kPiece>(block, escapes)));
    }

    // The block's units as bytes (as far as they are ASCII), in the low half
    // for UTF-16 units.
    template <class Unit>
    static __m128i BlockBytes(__m128i block) noexcept
    {
        if constexpr (sizeof(Unit) == 2)
            return _mm_packus_epi16(block, block);
        else
            return block;
    }
    template <class Unit>
    static void StoreBlock(__m128i block, uint8_t* target) noexcept
    {
        if constexpr (sizeof(Unit) == 2)
            _mm_storel_epi64(reinterpret_cast<__m128i*>(target), BlockBytes<Unit>(block));
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target), block);
    }

    // A run of UTF-16 units (at least eight), sixteen at a time narrowed to
    // bytes with saturation: a unit from 0x80 on becomes 0x80..0xFF, or 0
    // from 0x8000 on, so it stops the run as a byte does, and no unit
    // becomes an escaped ASCII character that it is not.
    template <XMLPiece kPiece, class Unit>
    int WidePlainRun(const Unit* units, int count, uint8_t* target) const noexcept
    {
        const auto narrow = [units](int first, int second)
        { return _mm_packus_epi16(LoadBlock(units + first), LoadBlock(units + second)); };
        if (count < 16)
        {
            // The eight units that start the piece and the eight that end it
            // (they overlap).
            const int back = count - 8;
            const __m128i bytes = narrow(0, back);
            if (target)
            {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(target), bytes);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(target + back), _mm_unpackhi_epi64(bytes, bytes));
            }
            const unsigned stops = unsigned(_mm_movemask_epi8(StopBytes<kPiece>(bytes, escapedBytes_)));
            if (stops == 0)
                return count;
            const int lane = std::countr_zero(stops);
            return lane < 8 ? lane : back + lane - 8;
        }
        const Escapes escapes = EscapesOf<char>(); // kept in registers (see PlainRun)
        int done = 0;
        for (; done + 16 <= count; done += 16)
        {
            const __m128i bytes = narrow(done, done + 8);
            if (target)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(target + done), bytes);
            if (const auto stops = unsigned(_mm_movemask_epi8(StopBytes<kPiece>(bytes, escapes.units))))
                return done + std::countr_zero(stops);
        }
        if (done == count)
            return done;
        // The last units in the sixteen that end with them, overlapping units
        // already found plain (and copied one to one).
        const int last = count - 16;
        const __m128i bytes = narrow(last, last + 8);
        if (target)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + last), bytes);
        const auto stops = unsigned(_mm_movemask_epi8(StopBytes<kPiece>(bytes, escapes.units)));
        return stops != 0 ? last + std::countr_zero(stops) : count;
    }

    // A run in a piece shorter than a block but at least half one, tested as
    // the two half blocks that start and end the piece (they overlap).
    template <XMLPiece kPiece, class Unit>
    int ShortPlainRun(const Unit* units, int count, uint8_t* target) const noexcept
    {
        constexpr int kHalf = 8 / int(sizeof(Unit));
        const int back = count - kHalf; // where the second half starts
        const __m128i block = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(units)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units + back)));
        if (target)
        {
            uint8_t bytes[16];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), BlockBytes<Unit>(block));
            std::memcpy(target, bytes, kHalf);
            std::memcpy(target + back, bytes + kHalf, kHalf);
        }
        const unsigned stops = StopBits<kPiece, Unit>(block, sizeof(Unit) == 2 ? escapedUnits_ : escapedBytes_);
        if (stops == 0)
            return count;
        const int lane = std::countr_zero(stops);
        return lane < kHalf ? lane : back + lane - kHalf;
    }

    __m128i escapedUnits_[kMaxEscapes] = {};
    __m128i escapedBytes_[kMaxEscapes] = {};
#endif
    int escapeCount_ = 0;
};
