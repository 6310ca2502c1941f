// The drawer a control is painted with: the style answers its questions for
// that control in the paint state (the control's draw state until a
// painter sets another), and the bitmap form draws into its bitmap.
#include <gtest/gtest.h>

#include <vector>

#include "gui/control/YControl.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "tests/gui/control/ControlTestSupport.h"

namespace
{
// Records what each question asked of the style.
class DrawerQuestionStyle final : public TestStyle
{
public:
    // Who asked and in which state; what was asked is kept by kind below.
    struct Question
    {
        // Kept only for comparing addresses; null is a valid entry and means that the drawer asked
        // without a control.
        const YControl* control;
        uint8_t state;
    };

    // Who asked and what was asked go into two lists in the same order, so equal indexes belong to
    // one call. The pointer returned is to a member, so the style has to outlive the drawer that
    // uses it.
    YFont* GetStdFont(YStdFont font, const YControl* control, uint8_t state) override
    {
        fonts.push_back({control, state});
        fontNames.push_back(font);
        return &font_;
    }
    // One fixed colour whatever is asked, so a pixel with these values in the bitmap can be traced
    // back to this answer.
    YColor GetStdColor(YStdColor /*color*/, YControl* control, uint8_t state) override
    {
        colors.push_back({control, state});
        return YColor(10, 20, 30, 255);
    }
    YColor AdaptColorBrightness(YColor color, const YControl* control, uint8_t state) override
    {
        adapted.push_back({control, state});
        return color;
    }
    YAlphaMask* GetStdIcon(YStdIcon icon, const YControl* control, uint8_t state) override
    {
        icons.push_back({control, state});
        iconNames.push_back(icon);
        return &icon_;
    }
    YBitmap* GetStdBitmap(YStdBitmap bitmap, const YControl* control, uint8_t state) override
    {
        bitmaps.push_back({control, state});
        bitmapNames.push_back(bitmap);
        return &bitmap_;
    }
    int32_t GetMetric(YStdSize metric) override { return metric == YStdSize::ListBoxItemCheckBoxSize ? 13 : 0; }
    // A value other than 0, so that an answer from the style can be told from the 0 a drawer gives
    // when it has no control.
    uint8_t GetTextShadowAlpha(const YControl&) override { return 77; }

