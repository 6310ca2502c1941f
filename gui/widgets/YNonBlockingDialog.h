#pragma once

#include <functional>
#include <memory>

#include "framework/core/YEventParams.h"
#include "framework/core/YEventTarget.h"
#include "gui/control/content/YGuiEnumerations.h"

class YControl;

// A question or dialog window shown without a modal loop of its own: it
// takes the input of its owner's windows while it is up, but the caller's
// loop (inside a plug-in, the host's) keeps turning. When the window closes
// with an answer (its modal value: a button's, or Cancel when closed
// otherwise), the callable runs once with it, from the global event loop.
// Destroying the dialog closes the window unanswered.
//
// The callable must not destroy the dialog; a caller keeps it until it asks
// the next question or goes itself (YOpenDialogs does both safely). What the
// callable holds outlives the window.
//
// Threads: GUI thread only.
class YNonBlockingDialog final : public YEventTarget
{
public:
    using AnswerHandler = std::function<void(YModalValue answer)>;

    // Shows the window over the owner (null: none) at once.
    YNonBlockingDialog(std::unique_ptr<YControl> window, YControl* owner, AnswerHandler onAnswer);
    ~YNonBlockingDialog() override;
    YNonBlockingDialog(const YNonBlockingDialog&) = delete;
    YNonBlockingDialog& operator=(const YNonBlockingDialog&) = delete;

    YControl& GetWindow() const noexcept { return *window_; }
    // True until the answer was handled.
    bool IsWaiting() const noexcept { return !answered_; }
    // True while the callable runs.
    bool IsAnswering() const noexcept { return answering_; }

private:
    void OnWindowClosed(const YOnNotifyParams& params);

    AnswerHandler onAnswer_;
    bool answered_ = false;
    bool answering_ = false;
    std::unique_ptr<YControl> window_;
};
