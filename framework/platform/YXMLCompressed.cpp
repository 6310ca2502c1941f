// Compressed XML: the compact text through the zlib stream (or its bytes
// kept by a writer from the last save of the same text), read within a
// budget proportional to the compressed size (YXMLCompressedBudget); plain
// text within a node budget proportional to its own size.
#include <algorithm>

#include "framework/platform/YCompressedXMLWriter.h"
#include "framework/platform/YFileStream.h"
#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YSizeLimitedStream.h"
#include "framework/platform/YXMLCompressedBudget.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YXMLParser.h"
#include "framework/platform/YZLibStream.h"

namespace
{
constexpr int kCompressionQuality = 100;

// The item's compact text, from the start.
void WriteText(const YXMLItem& item, const YString& encoding, YMemoryStream& text)
{
    item.Save(text, true, encoding);
    text.Seek(0, YStream::kSeekFromStart);
}

void Pack(const uint8_t* text, size_t size, YMemoryStream& packed)
{
    {
        YZLibStream zlib;
        zlib.Open(&packed, true, kCompressionQuality);
        zlib.Write(text, int32_t(size));
        zlib.Finish();
        zlib.Close();
    }
    packed.Seek(0, YStream::kSeekFromStart);
}

// Text that packs too well for the reader's budget is written plain: the
// reader takes plain text as it is, and it is never smaller than its nodes.
void WriteWithinBudget(const YXMLItem& item, const uint8_t* text, size_t textSize, const uint8_t* packed,
                       size_t packedSize, YStream& stream)
{
    const YXMLCompressedBudget budget = YXMLCompressedBudget::For(int64_t(packedSize));
    const bool withinBudget = int64_t(textSize) <= budget.inflatedSize && !HasMoreXMLNodesThan(item, budget.nodes);
    if (withinBudget)
        stream.Write(packed, int32_t(packedSize));
    else
        stream.Write(text, int32_t(textSize));
}
} // namespace

void YXMLItem::SaveCompressed(YStream& stream, const YString& encoding) const
{
    YMemoryStream text;
    WriteText(*this, encoding, text);
    YMemoryStream packed;
    Pack(text.GetCurrentData(), size_t(text.GetSize()), packed);
    WriteWithinBudget(*this, text.GetCurrentData(), size_t(text.GetSize()), packed.GetCurrentData(),
                      size_t(packed.GetSize()), stream);
}

void YCompressedXMLWriter::Save(const YXMLItem& item, YStream& stream, const YString& encoding)
{
    YMemoryStream text;
    WriteText(item, encoding, text);
    const uint8_t* const textBytes = text.GetCurrentData();
    const size_t textSize = size_t(text.GetSize());
    const std::lock_guard<std::mutex> turn(mutex_);
    // zlib makes the same bytes of the same text at the same level.
    if (!text_.empty() && textSize == text_.size() && std::equal(text_.begin(), text_.end(), textBytes))
    {
        WriteWithinBudget(item, textBytes, textSize, packed_.data(), packed_.size(), stream);
        return;
    }
    YMemoryStream packed;
    Pack(textBytes, textSize, packed);
    // Never a text kept beside bytes made of another, nor one too large to
    // keep a copy of.
    text_.clear();
    packed_.clear();
    if (textSize <= kMaxKeptText)
    {
        packed_.assign(packed.GetCurrentData(), packed.GetCurrentData() + packed.GetSize());
        text_.assign(textBytes, textBytes + textSize);
    }
    WriteWithinBudget(item, textBytes, textSize, packed.GetCurrentData(), size_t(packed.GetSize()), stream);
}

void YXMLItem::SaveCompressedToFile(const YString& path, const YString& encoding) const
{
    YFileStream file(path, YFileStream::kWrite | YFileStream::kCreate);
    SaveCompressed(file, encoding);
    file.Close();
}

void YXMLItem::LoadCompressedOrPlain(YStream& stream)
{
    const int64_t start = stream.GetPosition();
    const YXMLCompressedBudget budget = YXMLCompressedBudget::For(stream.GetSize() - start);
    {
        YZLibStream zlib;
        zlib.Open(&stream, false, kCompressionQuality);
        YSizeLimitedStream inflated(&zlib, budget.inflatedSize);
        bool overNodeBudget = false;
        try
        {
            if (YLibraryInternals::YXMLParser::Load(*this, inflated, true, YXMLRootEnd::MayStayOpen, budget.nodes,
                                                    &overNodeBudget))
            {
                zlib.Close();
                return;
            }
        }
        catch (const YOutOfMemory&)
        {
            throw; // says nothing about the kind of data
        }
        catch (const YException&)
        {
            // Valid compressed data that inflates too far, or to too many
            // nodes, is no plain text either.
            if (inflated.Exceeded() || overNodeBudget)
                throw;
        }
    }
    stream.Seek(start, YStream::kSeekFromStart);
    YLibraryInternals::YXMLParser::Load(*this, stream, true, YXMLRootEnd::MayStayOpen,
                                        YXMLCompressedBudget::PlainNodes(stream.GetSize() - start));
}
