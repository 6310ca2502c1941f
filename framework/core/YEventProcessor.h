#pragma once

#include "framework/core/YList.h"
#include "framework/core/YObject.h"

class YEventBase;

// Queue of posted notifications: an event stands in it once per pending post.
// Any thread adds; the owning thread (normally the GUI thread) delivers with
// ProcessEvents. The queue is guarded by the global synchronizer.
class YEventProcessor : public YObject
{
public:
    YEventProcessor() = default;
    YEventProcessor(const YEventProcessor&) = delete;
    YEventProcessor& operator=(const YEventProcessor&) = delete;
    // Pending posts of the queued events are discarded.
    ~YEventProcessor() override;

    void AddEvent(YEventBase* event);
    // Removes every occurrence of the event.
    void RemoveEvent(YEventBase* event);
    // Delivers until the queue is empty; handlers run without the lock. A
    // handler's exception leaves the rest of the queue for the next call.
    void ProcessEvents();

private:
    YArray<YEventBase*> queue_;
};
