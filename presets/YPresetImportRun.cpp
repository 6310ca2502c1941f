/*
 * Drives a directory import from timer ticks: each tick looks at the progress window, merges a
 * batch of files and moves the bar. Finishing, cancelling, a hidden window and a failure all go
 * through one ending routine, which reports the outcome. The progress window pointer doubles as
 * the running flag.
 */
#include "presets/YPresetImportRun.h"

#include <utility>

#include "framework/core/YException.h"
#include "framework/core/YTranslation.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/widgets/YProgressWindow.h"
#include "presets/YPresetDirectoryImport.h"

YPresetImportRun::YPresetImportRun(std::unique_ptr<YPresetDirectoryImport> import, YControl& owner,
                                   Completion completion)
    : import_(std::move(import)), completion_(std::move(completion))
{
    progress_ = std::make_unique<YProgressWindow>(YContent::FromText(YTranslate("Importing presets")), &owner, true, 1,
                                                  YString(), 0.0, double(import_->GetFileCount()), 0.0);
    progress_->SetHandlesInput(false); // the host's loop delivers its input, Cancel above all
    progress_->RepaintNow();
    YTimer::Start(kTickMilliseconds);
}

YPresetImportRun::~YPresetImportRun()
{
    YTimer::Stop();
}

void YPresetImportRun::Step()
{
    YMainLoop& loop = GetMainLoop();
    const int64_t start = loop.Now();
    // The clock is read only after a file is merged, so even a slow file gets done: with files of
    // 20 ms each the loop stops after the third, at 60 ms.
    for (int32_t files = 0; files < kFilesPerStep && !import_->IsDone(); ++files)
    {
        import_->ImportNextFile();
        if (loop.Now() - start >= kStepMilliseconds)
            break;
    }
    progress_->SetPosition(0, double(import_->GetFilesDone()));
}

void YPresetImportRun::OnTimer()
{
    if (!progress_)
        return;
    if (!progress_->IsWindowVisible())
        return End(Ending::WindowHidden);
    if (progress_->GetCancelFlag())
        return End(Ending::Cancelled);
    try
    {
        Step();
    }
    catch (const YException& failure)
    {
        return End(Ending::Failed, failure.GetMessage());
    }
    if (import_->IsDone())
        End(Ending::Finished);
}

void YPresetImportRun::End(Ending ending, const YString& failure)
{
    YTimer::Stop();
    progress_.reset();
    Outcome outcome;
    outcome.ending = ending;
    outcome.added = import_->GetAddedCount();
    if (import_->HasFailures())
        outcome.failedFiles = import_->GetFailureSummary();
    outcome.failure = failure;
    // Moved to a local because the completion may destroy this run; no member may be touched after
    // the call.
    const Completion completion = std::move(completion_);
    if (completion)
        completion(outcome);
}
