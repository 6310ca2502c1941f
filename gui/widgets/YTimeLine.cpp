/*
 * Measures and paints a row of captions above a line with a dot for each page. Both passes walk
 * the owner's caption list and switch the control's font through a guard object that restores it
 * on leaving. The width is divided into equal cells, and the caption and its dot are placed from
 * the same cell start.
 */
#include "gui/widgets/YTimeLine.h"

#include <algorithm>

#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"

namespace
{
// The strip under the captions that holds the line and the dots.
constexpr int32_t kLineStrip = 16;
// Half of the strip's 16 rows, which puts the line in its middle and leaves room around the
// largest dot, of radius 4.
constexpr int32_t kLineAboveBottom = 8;
constexpr int32_t kCurrentDotRadius = 4;
constexpr int32_t kDotRadius = 2;
constexpr uint8_t kOtherPageAlpha = 150;

// Shows the current page's font while it lives, then the control's own again.
class FontSwap
{
public:
    FontSwap(YControl& control) noexcept : control_(control), saved_(control.GetFont()) {}
    ~FontSwap() { control_.SetFont(saved_); }
    FontSwap(const FontSwap&) = delete;
    FontSwap& operator=(const FontSwap&) = delete;

    // ControlFont stands for the saved font, so a loop can switch to the current page's font and
    // back again.
    void Use(YStdFont font) noexcept { control_.SetFont(font != YStdFont::ControlFont ? font : saved_); }

private:
    YControl& control_;
    YStdFont saved_;
};
} // namespace

YTimeLine::YTimeLine(YControl* parent, const YString& identifier, std::vector<YContent>* pages)
    : YControl(parent, identifier), pages_(pages)
{
    SetControlType(YControlType::NoBackground);
    EditFlags().tabStop = false;
    SetLayoutRatio(YPoint{GetLayoutRatio().x, 0});
    SetLayoutBorder(YPoint{GetLayoutBorder().x, 10});
}

// Without pages both values stay as they were handed in.
void YTimeLine::GetMinimalSize(int32_t& width, int32_t& height)
{
    const int32_t count = PageCount();
    if (count <= 0)
        return;
    FontSwap font(*this);
    // All captions are measured in the current page's font, so the size does not change when
    // another page becomes current.
    font.Use(currentPageFont_);
    YDrawerUsingStyle<YDrawer> measure(*this, GetStyle());
    int32_t widest = 0;
    int32_t tallest = height;
    for (YContent& caption : *pages_)
    {
        int32_t w = 0;
        int32_t h = 0;
        YContentData::Of(caption).GetSize(caption, measure, w, h);
        widest = std::max(widest, w);
        tallest = std::max(tallest, h);
    }
    // Three captions, the widest 80 and the tallest 20, ask for 240 x 36. The product is formed in
    // 64 bits and capped before it is narrowed.
    width = int32_t(std::min<int64_t>(int64_t(count) * widest, kNoSizeLimit));
    height = tallest + kLineStrip;
}

void YTimeLine::Paint(YDrawer& drawer)
{
    YStyledDrawer* styled = drawer.GetStyledDrawer();
    const int32_t count = PageCount();
    if (!styled || count <= 0)
        return;
    const YRect& client = GetClientRect();
    const YColor color = styled->GetStdColor(YStdColor::Shape);
    const int32_t cell = (client.right - client.left + 1) / count;
    const int32_t half = cell / 2;
    const int32_t lineY = client.bottom - kLineAboveBottom;
    drawer.FillRectangle(YRect{client.left + half, lineY, client.right - half, lineY}, color, YColorOp::Alphablend);

    FontSwap font(*this);
    for (int32_t i = 0; i < count; ++i)
    {
        const bool current = i == currentPage_;
        // Steps follow right - left rather than cell, so the last dot meets the end of the line.
        // For 0 to 299 and three pages the starts are 0, 99 and 199; with a half cell of 50 the
        // dots sit at 50, 149 and 249, where the line ends.
        const int32_t x = client.left + int32_t(int64_t(i) * (client.right - client.left) / count);
        drawer.FillCircle(YPoint{x + half, lineY}, current ? kCurrentDotRadius : kDotRadius, color,
                          YColorOp::Alphablend);
        font.Use(current ? currentPageFont_ : YStdFont::ControlFont);
        YContent& caption = (*pages_)[size_t(i)];
        YContentData& data = YContentData::ForChange(caption);
        // Both opacities are written for every page on each paint, so a page that is no longer
        // current fades without further bookkeeping.
        data.textOpacity = current ? 255 : kOtherPageAlpha;
        data.imageOpacity = current ? 255 : kOtherPageAlpha;
        data.Paint(caption, *styled, YRect{x, client.top, x + cell, client.bottom - kLineStrip});
    }
}
