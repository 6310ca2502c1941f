// The XML loader's fast path: markup read straight from the bytes of plain
// ASCII lines, building the tree through the same callbacks and helpers as
// the general parser. It takes only the common forms (elements, double-quoted
// attributes on one line, text, the XML declaration naming UTF-8) and refuses
// everything else, and every error, before the tree is used: the general
// parser then reads the same bytes again from the start.
#include <bit>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/core/PlainASCII.h"
#include "framework/core/YEncoding.h"
#include "framework/core/YEntity.h"
#include "framework/core/YException.h"
#include "framework/core/YMemory.h"
#include "framework/platform/MarkupNameCache.h"
#include "framework/platform/XMLEntitySet.h"
#include "framework/platform/XMLLineCapture.h"
#include "framework/platform/XMLRepeatedTexts.h"
#include "framework/platform/YXMLParser.h"

namespace
{
constexpr bool IsSpace(char c) noexcept
{
    return uint8_t(c) <= 32;
}

#if defined(__SSE2__)
// The bytes of a block that are spaces (IsSpace), one bit each.
uint32_t SpaceBits(__m128i block) noexcept
{
    return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(32)), block)));
}
#endif

constexpr bool IsDelimiter(char c) noexcept
{
    return c == '<' || c == '>' || c == '"' || c == '/' || c == '!' || c == '=';
}

// The index of the first byte from..end-1 that is one of the stops, or end;
// sixteen bytes at a time where it can (the runs between markup are short,
// so a library call would cost more than the search).
template <char... kStops>
int32_t FindStop(const char* bytes, int32_t from, int32_t end) noexcept
{
    int32_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= end; i += 16)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_set1_epi8(kStops)))), ...);
        if (const auto mask = uint32_t(_mm_movemask_epi8(hits)))
            return i + std::countr_zero(mask);
    }
#endif
    for (; i < end; ++i)
        if (((bytes[i] == kStops) || ...))
            return i;
    return end;
}

// Gives back a node that nothing was made in.
struct NodeRelease
{
    void operator()(void* node) const noexcept { YLibraryInternals::ReleaseXMLNode(node); }
};

// The end of the run of name characters from..end-1 (up to a space or a
// delimiter); sixteen bytes at a time, the last block read past the end (the
// capture may be, see XMLLineCapture::kReadablePadding), so that a name costs
// one step and no loop.
[[gnu::always_inline]] inline int32_t NameEnd(const char* bytes, int32_t from, int32_t end) noexcept
{
#if defined(__SSE2__)
    static_assert(XMLLineCapture::kReadablePadding >= 16);
    for (int32_t i = from; i < end; i += 16)
    {
        // Spaces, '!' and '"' are the bytes up to '"'; '<', '=' and '>' the
        // three from '<' on; '/' alone.
        static_assert('!' == ' ' + 1 && '"' == ' ' + 2 && '=' == '<' + 1 && '>' == '<' + 2);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8('"')), v);
        const __m128i fromLess = _mm_sub_epi8(v, _mm_set1_epi8('<'));
        const __m128i angles = _mm_cmpeq_epi8(_mm_min_epu8(fromLess, _mm_set1_epi8(2)), fromLess);
        const __m128i stops = _mm_or_si128(_mm_or_si128(low, angles), _mm_cmpeq_epi8(v, _mm_set1_epi8('/')));
        if (const auto mask = uint32_t(_mm_movemask_epi8(stops)))
        {
            const int32_t stop = i + std::countr_zero(mask);
            return stop < end ? stop : end;
        }
    }
    return end;
#else
    int32_t i = from;
    while (i < end && !IsSpace(bytes[i]) && !IsDelimiter(bytes[i]))
        ++i;
    return i;
#endif
}

// The names of this thread's documents, kept from one parse to the next: a
// state loaded again (the host's usual traffic) finds every name it met
// before at once. Holding them costs nothing: most are borrowed kept names,
// the rest texts whose references are counted atomically. A parse does not
// start another on its thread, so one cache serves it.
MarkupNameCache& ThreadNameCache() noexcept
{
    thread_local MarkupNameCache names;
    return names;
}

// A name from the captured bytes, which may be read past its end.
// A name from the captured bytes, which may be read past its end.
[[gnu::always_inline]] inline YString Name(MarkupNameCache& names, const char* bytes, int32_t count)
{
    static_assert(XMLLineCapture::kReadablePadding >= 16);
#if defined(__SSE2__)
    return names.GetPadded(bytes, count);
#else
    return names.Get(bytes, count);
#endif
}

