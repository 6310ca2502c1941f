/*
 * Brings up the window system for plug-in editors, makes their root controls and timers, and lets
 * the host drive events and timers. StartWindowSystem registers this object as the GUI loop only
 * after the window manager, heartbeat and dialogs exist, and IsWindowSystemStarted tests that
 * registration together with the manager. Shutdown withdraws the registration first and deletes
 * the manager last. Editor timers share the heartbeat where there is one.
 */
#include "plugin/editors/YPluginEditorSideImpl.h"

#include <algorithm>
#include <utility>

#include "framework/core/YException.h"
#include "framework/module/YAlertResponder.h"
#include "framework/module/YModuleInstance.h"
#include "gui/control/content/YMainLoop.h"
#include "gui/widgets/YWidgetDialogs.h"
#include "gui/window/YWindows.h"
#include "gui/window/YWindowsTick.h"
#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YPluginConfiguration.h"
#include "plugin/core/YPluginTimer.h"
#include "plugin/editors/YAudioPluginEditor.h"

namespace
{
// The plug-in's editor timer: it rides on the GUI heartbeat, so an open
// editor adds no main-loop timer of its own; only where no heartbeat runs
// does it keep a timer.
class EditorTimer final : public YPluginTimer, public YEventTarget
{
public:
    explicit EditorTimer(YAudioPlugin& plugin) : plugin_(plugin), own_(*this) {}
    ~EditorTimer() override { Stop(); }

    void Start(int32_t intervalMilliseconds) override
    {
        // A restart first drops the earlier handler or own timer, so one beat never delivers
        // twice.
        Stop();
        interval_ = std::max(intervalMilliseconds, 0);
        due_ = GetMainLoop().Now() + interval_;
        if (YWindowsTick* heartbeat = YWindowsTick::GetInstance())
        {
            heartbeat->tickEvent.AddHandler(this, [this](const YOnNotifyParams& /*params*/) { OnHeartbeat(); });
            heartbeat_ = heartbeat;
        }
        else
            own_.Start(interval_);
    }
    void Stop() noexcept override
    {
        own_.Stop();
        // The pointer is cleared as it is read, so a second Stop finds nothing to remove. It is
        // only compared with the current heartbeat, not followed, until the two match.
        if (YWindowsTick* heartbeat = std::exchange(heartbeat_, nullptr))
            if (heartbeat == YWindowsTick::GetInstance()) // else it went with its handlers
                heartbeat->tickEvent.RemoveHandlersOf(this);
    }

private:
    class OwnTimer final : public YTimer
    {
    public:
        explicit OwnTimer(EditorTimer& owner) : owner_(owner) {}
        void OnTimer() override { owner_.Deliver(); }

    private:
        EditorTimer& owner_;
    };

    void OnHeartbeat()
    {
        const int64_t now = GetMainLoop().Now();
        if (now < due_)
            return;
        // Counted from this beat, not from the missed due time, so a late beat causes no burst of
        // catching up. With an interval of 30, a beat at 1012 for a due time of 1000 sets the next
        // to 1042.
        due_ = now + interval_;
        Deliver();
    }
    void Deliver()
    {
        YGuardedVoid("YAudioPlugin::OnTimer", [this] { plugin_.OnTimer(); });
    }

    YAudioPlugin& plugin_;
    OwnTimer own_;
    YWindowsTick* heartbeat_ = nullptr; // the one whose tick it rides on
    int32_t interval_ = 0;
    int64_t due_ = 0;
};

} // namespace

YPluginEditorSideImpl::YPluginEditorSideImpl(const YEditorServices& services) : services_(services)
{
    // The loop outlives the timers of this object, which leave it on exit.
    (void)GetMainLoop();
}

YPluginEditorSideImpl::~YPluginEditorSideImpl()
{
    // At exit the window manager is left to the process: what it holds may
    // already be gone.
    if (GetPluginGuiLoop() == this)
        SetPluginGuiLoop(nullptr);
}

bool YPluginEditorSideImpl::IsWindowSystemStarted() const
{
    return YWindows::GetInstance() != nullptr && GetPluginGuiLoop() == this;
}

void YPluginEditorSideImpl::StartWindowSystem(YAudioPlugin& /*plugin*/)
{
    if (const std::optional<int32_t> tablet = LoadTabletMode())
        YControl::SetTabletMode(*tablet != 0);
    try
    {
        // If this throws, the message is shown and the exception goes on to the caller. The loop
        // isn't registered by this call then, and neither heartbeat nor dialogs are started.
        YWindows::Initialize(GetModuleInstance(), nullptr, nullptr, nullptr, services_.windows);
    }
    catch (const YException& failure)
    {
        ShowMessageBox(failure.GetMessage());
        throw;
    }
    StartHeartbeat();
    if (!dialogs_)
        dialogs_ = std::make_unique<YWidgetDialogs>();
    // Last of the start steps, since IsWindowSystemStarted reports true from here on.
    SetPluginGuiLoop(this);
    // Shown in a box that leaves the host's loop running.
    if (const YString notice = YWindows::GetInstance()->TakeStartNotice(); !notice.IsEmpty())
        ShowErrorBox(notice);
}

std::unique_ptr<YPluginEditorControl> YPluginEditorSideImpl::CreateEditorControl(YAudioPlugin& plugin,
                                                                                 const YString& identifier)
{
    return std::make_unique<YAudioPluginEditor>(plugin, identifier, services_.sections);
}

std::unique_ptr<YPluginTimer> YPluginEditorSideImpl::CreateEditorTimer(YAudioPlugin& plugin)
{
    return std::make_unique<EditorTimer>(plugin);
}

YProgressWindowFactory* YPluginEditorSideImpl::GetProgressWindows() noexcept
{
    return dialogs_.get();
}

int YPluginEditorSideImpl::GetEventFileDescriptor() const
{
    const YWindowSystem* system = YControl::GetWindowSystem();
    // Without a window system there is no descriptor to watch, which -1 tells the caller.
    return system ? system->GetEventFileDescriptor() : -1;
}

void YPluginEditorSideImpl::ProcessEvents()
{
    YGuardedVoid("YPluginGuiLoop::ProcessEvents",
                 []
                 {
                     if (YWindowSystem* system = YControl::GetWindowSystem())
                         system->ProcessEvents();
                 });
}

void YPluginEditorSideImpl::RunTimers()
{
    YGuardedVoid("YPluginGuiLoop::RunTimers", [] { GetMainLoop().RunDue(); });
}

void YPluginEditorSideImpl::StartHeartbeat()
{
    // A heartbeat that already runs is used as it is. If it was made elsewhere, heartbeat_ stays
    // empty and Shutdown leaves that one running.
    if (YWindowsTick::GetInstance())
        return;
    heartbeat_ = std::make_unique<YWindowsTick>();
    heartbeat_->Start(YWindowsTick::kIntervalMs);
}

void YPluginEditorSideImpl::Shutdown() noexcept
{
    // The registration is withdrawn only if it is still this object's, so another loop set
    // meanwhile stays. Dialogs and heartbeat go before the window manager.
    if (GetPluginGuiLoop() == this)
        SetPluginGuiLoop(nullptr);
    dialogs_.reset();
    heartbeat_.reset();
    YWindows::Shutdown();
}

YPluginEditorSideImpl& InstallPluginEditorSide(const YEditorServices& services)
{
    // Built on the first call only, so the services of later calls are ignored; SetServices is the
    // way to change them.
    static YPluginEditorSideImpl side(services);
    static const bool installed = []
    {
        SetPluginEditorSide(&side);
        return true;
    }();
    (void)installed;
    return side;
}
