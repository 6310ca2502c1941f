#pragma once

#include "gui/widgets/YStatic.h"

// A page-filling panel of rich text (STML): centred, with 32-pixel borders,
// sized by its content's wrapping rather than a fixed minimum. GUI thread.
class YStaticInfoPanel final : public YStatic
{
public:
    YStaticInfoPanel(YControl* parent, const YString& identifier, const YString& markup);
};
