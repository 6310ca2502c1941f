#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"

// A tag of four characters whose bytes, in memory order, read as the text.
constexpr uint32_t MakePropertyTag(const char (&text)[5]) noexcept
{
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}

// The sixteen slots in which other subsystems hang their data on a control
// (a renderer's cached bitmap, the window system's native record) without the
// control knowing its type. A tag starts its search at the exclusive-or of
// its four bytes modulo 16 and probes upward, wrapping, for at most 16 slots;
// the table never grows. The kind says who frees the value. The slots are
// made by the first insertion: most controls never hold a property.
// One thread at a time, like its control.
enum class YPropertyKind : int32_t
{
    None = 0,
    // A plain value or a pointer the caller frees.
    Plain = 1,
    // A YObject the table deletes through its virtual destructor.
    OwnedObject = 2,
};

class YControlPropertyTable
{
public:
    static constexpr int kSlotCount = 16;
    static constexpr uint32_t kFreeTag = 0xFFFFFFFFu;

    struct Slot
    {
        uint32_t tag = kFreeTag;
        YPropertyKind kind = YPropertyKind::None;
        void* value = nullptr;
    };

    YControlPropertyTable() = default;
    YControlPropertyTable(const YControlPropertyTable&) = delete;
    YControlPropertyTable& operator=(const YControlPropertyTable&) = delete;
    ~YControlPropertyTable() { Clear(); }

    static int StartSlot(uint32_t tag) noexcept
    {
        return int((tag ^ (tag >> 8) ^ (tag >> 16) ^ (tag >> 24)) & 0xFF) % kSlotCount;
    }

    // The tag's slot, or null.
    Slot* Find(uint32_t tag) noexcept;
    const Slot* Find(uint32_t tag) const noexcept { return const_cast<YControlPropertyTable*>(this)->Find(tag); }
    // Stores the entry in the first free slot from the tag's start slot.
    // False when every slot is taken or the slots cannot be made: nothing is
    // stored or overwritten (an owned object is then deleted). Callers look
    // the tag up first.
    bool Insert(uint32_t tag, YPropertyKind kind, void* value) noexcept;
    bool InsertOwned(uint32_t tag, std::unique_ptr<YObject> object) noexcept;
    // Frees the tag's slot, deleting an owned object; nothing when absent.
    void Remove(uint32_t tag) noexcept;
    // Deletes every owned object and frees every slot.
    void Clear() noexcept;
    int GetSlotIndex(const Slot* slot) const noexcept { return int(slot - slots_.get()); }

private:
    static void Free(Slot& slot) noexcept;

    std::unique_ptr<Slot[]> slots_;
};
