#pragma once

#include <cstdint>

// How a widget's state is bound (buttons, check boxes, collapsable
// containers, tab sets, selectors): a link hands a setter one of three
// forms, and the widget keeps a YStateVariable that applies it.
// - Value(v): v is written into the variable in use;
// - To(variable): that outside variable becomes the one in use (it must
//   outlive the widget, or be unbound first);
// - Own(): the widget's own storage becomes the one in use again.
template <class T>
struct YStateLink
{
    static YStateLink Value(T value) noexcept { return YStateLink(value, nullptr, true); }
    static YStateLink To(T& variable) noexcept { return YStateLink(T(), &variable, true); }
    static YStateLink Own() noexcept { return YStateLink(T(), nullptr, false); }

    T value;
    T* target; // null: the value form (with set) or the own form (without)
    bool set;

private:
    YStateLink(T value, T* target, bool set) noexcept : value(value), target(target), set(set) {}
};

using YBoolLink = YStateLink<bool>;
using YByteLink = YStateLink<uint8_t>;
using YIntLink = YStateLink<int32_t>;

// The state a widget shows: its own storage, the variable in use (that
// storage or an outside one) and whether a state was written. Not copyable:
// it may point at itself. GUI thread only.
template <class T>
class YStateVariable
{
public:
    explicit YStateVariable(T initial = T(), bool set = false) noexcept : own_(initial), set_(set) {}
    YStateVariable(const YStateVariable&) = delete;
    YStateVariable& operator=(const YStateVariable&) = delete;

    T Get() const noexcept { return *inUse_; }
    // Writes into the variable in use and marks it set; true when it changed.
    bool Set(T value) noexcept
    {
        set_ = true;
        if (*inUse_ == value)
            return false;
        *inUse_ = value;
        return true;
    }
    bool IsSet() const noexcept { return set_; }
    bool UsesOwn() const noexcept { return inUse_ == &own_; }
    T* InUse() const noexcept { return inUse_; }

    // Applies a link; true when the variable in use or its state changed.
    bool Apply(const YStateLink<T>& link) noexcept
    {
        if (link.target)
        {
            set_ = true;
            const bool changed = inUse_ != link.target;
            inUse_ = link.target;
            return changed;
        }
        if (link.set)
            return Set(link.value);
        const bool changed = !UsesOwn();
        inUse_ = &own_;
        return changed;
    }

private:
    T own_;
    T* inUse_ = &own_;
    bool set_;
};
