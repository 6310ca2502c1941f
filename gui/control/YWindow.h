#pragma once

#include <cstdint>

#include "gui/control/YControl.h"

// A top-level window control with a native window of its own: a control
// without a parent made a window at (0, 0), 1 x 1 (its first layout sizes
// it), owned by the owner's window. The base of dialogs and settings
// windows. GUI thread only.
class YWindow : public YControl
{
public:
    YWindow(YControl* owner, const YString& identifier, const YString& caption, int32_t platformFlag);

    using YControl::GenerateDoc;
    // Shows the window, documents it and closes it again; the run saves no
    // window state and the window stays open when it loses activation.
    void GenerateDoc(YDocumentationContext& context, const YString& name, int32_t level);
};

// The same for any top-level control (a pop-up menu window, say).
void GenerateWindowDoc(YControl& window, YDocumentationContext& context, const YString& name, int32_t level);
