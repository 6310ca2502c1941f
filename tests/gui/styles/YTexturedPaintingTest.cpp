// Painting looks: the state a draw state shows, the image a size picks, the
// frame of a strip, the rectangle's gradient colours and operations, and the
// geometry of the resize grip, the check box mark and the scroll bar's looks.
#include <gtest/gtest.h>

#include <algorithm>

#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/styles/YStyledControls.h"
#include "tests/gui/styles/StyleSceneSupport.h"

namespace
{
using StateLook = YTexturedStyle::StateLook;
using LookSet = YTexturedStyle::LookSet;

constexpr uint8_t E = YDrawState::Enabled;
constexpr uint8_t F = YDrawState::Focused;
constexpr uint8_t H = YDrawState::Highlighted;
constexpr uint8_t C = YDrawState::Clicked;

// A look set whose states are told apart by their widths (normal 0,
// focused 1, ...), loaded as the test says, with alphas 100 + the state.
LookSet Looks(std::initializer_list<YTexturedStyle::State> loaded)
{
    LookSet look;
    for (int s = 0; s < YTexturedStyle::kStateCount; ++s)
    {
        look.states[size_t(s)].params.width = s;
        look.alphas[size_t(s)] = uint8_t(100 + s);
    }
    look.states[YTexturedStyle::Normal].loaded = true;
    for (YTexturedStyle::State state : loaded)
        look.states[state].loaded = true;
    return look;
}

TEST(TexturedSelection, EachDrawStateShowsItsStateOrFallsBack)
{
    using S = YTexturedStyle;
    struct Case
    {
        uint8_t drawState;
        std::initializer_list<S::State> loaded;
        int shown;
        int alpha;
    };
    const Case cases[] = {
        {E, {}, S::Normal, S::Normal},
        {0, {S::Disabled}, S::Disabled, S::Disabled},
        {0, {}, S::Normal, S::Disabled}, // no disabled state: the normal look at "Disabledalpha"
        {E | F, {S::Focused}, S::Focused, S::Focused},
        {E | F, {}, S::Normal, S::Focused},
        {E | F | H, {S::Focused}, S::Focused, S::FocusedHighlighted},
        {E | F | H, {S::FocusedHighlighted, S::Focused}, S::FocusedHighlighted, S::FocusedHighlighted},
        {E | H, {S::Highlighted}, S::Highlighted, S::Highlighted},
        {E | C, {S::Clicked}, S::Clicked, S::Clicked},
        {E | C | H, {S::Clicked}, S::Clicked, S::ClickedHighlighted},
        {E | C | H, {S::Clicked, S::ClickedHighlighted}, S::ClickedHighlighted, S::ClickedHighlighted},
        {E | C | F, {S::Focused}, S::Focused, S::Clicked}, // no clicked state: focus decides
        {E | C | H, {S::Highlighted}, S::Highlighted, S::ClickedHighlighted},
        {C | F, {S::Clicked, S::Disabled}, S::Disabled, S::Disabled},
    };
    for (const Case& c : cases)
    {
        const LookSet look = Looks(c.loaded);
        SCOPED_TRACE(int(c.drawState));
        EXPECT_EQ(YTexturedStyle::SelectState(look, c.drawState).params.width, c.shown);
        EXPECT_EQ(YTexturedStyle::SelectAlpha(look, c.drawState), 100 + c.alpha);
    }
}

// A bitmap of a colour, as the first pixel tells it.
std::unique_ptr<YTexturedStyle::Image> SolidImage(int32_t width, int32_t height, YColor color, int32_t minw = 0)
{
    auto image = std::make_unique<YTexturedStyle::Image>();
    image->bitmap.SetSize(width, height);
    image->bitmap.Fill(color);
    image->params.minw = minw;
    return image;
}

class TexturedPaintLook : public ::testing::Test
{
protected:
    TexturedPaintLook() : target_(40, 40), drawer_(&target_) { target_.Fill(YColor(0, 0, 0, 255)); }
    YColor At(int32_t x, int32_t y) const { return target_.GetPixel(x, y); }

