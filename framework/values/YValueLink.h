#pragma once

// What a value is built over: an outside variable that the value reads and
// writes in place, an initial value that the value keeps in its own slot, or
// nothing (an absent optional variable). A link may be a temporary; the value
// keeps no pointer to it.
template <class T>
struct YValueLink
{
    // The variable must outlive the value.
    static YValueLink Over(T& variable) noexcept { return YValueLink(T(), &variable, true); }
    static YValueLink Initial(T value) noexcept { return YValueLink(value, nullptr, true); }
    static YValueLink Empty() noexcept { return YValueLink(T(), nullptr, false); }

    T value;
    T* target; // null: the value lives in the value's own slot
    bool hasValue;

private:
    YValueLink(T value, T* target, bool hasValue) noexcept : value(value), target(target), hasValue(hasValue) {}
};

// The variable of a value: where it lives and whether a setter has written it.
template <class T>
class YValueVariable
{
public:
    explicit YValueVariable(const YValueLink<T>& link) noexcept
        : ownSlot_(link.value), target_(link.target ? link.target : &ownSlot_), changed_(link.hasValue)
    {
    }
    YValueVariable(const YValueVariable&) = delete;
    YValueVariable& operator=(const YValueVariable&) = delete;

    T Get() const noexcept { return *target_; }
    void Put(T value) noexcept { *target_ = value; }
    T* Target() const noexcept { return target_; }
    bool IsChanged() const noexcept { return changed_; }
    void MarkChanged() noexcept { changed_ = true; }

private:
    T ownSlot_;
    T* target_;
    bool changed_;
};
