#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

// The framework's growable array of plain items (points, index pairs, edge
// records): a count and contiguous storage whose capacity follows one growth
// rule, so that appends are amortised constant. Storage is enlarged only as
// far as the rule says and never shrinks unless Fit is asked for. Items are
// copied as bytes, so only trivially copyable types are allowed. Not locked:
// an array belongs to one owner and one thread at a time.
int32_t GrowthCapacity(int32_t count) noexcept;

namespace YGrowableArrayDetail
{
// Reallocates storage to hold capacity items of the size; throws "Out of
// memory." when the allocator fails or the block would pass 2 GB (the old
// block then stays valid).
void* Reallocate(void* items, int64_t capacity, size_t itemSize);
[[noreturn]] void ThrowIndexOutOfRange();
} // namespace YGrowableArrayDetail

template <class T>
class YGrowableArray
{
    static_assert(std::is_trivially_copyable_v<T>, "items are moved as bytes");

public:
    YGrowableArray() = default;
    YGrowableArray(const YGrowableArray&) = delete;
    YGrowableArray& operator=(const YGrowableArray&) = delete;
    YGrowableArray(YGrowableArray&& other) noexcept
        : capacity_(std::exchange(other.capacity_, 0)), items_(std::exchange(other.items_, nullptr)),
          count_(std::exchange(other.count_, 0))
    {
    }
    ~YGrowableArray() { std::free(items_); }

    int32_t Count() const noexcept { return count_; }
    int32_t Capacity() const noexcept { return capacity_; }
    T* Items() noexcept { return items_; }
    const T* Items() const noexcept { return items_; }
    T& operator[](int32_t index) noexcept { return items_[index]; }
    const T& operator[](int32_t index) const noexcept { return items_[index]; }
    T* begin() noexcept { return items_; }
    T* end() noexcept { return items_ + count_; }
    const T* begin() const noexcept { return items_; }
    const T* end() const noexcept { return items_ + count_; }

    // Makes room for count items by the growth rule, then sets the count; new
    // items are the caller's to write. Lowering the count keeps the storage.
    // When storage cannot be had the array stays as it was and this throws.
    void SetCount(int32_t count)
    {
        if (count < 0)
            count = 0;
        Reserve(count);
        count_ = count;
    }
    void Add(const T& item)
    {
        SetCount(count_ + 1);
        items_[count_ - 1] = item;
    }
    // Grows the storage to the growth rule's capacity for count, never shrinking.
    void Reserve(int32_t count)
    {
        const int32_t capacity = GrowthCapacity(count);
        if (capacity > capacity_)
            Resize(capacity);
    }
    // Resizes the storage to the growth rule's capacity for the current count,
    // up or down (no storage for no items).
    void Fit()
    {
        const int32_t capacity = GrowthCapacity(count_);
        if (capacity != capacity_)
            Resize(capacity);
    }
    // Removes one item, keeping the order of the rest; with shrink the storage
    // is fitted to the new count afterwards. An index outside 0..count - 1
    // throws "Index out of range." and changes nothing.
    void RemoveAt(int32_t index, bool shrink = false)
    {
        if (index < 0 || index >= count_)
            YGrowableArrayDetail::ThrowIndexOutOfRange();
        std::memmove(static_cast<void*>(items_ + index), items_ + index + 1, sizeof(T) * size_t(count_ - index - 1));
        --count_;
        if (shrink)
            Fit();
    }
    void Clear() noexcept { count_ = 0; }

private:
    void Resize(int32_t capacity)
    {
        if (capacity == 0)
        {
            std::free(items_);
            items_ = nullptr;
        }
        else
            items_ = static_cast<T*>(YGrowableArrayDetail::Reallocate(items_, capacity, sizeof(T)));
        capacity_ = capacity;
    }

    int32_t capacity_ = 0;
    T* items_ = nullptr;
    int32_t count_ = 0;
};