// True when the name is these bytes exactly (a kept name is borrowed bytes).
bool IsSpelt(const YString& name, const char* bytes, int32_t count) noexcept
{
    const char* spelt = name.BorrowedBytes();
    return spelt && name.Length() == count && std::memcmp(spelt, bytes, size_t(count)) == 0;
}

// Reads the captured lines; fetches the next one only when a byte past the
// fetched ones is needed, as the line reader does. Keeps where the fetched
// bytes lie and end, so that they stay in registers between fetches.
class ByteCursor
{
public:
    explicit ByteCursor(XMLLineCapture& input) noexcept
        : input_(input), bytes_(input.Bytes()), available_(input.Available())
    {
    }

    // True while a byte is left at the position.
    bool Ensure()
    {
        while (position_ >= available_)
            if (!FetchLine())
                return false;
        return true;
    }
    // Makes the next line available too (XMLLineCapture::FetchLine).
    bool FetchLine()
    {
        const bool fetched = input_.FetchLine();
        bytes_ = input_.Bytes();
        available_ = input_.Available();
        return fetched;
    }
    char Peek() const noexcept { return bytes_[position_]; }
    const char* At(int32_t index) const noexcept { return bytes_ + index; }
    int32_t Position() const noexcept { return position_; }
    int32_t LineEnd() const noexcept { return available_; }
    void Advance(int32_t count = 1) noexcept { position_ += count; }

    // Skips spaces (line ends included); false at the end of the input.
    // Mostly no space or one stands before the next name or delimiter.
    [[gnu::always_inline]] bool SkipSpaces()
    {
        if (position_ + 1 < available_)
        {
            if (!IsSpace(bytes_[position_]))
                return true;
            if (!IsSpace(bytes_[position_ + 1]))
            {
                ++position_;
                return true;
            }
        }
        return SkipSpacesSlowly();
    }

private:
    bool SkipSpacesSlowly()
    {
        for (;;)
        {
            if (!Ensure())
                return false;
            const char* bytes = bytes_;
            const int32_t end = available_;
            while (position_ < end && IsSpace(bytes[position_]))
                ++position_;
            if (position_ < end)
                return true;
        }
    }

public:
    // Consumes '=' and '"' when they follow at once, as they mostly do.
    bool TakeEqualsAndQuote() noexcept
    {
        static_assert(std::endian::native == std::endian::little && XMLLineCapture::kReadablePadding >= 2);
        uint16_t pair;
        std::memcpy(&pair, bytes_ + position_, sizeof pair);
        if (position_ + 2 > available_ || pair != uint16_t('=' | '"' << 8))
            return false;
        position_ += 2;
        return true;
    }

    // Skips spaces; consumes and returns a delimiter, otherwise 0.
    char NextDelimiter()
    {
        if (!SkipSpaces() || !IsDelimiter(Peek()))
            return 0;
        return bytes_[position_++];
    }

    // Skips spaces; consumes and returns a delimiter, or else sets the run of
    // name characters that follows (empty at the end of the input) and
    // returns 0.
    [[gnu::always_inline]] char DelimiterOrName(int32_t& start, int32_t& length)
    {
        length = 0;
        if (!SkipSpaces())
            return 0;
        const char* bytes = bytes_;
        if (IsDelimiter(bytes[position_]))
            return bytes[position_++];
        start = position_;
        position_ = NameEnd(bytes, position_, available_);
        length = position_ - start;
        return 0;
    }

    // Skips spaces; the run of name characters (ending inside its line), or
    // an empty run when a delimiter or the end comes first.
    [[gnu::always_inline]] int32_t NameRun(int32_t& start)
    {
        if (!SkipSpaces())
            return 0;
        const char* bytes = bytes_;
        const int32_t end = available_;
        start = position_;
        position_ = NameEnd(bytes, position_, end);
        return position_ - start;
    }

private:
    XMLLineCapture& input_;
    const char* bytes_;
    int32_t available_;
    int32_t position_ = 0;
};

