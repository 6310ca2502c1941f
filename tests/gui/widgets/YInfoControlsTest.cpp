#include <gtest/gtest.h>

#include "gui/control/content/YContentData.h"
#include "gui/widgets/YInfoControls.h"
#include "gui/widgets/YPanelGradientBlack.h"
#include "tests/gui/widgets/ContainerTestSupport.h"

namespace
{
YContentData& DataOf(YControlContent& control)
{
    return YContentData::Of(*control.GetContentPtr());
}

YSize MinimalSizeOf(YControl& control)
{
    int32_t width = 0;
    int32_t height = 0;
    control.GetMinimalSize(width, height);
    return YSize{width, height};
}

class InfoControlsTest : public ContainerWindowTest
{
};

// The caption is rich text at the left: an icon cell as wide as the widest
// standard icon (empty without an icon), then the bold title over the text.
TEST_F(InfoControlsTest, AButtonWithInfoShowsTitleAndTextBesideAnIconCell)
{
    style_.metrics[YStdSize::MaxStdIconSizeX] = 40;
    auto* withCell = &root_->Make<YButtonWithInfo>("Full", "Title", "Paragraph", -1);
    EXPECT_NE(DataOf(*withCell).GetSTML(), nullptr);
    EXPECT_EQ(DataOf(*withCell).alignment, YPlacement::LeftCenter);
    EXPECT_EQ(withCell->GetControlType(), YControlType::Button);
    const YSize wide = MinimalSizeOf(*withCell);
    style_.metrics[YStdSize::MaxStdIconSizeX] = 0;
    const YSize narrow = MinimalSizeOf(*withCell);
    EXPECT_GT(narrow.width, 0);
    EXPECT_EQ(wide.width - narrow.width, 40);
    // An icon outside the standard ones shows none; a known one is accepted.
    EXPECT_EQ(MinimalSizeOf(root_->Make<YButtonWithInfo>("Odd", "Title", "Paragraph", 9999)), narrow);
    EXPECT_NE(DataOf(root_->Make<YButtonWithInfo>("Icon", "Title", "Paragraph", 49)).GetSTML(), nullptr);
}

// Titles and texts are markup: "<i>Ab</i>" measures as "Ab".
TEST_F(InfoControlsTest, TitlesAreReadAsMarkup)
{
    auto* marked = &root_->Make<YCheckBoxWithInfo>("Marked", "<i>Ab</i>", "", YByteLink::Own());
    auto* plain = &root_->Make<YCheckBoxWithInfo>("Plain", "Ab", "", YByteLink::Own());
    EXPECT_EQ(MinimalSizeOf(*marked), MinimalSizeOf(*plain));
    EXPECT_GT(MinimalSizeOf(*plain).height, 0);
    EXPECT_THROW((void)root_->Make<YButtonWithInfo>("Broken", "<b", "", -1), YException);
}

// The check box keeps its link: an outside byte is written, a carried value
// starts the box; its caption is exempt from the style's capitals.
TEST_F(InfoControlsTest, ACheckBoxWithInfoKeepsItsLink)
{
    uint8_t outside = 0;
    auto* linked =
        &root_->Make<YCheckBoxWithInfo>("Linked", "Full GPU acceleration", "Maximum speed.", YByteLink::To(outside));
    EXPECT_FALSE(linked->Flags().upperCase);
    EXPECT_NE(DataOf(*linked).GetSTML(), nullptr);
    EXPECT_EQ(DataOf(*linked).alignment, YPlacement::LeftCenter);
    linked->Toggle();
    EXPECT_EQ(outside, 1);
    auto* carried = &root_->Make<YCheckBoxWithInfo>("Carried", "Title", "Text", YByteLink::Value(1));
    EXPECT_EQ(carried->GetState(), 1);
}

// Dark grey to black with white text, whatever the style's colours; the
// bordered panel keeps its content 8 pixels from the edges.
TEST_F(InfoControlsTest, TheBlackGradientPanelHasFixedColours)
{
    style_.shape = YColor(200, 30, 30, 255);
    auto& bordered =
        Place(root_->Make<YPanelGradientBlack>("Bordered", YContent::FromText("Hi"), true), YRect{10, 10, 109, 59});
    auto* plain = &root_->Make<YPanelGradientBlack>("Plain", YContent::FromText("Hi"), false);
    EXPECT_EQ(DataOf(bordered).textColorIndex, YContentData::kOwnTextColor);
    EXPECT_EQ(DataOf(bordered).textColor, YColor(255, 255, 255, 255));
    EXPECT_EQ(DataOf(bordered).borderX, 8);
    EXPECT_EQ(DataOf(bordered).borderY, 8);
    EXPECT_EQ(DataOf(*plain).flags & (YContentData::kExplicitBorderX | YContentData::kExplicitBorderY), 0);
    Show();
    root_->Invalidate();
    Repaint();
    YBitmap image;
    ASSERT_TRUE(system_->GrabWindowImage(*root_, image));
    // The gradient's steps reach dark grey at the top, black at the bottom.
    const YColor top = image.GetPixel(100, 10);
    EXPECT_TRUE(top.r == top.g && top.g == top.b && top.r >= 60 && top.r <= 64) << int(top.r);
    EXPECT_EQ(image.GetPixel(100, 59), YColor(0, 0, 0, 255));
}
} // namespace
