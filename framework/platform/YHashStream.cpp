/*
 * Gathers written bytes into blocks of blockSize_ and passes full ones to ProcessBlock, with
 * pending_ counting the bytes that wait between calls. SetBlockSize must come before Write, and
 * Finish pushes out the remainder.
 */
#include "framework/platform/YHashStream.h"

#include <cstring>

#include "framework/core/YMessage.h"
#include "framework/platform/BlockFilling.h"
#include "framework/platform/YMemoryStream.h"

void YHashStream::Write(const void* bytes, int32_t count)
{
    if (blockSize_ <= 0)
        YThrowMessage(YExceptionCode::General, "Cryptographic hash stream has not been initialized.");
    if (count <= 0)
        return;
    FillBlocks(block_.data(), blockSize_, pending_, static_cast<const uint8_t*>(bytes), count,
               [this] { ProcessBlock(block_.data()); });
}

void YHashStream::Reset()
{
    pending_ = 0;
}

void YHashStream::Finish()
{
    if (pending_ >= 1)
    {
        // The tail may still hold bytes of an earlier block. With a block size of 16 and 5 pending
        // bytes, the 11 bytes from offset 5 are cleared.
        std::memset(block_.data() + pending_, 0, size_t(blockSize_ - pending_));
        ProcessBlock(block_.data());
        pending_ = 0;
    }
}

void YHashStream::ProcessBlock(const uint8_t*) {}

void YHashStream::SetBlockSize(int32_t size)
{
    if (size != blockSize_)
    {
        block_.assign(size_t(size > 0 ? size : 0), 0);
        blockSize_ = size > 0 ? size : 0;
    }
    pending_ = 0;
}

// Finish must have run before, since it is not called here.
YString DigestToHexText(YHashStream& hash)
{
    YMemoryStream digest;
    hash.WriteDigest(digest);
    return digest.ReadAllAsHexText(true);
}
