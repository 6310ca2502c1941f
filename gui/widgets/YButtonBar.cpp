/*
 * Fills the bottom of a window with its standard closing buttons and hands back pointers to them
 * in a record.
 */
#include "gui/widgets/YButtonBar.h"

#include <algorithm>

#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"

namespace
{
constexpr int32_t kButtonHeight = 24;
} // namespace

void CreateOkCancelButtonBar(YOkCancelButtonBar& bar, YControl& window, bool withCancel)
{
    // Clears pointers from an earlier use, so cancel stays null when no Cancel button is made.
    bar = YOkCancelButtonBar{};
    bar.layout = &window.MakeLayout<YLayoutBottom>();
    bar.ok = &window.Make<YButton>("okbutton", YStdButton::Ok);
    const YSize minimal = bar.ok->GetMinimalClientSize();
    bar.ok->SetMinimalClientSize(YSize{minimal.width, std::max(minimal.height, kButtonHeight)});
    bar.ok->SetDefault();
    bar.layout->Add(*bar.ok);
    if (withCancel)
    {
        bar.cancel = &window.Make<YButton>("cancelbutton", YStdButton::Cancel);
        bar.layout->Add(*bar.cancel);
    }
}

void CreateCloseButtonBar(YCloseButtonBar& bar, YControl& window)
{
    bar = YCloseButtonBar{};
    bar.layout = &window.MakeLayout<YLayoutBottom>();
    bar.close = &window.Make<YButton>("closebutton", YStdButton::Close);
    // The standard Close button carries Cancel's modal value, so Return closes the window with
    // that result.
    bar.close->SetDefault();
    bar.layout->Add(*bar.close);
}
