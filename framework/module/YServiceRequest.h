#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"

// The arguments of a module service call: four slots, each empty, lent to the
// service (the caller keeps it) or given with the request (a framework object
// that the request deletes when it ends, last slot first). Built and used on
// the caller's thread.
class YServiceRequest
{
public:
    static constexpr int kSlotCount = 4;
    // What a slot holds.
    enum class Mark : int32_t
    {
        Empty = 0,
        Lent = 1,
        Owned = 2,
    };

    YServiceRequest() = default;
    YServiceRequest(const YServiceRequest&) = delete;
    YServiceRequest& operator=(const YServiceRequest&) = delete;
    ~YServiceRequest();

    // Slot indexes outside 0..3 throw "Index out of range." (a given object is
    // then deleted).
    void Lend(int slot, void* pointer);
    void Give(int slot, std::unique_ptr<YObject> object);
    // The slot's pointer (a given object as YObject*); null for an empty slot
    // or an index outside the slots.
    void* GetPointer(int slot) const noexcept;
    Mark GetMark(int slot) const noexcept;

private:
    struct Slot
    {
        void* lent = nullptr;
        std::unique_ptr<YObject> given;
    };

    Slot& At(int slot);

    Slot slots_[kSlotCount];
};
