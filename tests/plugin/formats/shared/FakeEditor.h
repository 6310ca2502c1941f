#pragma once

// An editor control and a GUI loop that record what a format's editor glue
// asks of them, so the glue is tested without a window system.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPluginEditorControl.h"
#include "plugin/core/YPluginGuiLoop.h"

struct FakeEditorRecord
{
    std::vector<std::string> calls;
    uintptr_t parent = 0;
    std::vector<YPluginEditorSize> sizes;
};

class FakeEditorControl final : public YPluginEditorControl
{
public:
    FakeEditorControl(FakeEditorRecord& record, YPluginEditorSize size) : record_(record)
    {
        YPluginEditorControl::SetSize(size);
    }
    void Update() override { record_.calls.push_back("Update"); }
    void SetSize(const YPluginEditorSize& size) override
    {
        record_.sizes.push_back(size);
        YPluginEditorControl::SetSize(size);
    }
    bool OpenWindow() override
    {
        record_.calls.push_back("OpenWindow");
        return true;
    }
    bool SetParentWindowHandle(uintptr_t parent) override
    {
        record_.calls.push_back(parent ? "Embed" : "Detach");
        record_.parent = parent;
        return true;
    }
    void HideWindow() override { record_.calls.push_back("Hide"); }

private:
    FakeEditorRecord& record_;
};

class FakeGuiLoop final : public YPluginGuiLoop
{
public:
    FakeGuiLoop() { SetPluginGuiLoop(this); }
    ~FakeGuiLoop() override { SetPluginGuiLoop(nullptr); }
    int GetEventFileDescriptor() const override { return 42; }
    void ProcessEvents() override { ++events; }
    void RunTimers() override { ++timers; }
    int32_t GetTimerIntervalMilliseconds() const override { return 25; }

    int events = 0;
    int timers = 0;
};

// Gives the plug-in a fake editor of the size; the record outlives it.
inline void AdoptFakeEditor(YAudioPlugin& plugin, FakeEditorRecord& record, YPluginEditorSize size = {640, 400})
{
    plugin.AdoptEditor(std::make_unique<FakeEditorControl>(record, size));
}
