#pragma once

#include "sdk/vst3/FUnknown.h"

#include <atomic>

// The reference count behind addRef and release of the objects we hand to a
// host: it starts at 1 (the creator's reference) and the object deletes itself
// when the last reference goes. A class implementing interfaces forwards its
// addRef and release to AddReference and ReleaseReference. Any thread.
namespace Steinberg
{
class RefCounted
{
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    uint32 AddReference() noexcept { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }

    // The count after the release; the object is gone when it is 0.
    uint32 ReleaseReference() noexcept
    {
        const uint32 left = count_.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0)
            delete this;
        return left;
    }

    uint32 ReferenceCount() const noexcept { return count_.load(std::memory_order_relaxed); }

protected:
    RefCounted() noexcept = default;
    virtual ~RefCounted() = default;

private:
    std::atomic<uint32> count_{1};
};
} // namespace Steinberg
