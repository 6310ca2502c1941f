/*
 * Builds, compares and rewrites parameter names whose parts are joined by " - ". JoinWithDash and
 * IsJoinedWithDash both skip an empty part together with its dash, so the second is true just when
 * the text equals what the first would build, without building it. The two must change together.
 * The comparison works directly on texts held as 16-bit units and goes character by character for
 * others. YNameParts collects parts as pointers, to its own strings or to the caller's.
 */
#include "plugin/core/ParameterNaming.h"

#include <bit>
#include <cstring>
#include <new>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
bool IsBlankOrControl(YChar c) noexcept
{
    return c < 33;
}

bool IsUpperASCII(YChar c) noexcept
{
    return c >= u'A' && c <= u'Z';
}

// The last position at or before last whose character is an upper-case
// letter after a blank; 0 when there is none.
int WordStartBefore(const YString& text, int last)
{
    // Position 0 has no character before it and is not tested; the fallback names it anyway. A
    // negative last also gives 0.
    for (int k = last; k >= 1; --k)
        if (IsUpperASCII(text.CharAt(k)) && IsBlankOrControl(text.CharAt(k - 1)))
            return k;
    return 0;
}

// Whether units begins with the part's text (the caller checked the length).
bool StartsWith(const YChar* units, const YString& part) noexcept
{
    const int length = part.Length();
    if (const YChar* own = part.OwnedUnits())
        return std::memcmp(units, own, sizeof(YChar) * size_t(length)) == 0;
    // Borrowed bytes widen as signed 8-bit values; eight at a time with SSE2,
    // else four at a time, without a branch for each.
    const signed char* bytes = reinterpret_cast<const signed char*>(part.BorrowedBytes());
    int k = 0;
#if defined(__SSE2__)
    for (; k + 8 <= length; k += 8)
    {
        const __m128i narrow = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + k));
        // The comparison yields 0xFF for each negative byte, and interleaving it as the high half
        // extends the sign: 0xE9 becomes 0xFFE9.
        const __m128i wide = _mm_unpacklo_epi8(narrow, _mm_cmpgt_epi8(_mm_setzero_si128(), narrow));
        const __m128i own = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + k));
        // Eight equal 16-bit units set all 16 mask bits.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, own)) != 0xFFFF)
            return false;
    }
#endif
    // Takes what the wider loop left: with SSE2, a length of 14 goes as 8, 4 and 2.
    for (; k + 4 <= length; k += 4)
    {
        const int differences = (units[k] ^ YChar(int16_t(bytes[k]))) | (units[k + 1] ^ YChar(int16_t(bytes[k + 1]))) |
                                (units[k + 2] ^ YChar(int16_t(bytes[k + 2]))) |
                                (units[k + 3] ^ YChar(int16_t(bytes[k + 3])));
        if (differences != 0)
            return false;
    }
    for (; k < length; ++k)
        if (units[k] != YChar(int16_t(bytes[k])))
            return false;
    return true;
}

// IsJoinedWithDash over a text that is no block of units, character by character.
bool IsJoinedByCharacters(const YString& text, std::span<const YString* const> parts) noexcept
{
    int at = 0;
    auto follows = [&](const YString& part)
    {
        const int length = part.Length();
        // Checked first, so that no character past the end is read; the position moves on only
        // after a full match.
        if (length > text.Length() - at)
            return false;
        for (int k = 0; k < length; ++k)
            if (text.CharAt(at + k) != part.CharAt(k))
                return false;
        at += length;
        return true;
    };
    static const YString kDash(" - ");
    bool first = true;
    for (const YString* part : parts)
    {
        if (part->IsEmpty())
            continue;
        if (!first && !follows(kDash))
            return false;
        if (!follows(*part))
            return false;
        first = false;
    }
    // Text left over is a mismatch: "A - B - C" against A and B stops at 5 of 9.
    return at == text.Length();
}
} // namespace

YString JoinWithDash(std::initializer_list<const YString*> parts)
{
    return JoinWithDash(std::span<const YString* const>(parts.begin(), parts.size()));
}

YString JoinWithDash(std::span<const YString* const> parts)
{
    // One block sized for the whole result: identifiers are built for every
    // parameter of every instance.
    constexpr int kDashLength = 3;
    int length = 0;
    int present = 0;
    const YString* only = nullptr;
    for (const YString* part : parts)
        if (!part->IsEmpty())
        {
            length += part->Length();
            ++present;
            only = part;
        }
    // A single part needs no dash, so it is returned as it is, and no parts give an empty text.
    if (present <= 1)
        return only ? *only : YString();
    YString joined;
    // For "Shape" and "Mix" this reserves 8 + 3 + 1 = 12.
    joined.Reserve(length + (present - 1) * kDashLength + 1);
    bool first = true;
    for (const YString* part : parts)
        if (!part->IsEmpty())
        {
            if (!first)
                joined.AppendText(" - ");
            joined.Append(*part);
            first = false;
        }
    return joined;
}

