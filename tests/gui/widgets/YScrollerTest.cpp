#include <gtest/gtest.h>

#include <string>

#include "gui/control/YDrawerUsingStyle.h"
#include "gui/control/layout/YLayoutCorner.h"
#include "gui/control/layout/YLayoutOccupyBorder.h"
#include "gui/control/layout/YLayoutSide.h"
#include "gui/widgets/YButton.h"
#include "gui/widgets/YPanel.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YScroller.h"
#include "gui/widgets/YStaticMultiLine.h"
#include "tests/gui/control/xml/XmlTestSupport.h"
#include "tests/gui/widgets/ContainerTestSupport.h"

namespace
{
// A scroller 200 x 150 at (10, 10) of a window 420 x 300, holding one
// control of a fixed size at the top left of its container.
class ScrollerTest : public ContainerWindowTest
{
protected:
    static constexpr YRect kRect{10, 10, 209, 159};

    ScrollerTest() { root_->SetSizeValue(YSize{420, 300}); }

    YScroller& MakeScroller(YSize content, int32_t mask = YScroller::kHorizontalBar | YScroller::kVerticalBar)
    {
        scroller_ = &Place(root_->Make<YScroller>("Scroller", mask, YControlType::Panel), kRect);
        content_ = &scroller_->GetContainer().Make<SizedControl>("Content", content);
        return *scroller_;
    }
    YSize Viewport() const
    {
        const YRect& client = scroller_->GetClientRect();
        return YSize{client.right - client.left + 1, client.bottom - client.top + 1};
    }
    struct Range
    {
        int32_t minimum, maximum, position, page;
        bool enabled;
        friend bool operator==(const Range&, const Range&) = default;
    };
    static Range RangeOf(const YScrollBar& bar)
    {
        return Range{bar.GetMinimum(), bar.GetMaximum(), bar.GetPosition(), bar.GetPageSize(), bar.Flags().enabled};
    }

    YScroller* scroller_ = nullptr;
    SizedControl* content_ = nullptr;
};

TEST_F(ScrollerTest, IsBuiltWithTwoBarsAroundAnEmptyContainer)
{
    YScroller& scroller = MakeScroller(YSize{10, 10}, YScroller::kVerticalBar);
    EXPECT_FALSE(scroller.Flags().tabStop);
    EXPECT_EQ(scroller.GetControlType(), YControlType::Panel);
    EXPECT_EQ(scroller.GetLayoutFlags(), YGrowFlag::Both);
    EXPECT_EQ(scroller.GetHorizontalBar().GetIdentifier(), "hscrollbar");
    EXPECT_EQ(scroller.GetVerticalBar().GetIdentifier(), "vscrollbar");
    EXPECT_EQ(scroller.GetContainer().GetIdentifier(), "container");
    EXPECT_EQ(scroller.GetContainer().GetControlType(), YControlType::Empty);
    EXPECT_FALSE(scroller.GetHorizontalBar().Flags().visible);
    EXPECT_TRUE(scroller.GetVerticalBar().Flags().visible);
    for (YScrollBar* bar : {&scroller.GetHorizontalBar(), &scroller.GetVerticalBar()})
    {
        EXPECT_EQ(RangeOf(*bar), (Range{0, 100, 0, 10, true}));
        EXPECT_EQ(bar->GetIncrease(), 16);
    }
    ASSERT_EQ(scroller.GetLayoutCount(), 1);
    auto* corner = dynamic_cast<YLayoutCorner*>(scroller.GetLayout(0));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetStrip(YLayoutCorner::Target::Bottom).GetControl(0), &scroller.GetHorizontalBar());
    EXPECT_EQ(corner->GetStrip(YLayoutCorner::Target::Right).GetControl(0), &scroller.GetVerticalBar());
}

// Content larger than the viewport: each bar spans the content with the
// viewport as its page; content that fits resets the bar and disables it,
// and the container fills the viewport along that axis.
TEST_F(ScrollerTest, TheBarsSpanTheContentOrAreResetWhenItFits)
{
    struct Case
    {
        YSize content;
        bool horizontalFits;
        bool verticalFits;
    };
    const Case cases[] = {{{400, 300}, false, false}, {{50, 40}, true, true}, {{50, 400}, true, false}};
    for (const Case& c : cases)
    {
        root_->DeleteChildren(0);
        YScroller& scroller = MakeScroller(c.content);
        if (!root_->Flags().realized)
            Show();
        else
            root_->Update();
        const YSize viewport = Viewport();
        const YControl& container = scroller.GetContainer();
        EXPECT_EQ(RangeOf(scroller.GetHorizontalBar()), c.horizontalFits
                                                            ? (Range{0, 100, 0, 100, false})
                                                            : (Range{0, c.content.width, 0, viewport.width, true}));
        EXPECT_EQ(RangeOf(scroller.GetVerticalBar()), c.verticalFits
                                                          ? (Range{0, 100, 0, 100, false})
                                                          : (Range{0, c.content.height, 0, viewport.height, true}));
        EXPECT_EQ(container.GetSize().width, c.horizontalFits ? viewport.width : c.content.width);
        EXPECT_EQ(container.GetSize().height, c.verticalFits ? viewport.height : c.content.height);
        EXPECT_EQ(container.GetWindowOrigin(),
                  (YPoint{kRect.left + scroller.GetClientRect().left, kRect.top + scroller.GetClientRect().top}));
    }
}

