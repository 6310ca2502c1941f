/*
 * Scrolls a container by giving it the larger of viewport and content size and shifting it by the
 * negated bar positions. A bar's change notification arrives in OnScroll, which updates and
 * repaints the scroller; UpdatePosition measures the container, lets FitAxis set up each visible
 * bar, then places the container. YViewer puts a single wrapping text into such a container and
 * can compute a size for it from the screen, and YViewerWindow shows a viewer above its buttons.
 */
#include "gui/widgets/YScroller.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/core/YTranslation.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/content/YContentData.h"
#include "gui/control/layout/YLayoutCorner.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/xml/YXmlIntegers.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YStaticMultiLine.h"

namespace
{
constexpr int32_t kWheelStep = 16;
constexpr int32_t kViewerBorder = 10;
constexpr int32_t kViewerMinimalWidth = 200;
constexpr uint8_t kScrollerWrappingText = 8;
} // namespace

YScroller::YScroller(YControl* parent, const YString& identifier, int32_t scrollBarMask, YControlType type)
    : YControl(parent, identifier)
{
    SetControlType(type);
    EditFlags().tabStop = false;
    // The container is placed by the bars, not counted as a free child.
    EditFlags().countFreeChildren = false;
    auto* corner = &MakeLayout<YLayoutCorner>();
    corner->SetLayoutSpace(GetStyle().GetMetric(YStdSize::ScrollerLayoutSpace));
    horizontal_ = &Make<YScrollBar>("hscrollbar", YOrientation::Horizontal, 0, 100, 0, 10, 1);
    vertical_ = &Make<YScrollBar>("vscrollbar", YOrientation::Vertical, 0, 100, 0, 10, 1);
    for (YScrollBar* bar : {horizontal_, vertical_})
    {
        // Replaces the increase of 1 passed above. The bars count in the units of the content
        // size, so a wheel notch or an arrow key moves the content by 16.
        bar->SetIncrease(kWheelStep);
        bar->GetChangeEvent().AddHandler(this, &YScroller::OnScroll);
    }
    // Both bars are created whatever the mask says, so the getters always have one to return and
    // LoadFromXML can show a hidden one later.
    horizontal_->SetVisible((scrollBarMask & kHorizontalBar) != 0);
    vertical_->SetVisible((scrollBarMask & kVerticalBar) != 0);
    corner->PlaceAt(horizontal_, YLayoutCorner::Target::Bottom);
    corner->PlaceAt(vertical_, YLayoutCorner::Target::Right);
    container_ = &Make<YContainer>("container");
    SetDefaultSizeByStyle();
}

void YScroller::OnScroll(const YOnNotifyParams& /*params*/)
{
    Update();
    Invalidate();
    UpdateWindow();
}

void YScroller::Repaint()
{
    container_->PerformLayout();
    Update();
}

void YScroller::LoadFromXML(YXMLItem& element)
{
    YControl::LoadFromXML(element);
    int32_t shown = 0;
    if (ReadXmlInteger(element, "hscrollbar", INT32_MIN, INT32_MAX, shown))
        horizontal_->SetVisible(shown != 0);
    if (ReadXmlInteger(element, "vscrollbar", INT32_MIN, INT32_MAX, shown))
        vertical_->SetVisible(shown != 0);
}

void YScroller::GetMinimalSize(int32_t& width, int32_t& height)
{
    const YSize content = container_->GetMinimalSize();
    // Along an axis with a visible bar the caller's value is left as it came in; that is what
    // allows the scroller to be smaller than its content there.
    if (!horizontal_->Flags().visible)
        width = content.width;
    if (!vertical_->Flags().visible)
        height = content.height;
}

int32_t YScroller::FitAxis(YScrollBar& bar, int32_t viewport, int32_t content, int32_t& offset)
{
    // Content smaller than the viewport is stretched to fill it. With a viewport of 200, content
    // of 500 and the bar at 120, the extent is 500 and the offset -120.
    const int32_t extent = std::max(viewport, content);
    // Neither branch notifies: a notification would run OnScroll, which updates the scroller, in
    // the middle of positioning it.
    if (viewport < extent)
        bar.SetRange(0, extent, bar.GetPosition(), viewport, false);
    else
    {
        bar.SetRange(0, 100, 0, 100, false);
        bar.SetEnabled(false);
    }
    // Read after SetRange, which may have pulled the position back when the content shrank or the
    // viewport grew.
    offset = -bar.GetPosition();
    return extent;
}

