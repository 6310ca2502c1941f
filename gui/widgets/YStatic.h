#pragma once

#include "gui/widgets/YControlContent.h"

// A content that takes no input of its own: it shows its parent's cursor
// and is not repainted on focus, press or hover. Without the stretch flag it
// keeps its natural width in a layout. GUI thread only.
class YStatic : public YControlContent
{
public:
    YStatic(YControl* parent, const YString& identifier, const YContent& content, bool stretch);
};

// The label of a control beside it (CreateLabelledControl).
class YLabel final : public YStatic
{
public:
    using YStatic::YStatic;
};
