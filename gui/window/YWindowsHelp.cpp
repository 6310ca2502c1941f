// The window manager's part of the help: the page of a control's help.
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "gui/control/stml/YSTML.h"
#include "gui/window/YWindows.h"

namespace
{
YWindows::HelpDisplay& InstalledHelpDisplay()
{
    static YWindows::HelpDisplay display;
    return display;
}
} // namespace

void YWindows::SetHelpDisplay(HelpDisplay display)
{
    InstalledHelpDisplay() = std::move(display);
}

YString YWindows::BuildHelpPage(YControl& subject)
{
    YXMLItem help("help");
    subject.CollectHelpInfo(help);
    YString page = "<header1>";
    page.Append(EscapeSTMLText(subject.GetCaption().IsEmpty() ? subject.GetIdentifier() : subject.GetCaption()));
    page.AppendText("</header1>");
    if (help.HasAttribute("info"))
    {
        page.AppendText("<p>");
        page.Append(EscapeSTMLText(help.GetAttribute()));
        page.AppendText("</p>");
    }
    return page;
}

void YWindows::ShowControlHelp(int32_t mode, YControl& subject)
{
    if (const HelpDisplay& display = InstalledHelpDisplay())
        display(mode, subject, BuildHelpPage(subject));
}