constexpr char LowerASCII(char c) noexcept
{
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// The XML entity whose "&name;" starts at the '&' at index at, as
// YString::DecodeEntities finds it (names compare letter case ignored; the
// ';' is required), or null.
const YEntity* EntityAtSlowly(const char* bytes, int32_t count, int32_t at) noexcept
{
    const YEntity* entities = XMLEntityList();
    for (int e = 0; e < kXMLEntityCount; ++e)
    {
        const YEntity& entity = entities[e];
        const int nameLength = entity.name.Length();
        const int32_t terminator = at + 1 + nameLength;
        if (nameLength == 0 || terminator >= count || bytes[terminator] != ';')
            continue;
        int k = 0;
        while (k < nameLength && LowerASCII(bytes[at + 1 + k]) == LowerASCII(char(entity.name.CharAt(k))))
            ++k;
        if (k == nameLength)
            return &entity;
    }
    return nullptr;
}

// The entities' references as they are mostly written (the name in lower
// case and ';', up to eight bytes), as words to compare eight bytes with at
// once. Made once; any thread reads it.
struct EntityWords
{
    uint64_t words[kXMLEntityCount] = {};
    uint64_t masks[kXMLEntityCount] = {}; // 0: the entity is looked up slowly
    int lengths[kXMLEntityCount] = {};    // the name's
};

const EntityWords& XMLEntityWords() noexcept
{
    static const EntityWords table = []
    {
        EntityWords made;
        const YEntity* entities = XMLEntityList();
        for (int e = 0; e < kXMLEntityCount; ++e)
        {
            const YString& name = entities[e].name;
            const int length = name.Length();
            // Only a name that no other one equals, letter case ignored, can
            // be found by its own spelling whatever the order of the list.
            bool unique = length > 0 && length < 8;
            for (int k = 0; unique && k < length; ++k)
                unique =
                    name.CharAt(k) > 0 && name.CharAt(k) < 0x80 && LowerASCII(char(name.CharAt(k))) == name.CharAt(k);
            for (int other = 0; unique && other < kXMLEntityCount; ++other)
                unique = other == e || YString::Compare(entities[other].name, name) != 0;
            if (!unique)
                continue;
            uint8_t bytes[8] = {};
            for (int k = 0; k < length; ++k)
                bytes[k] = uint8_t(name.CharAt(k));
            bytes[length] = ';';
            std::memcpy(&made.words[e], bytes, sizeof bytes);
            made.masks[e] = length == 7 ? ~uint64_t(0) : (uint64_t(1) << (8 * (length + 1))) - 1;
            made.lengths[e] = length;
        }
        return made;
    }();
    return table;
}

// EntityAtSlowly, with the common spellings found by one comparison each;
// the eight bytes after the '&' may be read (the capture is padded).
const YEntity* EntityAt(const char* bytes, int32_t count, int32_t at) noexcept
{
    static_assert(std::endian::native == std::endian::little && XMLLineCapture::kReadablePadding >= 8);
    const EntityWords& table = XMLEntityWords();
    uint64_t word;
    std::memcpy(&word, bytes + at + 1, sizeof word);
    for (int e = 0; e < kXMLEntityCount; ++e)
        if (table.masks[e] != 0 && (word & table.masks[e]) == table.words[e] && at + 1 + table.lengths[e] < count)
            return XMLEntityList() + e;
    return EntityAtSlowly(bytes, count, at);
}

// Writes the units of the bytes with entities decoded as
// YString::DecodeEntities finds them and, when collapsing, each run of spaces
// as one space (entities decode to no space, so the order of the two does
// not matter); returns how many. Sixteen bytes at a time while they hold no
// '&' and no run of spaces: the bytes may be read sixteen past the count,
// and the units written fifteen past it.
int32_t DecodeInto(YChar* units, const char* bytes, int32_t count, bool collapseSpaces) noexcept
{
    int32_t written = 0;
    int32_t i = 0;
    uint32_t spaceBefore = 0; // the last byte taken was a space (collapsing only)
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i ampersand = _mm_set1_epi8('&');
#endif
    while (i < count)
    {
#if defined(__SSE2__)
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            auto stops = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, ampersand)));
            if (count - i < 16)
                stops |= ~0u << (count - i); // the bytes past the end stop the run
            uint32_t spaces = 0;
            if (collapseSpaces)
            {
                spaces = SpaceBits(v);
                const auto blanks = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))));
                stops |= (spaces ^ blanks) | (spaces & ((spaces << 1) | spaceBefore));
            }
            // The bytes before the first stop are taken as they stand (all
            // sixteen are widened; the ones from the stop on are written again).
            _mm_storeu_si128(reinterpret_cast<__m128i*>(units + written), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(units + written + 8), _mm_unpackhi_epi8(v, zero));
            const int taken = stops == 0 ? 16 : std::countr_zero(stops);
            if (taken > 0)
                spaceBefore = (spaces >> (taken - 1)) & 1;
            written += taken;
            i += taken;
            if (taken == 16 || i == count)
                continue;
        }
