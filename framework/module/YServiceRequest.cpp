#include "framework/module/YServiceRequest.h"

#include "framework/core/YList.h"

YServiceRequest::~YServiceRequest()
{
    for (int slot = kSlotCount - 1; slot >= 0; --slot)
        Release(slots_[slot]);
}

void YServiceRequest::Lend(int slot, void* pointer)
{
    Slot& target = At(slot);
    Release(target);
    target = {pointer ? kLent : kEmpty, pointer};
}

void YServiceRequest::Give(int slot, YObject* object)
{
    Slot& target = At(slot);
    Release(target);
    target = {object ? kOwned : kEmpty, static_cast<void*>(object)};
}

void* YServiceRequest::GetPointer(int slot) const noexcept
{
    return slot >= 0 && slot < kSlotCount ? slots_[slot].pointer : nullptr;
}

int32_t YServiceRequest::GetMark(int slot) const noexcept
{
    return slot >= 0 && slot < kSlotCount ? slots_[slot].mark : kEmpty;
}

YServiceRequest::Slot& YServiceRequest::At(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        YThrowIndexOutOfRange();
    return slots_[slot];
}

void YServiceRequest::Release(Slot& slot) noexcept
{
    if (slot.mark == kOwned)
        delete static_cast<YObject*>(slot.pointer);
    slot = Slot();
}
