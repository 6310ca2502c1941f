// Writing XML items as text.
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/core/PlainASCII.h"
#include "framework/core/YMessage.h"
#include "framework/platform/TextWriter.h"
#include "framework/platform/XMLEntitySet.h"
#include "framework/platform/XMLPlainRuns.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YMLInput.h"
#include "framework/platform/YXMLItem.h"

namespace
{
constexpr int kMaxIndentation = 32;
constexpr int kTextLineLength = 60;

template <class Out>
void TextLines(Out& out, const YString& escaped, int depth);

void CheckNamed(const YString& name)
{
    if (name.IsEmpty())
        YThrowMessage(YExceptionCode::General, "XML entity cannot have empty name.");
}

// "<name" and the attributes, in their (sorted) order, piece by piece.
template <class Out>
void PutStartTag(Out& out, const YXMLItem& item)
{
    out.PutLiteral("<");
    out.Put(item.GetName());
    for (const YAttribute* attribute : item.Attributes())
    {
        out.PutLiteral(" ");
        out.Put(attribute->name);
        out.PutLiteral("=\"");
        out.PutEscaped(attribute->value);
        out.PutLiteral("\"");
    }
}

// The tabs and "</name>", ending the line or not, piece by piece.
template <class Out>
void PutEndTag(Out& out, int tabs, const YString& name, bool lineEnd)
{
    out.Tabs(tabs);
    out.PutLiteral("</");
    out.Put(name);
    if (lineEnd)
        out.PutLiteral(">\n");
    else
        out.PutLiteral(">");
}

// Writes markup a line at a time through the writer's codec. Pieces of
// plain ASCII are gathered in a line of 8-bit characters, written as one
// borrowed text; any other piece goes to the codec by itself. Every text of
// the tree is bordered by ASCII markup, so the bytes are those of whole
// lines written at once.
class MarkupWriter
{
public:
    MarkupWriter(TextWriter& writer, const XMLEntitySet& entities) noexcept
        : codec_(*writer.codec), buffer_(writer.buffer), entities_(entities)
    {
    }
    MarkupWriter(const MarkupWriter&) = delete;
    MarkupWriter& operator=(const MarkupWriter&) = delete;

    void Put(const YString& text) { Put(text, 0, text.Length()); }

    // A literal of plain ASCII.
    template <size_t N>
    void PutLiteral(const char (&text)[N])
    {
        constexpr int kCount = int(N) - 1;
        if (kCount > kLineSize - used_)
            Flush();
        std::memcpy(line_ + used_, text, size_t(kCount));
        used_ += kCount;
    }

    // The characters start..start + count - 1 of the text.
    void Put(const YString& text, int start, int count)
    {
        if (count > kLineSize - used_)
            Flush();
        if (count <= kLineSize - used_ && CopyPlain(text, start, count))
            return;
        Flush();
        codec_.WriteText(buffer_, start == 0 && count == text.Length() ? text : text.SubString(start, count));
    }

    void Tabs(int count)
    {
        while (count > 0)
        {
            if (used_ == kLineSize)
                Flush();
            const int n = count < kLineSize - used_ ? count : kLineSize - used_;
            std::memset(line_ + used_, '\t', size_t(n));
            used_ += n;
            count -= n;
        }
    }

    void PutEscaped(const YString& text) { Put(EscapeWithEntities(entities_, text)); }

    void TabsAndStartTag(int tabs, const YXMLItem& item)
    {
        Tabs(tabs);
        StartTag(item);
    }

    void EndTag(int tabs, const YString& name, bool lineEnd) { PutEndTag(*this, tabs, name, lineEnd); }
    void PutTextLines(const YString& text, int depth) { TextLines(*this, EscapeWithEntities(entities_, text), depth); }

    // "<name" and the attributes, in their (sorted) order.
    void StartTag(const YXMLItem& item) { PutStartTag(*this, item); }

