// Reading and writing resource packages.
#include <algorithm>
#include <cstring>

#include "framework/core/YStreamBase.h"
#include "framework/module/YResourcePackage.h"

namespace
{
// Sizes come from outside: blocks grow with what actually arrives, so a
// header that promises more than the stream holds never sizes an allocation.
constexpr int32_t kReadPiece = 64 * 1024;

struct PackageHeader
{
    int32_t indexSize;
    int32_t dataSize;
};

uint32_t ReadLittleEndian32(YStream& stream)
{
    uint8_t bytes[4];
    if (stream.Read(bytes, 4) != 4)
        ThrowStreamReadError();
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void WriteLittleEndian32(YStream& stream, uint32_t value)
{
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    stream.Write(bytes, 4);
}

PackageHeader ReadHeader(YStream& stream)
{
    ReadLittleEndian32(stream); // reserved
    const uint32_t indexSize = ReadLittleEndian32(stream);
    const uint32_t dataSize = ReadLittleEndian32(stream);
    if (indexSize > uint32_t(INT32_MAX) || dataSize > uint32_t(INT32_MAX))
        ThrowStreamReadError();
    return {int32_t(indexSize), int32_t(dataSize)};
}

// Reads exactly count bytes into a new block, or throws the stream read error.
YMemoryBlock ReadBlock(YStream& stream, int32_t count)
{
    YMemoryBlock block;
    block.Resize(std::min(count, kReadPiece));
    int32_t done = 0;
    while (done < count)
    {
        if (done == block.Size())
            block.Resize(done + std::min(count - done, std::max(done, kReadPiece)));
        const int32_t got = stream.Read(block.Bytes() + done, block.Size() - done);
        if (got <= 0)
            ThrowStreamReadError();
        done += got;
    }
    return block;
}

void LoadIndex(YResourcePackage& package, const uint8_t* bytes, int32_t size)
{
    YMemoryStream index;
    index.SetData(const_cast<uint8_t*>(bytes), size); // read only
    package.LoadCompressedOrPlain(index);
}
} // namespace

void LoadResourcePackage(YResourcePackage& package, YStream& stream)
{
    // Read aside: the package changes only once index and data are complete.
    YResourcePackage loaded;
    const PackageHeader header = ReadHeader(stream);
    // A stream that knows its size (a file) must hold what the header
    // promises before anything is allocated or read.
    const int64_t size = stream.GetKnownSize();
    if (size != YStream::kUnknownSize && int64_t(header.indexSize) + header.dataSize > size - stream.GetPosition())
        ThrowStreamReadError();
    {
        const YMemoryBlock index = ReadBlock(stream, header.indexSize);
        LoadIndex(loaded, index.Bytes(), header.indexSize);
    }
    loaded.data_.Own(ReadBlock(stream, header.dataSize));
    package.AdoptLoaded(loaded);
}

void LoadResourcePackageInPlace(YResourcePackage& package, YMemoryStream& stream)
{
    YResourcePackage loaded;
    const PackageHeader header = ReadHeader(stream);
    const int64_t available = stream.GetSize() - stream.GetPosition();
    if (int64_t(header.indexSize) + header.dataSize > available)
        ThrowStreamReadError();
    LoadIndex(loaded, stream.GetCurrentData(), header.indexSize);
    stream.Seek(header.indexSize, YStream::kSeekFromCurrent);
    loaded.data_.Borrow(stream.GetCurrentData(), header.dataSize);
    stream.Seek(header.dataSize, YStream::kSeekFromCurrent);
    package.AdoptLoaded(loaded);
}

void SaveResourcePackage(YResourcePackage& package, YStream& stream)
{
    YMemoryStream index;
    package.SaveCompressed(index, "utf-8");
    const int32_t indexSize = int32_t(index.GetSize());
    index.Seek(0, YStream::kSeekFromStart);
    WriteLittleEndian32(stream, 0);
    WriteLittleEndian32(stream, uint32_t(indexSize));
    WriteLittleEndian32(stream, uint32_t(package.DataSize()));
    stream.Write(index.GetCurrentData(), indexSize);
    stream.Write(package.Data(), package.DataSize());
}
