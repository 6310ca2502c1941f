#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "framework/core/YException.h"
#include "framework/core/YMemory.h"

// The growth rule: n itself up to 2, else the least power of two >= n.
// Throws "Out of memory." for counts whose size does not fit 32 bits.
int32_t YListGrowthSize(int32_t count);

// "Index out of range." (always English, code 0).
[[noreturn]] void YThrowIndexOutOfRange();

// Where list blocks come from: the framework's allocator. A list may name
// another source with the same three functions (the old size lets a source
// without realloc copy).
struct YHeapBlocks
{
    // Null when the allocator fails (a larger or smaller block).
    static void* TryReallocate(void* block, size_t, size_t size) noexcept { return YTryReallocate(block, size); }
    // Throws "Out of memory." when the allocator fails.
    static void* Reallocate(void* block, size_t, size_t size) { return YReallocate(block, size); }
    static void Release(void* block) noexcept { YRelease(block); }
};

// Storage shared by YArray and YList: {capacity, items, count}. The block
// comes from the list's block source and items move as raw bytes, so T must
// be trivially relocatable (plain data, pointers, YString). Growing either
// succeeds or leaves the storage as it was; shrinking never fails (a block
// that cannot shrink stays as large as it is). No lock: the owner serialises.
template <class T, class Blocks = YHeapBlocks>
class YListStorage
{
public:
    // No block grows past this many bytes: larger requests are refused as
    // running out of memory, before the allocator is asked.
    static constexpr size_t kMaxBlockBytes = size_t(INT32_MAX);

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
    // Gives a list that holds no block one from its source, with room for
    // capacity items (a size of the growth rule), for the items to come.
    void AdoptBlock(T* items, int32_t capacity) noexcept
    {
        items_ = items;
        capacity_ = capacity;
    }
    // Frees the block of an empty list.
    void ReleaseStorage() noexcept
    {
        Blocks::Release(items_);
        items_ = nullptr;
        capacity_ = 0;
    }

protected:
    T* items_ = nullptr;
    int32_t capacity_ = 0;
    int32_t count_ = 0;

    void SwapStorage(YListStorage& other) noexcept
    {
        std::swap(items_, other.items_);
        std::swap(capacity_, other.capacity_);
        std::swap(count_, other.count_);
    }

    void ReserveFor(int32_t count)
    {
        // The capacity is always a size of the growth rule, so a count it
        // holds needs no more.
        if (count <= capacity_)
            return;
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
        const size_t oldBytes = sizeof(T) * size_t(capacity_);
        if (size > capacity_ && sizeof(T) * size_t(size) > kMaxBlockBytes)
            YThrowOutOfMemory();
        void* block = size < capacity_
                          ? Blocks::TryReallocate(static_cast<void*>(items_), oldBytes, sizeof(T) * size_t(size))
                          : Blocks::Reallocate(static_cast<void*>(items_), oldBytes, sizeof(T) * size_t(size));
        if (!block)
            return; // a failed shrink keeps the larger block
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
        if (index < count_) // appending, the common case, moves nothing
            std::memmove(static_cast<void*>(items_ + index + 1), static_cast<const void*>(items_ + index),
                         sizeof(T) * size_t(count_ - index));
        ++count_;
        return index;
    }

    // Closes the slot at the index (its item already destroyed or moved out).
    void CloseSlot(int32_t index) noexcept
    {
        --count_;
        if (index < count_) // removing the last item, the common case, moves nothing
            std::memmove(static_cast<void*>(items_ + index), static_cast<const void*>(items_ + index + 1),
                         sizeof(T) * size_t(count_ - index));
    }

    void CheckIndex(int32_t index) const
    {
        if (index < 0 || index >= count_)
            YThrowIndexOutOfRange();
    }
};

