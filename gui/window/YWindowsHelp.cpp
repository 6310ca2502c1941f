// The window manager's part of the help: the page of a control's help.
#include <utility>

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

YWindows::HelpDisplay YWindows::SetHelpDisplay(HelpDisplay display)
{
    return std::exchange(InstalledHelpDisplay(), std::move(display));
}

namespace
{
// A control's name on its help page: its caption, else its identifier.
YString HelpName(YControl& control)
{
    return control.GetCaption().IsEmpty() ? control.GetIdentifier() : control.GetCaption();
}

// The help text (STML) the control gives, empty when none.
YString HelpTextOf(YControl& control)
{
    YXMLItem help("help");
    control.CollectHelpInfo(help);
    return help.HasAttribute("info") ? help.GetAttribute() : YString();
}

// The help of the shown controls below the control, each under its name,
// in tree order: a window's or a panel's help holds what its page in the
// documentation holds.
void AppendHelpOfChildren(YControl& control, YString& page)
{
    for (int32_t i = 0; i < control.GetChildCount(); ++i)
    {
        YControl& child = *control.GetChild(i);
        if (!child.IsShown())
            continue;
        if (const YString text = HelpTextOf(child); !text.IsEmpty())
        {
            page.AppendText("<p><b>");
            page.Append(EscapeSTMLText(HelpName(child)));
            page.AppendText("</b>: ");
            page.Append(text);
            page.AppendText("</p>");
        }
        AppendHelpOfChildren(child, page);
    }
}
} // namespace

YString YWindows::BuildHelpPage(YControl& subject)
{
    YString page = "<header1>";
    page.Append(EscapeSTMLText(HelpName(subject)));
    page.AppendText("</header1>");
    // Help texts are markup of the help vocabulary and go in as they are.
    if (const YString text = HelpTextOf(subject); !text.IsEmpty())
    {
        page.AppendText("<p>");
        page.Append(text);
        page.AppendText("</p>");
    }
    AppendHelpOfChildren(subject, page);
    return page;
}

void YWindows::ShowControlHelp(int32_t mode, YControl& subject)
{
    if (const HelpDisplay& display = InstalledHelpDisplay())
        display(mode, subject, BuildHelpPage(subject));
}
