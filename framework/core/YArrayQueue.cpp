/*
 * Keeps samples first in, first out in a flat array. An append or removal that changes anything
 * calls Linearize first, so new samples go in at slot held_ and the oldest leave from slot 0, with
 * the rest sliding down. Storage size and held_ are separate: a removal lowers held_ but keeps the
 * slots for later appends.
 */
#include "framework/core/YArrayQueue.h"

#include <algorithm>
#include <limits>

#include "framework/core/YException.h"
#include "sdk/signal/SigVector.h"

void YArrayQueue<float>::Linearize()
{
    if (ringOffset_ <= 0)
        return;
    const int32_t offset = ringOffset_;
    storage_.SetSize(std::max(storage_.Count(), offset + held_));
    float* slots = storage_.Items();
    // The newer samples are copied behind the older ones, then all slide down: with offset 2 and 5
    // held, N0 N1 O0 O1 O2 becomes O0 O1 O2 N0 N1.
    sig::Copy(slots, slots + held_, offset);
    sig::Move(slots + offset, slots, held_);
    ringOffset_ = 0;
}

void YArrayQueue<float>::MakeRoomFor(int32_t count)
{
    Linearize();
    // Compared by subtraction because held_ + count could overflow.
    if (count > std::numeric_limits<int32_t>::max() - held_)
        YThrowOutOfMemory();
    if (storage_.Count() < held_ + count)
        storage_.SetSize(held_ + count);
}

void YArrayQueue<float>::Push(float value, int32_t count)
{
    if (count <= 0)
        return;
    MakeRoomFor(count);
    sig::Set(value, storage_.Items() + held_, count);
    held_ += count;
}

void YArrayQueue<float>::PushArray(const float* samples, int32_t count)
{
    if (count <= 0)
        return;
    MakeRoomFor(count);
    sig::Copy(samples, storage_.Items() + held_, count);
    held_ += count;
}

void YArrayQueue<float>::Pop(float* destination, int32_t count)
{
    if (held_ < count)
        YThrowTranslated("Not enough data in the queue.");
    if (count <= 0)
        return;
    Linearize();
    float* slots = storage_.Items();
    sig::Copy(slots, destination, count);
    sig::Move(slots + count, slots, held_ - count);
    held_ -= count;
}

void YArrayQueue<float>::Drop(int32_t count)
{
    count = std::min(count, held_);
    if (count <= 0)
        return;
    Linearize();
    float* slots = storage_.Items();
    sig::Move(slots + count, slots, held_ - count);
    held_ -= count;
}

void YArrayQueue<float>::SetCount(float value, int32_t count)
{
    if (held_ < count)
        Push(value, count - held_);
    else if (held_ > count)
        Drop(held_ - count);
}

void YArrayQueue<float>::Reserve(int32_t count)
{
    if (storage_.Count() < count)
        storage_.SetSize(count);
}
