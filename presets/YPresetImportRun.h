#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/core/YString.h"
#include "gui/control/content/YTimer.h"

class YControl;
class YPresetDirectoryImport;
class YProgressWindow;

// An "Import all" in steps of the GUI's main loop (inside a plug-in, the
// host's timer), so that a large directory never holds the GUI: the progress
// window "Importing presets" shows over the owner with a bar over the files
// and Cancel, and each tick merges files for up to kStepMilliseconds of the
// loop's clock (at least one file, at most kFilesPerStep). Cancel (after its
// question) stops before the next tick's files; the run also stops once its
// window was hidden (the host closed the editor). What was merged stays in
// the folder either way: the completion, run once from a tick after the
// window closed, saves it and tells the user. Destroying the run stops it
// and reports nothing.
//
// Threads: GUI thread only.
class YPresetImportRun final : private YTimer
{
public:
    static constexpr int32_t kTickMilliseconds = 10;
    static constexpr int32_t kStepMilliseconds = 50;
    static constexpr int32_t kFilesPerStep = 500;

    enum class Ending : int32_t
    {
        Finished,
        Cancelled,
        WindowHidden,
        Failed, // a failure beyond one file's (memory ran out)
    };
    struct Outcome
    {
        Ending ending = Ending::Finished;
        int32_t added = 0;
        YString failedFiles; // the summary of the files that failed; empty when none did
        YString failure;     // why the run failed
    };
    using Completion = std::function<void(const Outcome& outcome)>;

    // Shows the window over the owner and starts the ticks.
    YPresetImportRun(std::unique_ptr<YPresetDirectoryImport> import, YControl& owner, Completion completion);
    ~YPresetImportRun() override;
    YPresetImportRun(const YPresetImportRun&) = delete;
    YPresetImportRun& operator=(const YPresetImportRun&) = delete;

    // True until the run ended.
    bool IsRunning() const noexcept { return progress_ != nullptr; }
    // The progress window while the run goes on, else null.
    YProgressWindow* GetProgressWindow() const noexcept { return progress_.get(); }

private:
    void OnTimer() override;
    // Merges the files of one tick.
    void Step();
    // Closes the window, then runs the completion (last: it may let this run go).
    void End(Ending ending, const YString& failure = YString());

    std::unique_ptr<YPresetDirectoryImport> import_;
    Completion completion_;
    std::unique_ptr<YProgressWindow> progress_;
};