    // Writes the gathered line (at the points where a whole line was written).
    void Flush()
    {
        if (used_ == 0)
            return;
        line_[used_] = 0;
        used_ = 0;
        codec_.WriteText(buffer_, YString::BorrowTextUnchecked(line_));
    }

private:
    static constexpr int kLineSize = 256;

    // Appends the characters when all of them are 1..127; false otherwise.
    bool CopyPlain(const YString& text, int start, int count) noexcept
    {
        auto* target = reinterpret_cast<uint8_t*>(line_ + used_);
        const bool plain =
            text.IsBorrowed()
                ? CopyPlainASCII(reinterpret_cast<const uint8_t*>(text.BorrowedBytes()) + start, count, target)
                : NarrowPlainASCII(text.OwnedUnits() + start, count, target);
        if (plain)
            used_ += count;
        return plain;
    }

    const YEncoding::Codec& codec_;
    TextWriteBuffer& buffer_;
    const XMLEntitySet& entities_;
    char line_[kLineSize + 1];
    int used_ = 0;
};

// What each unit of 0..255 becomes in the escaped pieces of DirectMarkupWriter,
// made from an entity set's table.
struct XMLEscapeKinds
{
    static constexpr uint8_t kPlain = 0;       // 1..127 and not escaped: itself
    static constexpr uint8_t kShortEscape = 1; // a replacement of 1 to 8 plain characters
    static constexpr uint8_t kOther = 2;       // anything else: the piece goes the general way
    static constexpr int kShortReplacement = 8;

    explicit XMLEscapeKinds(const XMLEscapeTable& table)
    {
        for (int c = 0; c < 256; ++c)
        {
            if (table.escaped[c])
            {
                const YString& replacement = table.replacements[c];
                const int length = replacement.Length();
                // An escaped space is no place to cut a text line at.
                bool plain = c != ' ' && length >= 1 && length <= kShortReplacement;
                for (int i = 0; plain && i < length; ++i)
                    plain = replacement.CharAt(i) >= 1 && replacement.CharAt(i) < 0x80;
                for (int i = 0; plain && i < length; ++i)
                    plain = replacement.CharAt(i) != u' '; // spaces would move the text's cuts
                kinds[c] = plain ? kShortEscape : kOther;
                for (int i = 0; plain && i < length; ++i)
                    replacements[c][i] = char(replacement.CharAt(i));
                replacementLengths[c] = uint8_t(plain ? length : 0);
                if (plain && length > longestReplacement)
                    longestReplacement = length;
                if (!plain && c >= 1 && c < 0x80)
                    asciiEscapable = false;
            }
            else
                kinds[c] = c >= 1 && c < 0x80 ? kPlain : kOther;
        }
        // Pieces stop at every ASCII character that is not itself.
        for (int c = 1; c < 0x80; ++c)
            if (kinds[c] != kPlain)
                runs.AddEscape(uint8_t(c));
    }

    uint8_t kinds[256];
    char replacements[256][kShortReplacement] = {};
    uint8_t replacementLengths[256] = {};
    int longestReplacement = 1;
    bool asciiEscapable = true; // no ASCII character needs the general way
    XMLPlainRuns runs;
};

// The kinds for the set: the standard set's are made once and then only
// read (a copy of them costs less than making them).
XMLEscapeKinds KindsFor(const XMLEntitySet& entities)
{
    const XMLEntitySet& standard = StandardXMLEntities();
    if (&entities != &standard)
        return XMLEscapeKinds(*entities.table);
    static const XMLEscapeKinds kinds(*standard.table);
    return kinds;
}

// The same markup put straight into the buffer of a UTF-8 writer, for which
// ASCII is its own encoding: plain names and values, escaped on the way, go
// in as bytes without a temporary text or a codec call. A piece holding
// anything else goes to the codec whole, exactly as MarkupWriter hands it
// over, so the bytes are the same. The buffer is written out when a byte
// finds it full, as the codec does.
//
// A piece is written in one pass into room reserved for its longest form:
// the buffer's free bytes when they suffice, else a scratch area that is
// then put into the buffer as the codec would put it.
class DirectMarkupWriter
{
public:
    DirectMarkupWriter(TextWriter& writer, const XMLEntitySet& entities)
        : codec_(*writer.codec), buffer_(writer.buffer), entities_(entities), escape_(KindsFor(entities))
    {
    }
    DirectMarkupWriter(const DirectMarkupWriter&) = delete;
    DirectMarkupWriter& operator=(const DirectMarkupWriter&) = delete;

