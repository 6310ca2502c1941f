#pragma once

#include <cstdint>

#include "framework/core/YObject.h"
#include "framework/core/YSampleArray.h"

template <class T>
class YArrayQueue;

// A queue of float samples between blocks of different sizes. Storage only
// grows, so a queue in steady use stops allocating after its first blocks.
// One thread at a time (the owning audio object serialises its use).
template <>
class YArrayQueue<float> : public YObject
{
public:
    YArrayQueue() = default;

    int32_t GetCount() const noexcept { return held_; }

    // Appends count copies of the value.
    void Push(float value, int32_t count);
    // Appends count samples.
    void PushArray(const float* samples, int32_t count);
    // Removes the count oldest samples into the destination; throws "Not
    // enough data in the queue." and changes nothing when fewer are held.
    void Pop(float* destination, int32_t count);
    // Removes the min(count, held) oldest samples.
    void Drop(int32_t count);
    // The plug-in core's name for Drop.
    void Discard(int32_t count) { Drop(count); }
    // Makes the queue hold exactly count samples: appends copies of the value
    // or drops the oldest.
    void SetCount(float value, int32_t count);
    // Makes room for count samples in all, so that the queue can hold that
    // many without allocating (set-up, before real-time use).
    void Reserve(int32_t count);
    // Restores plain order (oldest sample at slot 0).
    void Linearize();

protected:
    // Grows the storage so that count more samples fit after the held ones.
    void MakeRoomFor(int32_t count);

    YSampleArray storage_;
    int32_t held_ = 0;
    // 0: plain order. Otherwise slots ringOffset_ .. held_ − 1 hold the older
    // samples and slots 0 .. ringOffset_ − 1 the newer ones.
    int32_t ringOffset_ = 0;
};
