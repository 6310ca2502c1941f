// Compressed XML: the compact text through the zlib stream.
#include "framework/platform/YFileStream.h"
#include "framework/platform/YSizeLimitedStream.h"
#include "framework/platform/YXMLItem.h"
#include "framework/platform/YZLibStream.h"

namespace
{
constexpr int kQuality = 100;
}

void YXMLItem::SaveCompressed(YStream& stream, const YString& encoding) const
{
    YZLibStream zlib;
    zlib.Open(&stream, true, kQuality);
    Save(zlib, true, encoding);
    zlib.Finish();
    zlib.Close();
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
    {
        YZLibStream zlib;
        zlib.Open(&stream, false, kQuality);
        YSizeLimitedStream inflated(&zlib, YSizeLimitedStream::kMaxInflatedSize);
        try
        {
            if (Load(inflated))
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
            // Valid compressed data that inflates too far is no plain text either.
            if (inflated.Exceeded())
                throw;
        }
    }
    stream.Seek(start, YStream::kSeekFromStart);
    Load(stream);
}
