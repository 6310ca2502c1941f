#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YObject.h"

// What the creator of a list row or tree item attaches to it: nothing, a
// plain value (a number, or a pointer the item does not own), or an object
// the item owns and deletes with itself. GUI thread only.
class YListItemData
{
public:
    enum Kind : int32_t
    {
        None = 0,
        Value = 1,
        OwnedObject = 2,
    };

    Kind GetKind() const noexcept { return kind_; }
    intptr_t GetValue() const noexcept { return value_; }
    YObject* GetObject() const noexcept { return object_.get(); }

    // Drops an owned object first.
    void SetValue(intptr_t value) noexcept
    {
        object_.reset();
        value_ = value;
        kind_ = Value;
    }
    // The item owns the object from now on; a null object clears the data.
    void SetObject(std::unique_ptr<YObject> object) noexcept
    {
        object_ = std::move(object);
        value_ = 0;
        kind_ = object_ ? OwnedObject : None;
    }
    void Clear() noexcept { SetObject(nullptr); }

private:
    Kind kind_ = None;
    intptr_t value_ = 0;
    std::unique_ptr<YObject> object_;
};
