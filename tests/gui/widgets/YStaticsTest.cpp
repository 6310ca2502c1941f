// Statics, labels, colour boxes, gradient panels, progress bars and
// collapsable containers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "gui/control/layout/YLayoutClient.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YCollapsableContainer.h"
#include "gui/widgets/YColorBox.h"
#include "gui/widgets/YPanelGradient.h"
#include "gui/widgets/YProgressBar.h"
#include "gui/widgets/YStatic.h"
#include "tests/gui/widgets/ValueControlTestSupport.h"

namespace
{
// Records the fills and lines a control paints.
struct RecordingDrawer : YDrawer
{
    // Also used for gradients and lines, so that one comparison of rectangle and colour fits them
    // all.
    struct Fill
    {
        YRect rect;
        YColor color;
    };
    void FillRectangle(YRect rect, YColor color, YColorOp) override { fills.push_back({rect, color}); }
    // Recorded among the plain fills too, so a test can count fills whatever their corners; only
    // rounded ones add a radius.
    void FillRoundRectangle(YRect rect, int32_t radius, YColor color, YColorOp) override
    {
        fills.push_back({rect, color});
        radii.push_back(radius);
    }
    // One call adds two entries with the same rectangle, first colour then second, but a single
    // direction.
    void FillRectangleGradient(YRect rect, YColor first, YColor second, int32_t direction, YColorOp) override
    {
        gradients.push_back({rect, first});
        gradients.push_back({rect, second});
        directions.push_back(direction);
    }
    void Line(const YPoint& from, const YPoint& to, const YPen& pen) override
    {
        // The rectangle holds end points, not an area: left and top are the start, right and
        // bottom the end.
        lines.push_back({YRect{from.x, from.y, to.x, to.y}, pen.color});
    }
    // Each list keeps the order of its own calls; the order between calls of different kinds is
    // not recorded.
    std::vector<Fill> fills;
    std::vector<Fill> gradients;
    std::vector<Fill> lines;
    std::vector<int32_t> radii;
    std::vector<int32_t> directions;
};

using Statics = ValueControlTest;

TEST_F(Statics, StaticsAndLabelsArePassiveAndKeepTheirWidth)
{
    auto* text = &root_->Make<YStatic>("Text", YContent::FromText("abc"), false);
    auto* wide = &root_->Make<YStatic>("Wide", YContent::FromText("abc"), true);
    auto* label = &root_->Make<YLabel>("Label", YContent::FromText("abcd"));
    EXPECT_EQ(text->GetControlType(), YControlType::Static);
    EXPECT_FALSE(text->Flags().tabStop);
    EXPECT_TRUE(text->Flags().staticLook);
    // The last constructor argument decides the width: false gives a ratio of 0, so the static
    // does not stretch, and true gives 100.
    EXPECT_EQ(text->GetLayoutRatio().x, 0);
    EXPECT_EQ(wide->GetLayoutRatio().x, 100);
    EXPECT_EQ(label->GetLayoutRatio().x, 0);
    EXPECT_EQ(label->GetLayoutRatio().y, 0);
    EXPECT_EQ(label->GetLayoutPlacement(), YPlacement::LeftCenter);
    int32_t width = 0;
    int32_t height = 0;
    label->GetMinimalSize(width, height);
    // Four characters of 6 pixels and the style's label space of 5.
    EXPECT_EQ(width, 24 + 5);
    EXPECT_EQ(height, 10);
}

TEST_F(Statics, ContentsRotateTheirVerticalText)
{
    auto* text = &root_->Make<YStatic>("Text", YContent::FromText("abc"), false);
    text->SetVerticalText("abcd", true);
    int32_t width = 0;
    int32_t height = 0;
    text->GetMinimalSize(width, height);
    // Turned by 90 degrees: the text's height across, its width along.
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 24);
    // Centring also raises the horizontal ratio, which was 0 from the constructor, so that the
    // text has a width to be centred in.
    text->CenterSingleLine();
    EXPECT_EQ(text->GetLayoutRatio().x, 100);
    EXPECT_EQ(text->GetLayoutPlacement(), YPlacement::CenterCenter);
}

