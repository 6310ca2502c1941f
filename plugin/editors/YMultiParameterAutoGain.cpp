/*
 * Finds an output gain for each bank of a multiparameter by running the plug-in's AGC over it, in
 * timer steps so that the host's loop keeps turning. Start turns AGC on and goes to the first
 * bank; OnTimer repeats Step until no bank is left or the run is cancelled. Finish then puts the
 * AGC switch back and posts finishedEvent.
 */
#include "plugin/editors/YMultiParameterAutoGain.h"

#include <algorithm>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "framework/module/YGlobalEventProcessor.h"
#include "gui/widgets/YProgressWindow.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/editors/YMultiParameterBanks.h"
#include "plugin/modulation/YMultiParameter.h"

YMultiParameterAutoGain::YMultiParameterAutoGain(YMultiParameter& multiParameter, YAudioPlugin& plugin, YControl* owner)
    : multiParameter_(multiParameter), plugin_(plugin), owner_(owner)
{
}

YMultiParameterAutoGain::~YMultiParameterAutoGain()
{
    Stop();
    // Destruction during a run restores the AGC switch as Finish does, but posts no finishedEvent.
    if (running_)
    {
        running_ = false;
        plugin_.SetAGC(savedAGC_);
        plugin_.InitProcessing();
    }
}

void YMultiParameterAutoGain::Start()
{
    if (running_)
        return;
    // At least one bank is measured: a count of 0 becomes 1.
    banks_ = std::clamp(multiParameter_.bankCount, 1, YMultiParameterParameter::kMaxBanks);
    hasInputs_ = plugin_.GetInputChannelNames().Count() > 0;
    bank_ = 0;
    step_ = 0;
    done_ = 0;
    cancelled_ = false;
    progress_ =
        std::make_unique<YProgressWindow>(YContent::FromText(YTranslate("Computing optimal output gain using AGC")),
                                          owner_, true, 1, YString(), 0.0, double(kStepsPerBank * banks_), 0.0);
    progress_->SetHandlesInput(false); // the host's loop delivers its input between the steps
    progress_->ShowModalNoWait(owner_);
    // Saved before AGC is forced on, so that the end of the run can restore the user's setting.
    savedAGC_ = plugin_.IsAGC();
    plugin_.SetAGC(true);
    plugin_.InitProcessing();
    running_ = true;
    YMultiParameterBanks::GoToBank(multiParameter_, 0);
    YTimer::Start(kStepMilliseconds);
}

void YMultiParameterAutoGain::Cancel()
{
    if (!running_)
        return;
    // Set before Finish, so the flag already stands when finishedEvent is posted.
    cancelled_ = true;
    Finish();
}

void YMultiParameterAutoGain::OnTimer()
{
    if (!running_)
        return;
    bool more = false;
    try
    {
        more = Step();
    }
    catch (const YException&)
    {
        // The progress window's Cancel, or a failing measurement: the
        // banks measured so far keep their gains.
        cancelled_ = true;
    }
    if (!more)
        Finish();
}

bool YMultiParameterAutoGain::Step()
{
    if (progress_ && progress_->GetCancelFlag())
    {
        cancelled_ = true;
        return false;
    }
    if (hasInputs_)
    {
        if (progress_)
            progress_->SetProgress(0, 1.0);
        ++done_;
        // The bank's last step falls through to the gain; the steps before it only let the
        // measurement run on.
        if (++step_ < kStepsPerBank)
            return true;
        // The live measurement has run over the bank for four seconds: its
        // gain goes into the output gain (the plug-in core's own step, not
        // the adapter's restart of the measurement).
        plugin_.YAudioPlugin::ComputeAGCGain();
    }
    else
    {
        if (progress_)
            progress_->SetProgress(0, double(kStepsPerBank));
        // Without inputs there is no live signal to wait for: one step does the whole bank and
        // counts as kStepsPerBank.
        done_ += kStepsPerBank;
        plugin_.ComputeAGCGain();
    }
    // The gain is saved into the measured bank before GoToBank moves on to the next one.
    YMultiParameterBanks::SaveBank(multiParameter_, bank_);
    step_ = 0;
    // With three banks, bank_ runs from 0 to 2; after bank 2 it becomes 3 and the run ends.
    if (++bank_ >= banks_)
        return false;
    YMultiParameterBanks::GoToBank(multiParameter_, bank_);
    return true;
}

void YMultiParameterAutoGain::Finish()
{
    Stop();
    if (!running_)
        return;
    // Cleared first, so a repeated call returns above and neither restores nor posts twice.
    running_ = false;
    plugin_.SetAGC(savedAGC_);
    plugin_.InitProcessing();
    progress_.reset();
    finishedEvent.Post(GetGlobalEventProcessor(), YOnNotifyParams{});
}
