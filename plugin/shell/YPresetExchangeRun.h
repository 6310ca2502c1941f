#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/core/YString.h"
#include "gui/control/content/YTimer.h"

class YControl;
class YProgressWindow;

// One online preset exchange on a thread of its own behind a cancellable
// progress window, so the GUI thread (inside a plug-in, the host's) never
// waits for the network: the window shows at once, a 100 ms timer carries
// the thread's texts and steps to it, and once the thread ended the window
// closes and the outcome is handed to the GUI thread. Cancel ends the
// network wait at once and reports "Processing has been cancelled.";
// destroying the run cancels it, waits for its thread and reports nothing.
//
// Threads: built, ticked and destroyed on the GUI thread; the exchange
// itself runs on the run's thread.
class YPresetExchangeRun final : private YTimer
{
public:
    static constexpr int32_t kTickMilliseconds = 100;

    // What the exchange tells the user: the count added, that none were, or
    // why nothing was done (failed); and how many of the user's presets it
    // could share.
    struct Outcome
    {
        YString message;
        int32_t toShare = 0;
        bool failed = false;
    };
    using Completion = std::function<void(const Outcome& outcome)>;

    // Exchanges the store file at the path with the server at the address;
    // the user's presets are uploaded only with shareConfirmed (otherwise
    // they are counted). The completion runs once, from the timer.
    YPresetExchangeRun(const YString& storePath, const YString& managerName, const YString& address,
                       bool shareConfirmed, YControl* owner, Completion completion);
    ~YPresetExchangeRun() override;
    YPresetExchangeRun(const YPresetExchangeRun&) = delete;
    YPresetExchangeRun& operator=(const YPresetExchangeRun&) = delete;

    // True until the completion ran.
    bool IsRunning() const noexcept { return window_ != nullptr; }
    // The progress window while the exchange runs, else null.
    YProgressWindow* GetProgressWindow() const noexcept { return window_.get(); }

private:
    class ThreadProgress;

    void OnTimer() override;
    void Run(YString storePath, YString managerName, YString address, bool shareConfirmed);

    std::unique_ptr<YProgressWindow> window_;
    Completion completion_;
    // Shared with the thread.
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> finished_{false};
    std::atomic<int32_t> advances_{0};
    std::mutex lock_; // the texts below; the GUI thread only copies them
    YString text_;
    bool textChanged_ = false;
    Outcome outcome_;
    int32_t advancesShown_ = 0;
    std::thread thread_; // last: started once everything it uses exists
};
