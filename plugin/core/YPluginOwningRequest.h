#pragma once

#include <memory>

#include "framework/core/YObject.h"
#include "plugin/core/YPluginRequest.h"

// A request as its sender holds it: the record that travels, and the objects
// the sender hands over for the length of the call. The receiver sees them
// in slots of kind Owned and only borrows them; they are deleted here, last
// slot first, when the sender releases them or the request goes. One thread.
class YPluginOwningRequest
{
public:
    YPluginOwningRequest() noexcept = default;
    template <class Arguments>
    explicit YPluginOwningRequest(const Arguments& arguments) noexcept : record_(arguments)
    {
    }
    ~YPluginOwningRequest() { ReleaseOwnedObjects(); }
    YPluginOwningRequest(const YPluginOwningRequest&) = delete;
    YPluginOwningRequest& operator=(const YPluginOwningRequest&) = delete;

    // The slot carries the object, marked Owned (also when it is null); an
    // object the slot held before is deleted.
    void SetOwnedObject(YPluginRequestSlot slot, std::unique_ptr<YObject> object) noexcept;
    // Deletes the owned objects from the fourth slot back to the first and
    // empties every slot.
    void ReleaseOwnedObjects() noexcept;

    // The record to pass with the call.
    YPluginRequest& Record() noexcept { return record_; }
    const YPluginRequest& Record() const noexcept { return record_; }

private:
    YPluginRequest record_;
    std::unique_ptr<YObject> owned_[YPluginRequest::kSlotCount];
};
