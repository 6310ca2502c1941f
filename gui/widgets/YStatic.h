#pragma once

#include "gui/widgets/YControlContent.h"

// A content that takes no input of its own: it is no tab stop, shows its
// parent's cursor and is not repainted on focus, press or hover. Without
// keepRatio it keeps its natural width in a layout (layout ratio x 0).
// Threads: GUI thread only.
class YStatic : public YControlContent
{
public:
    YStatic(YControl* parent, const YString& identifier, const YContent& content, bool keepRatio);
};

// The label of a control beside it (GUI XML "label", CreateLabelledControl):
// left and vertically centred, at its natural size, with the style's label
// spacing after its content.
class YLabel final : public YStatic
{
public:
    YLabel(YControl* parent, const YString& identifier, const YContent& content);

    void GetMinimalSize(int32_t& width, int32_t& height) override;
};
