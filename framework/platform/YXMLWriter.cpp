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

// The same markup put straight into the buffer of a UTF-8 writer, for which
// ASCII is its own encoding: plain names and values, escaped on the way, go
// in as bytes without a temporary text or a codec call. A piece holding
// anything else goes to the codec whole, exactly as MarkupWriter hands it
// over, so the bytes are the same. The buffer is written out when a byte
// finds it full, as the codec does.
class DirectMarkupWriter
{
public:
    DirectMarkupWriter(TextWriter& writer, const XMLEntitySet& entities)
        : codec_(*writer.codec), buffer_(writer.buffer), entities_(entities)
    {
        const XMLEscapeTable& table = *entities.table;
        for (int c = 0; c < 256; ++c)
        {
            if (table.escaped[c])
            {
                const YString& replacement = table.replacements[c];
                const int length = replacement.Length();
                bool plain = length <= kShortReplacement;
                for (int i = 0; plain && i < length; ++i)
                    plain = replacement.CharAt(i) >= 1 && replacement.CharAt(i) < 0x80;
                for (int i = 0; plain && i < length; ++i)
                    plain = replacement.CharAt(i) != u' '; // spaces would move the text's cuts
                kinds_[c] = plain ? kShortEscape : kOther;
                for (int i = 0; plain && i < length; ++i)
                    replacements_[c][i] = char(replacement.CharAt(i));
                replacementLengths_[c] = uint8_t(plain ? length : 0);
            }
            else
                kinds_[c] = c >= 1 && c < 0x80 ? kPlain : kOther;
        }
#if defined(__SSE2__)
        // The eight-at-a-time test knows up to eight escaped ASCII characters.
        escapedASCIICount_ = 0;
        for (int c = 1; c < 0x80; ++c)
        {
            if (kinds_[c] == kPlain)
                continue;
            if (escapedASCIICount_ == kMaxVectorEscapes)
            {
                escapedASCIICount_ = -1;
                break;
            }
            escapedASCII_[escapedASCIICount_++] = _mm_set1_epi16(short(c));
        }
#endif
    }
    DirectMarkupWriter(const DirectMarkupWriter&) = delete;
    DirectMarkupWriter& operator=(const DirectMarkupWriter&) = delete;

    void Put(const YString& text)
    {
        Put(text, 0, text.Length());
    }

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

    // The tabs and the start tag, at once when the longest it can take fits
    // the buffer and every piece is plain; else piece by piece.
    void TabsAndStartTag(int tabs, const YXMLItem& item)
    {
        if (!TryTabsAndStartTag(tabs, item))
        {
            Tabs(tabs);
            StartTag(item);
        }
    }

    // The tabs and "</name>", ending the line or not.
    void EndTag(int tabs, const YString& name, bool lineEnd)
    {
        const int64_t longest = int64_t(tabs) + name.Length() + 4;
        if (longest <= buffer_.Capacity() - buffer_.pending)
        {
            uint8_t* target = Target();
            std::memset(target, '\t', size_t(tabs));
            target += tabs;
            *target++ = '<';
            *target++ = '/';
            if (CopyPlain(name, target))
            {
                *target++ = '>';
                if (lineEnd)
                    *target++ = '\n';
                buffer_.pending += int32_t(target - Target());
                return;
            }
        }
        PutEndTag(*this, tabs, name, lineEnd);
    }

    void Put(const YString& text, int start, int count)
    {
        const bool done = text.IsBorrowed()
                              ? PutPlain(reinterpret_cast<const uint8_t*>(text.BorrowedBytes()) + start, count)
                              : PutPlain(text.OwnedUnits() + start, count);
        if (!done)
            codec_.WriteText(buffer_, start == 0 && count == text.Length() ? text : text.SubString(start, count));
    }

    // The text with the set's entities, as Put(EscapeWithEntities(text)).
    void PutEscaped(const YString& text)
    {
        const bool done = text.IsBorrowed()
                              ? PutEscapedUnits(reinterpret_cast<const uint8_t*>(text.BorrowedBytes()), text.Length())
                              : PutEscapedUnits(text.OwnedUnits(), text.Length());
        if (!done)
            Put(EscapeWithEntities(entities_, text));
    }

    // "<name" and the attributes, in their (sorted) order.
    void StartTag(const YXMLItem& item)
    {
        PutStartTag(*this, item);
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
        const bool done = text.IsBorrowed() ? PutTextLinesOf(reinterpret_cast<const uint8_t*>(text.BorrowedBytes()),
                                                             text.Length(), depth)
                                            : PutTextLinesOf(text.OwnedUnits(), text.Length(), depth);
        if (!done)
            TextLines(*this, EscapeWithEntities(entities_, text), depth);
    }

private:
    static constexpr uint8_t kPlain = 0;       // 1..127 and not escaped: itself
    static constexpr uint8_t kShortEscape = 1; // a replacement of at most 8 plain characters
    static constexpr uint8_t kOther = 2;       // anything else: the piece goes the general way
    static constexpr int kShortReplacement = 8;

