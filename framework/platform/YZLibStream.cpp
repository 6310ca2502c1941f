#include "framework/platform/YZLibStream.h"

#include <algorithm>

#include <zlib.h>

#include "framework/core/YException.h"
#include "framework/core/YMemory.h"

namespace
{
// The version the stream was written against; zlib accepts any 1.x library.
constexpr const char* kZLibVersion = "1.2.3";

int CompressionLevel(int quality) noexcept
{
    return std::clamp((quality - 1) / 10, 0, 9);
}

[[noreturn]] void ThrowInvalidContent(int32_t code)
{
    YThrowTranslated("Source compressed stream has invalid content.", code);
}

// zlib's working memory comes from the framework's allocator; zlib reports a
// failure as Z_MEM_ERROR, which the stream turns into "Out of memory.".
voidpf AllocateForZLib(uInt count, uInt size) noexcept
{
    if (size != 0 && count > size_t(-1) / size)
        return Z_NULL;
    return YTryAllocate(size_t(count) * size);
}

// What deflateInit asks for at the default window and memory level: its
// state, then the window, the chains, the hash heads and the pending
// symbols (64 KiB each).
constexpr size_t kDeflateWorkspace = (size_t(4) << 16) + (size_t(8) << 10);
constexpr size_t kWorkspaceAlignment = 64;
} // namespace

YZLibStream::YZLibStream() = default;

YZLibStream::~YZLibStream()
{
    ReleaseState();
}

void* YZLibStream::AllocateWorking(void* stream, unsigned count, unsigned size) noexcept
{
    auto& self = *static_cast<YZLibStream*>(stream);
    if (self.workspace_ && size != 0 && count <= kDeflateWorkspace / size)
    {
        const size_t start = (self.workspaceUsed_ + kWorkspaceAlignment - 1) & ~(kWorkspaceAlignment - 1);
        const size_t bytes = size_t(count) * size;
        if (start <= kDeflateWorkspace && bytes <= kDeflateWorkspace - start)
        {
            self.workspaceUsed_ = start + bytes;
            return self.workspace_ + start;
        }
    }
    return AllocateForZLib(count, size);
}

void YZLibStream::FreeWorking(void* stream, void* block) noexcept
{
    const auto& self = *static_cast<const YZLibStream*>(stream);
    const auto* bytes = static_cast<const uint8_t*>(block);
    if (self.workspace_ && bytes >= self.workspace_ && bytes < self.workspace_ + kDeflateWorkspace)
        return; // freed with the whole block
    YRelease(block);
}

void YZLibStream::ReleaseState() noexcept
{
    if (state_)
    {
        if (compress_)
            deflateEnd(state_.get());
        else
            inflateEnd(state_.get());
        state_.reset();
    }
    YRelease(workspace_);
    workspace_ = nullptr;
    workspaceUsed_ = 0;
}

void YZLibStream::Open(YStream* substream, bool compress, int quality)
{
    Close();
    compress_ = compress;
    position_ = 0;
    ended_ = false;
    if (!substream)
        return;

    // A failure on the way leaves the stream closed.
    auto state = YMakeUnique<z_stream_s>(); // zeroed
    state->zalloc = AllocateWorking;
    state->zfree = FreeWorking;
    state->opaque = this;
    if (block_.Size() == 0)
        block_.Resize(kBlockSize);
    if (compress)
    {
        // Without the block each piece is allocated alone.
        workspace_ = static_cast<uint8_t*>(YTryAllocate(kDeflateWorkspace));
        const int result = deflateInit_(state.get(), CompressionLevel(quality), kZLibVersion, int(sizeof(z_stream)));
        if (result != Z_OK)
            ReleaseState(); // the block; zlib has ended its state
        if (result == Z_MEM_ERROR)
            YThrowOutOfMemory();
        if (result != Z_OK)
            YThrowTranslated("Could not initialize deflating.", YExceptionCode::FileOpen);
    }
    else
    {
        const int result = inflateInit_(state.get(), kZLibVersion, int(sizeof(z_stream)));
        if (result == Z_MEM_ERROR)
            YThrowOutOfMemory();
        if (result != Z_OK)
            YThrowTranslated("Could not initialize inflating.", YExceptionCode::FileOpen);
        state->avail_in = 0;
    }
    state_ = std::move(state);
    substream_ = substream;
}