// The framework's one growable array of plain values or records (samples,
// points, vertices, index pairs), borrowed pointers among them (YArray<T*>).
// It never deletes anything; records with text members release their texts
// when removed.
template <class T>
class YArray : public YListStorage<T>
{
public:
    YArray() noexcept = default;
    YArray(const YArray& other) : YListStorage<T>() { Append(other); }
    YArray(YArray&& other) noexcept { this->SwapStorage(other); }
    YArray& operator=(const YArray& other)
    {
        if (this != &other)
        {
            Clear(true);
            Append(other);
        }
        return *this;
    }
    // Releases this array's items and block, then takes over the other's.
    YArray& operator=(YArray&& other) noexcept
    {
        if (this != &other)
        {
            Clear(true);
            this->SwapStorage(other);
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

    // Grows the block by the growth rule to hold the count (a negative one is
    // 0), then sets the count: items past the old count are the caller's to
    // write. Lowering the count keeps the block. When the block cannot grow
    // the array stays as it was and this throws "Out of memory.".
    void SetCount(int32_t count) requires std::is_trivially_copyable_v<T>
    {
        if (count < 0)
            count = 0;
        this->ReserveFor(count);
        this->count_ = count;
    }

    int32_t InsertAt(int32_t index, const T& item)
    {
        const T copy(item); // item may live in this array
        index = this->OpenSlot(index);
        new (this->items_ + index) T(copy);
        return index;
    }

    // Removes the item; with compact, the block shrinks to the growth rule's
    // size for the new count.
    void RemoveAt(int32_t index, bool compact = false)
    {
        this->CheckIndex(index);
        std::destroy_at(this->items_ + index);
        this->CloseSlot(index);
        if (compact)
            this->Resize();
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

// A growable list of objects the list owns, held by pointer. Adding hands an
// object over; RemoveAt, Truncate, Clear and the destructor delete; Take hands
// one back without deleting it. The pointers the list gives out are borrowed.
// A slot may hold null.
template <class T, class Blocks = YHeapBlocks>
class YList : public YListStorage<T*, Blocks>
{
public:
    YList() noexcept = default;
    YList(YList&& other) noexcept { this->SwapStorage(other); }
    // Deletes this list's objects, then takes over the other's storage.
    YList& operator=(YList&& other) noexcept
    {
        if (this != &other)
        {
            Clear();
            this->SwapStorage(other);
        }
        return *this;
    }
    ~YList() { Clear(); }

    T* operator[](int32_t index) const noexcept { return this->items_[index]; }
    T* GetAt(int32_t index) const
    {
        this->CheckIndex(index);
        return this->items_[index];
    }

    int32_t Add(std::unique_ptr<T> item) { return InsertAt(this->count_, std::move(item)); }

    // Inserts at the clamped index. When the growth fails the list is
    // unchanged and the object is deleted with its pointer.
    int32_t InsertAt(int32_t index, std::unique_ptr<T> item)
    {
        index = this->OpenSlot(index);
        this->items_[index] = item.release();
        return index;
    }

    // Deletes the object at the index; the block keeps its size.
    void RemoveAt(int32_t index) { Take(index).reset(); }

    // Removes the object at the index and hands it back; the block keeps its size.
    std::unique_ptr<T> Take(int32_t index)
    {
        this->CheckIndex(index);
        std::unique_ptr<T> item(this->items_[index]);
        this->CloseSlot(index);
        return item;
    }

    // Deletes the objects for which remove(object, index) is true and closes
    // the gaps in one pass, keeping the order of the rest; the block keeps
    // its size. remove must not throw. The number of objects deleted.
    template <class Predicate>
    int32_t RemoveWhere(Predicate&& remove) noexcept
    {
        int32_t kept = 0;
        for (int32_t i = 0; i < this->count_; ++i)
        {
            T* item = this->items_[i];
            if (remove(static_cast<const T*>(item), i))
                delete item;
            else
                this->items_[kept++] = item;
        }
        const int32_t removed = this->count_ - kept;
        this->count_ = kept;
        return removed;
    }

    int32_t IndexOf(const T* item) const noexcept
    {
        for (int32_t i = 0; i < this->count_; ++i)
            if (this->items_[i] == item)
                return i;
        return -1;
    }

    // Deletes every object and frees the block. The list is empty before the
    // first object is deleted, so a destructor that looks at it sees that.
    void Clear() noexcept
    {
        T** items = this->items_;
        const int32_t count = this->count_;
        this->items_ = nullptr;
        this->capacity_ = 0;
        this->count_ = 0;
        DeleteObjects(items, 0, count);
        Blocks::Release(items);
    }

    // Deletes the objects from the count on and sets the block to the growth
    // rule's size; a larger count changes nothing.
    void Truncate(int32_t count)
    {
        if (this->count_ < count)
            return;
        if (count < 0)
            count = 0;
        const int32_t end = this->count_;
        this->count_ = count;
        DeleteObjects(this->items_, count, end);
        this->Resize();
    }

    // Appends all objects of the other list in their order; the other list is
    // left empty (keeping its block). When the growth fails both lists are as
    // they were.
    void TakeAllFrom(YList& other) { TakeTailFrom(other, 0); }

    // As TakeAllFrom for the other list's objects from index first on; the
    // ones before it stay there.
    void TakeTailFrom(YList& other, int32_t first)
    {
        if (&other == this || first < 0 || first >= other.count_)
            return;
        const int32_t moved = other.count_ - first;
        this->ReserveFor(this->count_ + moved);
        std::memcpy(static_cast<void*>(this->items_ + this->count_), static_cast<const void*>(other.items_ + first),
                    sizeof(T*) * size_t(moved));
        this->count_ += moved;
        other.count_ = first;
    }

private:
    static void DeleteObjects(T* const* items, int32_t first, int32_t end) noexcept
    {
        for (int32_t i = first; i < end; ++i)
            delete items[i];
    }
};
