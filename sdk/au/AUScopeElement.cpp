/*
 * Implements the buses and other elements of a unit and the scopes that hold them. A scope first
 * only notes its element count and creates the elements later through its creator. An input
 * element gets samples from a connected unit or a render callback, one at a time, into the buffer
 * list its base class prepares.
 */
#include "sdk/au/AUScopeElement.h"

#include "sdk/au/AUBase.h"

AUElement::~AUElement()
{
    if (mName != nullptr)
        CFRelease(mName);
}

void AUElement::SetName(CFStringRef name)
{
    // Retained before the old name is released, so setting the same string again cannot destroy
    // it.
    if (name != nullptr)
        CFRetain(name);
    if (mName != nullptr)
        CFRelease(mName);
    mName = name;
}

AUIOElement::AUIOElement(AUBase& audioUnit)
    : AUElement(audioUnit), mStreamFormat(ASBD::CreateCommonFloat32(AUBase::kAUDefaultSampleRate, 2))
{
    AllocateBuffer(audioUnit.GetMaxFramesPerSlice());
}

OSStatus AUIOElement::SetStreamFormat(const AudioStreamBasicDescription& format)
{
    mStreamFormat = format;
    AllocateBuffer(GetAudioUnit().GetMaxFramesPerSlice());
    return noErr;
}

void AUIOElement::SetWillAllocateBuffer(bool allocate)
{
    mWillAllocate = allocate;
    AllocateBuffer(GetAudioUnit().GetMaxFramesPerSlice());
}

void AUIOElement::AllocateBuffer(UInt32 maxFrames)
{
    // Zero frames when the element is not to own memory.
    mIOBuffer.Allocate(mStreamFormat, mWillAllocate ? maxFrames : 0);
}

AudioBufferList& AUIOElement::PrepareBuffer(UInt32 frames) noexcept
{
    // Without memory of its own or from outside, the list goes out with null data pointers and the
    // source supplies the buffers.
    if (!mWillAllocate && !mIOBuffer.PointsToExternalMemory())
        return mIOBuffer.PrepareNullBuffer(mStreamFormat, frames);
    return mIOBuffer.PrepareBuffer(mStreamFormat, frames);
}

Float32* AUIOElement::GetChannelData(UInt32 channel) noexcept
{
    AudioBufferList& list = mIOBuffer.GetBufferList();
    return channel < list.mNumberBuffers ? static_cast<Float32*>(list.mBuffers[channel].mData) : nullptr;
}

void AUInputElement::SetConnection(const AudioUnitConnection& connection) noexcept
{
    mConnection = connection;
    // Only an active connection displaces the callback; clearing a connection leaves it in place.
    if (HasConnection())
        mCallback = {};
}

void AUInputElement::SetInputCallback(AURenderCallback proc, void* refCon) noexcept
{
    mCallback = {proc, refCon};
    if (IsCallback())
        mConnection = {};
}

OSStatus AUInputElement::PullInput(AudioUnitRenderActionFlags& ioActionFlags, const AudioTimeStamp& timeStamp,
                                   AudioUnitElement element, UInt32 frames)
{
    if (!IsActive())
        return kAudioUnitErr_NoConnection;
    InvalidateBufferList();
    AudioBufferList& list = PrepareBuffer(frames);
    if (HasConnection())
        return AudioUnitRender(mConnection.sourceAudioUnit, &ioActionFlags, &timeStamp, mConnection.sourceOutputNumber,
                               frames, &list);
    // The callback gets this unit's own bus number, whereas a connection uses the source's output
    // number.
    return mCallback.inputProc(mCallback.inputProcRefCon, &ioActionFlags, &timeStamp, element, frames, &list);
}

void AUScope::Initialize(AUBase* creator, AudioUnitScope scope, UInt32 count)
{
    mCreator = creator;
    mScope = scope;
    mCount = count;
    mElements.clear();
}

void AUScope::SetNumberOfElements(UInt32 count)
{
    mCount = count;
    // Before the creator has built its elements only the count is stored.
    if (mCreator != nullptr && mCreator->ElementsCreated())
        CreateElements();
}

void AUScope::CreateElements()
{
    // Existing elements survive a resize: going from 3 to 1 destroys elements 1 and 2, and going
    // back creates new ones.
    if (mElements.size() > mCount)
        mElements.resize(mCount);
    while (mElements.size() < mCount)
        mElements.push_back(mCreator->CreateElement(mScope, AudioUnitElement(mElements.size())));
}

AUElement* AUScope::GetElement(UInt32 index) const noexcept
{
    return index < mElements.size() ? mElements[index].get() : nullptr;
}

AUIOElement* AUScope::GetIOElement(UInt32 index) const noexcept
{
    // Null for a missing element and for one without a stream format.
    return dynamic_cast<AUIOElement*>(GetElement(index));
}
