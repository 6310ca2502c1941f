/*
 * Builds the inputless content widget and the label derived from it, which takes the base set-up
 * and then zeroes both layout ratios.
 */
#include "gui/widgets/YStatic.h"

YStatic::YStatic(YControl* parent, const YString& identifier, const YContent& content, bool keepRatio)
    : YControlContent(parent, identifier, content)
{
    EditFlags().tabStop = false;
    EditFlags().staticLook = true;
    SetControlType(YControlType::Static);
    if (!keepRatio)
        SetLayoutRatio(YPoint{0, GetLayoutRatio().y});
    SetDefaultSizeByStyle();
}

YLabel::YLabel(YControl* parent, const YString& identifier, const YContent& content)
    : YStatic(parent, identifier, content, false)
{
    SetLayoutPlacement(YPlacement::LeftCenter);
    SetLayoutRatio(YPoint{0, 0});
}

void YLabel::GetMinimalSize(int32_t& width, int32_t& height)
{
    // The content is measured first because the label space is added to that width; the height
    // stays as measured.
    YStatic::GetMinimalSize(width, height);
    width += GetStyle().GetMetric(YStdSize::LabelSpace);
}
