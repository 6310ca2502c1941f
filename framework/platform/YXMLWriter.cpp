// Writing XML items as text.
#include "framework/core/YMessage.h"
#include "framework/platform/TextWriter.h"
#include "framework/platform/XMLEntitySet.h"
#include "framework/platform/YFileStream.h"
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

// Room for a tag line: indentation, "<name", the attributes and the ending.
int TagLength(const YXMLItem& item, int indentation) noexcept
{
    int length = indentation + item.GetName().Length() + 8;
    for (const YAttribute* attribute : item.Attributes())
        length += attribute->name.Length() + attribute->value.Length() + 4;
    return length;
}

// "<name" and the attributes, in their (sorted) order.
void AppendStartTag(YString& out, const YXMLItem& item, const XMLEntitySet& entities)
{
    out.AppendChar(u'<');
    out.Append(item.GetName());
    for (const YAttribute* attribute : item.Attributes())
    {
        out.AppendChar(u' ');
        out.Append(attribute->name);
        out.AppendTextCount("=\"", 2);
        out.Append(EscapeWithEntities(entities, attribute->value));
        out.AppendChar(u'"');
    }
}

// The escaped text in lines of at least 60 characters (but the last), cut at
// the first space from there on; the spaces at the cuts are not written.
void WriteTextLines(TextWriter& writer, const YString& escaped, int depth)
{
    const int length = escaped.Length();
    int start = 0;
    while (start < length)
    {
        const int cut = start + kTextLineLength < length ? escaped.FindChar(u' ', start + kTextLineLength) : -1;
        const int end = cut >= 0 ? cut : length;
        YString line;
        line.Reserve(depth + end - start + 2);
        line.AppendRepeated(u'\t', depth);
        line.Append(escaped.SubString(start, end - start));
        line.AppendChar(u'\n');
        writer.codec->WriteText(writer.buffer, line);
        if (cut < 0)
            return;
        start = cut + 1;
    }
}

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

void YXMLItem::WriteIndented(TextWriter& writer, const XMLEntitySet& entities, int depth) const
{
    CheckNamed(name_);
    YString line;
    line.Reserve(TagLength(*this, depth));
    line.AppendRepeated(u'\t', depth);
    AppendStartTag(line, *this, entities);
    if (subitems_.IsEmpty() && text_.IsEmpty())
    {
        line.AppendTextCount("/>\n", 3);
        writer.codec->WriteText(writer.buffer, line);
        return;
    }
    line.AppendTextCount(">\n", 2);
    writer.codec->WriteText(writer.buffer, line);
    if (!text_.IsEmpty())
        WriteTextLines(writer, EscapeWithEntities(entities, text_), depth + 1);
    const int subitemDepth = depth + 1 < kMaxIndentation ? depth + 1 : kMaxIndentation;
    for (const YXMLItem* subitem : subitems_)
        subitem->WriteIndented(writer, entities, subitemDepth);
    YString endTag;
    endTag.Reserve(depth + name_.Length() + 5);
    endTag.AppendRepeated(u'\t', depth);
    endTag.AppendTextCount("</", 2);
    endTag.Append(name_);
    endTag.AppendTextCount(">\n", 2);
    writer.codec->WriteText(writer.buffer, endTag);
}

void YXMLItem::WriteCompact(TextWriter& writer, const XMLEntitySet& entities, int depth) const
{
    CheckNamed(name_);
    // The root and its direct subitems end their lines.
    const bool endsLine = depth <= 1;
    YString out;
    out.Reserve(TagLength(*this, 0) + text_.Length());
    AppendStartTag(out, *this, entities);
    if (subitems_.IsEmpty() && text_.IsEmpty())
    {
        out.AppendText("/>");
        if (endsLine)
            out.AppendChar(u'\n');
        writer.codec->WriteText(writer.buffer, out);
        return;
    }
    out.AppendChar(u'>');
    out.Append(EscapeWithEntities(entities, text_));
    writer.codec->WriteText(writer.buffer, out);
    for (const YXMLItem* subitem : subitems_)
        subitem->WriteCompact(writer, entities, depth + 1);
    YString endTag("</");
    endTag.Append(name_);
    endTag.AppendChar(u'>');
    if (endsLine)
        endTag.AppendChar(u'\n');
    writer.codec->WriteText(writer.buffer, endTag);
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