    void Put(const YString& text) { Put(text, 0, text.Length()); }

    template <size_t N>
    void PutLiteral(const char (&text)[N])
    {
        constexpr int32_t kCount = int32_t(N) - 1;
        if (kCount <= buffer_.Capacity() - buffer_.pending)
        {
            std::memcpy(Target(), text, size_t(kCount));
            buffer_.pending += kCount;
            return;
        }
        PutBytes(text, kCount);
    }

    // The tabs and the start tag: "<name" and the attributes, in their
    // (sorted) order, each piece at once when it is plain.
    void TabsAndStartTag(int tabs, const YXMLItem& item)
    {
        TabsAndOpenName(tabs, item.GetName());
        for (const YAttribute* attribute : item.Attributes())
            PutAttribute(*attribute);
    }

    // The tabs and "</name>", ending the line or not.
    void EndTag(int tabs, const YString& name, bool lineEnd)
    {
        if (uint8_t* const start = Reserve(int64_t(tabs) + name.Length() + 4))
        {
            uint8_t* target = PutTabs(start, tabs);
            *target++ = '<';
            *target++ = '/';
            if (CopyPlain(name, target))
            {
                *target++ = '>';
                if (lineEnd)
                    *target++ = '\n';
                Commit(start, target);
                return;
            }
        }
        PutEndTag(*this, tabs, name, lineEnd);
    }

    void Put(const YString& text, int start, int count)
    {
        const bool done = text.IsBorrowed() ? PutUnits<Piece::kCopied>(BytesOf(text) + start, count)
                                            : PutUnits<Piece::kCopied>(text.OwnedUnits() + start, count);
        if (!done)
            codec_.WriteText(buffer_, start == 0 && count == text.Length() ? text : text.SubString(start, count));
    }

    // The text with the set's entities, as Put(EscapeWithEntities(text)).
    void PutEscaped(const YString& text)
    {
        const bool done = text.IsBorrowed() ? PutUnits<Piece::kEscaped>(BytesOf(text), text.Length())
                                            : PutUnits<Piece::kEscaped>(text.OwnedUnits(), text.Length());
        if (!done)
            Put(EscapeWithEntities(entities_, text));
    }

    void Tabs(int count)
    {
        while (count > 0)
        {
            const int32_t n = Room(count);
            std::memset(Target(), '\t', size_t(n));
            buffer_.pending += n;
            count -= n;
        }
    }

    // Bytes reach the buffer as they come; nothing is gathered.
    void Flush() noexcept {}

    // TextLines(EscapeWithEntities(text)) without making the escaped text:
    // the cuts are found by counting escaped characters.
    void PutTextLines(const YString& text, int depth)
    {
        const bool done = text.IsBorrowed() ? PutTextLinesOf(BytesOf(text), text.Length(), depth)
                                            : PutTextLinesOf(text.OwnedUnits(), text.Length(), depth);
        if (!done)
            TextLines(*this, EscapeWithEntities(entities_, text), depth);
    }

private:
    static constexpr uint8_t kPlain = XMLEscapeKinds::kPlain;
    static constexpr uint8_t kShortEscape = XMLEscapeKinds::kShortEscape;
    static constexpr uint8_t kOther = XMLEscapeKinds::kOther;
    static constexpr int kShortReplacement = XMLEscapeKinds::kShortReplacement;

    using Piece = XMLPiece;

