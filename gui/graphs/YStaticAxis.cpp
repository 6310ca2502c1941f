/*
 * Paints an axis as labels with tick marks. PaintAxis lets the renderer lay out the labels, then
 * draws the content and, if wanted, a tick for each label it reports. YStaticAxis calls it with
 * its client rectangle and its own parameters, and picks the orientation from that rectangle's
 * shape.
 */
#include "gui/graphs/YStaticAxis.h"

#include "gui/control/content/YContentData.h"
#include "gui/control/content/YStyledDrawer.h"

void PaintAxis(YAxisRenderer& renderer, YStyledDrawer& drawer, const YRect& rect, YAxisOrientation orientation,
               const AxisParams& params)
{
    AxisRenderResult result;
    AxisVisibleRange visible;
    renderer.Render(drawer, rect, orientation, result, params, visible);

    YColor tick = drawer.GetStdColor(YStdColor::Shape);
    // Halves the alpha within the byte's range: 255 becomes 256 * 128 / 256 = 128, and 0 stays 0.
    tick.a = uint8_t(((uint32_t(tick.a) + 1) * 128) >> 8);
    const bool horizontal = orientation == YAxisOrientation::Horizontal;
    const int32_t length = params.TickLength;
    for (AxisShownLabel& label : result.Shown)
    {
        const auto p = int32_t(label.pixel);
        if (params.DrawTicks)
        {
            // Rectangles include their last row and column, hence the 1: with a bottom of 20 and a
            // length of 3 the tick covers rows 18 to 20.
            YRect mark;
            if (horizontal)
                mark = params.OtherSide ? YRect{p, rect.top, p, rect.top + length - 1}
                                        : YRect{p, rect.bottom - length + 1, p, rect.bottom};
            else
                mark = params.OtherSide ? YRect{rect.left, p, rect.left + length - 1, p}
                                        : YRect{rect.right - length + 1, p, rect.right, p};
            drawer.FillRectangle(mark, tick, YColorOp::Alphablend);
        }
        YContent content = label.content;
        // Makes the texts end next to the ticks on the right edge.
        if (!horizontal && !params.OtherSide)
            YContentData::ForChange(content).alignment = YPlacement::Right;
        YContentData::Of(content).Paint(content, drawer, label.rect);
    }
}

YStaticAxis::YStaticAxis(YControl* parent, const YString& identifier, YAxisRenderer* renderer)
    : YControl(parent, identifier), renderer_(renderer)
{
    SetControlType(YControlType::Static);
    SetFont(YStdFont::Small);
    SetMinimalClientSize(YSize{GetStyle().ScaleX(12), GetStyle().ScaleY(12)});
    SetDefaultSizeByStyle();
}

void YStaticAxis::Paint(YDrawer& drawer)
{
    // Labels are painted through the styled drawer; without it or a renderer the control stays
    // blank.
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    if (renderer_ == nullptr || styled == nullptr)
        return;
    const YRect client = GetClientRect();
    const bool vertical = client.right - client.left <= client.bottom - client.top;
    PaintAxis(*renderer_, *styled, client, vertical ? YAxisOrientation::Vertical : YAxisOrientation::Horizontal,
              params_);
}
