#pragma once

#include "framework/core/YList.h"
#include "framework/core/YObject.h"

class YEventBase;

// Base of every object that owns event handlers. It lists the events in which
// it has at least one handler, so that its destruction detaches them all.
// The list is guarded by the global synchronizer; any thread may call.
class YEventTarget : public YObject
{
public:
    YEventTarget() = default;
    // A copy owns no handlers.
    YEventTarget(const YEventTarget&) : YObject() {}
    YEventTarget& operator=(const YEventTarget&) { return *this; }
    ~YEventTarget() override;

    // Appends the event unless it is already listed.
    void RegisterEvent(YEventBase* event);
    // Removes the first occurrence of the event.
    void UnregisterEvent(YEventBase* event);

private:
    YArray<YEventBase*> events_;
};