    // Block stores (tabs, copied runs, replacements) may write this far past
    // a piece's last byte; reservations leave room for it.
    static constexpr int kSlack = 16;
    static constexpr int kScratchSize = 4096;
    // The units a part of a long piece takes, so that it fits the scratch area.
    static constexpr int kPartUnits = (kScratchSize - kSlack) / kShortReplacement;

    static const uint8_t* BytesOf(const YString& text) noexcept
    {
        return reinterpret_cast<const uint8_t*>(text.BorrowedBytes());
    }
    // The character a unit stands for (a borrowed byte from 0x80 widens to U+FF80 and above).
    static unsigned Code(uint8_t byte) noexcept { return byte < 0x80 ? byte : 0xFF00u | byte; }
    static unsigned Code(YChar unit) noexcept { return unit; }
    static bool IsASCII(unsigned c) noexcept { return c >= 1 && c < 0x80; }
    uint8_t KindOf(unsigned c) const noexcept { return c <= 255 ? escape_.kinds[c] : kOther; }
    // The characters an escapable character becomes.
    int EscapedLength(unsigned c) const noexcept
    {
        return escape_.kinds[c] == kPlain ? 1 : escape_.replacementLengths[c];
    }

    // Room for a piece of at most longest bytes: the buffer's own when it
    // fits there, else the scratch area; null when that is too small too.
    uint8_t* Reserve(int64_t longest) noexcept
    {
        const int64_t needed = longest + kSlack;
        if (needed <= buffer_.Capacity() - buffer_.pending)
            return Target();
        return needed <= kScratchSize ? scratch_ : nullptr;
    }
    // Takes the bytes written from the start of a reservation to the end.
    // (Inline, as every piece ends here; the scratch area's way is the rare one.)
    [[gnu::always_inline]] void Commit(const uint8_t* start, const uint8_t* end)
    {
        const auto count = int32_t(end - start);
        if (start == scratch_) [[unlikely]]
            PutScratch(count);
        else
            buffer_.pending += count;
    }
    [[gnu::noinline]] void PutScratch(int32_t count) { PutBytes(reinterpret_cast<const char*>(scratch_), count); }

    // The tabs, sixteen at a time (the reservation's slack takes the overshoot).
    static uint8_t* PutTabs(uint8_t* target, int count) noexcept
    {
#if defined(__SSE2__)
        const __m128i tabs = _mm_set1_epi8('\t');
        for (int i = 0; i < count; i += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), tabs);
#else
        std::memset(target, '\t', size_t(count));
#endif
        return target + count;
    }

    void TabsAndOpenName(int tabs, const YString& name)
    {
        if (uint8_t* const start = Reserve(int64_t(tabs) + 1 + name.Length()))
        {
            uint8_t* target = PutTabs(start, tabs);
            *target++ = '<';
            if (CopyPlain(name, target))
            {
                Commit(start, target);
                return;
            }
        }
        Tabs(tabs);
        PutLiteral("<");
        Put(name);
    }

    // ' name="value"' with the value escaped.
    void PutAttribute(const YAttribute& attribute)
    {
        const YString& value = attribute.value;
        if (uint8_t* const start =
                Reserve(4 + int64_t(attribute.name.Length()) + int64_t(escape_.longestReplacement) * value.Length()))
        {
            uint8_t* target = start;
            *target++ = ' ';
            if (CopyPlain(attribute.name, target))
            {
                *target++ = '=';
                *target++ = '"';
                const int written = value.IsBorrowed() ? EscapeInto(BytesOf(value), value.Length(), target)
                                                       : EscapeInto(value.OwnedUnits(), value.Length(), target);
                if (written >= 0)
                {
                    target += written;
                    *target++ = '"';
                    Commit(start, target);
                    return;
                }
            }
        }
        PutLiteral(" ");
        Put(attribute.name);
        PutLiteral("=\"");
        PutEscaped(value);
        PutLiteral("\"");
    }