// Moving a bar moves the container by minus its position at once; the
// wheel over the scroller scrolls vertically.
TEST_F(ScrollerTest, ScrollingMovesTheContainer)
{
    YScroller& scroller = MakeScroller(YSize{400, 300});
    Show();
    const YPoint origin = scroller.GetContainer().GetWindowOrigin();
    scroller.GetHorizontalBar().SetPosition(30, true);
    scroller.GetVerticalBar().SetPosition(25, true);
    Deliver();
    EXPECT_EQ(scroller.GetContainer().GetWindowOrigin(), (YPoint{origin.x - 30, origin.y - 25}));
    EXPECT_EQ(content_->GetWindowOrigin(), (YPoint{origin.x - 30, origin.y - 25}));
    EXPECT_FALSE(Record().dirtyRegion.IsEmpty() && Record().paintCount == 0);

    system_->InjectWheel(*root_, YPoint{kRect.left + 20, kRect.top + 20}, -120);
    system_->ProcessEvents();
    Deliver();
    EXPECT_EQ(scroller.GetVerticalBar().GetPosition(), 25 + 16);
    EXPECT_EQ(scroller.GetHorizontalBar().GetPosition(), 30);
    EXPECT_EQ(scroller.GetContainer().GetWindowOrigin().y, origin.y - 41);
}

// Along an axis with a visible bar the scroller asks for nothing; along
// one without, for the container's minimal size.
TEST_F(ScrollerTest, MinimalSizeOnlyAlongAxesWithoutABar)
{
    struct Case
    {
        int32_t mask;
        YSize expected;
    };
    const Case cases[] = {{3, {7, 9}}, {1, {7, 300}}, {2, {400, 9}}, {0, {400, 300}}};
    for (const Case& c : cases)
    {
        YScroller scroller(nullptr, "Scroller", c.mask, YControlType::Panel);
        scroller.SetStyle(&style_);
        scroller.GetContainer().Make<SizedControl>("Content", YSize{400, 300});
        scroller.GetContainer().PerformLayout();
        int32_t width = 7;
        int32_t height = 9;
        scroller.GetMinimalSize(width, height);
        EXPECT_EQ((YSize{width, height}), c.expected) << c.mask;
    }
}

TEST(YScrollerXml, TheAttributesShowAndHideTheBars)
{
    YScroller scroller(nullptr, "Scroller", 3, YControlType::Panel);
    const auto element = ParseXml(R"(<scroller hscrollbar="0" vscrollbar="1"/>)");
    scroller.LoadFromXML(*element);
    EXPECT_FALSE(scroller.GetHorizontalBar().Flags().visible);
    EXPECT_TRUE(scroller.GetVerticalBar().Flags().visible);
    const auto other = ParseXml(R"(<scroller hscrollbar="2" vscrollbar="0"/>)");
    scroller.LoadFromXML(*other);
    EXPECT_TRUE(scroller.GetHorizontalBar().Flags().visible);
    EXPECT_FALSE(scroller.GetVerticalBar().Flags().visible);
}

// The viewer's preferred size on a work area: its text's area spread in
// the proportions of half the screen, never narrower than an eighth of it;
// a text that needs more than half the height at half the width gets half
// the screen. Words of 5 characters (30 pixels) and blanks (6), lines 10.
TEST(YViewer, PreferredSizeOnAWorkArea)
{
    auto words = [](int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += i ? " xxxxx" : "xxxxx";
        return text;
    };
    struct Case
    {
        std::string text;
        YSize workArea;
        YSize expected;
    };
    const Case cases[] = {
        // 354 x 10: max(240, sqrt(960 x 3540 / 540) = 79) = 240, six words a line.
        {words(10), {1920, 1080}, {240, 20}},
        // 1794 wide: at 960 pixels 26 words a line, 2 lines; sqrt(960 x 19200 / 540) = 184 < 240,
        // and at 240 pixels 9 lines.
        {words(50), {1920, 1080}, {240, 90}},
        // 2000 words at 960 wide take 77 lines, more than 540 / 10: half the screen.
        {words(2000), {1920, 1080}, {960, 540}},
        {words(2000), {400, 100}, {200, 50}},
        // A screen without height keeps the text's width.
        {words(3), {400, 1}, {102, 10}},
    };
    ContainerTestStyle style;
    for (const Case& c : cases)
    {
        YControl control(nullptr, "Control");
        control.SetStyle(&style);
        YDrawerUsingStyle<YDrawer> measure(control, style);
        YContent content = YContent::FromText(YString::CopyText(c.text.c_str()), 8);
        EXPECT_EQ(YViewer::PreferredSize(content, measure, c.workArea), c.expected) << c.text.size();
    }
}

