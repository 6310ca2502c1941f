#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/core/PlainASCII.h"
#include "framework/core/YString.h"
#include "framework/platform/XMLNameTable.h"

// The names met while parsing, so that an element or attribute name that
// comes again shares the text read the first time instead of allocating its
// own (texts are copy-on-write, so sharing is invisible). Names of ASCII
// bytes are the kept names of XMLNameTable while it has room: borrowed texts,
// which copies share without a reference count. Two names per hash value; a
// third replaces the one added earlier. One thread at a time.
class MarkupNameCache
{
public:
    MarkupNameCache() noexcept
    {
#if defined(__SSE2__)
        for (int8_t& length : keyLengths_)
            length = -1;
#endif
    }

    // The text of these units (or of these ASCII bytes): a shared copy of an
    // equal cached name, or a new one.
    template <class Unit>
    YString Get(const Unit* units, int count)
    {
        if (count > kMaxLength)
            return Make(units, count);
        const uint32_t set = Hash(units, count);
        YString* slots = slots_ + 2 * set;
        if (Holds(slots[0], units, count))
            return slots[0];
        if (Holds(slots[1], units, count))
            return slots[1];
        return Add(set, units, count);
    }

#if defined(__SSE2__)
    // The same for ASCII bytes of which the sixteen from the first on may be
    // read (those past the name are ignored): a short name is found with one
    // comparison of its bytes, without a loop.
    [[gnu::always_inline]] YString GetPadded(const char* bytes, int count)
    {
        if (count > kKeyLength)
            return Get(bytes, count);
        const __m128i key = KeyOf(bytes, count);
        const uint32_t set = KeyHash(key);
        const int first = 2 * int(set);
        if (HoldsKey(first, key, count))
            return slots_[first];
        if (HoldsKey(first + 1, key, count))
            return slots_[first + 1];
        return Add(set, bytes, count);
    }
#endif

private:
    static constexpr int kSetBits = 6;
    static constexpr int kSetCount = 1 << kSetBits; // of two names each, one per hash value
    static constexpr int kMaxLength = 64;

    static constexpr int kKeyLength = 16; // names up to this long have their bytes as a key

    // A new name goes first in its set; the set's second name is dropped.
    template <class Unit>
    [[gnu::noinline]] YString Add(uint32_t set, const Unit* units, int count)
    {
        const int first = 2 * int(set);
        slots_[first + 1] = std::move(slots_[first]);
#if defined(__SSE2__)
        keys_[first + 1] = keys_[first];
        keyLengths_[first + 1] = keyLengths_[first];
        keyLengths_[first] = -1;
        // Only names of ASCII units have a key (a byte key equals no other).
        uint8_t bytes[kKeyLength] = {};
        bool ascii = count <= kKeyLength;
        for (int i = 0; ascii && i < count; ++i)
        {
            ascii = UnitOf(units[i]) < 0x80;
            bytes[i] = uint8_t(UnitOf(units[i]));
        }
        if (ascii)
        {
            const __m128i key = KeyOf(reinterpret_cast<const char*>(bytes), count);
            slots_[first] = MakeWithKey(key, units, count);
            keys_[first] = key;
            keyLengths_[first] = int8_t(count);
            return slots_[first];
        }
#endif
        slots_[first] = Make(units, count);
        return slots_[first];
    }

#if defined(__SSE2__)
    // 0..kSetCount - 1 from both halves of a key: two independent products
    // instead of a chain over the units. Only GetPadded places names by it.
    static uint32_t KeyHash(__m128i key) noexcept
    {
        const auto low = uint64_t(_mm_cvtsi128_si64(key));
        const auto high = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(key, key)));
        const uint64_t hash = low * 0x9E3779B97F4A7C15u ^ high * 0xC2B2AE3D27D4EB4Fu;
        return uint32_t(hash >> (64 - kSetBits));
    }
    bool HoldsKey(int slot, __m128i key, int count) const noexcept
    {
        return keyLengths_[slot] == count &&
               _mm_movemask_epi8(_mm_cmpeq_epi8(key, _mm_load_si128(&keys_[slot]))) == 0xFFFF;
    }
    // The first count of sixteen bytes, the rest zero.
    static __m128i KeyOf(const char* bytes, int count) noexcept
    {
        const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i inside = _mm_cmplt_epi8(index, _mm_set1_epi8(char(count)));
        return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), inside);
    }
#endif

    static YString Make(const YChar* units, int count)
    {
        return YString::FromWide(units, count);
    }
    static YString Make(const char* bytes, int count)
    {
#if defined(__SSE2__)
        if (const char* kept = YLibraryInternals::KeptXMLNameOfLongName(bytes, count))
#else
        if (const char* kept = YLibraryInternals::KeptXMLName(bytes, count))
#endif
            return YString::BorrowTextUnchecked(kept);
        YString text;
        text.Reserve(count + 1);
        WidenASCII(reinterpret_cast<const uint8_t*>(bytes), count, text.MutableUnits());
        text.SetLengthAfterWrite(count);
        return text;
    }
#if defined(__SSE2__)
    static YString MakeWithKey(__m128i, const YChar* units, int count)
    {
        return Make(units, count);
    }
    static YString MakeWithKey(__m128i key, const char* bytes, int count)
    {
        if (const char* kept = YLibraryInternals::KeptXMLNameOfKey(key, bytes, count))
            return YString::BorrowTextUnchecked(kept);
        return Make(bytes, count);
    }
#endif
    static YChar UnitOf(YChar unit) noexcept
    {
        return unit;
    }
    static YChar UnitOf(char byte) noexcept
    {
        return YChar(uint8_t(byte));
    }

    template <class Unit>
    static bool Holds(const YString& slot, const Unit* units, int count) noexcept
    {
        if (slot.Length() != count)
            return false;
        if (const char* kept = slot.BorrowedBytes())
        {
            if constexpr (std::is_same_v<Unit, char>)
                return std::memcmp(kept, units, size_t(count)) == 0; // the long names' usual case
            for (int i = 0; i < count; ++i)
                if (UnitOf(kept[i]) != UnitOf(units[i]))
                    return false;
            return true;
        }
        const YChar* held = slot.OwnedUnits();
        for (int i = 0; i < count; ++i)
            if (held[i] != UnitOf(units[i]))
                return false;
        return true;
    }

    // 0..kSetCount - 1 from the length and three units, so that hashing
    // costs the same for every name; names that collide only cost an
    // allocation.
    template <class Unit>
    static uint32_t Hash(const Unit* units, int count) noexcept
    {
        if (count == 0)
            return 0;
        const uint32_t hash = (uint32_t(count) * 0x9E3779B1u) ^ (UnitOf(units[0]) * 0x85EBCA77u) ^
                              (UnitOf(units[count / 2]) * 0xC2B2AE3Du) ^ (UnitOf(units[count - 1]) * 0x27D4EB2Fu);
        return hash >> (32 - kSetBits); // the best mixed bits of the products
    }

    YString slots_[2 * kSetCount];
#if defined(__SSE2__)
    __m128i keys_[2 * kSetCount] = {};
    int8_t keyLengths_[2 * kSetCount] = {}; // -1: the slot's name has no key
#endif
};