    // Copies a text of ASCII characters to the target and moves it on; false otherwise.
    bool CopyPlain(const YString& text, uint8_t*& target) const noexcept
    {
        const int written = text.IsBorrowed() ? CopyInto(BytesOf(text), text.Length(), target)
                                              : CopyInto(text.OwnedUnits(), text.Length(), target);
        if (written < 0)
            return false;
        target += written;
        return true;
    }

    // Puts a piece, copied or escaped, when it is all plain; false, with
    // nothing put, otherwise.
    template <Piece kPiece, class Unit>
    bool PutUnits(const Unit* units, int count)
    {
        const int64_t longestPerUnit = kPiece == Piece::kEscaped ? escape_.longestReplacement : 1;
        if (uint8_t* const start = Reserve(longestPerUnit * count))
        {
            const int written = Write<kPiece>(units, count, start);
            if (written < 0)
                return false;
            Commit(start, start + written);
            return true;
        }
        // Longer than the scratch area: checked whole, then put in parts.
        for (int i = 0; i < count; ++i)
            if (kPiece == Piece::kEscaped ? KindOf(Code(units[i])) == kOther : !IsASCII(Code(units[i])))
                return false;
        for (int i = 0; i < count; i += kPartUnits)
        {
            const int n = count - i < kPartUnits ? count - i : kPartUnits;
            uint8_t* const start = Reserve(longestPerUnit * n);
            Commit(start, start + Write<kPiece>(units + i, n, start));
        }
        return true;
    }

    template <Piece kPiece, class Unit>
    int Write(const Unit* units, int count, uint8_t* target) const noexcept
    {
        if constexpr (kPiece == Piece::kEscaped)
            return EscapeInto(units, count, target);
        else
            return CopyInto(units, count, target);
    }

    // Writes the units as bytes when all are ASCII; the bytes written, or -1.
    template <class Unit>
    int CopyInto(const Unit* units, int count, uint8_t* target) const noexcept
    {
        for (int i = escape_.runs.PlainRun<Piece::kCopied>(units, count, target); i < count; ++i)
        {
            const unsigned c = Code(units[i]);
            if (!IsASCII(c))
                return -1;
            target[i] = uint8_t(c);
        }
        return count;
    }

    // Writes the escaped units to the target, which has room for the worst
    // case; the bytes written, or -1 at a unit that needs the general way.
    template <class Unit>
    int EscapeInto(const Unit* units, int count, uint8_t* const start) const noexcept
    {
        uint8_t* target = start;
        int i = 0;
        while (i < count)
        {
            // The last few units go one by one without another look for a run.
            if (count - i >= XMLPlainRuns::ShortestRun<Unit>())
            {
                const int run = escape_.runs.PlainRun<Piece::kEscaped>(units + i, count - i, target);
                target += run;
                i += run;
                if (i == count)
                    break;
            }
            // The unit that stopped the run, or one of the last few.
            const unsigned c = Code(units[i++]);
            const uint8_t kind = KindOf(c);
            if (kind == kPlain)
                *target++ = uint8_t(c);
            else if (kind == kShortEscape)
            {
                std::memcpy(target, escape_.replacements[c], kShortReplacement);
                target += escape_.replacementLengths[c];
            }
            else
                return -1;
        }
        return int(target - start);
    }

    // True when no unit needs the general way.
    template <class Unit>
    bool AllEscapable(const Unit* units, int count) const noexcept
    {
        for (int i = 0; i < count; ++i)
        {
            // Mostly only units beyond ASCII need a look.
            i += escape_.asciiEscapable ? escape_.runs.PlainCount<Piece::kCopied>(units + i, count - i)
                                        : escape_.runs.PlainCount<Piece::kEscaped>(units + i, count - i);
            if (i < count && KindOf(Code(units[i])) == kOther)
                return false;
        }
        return true;
    }

