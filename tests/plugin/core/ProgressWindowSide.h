#pragma once

#include "framework/core/YException.h"
#include "framework/module/YProgressWindowFactory.h"
#include "plugin/core/YPluginEditorControl.h"
#include "plugin/core/YPluginEditorSide.h"
#include "plugin/core/YPluginTimer.h"

// An editor side that opens no editor and gives a plug-in without one the
// test's progress windows; installed while it lives, the side from before
// put back after.
class ProgressWindowSide final : public YPluginEditorSide
{
public:
    explicit ProgressWindowSide(YProgressWindowFactory& windows)
        : windows_(windows), previous_(SetPluginEditorSide(this))
    {
    }
    ~ProgressWindowSide() override { SetPluginEditorSide(previous_); }
    ProgressWindowSide(const ProgressWindowSide&) = delete;
    ProgressWindowSide& operator=(const ProgressWindowSide&) = delete;

    bool IsWindowSystemStarted() const override { return false; }
    void StartWindowSystem(YAudioPlugin& /*plugin*/) override { YThrowUntranslated("No window system."); }
    std::unique_ptr<YPluginEditorControl> CreateEditorControl(YAudioPlugin& /*plugin*/,
                                                              const YString& /*identifier*/) override
    {
        return nullptr;
    }
    std::unique_ptr<YPluginTimer> CreateEditorTimer(YAudioPlugin& /*plugin*/) override { return nullptr; }
    YProgressWindowFactory* GetProgressWindows() noexcept override { return &windows_; }

private:
    YProgressWindowFactory& windows_;
    YPluginEditorSide* previous_;
};