    YBitmap target_;
    YDrawerToYBitmap drawer_;
};

TEST_F(TexturedPaintLook, TheFirstImageThatFitsIsDrawnAndNoneWhenNoneFits)
{
    StateLook state;
    state.params.op = YColorOp::Copy;
    state.images.push_back(SolidImage(4, 4, YColor(255, 0, 0, 255), 32));
    state.images.push_back(SolidImage(4, 4, YColor(0, 255, 0, 255), 16));
    // The red image from 32 pixels on, the green one from 16, none below.
    const struct
    {
        int32_t width;
        bool red;
        bool green;
    } cases[] = {{40, true, false}, {20, false, true}, {10, false, false}};
    for (const auto& c : cases)
    {
        target_.Fill(YColor(0, 0, 0, 255));
        YTexturedStyle::PaintLook(state, drawer_, YRect{0, 0, c.width - 1, 9}, 255, true);
        EXPECT_EQ(At(0, 0).r > 200, c.red) << c.width;
        EXPECT_EQ(At(0, 0).g > 200, c.green) << c.width;
    }
}

TEST_F(TexturedPaintLook, AStripOfFramesShowsTheFrameOfThePosition)
{
    // 10 frames of 4 x 4, frame k in grey level 10 * k.
    auto strip = std::make_unique<YTexturedStyle::Image>();
    strip->bitmap.SetSize(4, 40);
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 4; ++x)
            strip->bitmap.GetRow(y)[x] = YColor(uint8_t(10 * (y / 4)), 0, 0, 255);
    StateLook state;
    state.params.op = YColorOp::Copy;
    state.images.push_back(std::move(strip));
    double position = 0;
    state.position = &position;
    const struct
    {
        double position;
        int frame;
    } cases[] = {{0.0, 0}, {0.5, 5}, {1.0, 9}, {0.49, 4}, {0.05, 0}, {0.06, 1}};
    for (const auto& c : cases)
    {
        position = c.position;
        YTexturedStyle::PaintLook(state, drawer_, YRect{0, 0, 3, 3}, 255, true);
        EXPECT_EQ(At(1, 1).r, 10 * c.frame) << c.position;
    }
}

