#pragma once

#include <atomic>

// Relaxed atomic access to a plain field that one thread writes while another
// reads it (a parameter value the host sets while the audio thread processes).
// The field keeps its plain type, so a record keeps its layout and a thread
// that owns it alone may still touch it directly; every access that can meet
// another thread goes through these. On x86-64 a relaxed load or store of a
// scalar is an ordinary move: publishing costs nothing.
template <class T>
T LoadRelaxed(const T& field) noexcept
{
    // Loading never writes; atomic_ref only lacks a const form.
    return std::atomic_ref<T>(const_cast<T&>(field)).load(std::memory_order_relaxed);
}

template <class T>
void StoreRelaxed(T& field, T value) noexcept
{
    std::atomic_ref<T>(field).store(value, std::memory_order_relaxed);
}

// Sets (on) or clears the bits of a flag field in one atomic step, so that
// writers of different bits never lose each other's changes.
template <class T>
void SetBitsRelaxed(T& field, T bits, bool on) noexcept
{
    std::atomic_ref<T> flags(field);
    if (on)
        flags.fetch_or(bits, std::memory_order_relaxed);
    else
        flags.fetch_and(T(~bits), std::memory_order_relaxed);
}

// Clears the bits and tells whether any of them was set, in one atomic step.
template <class T>
bool TakeBitsRelaxed(T& field, T bits) noexcept
{
    return (std::atomic_ref<T>(field).fetch_and(T(~bits), std::memory_order_relaxed) & bits) != 0;
}

// A plain field seen through relaxed loads and stores; reads and assigns like
// a reference to it. For generic code that expects a T& (the value text
// callbacks).
template <class T>
class YRelaxedRef
{
public:
    explicit YRelaxedRef(T& field) noexcept : field_(field) {}

    operator T() const noexcept { return LoadRelaxed(field_); }
    const YRelaxedRef& operator=(T value) const noexcept
    {
        StoreRelaxed(field_, value);
        return *this;
    }

private:
    T& field_;
};