#endif
        const char byte = bytes[i];
        if (collapseSpaces && IsSpace(byte))
        {
            // The whole run (a line end and the next line's indent) at once.
            if (!spaceBefore)
                units[written++] = u' ';
            spaceBefore = 1;
            do
                ++i;
            while (i < count && IsSpace(bytes[i]));
            continue;
        }
        spaceBefore = 0;
        const YEntity* entity = byte == '&' ? EntityAt(bytes, count, i) : nullptr;
        if (entity)
        {
            units[written++] = entity->character;
            i += entity->name.Length() + 2;
        }
        else
            units[written++] = YChar(uint8_t(bytes[i++]));
    }
    return written;
}

// Values shorter than this are made as they come: looking for an earlier
// equal one would cost about as much.
constexpr int32_t kSharedPlainLength = 32;

// A text of the count bytes in the node pool, decoded unless plain (kind 0),
// as PoolText makes it.
YString NewText(YLibraryInternals::XMLNodeCarver& carver, const char* bytes, int32_t count, uint8_t kind)
{
    if (kind == 0)
        return carver.PaddedText(bytes, count);
    YString text = carver.TextBlock(count, 16);
    text.SetLengthAfterWrite(DecodeInto(text.MutableUnits(), bytes, count, (kind & 1) != 0));
    return text;
}

// A text of the bytes at offset of the capture (PoolText): an earlier one
// made from equal bytes, or a new one, decoded unless plain, and kept for the
// next equal bytes. Apart from the common case, so that making a short plain
// text stays a few steps.
[[gnu::noinline]] YString RepeatedOrNewText(YLibraryInternals::XMLNodeCarver& carver, XMLRepeatedTexts& repeated,
                                            const char* base, int32_t offset, int32_t count, bool collapseSpaces,
                                            bool entities)
{
    const auto kind = uint8_t(uint8_t(collapseSpaces) | uint8_t(entities) << 1);
    if (const YString* made = repeated.Find(base, offset, count, kind))
        return *made;
    YString text = NewText(carver, base + offset, count, kind);
    repeated.Keep(base, offset, count, kind, text);
    return text;
}

// The count ASCII bytes at offset of the capture whose bytes start at base as
// text in the node pool, decoded when they may hold entities (and for element
// text collapsed) by DecodeInto; an equal text made earlier is shared,
// unless a short value. An empty text owns a block, as the general parser's. The capture may be read
// past the bytes.
[[gnu::always_inline]] inline YString PoolText(YLibraryInternals::XMLNodeCarver& carver, XMLRepeatedTexts& repeated,
                                               const char* base, int32_t offset, int32_t count, bool collapseSpaces,
                                               bool entities)
{
    if (count == 0)
    {
        YString text;
        text.AppendWide(nullptr, 0);
        return text;
    }
    static_assert(XMLLineCapture::kReadablePadding >= 16);
    if (!collapseSpaces && count < kSharedPlainLength)
        return NewText(carver, base + offset, count, uint8_t(uint8_t(entities) << 1));
    return RepeatedOrNewText(carver, repeated, base, offset, count, collapseSpaces, entities);
}
// An attribute in the node pool with the value of the count bytes at offset
// of the capture (PoolText); a short plain value is carved with it in one
// step. The value is made in its attribute, not moved there; the node goes
// back when making it fails.
[[gnu::always_inline]] inline YAttribute* MakeAttribute(YLibraryInternals::XMLNodeCarver& carver,
                                                        XMLRepeatedTexts& repeated, YString&& name, const char* base,
                                                        int32_t offset, int32_t count, bool entities)
{
#if defined(__SSE2__)
    void* block;
    if (!entities && count > 0 && count < kSharedPlainLength)
        if (void* node = carver.AllocateWithTextBlock(sizeof(YAttribute), count, block))
            return ::new (node) YAttribute{std::move(name), carver.PaddedTextIn(block, base + offset, count)};
#endif
    std::unique_ptr<void, NodeRelease> node(carver.Allocate(sizeof(YAttribute)));
    auto* attribute = ::new (node.get())
        YAttribute{std::move(name), PoolText(carver, repeated, base, offset, count, false, entities)};
    node.release();
    return attribute;
}

