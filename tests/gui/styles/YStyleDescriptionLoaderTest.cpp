// The description loader: colours derived from the main colour, text
// shadow alphas, control sizes and metrics, the icon size choice and the
// turned "collapseh", standard bitmaps, fonts, cursors, and the errors of a
// description that lacks what it needs.
#include <gtest/gtest.h>

#include "gui/control/YControl.h"
#include "tests/gui/drawing/DrawingTestSupport.h"
#include "tests/gui/styles/StyleTestSupport.h"

namespace
{
class DescriptionLoader : public StyleTest
{
protected:
    // The message of the failure of initialising a changed minimal package.
    std::string FailureWith(const std::function<void(StylePackageBuilder&)>& change)
    {
        StylePackageBuilder package;
        FillMinimalStyle(package);
        change(package);
        // The style is created outside FailureOf and only its initialisation runs inside, so the
        // message returned comes from Initialize. A new package for each call keeps one change
        // from leaking into the next.
        auto style = StyleWith(package);
        return FailureOf([&] { style->Initialize(manager_); });
    }
};

// A dark main colour becomes the pressed colour, and the text takes the same hue at full
// brightness: 10204080 has a brightness of 64, so its channels are multiplied by 255 / 64 to 3F,
// 7F and FF, with alpha 80 kept. A bright one is used for the text itself, with black when
// pressed. Brightness 128 (204080) already counts as bright. Black has no hue and gives white
// text. The inversion is applied before this choice, so an inverted white behaves as black.
TEST_F(DescriptionLoader, TextAndShapeColoursContrastWithTheThirdMainColour)
{
    const struct
    {
        const char* main;
        const char* invert;
        YColor effective;
        YColor text;
        YColor pressed;
    } cases[] = {
        {"303030FF", "0", YColor(0x30, 0x30, 0x30), YColor(255, 255, 255), YColor(0x30, 0x30, 0x30)},
        {"FFFFFFFF", "1", YColor(0, 0, 0), YColor(255, 255, 255), YColor(0, 0, 0)},
        {"C0C0C0FF", "0", YColor(0xC0, 0xC0, 0xC0), YColor(0xC0, 0xC0, 0xC0), YColor(0, 0, 0)},
        {"000000FF", "0", YColor(0, 0, 0), YColor(255, 255, 255), YColor(0, 0, 0)},
        {"204080FF", "0", YColor(0x20, 0x40, 0x80), YColor(0x20, 0x40, 0x80), YColor(0, 0, 0)},
        {"10204080", "0", YColor(0x10, 0x20, 0x40, 0x80), YColor(0x3F, 0x7F, 0xFF, 0x80),
         YColor(0x10, 0x20, 0x40, 0x80)},
    };
    for (const auto& c : cases)
    {
        auto style = MinimalStyle(
            [&](StylePackageBuilder& p)
            {
                p.Description().SetAttribute("MainColor2", c.main);
                p.Description().SetAttribute("InvertColors", c.invert);
                // A pure red makes the adaptation easy to read: only the first channel may differ
                // from zero, for instance 192 for the text colour C0C0C0 and 255 for the white
                // text over 303030.
                p.Description().GetOrCreateSubItem("colors")->SetAttribute("red", "FF0000");
            });
        SCOPED_TRACE(c.main);
        EXPECT_EQ(style->GetEffectiveMainColor(2), c.effective);
        EXPECT_EQ(style->GetColor(int(YStdColor::Text)), c.text);
        EXPECT_EQ(style->GetColor(int(YStdColor::Shape)), c.text);
        EXPECT_EQ(style->GetColor(int(YStdColor::Text) + YBaseStyle::kColors), c.pressed);
        // Red keeps its hue and saturation at the text's brightness; pressed at 128.
        EXPECT_EQ(style->GetColor(int(YStdColor::Red)), YColor(c.text.Brightness(), 0, 0));
        EXPECT_EQ(style->GetColor(int(YStdColor::Red) + YBaseStyle::kColors), YColor(128, 0, 0));
    }
}

// The number is cut to a byte, not clamped: 300 - 256 = 44, 256 becomes 0 and -1 becomes 255.
// Without the attribute the alpha is 100.
TEST_F(DescriptionLoader, TextShadowAlphasKeepTheLowEightBits)
{
    const struct
    {
        const char* value;
        int expected;
    } cases[] = {{nullptr, 100}, {"300", 44}, {"255", 255}, {"0", 0}, {"-1", 255}, {"256", 0}};
    for (const auto& c : cases)
    {
        auto style = MinimalStyle(
            [&](StylePackageBuilder& p)
            {
                // The null case leaves the attribute out altogether, which is not the same as an
                // empty or zero value.
                if (c.value)
                    p.Description()
                        .GetOrCreateSubItem("contentrendering")
                        ->GetOrCreateSubItem("button")
                        ->SetAttribute("textshadowalpha", c.value);
            });
        // The control's type selects the "button" element under "contentrendering", so it has to
        // be set before the alpha is asked for.
        YControl button(nullptr, "");
        button.SetControlType(YControlType::Button);
        EXPECT_EQ(style->GetTextShadowAlpha(button), c.expected) << (c.value ? c.value : "absent");
    }
}

TEST_F(DescriptionLoader, ControlSizesFallBackToTheGenericSizes)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            YXMLItem& d = p.Description();
            // Only the horizontal scale is changed, so every doubled number below is a width and
            // the heights show the unscaled values.
            d.SetAttribute("ResizeX", "2");
            d.SetAttribute("xspaceinycontent", "5");
            d.SetAttribute("yspaceinycontent", "5");
            YXMLItem& defaults = *d.GetRequiredSubItem("defaultcontrolsizes");
            defaults.SetAttribute("x", "20");
            defaults.SetAttribute("y", "10");
            defaults.SetAttribute("buttonx", "50");
            YXMLItem& minimals = *d.GetRequiredSubItem("minimalcontrolsizes");
            minimals.SetAttribute("x", "30");
            minimals.SetAttribute("y", "4");
            minimals.SetAttribute("buttony", "14");
        });
    // Minimal sizes take the generic default size and stay unscaled; default
    // sizes take the larger of the minimal size and the generic minimal one, scaled.
    EXPECT_EQ(style->GetTypeMinimalSize(YControlType::Edit), (YSize{20, 10}));
    // Width: the generic default 20 is less than the generic minimum 30, which is then doubled to
    // 60. Height: the default 10 is above the minimum 4 and is not scaled.
    EXPECT_EQ(style->GetTypeDefaultSize(YControlType::Edit), (YSize{60, 10}));
    // Only "buttony" is given among the minimal sizes, so each axis falls back by itself: the
    // width is the generic default 20, the height the button's own 14.
    EXPECT_EQ(style->GetTypeMinimalSize(YControlType::Button), (YSize{20, 14}));
    // The button's own default width 50 beats the generic minimum 30 and doubles to 100. It has no
    // default height, so its minimal height 14 is used, which is above the generic minimum 4.
    EXPECT_EQ(style->GetTypeDefaultSize(YControlType::Button), (YSize{100, 14}));
    // The generic sizes are not applied to windows, which stay at zero.
    EXPECT_EQ(style->GetTypeDefaultSize(YControlType::Window), (YSize{0, 0}));
    // Metrics are scaled along the axis they measure: the same 5 becomes 10 horizontally and stays
    // 5 vertically.
    EXPECT_EQ(style->GetMetric(YStdSize::XSpaceInYContent), 10);
    EXPECT_EQ(style->GetMetric(YStdSize::YSpaceInYContent), 5);
}

