#include "gui/widgets/YMessageDialogWindow.h"

#include <memory>

#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YStatic.h"

YMessageDialogWindow::YMessageDialogWindow(YControl* owner, const YString& title, const YContent& message,
                                           const YContent& icon, int32_t buttonCount, int32_t defaultButton)
    : YWindow(owner, "MessageDialog", title, 0)
{
    // The window measures its contents when it is first realized.
    Flags().initialSizesDone = false;
    auto* row = new YLayoutBottom(this);
    for (int32_t i = 0; i < buttonCount; ++i)
    {
        auto* button = new YButton(this, YString::Printf("Button%d", int(i + 1)), YContent());
        button->SetModalResult(i + 1);
        row->Add(*button);
        buttons_.push_back(button);
    }
    auto* side = new YLayoutLeft(this);
    side->Add(*new YStatic(this, "Icon", icon, false));
    auto* body = new YLayoutVertical(this);
    body->Add(*new YStatic(this, "Message", message, true));
    if (defaultButton >= 0 && defaultButton < buttonCount)
    {
        YButton& chosen = *buttons_[size_t(defaultButton)];
        chosen.SetDefault();
        chosen.SetFocus();
    }
}