bool YZLibStream::WriteDeflated(int flush)
{
    state_->next_out = block_.Bytes();
    state_->avail_out = kBlockSize;
    deflate(state_.get(), flush);
    const int32_t produced = kBlockSize - int32_t(state_->avail_out);
    if (produced > 0)
        substream_->Write(block_.Bytes(), produced);
    return state_->avail_out == 0;
}

void YZLibStream::Write(const void* bytes, int32_t count)
{
    if (!compress_ || !state_)
    {
        YStream::Write(bytes, count); // reading or closed: not offered
        return;
    }
    if (count < 0)
        YThrowUntranslated("Trying to write a block of negative size.");
    if (count == 0)
        return;
    state_->next_in = static_cast<Bytef*>(const_cast<void*>(bytes));
    state_->avail_in = uInt(count);
    while (WriteDeflated(Z_NO_FLUSH))
    {
    }
    position_ += count;
}

void YZLibStream::Finish()
{
    if (!compress_ || !state_)
        return;
    state_->next_in = nullptr;
    state_->avail_in = 0;
    while (WriteDeflated(Z_FINISH))
    {
    }
    ReleaseState();
}

int32_t YZLibStream::Read(void* bytes, int32_t count)
{
    if (compress_ || !state_)
        return YStream::Read(bytes, count); // writing or closed: not offered
    if (count < 0)
        YThrowUntranslated("Trying to read a block of negative size.");
    // After the end of the compressed data there is nothing more to give, also
    // to a read that follows one which ended exactly at the end.
    if (count == 0 || ended_)
        return 0;
    z_stream_s& state = *state_;
    state.next_out = static_cast<Bytef*>(bytes);
    state.avail_out = uInt(count);
    int32_t produced = count;
    for (;;)
    {
        bool substreamEnded = false;
        if (state.avail_in == 0)
        {
            const int32_t got = std::min(substream_->Read(block_.Bytes(), kBlockSize), kBlockSize);
            if (got > 0)
            {
                state.next_in = block_.Bytes();
                state.avail_in = uInt(got);
            }
            else
                substreamEnded = true; // zlib may still hold the last bytes of valid data
        }
        const uInt inputBefore = state.avail_in;
        const uInt outputBefore = state.avail_out;
        const int result = inflate(&state, Z_SYNC_FLUSH);
        if (result == Z_MEM_ERROR)
            YThrowOutOfMemory();
        if (result == Z_NEED_DICT || result == Z_DATA_ERROR)
            ThrowInvalidContent(YExceptionCode::StreamData);
        if (result == Z_STREAM_END)
        {
            ended_ = true;
            produced = count - int32_t(state.avail_out);
            break;
        }
        if (state.avail_out == 0)
            break;
        // Without progress the call would repeat forever: the data ended too
        // early, or zlib cannot go on with it.
        if (state.avail_in == inputBefore && state.avail_out == outputBefore)
            ThrowInvalidContent(substreamEnded ? YExceptionCode::General : YExceptionCode::StreamData);
    }
    position_ += produced;
    return produced;
}

void YZLibStream::Flush()
{
    if (!substream_)
        return YStream::Flush();
    substream_->Flush();
}

bool YZLibStream::IsEndOfStream()
{
    if (!substream_)
        return YStream::IsEndOfStream();
    return substream_->IsEndOfStream();
}

void YZLibStream::Close()
{
    if (!substream_)
        return;
    if (compress_ && state_)
        YThrowUntranslated("ZLIB stream has not been terminated.", YExceptionCode::StreamData);
    ReleaseState();
    block_.Free();
    substream_ = nullptr;
}
