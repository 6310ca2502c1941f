/*
 * Keeps each slot's raw pointer and its owning pointer in step, so the record refers to an object
 * only while this request owns it.
 */
#include "plugin/core/YPluginOwningRequest.h"

void YPluginOwningRequest::SetOwnedObject(YPluginRequestSlot slot, std::unique_ptr<YObject> object) noexcept
{
    const int32_t index = int32_t(slot);
    record_.slots[index] = {YPluginRequest::Kind::Owned, int64_t(reinterpret_cast<intptr_t>(object.get()))};
    owned_[index] = std::move(object);
}

void YPluginOwningRequest::ReleaseOwnedObjects() noexcept
{
    for (int32_t index = YPluginRequest::kSlotCount - 1; index >= 0; --index)
    {
        owned_[index].reset();
        record_.slots[index] = {};
    }
}