// Icon blocks of 2 x 2 in a grey level that names their size.
void AddIcons(StylePackageBuilder& package, int size, const char* name = "close")
{
    package.AddBlock("icon" + std::to_string(size) + "_" + name,
                     EncodeMask(2, 2, std::vector<uint8_t>(4, uint8_t(size))), true);
}

// The limit is 10 times the vertical scale, so 1.5 allows sizes up to 15: of 10, 14 and 16 the
// icon of 14 is taken. Attribute names match in either case, but a number with a leading zero does
// not count, or "IconSize015" would win over 12. With "IconSize1" and "IconSize16" nothing is
// found, as 16 is over the limit of 10 and the package has no icon block of size 1. The limit does
// not fall below 10, so a scale of 0.5 still finds the icon of 10.
TEST_F(DescriptionLoader, IconsComeInTheLargestListedSizeUpToTheScaledBase)
{
    const struct
    {
        const char* resizeY;
        std::vector<const char*> listed;
        int expected; // 0: no icon
    } cases[] = {
        {"1.5", {"IconSize10", "IconSize14", "IconSize16"}, 14},
        {"1", {"IconSize10", "IconSize14"}, 10},
        {"1.5", {"IconSize015", "iconsize12"}, 12},
        {"1", {"IconSize1", "IconSize16"}, 0},
        {"0.5", {"IconSize5", "IconSize10"}, 10}, // the base counts when it is the larger
    };
    for (const auto& c : cases)
    {
        auto style = MinimalStyle(
            [&](StylePackageBuilder& p)
            {
                p.Description().SetAttribute("ResizeY", c.resizeY);
                // The size is read from the attribute's name; its value is left empty because it
                // plays no part.
                for (const char* attribute : c.listed)
                    p.Description().SetAttribute(attribute, "");
                // Blocks of all these sizes are in the package in every case, so only the listed
                // attributes and the scale decide which is taken.
                for (int size : {5, 10, 12, 14, 15, 16})
                    AddIcons(p, size);
            });
        const YAlphaMask* close = style->GetStdIcon(ParseStdIconName("close"), nullptr, 0);
        SCOPED_TRACE(c.resizeY);
        // This has to stop the test on an unexpectedly empty mask, because the first row is read
        // next.
        ASSERT_EQ(close->IsEmpty(), c.expected == 0);
        if (c.expected)
        {
            // The grey level equals the icon's size, so one pixel tells which block was chosen.
            EXPECT_EQ(close->GetRow(0)[0], c.expected);
        }
    }
}

