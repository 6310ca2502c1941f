#pragma once

#include <atomic>

namespace AAXHost
{
// Counts this layer's effect-parameters and GUI objects (for AAXCanUnloadNow).
std::atomic<long>& LiveObjectCounter() noexcept;
} // namespace AAXHost
