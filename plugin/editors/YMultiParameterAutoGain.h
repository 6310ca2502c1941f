#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YEvent.h"
#include "framework/core/YEventParams.h"
#include "gui/control/content/YTimer.h"

class YAudioPlugin;
class YControl;
class YMultiParameter;
class YProgressWindow;

// The automatic gain of a multiparameter's banks: for each bank in use, the
// multiparameter goes to the bank, the plug-in's gain compensation measures
// the output for four seconds while the host streams, the measured gain is
// added to the plug-in's output gain and the bank takes every target's
// value. The measuring runs as 100 ms steps of the GUI's main loop (its
// clock is the one tests advance), so the GUI thread never waits; a
// progress window shows the steps, and its Cancel ends the run at the next
// step. A plug-in without inputs computes each bank's gain offline in one
// step instead. The plug-in's "AGC" setting is on while the run lasts and
// comes back as it was, also after a cancel or a failure.
//
// Threads: GUI (main) thread only.
class YMultiParameterAutoGain final : public YTimer
{
public:
    static constexpr int32_t kStepsPerBank = 40;
    static constexpr int32_t kStepMilliseconds = 100;

    YMultiParameterAutoGain(YMultiParameter& multiParameter, YAudioPlugin& plugin, YControl* owner);
    ~YMultiParameterAutoGain() override;
    YMultiParameterAutoGain(const YMultiParameterAutoGain&) = delete;
    YMultiParameterAutoGain& operator=(const YMultiParameterAutoGain&) = delete;

    // Switches AGC on, opens the progress window and starts the steps.
    void Start();
    // Ends the run now (as the progress window's Cancel does at the next step).
    void Cancel();
    bool IsRunning() const noexcept { return running_; }
    bool WasCancelled() const noexcept { return cancelled_; }
    // The bank being measured and the steps done in all.
    int32_t GetBank() const noexcept { return bank_; }
    int32_t GetStepsDone() const noexcept { return done_; }
    YProgressWindow* GetProgressWindow() const noexcept { return progress_.get(); }

    void OnTimer() override;

    // Posted once when the run ended (finished, cancelled or failed).
    YEvent<YOnNotifyParams> finishedEvent;

private:
    // One step; false when the run is over.
    bool Step();
    // Restores AGC, closes the progress window and tells the owner.
    void Finish();

    YMultiParameter& multiParameter_;
    YAudioPlugin& plugin_;
    YControl* owner_;
    std::unique_ptr<YProgressWindow> progress_;
    bool running_ = false;
    bool cancelled_ = false;
    bool savedAGC_ = false;
    bool hasInputs_ = false;
    int32_t banks_ = 0;
    int32_t bank_ = 0;
    int32_t step_ = 0; // within the bank
    int32_t done_ = 0;
};