TEST_F(DescriptionLoader, AMissingCollapsehIsTheCollapseIconTurnedClockwise)
{
    std::vector<uint8_t> coverage(60, 0);
    // A single covered pixel in a corner of an icon that is not square tells a clockwise turn from
    // an anticlockwise one and from a mirror image. A pixel at (x, y) moves to (5 - y, x), so (0,
    // 0) lands at (5, 0), the top right of the 6 x 10 result.
    coverage[0] = 200; // top left of a 10 x 6 icon
    auto style = MinimalStyle(
        [&](StylePackageBuilder& p)
        {
            p.Description().SetAttribute("IconSize10", "");
            p.AddBlock("icon10_collapse", EncodeMask(10, 6, coverage));
        });
    const YAlphaMask& turned = *style->GetStdIcon(ParseStdIconName("collapseh"), nullptr, 0);
    ASSERT_EQ(turned.GetWidth(), 6);
    ASSERT_EQ(turned.GetHeight(), 10);
    EXPECT_EQ(turned.GetRow(0)[5], 200);
    EXPECT_EQ(turned.GetRow(0)[0], 0);
}

TEST_F(DescriptionLoader, AnUnreadableIconBlockLeavesNoIconAndReadsNothingBeyondIt)
{
    // One block promises 8 x 8 pixels but lacks its last ten bytes; the other ends shortly after
    // its opening letters. Both must be recognised by comparing what the header asks for with the
    // bytes at hand.
    std::vector<uint8_t> truncated = EncodeMask(8, 8, std::vector<uint8_t>(64, 9));
    truncated.resize(truncated.size() - 10);
    const std::vector<uint8_t> garbage{'M', 'A', 'S', 'K', 0xFF, 0xFF, 0xFF, 0x7F};
    for (const auto& block : {truncated, garbage})
    {
        auto style = MinimalStyle(
            [&](StylePackageBuilder& p)
            {
                p.Description().SetAttribute("IconSize10", "");
                p.AddBlock("icon10_close", block);
            });
        // Reaching this line means that initialisation succeeded: a bad icon is left empty and
        // does not make the whole style fail.
        EXPECT_TRUE(style->GetStdIcon(ParseStdIconName("close"), nullptr, 0)->IsEmpty());
    }
}

