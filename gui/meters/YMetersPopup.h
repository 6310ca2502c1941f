#pragma once

#include <atomic>
#include <memory>

#include "framework/core/YEventParams.h"
#include "framework/core/YEventTarget.h"
#include "gui/control/YControlLink.h"

class YControlInvalidator;
class YMeters;
class YWindow;

// The "MetersPopup" window of a meters panel: opening it moves the panel's
// content from its host into a window of its own, and closing it (also by
// the window's close box) moves the content back to the panel's host of
// then. GUI thread; IsOpen from any thread.
class YMetersPopup : public YEventTarget
{
public:
    // The panel's repaints go to the window while it is open.
    YMetersPopup(YMeters& meters, YControlInvalidator& invalidator) noexcept;
    ~YMetersPopup() override;
    YMetersPopup(const YMetersPopup&) = delete;
    YMetersPopup& operator=(const YMetersPopup&) = delete;

    // Opens the window, or closes it when open; nothing without a host.
    void Toggle();
    void Close();
    bool IsOpen() const noexcept { return open_.load(std::memory_order_relaxed); }
    YWindow* GetWindow() const noexcept { return window_.get(); }

private:
    void OnClosed(const YOnNotifyParams& params);

    YMeters& meters_;                  // the owner
    YControlInvalidator& invalidator_; // the owner's
    std::unique_ptr<YWindow> window_;
    YControlLink view_;
    std::atomic<bool> open_{false};
};
