/*
 * Keeps tagged values in a small fixed hash table with linear probing. Insertion takes the first
 * free slot without checking for the same tag, and removal simply empties a slot.
 */
#include "gui/control/YControlPropertyTable.h"

#include <new>

YControlPropertyTable::Slot* YControlPropertyTable::Find(uint32_t tag) noexcept
{
    if (tag == kFreeTag || !slots_)
        return nullptr;
    const int start = StartSlot(tag);
    // A free slot does not end the search, because a removal may have left a gap before the tag.
    // From slot 14 the order is 14, 15, 0, 1 and so on.
    for (int probe = 0; probe < kSlotCount; ++probe)
    {
        Slot& slot = slots_[(start + probe) % kSlotCount];
        if (slot.tag == tag)
            return &slot;
    }
    return nullptr;
}

bool YControlPropertyTable::Insert(uint32_t tag, YPropertyKind kind, void* value) noexcept
{
    if (tag == kFreeTag)
        return false;
    if (!slots_)
    {
        slots_.reset(new (std::nothrow) Slot[kSlotCount]);
        if (!slots_)
            return false;
    }
    const int start = StartSlot(tag);
    for (int probe = 0; probe < kSlotCount; ++probe)
    {
        Slot& slot = slots_[(start + probe) % kSlotCount];
        if (slot.tag == kFreeTag)
        {
            slot = Slot{tag, kind, value};
            return true;
        }
    }
    return false;
}

bool YControlPropertyTable::InsertOwned(uint32_t tag, std::unique_ptr<YObject> object) noexcept
{
    if (!Insert(tag, YPropertyKind::OwnedObject, object.get()))
        return false;
    // Ownership passes only after the insertion succeeded.
    object.release();
    return true;
}

void YControlPropertyTable::Remove(uint32_t tag) noexcept
{
    if (Slot* slot = Find(tag))
        Free(*slot);
}

void YControlPropertyTable::Clear() noexcept
{
    if (!slots_)
        return;
    for (int index = 0; index < kSlotCount; ++index)
        if (slots_[index].tag != kFreeTag)
            Free(slots_[index]);
}

void YControlPropertyTable::Free(Slot& slot) noexcept
{
    // The slot is emptied before the delete, so a destructor that searches the table no longer
    // finds the dying object.
    const Slot old = slot;
    slot = Slot();
    if (old.kind == YPropertyKind::OwnedObject)
        delete static_cast<YObject*>(old.value);
}
