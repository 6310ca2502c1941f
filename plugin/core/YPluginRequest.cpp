/*
 * Puts owned objects into request slots and deletes just those, last slot first, emptying every
 * slot so a second release deletes nothing.
 */
#include "plugin/core/YPluginRequest.h"

#include "framework/core/YObject.h"

void YPluginRequest::SetOwnedObject(int slot, YObject* object) noexcept
{
    slots[slot] = {Owned, int64_t(reinterpret_cast<intptr_t>(object))};
}

void YPluginRequest::ReleaseOwnedObjects() noexcept
{
    for (int slot = kSlotCount - 1; slot >= 0; --slot)
    {
        if (slots[slot].kind == Owned)
            delete GetPointer<YObject>(slot);
        slots[slot] = {};
    }
}
