#pragma once

// An object that counts its live instances, so that a test sees which ones a
// container deleted.
struct Tracked
{
    explicit Tracked(int v) : value(v) { ++alive; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    ~Tracked() { --alive; }

    int value;
    static inline int alive = 0;
};
