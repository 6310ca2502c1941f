#include "framework/core/YEventTarget.h"

#include "framework/core/YEventBase.h"
#include "framework/core/YGlobalSynchronizer.h"

YEventTarget::~YEventTarget()
{
    YGlobalSynchronizerGuard guard;
    while (!events_.IsEmpty())
    {
        YEventBase* event = events_[0];
        event->RemoveHandlersOf(this);
        // The event unregisters itself; drop it here should it have had no
        // handler of ours after all, so the loop always ends.
        if (!events_.IsEmpty() && events_[0] == event)
            events_.RemoveAt(0);
    }
    events_.Clear(true);
}

void YEventTarget::RegisterEvent(YEventBase* event)
{
    YGlobalSynchronizerGuard guard;
    for (YEventBase* listed : events_)
        if (listed == event)
            return;
    events_.Add(event);
}

void YEventTarget::UnregisterEvent(YEventBase* event)
{
    YGlobalSynchronizerGuard guard;
    for (int32_t i = 0; i < events_.Count(); ++i)
        if (events_[i] == event)
        {
            events_.RemoveAt(i);
            return;
        }
}
