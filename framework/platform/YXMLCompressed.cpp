// Compressed XML: the compact text through the zlib stream, read within a
// budget proportional to the compressed size (YXMLCompressedBudget); plain
// text within a node budget proportional to its own size.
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
} // namespace

void YXMLItem::SaveCompressed(YStream& stream, const YString& encoding) const
{
    YMemoryStream text;
    Save(text, true, encoding);
    YMemoryStream packed;
    {
        YZLibStream zlib;
        zlib.Open(&packed, true, kCompressionQuality);
        text.Seek(0, YStream::kSeekFromStart);
        zlib.Write(text.GetCurrentData(), int32_t(text.GetSize()));
        zlib.Finish();
        zlib.Close();
    }
    // Text that packs too well for the reader's budget is written plain: the
    // reader takes plain text as it is, and it is never smaller than its nodes.
    const YXMLCompressedBudget budget = YXMLCompressedBudget::For(packed.GetSize());
    const bool withinBudget = text.GetSize() <= budget.inflatedSize && !HasMoreXMLNodesThan(*this, budget.nodes);
    YMemoryStream& chosen = withinBudget ? packed : text;
    chosen.Seek(0, YStream::kSeekFromStart);
    stream.Write(chosen.GetCurrentData(), int32_t(chosen.GetSize()));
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
