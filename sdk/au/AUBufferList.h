#pragma once

#include "sdk/au/CoreAudioTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

// An AudioBufferList with room for a format's buffers, pointing either at
// memory of its own (sized in set-up by Allocate) or at memory that belongs to
// someone else for the current render (SetBufferList). Preparing and setting
// the list allocate nothing while the format and frame count fit.
class AUBufferList
{
public:
    AUBufferList() { ReserveBuffers(1); }
    AUBufferList(const AUBufferList&) = delete;
    AUBufferList& operator=(const AUBufferList&) = delete;

    // Own memory for maxFrames frames of format (set-up only).
    void Allocate(const AudioStreamBasicDescription& format, UInt32 maxFrames);
    UInt32 GetAllocatedFrames() const noexcept { return mAllocatedFrames; }

    // The list for frames frames: pointers to memory that was set for this
    // render are kept, otherwise the list points at own memory (null
    // pointers when there is none or it is too small).
    AudioBufferList& PrepareBuffer(const AudioStreamBasicDescription& format, UInt32 frames) noexcept;
    // Null data pointers with the sizes for frames: a source fills them in.
    AudioBufferList& PrepareNullBuffer(const AudioStreamBasicDescription& format, UInt32 frames) noexcept;
    // Points at list's memory until Invalidate (the caller keeps it alive).
    AudioBufferList& SetBufferList(const AudioBufferList& list);
    void Invalidate() noexcept { mExternal = false; }
    bool PointsToExternalMemory() const noexcept { return mExternal; }

    AudioBufferList& GetBufferList() noexcept { return *mList; }
    const AudioBufferList& GetBufferList() const noexcept { return *mList; }

    // Copies the pointers and sizes of this list into list.
    void CopyBufferListTo(AudioBufferList& list) const noexcept;
    // Copies the samples into list's memory (as many bytes as both hold).
    void CopyBufferContentsTo(AudioBufferList& list) const noexcept;

private:
    void ReserveBuffers(UInt32 count);
    void SetSizes(const AudioStreamBasicDescription& format, UInt32 frames, bool ownMemory) noexcept;

    std::unique_ptr<std::byte[]> mListStorage;
    AudioBufferList* mList = nullptr;
    UInt32 mListCapacity = 0;
    std::vector<std::byte> mMemory;
    std::size_t mStride = 0; // bytes between two own buffers
    UInt32 mAllocatedFrames = 0;
    bool mExternal = false;
};
