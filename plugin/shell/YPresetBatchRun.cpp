#include "plugin/shell/YPresetBatchRun.h"

#include <optional>
#include <utility>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "gui/widgets/YProgressWindow.h"

YPresetBatchRun::YPresetBatchRun(YMainPresetManager::Manager& presets, YControl& window, Completion completion)
    : presets_(presets), window_(window), completion_(std::move(completion)), count_(presets.CountStepPresets())
{
    progress_ = std::make_unique<YProgressWindow>(YContent::FromText(YTranslate("Processing presets")), &window, true,
                                                  1, YString(), 0.0, double(count_), 0.0);
    progress_->SetHandlesInput(false); // the host's loop delivers its input, Cancel above all
    progress_->RepaintNow();
    YTimer::Start(kTickMilliseconds);
}

YPresetBatchRun::~YPresetBatchRun()
{
    End();
}

void YPresetBatchRun::End() noexcept
{
    YTimer::Stop();
    progress_.reset();
}

bool YPresetBatchRun::Step()
{
    progress_->CheckCancelled();
    if (next_ >= count_)
        return true;
    progress_->SetPosition(0, double(next_));
    // A preset that does not load stays as it is: rewriting it would store
    // the settings of the one before.
    if (presets_.ApplyStepPreset(&window_, next_) && presets_.ReplaceCurrentPreset(&window_, true))
        ++rewritten_;
    ++next_;
    progress_->SetPosition(0, double(next_));
    return next_ >= count_;
}

void YPresetBatchRun::OnTimer()
{
    if (!progress_)
        return;
    if (!progress_->IsWindowVisible())
        return End(); // the editor closed: nothing to tell
    std::optional<YException> failure;
    try
    {
        if (!Step())
            return;
    }
    catch (const YException& caught)
    {
        failure = caught;
    }
    End();
    // Last: the completion may let this run go.
    const Completion completion = std::move(completion_);
    if (completion)
        completion(rewritten_, failure ? &*failure : nullptr);
}
