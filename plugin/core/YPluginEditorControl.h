#pragma once

#include <cstdint>

#include "plugin/core/YPluginEditorSize.h"

// What the plug-in core and the format adapters need of the editor's root
// control, which the GUI builds: a refresh after the plug-in's settings
// changed, its size, its native window inside the host's window, and
// deletion with the plug-in. The plug-in owns the control; the adapters only
// borrow it. Main thread.
class YPluginEditorControl
{
public:
    virtual ~YPluginEditorControl() = default;

    // Lays out and repaints the whole editor.
    virtual void Update() = 0;

    // The control's current size in pixels; the base keeps what it was given.
    virtual YPluginEditorSize GetSize() const { return size_; }
    virtual void SetSize(const YPluginEditorSize& size) { size_ = size; }
    // The size the editor was laid out for before any scaling; (0, 0) when
    // the control keeps none, so that its current size counts.
    virtual YPluginEditorSize GetNormalSize() const { return {}; }

    // Turns the control into a visible native window of the window system (a
    // no-op when it is one already); false when no window can be made.
    virtual bool OpenWindow() { return false; }
    // Embeds the native window into the host's native window (on Linux an
    // X11 Window id); 0 detaches it. False when it cannot be embedded.
    virtual bool SetParentWindowHandle(uintptr_t /*parentWindow*/) { return false; }
    // Hides the native window; the control and its contents stay.
    virtual void HideWindow() {}

private:
    YPluginEditorSize size_;
};