    // Where the text line starting at unit from ends: at the first space at
    // least 60 escaped characters into it, or at the end of the text.
    template <class Unit>
    int LineEnd(const Unit* units, int from, int count) const noexcept
    {
        int i = from;
        for (int position = 0; i < count && position < kTextLineLength;)
        {
            const int run = escape_.runs.PlainCount<Piece::kEscaped>(units + i, count - i);
            const int n = run < kTextLineLength - position ? run : kTextLineLength - position;
            if (n > 0)
            {
                i += n;
                position += n;
                continue;
            }
            position += EscapedLength(Code(units[i++]));
        }
        return XMLPlainRuns::FindSpace(units, i, count);
    }

    template <class Unit>
    bool PutTextLinesOf(const Unit* units, int count, int depth)
    {
        if (!AllEscapable(units, count))
            return false;
        for (int i = 0; i < count;)
        {
            // Room for the rest of the text lets the line be escaped while
            // its end is looked for; a longer rest is measured first.
            if (uint8_t* const start = Reserve(int64_t(depth) + int64_t(escape_.longestReplacement) * (count - i) + 1))
            {
                uint8_t* target = PutTabs(start, depth);
                i = EscapeLine(units, i, count, target);
                *target++ = '\n';
                Commit(start, target);
            }
            else
            {
                const int end = LineEnd(units, i, count);
                const int n = end - i;
                if (uint8_t* const lineStart = Reserve(int64_t(depth) + int64_t(escape_.longestReplacement) * n + 1))
                {
                    uint8_t* target = PutTabs(lineStart, depth);
                    target += EscapeInto(units + i, n, target);
                    *target++ = '\n';
                    Commit(lineStart, target);
                }
                else
                {
                    Tabs(depth);
                    PutUnits<Piece::kEscaped>(units + i, n);
                    PutLiteral("\n");
                }
                i = end;
            }
            ++i; // the space at the cut is not written
        }
        return true;
    }

    // Escapes the text line starting at unit from (see LineEnd) to the
    // target and moves it on; the index of the line's end.
    template <class Unit>
    int EscapeLine(const Unit* units, int from, int count, uint8_t*& target) const noexcept
    {
        uint8_t* const lineStart = target;
        int i = from;
        while (i < count && target - lineStart < kTextLineLength)
        {
            // A run looked for no further than the 60th character.
            const auto room = int(kTextLineLength - (target - lineStart));
            const int limit = count - i < room ? count - i : room;
            if (limit >= XMLPlainRuns::ShortestRun<Unit>())
            {
                const int run = escape_.runs.PlainRun<Piece::kEscaped>(units + i, limit, target);
                target += run;
                i += run;
                if (run == room || i == count)
                    break;
            }
            const unsigned c = Code(units[i++]);
            if (escape_.kinds[c] == kPlain)
                *target++ = uint8_t(c);
            else
            {
                std::memcpy(target, escape_.replacements[c], kShortReplacement);
                target += escape_.replacementLengths[c];
            }
        }
        const int end = XMLPlainRuns::FindSpace(units, i, count);
        target += EscapeInto(units + i, end - i, target);
        return end;
    }

    // How many of count bytes fit now, writing the buffer out when it is full
    // (as the codec does: only when a byte finds it full).
    int32_t Room(int32_t count)
    {
        if (buffer_.pending >= buffer_.Capacity())
            buffer_.WritePending();
        const int32_t room = buffer_.Capacity() - buffer_.pending;
        return count < room ? count : room;
    }
    uint8_t* Target() noexcept
    {
        return buffer_.bytes.Bytes() + buffer_.pending;
    }

    void PutBytes(const char* bytes, int32_t count)
    {
        while (count > 0)
        {
            const int32_t n = Room(count);
            std::memcpy(Target(), bytes, size_t(n));
            buffer_.pending += n;
            bytes += n;
            count -= n;
        }
    }

    const YEncoding::Codec& codec_;
    TextWriteBuffer& buffer_;
    const XMLEntitySet& entities_;
    const XMLEscapeKinds escape_;
    uint8_t scratch_[kScratchSize];
};

