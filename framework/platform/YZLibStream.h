#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YBuffer.h"
#include "framework/platform/YStream.h"

struct z_stream_s;

// Compresses what is written to it into a substream, or decompresses what it
// reads from a substream, in the zlib format (RFC 1950) with nothing added.
//   writing: Open(sub, true, quality), Write..., Finish, Close (or destroy);
//   reading: Open(sub, false), Read..., Close (or destroy).
// The substream is not owned. One thread at a time.
class YZLibStream : public YStream
{
public:
    YZLibStream();
    YZLibStream(const YZLibStream&) = delete;
    YZLibStream& operator=(const YZLibStream&) = delete;
    // Never throws: an unfinished compressor is ended quietly (its data is lost).
    ~YZLibStream() override;

    YStream* GetSubStream() override { return substream_; }
    // Compresses (deflating streams only).
    void Write(const void* bytes, int32_t count) override;
    // Decompresses (inflating streams only); fewer than count bytes only at the
    // end of the compressed data, 0 after it. Throws "Source compressed stream
    // has invalid content." for damaged data or a substream that ends too early.
    int32_t Read(void* bytes, int32_t count) override;
    int64_t GetPosition() override { return position_; }
    // What inflating or deflating leads to is known only at the end.
    int64_t GetKnownSize() override { return kUnknownSize; }
    // Flushes the substream only: the compressor keeps what it holds.
    void Flush() override;
    bool IsEndOfStream() override;

    // Attaches the stream to a substream for one direction; quality 1..100
    // maps to compression levels 0..9. A null substream leaves it unusable,
    // and so does a failure ("Out of memory." when zlib finds no memory).
    void Open(YStream* substream, bool compress, int quality = 100);
    // Ends the compressed data (deflating streams, once, before Close).
    void Finish();
    // Releases the compressor and its working memory and detaches the
    // substream; throws "ZLIB stream
    // has not been terminated." for a deflating stream that was not finished.
    void Close();

private:
    static constexpr int32_t kBlockSize = 4096;

    void ReleaseState() noexcept;
    // zlib's working memory. A compressor's comes from one block taken at
    // Open, so that a save does not grow the heap and trim it again piece by
    // piece; what does not fit (another zlib's sizes) is allocated alone.
    static void* AllocateWorking(void* stream, unsigned count, unsigned size) noexcept;
    static void FreeWorking(void* stream, void* block) noexcept;
    // Writes what deflate produced into the output block; true when the block filled.
    bool WriteDeflated(int flush);

    bool compress_ = false;
    YStream* substream_ = nullptr;
    std::unique_ptr<z_stream_s> state_;
    uint8_t* workspace_ = nullptr; // the compressor's block, or null
    size_t workspaceUsed_ = 0;
    YMemoryBlock block_; // input block (inflating) or output block (deflating)
    int64_t position_ = 0;
    bool ended_ = false; // inflate reached the end of the compressed data
};
