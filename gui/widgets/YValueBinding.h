#pragma once

#include <memory>
#include <utility>

#include "framework/values/YValue.h"

// The value object a value control shows, owned or borrowed:
// - Own(value): the control keeps the value and deletes it with itself or
//   when another binding replaces it;
// - To(value): the value belongs to someone else and must outlive the
//   control (or be replaced first);
// - None(): no value.
// Move-only, so an owned value has exactly one owner. GUI thread only.
class YValueBinding
{
public:
    YValueBinding() noexcept = default;
    static YValueBinding None() noexcept { return YValueBinding(); }
    static YValueBinding Own(std::unique_ptr<YValue> value) noexcept
    {
        YValueBinding binding;
        binding.value_ = value.get();
        binding.owned_ = std::move(value);
        return binding;
    }
    static YValueBinding To(YValue& value) noexcept
    {
        YValueBinding binding;
        binding.value_ = &value;
        return binding;
    }

    YValueBinding(YValueBinding&& other) noexcept
        : owned_(std::move(other.owned_)), value_(std::exchange(other.value_, nullptr))
    {
    }
    YValueBinding& operator=(YValueBinding&& other) noexcept
    {
        // A binding to the value it owns already keeps it alive.
        if (other.value_ == value_ && owned_ && !other.owned_)
        {
            other.value_ = nullptr;
            return *this;
        }
        owned_ = std::move(other.owned_);
        value_ = std::exchange(other.value_, nullptr);
        return *this;
    }

    YValue* Get() const noexcept { return value_; }
    bool Owns() const noexcept { return owned_ != nullptr; }
    explicit operator bool() const noexcept { return value_ != nullptr; }
    YValue* operator->() const noexcept { return value_; }
    YValue& operator*() const noexcept { return *value_; }

private:
    std::unique_ptr<YValue> owned_;
    YValue* value_ = nullptr;
};
