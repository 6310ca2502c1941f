#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "framework/core/YEventTarget.h"

class YEventProcessor;

// A member operation of any class, held as raw bytes so that handler records
// of all events share one type.
class YMemberOperation
{
public:
    YMemberOperation() noexcept = default;

    template <class Member>
    static YMemberOperation From(Member member) noexcept
    {
        static_assert(std::is_member_function_pointer_v<Member> && sizeof(Member) <= kSize);
        YMemberOperation operation;
        std::memcpy(operation.bytes_, &member, sizeof(Member));
        return operation;
    }

    template <class Member>
    Member As() const noexcept
    {
        Member member;
        std::memcpy(&member, bytes_, sizeof(Member));
        return member;
    }

private:
    static constexpr size_t kSize = 2 * sizeof(void*);
    alignas(void*) unsigned char bytes_[kSize] = {};
};

// One handler of an event: the target that owns it, the receiver (the target
// adjusted to the class of the operation, or a callable the event holds),
// the operation and the thunk that calls it with a pointer to the event's
// parameters.
struct YHandlerRecord
{
    using Thunk = void (*)(void* receiver, const YMemberOperation& operation, const void* parameters);
    using Release = void (*)(void* receiver);

    YEventTarget* target = nullptr;
    void* receiver = nullptr;
    YMemberOperation operation;
    Thunk thunk = nullptr;
    // Deletes a callable receiver when the handler leaves the event; null
    // for member operations.
    Release release = nullptr;
    // Tells a handler apart from an equal one added later.
    uint32_t serial = 0;
};

// The part of every event that does not depend on its parameter type: the
// handler list, and the link to the targets and the processor. Handler lists
// are guarded by the global synchronizer; handlers run without it.
class YEventBase : public YEventTarget
{
public:
    YEventBase() = default;
    YEventBase(const YEventBase&) = delete;
    YEventBase& operator=(const YEventBase&) = delete;
    ~YEventBase() override;

    // Delivers the oldest pending post (on the processor's thread).
    virtual void DeliverNextPost() = 0;
    // Discards every pending post and its queue entries.
    virtual void CancelPosts() = 0;
    // Removes every handler owned by the target. Any thread.
    virtual void RemoveHandlersOf(YEventTarget* target);

    // Appends a ready-made record (its serial is assigned here). Any thread.
    void AddBoundHandler(const YHandlerRecord& record);
    int32_t HandlerCount() const;

protected:
    // Direct delivery on the calling thread, without the lock; walks the list
    // by index against the current count, so handlers added meanwhile run too.
    bool CallHandlerRecords(const void* parameters);
    // Calls a snapshot of the handler list, skipping handlers that were
    // removed after the snapshot was taken (their owner may be gone).
    void CallSnapshot(const YArray<YHandlerRecord>& snapshot, const void* parameters);
    // Under the global synchronizer.
    YArray<YHandlerRecord> SnapshotHandlers() const;
    bool HasHandlers() const noexcept { return !handlers_.IsEmpty(); }

    YEventProcessor* processor_ = nullptr;

private:
    bool IsHandlerLive(uint32_t serial) const;
    static void Release(const YHandlerRecord& record) noexcept
    {
        if (record.release)
            record.release(record.receiver);
    }

    YArray<YHandlerRecord> handlers_;
    uint32_t nextSerial_ = 1;
};
