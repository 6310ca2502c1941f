/*
 * Moves the children of the meters' host into a popup window and back again. Toggle and the
 * window's close event both end in Close, which also returns the invalidator to the host.
 */
#include "gui/meters/YMetersPopup.h"

#include "framework/core/YTranslation.h"
#include "gui/control/YControlInvalidator.h"
#include "gui/control/YWindow.h"
#include "gui/meters/YMeters.h"
#include "gui/widgets/YPanel.h"

YMetersPopup::YMetersPopup(YMeters& meters, YControlInvalidator& invalidator) noexcept
    : meters_(meters), invalidator_(invalidator)
{
}

YMetersPopup::~YMetersPopup() = default;

void YMetersPopup::Toggle()
{
    if (window_)
    {
        Close();
        return;
    }
    YControl* host = meters_.GetHost();
    if (!host)
        return;
    auto window = std::make_unique<YWindow>(host, "MetersPopup", YTranslate("Meters"), 0);
    window->SetMinimalClientSize(YSize{300, 300});
    YContainer& view = window->Make<YContainer>("GraphView");
    view.SetMinimalClientSize(YSize{view.GetMinimalClientSize().width, 300});
    window->SetClientControl(&view);
    // The children move before the window is shown, so it opens with its content in place.
    host->MoveChildrenTo(&view, true);
    view_ = &view;
    meters_.SetHostShown(true);
    window->GetCloseEvent().AddHandler(this, &YMetersPopup::OnClosed);
    window_ = std::move(window);
    open_.store(true, std::memory_order_relaxed);
    window_->ShowWindow();
    invalidator_.SetControl(window_.get());
}

void YMetersPopup::OnClosed(const YOnNotifyParams& /*params*/)
{
    Close();
}

void YMetersPopup::Close()
{
    if (!window_)
        return;
    invalidator_.SetControl(meters_.GetHost());
    open_.store(false, std::memory_order_relaxed);
    // Emptying window_ first makes a nested Close return at its check, while the local keeps the
    // window alive to the end of the function.
    std::unique_ptr<YWindow> window = std::move(window_);
    window->GetCloseEvent().RemoveHandlersOf(this);
    window->CloseWindowTree();
    // The children go back before the local window is destroyed.
    if (YControl* view = view_)
        if (YControl* host = meters_.GetHost())
            view->MoveChildrenTo(host, true);
    view_ = nullptr;
}
