#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YZLibStream.h"
#include "fuzz/FuzzExpectations.h"

// Raw zlib's inflation of the bytes; false when they are not one whole zlib
// stream or inflate to more than the cap.
inline bool ReferenceInflate(const uint8_t* data, size_t size, size_t cap, std::vector<uint8_t>& inflated)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    uint8_t block[16384];
    int result;
    do
    {
        z.next_out = block;
        z.avail_out = sizeof(block);
        result = inflate(&z, Z_NO_FLUSH);
        inflated.insert(inflated.end(), block, block + (sizeof(block) - z.avail_out));
    } while (result == Z_OK && inflated.size() <= cap);
    inflateEnd(&z);
    return result == Z_STREAM_END && inflated.size() <= cap;
}

// Inflates arbitrary bytes through the compressed stream, reading in pieces
// of two sizes in turn, a large one the first byte picks and a small one the
// last byte picks: whole zlib streams must come out as raw zlib inflates them,
// anything else may only fail with the stream's error. Then deflates the same
// bytes and checks that they inflate back unchanged. (The fuzzer feeds it
// mostly valid streams of varied shapes: ZLibStreamMutator.h.)
inline void FuzzZLibStream(const uint8_t* data, size_t size)
{
    if (size > (size_t(1) << 20))
        return;
    constexpr size_t kInflateCap = size_t(16) << 20;
    const int32_t piece = size > 0 ? 1 + data[0] * 61 : 4096;
    const int32_t pieces[2] = {piece, size > 0 ? 1 + data[size - 1] % 64 : 1};
    std::vector<uint8_t> block(size_t(piece) > size + 1 ? size_t(piece) : size + 1);

    std::vector<uint8_t> expected;
    const bool valid = ReferenceInflate(data, size, kInflateCap, expected);

    YMemoryStream source;
    source.SetData(const_cast<uint8_t*>(data), int32_t(size)); // only read
    YZLibStream inflater;
    inflater.Open(&source, false);
    std::vector<uint8_t> inflated;
    bool failed = false;
    try
    {
        for (int turn = 0;; turn ^= 1)
        {
            const int32_t got = inflater.Read(block.data(), pieces[turn]);
            FuzzCheck(got >= 0 && got <= pieces[turn], "read count out of range");
            inflated.insert(inflated.end(), block.begin(), block.begin() + got);
            FuzzCheck(inflater.GetPosition() == int64_t(inflated.size()), "position differs from the bytes read");
            if (got < pieces[turn] || inflated.size() > kInflateCap)
                break;
        }
    }
    catch (const YException& e)
    {
        RethrowUnlessExpected(e, {"Source compressed stream has invalid content."});
        failed = true;
    }
    inflater.Close();
    if (valid)
        FuzzCheck(!failed && inflated == expected, "a whole zlib stream inflates differently");

    YMemoryStream compressed;
    YZLibStream deflater;
    deflater.Open(&compressed, true, size > 0 ? data[size - 1] % 101 : 100);
    for (size_t offset = 0; offset < size; offset += size_t(piece))
        deflater.Write(data + offset, int32_t(size - offset < size_t(piece) ? size - offset : size_t(piece)));
    deflater.Finish();
    deflater.Close();

    compressed.Seek(0, YStream::kSeekFromStart);
    inflater.Open(&compressed, false);
    const int32_t got = inflater.Read(block.data(), int32_t(size + 1));
    FuzzCheck(size_t(got) == size && std::memcmp(block.data(), data, size) == 0, "deflated bytes inflate differently");
}