void CloseAfterError(TextWriter& writer) noexcept
{
    try
    {
        CloseBufferedWriter(writer);
    }
    catch (...)
    {
        // The first failure is the one reported.
    }
}
} // namespace

namespace
{
// An element whose end tag is still to come, and the index of its next
// subitem to write.
struct OpenElement
{
    const YXMLItem* item;
    int32_t next;
    int indentation;
};

// The elements a writer descends through. Trees nest deeper than any stack
// of calls may, so the writers keep their path here and refuse what the
// loader would refuse.
class OpenPath
{
public:
    bool IsEmpty() const noexcept { return levels_ == 0; }
    OpenElement& Top() noexcept { return elements_[levels_ - 1]; }
    void Pop() noexcept { --levels_; }

    // The levels open including the root; the next element opens one deeper.
    static void CheckDepth(size_t openLevels)
    {
        if (openLevels >= size_t(kMaxXMLDepth))
            ThrowMarkupError(kXMLDepthError);
    }

    // The room grows only past the deepest level so far, so a push is a store.
    void Push(const YXMLItem& item, int indentation)
    {
        if (levels_ == elements_.size())
            elements_.resize(2 * levels_ + 16);
        elements_[levels_++] = {&item, 0, indentation};
    }
    size_t Levels() const noexcept { return levels_; }

private:
    std::vector<OpenElement> elements_;
    size_t levels_ = 0;
};
} // namespace

namespace
{
// The escaped text in lines of at least 60 characters (but the last), cut at
// the first space from there on; the spaces at the cuts are not written.
template <class Out>
void TextLines(Out& out, const YString& escaped, int depth)
{
    const int length = escaped.Length();
    int start = 0;
    while (start < length)
    {
        const int cut = start + kTextLineLength < length ? escaped.FindChar(u' ', start + kTextLineLength) : -1;
        const int end = cut >= 0 ? cut : length;
        out.Tabs(depth);
        out.Put(escaped, start, end - start);
        out.PutLiteral("\n");
        out.Flush();
        if (cut < 0)
            return;
        start = cut + 1;
    }
}

// Walks the tree from the root without a call per nesting level: open(item,
// level) writes an item's start and says whether its end is still due,
// close(item, level) writes that end after its subitems, and childLevel gives
// a subitem's level from its parent's.
template <class Open, class Close, class ChildLevel>
void WalkTree(const YXMLItem& root, int level, const Open& open, const Close& close, const ChildLevel& childLevel)
{
    if (!open(root, level))
        return;
    OpenPath path;
    path.Push(root, level);
    while (!path.IsEmpty())
    {
        OpenElement& top = path.Top();
        if (top.next < top.item->SubItems().Count())
        {
            const YXMLItem& subitem = *top.item->SubItems()[top.next++];
            const int subitemLevel = childLevel(top.indentation);
            OpenPath::CheckDepth(path.Levels());
            if (open(subitem, subitemLevel))
                path.Push(subitem, subitemLevel);
            continue;
        }
        close(*top.item, top.indentation);
        path.Pop();
    }
}

template <class Out>
void WriteIndentedTo(Out& out, const YXMLItem& root, int depth)
{
    // Writes the start of the item; true when its end tag is still due.
    const auto open = [&](const YXMLItem& item, int indentation)
    {
        CheckNamed(item.GetName());
        out.TabsAndStartTag(indentation, item);
        if (item.SubItems().IsEmpty() && item.GetText().IsEmpty())
        {
            out.PutLiteral("/>\n");
            out.Flush();
            return false;
        }
        out.PutLiteral(">\n");
        out.Flush();
        if (!item.GetText().IsEmpty())
            out.PutTextLines(item.GetText(), indentation + 1);
        return true;
    };
    const auto close = [&](const YXMLItem& item, int indentation)
    {
        out.EndTag(indentation, item.GetName(), true);
        out.Flush();
    };
    WalkTree(root, depth, open, close,
             [](int indentation) { return indentation + 1 < kMaxIndentation ? indentation + 1 : kMaxIndentation; });
}

template <class Out>
void WriteCompactTo(Out& out, const YXMLItem& root, int depth)
{
    // The root and its direct subitems end their lines.
    const auto open = [&](const YXMLItem& item, int itemDepth)
    {
        CheckNamed(item.GetName());
        out.TabsAndStartTag(0, item);
        if (item.SubItems().IsEmpty() && item.GetText().IsEmpty())
        {
            if (itemDepth <= 1)
                out.PutLiteral("/>\n");
            else
                out.PutLiteral("/>");
            out.Flush();
            return false;
        }
        out.PutLiteral(">");
        out.PutEscaped(item.GetText());
        out.Flush();
        return true;
    };
    const auto close = [&](const YXMLItem& item, int itemDepth)
    {
        out.EndTag(0, item.GetName(), itemDepth <= 1);
        out.Flush();
    };
    WalkTree(root, depth, open, close, [](int itemDepth) { return itemDepth + 1; });
}

// UTF-8 output with an escape table goes straight into the buffer.
bool WritesDirectly(const TextWriter& writer, const XMLEntitySet& entities) noexcept
{
    return entities.table && dynamic_cast<const YEncoding::UTF8Codec*>(writer.codec) != nullptr;
}
} // namespace

