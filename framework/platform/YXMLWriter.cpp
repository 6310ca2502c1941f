// Writing XML items as text.
#include <cstdint>
#include <cstring>
#include <vector>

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

void CheckNamed(const YString& name)
{
    if (name.IsEmpty())
        YThrowMessage(YExceptionCode::General, "XML entity cannot have empty name.");
}

// Writes markup a line at a time through the writer's codec. Pieces of
// plain ASCII are gathered in a line of 8-bit characters, written as one
// borrowed text; any other piece goes to the codec by itself. Every text of
// the tree is bordered by ASCII markup, so the bytes are those of whole
// lines written at once.
class MarkupWriter
{
public:
    explicit MarkupWriter(TextWriter& writer) noexcept : codec_(*writer.codec), buffer_(writer.buffer) {}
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

    // "<name" and the attributes, in their (sorted) order.
    void StartTag(const YXMLItem& item, const XMLEntitySet& entities)
    {
        PutLiteral("<");
        Put(item.GetName());
        for (const YAttribute* attribute : item.Attributes())
        {
            PutLiteral(" ");
            Put(attribute->name);
            PutLiteral("=\"");
            Put(EscapeWithEntities(entities, attribute->value));
            PutLiteral("\"");
        }
    }

    // The escaped text in lines of at least 60 characters (but the last), cut
    // at the first space from there on; the spaces at the cuts are not written.
    void TextLines(const YString& escaped, int depth)
    {
        const int length = escaped.Length();
        int start = 0;
        while (start < length)
        {
            const int cut = start + kTextLineLength < length ? escaped.FindChar(u' ', start + kTextLineLength) : -1;
            const int end = cut >= 0 ? cut : length;
            Tabs(depth);
            Put(escaped, start, end - start);
            PutLiteral("\n");
            Flush();
            if (cut < 0)
                return;
            start = cut + 1;
        }
    }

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
    char line_[kLineSize + 1];
    int used_ = 0;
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

void YXMLItem::WriteIndented(TextWriter& writer, const XMLEntitySet& entities, int depth) const
{
    MarkupWriter out(writer);
    OpenPath path;
    // Writes the start of the item; true when its end tag is still due.
    const auto open = [&](const YXMLItem& item, int indentation)
    {
        CheckNamed(item.name_);
        out.Tabs(indentation);
        out.StartTag(item, entities);
        if (item.subitems_.IsEmpty() && item.text_.IsEmpty())
        {
            out.PutLiteral("/>\n");
            out.Flush();
            return false;
        }
        out.PutLiteral(">\n");
        out.Flush();
        if (!item.text_.IsEmpty())
            out.TextLines(EscapeWithEntities(entities, item.text_), indentation + 1);
        return true;
    };
    if (!open(*this, depth))
        return;
    path.Push(*this, depth);
    while (!path.IsEmpty())
    {
        OpenElement& top = path.Top();
        if (top.next < top.item->subitems_.Count())
        {
            const YXMLItem& subitem = *top.item->subitems_[top.next++];
            const int indentation = top.indentation + 1 < kMaxIndentation ? top.indentation + 1 : kMaxIndentation;
            OpenPath::CheckDepth(path.Levels());
            if (open(subitem, indentation))
                path.Push(subitem, indentation);
            continue;
        }
        out.Tabs(top.indentation);
        out.PutLiteral("</");
        out.Put(top.item->name_);
        out.PutLiteral(">\n");
        out.Flush();
        path.Pop();
    }
}

void YXMLItem::WriteCompact(TextWriter& writer, const XMLEntitySet& entities, int depth) const
{
    MarkupWriter out(writer);
    OpenPath path;
    // The root and its direct subitems end their lines.
    const auto open = [&](const YXMLItem& item, int itemDepth)
    {
        CheckNamed(item.name_);
        out.StartTag(item, entities);
        if (item.subitems_.IsEmpty() && item.text_.IsEmpty())
        {
            if (itemDepth <= 1)
                out.PutLiteral("/>\n");
            else
                out.PutLiteral("/>");
            out.Flush();
            return false;
        }
        out.PutLiteral(">");
        out.Put(EscapeWithEntities(entities, item.text_));
        out.Flush();
        return true;
    };
    if (!open(*this, depth))
        return;
    path.Push(*this, depth);
    while (!path.IsEmpty())
    {
        OpenElement& top = path.Top();
        if (top.next < top.item->subitems_.Count())
        {
            const YXMLItem& subitem = *top.item->subitems_[top.next++];
            OpenPath::CheckDepth(path.Levels());
            if (open(subitem, top.indentation + 1))
                path.Push(subitem, top.indentation + 1);
            continue;
        }
        out.PutLiteral("</");
        out.Put(top.item->name_);
        if (top.indentation <= 1)
            out.PutLiteral(">\n");
        else
            out.PutLiteral(">");
        out.Flush();
        path.Pop();
    }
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
