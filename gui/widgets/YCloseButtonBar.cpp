#include "gui/widgets/YCloseButtonBar.h"

#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"

void CreateCloseButtonBar(YCloseButtonBar& bar, YControl& window)
{
    bar = YCloseButtonBar{};
    bar.layout = new YLayoutBottom(&window);
    bar.close = new YButton(&window, "closebutton", YStdButton::Close);
    bar.close->SetDefault();
    bar.layout->Add(*bar.close);
}