    // The character a unit stands for (a borrowed byte from 0x80 widens to U+FF80 and above).
    static unsigned Code(uint8_t byte) noexcept
    {
        return byte < 0x80 ? byte : 0xFF00u | byte;
    }
    static unsigned Code(YChar unit) noexcept
    {
        return unit;
    }
    uint8_t KindOf(unsigned c) const noexcept
    {
        return c <= 255 ? kinds_[c] : kOther;
    }

    // Copies a plain text to the target and moves it on; false otherwise.
    static bool CopyPlain(const YString& text, uint8_t*& target) noexcept
    {
        const int count = text.Length();
        if (const char* bytes = text.BorrowedBytes())
        {
            for (int i = 0; i < count; ++i)
            {
                const unsigned c = Code(uint8_t(bytes[i]));
                if (c == 0 || c >= 0x80)
                    return false;
                target[i] = uint8_t(c);
            }
        }
        else
        {
            const YChar* units = text.OwnedUnits();
            for (int i = 0; i < count; ++i)
            {
                if (units[i] == 0 || units[i] >= 0x80)
                    return false;
                target[i] = uint8_t(units[i]);
            }
        }
        target += count;
        return true;
    }

    bool TryTabsAndStartTag(int tabs, const YXMLItem& item)
    {
        int64_t longest = int64_t(tabs) + 1 + item.GetName().Length();
        for (const YAttribute* attribute : item.Attributes())
            longest += 4 + attribute->name.Length() + int64_t(kShortReplacement) * attribute->value.Length();
        if (longest > buffer_.Capacity() - buffer_.pending)
            return false;
        uint8_t* const start = Target();
        uint8_t* target = start;
        std::memset(target, '\t', size_t(tabs));
        target += tabs;
        *target++ = '<';
        if (!CopyPlain(item.GetName(), target))
            return false;
        for (const YAttribute* attribute : item.Attributes())
        {
            *target++ = ' ';
            if (!CopyPlain(attribute->name, target))
                return false;
            *target++ = '=';
            *target++ = '"';
            const YString& value = attribute->value;
            const int written = value.IsBorrowed() ? EscapeInto(reinterpret_cast<const uint8_t*>(value.BorrowedBytes()),
                                                                value.Length(), target)
                                                   : EscapeInto(value.OwnedUnits(), value.Length(), target);
            if (written < 0)
                return false;
            target += written;
            *target++ = '"';
        }
        buffer_.pending += int32_t(target - start);
        return true;
    }

    // Copies the leading units that are plain and not escaped, eight at a
    // time, narrowed; returns how many (a multiple of 8).
    int PlainRun(const YChar* units, int count, uint8_t* target) const noexcept
    {
#if defined(__SSE2__)
        if (escapedASCIICount_ < 0)
            return 0;
        int done = 0;
        const __m128i limit = _mm_set1_epi16(0x80);
        const __m128i zero = _mm_setzero_si128();
        for (; done + 8 <= count; done += 8)
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + done));
            __m128i bad = _mm_or_si128(_mm_cmpeq_epi16(v, zero), _mm_cmpgt_epi16(zero, v));
            bad = _mm_or_si128(bad, _mm_cmpgt_epi16(v, _mm_sub_epi16(limit, _mm_set1_epi16(1))));
            for (int e = 0; e < escapedASCIICount_; ++e)
                bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, escapedASCII_[e]));
            if (_mm_movemask_epi8(bad) != 0)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(target + done), _mm_packus_epi16(v, v));
        }
        return done;
#else
        (void)units;
        (void)count;
        (void)target;
        return 0;
