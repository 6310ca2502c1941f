#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"

// A fixed number of tagged slots that an object carries for code that wants
// to hang its own data on it (a bitmap keeps what the GUI caches for it). A
// slot holds a number, a borrowed object or an owned object; owned objects
// die with the set or when their slot is replaced or removed. One thread at
// a time, like its owner.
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

    struct Slot
    {
        uint32_t tag = kEmptyTag;
        Kind kind = Kind::Number;
        int64_t number = 0;
        YObject* object = nullptr; // owned when kind is OwnedObject
    };

    YTagSet() = default;
    YTagSet(const YTagSet&) = delete;
    YTagSet& operator=(const YTagSet&) = delete;
    ~YTagSet() { Clear(); }

    // Each setter replaces the tag's slot or takes an empty one; false when
    // the tag is the empty tag or every slot is taken (an owned object is
    // then deleted).
    bool SetNumber(uint32_t tag, int64_t number) { return Put(tag, Kind::Number, number, nullptr); }
    bool SetBorrowedObject(uint32_t tag, YObject* object) { return Put(tag, Kind::BorrowedObject, 0, object); }
    bool SetOwnedObject(uint32_t tag, std::unique_ptr<YObject> object)
    {
        return Put(tag, Kind::OwnedObject, 0, object.release());
    }

    // The slot of the tag, or null.
    const Slot* Find(uint32_t tag) const noexcept
    {
        if (tag == kEmptyTag)
            return nullptr;
        for (const Slot& slot : slots_)
            if (slot.tag == tag)
                return &slot;
        return nullptr;
    }

    void Remove(uint32_t tag) noexcept
    {
        if (const Slot* slot = Find(tag))
            Empty(const_cast<Slot&>(*slot));
    }

    // Deletes every owned object and marks all slots empty.
    void Clear() noexcept
    {
        for (Slot& slot : slots_)
            Empty(slot);
    }

private:
    bool Put(uint32_t tag, Kind kind, int64_t number, YObject* object)
    {
        std::unique_ptr<YObject> owned(kind == Kind::OwnedObject ? object : nullptr);
        if (tag == kEmptyTag)
            return false;
        Slot* target = const_cast<Slot*>(Find(tag));
        for (Slot& slot : slots_)
            if (!target && slot.tag == kEmptyTag)
                target = &slot;
        if (!target)
            return false;
        Empty(*target);
        target->tag = tag;
        target->kind = kind;
        target->number = number;
        target->object = kind == Kind::OwnedObject ? owned.release() : object;
        return true;
    }

    static void Empty(Slot& slot) noexcept
    {
        if (slot.kind == Kind::OwnedObject)
            delete slot.object;
        slot = Slot();
    }

    Slot slots_[N];
};