YString JoinWithDash(const YString& a, const YString& b)
{
    return JoinWithDash({&a, &b});
}

bool IsJoinedWithDash(const YString& text, std::initializer_list<const YString*> parts) noexcept
{
    return IsJoinedWithDash(text, std::span<const YString* const>(parts.begin(), parts.size()));
}

bool IsJoinedWithDash(const YString& text, std::span<const YString* const> parts) noexcept
{
    const YChar* units = text.OwnedUnits();
    if (!units)
        return IsJoinedByCharacters(text, parts);
    // Compared in place, part after part: this runs for every parameter of
    // every new instance.
    const YChar* const end = units + text.Length();
    bool first = true;
    for (const YString* part : parts)
    {
        const int length = part->Length();
        if (length == 0)
            continue;
        if (!first)
        {
            if (end - units < 3 || units[0] != u' ' || units[1] != u'-' || units[2] != u' ')
                return false;
            units += 3;
        }
        // StartsWith does not check the length itself, so this test must come before it.
        if (end - units < length || !StartsWith(units, *part))
            return false;
        units += length;
        first = false;
    }
    return units == end;
}

YNameParts::~YNameParts()
{
    // Each set bit marks a slot whose string was constructed, and each round clears the lowest:
    // 1011 in binary destroys slots 0, 1 and 3.
    for (uint32_t made = madeSlots_; made != 0; made &= made - 1)
        slots_[size_t(std::countr_zero(made))].text.~YString();
}

const YString* YNameParts::Keep(int slot, YString text)
{
    YString& kept = slots_[size_t(slot)].text;
    if (madeSlots_ & (1u << slot))
        kept = std::move(text);
    else
    {
        // The first use constructs the string in place, since there is none yet to assign to. The
        // bit is set only afterwards, so the destructor skips a slot whose construction threw.
        new (&kept) YString(std::move(text));
        madeSlots_ |= 1u << slot;
    }
    return &kept;
}

void YNameParts::Add(YString part)
{
    // Once full, further parts are joined onto the last one, so the joined name reads the same as
    // with separate parts.
    if (count_ == kCapacity)
    {
        const int last = count_ - 1;
        // The joined text is complete before Keep replaces the slot, so the last pointer may refer
        // to that very slot or to a string of the caller.
        pointers_[size_t(last)] = Keep(last, JoinWithDash(*pointers_[size_t(last)], part));
        return;
    }
    pointers_[size_t(count_)] = Keep(count_, std::move(part));
    ++count_;
}

void YNameParts::AddKept(const YString& part)
{
    if (count_ == kCapacity)
    {
        Add(part);
        return;
    }
    // Only the address is kept: the caller's string must outlive the use of these parts.
    pointers_[size_t(count_)] = &part;
    ++count_;
}

YString NormalizeParameterIdentifier(const YString& identifier)
{
    YString normalized = identifier;
    // Must run before the dashes go, or its pattern would no longer be found: "Osc - Shape - Shape
    // - Mix" becomes "Osc Shape - Mix", then "Osc Shape Mix".
    normalized.Replace("- Shape - Shape", "Shape");
    normalized.Replace(" - ", " ");
    return normalized;
}

void RewriteParenthesizedName(YString& text)
{
    // Each round removes one closing parenthesis, so the loop ends.
    for (;;)
    {
        const int open = text.FindChar(u'(');
        if (open < 0)
            return;
        const int close = text.FindChar(u')', open + 1);
        if (close < 0)
            return;
        // The bracketed words move in front of the last capitalised word before them: in "Main
        // Level (Left)" that is position 5, giving "Main Left Level". "Level (Left)" has no such
        // word after a blank, so position 0 gives "Left Level".
        const int insertAt = WordStartBefore(text, open - 1);
        YString inner = text.SubString(open + 1, close - open - 1);
        inner.AppendChar(u' ');
        // The blank before the parenthesis goes with it.
        const int start = open > 0 ? open - 1 : 0;
        // The insertion point is never behind start, so deleting first does not shift it.
        text.Delete(start, close - start + 1);
        text.Insert(insertAt <= text.Length() ? insertAt : text.Length(), inner);
    }
}