#endif
    }

    // Puts a piece of plain characters; false, with nothing put, otherwise.
    template <class Unit>
    bool PutPlain(const Unit* units, int count)
    {
        if (count <= buffer_.Capacity() - buffer_.pending)
        {
            uint8_t* target = Target();
            for (int i = 0; i < count; ++i)
            {
                const unsigned c = Code(units[i]);
                if (c == 0 || c >= 0x80)
                    return false;
                target[i] = uint8_t(c);
            }
            buffer_.pending += count;
            return true;
        }
        for (int i = 0; i < count; ++i)
            if (Code(units[i]) == 0 || Code(units[i]) >= 0x80)
                return false;
        for (int i = 0; i < count; ++i)
            PutByte(uint8_t(Code(units[i])));
        return true;
    }

    // Puts the escaped piece when it is all plain; false, with nothing put, otherwise.
    template <class Unit>
    bool PutEscapedUnits(const Unit* units, int count)
    {
        if (int64_t(count) * kShortReplacement <= buffer_.Capacity() - buffer_.pending)
        {
            // Room for the worst case: written at once, taken only when whole.
            const int written = EscapeInto(units, count, Target());
            if (written < 0)
                return false;
            buffer_.pending += written;
            return true;
        }
        for (int i = 0; i < count; ++i)
            if (KindOf(Code(units[i])) == kOther)
                return false;
        for (int i = 0; i < count;)
        {
            // As many units as surely fit; the last few bytes of room one by one.
            const int fit = (buffer_.Capacity() - buffer_.pending) / kShortReplacement;
            const int n = count - i < fit ? count - i : fit;
            if (n > 0)
            {
                buffer_.pending += EscapeInto(units + i, n, Target());
                i += n;
                continue;
            }
            const unsigned c = Code(units[i++]);
            if (kinds_[c] == kPlain)
                PutByte(uint8_t(c));
            else
                PutBytes(replacements_[c], replacementLengths_[c]);
        }
        return true;
    }

    // Writes the escaped units to the target, which has room for the worst
    // case; the bytes written, or -1 at a unit that needs the general way.
    template <class Unit>
    int EscapeInto(const Unit* units, int count, uint8_t* const start) const noexcept
    {
        uint8_t* target = start;
        for (int i = 0; i < count; ++i)
        {
            if constexpr (sizeof(Unit) == 2)
            {
                const int run = PlainRun(units + i, count - i, target);
                target += run;
                i += run;
                if (i == count)
                    break;
            }
            const unsigned c = Code(units[i]);
            const uint8_t kind = KindOf(c);
            if (kind == kPlain)
                *target++ = uint8_t(c);
            else if (kind == kShortEscape)
            {
                std::memcpy(target, replacements_[c], kShortReplacement);
                target += replacementLengths_[c];
            }
            else
                return -1;
        }
        return int(target - start);
    }

    template <class Unit>
    bool PutTextLinesOf(const Unit* units, int count, int depth)
    {
        int escapedLength = 0;
        for (int i = 0; i < count; ++i)
        {
            const unsigned c = Code(units[i]);
            const uint8_t kind = KindOf(c);
            if (kind == kOther)
                return false;
            escapedLength += kind == kPlain ? 1 : replacementLengths_[c];
        }
        int start = 0; // in the escaped text
        int i = 0;
        while (start < escapedLength)
        {
            const int cutFrom = start + kTextLineLength < escapedLength ? start + kTextLineLength : escapedLength + 1;
            // The line's characters end at the first space from cutFrom on.
            int position = start;
            int end = i;
            for (; end < count; ++end)
            {
                const unsigned c = Code(units[end]);
                if (c == u' ' && position >= cutFrom)
                    break;
                position += kinds_[c] == kPlain ? 1 : replacementLengths_[c];
            }
            // The line's bytes are known: at once when they fit.
            const int64_t lineBytes = int64_t(depth) + (position - start) + 1;
            if (lineBytes + kShortReplacement <= buffer_.Capacity() - buffer_.pending) // a replacement copies 8 bytes
            {
                uint8_t* target = Target();
                std::memset(target, '\t', size_t(depth));
                target += depth;
                target += EscapeInto(units + i, end - i, target);
                *target++ = '\n';
                buffer_.pending += int32_t(target - Target());
            }
            else
            {
                Tabs(depth);
                PutEscapedUnits(units + i, end - i);
                PutLiteral("\n");
            }
            if (end == count)
                return true;
            i = end + 1;
            start = position + 1;
        }
        return true;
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

    void PutByte(uint8_t byte)
    {
        Room(1);
        *Target() = byte;
        ++buffer_.pending;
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
    static constexpr int kMaxVectorEscapes = 8;
#if defined(__SSE2__)
    __m128i escapedASCII_[kMaxVectorEscapes];
#endif
    int escapedASCIICount_ = -1;
    uint8_t kinds_[256];
    char replacements_[256][kShortReplacement] = {};
    uint8_t replacementLengths_[256] = {};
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
    bool IsEmpty() const noexcept { return elements_.empty(); }
    OpenElement& Top() noexcept { return elements_.back(); }
    void Pop() noexcept { elements_.pop_back(); }

    // The levels open including the root; the next element opens one deeper.
    static void CheckDepth(size_t openLevels)
    {
        if (openLevels >= size_t(kMaxXMLDepth))
            ThrowMarkupError(kXMLDepthError);
    }

    void Push(const YXMLItem& item, int indentation) { elements_.push_back({&item, 0, indentation}); }
    size_t Levels() const noexcept { return elements_.size(); }

private:
    std::vector<OpenElement> elements_;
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

void YXMLItem::Save(YStream& stream, bool compact, const YString& encoding) const
{
    TextWriter writer;
    TextWriterOpen(writer, stream, encoding);
    try
    {
        YString declaration("<?xml version=\"1.0\" encoding=\"");
        declaration.Append(encoding);
        declaration.AppendText("\"?>");
        writer.codec->WriteLine(writer.buffer, declaration);
        XMLEntitySet entities;
        BuildXMLEscapeTable(entities);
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