// The words up to '<' (consumed), as the general parser collapses them: one
// space for each run of spaces between them and around them, nothing when
// there is no word. False at the end of the input.
bool CollapseWords(ByteCursor& cursor, YString& words)
{
    bool space = false;
    bool anyWord = false;
    words.ClearKeepingBlock();
    for (;;)
    {
        if (!cursor.Ensure())
            return false;
        const char* bytes = cursor.At(0);
        int32_t i = cursor.Position();
        const int32_t end = cursor.LineEnd();
        while (i < end && bytes[i] != '<')
        {
            if (IsSpace(bytes[i]))
            {
                space = true;
                ++i;
                continue;
            }
            const int32_t wordStart = i;
            while (i < end && !IsSpace(bytes[i]) && bytes[i] != '<')
                ++i;
            if (space)
                words.AppendChar(u' ');
            space = false;
            anyWord = true;
            const int length = words.Length();
            words.Reserve(length + (i - wordStart) + 1);
            WidenASCII(reinterpret_cast<const uint8_t*>(bytes + wordStart), i - wordStart,
                       words.MutableUnits() + length);
            words.SetLengthAfterWrite(length + (i - wordStart));
        }
        cursor.Advance(i - cursor.Position());
        if (i < end)
        {
            cursor.Advance();
            break;
        }
    }
    if (anyWord && space)
        words.AppendChar(u' ');
    return true;
}

enum class PlainText
{
    Spaces, // only spaces up to '<' (consumed)
    Words,  // words up to '<' (consumed), collapsed, trimmed and decoded
    Other   // nothing consumed: '<' is not in the bytes at hand
};

// The common case of the text before a tag: it lies in the bytes at hand and
// is made in the node pool at once. The general parser's text callback trims
// it the same way.
PlainText TakePlainText(ByteCursor& cursor, YLibraryInternals::XMLNodeCarver& carver, XMLRepeatedTexts& repeated,
                        YString& text)
{
    if (!cursor.Ensure())
        return PlainText::Other;
    const char* bytes = cursor.At(0);
    const int32_t start = cursor.Position();
#if defined(__SSE2__)
    {
        // Mostly only a line end and tabs lie before the next tag: one block
        // step (the capture may be read past what is available).
        static_assert(XMLLineCapture::kReadablePadding >= 16);
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + start));
        const auto tags = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('<'))));
        const auto spaces = SpaceBits(v);
        const int tag = std::countr_zero(tags | 0x10000u);
        if (tag < 16 && start + tag < cursor.LineEnd() && (~spaces & ((1u << tag) - 1)) == 0)
        {
            cursor.Advance(tag + 1);
            return PlainText::Spaces;
        }
    }
#endif
    // A text that goes on past the lines at hand is taken whole once the
    // lines up to its tag are fetched: the fetched bytes stay in one block.
    int32_t tag = start;
    for (;;)
    {
        tag = FindStop<'<'>(cursor.At(0), tag, cursor.LineEnd());
        if (tag < cursor.LineEnd())
            break;
        if (!cursor.FetchLine())
            return PlainText::Other;
    }
    bytes = cursor.At(0);
    int32_t first = start;
    int32_t last = tag;
    while (first < last && IsSpace(bytes[first]))
        ++first;
    while (last > first && IsSpace(bytes[last - 1]))
        --last;
    cursor.Advance(tag + 1 - start);
    if (first == last)
        return PlainText::Spaces;
    text = PoolText(carver, repeated, bytes, first, last - first, true, true);
    return PlainText::Words;
}
} // namespace

