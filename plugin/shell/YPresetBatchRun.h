#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gui/control/content/YTimer.h"
#include "plugin/presets/YMainPresetManager.h"

class YControl;
class YException;
class YProgressWindow;

// One run of the preset batch tool in steps of the GUI's main loop (inside a
// plug-in, the host's timer), so the click that starts it returns at once:
// the progress window "Processing presets" shows over the window, and each
// tick loads one main preset and rewrites it (see YPresetBatchTool). The
// work stays on the GUI thread, so the presets window and the run never
// write the store at the same time. Cancel (after its question) ends the run
// with the failure "Processing has been cancelled."; so does any framework
// failure of a step, the presets rewritten so far staying rewritten. The run
// also ends, reporting nothing, once its window was hidden (the host closed
// the editor, which hides the windows it owns) or the run is destroyed.
//
// Threads: GUI thread only.
class YPresetBatchRun final : private YTimer
{
public:
    static constexpr int32_t kTickMilliseconds = 10;

    // The count of presets rewritten, and the failure that ended the run
    // early (null when it went through).
    using Completion = std::function<void(int32_t rewritten, const YException* failure)>;

    // Counts the presets and shows the window over the window; the
    // completion runs once, from a tick, after the window closed.
    YPresetBatchRun(YMainPresetManager::Manager& presets, YControl& window, Completion completion);
    ~YPresetBatchRun() override;
    YPresetBatchRun(const YPresetBatchRun&) = delete;
    YPresetBatchRun& operator=(const YPresetBatchRun&) = delete;

    // True until the run ended.
    bool IsRunning() const noexcept { return progress_ != nullptr; }
    // The progress window while the run goes on, else null.
    YProgressWindow* GetProgressWindow() const noexcept { return progress_.get(); }

private:
    void OnTimer() override;
    // Rewrites the next preset; true once every preset was done.
    bool Step();
    // Closes the window and stops the ticks.
    void End() noexcept;

    YMainPresetManager::Manager& presets_;
    YControl& window_;
    Completion completion_;
    int32_t count_ = 0;
    int32_t next_ = 0;
    int32_t rewritten_ = 0;
    std::unique_ptr<YProgressWindow> progress_;
};
