/*
 * Keeps an event's handler list in step with the event lists of its targets, and runs the
 * handlers. Direct calls walk the live list, while posted delivery works on a copy and checks each
 * record's serial against the live list just before calling it.
 */
#include "framework/core/YEventBase.h"

#include "framework/core/YGlobalSynchronizer.h"

YEventBase::~YEventBase()
{
    YGlobalSynchronizerGuard guard;
    for (const YHandlerRecord& record : handlers_)
    {
        // A target with several handlers here lists the event once, so the calls after its first
        // find nothing to remove.
        record.target->UnregisterEvent(this);
        Release(record);
    }
    handlers_.Clear(true);
}

void YEventBase::AddBoundHandler(const YHandlerRecord& record)
{
    YGlobalSynchronizerGuard guard;
    YHandlerRecord added = record;
    added.serial = nextSerial_++;
    // Listed first: should adding fail, the target merely lists an event
    // without a handler of its own, and the caller still holds its callable.
    record.target->RegisterEvent(this);
    handlers_.Add(added);
}

void YEventBase::RemoveHandlersOf(YEventTarget* target)
{
    YGlobalSynchronizerGuard guard;
    bool removed = false;
    // Runs backwards so that a removal shifts only records already examined.
    for (int32_t i = handlers_.Count() - 1; i >= 0; --i)
        if (handlers_[i].target == target)
        {
            // The record leaves the list before its callable is deleted, so code run by the
            // destructors of its captures no longer finds it there.
            const YHandlerRecord gone = handlers_[i];
            handlers_.RemoveAt(i);
            Release(gone);
            removed = true;
        }
    if (removed)
        target->UnregisterEvent(this);
}

int32_t YEventBase::HandlerCount() const
{
    YGlobalSynchronizerGuard guard;
    return handlers_.Count();
}

bool YEventBase::CallHandlerRecords(const void* parameters)
{
    bool called = false;
    for (int32_t i = 0; i < handlers_.Count(); ++i)
    {
        // A copy: the handler may grow the list and move its storage.
        const YHandlerRecord record = handlers_[i];
        record.thunk(record.receiver, record.operation, parameters);
        called = true;
    }
    return called;
}

void YEventBase::CallSnapshot(const YArray<YHandlerRecord>& snapshot, const void* parameters)
{
    // Each record is checked right before its call, so a handler that removes a later one keeps it
    // from running in this pass.
    for (const YHandlerRecord& record : snapshot)
        if (IsHandlerLive(record.serial))
            record.thunk(record.receiver, record.operation, parameters);
}

YArray<YHandlerRecord> YEventBase::SnapshotHandlers() const
{
    YGlobalSynchronizerGuard guard;
    return handlers_;
}

bool YEventBase::IsHandlerLive(uint32_t serial) const
{
    YGlobalSynchronizerGuard guard;
    for (const YHandlerRecord& record : handlers_)
        if (record.serial == serial)
            return true;
    return false;
}
