#pragma once

#include "sdk/au/AUBufferList.h"
#include "sdk/au/AudioUnitProperties.h"

#include <memory>
#include <vector>

class AUBase;

// One element of a scope (a bus, a group, the globals): it may carry a name.
class AUElement
{
public:
    explicit AUElement(AUBase& audioUnit) noexcept : mAudioUnit(audioUnit) {}
    virtual ~AUElement();
    AUElement(const AUElement&) = delete;
    AUElement& operator=(const AUElement&) = delete;

    AUBase& GetAudioUnit() const noexcept { return mAudioUnit; }
    // The name, owned by the element (null when none was set).
    CFStringRef GetName() const noexcept { return mName; }
    bool HasName() const noexcept { return mName != nullptr; }
    // Keeps a reference to name (null clears it).
    void SetName(CFStringRef name);

private:
    AUBase& mAudioUnit;
    CFStringRef mName = nullptr;
};

// An input or output bus: its stream format and its buffers. The element
// sizes its own memory whenever the format or the unit's maximum frames per
// slice change, so rendering allocates nothing.
class AUIOElement : public AUElement
{
public:
    explicit AUIOElement(AUBase& audioUnit);

    const AudioStreamBasicDescription& GetStreamFormat() const noexcept { return mStreamFormat; }
    virtual OSStatus SetStreamFormat(const AudioStreamBasicDescription& format);
    UInt32 NumberChannels() const noexcept { return mStreamFormat.mChannelsPerFrame; }
    bool IsInterleaved() const noexcept { return ASBD::IsInterleaved(mStreamFormat); }

    // Whether the element has memory of its own (the host's "should allocate
    // buffer" property); without it a source or the host supplies the memory.
    bool WillAllocateBuffer() const noexcept { return mWillAllocate; }
    void SetWillAllocateBuffer(bool allocate);
    void AllocateBuffer(UInt32 maxFrames);

    AudioBufferList& PrepareBuffer(UInt32 frames) noexcept;
    AudioBufferList& PrepareNullBuffer(UInt32 frames) noexcept
    {
        return mIOBuffer.PrepareNullBuffer(mStreamFormat, frames);
    }
    AudioBufferList& SetBufferList(AudioBufferList& list) { return mIOBuffer.SetBufferList(list); }
    AudioBufferList& GetBufferList() noexcept { return mIOBuffer.GetBufferList(); }
    void InvalidateBufferList() noexcept { mIOBuffer.Invalidate(); }
    // Samples of channel (one buffer per channel), null when there is no such buffer.
    Float32* GetChannelData(UInt32 channel) noexcept;
    void CopyBufferListTo(AudioBufferList& list) const noexcept { mIOBuffer.CopyBufferListTo(list); }
    void CopyBufferContentsTo(AudioBufferList& list) const noexcept { mIOBuffer.CopyBufferContentsTo(list); }

private:
    AudioStreamBasicDescription mStreamFormat;
    AUBufferList mIOBuffer;
    bool mWillAllocate = true;
};

// An input bus and where its audio comes from: a connection to another
// unit's output or a render callback.
class AUInputElement : public AUIOElement
{
public:
    using AUIOElement::AUIOElement;

    void SetConnection(const AudioUnitConnection& connection) noexcept;
    void SetInputCallback(AURenderCallback proc, void* refCon) noexcept;
    bool HasConnection() const noexcept { return mConnection.sourceAudioUnit != nullptr; }
    bool IsCallback() const noexcept { return mCallback.inputProc != nullptr; }
    bool IsActive() const noexcept { return HasConnection() || IsCallback(); }

    // Fetches frames frames from the source into this element's buffers
    // (kAudioUnitErr_NoConnection without a source).
    OSStatus PullInput(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp,
                       AudioUnitElement element, UInt32 frames);

private:
    AudioUnitConnection mConnection{};
    AURenderCallbackStruct mCallback{};
};

class AUOutputElement : public AUIOElement
{
public:
    using AUIOElement::AUIOElement;
};

// The elements of one scope. Elements exist once the unit has created its
// elements; a count set before that is kept until then.
class AUScope
{
public:
    AUScope() = default;
    AUScope(const AUScope&) = delete;
    AUScope& operator=(const AUScope&) = delete;

    void Initialize(AUBase* creator, AudioUnitScope scope, UInt32 count);
    AudioUnitScope GetScope() const noexcept { return mScope; }
    UInt32 GetNumberOfElements() const noexcept { return mCount; }
    void SetNumberOfElements(UInt32 count);
    void CreateElements();

    AUElement* GetElement(UInt32 index) const noexcept;
    AUIOElement* GetIOElement(UInt32 index) const noexcept;

private:
    AUBase* mCreator = nullptr;
    AudioUnitScope mScope = kAudioUnitScope_Global;
    UInt32 mCount = 0;
    std::vector<std::unique_ptr<AUElement>> mElements;
};
