#pragma once

#include <cstdint>

// Raises a depth counter (a re-entry guard, a nesting count) for one scope;
// it never goes below 0. The thread that owns the counter.
class YDepthScope
{
public:
    explicit YDepthScope(int32_t& depth) noexcept : depth_(depth) { ++depth_; }
    ~YDepthScope()
    {
        if (depth_ > 0)
            --depth_;
    }
    YDepthScope(const YDepthScope&) = delete;
    YDepthScope& operator=(const YDepthScope&) = delete;

private:
    int32_t& depth_;
};
