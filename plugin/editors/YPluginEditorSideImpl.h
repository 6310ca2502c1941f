#pragma once

#include <memory>

#include "plugin/core/YPluginEditorSide.h"
#include "plugin/core/YPluginGuiLoop.h"
#include "plugin/editors/YEditorServices.h"

class YWidgetDialogs;
class YWindowsTick;

// The editor side of a module that carries the plug-in editor: it starts the
// window manager with the window system and style of its services, the GUI
// descriptions of the widgets and lists, the
// widgets' pop-up menus, their message boxes and progress windows in place
// of the framework's alerts and progress reports, and the GUI heartbeat (the
// module tick); it makes
// the editors' root controls (with the services' sections) and their
// timers, and it is the loop a host drives (YPluginGuiLoop): no thread of
// its own. One per process, installed by InstallPluginEditorSide. Main
// thread.
class YPluginEditorSideImpl final : public YPluginEditorSide, public YPluginGuiLoop
{
public:
    // How often a host runs the timers.
    static constexpr int32_t kHostTimerIntervalMs = 10;

    explicit YPluginEditorSideImpl(const YEditorServices& services);
    ~YPluginEditorSideImpl() override;

    // The services of the editors opened from now on and of the next window
    // manager (a test opens its editors on another window system).
    void SetServices(const YEditorServices& services) noexcept { services_ = services; }

    // YPluginEditorSide
    bool IsWindowSystemStarted() const override;
    // A window manager that cannot start shows why in an alert and throws.
    void StartWindowSystem(YAudioPlugin& plugin) override;
    std::unique_ptr<YPluginEditorControl> CreateEditorControl(YAudioPlugin& plugin, const YString& identifier) override;
    std::unique_ptr<YPluginTimer> CreateEditorTimer(YAudioPlugin& plugin) override;
    // The dialogs without an owner while the window manager runs, else none.
    YProgressWindowFactory* GetProgressWindows() noexcept override;

    // YPluginGuiLoop
    int GetEventFileDescriptor() const override;
    void ProcessEvents() override;
    void RunTimers() override;
    int32_t GetTimerIntervalMilliseconds() const override { return kHostTimerIntervalMs; }

    // Starts the module tick when no heartbeat runs yet.
    void StartHeartbeat();
    // Withdraws the loop and the dialogs, stops the heartbeat and deletes
    // the window manager (the library goes; every editor must be gone).
    void Shutdown() noexcept;

private:
    YEditorServices services_;
    std::unique_ptr<YWindowsTick> heartbeat_;
    std::unique_ptr<YWidgetDialogs> dialogs_;
};

// Installs the process's editor side with the services; more calls return
// it unchanged. Before the first plug-in is made.
YPluginEditorSideImpl& InstallPluginEditorSide(const YEditorServices& services);
