#pragma once

#include <cstdint>

// What an effect needs of a phase scope in its editor: a stereo feed and a
// repaint. The editor makes the scope and hands the effect this interface.
// Feeding runs on the audio thread under the effect's lock, the rest on the
// main thread.
class YPhaseScopeFeed
{
public:
    virtual void AddStereoBlock(const float* left, const float* right, int32_t count) noexcept = 0;
    virtual void Invalidate() = 0;

protected:
    ~YPhaseScopeFeed() = default;
};
