#pragma once

#include <memory>
#include <thread>

#include "framework/module/YAlertResponder.h"
#include "framework/module/YProgressWindowFactory.h"
#include "gui/widgets/YOpenDialogs.h"

class YControl;

// Shows what the framework and the plug-in core report without a window of
// their own in the widget set's windows: alerts and information boxes in
// the message boxes, the error box as the widgets' error box, and the
// progress of a long operation (gain compensation, benchmark) in a
// cancellable progress window whose steps the main loop ticks. The boxes show without waiting (the caller's
// loop, inside a plug-in the host's, keeps turning) and are kept, with every
// other box kept until answered (KeepUntilAnswered), until they are closed
// or this goes. Constructing one installs it as the alert responder;
// destroying it puts the previous one back and closes the boxes still open.
// One may go while another made after it is still installed (two plug-in
// editors closed in the order they opened): the later one then puts back
// what this one replaced. Progress windows are opened by whoever holds the
// dialogs (Open). The plug-in's editor side keeps one without an owner, and
// each open editor one over its root.
// A box or progress window asked for while a window is in action (its input
// is handled, or a progress window's tick runs) goes over the editor that
// window belongs to, whichever dialogs are installed: with two editors open,
// each plug-in's boxes show over its own.
//
// Threads: built, destroyed and given its owner on the GUI thread. Alerts
// from another thread go to the responder that was installed before (the
// default one writes to standard error); Open on another thread opens no
// window (null: the report runs without one).
class YWidgetDialogs final : public YAlertResponder, public YProgressWindowFactory
{
public:
    // The owner is the control the boxes and windows are shown over (null: none).
    explicit YWidgetDialogs(YControl* owner = nullptr);
    ~YWidgetDialogs() override;
    YWidgetDialogs(const YWidgetDialogs&) = delete;
    YWidgetDialogs& operator=(const YWidgetDialogs&) = delete;

    void SetOwner(YControl* owner) noexcept { owner_ = owner; }
    YControl* GetOwner() const noexcept { return owner_; }

    // YAlertResponder
    void ShowAlert(const YString& text) override;
    void ShowBox(YAlertKind kind, const YString& caption, const YString& text) override;
    // YProgressWindowFactory: a window of one stage, 0 ... range, shown at once.
    std::unique_ptr<YProgressReport> Open(const YString& title, double range) override;

private:
    bool OnGuiThread() const noexcept { return std::this_thread::get_id() == guiThread_; }
    YAlertResponder& Previous() const noexcept;
    // The living dialogs over the editor whose window is in action; this
    // when none is.
    YWidgetDialogs& Acting() noexcept;

    YControl* owner_;
    std::thread::id guiThread_;
    YAlertResponder* previousResponder_;
    YSharedDialogsScope boxes_;
};

// A progress window of one stage, 0 ... range, shown at once over the owner
// (null: none), whose steps the main loop ticks. GUI thread.
std::unique_ptr<YProgressReport> OpenProgressWindowOver(YControl* owner, const YString& title, double range);
