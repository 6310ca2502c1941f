#pragma once

#include "framework/core/YEventTarget.h"
#include "framework/platform/YLock.h"
#include "gui/control/YControlGeometry.h"
#include "gui/control/YWindowsCore.h"

class YControl;

// Collects a pending repaint of a control whose look changes on another
// thread or too often to invalidate at once, and invalidates it on the GUI
// tick. Registered with the window manager (once in its life) when it first
// gets a control, unregistered by its destructor. Owners embed or own it.
// InvalidateAll may be called from any thread; everything else runs on the
// GUI thread.
class YControlInvalidator : public YEventTarget, public YDeferredInvalidator
{
public:
    explicit YControlInvalidator(YControl* control = nullptr);
    YControlInvalidator(const YControlInvalidator&) = delete;
    YControlInvalidator& operator=(const YControlInvalidator&) = delete;
    ~YControlInvalidator() override;

    YControl* GetControl() const noexcept { return control_; }
    // The first control given registers the invalidator; later calls only
    // store another control. A failed registration leaves the control unset.
    void SetControl(YControl* control);
    // Marks the whole control pending. Any thread.
    void InvalidateAll();
    // Invalidates what is pending, once (the GUI tick).
    void Process();
    void ProcessPendingInvalidation() override { Process(); }

    bool IsRegistered() const noexcept { return registered_; }

private:
    void Attach(YControl* control);

    bool registered_ = false;
    YControl* control_ = nullptr;
    bool pendingAll_ = false; // under lock_
    YLock lock_;
};
