#pragma once

#include <cstddef>
#include <vector>

// A unit impulse followed by silence.
inline std::vector<float> Impulse(size_t length)
{
    std::vector<float> impulse(length, 0.0f);
    impulse[0] = 1.0f;
    return impulse;
}