TEST_F(DescriptionLoader, StandardBitmapsAreResizedOnlyOutsideTheScalesOneToOneAndAHalf)
{
    const struct
    {
        const char* resize;
        int32_t width;
    } cases[] = {{"1", 10}, {"1.2", 10}, {"1.49", 10}, {"1.5", 15}, {"0.9", 9}};
    for (const auto& c : cases)
    {
        auto style = MinimalStyle(
            [&](StylePackageBuilder& p)
            {
                p.Description().SetAttribute("ResizeX", c.resize);
                p.Description().SetAttribute("ResizeY", c.resize);
                p.Description().SetAttribute("invertbitmaps", "1");
                p.AddBlock("bitmapyes", SolidTGA(10, 10, YColor(10, 20, 30, 255)));
            });
        const YBitmap& yes = *style->GetStdBitmap(YStdBitmap::Yes, nullptr, 0);
        EXPECT_EQ(yes.GetWidth(), c.width) << c.resize;
        // The middle pixel lies away from the edges, where resizing may blend differently.
        // Inversion turns 10 into 245 and 30 into 225; the tolerance of 2 leaves room for rounding
        // while resizing.
        const YColor middle = yes.GetPixel(yes.GetWidth() / 2, yes.GetHeight() / 2);
        EXPECT_NEAR(middle.r, 245, 2) << c.resize; // inverted
        EXPECT_NEAR(middle.b, 225, 2) << c.resize;
        // A missing bitmap is one transparent pixel, too small to shrink.
        EXPECT_EQ(style->GetStdBitmap(YStdBitmap::No, nullptr, 0)->GetWidth(), 1);
    }
}

TEST_F(DescriptionLoader, FontsTakeTheirSizeFromTheElementAndLarge4FromLarge3)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            YXMLItem& fonts = *p.Description().GetRequiredSubItem("fonts");
            fonts.GetRequiredSubItem("large3")->SetAttribute("height", "10");
            fonts.GetRequiredSubItem("small")->RemoveAttribute("height");
            YXMLItem& bold = *fonts.GetRequiredSubItem("bold");
            // Without its id the element no longer points to a font in the package, so the font is
            // looked up by the name of its face. A face that is not installed must still end in a
            // loaded font.
            bold.RemoveAttribute("id");
            bold.AddSubItem("face")->SetAttribute("name", "Tahoma"); // not installed: falls back
        });
    // Large4 has no height of its own here: it is three times that of large3, 3 x 10 = 30. Small,
    // with its height removed, gets 12.
    EXPECT_DOUBLE_EQ(style->GetStdFont(YStdFont::Large4, nullptr, 0)->GetRequestedHeight(), 30.0);
    EXPECT_DOUBLE_EQ(style->GetStdFont(YStdFont::Small, nullptr, 0)->GetRequestedHeight(), 12.0);
    EXPECT_TRUE(style->GetStdFont(YStdFont::Bold, nullptr, 0)->IsLoaded());
}

TEST_F(DescriptionLoader, WithoutAnyFontTheLoaderSaysSo)
{
    // The list of fonts is emptied and the folders to search are taken away as well, so no system
    // font can be found.
    YSystemFonts::ClearList();
    YSystemFonts::SetFolders({});
    EXPECT_EQ(FailureWith(
                  [](StylePackageBuilder& p) {
                      // The other fonts keep their ids and still come from the package. Taking the
                      // id from just one is enough to make the loader turn to the system fonts,
                      // which is where it fails.
                      p.Description().GetRequiredSubItem("fonts")->GetRequiredSubItem("italic")->RemoveAttribute("id");
                  }),
              "No fonts are available on the system.");
}

