/*
 * Keeps an audio buffer list whose entries point either at one block of own memory or at memory
 * lent for a render. Allocate sizes that block during set-up; PrepareBuffer then hands out slices
 * of it, unless SetBufferList has set the external mark, which makes it keep the lent pointers.
 * The two copy methods pass the result on, as pointers or as samples.
 */
#include "sdk/au/AUBufferList.h"

#include <algorithm>
#include <cstring>
#include <new>

void AUBufferList::ReserveBuffers(UInt32 count)
{
    if (count <= mListCapacity)
        return;
    auto storage = std::make_unique<std::byte[]>(AudioBufferListSize(count));
    auto* list = new (storage.get()) AudioBufferList{};
    list->mNumberBuffers = 0;
    mListStorage = std::move(storage);
    mList = list;
    mListCapacity = count;
}

void AUBufferList::Allocate(const AudioStreamBasicDescription& format, UInt32 maxFrames)
{
    const UInt32 buffers = ASBD::NumberChannelStreams(format);
    ReserveBuffers(std::max<UInt32>(buffers, 1));
    // Rounds each buffer up to a multiple of 16 bytes: 1155 frames of 4 bytes make 4620, so the
    // stride becomes 4624.
    mStride = (std::size_t(format.mBytesPerFrame) * maxFrames + 15) & ~std::size_t(15);
    mMemory.assign(mStride * buffers, std::byte{0});
    mAllocatedFrames = maxFrames;
    mExternal = false;
    // assign may have moved the memory, so the old entries are dropped until the next prepare.
    mList->mNumberBuffers = 0;
}

void AUBufferList::SetSizes(const AudioStreamBasicDescription& format, UInt32 frames, bool ownMemory) noexcept
{
    // This path must not allocate, so buffers beyond the reserved list are cut off.
    const UInt32 buffers = std::min(ASBD::NumberChannelStreams(format), mListCapacity);
    const bool fits = std::size_t(format.mBytesPerFrame) * frames <= mStride && !mMemory.empty();
    mList->mNumberBuffers = buffers;
    for (UInt32 i = 0; i < buffers; ++i)
    {
        AudioBuffer& b = mList->mBuffers[i];
        b.mNumberChannels = ASBD::IsInterleaved(format) ? format.mChannelsPerFrame : 1;
        b.mDataByteSize = format.mBytesPerFrame * frames;
        b.mData = ownMemory && fits ? mMemory.data() + i * mStride : nullptr;
    }
}

AudioBufferList& AUBufferList::PrepareBuffer(const AudioStreamBasicDescription& format, UInt32 frames) noexcept
{
    if (mExternal)
    {
        for (UInt32 i = 0; i < mList->mNumberBuffers; ++i)
            mList->mBuffers[i].mDataByteSize = format.mBytesPerFrame * frames;
        return *mList;
    }
    SetSizes(format, frames, true);
    return *mList;
}

AudioBufferList& AUBufferList::PrepareNullBuffer(const AudioStreamBasicDescription& format, UInt32 frames) noexcept
{
    // With the mark still set, a later PrepareBuffer would keep the null pointers instead of
    // returning to own memory.
    mExternal = false;
    SetSizes(format, frames, false);
    return *mList;
}

AudioBufferList& AUBufferList::SetBufferList(const AudioBufferList& list)
{
    // Marking the object's own list as external would stop PrepareBuffer from renewing its
    // pointers.
    if (&list == mList)
        return *mList;
    ReserveBuffers(list.mNumberBuffers);
    mList->mNumberBuffers = list.mNumberBuffers;
    std::copy_n(list.mBuffers, list.mNumberBuffers, mList->mBuffers);
    mExternal = true;
    return *mList;
}

void AUBufferList::CopyBufferListTo(AudioBufferList& list) const noexcept
{
    const UInt32 count = std::min(list.mNumberBuffers, mList->mNumberBuffers);
    std::copy_n(mList->mBuffers, count, list.mBuffers);
}

void AUBufferList::CopyBufferContentsTo(AudioBufferList& list) const noexcept
{
    const UInt32 count = std::min(list.mNumberBuffers, mList->mNumberBuffers);
    for (UInt32 i = 0; i < count; ++i)
    {
        const AudioBuffer& from = mList->mBuffers[i];
        AudioBuffer& to = list.mBuffers[i];
        // Shared memory already holds the samples; skipped entries keep their byte size too.
        if (from.mData == nullptr || to.mData == nullptr || from.mData == to.mData)
            continue;
        const UInt32 bytes = std::min(from.mDataByteSize, to.mDataByteSize);
        std::memmove(to.mData, from.mData, bytes);
        to.mDataByteSize = bytes;
    }
}