void YScroller::UpdatePosition()
{
    {
        // Only the container's minimal size is wanted: nothing moves or repaints.
        YRealizedSuspension quiet(*this);
        container_->PerformLayout();
    }
    YControl::UpdatePosition();
    const bool horizontal = horizontal_->Flags().visible;
    const bool vertical = vertical_->Flags().visible;
    if (!horizontal && !vertical)
        return;
    const YRect& viewport = GetClientRect();
    const YSize content = container_->GetMinimalSize();
    // The client rectangle includes its last pixel, hence the + 1; the maximum turns an inverted
    // rectangle into size 0. An axis without a bar keeps this size.
    YSize size{std::max(viewport.right - viewport.left + 1, 0), std::max(viewport.bottom - viewport.top + 1, 0)};
    YPoint offset;
    if (horizontal)
        size.width = FitAxis(*horizontal_, size.width, content.width, offset.x);
    if (vertical)
        size.height = FitAxis(*vertical_, size.height, content.height, offset.y);
    container_->SetPosition(YPoint{});
    container_->SetScrollOffset(offset);
    container_->SetSizeValue(size);
}

int32_t YScroller::ProcessMessage(const YControlMessage& message)
{
    if (message.kind == YMessageKind::Wheel)
        return vertical_->ProcessMessage(message);
    return YControl::ProcessMessage(message);
}

YViewer::YViewer(YControl* parent, const YString& identifier, const YContent& content, bool autoSize)
    : YScroller(parent, identifier, kVerticalBar, YControlType::Panel)
{
    text_ = &GetContainer().Make<YStaticMultiLine>("static", YString(), kScrollerWrappingText);
    text_->SetContent(content);
    text_->SetLayoutRatio(YPoint{100, 100});
    text_->SetMinimalClientSize(YSize{kViewerMinimalWidth, 0});
    text_->EditFlags().plastic = true;
    GetContainer().SetClientControl(text_);
    MakeLayout<YLayoutOccupyBorder>(kViewerBorder, kViewerBorder, kViewerBorder, kViewerBorder);
    if (!autoSize)
        return;
    const YRect area = GetScreenArea(this);
    YDrawerUsingStyle<YDrawer> measure(*text_, GetStyle());
    // PreferredSize takes its content by non-const reference, so a copy is measured.
    YContent shown = text_->GetContent();
    const YSize size = PreferredSize(shown, measure, YSize{area.right - area.left + 1, area.bottom - area.top + 1});
    text_->SetMinimalClientSize(size);
    // The viewer needs the size itself, because GetMinimalSize takes no height from the content
    // while the vertical bar is visible.
    SetMinimalClientSize(size);
}

YSize YViewer::PreferredSize(YContent& content, YStyledDrawer& drawer, YSize workArea)
{
    YContentData& data = YContentData::Of(content);
    const int32_t halfWidth = workArea.width / 2;
    const int32_t halfHeight = workArea.height / 2;
    int32_t width = 0;
    int32_t height = 0;
    data.GetSize(content, drawer, width, height);
    if (width > halfWidth)
    {
        // A text wider than half the screen is wrapped to that width. If it is still taller than
        // half the screen, half the screen is the answer and the rest is reached by scrolling.
        const int32_t wrapped = data.GetHeightForWidth(content, drawer, halfWidth, nullptr);
        if (wrapped > halfHeight)
            return YSize{halfWidth, halfHeight};
        width = halfWidth;
        height = wrapped;
    }
    // Looks for the width at which the same text area has the proportions of the screen. On 1920 x
    // 1080, a text of 960 x 60 gives sqrt(960 * 57600 / 540) = 320, and 57600 / 320 = 180 is 16:9
    // again.
    int32_t spread = width;
    // A screen without height leaves the text as wide as it is.
    if (halfHeight > 0)
        spread = int32_t(
            std::min(std::trunc(std::sqrt(double(halfWidth) * (double(width) * double(height)) / double(halfHeight))),
                     double(INT32_MAX)));
    const int32_t newWidth = std::max(workArea.width / 8, spread);
    // The height is measured anew, since lines break at words and the area does not stay exact.
    return YSize{newWidth, data.GetHeightForWidth(content, drawer, newWidth, nullptr)};
}

YViewerWindow::YViewerWindow(YControl* owner, const YString& identifier, const YContent& content,
                             const YString& caption, int32_t platformFlag)
    : YWindow(owner, identifier, caption.IsEmpty() ? YTranslate("Information") : caption, platformFlag)
{
    viewer_ = &Make<YViewer>("viewer", content, true);
    // Replaces the Panel type that the YViewer constructor has set.
    viewer_->SetControlType(YControlType::NoBackground);
    SetClientControl(viewer_);
    CreateOkCancelButtonBar(buttons_, *this, false);
}
