/*
 * Turns a help page's markup into formatted content and shows it in a viewer window that does not
 * block the caller. Installing hands the window manager a callback, and from then on its requests
 * for help end in ShowHelpWindow. No state is kept here.
 */
#include "plugin/shell/YPluginHelpDisplay.h"

#include <memory>

#include "framework/core/YException.h"
#include "gui/control/YControl.h"
#include "gui/control/content/YContentData.h"
#include "gui/widgets/YNonBlockingDialog.h"
#include "gui/widgets/YOpenDialogs.h"
#include "gui/widgets/YScroller.h"
#include "gui/window/YWindows.h"

namespace
{
// The looks of the help vocabulary the help texts are written in.
constexpr const char* kHelpTagSets = "<tagset name=\"name\"><b><cred></tagset>"
                                     "<tagset name=\"shortcut\"><p><cgreen></tagset>"
                                     "<tagset name=\"shortcutnop\"><cgreen></tagset>"
                                     "<tagset name=\"control\"><cgreen></tagset>"
                                     "<tagset name=\"value\"><cgreen></tagset>"
                                     "<tagset name=\"reference\"><cred><i></tagset>"
                                     "<tagset name=\"symbol\"><cgreen></tagset>"
                                     "<tagset name=\"example\"><i></tagset>"
                                     "<tagset name=\"range\"><cgreen></tagset>";

YContent HelpContent(const YString& page)
{
    YString markup = kHelpTagSets;
    markup.Append(page);
    YContent content;
    // The fallback is made from page rather than markup, so the tag set definitions do not appear
    // as text in front of the help.
    try
    {
        YContentData::ForChange(content).SetSTMLText(markup);
    }
    catch (const YException&)
    {
        // A help text with broken markup still shows, as it was written.
        content = YContent::FromText(page, YContentRecord::kClearedTextFormat);
    }
    return content;
}
} // namespace

void ShowHelpWindow(YControl& subject, const YString& page)
{
    YControl* owner = subject.GetRoot();
    // A control without a caption lends its identifier to the window's title.
    const YString caption = subject.GetCaption().IsEmpty() ? subject.GetIdentifier() : subject.GetCaption();
    auto window = std::make_unique<YViewerWindow>(owner, "HelpWindow", HelpContent(page), caption, 0);
    // Ownership moves from the window to the dialog and on to KeepUntilAnswered, so neither ends
    // when this function returns.
    KeepUntilAnswered(std::make_unique<YNonBlockingDialog>(std::move(window), owner, nullptr));
}

void InstallPluginHelpDisplay() noexcept
{
    YGuardedVoid("InstallPluginHelpDisplay",
                 []
                 {
                     // The callback needs a guard of its own: the outer one covers only the
                     // installation and has ended by the time help is asked for.
                     YWindows::SetHelpDisplay(
                         [](int32_t, YControl& subject, const YString& page)
                         { YGuardedVoid("ShowHelpWindow", [&] { ShowHelpWindow(subject, page); }); });
                 });
}
