#pragma once

#include <cstdint>
#include <utility>

#include "framework/core/PlainASCII.h"
#include "framework/core/YString.h"

// The names met during one parse, so that an element or attribute name that
// comes again shares the text read the first time instead of allocating its
// own (texts are copy-on-write, so sharing is invisible). Two names per hash
// value; a third replaces the one added earlier. One thread at a time.
class MarkupNameCache
{
public:
    // The text of these units (or of these ASCII bytes): a shared copy of an
    // equal cached name, or a new one.
    template <class Unit>
    YString Get(const Unit* units, int count)
    {
        if (count > kMaxLength)
            return Make(units, count);
        YString* set = slots_ + 2 * Hash(units, count);
        if (Holds(set[0], units, count))
            return set[0];
        if (Holds(set[1], units, count))
            return set[1];
        return Add(set, units, count);
    }

private:
    static constexpr int kSetBits = 6;
    static constexpr int kSetCount = 1 << kSetBits; // of two names each, one per hash value
    static constexpr int kMaxLength = 64;

    // A new name goes first in its set; the set's second name is dropped.
    template <class Unit>
    [[gnu::noinline]] static YString Add(YString* set, const Unit* units, int count)
    {
        set[1] = std::move(set[0]);
        set[0] = Make(units, count);
        return set[0];
    }

    static YString Make(const YChar* units, int count) { return YString::FromWide(units, count); }
    static YString Make(const char* bytes, int count)
    {
        YString text;
        text.Reserve(count + 1);
        WidenASCII(reinterpret_cast<const uint8_t*>(bytes), count, text.MutableUnits());
        text.SetLengthAfterWrite(count);
        return text;
    }
    static YChar UnitOf(YChar unit) noexcept { return unit; }
    static YChar UnitOf(char byte) noexcept { return YChar(uint8_t(byte)); }

    template <class Unit>
    static bool Holds(const YString& slot, const Unit* units, int count) noexcept
    {
        if (slot.Length() != count || slot.IsBorrowed())
            return false;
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
};
