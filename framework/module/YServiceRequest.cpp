/*
 * Keeps a slot either lent or owned: both writers replace the two halves together, and the readers
 * look at the owned object first. A bad index makes the writers throw, while the readers answer as
 * for an empty slot.
 */
#include "framework/module/YServiceRequest.h"

#include "framework/core/YList.h"

YServiceRequest::~YServiceRequest()
{
    for (int slot = kSlotCount - 1; slot >= 0; --slot)
        slots_[slot].given.reset();
}

void YServiceRequest::Lend(int slot, void* pointer)
{
    Slot& target = At(slot);
    target.given.reset();
    target.lent = pointer;
}

void YServiceRequest::Give(int slot, std::unique_ptr<YObject> object)
{
    Slot& target = At(slot);
    target.given = std::move(object);
    // Giving a null object therefore leaves the slot empty, whatever it held before.
    target.lent = nullptr;
}

void* YServiceRequest::GetPointer(int slot) const noexcept
{
    if (slot < 0 || slot >= kSlotCount)
        return nullptr;
    const Slot& target = slots_[slot];
    return target.given ? static_cast<void*>(target.given.get()) : target.lent;
}

YServiceRequest::Mark YServiceRequest::GetMark(int slot) const noexcept
{
    if (slot < 0 || slot >= kSlotCount)
        return Mark::Empty;
    const Slot& target = slots_[slot];
    return target.given ? Mark::Owned : target.lent ? Mark::Lent : Mark::Empty;
}

YServiceRequest::Slot& YServiceRequest::At(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        YThrowIndexOutOfRange();
    return slots_[slot];
}
