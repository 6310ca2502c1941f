#pragma once

#include <type_traits>

class YControl;

// A borrowed pointer from one control (or its helper) to another that turns
// null when the target dies, so no link outlives the control it names.
// Links to a control form a chain the control walks when it is destroyed.
// Neither copyable nor movable: the target keeps the link's address.
// GUI thread only.
class YControlLink
{
public:
    YControlLink() noexcept = default;
    explicit YControlLink(YControl* target) noexcept { Set(target); }
    ~YControlLink() { Set(nullptr); }
    YControlLink(const YControlLink&) = delete;
    YControlLink& operator=(const YControlLink&) = delete;

    YControlLink& operator=(YControl* target) noexcept
    {
        Set(target);
        return *this;
    }
    void Set(YControl* target) noexcept;
    YControl* Get() const noexcept { return target_; }
    operator YControl*() const noexcept { return target_; }
    YControl* operator->() const noexcept { return target_; }

    // The target's destructor: every link to it turns null.
    static void ClearLinksTo(YControlLink*& first) noexcept;

private:
    YControl* target_ = nullptr;
    YControlLink* next_ = nullptr; // the next link to the same target
};

// The same for a target of a known control type.
template <class T>
class YControlLinkTo
{
public:
    YControlLinkTo& operator=(T* target) noexcept
    {
        link_.Set(target);
        return *this;
    }
    T* Get() const noexcept { return static_cast<T*>(link_.Get()); }
    operator T*() const noexcept { return Get(); }
    T* operator->() const noexcept { return Get(); }

private:
    YControlLink link_;
};