TEST_F(DescriptionLoader, CursorsCarryTheirHotSpotMinimalAlphaAndTag)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            // The minimal package already has a block of this name. It is removed first so that
            // the new entry, with its own attributes, is the one found.
            p.RemoveBlock("cursorcross");
            YXMLItem& entry = p.AddBlock("cursorcross", SolidTGA(3, 3, YColor(0, 0, 0, 255)));
            entry.SetAttribute("hotx", "1");
            entry.SetAttribute("hoty", "2");
            // Like the text shadow alpha, this number keeps only its low eight bits: 300 becomes
            // 44. The arrow, whose entry is not changed here, has 50.
            entry.SetAttribute("minalpha", "300");
        });
    YCursor& cross = *style->GetStdCursor(YStdCursor::Cross, nullptr, 0);
    EXPECT_EQ(cross.hotSpotX, 1);
    EXPECT_EQ(cross.hotSpotY, 2);
    EXPECT_EQ(cross.minAlpha, 44);
    EXPECT_EQ(cross.GetImage()->GetWidth(), 3);
    // The tag holds the number of the standard cursor, so a cursor can be traced back to its kind.
    // The assertion guards the next line, which reads through the pointer.
    ASSERT_NE(cross.Tags().Find(YBaseStyle::kCursorTag), nullptr);
    EXPECT_EQ(cross.Tags().Find(YBaseStyle::kCursorTag)->Number(), int64_t(YStdCursor::Cross));
    EXPECT_EQ(style->GetStdCursor(YStdCursor::Arrow, nullptr, 0)->minAlpha, 50);
}

TEST_F(DescriptionLoader, WhatADescriptionRequiresIsNamedInTheError)
{
    // Each case takes one thing from a package that otherwise loads, so the message can only come
    // from that change. Removing the whole "vscrollbar" element is reported as a missing
    // attribute, because the loader first complains when it needs "arrowsize". A missing cursor
    // block is an error, whereas a missing standard bitmap is replaced by a transparent pixel.
    const struct
    {
        std::function<void(StylePackageBuilder&)> change;
        const char* message;
    } cases[] = {
        {[](StylePackageBuilder& p) { p.Description().RemoveSubItems("defaultcontrolsizes"); },
         "Could not find required subitem (defaultcontrolsizes)."},
        {[](StylePackageBuilder& p) { p.Description().RemoveSubItems("minimalcontrolsizes"); },
         "Could not find required subitem (minimalcontrolsizes)."},
        {[](StylePackageBuilder& p) { p.Description().RemoveSubItems("fonts"); },
         "Could not find required subitem (fonts)."},
        {[](StylePackageBuilder& p) { p.Description().GetRequiredSubItem("fonts")->RemoveSubItems("large3"); },
         "Could not find required subitem (large3)."},
        {[](StylePackageBuilder& p) { p.RemoveBlock("cursorwait"); }, "Cannot find requested resource (cursorwait)."},
        {[](StylePackageBuilder& p) {
             p.Description()
                 .GetOrCreateSubItem("panel")
                 ->GetOrCreateSubItem("largecaption")
                 ->RemoveAttribute("captionheight");
         },
         "Could not find required attribute (captionheight)."},
        {[](StylePackageBuilder& p) { p.Description().RemoveSubItems("vscrollbar"); },
         "Could not find required attribute (arrowsize)."},
        {[](StylePackageBuilder& p)
         { p.Description().GetOrCreateSubItem("controlcheckbox")->RemoveAttribute("icongrayed"); },
         "Could not find required attribute (icongrayed)."},
        {[](StylePackageBuilder& p)
         { p.Description().GetOrCreateSubItem("button")->AddSubItem("image")->AddSubItem("hl")->AddSubItem("image"); },
         "Could not find required attribute (id)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureWith(c.change), c.message);
}
} // namespace
