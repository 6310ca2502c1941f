#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"

// A fixed number of tagged slots that an object carries for code that wants
// to hang its own data on it (a bitmap keeps what the GUI caches for it). A
// slot holds a number, a borrowed object or an owned object; owned objects
// die with the set or when their slot is replaced or removed, unless taken
// back first. One thread at a time, like its owner.
template <int N>
class YTagSet
{
public:
    static constexpr uint32_t kEmptyTag = 0xFFFFFFFFu;

    enum class Kind : uint8_t
    {
        Number = 0,
        BorrowedObject = 1,
        OwnedObject = 2,
    };

    class Slot
    {
    public:
        uint32_t Tag() const noexcept { return tag_; }
        Kind GetKind() const noexcept { return kind_; }
        int64_t Number() const noexcept { return number_; }
        // The slot's object, borrowed or owned; null for a number.
        YObject* Object() const noexcept { return owned_ ? owned_.get() : borrowed_; }

    private:
        friend class YTagSet;

        uint32_t tag_ = kEmptyTag;
        Kind kind_ = Kind::Number;
        int64_t number_ = 0;
        YObject* borrowed_ = nullptr;
        std::unique_ptr<YObject> owned_;
    };

    YTagSet() = default;
    YTagSet(const YTagSet&) = delete;
    YTagSet& operator=(const YTagSet&) = delete;
    ~YTagSet() { Clear(); }

    // Each setter replaces the tag's slot or takes an empty one; false when
    // the tag is the empty tag or every slot is taken (an object handed over
    // is then deleted).
    bool SetNumber(uint32_t tag, int64_t number)
    {
        Slot* slot = SlotFor(tag);
        if (slot)
            slot->number_ = number;
        return slot;
    }
    bool SetBorrowedObject(uint32_t tag, YObject* object)
    {
        Slot* slot = SlotFor(tag);
        if (slot)
        {
            slot->kind_ = Kind::BorrowedObject;
            slot->borrowed_ = object;
        }
        return slot;
    }
    bool SetOwnedObject(uint32_t tag, std::unique_ptr<YObject> object)
    {
        Slot* slot = SlotFor(tag);
        if (slot)
        {
            slot->kind_ = Kind::OwnedObject;
            slot->owned_ = std::move(object);
        }
        return slot;
    }

    // The slot of the tag, or null.
    const Slot* Find(uint32_t tag) const noexcept
    {
        if (tag == kEmptyTag)
            return nullptr;
        for (const Slot& slot : slots_)
            if (slot.tag_ == tag)
                return &slot;
        return nullptr;
    }

    // Empties the tag's slot, deleting an owned object.
    void Remove(uint32_t tag) noexcept
    {
        if (Slot* slot = FindSlot(tag))
            *slot = Slot();
    }

    // Empties the tag's slot and hands its owned object back (null when the
    // slot holds none; the slot then stays as it is).
    std::unique_ptr<YObject> TakeOwnedObject(uint32_t tag) noexcept
    {
        Slot* slot = FindSlot(tag);
        if (!slot || !slot->owned_)
            return nullptr;
        std::unique_ptr<YObject> object = std::move(slot->owned_);
        *slot = Slot();
        return object;
    }

    // Deletes every owned object and marks all slots empty.
    void Clear() noexcept
    {
        for (Slot& slot : slots_)
            slot = Slot();
    }

private:
    Slot* FindSlot(uint32_t tag) noexcept { return const_cast<Slot*>(Find(tag)); }

    // The tag's slot or the first empty one, emptied and tagged; null when
    // there is none.
    Slot* SlotFor(uint32_t tag) noexcept
    {
        if (tag == kEmptyTag)
            return nullptr;
        Slot* target = FindSlot(tag);
        for (Slot& slot : slots_)
            if (!target && slot.tag_ == kEmptyTag)
                target = &slot;
        if (target)
        {
            *target = Slot();
            target->tag_ = tag;
        }
        return target;
    }

    Slot slots_[N];
};
