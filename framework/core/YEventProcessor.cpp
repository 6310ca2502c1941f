/*
 * Queues events in posting order and has the front one deliver its oldest post, repeating until
 * nothing is queued.
 */
#include "framework/core/YEventProcessor.h"

#include "framework/core/YEventBase.h"
#include "framework/core/YGlobalSynchronizer.h"

YEventProcessor::~YEventProcessor()
{
    YGlobalSynchronizerGuard guard;
    while (!queue_.IsEmpty())
    {
        YEventBase* event = queue_[0];
        // Leaves no event pointing at a processor that is gone.
        event->CancelPosts();
        // Guarantees that the front entry goes even if the event held no post for this processor,
        // so the loop ends.
        RemoveEvent(event);
    }
    queue_.Clear(true);
}

void YEventProcessor::AddEvent(YEventBase* event)
{
    YGlobalSynchronizerGuard guard;
    queue_.Add(event);
}

void YEventProcessor::RemoveEvent(YEventBase* event)
{
    YGlobalSynchronizerGuard guard;
    for (int32_t i = queue_.Count() - 1; i >= 0; --i)
        if (queue_[i] == event)
            queue_.RemoveAt(i);
}

void YEventProcessor::ProcessEvents()
{
    for (;;)
    {
        YEventBase* event = nullptr;
        {
            YGlobalSynchronizerGuard guard;
            if (queue_.IsEmpty())
                return;
            event = queue_[0];
            // Removed before delivery, so a handler that posts again or calls ProcessEvents itself
            // does not meet this entry twice.
            queue_.RemoveAt(0);
        }
        event->DeliverNextPost();
    }
}