TEST_F(Statics, ColourBoxesPaintTheirColourAtTheirOpacity)
{
    // 40 by 20 pixels in the window. The box paints in its own coordinates, so its full area is 0
    // to 39 by 0 to 19.
    YColorBox& box = Place(&root_->Make<YColorBox>("Box"), YRect{10, 10, 49, 29});
    EXPECT_EQ(box.GetControlType(), YControlType::NoBackground);
    int32_t width = 0;
    int32_t height = 0;
    box.GetMinimalSize(width, height);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    Show();
    // The opacities are combined in integer steps. The first row gives 201 * 255 / 256 + 1 = 201,
    // the second 256 * 128 / 256 + 1 = 129, and each is then multiplied by the shape's alpha and
    // divided by 256.
    const uint32_t shape = ValueTestStyle::kShape.a;
    const struct
    {
        YColor color;
        uint8_t alpha;
        int32_t inset;
        YColor painted;
    } cases[] = {
        // Explicit red with alpha 0 is unset: the standard colour shows.
        {YColor(255, 0, 0, 0), 255, 0, YColor(100, 100, 100, uint8_t(((201 * 255) / 256 + 1) * shape / 256))},
        {YColor(255, 0, 0, 255), 128, 2, YColor(255, 0, 0, uint8_t(((256 * 128) / 256 + 1) * shape / 256))},
    };
    for (const auto& c : cases)
    {
        box.SetColor(c.color);
        box.SetAlpha(c.alpha);
        box.SetInset(c.inset);
        // A new drawer for each row, so exactly one fill is expected each time.
        RecordingDrawer drawer;
        box.Paint(drawer);
        ASSERT_EQ(drawer.fills.size(), 1u);
        EXPECT_EQ(drawer.fills[0].color, c.painted);
        // The inset moves all four edges inwards: with 2, the fill covers 2 to 37 by 2 to 17.
        EXPECT_EQ(drawer.fills[0].rect, (YRect{c.inset, c.inset, 39 - c.inset, 19 - c.inset}));
    }
    // The radius switches painting to the rounded fill, the only call that records a radius.
    box.SetCornerRadius(4);
    RecordingDrawer rounded;
    box.Paint(rounded);
    EXPECT_EQ(rounded.radii, std::vector<int32_t>{4});
}

TEST_F(Statics, GradientPanelsDrawTheirBordersFirst)
{
    // 50 by 30 pixels, which is 0 to 49 by 0 to 29 in the panel's own coordinates.
    YPanelGradient& panel = Place(&root_->Make<YPanelGradient>("Panel", YContent::FromText("")), YRect{10, 10, 59, 39});
    panel.SetBorder(YPanelGradient::Left, YStdColor::Text);
    Show();
    RecordingDrawer drawer;
    panel.Paint(drawer);
    ASSERT_EQ(drawer.lines.size(), 1u);
    // The left border fills column 0 from top to bottom, which is why the gradient starts at x =
    // 1.
    EXPECT_EQ(drawer.lines[0].rect, (YRect{0, 0, 0, 29}));
    ASSERT_EQ(drawer.gradients.size(), 2u);
    // One pixel narrower; the shape colour at 0.8 and 0.2, made opaque.
    EXPECT_EQ(drawer.gradients[0].rect, (YRect{1, 0, 49, 29}));
    // 100 * 0.8 = 80 and 100 * 0.2 = 20 for each colour channel.
    EXPECT_EQ(drawer.gradients[0].color, YColor(80, 80, 80, 255));
    EXPECT_EQ(drawer.gradients[1].color, YColor(20, 20, 20, 255));
    EXPECT_EQ(drawer.directions, std::vector<int32_t>{2});

    // Active, it shows the link cursor and a press posts its notification.
    NotificationCounter changes;
    changes.Watch(panel.GetChangeEvent());
    YCursor* cursor = nullptr;
    // Checked before SetActive() as well, to show that the cursor comes from being active and not
    // from the panel itself.
    EXPECT_NE(panel.GetCursorAt(YPoint{5, 5}, cursor), YStdCursor::Link);
    panel.SetActive();
    EXPECT_EQ(panel.GetCursorAt(YPoint{5, 5}, cursor), YStdCursor::Link);
    // The mouse takes window coordinates, where the panel starts at 10, 10; GetCursorAt() above
    // takes the panel's own.
    Mouse(YMessageKind::LeftDown, {20, 20});
    Mouse(YMessageKind::LeftUp, {20, 20});
    // Notifications are posted, so the counter moves only once they are delivered. Press and
    // release together give one.
    Deliver();
    EXPECT_EQ(changes.count, 1);
}

TEST_F(Statics, ProgressTexts)
{
    // Halves round up, so 10.4 shows 10% and 10.5 shows 11%. Values outside the range are not
    // limited, an empty range shows 100% for any value, and a value that is not a number shows 0%.
    const struct
    {
        double minimum;
        double maximum;
        double value;
        const char* text;
    } cases[] = {
        {0, 100, 0, "0%"}, {0, 100, 10.4, "10%"}, {0, 100, 10.5, "11%"}, {0, 100, 150, "150%"}, {0, 100, -20, "-20%"},
        {5, 5, 5, "100%"}, {5, 5, 0, "100%"},     {0, 1, 0.333, "33%"},  {0, 100, NAN, "0%"},
    };
    for (const auto& c : cases)
    {
        YProgressBar bar(nullptr, "Bar", c.minimum, c.maximum);
        bar.SetValue(c.value);
        EXPECT_EQ(bar.GetPercentText().ToStdString(), c.text) << c.value;
    }
}

