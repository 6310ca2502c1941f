#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/platform/YStream.h"

// Cuts what is written into blocks of a fixed size, lets a subclass transform
// each block (a block cipher) and writes the results to a substream; reading
// reverses this. A block processor decides, block by block, what happens
// around the transform. A stream is used in one direction:
//   writing: SetBlockSizes, Write..., FlushBlock once, destroy;
//   reading: SetBlockSizes, Read... until a short count.
// The substream is not owned. One thread at a time.
class YBufferingStream : public YStream
{
public:
    class BlockModificationProcessor;
    class CBCBlockModification;

    explicit YBufferingStream(YStream* substream = nullptr);
    YBufferingStream(const YBufferingStream&) = delete;
    YBufferingStream& operator=(const YBufferingStream&) = delete;
    // Pending bytes are not written: a writer calls FlushBlock first.
    ~YBufferingStream() override;

    void Write(const void* bytes, int32_t count) override;
    // Fewer bytes than asked only when the substream has ended.
    int32_t Read(void* bytes, int32_t count) override;

    // Writes the pending partial block.
    virtual void FlushBlock();
    // Plain block (plain size) in, transformed block (transformed size) out.
    virtual void TransformWriteBlock(const uint8_t* plain, uint8_t* transformed) = 0;
    // Transformed block in, plain block out.
    virtual void TransformReadBlock(const uint8_t* transformed, uint8_t* plain) = 0;

    // Replaces the processor (null installs a default one).
    void SetBlockProcessor(std::unique_ptr<BlockModificationProcessor> processor);
    // Sizes both blocks and sets the processor up; the stream is usable once
    // both sizes are above 0.
    void SetBlockSizes(int32_t plainSize, int32_t transformedSize);

protected:
    YStream* substream_;

private:
    void CheckInitialized() const;
    // Transforms (or passes on) the plain block of count bytes and writes it.
    void WritePlainBlock(int32_t count);

    std::vector<uint8_t> plain_;
    std::vector<uint8_t> transformed_;
    int32_t plainSize_ = 0;
    int32_t transformedSize_ = 0;
    int32_t pending_ = 0;    // writing: bytes collected; reading: bytes of the decoded block handed out
    int32_t rawPending_ = 0; // reading: bytes of an untransformed block handed out
    int32_t rawLength_ = 0;  // reading: length of that untransformed block
    std::unique_ptr<BlockModificationProcessor> processor_;
};

// Decides what happens around the transform of each block. Used as is, it
// zero-pads the last block and transforms every block. A true result of a
// Before operation means the block is transformed; false means it passes on
// untransformed, count bytes long.
class YBufferingStream::BlockModificationProcessor
{
public:
    BlockModificationProcessor() = default;
    BlockModificationProcessor(const BlockModificationProcessor&) = delete;
    BlockModificationProcessor& operator=(const BlockModificationProcessor&) = delete;
    virtual ~BlockModificationProcessor();

    virtual void Setup(int32_t plainSize, int32_t transformedSize);
    // The block holds count plain bytes (count <= plain size).
    virtual bool BeforeWriteTransform(uint8_t* block, int32_t& count);
    virtual int32_t AfterWriteTransform(uint8_t* transformed);
    // The block holds count bytes read (count <= transformed size).
    virtual bool BeforeReadTransform(uint8_t* block, int32_t& count);
    virtual int32_t AfterReadTransform(uint8_t* plain);

protected:
    int32_t plainSize_ = 0;
    int32_t transformedSize_ = 0;
};
