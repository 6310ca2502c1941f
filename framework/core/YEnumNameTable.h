#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/core/YString.h"

// Turns an enumeration's identifier names back into values: a hash table with
// one slot per name whose hash reads only a leading part of the text, that part
// chosen when the table is built so that chains stay short. Lookups ignore
// letter case and accents and compare whole texts.
//
// Built once, in the constructor; a built table is read-only and may be
// searched from any thread.
class YEnumNameTable
{
public:
    static constexpr int32_t kNotFound = -1;

    // names[i] is the identifier of value i; the names must outlive the table.
    YEnumNameTable(const char* const* names, int32_t count);
    template <std::size_t N>
    explicit YEnumNameTable(const char* const (&names)[N]) : YEnumNameTable(names, int32_t(N))
    {
    }

    int32_t GetCount() const noexcept { return int32_t(texts_.size()); }
    // The identifier of a value; null outside 0..count-1.
    const char* GetName(int32_t index) const noexcept;
    int32_t GetPrefixLength() const noexcept { return prefixLength_; }
    // The number of names in the longest chain.
    int32_t GetLongestChain() const noexcept;

    // The value whose name equals the text; kNotFound for an empty text or no match.
    int32_t Find(const YString& text) const noexcept;
    // The value named by the text, or the fallback for an empty or unknown text.
    int32_t Parse(const YString& text, int32_t fallback = 0) const noexcept;
    // The same for an enumeration whose values are the table's indices.
    template <class Enum>
    Enum ParseAs(const YString& text, Enum fallback) const noexcept
    {
        return Enum(Parse(text, int32_t(fallback)));
    }
    // The value named by the text, or emptyDefault for an empty text; an unknown
    // text throws "Invalid <enumerationName> identifier to parse (<text>).".
    int32_t ParseOrThrow(const YString& text, int32_t emptyDefault, const char* enumerationName) const;
    template <class Enum>
    Enum ParseOrThrowAs(const YString& text, Enum emptyDefault, const char* enumerationName) const
    {
        return Enum(ParseOrThrow(text, int32_t(emptyDefault), enumerationName));
    }

    // The hash over at most prefixLength leading characters, ASCII case folded.
    static uint32_t HashName(const YString& text, int32_t prefixLength) noexcept;

private:
    int32_t BucketOf(const YString& text) const noexcept;
    int32_t ChoosePrefixLength() const;
    void PlaceNames();

    const char* const* names_;
    std::vector<YString> texts_; // the names, borrowed
    std::vector<int32_t> slot_;
    std::vector<int32_t> next_; // count ends a chain
    int32_t prefixLength_ = 1;
};

// The table of a name list declared as `inline constexpr const char* kNames[] =
// {...}`, built on first use under the thread-safe initialisation of statics.
// Adding an enumeration's table takes nothing but its name list.
template <const auto& kNames>
const YEnumNameTable& GetEnumNameTable()
{
    static const YEnumNameTable table(kNames);
    return table;
}