TEST_F(Statics, AProgressBarRepaintsAStripWhileThePercentageStays)
{
    YProgressBar& bar = Place(&root_->Make<YProgressBar>("Bar", 0, 100), YRect{10, 10, 110, 19});
    EXPECT_EQ(bar.GetLayoutFlags(), YGrowFlag::Horizontal);
    Show();
    Repaint();
    bar.SetValue(10.2);
    // Empties the dirty region, so that what follows shows the effect of the next SetValue()
    // alone.
    Repaint();
    bar.SetValue(10.4);
    // Columns 10.2 % and 10.4 % of 100, both 10: one column of the bar.
    EXPECT_EQ(root_->Invalidation().windowDirtyRegion, (YRect{20, 10, 21, 20}));
    Repaint();
    // The text changes from 10% to 11%, so the whole bar has to be painted again, not just a
    // strip.
    bar.SetValue(10.6);
    EXPECT_EQ(root_->Invalidation().windowDirtyRegion, (YRect{10, 10, 111, 20}));

    YXMLItem element("progressbar");
    element.SetAttribute("min", "1");
    element.SetAttribute("max", "3");
    element.SetAttribute("value", "2");
    bar.LoadFromXML(element);
    // (2 - 1) / (3 - 1) = 0.5; the bar positions below give the same value as a fraction, not in
    // percent.
    EXPECT_EQ(bar.GetPercentText().ToStdString(), "50%");
    const auto positions = bar.GetBarPositions();
    EXPECT_EQ(positions.from, 0.0);
    EXPECT_EQ(positions.to, 0.5);
    EXPECT_FALSE(positions.pointerAtTo);
    YXMLItem help("help");
    bar.CollectHelpInfo(help);
    EXPECT_EQ(help.GetAttributeWithDefault("controlname", "").ToStdString(), "Progress-bar");
}

TEST_F(Statics, ACollapsableContainerShrinksTheWindowByTheSameAmountEachTime)
{
    // The window takes its size from its contents, which lets a collapsing container change the
    // window's height.
    root_->EditFlags().automaticSize = true;
    root_->EditFlags().autoDetectMinimalSize = true;
    root_->EditFlags().resizableX = root_->EditFlags().resizableY = true;
    auto* client = &root_->MakeLayout<YLayoutVertical>();
    auto* container = &root_->Make<YCollapsableContainer>("Panel", YSide::Top, 2);
    client->Add(*container);
    // Goes into the inner container, the part that is hidden on collapsing; the button belongs to
    // the outer control.
    auto* inside = &container->GetContainer().Make<SizedControl>("Inside", YSize{80, 60});
    container->GetContainer().MakeLayout<YLayoutTop>().Add(*inside);
    EXPECT_FALSE(container->IsHorizontal());
    EXPECT_EQ(container->GetCollapseButton().GetIdentifier().ToStdString(), "Collapse");
    Show();
    NotificationCounter changes;
    changes.Watch(container->GetChangeEvent());
    const YSize expanded = root_->GetSize();
    container->Toggle();
    EXPECT_TRUE(container->GetCollapsed());
    EXPECT_FALSE(container->GetContainer().Flags().visible);
    const YSize collapsed = root_->GetSize();
    // Only the direction is checked here; the exact height is kept for comparison with the second
    // collapse.
    EXPECT_LT(collapsed.height, expanded.height);
    container->Toggle();
    EXPECT_FALSE(container->GetCollapsed());
    const YSize delta = container->GetSizeDelta();
    EXPECT_GE(delta.height, 0);
    container->Toggle();
    // The second collapse must end at the same height as the first. If expanding and collapsing
    // used different amounts, the window would drift with each pair of toggles.
    EXPECT_EQ(root_->GetSize().height, collapsed.height);
    Deliver();
    // One notification for each of the three toggles, counted after delivery.
    EXPECT_EQ(changes.count, 3);

    // An outside flag takes over the state.
    bool outside = false;
    // The third toggle left the container collapsed, so linking it to a false flag must expand it
    // at once, without another toggle.
    container->SetCollapsedLink(YBoolLink::To(outside));
    EXPECT_FALSE(container->GetCollapsed());
    EXPECT_TRUE(container->GetContainer().Flags().visible);
}
} // namespace
