#pragma once

#include <atomic>
#include <memory>

// A part that an owner builds on first use, on a thread that may allocate
// (the host's or the editor's, never the audio thread), and hands to every
// thread at once: readers see nothing until the finished part is published,
// then always the same part, until the owner goes. Publish may race with
// itself: the first part wins and the others are dropped. Get never waits and
// allocates nothing (the audio thread's side).
template <class T>
class YPublishedOnce
{
public:
    YPublishedOnce() = default;
    YPublishedOnce(const YPublishedOnce&) = delete;
    YPublishedOnce& operator=(const YPublishedOnce&) = delete;
    ~YPublishedOnce() { delete part_.load(std::memory_order_acquire); }

    // The published part; null until one is.
    T* Get() const noexcept { return part_.load(std::memory_order_acquire); }
    bool IsPublished() const noexcept { return Get() != nullptr; }

    // Publishes a finished part unless one was published first; true when
    // this one became the part. The part is dropped otherwise.
    bool Publish(std::unique_ptr<T> part) noexcept
    {
        T* expected = nullptr;
        if (!part || !part_.compare_exchange_strong(expected, part.get(), std::memory_order_acq_rel))
            return false;
        part.release(); // owned by part_ from now on
        return true;
    }

private:
    std::atomic<T*> part_{nullptr};
};