class ViewerTest : public ContainerWindowTest
{
};

// The viewer: a vertical bar only, the wrapping text as the container's
// client control, 10-pixel borders; auto-size sets the text's and the
// viewer's minimal client size (the headless work area is 1920 x 1080).
TEST_F(ViewerTest, ShowsItsTextInAScrollerOfItsOwn)
{
    YViewer& viewer = root_->Make<YViewer>(
        "Viewer", YContent::FromText("xxxxx xxxxx xxxxx xxxxx xxxxx xxxxx xxxxx xxxxx xxxxx xxxxx", 8), true);
    EXPECT_EQ(viewer.GetControlType(), YControlType::Panel);
    EXPECT_FALSE(viewer.GetHorizontalBar().Flags().visible);
    EXPECT_TRUE(viewer.GetVerticalBar().Flags().visible);
    YStaticMultiLine& text = viewer.GetText();
    EXPECT_EQ(text.GetIdentifier(), "static");
    EXPECT_EQ(viewer.GetContainer().GetClientControl(), &text);
    EXPECT_TRUE(text.Flags().plastic);
    EXPECT_EQ(text.GetLayoutRatio(), (YPoint{100, 100}));
    EXPECT_EQ(text.GetMinimalClientSize(), (YSize{240, 20}));
    EXPECT_EQ(viewer.GetMinimalClientSize(), (YSize{240, 20}));
    ASSERT_EQ(viewer.GetLayoutCount(), 2);
    auto* border = dynamic_cast<YLayoutOccupyBorder*>(viewer.GetLayout(1));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->GetBorders(), (YRect{10, 10, 10, 10}));

    YViewer fixed(nullptr, "Fixed", YContent::FromText("Short"), false);
    EXPECT_EQ(fixed.GetText().GetMinimalClientSize(), (YSize{200, 0}));
    EXPECT_EQ(fixed.GetMinimalClientSize(), (YSize{}));
}

// The information window: titled "Information" without a caption, the
// viewer as its client control, and only a default OK button.
TEST_F(ViewerTest, TheViewerWindowHasAnOkButtonOnly)
{
    YViewerWindow untitled(nullptr, "Info", YContent::FromText("Some help"), YString(), 0);
    EXPECT_EQ(untitled.GetCaption(), "Information");
    EXPECT_EQ(untitled.GetClientControl(), &untitled.GetViewer());
    EXPECT_EQ(untitled.GetViewer().GetIdentifier(), "viewer");
    EXPECT_EQ(untitled.GetViewer().GetControlType(), YControlType::NoBackground);
    const YOkCancelButtonBar& bar = untitled.GetButtonBar();
    ASSERT_NE(bar.ok, nullptr);
    EXPECT_EQ(bar.ok->GetIdentifier(), "okbutton");
    EXPECT_TRUE(bar.ok->IsDefault());
    EXPECT_EQ(bar.ok->GetModalResult(), YModalValue::Ok);
    EXPECT_GE(bar.ok->GetMinimalClientSize().height, 24);
    EXPECT_EQ(bar.cancel, nullptr);
    ASSERT_NE(bar.layout, nullptr);
    EXPECT_EQ(bar.layout->GetControlCount(), 1);
    YViewerWindow titled(nullptr, "Help", YContent::FromText("Some help"), "Help of the knob", 0);
    EXPECT_EQ(titled.GetCaption(), "Help of the knob");
}

TEST(YButtonBar, WithCancelAddsTheSecondButton)
{
    YControl window(nullptr, "Window");
    YOkCancelButtonBar bar;
    CreateOkCancelButtonBar(bar, window, true);
    ASSERT_NE(bar.cancel, nullptr);
    EXPECT_EQ(bar.cancel->GetIdentifier(), "cancelbutton");
    EXPECT_EQ(bar.cancel->GetModalResult(), YModalValue::Cancel);
    EXPECT_EQ(bar.layout->GetControlCount(), 2);
    EXPECT_EQ(window.GetLayout(0), bar.layout);
}
} // namespace

namespace
{
// A long text in a viewer narrower than it: the text wraps at the viewport's
// width and the vertical bar spans its height.
TEST_F(ViewerTest, ALongTextWrapsAndScrollsVertically)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += i ? " xxxxx" : "xxxxx";
    auto& viewer = Place(root_->Make<YViewer>("Viewer", YContent::FromText(YString::CopyText(text.c_str()), 8), false),
                         YRect{10, 10, 189, 109});
    Show();
    const YScrollBar& bar = viewer.GetVerticalBar();
    const YRect& client = viewer.GetClientRect();
    const int32_t viewportHeight = client.bottom - client.top + 1;
    EXPECT_EQ(bar.GetPageSize(), viewportHeight);
    EXPECT_GT(bar.GetMaximum(), viewportHeight);
    EXPECT_TRUE(bar.Flags().enabled);
    EXPECT_EQ(viewer.GetText().GetSize().height, bar.GetMaximum());
}
} // namespace