    std::vector<Question> fonts;
    std::vector<Question> colors;
    std::vector<Question> adapted;
    std::vector<Question> icons;
    std::vector<Question> bitmaps;
    std::vector<YStdFont> fontNames;
    std::vector<YStdIcon> iconNames;
    std::vector<YStdBitmap> bitmapNames;

private:
    YFont font_;
    YAlphaMask icon_;
    YBitmap bitmap_;
};

TEST(DrawerUsingStyle, AsksTheStyleForTheControlInItsPaintState)
{
    DrawerQuestionStyle style;
    YControl control(nullptr, "Painted");
    // Large1 is given to the control so that a request for ControlFont can be recognised: it has
    // to reach the style as Large1, while Small is passed on unchanged.
    control.SetFont(YStdFont::Large1);
    // Disabling the control before the drawer is made gives a starting paint state without the
    // Enabled bit, clearly different from the one set later.
    control.SetEnabled(false);
    // There is no bitmap here, which is enough because this test only asks questions and draws
    // nothing.
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(control, style, nullptr);
    ASSERT_EQ(drawer.GetPaintState(), control.GetDrawState());
    EXPECT_EQ(drawer.GetPaintState() & YDrawState::Enabled, 0);
    EXPECT_EQ(drawer.GetTextShadowAlpha(), 77);

    drawer.GetStdFont(YStdFont::ControlFont); // the control's own font
    drawer.GetStdFont(YStdFont::Small);
    drawer.GetStdColor(YStdColor::Blue);
    drawer.AdaptColorBrightness(YColor(1, 2, 3, 4));
    drawer.GetStdIcon(ParseStdIconName("close"));
    drawer.GetStdBitmap(YStdBitmap::Yes);
    // The new state applies to the questions that follow. Colour, icon and bitmap are asked again
    // after it, so each has one entry with the old state and one with the new.
    drawer.SetPaintState(YDrawState::Enabled | YDrawState::Clicked);
    drawer.GetStdColor(YStdColor::Blue);
    drawer.GetStdIcon(ParseStdIconName("close"));
    drawer.GetStdBitmap(YStdBitmap::Yes);
    EXPECT_EQ(drawer.GetStdSize(YStdSize::ListBoxItemCheckBoxSize), 13);

    // Read from the control after the paint state was changed: the change belongs to the drawer,
    // so the control still reports its disabled state and the earlier entries can be compared with
    // it.
    const uint8_t disabled = control.GetDrawState();
    ASSERT_EQ(style.fonts.size(), 2u);
    EXPECT_EQ(style.fontNames, (std::vector<YStdFont>{YStdFont::Large1, YStdFont::Small}));
    for (const auto& asked : style.fonts)
    {
        EXPECT_EQ(asked.control, &control);
        EXPECT_EQ(asked.state, disabled);
    }
    ASSERT_EQ(style.adapted.size(), 1u);
    EXPECT_EQ(style.adapted[0].state, disabled);
    EXPECT_EQ(style.adapted[0].control, &control);
    // Icons and bitmaps too are the control's, in its paint state.
    for (const auto* asked : {&style.icons, &style.bitmaps})
    {
        ASSERT_EQ(asked->size(), 2u);
        EXPECT_EQ((*asked)[0].control, &control);
        EXPECT_EQ((*asked)[0].state, disabled);
        EXPECT_EQ((*asked)[1].control, &control);
        EXPECT_EQ((*asked)[1].state, YDrawState::Enabled | YDrawState::Clicked);
    }
    EXPECT_EQ(style.iconNames[0], ParseStdIconName("close"));
    EXPECT_EQ(style.bitmapNames[0], YStdBitmap::Yes);
    ASSERT_EQ(style.colors.size(), 2u);
    EXPECT_EQ(style.colors[0].state, disabled);
    EXPECT_EQ(style.colors[1].state, YDrawState::Enabled | YDrawState::Clicked);
}

TEST(DrawerUsingStyle, WithoutAControlItAsksForNoneInTheGivenStateAndTheNormalFont)
{
    DrawerQuestionStyle style;
    YBitmap target(4, 3);
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(style, YDrawState::Enabled, &target);
    EXPECT_EQ(drawer.GetControl(), nullptr);
    EXPECT_EQ(drawer.GetPaintState(), YDrawState::Enabled);
    // The style would answer 77, but that question needs a control, so without one the result is
    // 0.
    EXPECT_EQ(drawer.GetTextShadowAlpha(), 0);
    EXPECT_EQ(drawer.GetWidth(), 4);
    EXPECT_EQ(drawer.GetHeight(), 3);
    drawer.GetStdFont(YStdFont::ControlFont);
    drawer.GetStdColor(YStdColor::Blue);
    drawer.GetStdIcon(ParseStdIconName("close"));
    drawer.GetStdBitmap(YStdBitmap::No);
    drawer.AdaptColorBrightness(YColor(1, 2, 3, 4));
    ASSERT_EQ(style.fonts.size(), 1u);
    // ControlFont has no control to take a font from and falls back to Normal before the style is
    // asked.
    EXPECT_EQ(style.fontNames[0], YStdFont::Normal);
    // Each kind was asked once, so a single entry per list is enough to show that the null control
    // and the given state reach the style.
    for (const auto* asked : {&style.fonts, &style.colors, &style.icons, &style.bitmaps, &style.adapted})
    {
        ASSERT_EQ(asked->size(), 1u);
        EXPECT_EQ((*asked)[0].control, nullptr);
        EXPECT_EQ((*asked)[0].state, YDrawState::Enabled);
    }
    // This asks for the colour a second time, so it has to come after the counts were checked. The
    // rectangle includes its edges and fills the whole 4 by 3 bitmap, which makes 3, 2 its last
    // pixel.
    drawer.FillRectangle(YRect{0, 0, 3, 2}, drawer.GetStdColor(YStdColor::Blue), YColorOp::Copy);
    EXPECT_EQ(target.GetPixel(3, 2), YColor(10, 20, 30, 255));
}

TEST(DrawerUsingStyle, TheBitmapFormDrawsIntoItsBitmap)
{
    DrawerQuestionStyle style;
    YControl control(nullptr, "Painted");
    YBitmap target(8, 6);
    YDrawerUsingStyle<YDrawerToYBitmap> drawer(control, style, &target);
    EXPECT_EQ(drawer.GetWidth(), 8);
    EXPECT_EQ(drawer.GetHeight(), 6);
    const YColor clear(0, 0, 0, 0);
    // Gives every pixel a known value first, so the later checks do not depend on what a new
    // bitmap contains.
    drawer.FillRectangle(YRect{0, 0, 7, 5}, clear, YColorOp::Copy);
    // With both edges included this is a block of 2 by 2 pixels. The checks take its first and
    // last corner and then one pixel just outside on either side, so an edge that is off by one
    // would show.
    drawer.FillRectangle(YRect{2, 1, 3, 2}, drawer.GetStdColor(YStdColor::Blue), YColorOp::Copy);
    EXPECT_EQ(target.GetPixel(2, 1), YColor(10, 20, 30, 255));
    EXPECT_EQ(target.GetPixel(3, 2), YColor(10, 20, 30, 255));
    EXPECT_EQ(target.GetPixel(4, 2), clear);
    EXPECT_EQ(target.GetPixel(1, 1), clear);
}
} // namespace