namespace YLibraryInternals
{
// Refusing is returning false; the general parser reads everything again.
bool YXMLParser::ParseBytes(XMLLineCapture& input)
{
    ByteCursor cursor(input);
    XMLNodeCarver carver;
    carver_ = &carver;
    XMLCarvedBlocksScope carvedBlocks(carver);
    MarkupNameCache& names = ThreadNameCache();
    XMLRepeatedTexts repeated;
    YAttributeList attributes;
    YString words;
    YString text; // empty again once handed on
    // Counted here, where it stays in a register; the parser learns of the
    // count when it passes the limit (the only time it is asked).
    int32_t nodesLeft = NodesLeft();
    const auto countNode = [&]
    {
        if (--nodesLeft < 0)
            CountNodes(NodesLeft() + 1);
    };
    for (;;)
    {
        // The text up to '<'.
        switch (TakePlainText(cursor, carver, repeated, text))
        {
        case PlainText::Spaces:
            break; // text without words: nothing to add
        case PlainText::Words:
            AddText(std::move(text));
            break;
        case PlainText::Other:
            if (!CollapseWords(cursor, words))
                return false;
            if (!words.IsEmpty())
                OnText(DecodeMarkupEntities(words));
            break;
        }
        // A delimiter, or else the name of a start tag.
        int32_t start = 0;
        int32_t length = 0;
        switch (cursor.DelimiterOrName(start, length))
        {
        case '/':
        {
            length = cursor.NameRun(start);
            if (length == 0 || cursor.NextDelimiter() != '>')
                return false;
            // Mostly the open element's name spelt as it was opened: that
            // name itself is passed, not a copy, so that it is not compared.
            const bool same = current_ && IsSpelt(current_->name_, cursor.At(start), length);
            if (same ? OnElement(current_->name_, attributes, true)
                     : OnElement(Name(names, cursor.At(start), length), attributes, true))
                return true;
            break;
        }
        case 0:
        {
            if (length == 0)
                return false;
            const YString name = Name(names, cursor.At(start), length);
            countNode();
            const bool instruction = *cursor.At(start) == '?';
            char end = 0;
            bool instructionEnded = false;
            // Attributes whose first letters rise need no sorting (the
            // writer puts them so): the order markup names compare in.
            bool rising = true;
            char previousFirst = 0;
            for (;;)
            {
                end = cursor.DelimiterOrName(start, length);
                if (end != 0)
                    break;
                if (length == 0)
                    return false;
                if (length == 1 && *cursor.At(start) == '?')
                {
                    if (!instruction || cursor.NextDelimiter() != '>')
                        return false;
                    instructionEnded = true;
                    break;
                }
                // A name starts with neither a zero nor a space: the first
                // one rises above the 0 before it.
                const char first = LowerASCII(*cursor.At(start));
                rising &= previousFirst < first;
                previousFirst = first;
                YString attributeName = Name(names, cursor.At(start), length);
                if (!cursor.TakeEqualsAndQuote() && (cursor.NextDelimiter() != '=' || cursor.NextDelimiter() != '"'))
                    return false;
                // A value on the rest of its line.
                const int32_t valueStart = cursor.Position();
                const char* bytes = cursor.At(0);
                int32_t i = valueStart;
                const int32_t lineEnd = cursor.LineEnd();
                i = FindStop<'"', '\n', '&'>(bytes, i, lineEnd);
                const bool entities = i < lineEnd && bytes[i] == '&';
                if (entities)
                    i = FindStop<'"', '\n'>(bytes, i, lineEnd);
                if (i >= lineEnd || bytes[i] != '"')
                    return false;
                cursor.Advance(i + 1 - valueStart);
                attributes.Add(std::unique_ptr<YAttribute>(MakeAttribute(carver, repeated, std::move(attributeName),
                                                                         bytes, valueStart, i - valueStart, entities)));
                countNode();
            }
            const bool distinct = rising || SortMarkupAttributes(attributes);
            if (instruction)
            {
                if (!instructionEnded)
                    return false;
                if (const YAttribute* encoding = FindEncodingAttribute(attributes))
                    if (!dynamic_cast<const YEncoding::UTF8Codec*>(&FindCodecByName(encoding->value)))
                        return false; // another codec reads the lines from here on
                attributes.Clear();
                break;
            }
            if (end == '/')
            {
                if (cursor.NextDelimiter() != '>')
                    return false;
                if (current_)
                    AddEmptyElement(name, attributes, distinct);
                else
                {
                    attributesDistinct_ = distinct;
                    OnElement(name, attributes, false);
                    // Closed by the name it was just opened with.
                    if (OnElement(current_->name_, attributes, true))
                        return true;
                }
            }
            else if (end == '>')
            {
                attributesDistinct_ = distinct;
                OnElement(name, attributes, false);
            }
            else
                return false;
            if (!attributes.IsEmpty())
                attributes.Clear();
            break;
        }
        default: // '!' and stray delimiters
            return false;
        }
    }
}
} // namespace YLibraryInternals
