#pragma once

#include <chrono>
#include <functional>

#include "framework/platform/YCurrentThread.h"

// Waits (generously) until the condition holds; false when it never did.
inline bool WaitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        SleepMilliseconds(1);
    }
    return true;
}
