#include "gui/widgets/YWidgetDialogs.h"

#include <algorithm>
#include <vector>

#include "framework/core/YException.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/content/YTimer.h"
#include "gui/widgets/YMessageBoxes.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YProgressWindow.h"
#include "gui/window/YEditorView.h"

namespace
{
// The plug-in core's information texts may carry rich-text markup (the
// benchmark's results); anything that does not parse is shown as written.
YContent InformationContent(const YString& text)
{
    YContent content = YContent::FromText(text, YContentRecord::kClearedTextFormat);
    if (text.FindChar(u'<') < 0)
        return content;
    try
    {
        YContentData::ForChange(content).SetSTMLText(text);
    }
    catch (const YException&)
    {
        return YContent::FromText(text, YContentRecord::kClearedTextFormat);
    }
    return content;
}

// The window of an operation that runs in steps of the GUI's main loop: its
// reports only paint, and the loop delivers its input (Cancel) meanwhile.
class WindowProgress final : public YProgressReport, private YTimer
{
public:
    explicit WindowProgress(std::unique_ptr<YProgressWindow> window) : window_(std::move(window))
    {
        window_->SetHandlesInput(false);
    }
    ~WindowProgress() override { YTimer::Stop(); }

    void CheckCancelled() override { window_->CheckCancelled(); }
    void SetPosition(double position) override { window_->SetPosition(0, position); }
    bool StartTicks(int32_t milliseconds, std::function<void()> tick) override
    {
        tick_ = std::move(tick);
        YTimer::Start(milliseconds);
        return true;
    }

private:
    void OnTimer() override
    {
        // A copy: the tick may destroy this report. What it raises, also
        // after closing the window, belongs to the editor the window is over.
        const std::function<void()> tick = tick_;
        YControl* owner = window_->GetOwnerWindow();
        const YEditorView::InAction inAction(owner ? owner : window_.get());
        if (tick)
            tick();
    }

    std::unique_ptr<YProgressWindow> window_;
    std::function<void()> tick_;
};

// The living widget dialogs, the newest last. Never destroyed: a static made
// before the list (the plug-in's editor side) lets its dialogs go at exit,
// after the list would have gone. GUI thread.
std::vector<YWidgetDialogs*>& Living()
{
    static auto* const living = new std::vector<YWidgetDialogs*>;
    return *living;
}
} // namespace

YWidgetDialogs::YWidgetDialogs(YControl* owner)
    : owner_(owner), guiThread_(std::this_thread::get_id()), previousResponder_(SetAlertResponder(this))
{
    Living().push_back(this);
}

YWidgetDialogs::~YWidgetDialogs()
{
    std::erase(Living(), this);
    // One installed over this one puts back what this one replaced.
    for (YWidgetDialogs* later : Living())
        if (later->previousResponder_ == this)
            later->previousResponder_ = previousResponder_;
    if (GetAlertResponder() == this)
        SetAlertResponder(previousResponder_);
}

YAlertResponder& YWidgetDialogs::Previous() const noexcept
{
    return previousResponder_ ? *previousResponder_ : GetDefaultAlertResponder();
}

YWidgetDialogs& YWidgetDialogs::Acting() noexcept
{
    for (YControl* window = YEditorView::GetWindowInAction(); window; window = window->GetRoot()->GetOwnerWindow())
        for (YWidgetDialogs* dialogs : Living())
            if (dialogs->owner_ && dialogs->owner_->GetRoot() == window->GetRoot())
                return *dialogs;
    return *this;
}

void YWidgetDialogs::ShowAlert(const YString& text)
{
    if (!OnGuiThread())
        return Previous().ShowAlert(text);
    YWidgetDialogs& acting = Acting();
    acting.boxes_.GetDialogs().Add(ShowInformationBoxNoWait(
        YContent::FromText(text, YContentRecord::kClearedTextFormat), acting.owner_, YString()));
}

void YWidgetDialogs::ShowBox(YAlertKind kind, const YString& caption, const YString& text)
{
    if (!OnGuiThread())
        return Previous().ShowBox(kind, caption, text);
    YWidgetDialogs& acting = Acting();
    acting.boxes_.GetDialogs().Add(
        kind == YAlertKind::Error
            ? ShowErrorBoxNoWait(YContent::FromText(text, YContentRecord::kClearedTextFormat), acting.owner_, caption)
            : ShowInformationBoxNoWait(InformationContent(text), acting.owner_, caption));
}

std::unique_ptr<YProgressReport> YWidgetDialogs::Open(const YString& title, double range)
{
    if (!OnGuiThread())
        return nullptr;
    return OpenProgressWindowOver(Acting().owner_, title, range);
}

std::unique_ptr<YProgressReport> OpenProgressWindowOver(YControl* owner, const YString& title, double range)
{
    auto window =
        std::make_unique<YProgressWindow>(YContent::FromText(title), owner, true, 1, YString(), 0.0, range, 0.0);
    window->RepaintNow();
    return std::make_unique<WindowProgress>(std::move(window));
}
