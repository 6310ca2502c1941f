#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "framework/core/YException.h"

// How a YList treats its items: every list of the system owns the objects it
// points to (kind 2) and deletes them on removal unless asked to keep them.
namespace YItemType
{
enum Enum
{
    Owned = 2,
};
} // namespace YItemType

// The growth rule: n itself up to 2, else the least power of two >= n.
// Throws "Out of memory." for counts whose size does not fit 32 bits.
int32_t YListGrowthSize(int32_t count);

// "Index out of range." (always English, code 0).
[[noreturn]] void YThrowIndexOutOfRange();

// Storage shared by YArray and YList: {capacity, items, count}. The block is
// obtained with realloc and items move as raw bytes, so T must be trivially
// relocatable (plain data, pointers, YString). No lock: the owner serialises.
template <class T>
class YListStorage
{
public:
    YListStorage() noexcept = default;
    YListStorage(const YListStorage&) = delete;
    YListStorage& operator=(const YListStorage&) = delete;

    int32_t Count() const noexcept { return count_; }
    int32_t Capacity() const noexcept { return capacity_; }
    bool IsEmpty() const noexcept { return count_ == 0; }
    T* Items() noexcept { return items_; }
    const T* Items() const noexcept { return items_; }
    T* begin() noexcept { return items_; }
    T* end() noexcept { return items_ + count_; }
    const T* begin() const noexcept { return items_; }
    const T* end() const noexcept { return items_ + count_; }

    // Grows the block to the growth rule's size for the current count.
    void Reserve() { ReserveFor(count_); }
    // Grows the block to the growth rule's size for that many items.
    void ReserveCount(int32_t count) { ReserveFor(count); }
    // Sets the block to exactly the growth rule's size for the current count.
    void Resize() { Reallocate(YListGrowthSize(count_)); }
    // Frees the block of an empty list.
    void ReleaseStorage() noexcept
    {
        std::free(items_);
        items_ = nullptr;
        capacity_ = 0;
    }

protected:
    T* items_ = nullptr;
    int32_t capacity_ = 0;
    int32_t count_ = 0;

    void ReserveFor(int32_t count)
    {
        const int32_t size = YListGrowthSize(count);
        if (size > capacity_)
            Reallocate(size);
    }

    void Reallocate(int32_t size)
    {
        if (size == capacity_)
            return;
        if (size == 0)
        {
            ReleaseStorage();
            return;
        }
        void* block = std::realloc(static_cast<void*>(items_), sizeof(T) * size_t(size));
        if (!block)
            YThrowOutOfMemory();
        items_ = static_cast<T*>(block);
        capacity_ = size;
    }

    // Opens a slot at the clamped index (raw bytes; the caller constructs it).
    int32_t OpenSlot(int32_t index)
    {
        ReserveFor(count_ + 1); // may throw: the list is unchanged then
        if (index < 0)
            index = 0;
        if (index > count_)
            index = count_;
        std::memmove(static_cast<void*>(items_ + index + 1), static_cast<const void*>(items_ + index),
                     sizeof(T) * size_t(count_ - index));
        ++count_;
        return index;
    }

    // Closes the slot at the index (its item already destroyed or moved out).
    void CloseSlot(int32_t index, bool compact)
    {
        --count_;
        std::memmove(static_cast<void*>(items_ + index), static_cast<const void*>(items_ + index + 1),
                     sizeof(T) * size_t(count_ - index));
        if (compact)
            Resize();
    }

    void CheckIndex(int32_t index) const
    {
        if (index < 0 || index >= count_)
            YThrowIndexOutOfRange();
    }
};

// A growable array of plain values or records. It never deletes anything;
// records with text members release their texts when removed.
template <class T>
class YArray : public YListStorage<T>
{
public:
    YArray() noexcept = default;
    YArray(const YArray& other) : YListStorage<T>() { Append(other); }
    YArray& operator=(const YArray& other)
    {
        if (this != &other)
        {
            Clear(true);
            Append(other);
        }
        return *this;
    }
    ~YArray() { Clear(true); }

    T& operator[](int32_t index) noexcept { return this->items_[index]; }
    const T& operator[](int32_t index) const noexcept { return this->items_[index]; }
    T& GetAt(int32_t index)
    {
        this->CheckIndex(index);
        return this->items_[index];
    }
    const T& GetAt(int32_t index) const
    {
        this->CheckIndex(index);
        return this->items_[index];
    }

    int32_t Add(const T& item) { return InsertAt(this->count_, item); }

    int32_t InsertAt(int32_t index, const T& item)
    {
        const T copy(item); // item may live in this array
        index = this->OpenSlot(index);
        new (this->items_ + index) T(copy);
        return index;
    }

    void RemoveAt(int32_t index, bool compact = false)
    {
        this->CheckIndex(index);
        std::destroy_at(this->items_ + index);
        this->CloseSlot(index, compact);
    }

    void Clear(bool release = false) noexcept
    {
        std::destroy(this->items_, this->items_ + this->count_);
        this->count_ = 0;
        if (release)
            this->ReleaseStorage();
    }

    void Truncate(int32_t count)
    {
        if (this->count_ < count)
            return;
        if (count < 0)
            count = 0;
        std::destroy(this->items_ + count, this->items_ + this->count_);
        this->count_ = count;
        this->Resize();
    }

    void Append(const YArray& other)
    {
        for (const T& item : other)
            Add(item);
    }
};

// A growable list of pointers to objects the list owns (kind 2): removing or
// clearing deletes the objects unless the keep flag is set.
template <class T, YItemType::Enum Kind = YItemType::Owned>
class YList : public YListStorage<T*>
{
public:
    YList() noexcept = default;
    ~YList() { Clear(false, true); }

    T* operator[](int32_t index) const noexcept { return this->items_[index]; }
    T* GetAt(int32_t index) const
    {
        this->CheckIndex(index);
        return this->items_[index];
    }

    int32_t Add(T* item) { return InsertAt(this->count_, item); }

    int32_t InsertAt(int32_t index, T* item)
    {
        index = this->OpenSlot(index);
        this->items_[index] = item;
        return index;
    }

    void RemoveAt(int32_t index, bool keep = false, bool compact = false)
    {
        this->CheckIndex(index);
        T* item = this->items_[index];
        this->items_[index] = nullptr;
        if (!keep)
            delete item;
        this->CloseSlot(index, compact);
    }

    int32_t IndexOf(const T* item) const noexcept
    {
        for (int32_t i = 0; i < this->count_; ++i)
            if (this->items_[i] == item)
                return i;
        return -1;
    }

    void Clear(bool keep = false, bool release = false) noexcept
    {
        if (this->items_)
        {
            // An object's destructor may touch the list, so count is read anew.
            for (int32_t i = 0; i < this->count_; ++i)
            {
                T* item = this->items_[i];
                this->items_[i] = nullptr;
                if (item && !keep)
                    delete item;
            }
        }
        this->count_ = 0;
        if (release)
            this->ReleaseStorage();
    }

    void Truncate(int32_t count, bool keep = false)
    {
        if (this->count_ < count)
            return;
        if (count < 0)
            count = 0;
        for (int32_t i = count; i < this->count_; ++i)
        {
            T* item = this->items_[i];
            this->items_[i] = nullptr;
            if (item && !keep)
                delete item;
        }
        this->count_ = count;
        this->Resize();
    }
};
