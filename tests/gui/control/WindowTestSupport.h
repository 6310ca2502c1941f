#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YTimer.h"
#include "tests/gui/control/ControlWindowTestSupport.h"

// Windows made the way the editor makes them (YControl::CreateWindow) on
// the headless window system, with the event processor and a record of the
// closed notifications.
class WindowTest : public HeadlessTest, public YEventTarget
{
protected:
    explicit WindowTest(const YWindowSystemHeadless::Options& options = YWindowSystemHeadless::Options())
        : HeadlessTest(options)
    {
        if (!GetGlobalEventProcessor())
            CreateGlobalEventProcessor();
        Deliver();
    }
    ~WindowTest() override
    {
        windows_.clear();
        Deliver();
    }

    // A window of its own size (it does not lay itself out) at a place on
    // the screen, owned by the owner's window when given.
    ProbeControl& MakeWindow(const char* identifier, YSize size, YControl* owner = nullptr,
                             YPoint position = YPoint{100, 50})
    {
        windows_.push_back(
            std::make_unique<ProbeControl>(nullptr, identifier, YRect{0, 0, size.width - 1, size.height - 1}));
        ProbeControl& window = *windows_.back();
        window.CreateWindow(owner, identifier, 0, position, size, false);
        window.GetCloseEvent().AddHandler(this, &WindowTest::OnClosed);
        return window;
    }
    static void Deliver() { GetGlobalEventProcessor()->ProcessEvents(); }
    YWindowSystemHeadless::Window& Record(const YControl& window) { return *system_->GetRecord(window); }

    // Runs the action on the newest window once a modal loop has started:
    // the script's wait lets a timer fire inside the loop.
    void WhenModalRuns(std::function<void(YControl& window)> action)
    {
        runner_ = std::make_unique<ModalScript>(*this, std::move(action));
        runner_->Start(5);
        system_->InjectWait(10);
    }

    void OnClosed(const YOnNotifyParams& params)
    {
        closed_.push_back(GetNotifySender(params)->GetIdentifier().ToStdString());
    }

    std::vector<std::unique_ptr<ProbeControl>> windows_;
    std::vector<std::string> closed_;

private:
    class ModalScript final : public YTimer
    {
    public:
        ModalScript(WindowTest& test, std::function<void(YControl&)> action) : test_(test), action_(std::move(action))
        {
        }
        void OnTimer() override
        {
            Stop();
            YArray<YControl*>& windows = test_.manager_.GetWindows();
            if (windows.Count() > 0)
                action_(*windows[windows.Count() - 1]);
        }

    private:
        WindowTest& test_;
        std::function<void(YControl&)> action_;
    };
    std::unique_ptr<ModalScript> runner_;
};
