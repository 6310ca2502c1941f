#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gui/control/YControl.h"
#include "gui/control/YWindowsCore.h"
#include "gui/control/content/YTimer.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YMessageDialogWindow.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YStatic.h"
#include "gui/window/YWindowSystemHeadless.h"

// Plays the user for the modal windows a test opens, one action per modal
// window in the order they appear (nested ones too): every 5 ms of virtual
// time it looks at the newest window, and when that is a modal window it
// has not handled yet, it records its caption (and a message box's text)
// and runs the next action on it. After each action it lets 60 ms pass,
// so that posted clicks are delivered and a window they open gets its
// action. A modal window without an action is cancelled when the input
// runs out, as the headless system does. A window shown modal without a
// loop of its own (a non-blocking dialog) gets its action too: with no
// loop running, PlayWithoutLoop plays the host's loop. The boxes kept until
// answered (KeepUntilAnswered) go with the script, before the windows.
class DialogScript final : public YTimer
{
public:
    using Action = std::function<void(YControl& window)>;

    DialogScript(YWindowsCore& manager, YWindowSystemHeadless& system) : manager_(manager), system_(system) {}

    // Queues the action for the next modal window; starts the script.
    DialogScript& Then(Action action)
    {
        actions_.push_back(std::move(action));
        if (!IsRunning())
            Start(5);
        Pass(10);
        return *this;
    }
    // Lets virtual time pass inside the running modal loop.
    void Pass(int milliseconds)
    {
        for (int waited = 0; waited < milliseconds; waited += 5)
            system_.InjectWait(5);
    }
    bool Done() const noexcept { return actions_.empty(); }
    // Plays a host's loop while no modal loop runs: delivers the queued input
    // (virtual time passes, the script acts) and the posted notifications
    // (the answers) until the actions ran out and nothing is pending.
    void PlayWithoutLoop()
    {
        for (int round = 0; round < 200; ++round)
        {
            Pass(5);
            system_.ProcessEvents();
            GetGlobalEventProcessor()->ProcessEvents();
            if (Done() && system_.GetPendingInputCount() == 0)
                break;
        }
        GetGlobalEventProcessor()->ProcessEvents();
    }

    void OnTimer() override
    {
        YArray<YControl*>& windows = manager_.GetWindows();
        if (windows.Count() == 0 || actions_.empty())
            return;
        // The newest window, or with windows shown without a loop, the newest
        // of those still shown (an answered one may stay listed a while).
        YControl* newest = windows[windows.Count() - 1];
        for (int32_t i = windows.Count() - 1; i >= 0; --i)
            if (ShownWithoutLoop(*windows[i]))
            {
                newest = windows[i];
                break;
            }
            else if (windows[i]->IsWindowVisible())
                break;
        YControl& window = *newest;
        const YWindowSystemHeadless::Window* record = system_.GetRecord(window);
        // A mark on the window itself: windows built one after the other on
        // the stack share their address.
        if (!record || !(record->modalRunning || ShownWithoutLoop(window)) || window.Properties().Find(kHandledTag))
            return;
        window.Properties().Insert(kHandledTag, YPropertyKind::Plain, nullptr);
        captions.push_back(window.GetCaption().ToStdString());
        if (auto* box = dynamic_cast<YMessageDialogWindow*>(&window))
            texts.push_back(box->GetTextControl().GetContent().GetText().ToStdString());
        Action action = std::move(actions_.front());
        actions_.pop_front();
        action(window);
        Pass(60);
    }

    // Presses the button of a message box (its index) or any button by identifier.
    static void PressButton(YControl& window, int32_t index)
    {
        dynamic_cast<YMessageDialogWindow&>(window).GetButton(index).Press();
    }
    static YControl* Find(YControl& parent, const char* identifier)
    {
        for (int32_t i = 0; i < parent.GetChildCount(); ++i)
        {
            YControl* child = parent.GetChild(i);
            if (child->GetIdentifier().Equals(identifier))
                return child;
            if (YControl* found = Find(*child, identifier))
                return found;
        }
        return nullptr;
    }
    static void Press(YControl& window, const char* identifier)
    {
        dynamic_cast<YButton&>(*Find(window, identifier)).Press();
    }

    std::vector<std::string> captions;
    std::vector<std::string> texts;

private:
    static bool ShownWithoutLoop(YControl& window)
    {
        return window.Flags().modal && window.Flags().nonBlockingModal && window.IsWindowVisible();
    }

    YWindowsCore& manager_;
    YWindowSystemHeadless& system_;
    static constexpr uint32_t kHandledTag = 0x52435344; // "DSCR"

    std::deque<Action> actions_;
    YSharedDialogsScope keptBoxes_;
};
