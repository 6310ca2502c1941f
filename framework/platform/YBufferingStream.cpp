/*
 * Turns reads and writes of any length into whole blocks for a substream. Written bytes collect in
 * plain_, and each full block is transformed into transformed_ and passed on; reading goes the
 * other way and keeps what the caller did not take yet. The processor is asked before each
 * transform and can have the block passed through as it is. pending_ counts waiting bytes when
 * writing but is the read position in plain_ when reading, so one object serves one direction, and
 * a writer ends with FlushBlock.
 */
#include "framework/platform/YBufferingStream.h"

#include <algorithm>
#include <cstring>

#include "framework/core/YMemory.h"
#include "framework/core/YMessage.h"
#include "framework/platform/BlockFilling.h"

YBufferingStream::BlockModificationProcessor::~BlockModificationProcessor() = default;

void YBufferingStream::BlockModificationProcessor::Setup(int32_t plainSize, int32_t transformedSize)
{
    plainSize_ = plainSize;
    transformedSize_ = transformedSize;
}

bool YBufferingStream::BlockModificationProcessor::BeforeWriteTransform(uint8_t* block, int32_t& count)
{
    // A partly filled block still has older bytes behind the new ones: with 5 bytes of 8, bytes 5
    // to 7 are zeroed.
    if (count < plainSize_)
        std::memset(block + count, 0, size_t(plainSize_ - count));
    return true;
}

int32_t YBufferingStream::BlockModificationProcessor::AfterWriteTransform(uint8_t*)
{
    return transformedSize_;
}

bool YBufferingStream::BlockModificationProcessor::BeforeReadTransform(uint8_t*, int32_t&)
{
    return true;
}

int32_t YBufferingStream::BlockModificationProcessor::AfterReadTransform(uint8_t*)
{
    return plainSize_;
}

YBufferingStream::YBufferingStream(YStream* substream) : substream_(substream) {}

YBufferingStream::~YBufferingStream() = default;

void YBufferingStream::SetBlockProcessor(std::unique_ptr<BlockModificationProcessor> processor)
{
    // Null selects the base processor, so processor_ is set from here on. If the sizes are not
    // known yet, SetBlockSizes does the Setup later.
    processor_ = processor ? std::move(processor) : YMakeUnique<BlockModificationProcessor>();
    if (plainSize_ > 0 && transformedSize_ > 0)
        processor_->Setup(plainSize_, transformedSize_);
}

void YBufferingStream::SetBlockSizes(int32_t plainSize, int32_t transformedSize)
{
    transformed_.assign(size_t(std::max(transformedSize, 0)), 0);
    plain_.assign(size_t(std::max(plainSize, 0)), 0);
    // Sizes are stored as given, also zero or negative ones, which CheckInitialized then rejects.
    // Bytes still waiting are dropped.
    transformedSize_ = transformedSize;
    plainSize_ = plainSize;
    pending_ = 0;
    rawPending_ = 0;
    rawLength_ = 0;
    if (!processor_)
        processor_ = YMakeUnique<BlockModificationProcessor>();
    processor_->Setup(plainSize, transformedSize);
}

void YBufferingStream::CheckInitialized() const
{
    // Positive sizes come from SetBlockSizes, which also provides a processor, so code after this
    // check uses processor_ without testing it.
    if (plainSize_ <= 0 || transformedSize_ <= 0 || !substream_)
        YThrowMessage(YExceptionCode::NotInitialized, "Buffering stream has not been initialized.");
}

void YBufferingStream::WritePlainBlock(int32_t count)
{
    // The processor may change count; when it returns false, that many untransformed bytes are
    // written, clamped to the size of plain_.
    if (processor_->BeforeWriteTransform(plain_.data(), count))
    {
        TransformWriteBlock(plain_.data(), transformed_.data());
        processor_->AfterWriteTransform(transformed_.data());
        substream_->Write(transformed_.data(), transformedSize_);
    }
    else
        substream_->Write(plain_.data(), std::clamp(count, 0, plainSize_));
}

void YBufferingStream::Write(const void* bytes, int32_t count)
{
    CheckInitialized();
    if (count <= 0)
        return;
    FillBlocks(plain_.data(), plainSize_, pending_, static_cast<const uint8_t*>(bytes), count,
               [this] { WritePlainBlock(plainSize_); });
}

void YBufferingStream::FlushBlock()
{
    CheckInitialized();
    if (pending_ > 0)
    {
        const int32_t count = pending_;
        // Cleared before the write, so that a write that throws does not leave the block to be
        // sent again.
        pending_ = 0;
        WritePlainBlock(count);
    }
    pending_ = 0;
    rawPending_ = 0;
}

int32_t YBufferingStream::Read(void* bytes, int32_t count)
{
    CheckInitialized();
    if (count < 1)
        return 0;
    auto* output = static_cast<uint8_t*>(bytes);
    int32_t delivered = 0;

    if (pending_ >= 1)
    {
        // With blocks of 8, a Read of 5 leaves pending_ at 5; a following Read of 10 takes the
        // last 3 bytes here and 7 from the next block. After a block used up exactly, pending_ is
        // 8 and the piece is empty.
        const int32_t piece = std::min(count, std::max(plainSize_ - pending_, 0));
        std::memcpy(output, plain_.data() + pending_, size_t(piece));
        delivered = piece;
        if (piece == count)
        {
            pending_ += piece;
            return count;
        }
        pending_ = 0;
    }
    if (rawPending_ >= 1)
    {
        // Bytes passed through untransformed are served from transformed_ and end at rawLength_,
        // which may be less than a block.
        const int32_t piece = std::min(count - delivered, std::max(rawLength_ - rawPending_, 0));
        std::memcpy(output + delivered, transformed_.data() + rawPending_, size_t(piece));
        delivered += piece;
        if (delivered == count)
        {
            rawPending_ += piece;
            return count;
        }
        rawPending_ = 0;
    }
    while (delivered < count)
    {
        const int32_t wanted = count - delivered;
        int32_t got = substream_->Read(transformed_.data(), transformedSize_);
        // The end of the substream gives a short count, or 0, rather than an exception.
        if (got <= 0)
            return delivered;
        // Keeps the size of the memset below from going negative.
        got = std::min(got, transformedSize_);
        // A short last block is transformed whole; its tail holds no stale bytes.
        std::memset(transformed_.data() + got, 0, size_t(transformedSize_ - got));
        int32_t blockCount = got;
        if (processor_->BeforeReadTransform(transformed_.data(), blockCount))
        {
            TransformReadBlock(transformed_.data(), plain_.data());
            processor_->AfterReadTransform(plain_.data());
            const int32_t piece = std::min(wanted, plainSize_);
            std::memcpy(output + delivered, plain_.data(), size_t(piece));
            delivered += piece;
            pending_ = piece;
            rawPending_ = 0;
        }
        else
        {
            // Limited to the bytes that arrived, so the zeros filled in behind them are not
            // delivered.
            rawLength_ = std::clamp(blockCount, 0, got);
            const int32_t piece = std::min(wanted, rawLength_);
            std::memcpy(output + delivered, transformed_.data(), size_t(piece));
            delivered += piece;
            rawPending_ = piece;
            pending_ = 0;
        }
    }
    return count;
}