TEST(TexturedGradient, TheSecondColourStepsAwayFromTheNearerEnd)
{
    const struct
    {
        YColor color;
        int32_t gradient;
        YColor second;
    } cases[] = {
        {YColor(0xC0, 0xC0, 0xC0), 16, YColor(0xB0, 0xB0, 0xB0)},
        {YColor(0x20, 0x20, 0x20), 16, YColor(0x30, 0x30, 0x30)},
        {YColor(0x00, 0x00, 0x00), 16, YColor(0x10, 0x10, 0x10)},
        {YColor(0x80, 0x40, 0x00), 32, YColor(0x60, 0x30, 0x00)},
        {YColor(0x80, 0x40, 0x00), 0, YColor(0x80, 0x40, 0x00)},
        {YColor(0x10, 0x08, 0x00), 300, YColor(0xFF, 0x7F, 0x00)},
        {YColor(0xF0, 0xF0, 0xF0), 300, YColor(0x00, 0x00, 0x00)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YTexturedStyle::SecondGradientColor(c.color, c.gradient), c.second) << c.gradient;
}

TEST_F(TexturedPaintLook, ColoursOfAlphaZeroPaintNoRectangle)
{
    StateLook state;
    state.params.color = YColor(255, 255, 255, 0);
    state.params.rectangleColor = YColor(255, 0, 0, 0);
    state.params.gradient = 200;
    YTexturedStyle::PaintLook(state, drawer_, YRect{0, 0, 39, 39}, 255, true);
    EXPECT_EQ(At(0, 0), YColor(0, 0, 0, 255));
    EXPECT_EQ(At(20, 20), YColor(0, 0, 0, 255));
}

TEST_F(TexturedPaintLook, ACopyOverAnImageBlendsWhenItIsNotOpaque)
{
    StateLook state;
    state.images.push_back(SolidImage(4, 4, YColor(0, 0, 200, 255)));
    state.params.op = YColorOp::Copy;
    state.params.color = YColor(200, 0, 0, 255);
    state.params.gradient = 0;
    state.params.lineWidth = 0;
    YTexturedStyle::PaintLook(state, drawer_, YRect{0, 0, 9, 9}, 128, true);
    // Alpha 128 x 256 / 256: the rectangle blends over the image.
    const YColor blended = At(5, 5);
    EXPECT_GT(blended.r, 0);
    EXPECT_GT(blended.b, 0);
    // Without an image a copy stays a copy, also half transparent.
    state.images.clear();
    YTexturedStyle::PaintLook(state, drawer_, YRect{20, 20, 29, 29}, 128, true);
    EXPECT_EQ(At(25, 25), YColor(200, 0, 0, 128));
}

class TexturedControls : public StyleSceneTest
{
protected:
    void SetUp() override
    {
        StyleSceneTest::SetUp();
        LoadShippedStyle("Graphite");
    }
    // Paints the control alone into a bitmap of its size in a draw state.
    YBitmap PaintAlone(YControl& control, uint8_t state)
    {
        const YSize size = control.GetDisplayedSize();
        YBitmap target(size.width, size.height);
        target.Fill(YColor(0, 0, 0, 0));
        YDrawerToYBitmap drawer(&target);
        drawer.SetPaintState(state);
        style_->PaintControl(control, drawer);
        return target;
    }
};

TEST_F(TexturedControls, AResizableWindowGetsItsGripInTheCorner)
{
    SceneControl window(nullptr, YControlType::Window, YRect{0, 0, 59, 39});
    const YBitmap painted = PaintAlone(window, E);
    // Line width 1 and borders 4 x 4: E = 2, G = 6, the points (r - 6, b - 2),
    // (r - 2, b - 2), (r - 2, b - 6).
    YBitmap plain;
    window.EditFlags().resizableX = window.EditFlags().resizableY = false;
    plain = PaintAlone(window, E);
    EXPECT_NE(painted.GetPixel(56, 36), plain.GetPixel(56, 36));
    EXPECT_EQ(painted.GetPixel(50, 30), plain.GetPixel(50, 30));
    EXPECT_EQ(painted.GetPixel(58, 38), plain.GetPixel(58, 38));
}

TEST_F(TexturedControls, AScrollBarOnADarkParentUsesTheDarkLooks)
{
    const struct
    {
        bool parentInverted;
        YColor groove;
    } cases[] = {{false, YColor(0x24, 0x27, 0x2A, 255)}, {true, YColor(0x15, 0x17, 0x19, 255)}};
    for (const auto& c : cases)
    {
        SceneControl parent(nullptr, YControlType::Panel, YRect{0, 0, 99, 99});
        parent.EditFlags().textInverted = c.parentInverted;
        SceneScrollBar bar(&parent, YControlType::HScrollBar, YRect{0, 0, 79, 13});
        const YColor groove = PaintAlone(bar, E).GetPixel(4, 7);
        EXPECT_NEAR(groove.r, c.groove.r, 1) << c.parentInverted;
        EXPECT_NEAR(groove.b, c.groove.b, 1) << c.parentInverted;
    }
}

TEST_F(TexturedControls, ACheckBoxCentresItsMarkInTheMarkColumn)
{
    // Graphite: no border on the check box image, marks 14 x 14.
    SceneCheckBox box(nullptr, YControlType::CheckBox, YRect{0, 0, 39, 19});
    box.checkState = YCheckBoxState::On;
    const YBitmap on = PaintAlone(box, E);
    box.checkState = YCheckBoxState::Off;
    const YBitmap off = PaintAlone(box, E);
    // The mark's box: left (14 + 0 - 14 + 1) / 2 = 0, top (20 - 14) / 2 = 3.
    EXPECT_EQ(on.GetPixel(0, 2).a, 0);
    EXPECT_NE(on.GetPixel(7, 10), off.GetPixel(7, 10));
    EXPECT_EQ(on.GetPixel(20, 10).a, 0);
}

TEST_F(TexturedControls, ACheckBoxsMarkAndItsColumnGrowWithTheStylesScale)
{
    // The part of a bitmap painted over its ground of zeros.
    auto paintedBounds = [](const YBitmap& bitmap)
    {
        YRect bounds{bitmap.GetWidth(), bitmap.GetHeight(), -1, -1};
        for (int32_t y = 0; y < bitmap.GetHeight(); ++y)
            for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
                if (bitmap.GetPixel(x, y) != YColor(0, 0, 0, 0))
                    bounds = YRect{std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x),
                                   std::max(bounds.bottom, y)};
        return bounds;
    };
    // Graphite: marks 14 x 14 with a content space of 4, so the column
    // moves the caption (14 + 4 + 1) / 2 = 9 to the right at a scale of 1.
    for (const int32_t scale : {1, 2})
    {
        style_ = std::make_unique<YTexturedStyle>();
        style_->SetResourcePathSetting(YSTYLE_FOLDER);
        YXMLItem settings;
        settings.SetAttribute("Style", "Graphite");
        SetAttributeInteger(settings, "ResizeX", scale);
        SetAttributeInteger(settings, "ResizeY", scale);
        style_->LoadSettings(settings);
        style_->Initialize(manager_);
        SceneCheckBox box(nullptr, YControlType::CheckBox, YRect{0, 0, 40 * scale - 1, 20 * scale - 1});
        box.checkState = YCheckBoxState::On;
        EXPECT_EQ(paintedBounds(PaintAlone(box, E)), (YRect{0, 3 * scale, 14 * scale - 1, 17 * scale - 1})) << scale;
        EXPECT_EQ(style_->GetBorderSize(YControlType::CheckBox, YBorderKind::Outer).width, 9 * scale) << scale;
    }
}
} // namespace
