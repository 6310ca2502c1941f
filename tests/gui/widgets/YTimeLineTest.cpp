#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/control/content/YContentData.h"
#include "gui/widgets/YTimeLine.h"
#include "tests/gui/widgets/ContainerTestSupport.h"

namespace
{
std::vector<YContent> Captions(const std::vector<std::string>& texts)
{
    std::vector<YContent> captions;
    for (const std::string& text : texts)
        captions.push_back(YContent::FromText(YString::CopyText(text.c_str())));
    return captions;
}

TEST(YTimeLine, IsBuiltAsAStripWithoutBackground)
{
    std::vector<YContent> pages;
    YTimeLine line(nullptr, "TimeLine", &pages);
    EXPECT_EQ(line.GetControlType(), YControlType::NoBackground);
    EXPECT_FALSE(line.Flags().tabStop);
    EXPECT_EQ(line.GetLayoutRatio().y, 0);
    EXPECT_EQ(line.GetLayoutBorder().y, 10);
    EXPECT_EQ(line.GetCurrentPage(), 0);
    EXPECT_EQ(line.GetCurrentPageFont(), YStdFont::ControlFont);
}

// Minimal sizes: n times the widest caption, the tallest caption (at least
// the height handed in) plus 16; the current page's font measures them all.
TEST(YTimeLine, MinimalSizeIsTheWidestCaptionTimesThePageCount)
{
    struct Case
    {
        std::vector<std::string> captions;
        YStdFont currentPageFont;
        int32_t heightIn;
        YSize expected;
    };
    const Case cases[] = {
        {{"Intro", "Second one", "End"}, YStdFont::ControlFont, 0, {3 * 60, 10 + 16}},
        {{"Intro", "Second one", "End"}, YStdFont::ControlFont, 30, {3 * 60, 30 + 16}},
        {{"Intro", "Second one", "End"}, YStdFont::Small, 0, {3 * 10, 10 + 16}},
        {{"A"}, YStdFont::ControlFont, 0, {6, 26}},
        {{}, YStdFont::ControlFont, 7, {-1, 7}},
    };
    ContainerTestStyle style;
    for (const Case& c : cases)
    {
        std::vector<YContent> pages = Captions(c.captions);
        YTimeLine line(nullptr, "TimeLine", &pages);
        line.SetStyle(&style);
        line.SetCurrentPageFont(c.currentPageFont);
        int32_t width = -1;
        int32_t height = c.heightIn;
        line.GetMinimalSize(width, height);
        EXPECT_EQ(width, c.expected.width) << c.captions.size();
        EXPECT_EQ(height, c.expected.height) << c.captions.size();
        EXPECT_EQ(line.GetFont(), YStdFont::Normal);
    }
}

class TimeLineWindow : public ContainerWindowTest
{
};

// Four pages in a client area 400 wide: cells 100 wide, the line 8 pixels
// above the bottom from x1 + 50 to x2 - 50, a dot under each cell at x1 +
// i * (x2 - x1) / 4 + 50, the current one larger; the other captions are
// drawn at opacity 150.
TEST_F(TimeLineWindow, PaintsTheLineTheDotsAndDimsTheOtherPages)
{
    root_->SetSizeValue(YSize{420, 150});
    style_.shape = YColor(255, 255, 255, 255);
    std::vector<YContent> pages = Captions({"One", "Two", "Three", "Four"});
    auto& line = Place(root_->Make<YTimeLine>("TimeLine", &pages), YRect{10, 20, 409, 79});
    line.SetCurrentPage(1);
    Show();
    root_->Invalidate();
    Repaint();
    YBitmap image;
    ASSERT_TRUE(system_->GrabWindowImage(*root_, image));
    auto painted = [&image](int32_t x, int32_t y) { return image.GetPixel(x, y) != YColor(40, 40, 40, 255); };
    const int32_t lineY = 79 - 8;
    // The line ends under the first and the last dot.
    EXPECT_FALSE(painted(10 + 50 - 3, lineY));
    EXPECT_TRUE(painted(10 + 50, lineY));
    EXPECT_TRUE(painted(10 + 120, lineY));
    EXPECT_TRUE(painted(409 - 50, lineY));
    EXPECT_FALSE(painted(409 - 50 + 3, lineY));
    EXPECT_FALSE(painted(10 + 120, lineY - 1));
    const int32_t dots[] = {10 + 50, 10 + 99 + 50, 10 + 199 + 50, 10 + 299 + 50};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(painted(dots[i], lineY - 2)) << i;
        EXPECT_EQ(painted(dots[i], lineY - 3), i == 1) << i;
        EXPECT_FALSE(painted(dots[i], lineY - 5)) << i;
    }
    for (size_t i = 0; i < pages.size(); ++i)
    {
        const auto& data = static_cast<const YContentData&>(*pages[i].GetData());
        EXPECT_EQ(data.textOpacity, i == 1 ? 255 : 150) << i;
    }
}
} // namespace
