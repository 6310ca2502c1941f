#pragma once

// Which object an editor edits: one of the editor's own (fresh, or a copy of
// the caller's made when the editor is built) or the caller's object in place.
template <class T>
class YEditLink
{
public:
    static YEditLink Own() noexcept { return YEditLink(nullptr, false); }
    static YEditLink CopyOf(T& object) noexcept { return YEditLink(&object, true); }
    static YEditLink InPlace(T& object) noexcept { return YEditLink(&object, false); }

    T* GetObject() const noexcept { return object_; }
    bool IsCopy() const noexcept { return copy_; }
    // The object to edit: the caller's in place, else the editor's own one.
    T& Resolve(T& own) const noexcept { return object_ && !copy_ ? *object_ : own; }

private:
    YEditLink(T* object, bool copy) noexcept : object_(object), copy_(copy) {}

    T* object_;
    bool copy_;
};
