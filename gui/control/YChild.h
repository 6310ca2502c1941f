#pragma once

#include <type_traits>
#include <utility>

#include "gui/control/YControl.h"
#include "gui/control/YControlLink.h"

// A child that a composite names: the handle makes it under the parent and
// deletes it in its own destructor. Declared after the values the child
// shows, the child dies before them, while the composite is still whole. A
// child the parent deleted first (DeleteChildren) is not deleted again.
// Children nobody names are made with YControl::Make. GUI thread only.
template <class T>
class YChild
{
public:
    YChild() noexcept = default;
    template <class... Args>
    explicit YChild(YControl& parent, Args&&... args)
    {
        Make(parent, std::forward<Args>(args)...);
    }
    ~YChild() { Reset(); }
    YChild(const YChild&) = delete;
    YChild& operator=(const YChild&) = delete;

    // Makes the child as the parent's last child (deleting the one held
    // before); the arguments are those of T's constructor after the parent.
    template <class... Args>
    T& Make(YControl& parent, Args&&... args)
    {
        static_assert(std::is_base_of_v<YControl, T>, "a child is a control");
        Reset();
        T& made = parent.Make<T>(std::forward<Args>(args)...);
        link_ = &made;
        return made;
    }
    // Deletes the child now; it leaves its parent, its layout and its window.
    void Reset()
    {
        if (T* child = link_.Get())
        {
            link_ = nullptr;
            delete child;
        }
    }

    T* Get() const noexcept { return link_.Get(); }
    T& operator*() const noexcept { return *link_.Get(); }
    T* operator->() const noexcept { return link_.Get(); }
    explicit operator bool() const noexcept { return link_.Get() != nullptr; }

private:
    YControlLinkTo<T> link_;
};
