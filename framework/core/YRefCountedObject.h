#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "framework/core/YObject.h"

// A handle on a shared, reference-counted data record. Copies share the record;
// the last release deletes it (the record's destructor frees its contents).
// The count is a plain integer: a handle and its copies serve one thread.
//
// Data must have a member `int32_t references`.
template <class Data>
class YRefCountedObject : public YObject
{
public:
    // Takes the first reference of freshly made data.
    explicit YRefCountedObject(std::unique_ptr<Data> data) noexcept : data_(data.release()) {}
    YRefCountedObject(const YRefCountedObject& other) noexcept : YObject(other), data_(other.data_) { Acquire(); }
    YRefCountedObject& operator=(const YRefCountedObject& other) noexcept
    {
        if (data_ != other.data_)
        {
            ReleaseData();
            data_ = other.data_;
            Acquire();
        }
        return *this;
    }
    ~YRefCountedObject() override { ReleaseData(); }

    int32_t ReferenceCount() const noexcept { return data_ ? data_->references : 0; }

protected:
    Data* data_; // shared by the handles; the last one deletes it

    void Acquire() noexcept
    {
        if (data_)
            ++data_->references;
    }
    void ReleaseData() noexcept
    {
        if (data_ && --data_->references <= 0)
            delete data_;
        data_ = nullptr;
    }
};