void YXMLItem::WriteIndented(TextWriter& writer, const XMLEntitySet& entities, int depth) const
{
    if (WritesDirectly(writer, entities))
    {
        DirectMarkupWriter out(writer, entities);
        WriteIndentedTo(out, *this, depth);
        return;
    }
    MarkupWriter out(writer, entities);
    WriteIndentedTo(out, *this, depth);
}

void YXMLItem::WriteCompact(TextWriter& writer, const XMLEntitySet& entities, int depth) const
{
    if (WritesDirectly(writer, entities))
    {
        DirectMarkupWriter out(writer, entities);
        WriteCompactTo(out, *this, depth);
        return;
    }
    MarkupWriter out(writer, entities);
    WriteCompactTo(out, *this, depth);
}

bool HasMoreXMLNodesThan(const YXMLItem& root, int64_t limit)
{
    // The declaration's name and its two attributes count too.
    constexpr int64_t kDeclarationNodes = 3;
    int64_t nodes = kDeclarationNodes;
    std::vector<const YXMLItem*> pending{&root};
    while (!pending.empty())
    {
        const YXMLItem* item = pending.back();
        pending.pop_back();
        // Each subitem is one more node at least.
        nodes += 1 + item->Attributes().Count();
        if (nodes + item->SubItems().Count() > limit)
            return true;
        for (const YXMLItem* subitem : item->SubItems())
            pending.push_back(subitem);
    }
    return false;
}

void YXMLItem::Save(YStream& stream, bool compact, const YString& encoding) const
{
    // A tree the loader would refuse is never written.
    if (HasMoreXMLNodesThan(*this, kMaxXMLNodes))
        ThrowMarkupError(kXMLNodesError);
    TextWriter writer;
    TextWriterOpen(writer, stream, encoding);
    try
    {
        YString declaration("<?xml version=\"1.0\" encoding=\"");
        declaration.Append(encoding);
        declaration.AppendText("\"?>");
        writer.codec->WriteLine(writer.buffer, declaration);
        const XMLEntitySet& entities = StandardXMLEntities();
        if (compact)
            WriteCompact(writer, entities, 0);
        else
            WriteIndented(writer, entities, 0);
    }
    catch (...)
    {
        // What was written before the failure still reaches the stream.
        CloseAfterError(writer);
        throw;
    }
    CloseBufferedWriter(writer);
}

void YXMLItem::SaveToFile(const YString& path, bool compact, const YString& encoding) const
{
    // A failed save drops the new file while unwinding; the old one stays.
    YFileStream file(path, YFileStream::kWrite | YFileStream::kCreate);
    Save(file, compact, encoding);
    file.Close();
}
