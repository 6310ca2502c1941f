#pragma once

#include <cstdint>

struct YStoreContext;

// An object whose settings presets carry: one routine exchanges them both
// ways, and a hook randomises them. Thread of the owner's settings.
class YPresetBaseWithStore
{
public:
    virtual ~YPresetBaseWithStore() = default;

    virtual void Store(const YStoreContext& context) = 0;
    // Returns the random draw it used.
    virtual int32_t Randomize() = 0;
};
