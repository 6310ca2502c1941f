// Reading the textured elements: corner minimum sizes, natural sizes, the
// states a look has, dark copies, value buttons, multi-image dials, image
// adjustments and the recolouring toward the main colours.
#include <gtest/gtest.h>

#include "gui/styles/YTexturedLookReader.h"
#include "tests/gui/drawing/DrawingTestSupport.h"
#include "tests/gui/styles/StyleTestSupport.h"

namespace
{
// Checks what the style makes of its description when it reads the looks of its elements. Most
// tests fill a package in a callback, with attributes and image blocks, let MinimalStyle load it,
// and then compare the parameters, bitmaps and type sizes of the finished look. The tests of
// contrast, brightness and recolouring need no style and call the look reader's functions
// directly. Expected numbers are worked out from the attributes, so a change to a reading rule
// shows up as a changed value.
class TexturedLooks : public StyleTest
{
protected:
    // The "image" look set of the button element, built by the test.
    static YXMLItem& ButtonImage(StylePackageBuilder& package)
    {
        // Finds the element again when it exists, so several calls in one callback all edit the
        // same look set.
        return *package.Description().GetOrCreateSubItem("button")->GetOrCreateSubItem("image");
    }
    static YXMLItem& AddImage(YXMLItem& state, const char* id)
    {
        // Adds a new image each time, even for an id used before, so the order of the calls is the
        // order of the look's images.
        YXMLItem& image = *state.AddSubItem("image");
        image.SetAttribute("id", id);
        return image;
    }
};

TEST_F(TexturedLooks, ImagesNeedRoomForTheirCorners)
{
    // An image needs both corners and one pixel between them: 2 x 8 + 1 = 17. A smaller minw is
    // raised to that, so 16 becomes 17, and a larger one such as 30 stays. For 1073741824 the sum
    // would pass the 32-bit range, so it stops at 2147483647. The height follows the same rule: 2
    // x 2 + 1 = 5.
    const struct
    {
        const char* hcorner;
        const char* minw;
        int32_t expected;
    } cases[] = {{"8", nullptr, 17}, {"8", "16", 17},   {"8", "17", 17},
                 {"8", "30", 30},    {"0", nullptr, 1}, {"1073741824", nullptr, 2147483647}};
    for (const auto& c : cases)
    {
        auto style = MinimalStyle(
            [&](StylePackageBuilder& p)
            {
                YXMLItem& image = AddImage(*ButtonImage(p).GetOrCreateSubItem("normal"), "tile");
                image.SetAttribute("hcorner", c.hcorner);
                image.SetAttribute("vcorner", "2");
                if (c.minw)
                    image.SetAttribute("minw", c.minw);
                p.AddBlock("tile", SolidTGA(4, 4, YColor(1, 2, 3, 255)));
            });
        const auto& image = *style->GetButtonLook(false).image.Normal().images.front();
        EXPECT_EQ(image.params.minw, c.expected) << c.hcorner << " " << (c.minw ? c.minw : "-");
        EXPECT_EQ(image.params.minh, 5);
    }
}

TEST_F(TexturedLooks, NaturalSizesComeFromTheLastImageOrTheCorners)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            YXMLItem& normal = *ButtonImage(p).GetOrCreateSubItem("normal");
            // This width must lose against the natural size: the last image is 20 x 16, so the
            // look becomes 20 wide, neither 5 nor the 40 of the first image.
            normal.SetAttribute("width", "5");
            AddImage(normal, "wide");
            AddImage(normal, "small");
            YXMLItem& hl = *ButtonImage(p).GetOrCreateSubItem("hl");
            // With this attribute the width comes from the images' minw, here 30, and neither the
            // 99 given nor the bitmap's 20 counts.
            hl.SetAttribute("minimalsizebycorners", "1");
            hl.SetAttribute("width", "99");
            AddImage(hl, "small").SetAttribute("minw", "10");
            AddImage(hl, "small").SetAttribute("minw", "30");
            p.AddBlock("wide", SolidTGA(40, 3, YColor(0, 0, 0, 255)));
            p.AddBlock("small", SolidTGA(20, 16, YColor(0, 0, 0, 255)));
        });
    const auto& look = style->GetButtonLook(false).image;
    EXPECT_EQ(look.Normal().params.width, 20);
    EXPECT_EQ(look.Normal().params.height, 16);
    EXPECT_EQ(look.states[YTexturedStyle::Highlighted].params.width, 30);
    // The button type's size tables (12 x 12 from the generic sizes) are
    // raised to the natural size.
    EXPECT_EQ(style->GetTypeMinimalSize(YControlType::Button), (YSize{20, 16}));
    EXPECT_EQ(style->GetTypeDefaultSize(YControlType::Button), (YSize{20, 16}));
}

TEST_F(TexturedLooks, AMissingStateIsNotLoadedButItsAlphaStays)
{
    auto style = MinimalStyle([](StylePackageBuilder& p) { ButtonImage(p).SetAttribute("Focusedalpha", "77"); });
    const auto& look = style->GetButtonLook(false).image;
    EXPECT_TRUE(look.Normal().loaded);
    EXPECT_FALSE(look.states[YTexturedStyle::Focused].loaded);
    const uint8_t focused = YDrawState::Enabled | YDrawState::Focused;
    // The addresses are compared, since the fallback must be the normal state itself. The alpha is
    // chosen apart from the state, so 77 still applies to the normal look when the control is
    // focused.
    EXPECT_EQ(&YTexturedStyle::SelectState(look, focused), &look.Normal());
    EXPECT_EQ(YTexturedStyle::SelectAlpha(look, focused), 77);
}

TEST_F(TexturedLooks, AMissingDarkLookIsADeepCopy)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            YXMLItem& bar = *p.Description().GetOrCreateSubItem("hscrollbar");
            AddImage(*bar.GetOrCreateSubItem("image")->GetOrCreateSubItem("normal"), "groove");
            p.AddBlock("groove", SolidTGA(4, 4, YColor(9, 9, 9, 255)));
        });
    // The cast lifts the const only so that the test can paint over the normal look's bitmap. If
    // the dark look shared it, the dark pixel would turn red too; a copy of its own keeps 9, 9, 9.
    auto& look = const_cast<YTexturedStyle::ScrollBarLook&>(style->GetScrollBarLook(false));
    YBitmap& image = look.image.Normal().images.front()->bitmap;
    const YBitmap& dark = look.imageDark.Normal().images.front()->bitmap;
    ASSERT_NE(&image, &dark);
    image.Fill(YColor(200, 0, 0, 255));
    EXPECT_EQ(dark.GetPixel(0, 0), YColor(9, 9, 9, 255));
}

TEST_F(TexturedLooks, ValueButtonsAreAtLeastSixtyPixelsWideScaled)
{
    for (const char* resize : {"1", "1.5"})
    {
        auto style = MinimalStyle(
            [&](StylePackageBuilder& p)
            {
                p.Description().SetAttribute("ResizeX", resize);
                YXMLItem& tracker = *p.Description().GetOrCreateSubItem("tracker");
                tracker.SetAttribute("enablevaluebutton", "1");
                AddImage(*tracker.GetOrCreateSubItem("valuebutton")->GetOrCreateSubItem("normal"), "value");
                p.AddBlock("value", SolidTGA(40, 10, YColor(0, 0, 0, 255)));
            });
        const auto& button = style->GetBarLook(false).valueButton.Normal();
        // The least width grows with ResizeX: 60 x 1 = 60 and 60 x 1.5 = 90. The image is 40 wide,
        // so in both runs the limit decides, for the image's minw as well as for the look's width.
        const int32_t expected = std::string(resize) == "1" ? 60 : 90;
        EXPECT_EQ(button.images.front()->params.minw, expected) << resize;
        EXPECT_EQ(button.params.width, expected) << resize;
        // The value button paints the tracker; the image gives the borders.
        EXPECT_EQ(style->GetTypeLook(YControlType::Tracker).look, &style->GetBarLook(false).valueButton);
    }
}

TEST_F(TexturedLooks, AMultiImageDialIsAsHighAsItIsWide)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            YXMLItem& knob = *p.Description().GetOrCreateSubItem("knob");
            knob.SetAttribute("enablemultiimage", "1");
            AddImage(*knob.GetOrCreateSubItem("image")->GetOrCreateSubItem("normal"), "strip");
            // The strip is 64 wide and 640 high, and its frames lie one below the other. The
            // dial's size must be that of one square frame, 64 x 64, not that of the whole strip.
            p.AddBlock("strip", SolidTGA(64, 640, YColor(0, 0, 0, 255)));
        });
    EXPECT_EQ(style->GetTypeMinimalSize(YControlType::Knob), (YSize{64, 64}));
    EXPECT_EQ(style->GetDialLook(true).image.NaturalSize(), (YSize{64, 64}));
    EXPECT_NE(style->GetDialLook(true).image.Normal().position, nullptr);
    // Only the knob element got an image, so the rotator's size stays empty.
    EXPECT_EQ(style->GetTypeMinimalSize(YControlType::Rotator), (YSize{0, 0}));
}

TEST(TexturedImageAdjustments, NeutralContrastAndBrightnessLeaveTheBitmapUntouched)
{
    YBitmap bitmap(2, 1);
    bitmap.Fill(YColor(100, 150, 200, 77));
    // Clears the mark after the filling, so that the check below sees only what the neutral call
    // does.
    bitmap.ClearModified();
    EXPECT_FALSE(YTexturedLookReader::ChangeContrastAndBrightness(bitmap, 1.0, 0.0));
    EXPECT_FALSE(bitmap.IsModified());
    const struct
    {
        double contrast;
        double brightness;
        // Each channel becomes contrast x (p - 127) + 127 + 255 x brightness, held within 0 to
        // 255: a brightness of 0.2 adds 51, and a contrast of 2 takes 200 to 273 and so to 255.
        // The huge contrast shows that the limits also hold far outside the integer range. Alpha
        // stays 77.
        YColor expected;
    } cases[] = {
        {1.0, 0.2, YColor(151, 201, 251, 77)}, // c = 255, b = 51
        {2.0, 0.0, YColor(73, 173, 255, 77)},  // c = 510: 2 (p - 127) + 127
        {0.0, 0.0, YColor(127, 127, 127, 77)},
        {1e300, 0.0, YColor(0, 255, 255, 77)},
    };
    for (const auto& c : cases)
    {
        // The bitmap is changed in place, so each case starts from the same colour again.
        bitmap.Fill(YColor(100, 150, 200, 77));
        EXPECT_TRUE(YTexturedLookReader::ChangeContrastAndBrightness(bitmap, c.contrast, c.brightness));
        EXPECT_EQ(bitmap.GetPixel(1, 0), c.expected) << c.contrast << " " << c.brightness;
        EXPECT_TRUE(bitmap.IsModified());
    }
}

TEST(TexturedRecolouring, AColourMovesTowardTheMainColourByTheAmount)
{
    const struct
    {
        YColor color;
        YColor main;
        uint8_t amount;
        bool saturation;
        bool brightness;
        // The result keeps the alpha of the colour, as the 200 shows. A main colour of alpha 0
        // acts like an amount of 0. Without brightness the blue stays at the grey's level, and
        // without saturation a grey stays grey. The rounding costs one level, so 128 comes back as
        // 127 even where nothing moves.
        YColor expected;
    } cases[] = {
        {YColor(128, 128, 128, 200), YColor(255, 0, 0, 255), 255, true, true, YColor(254, 0, 0, 200)},
        {YColor(128, 128, 128, 255), YColor(255, 0, 0, 0), 255, true, true, YColor(127, 127, 127, 255)},
        {YColor(128, 128, 128, 255), YColor(255, 0, 0, 255), 0, true, true, YColor(127, 127, 127, 255)},
        {YColor(100, 100, 100, 255), YColor(0, 0, 255, 255), 255, true, false, YColor(0, 0, 99, 255)},
        {YColor(100, 100, 100, 255), YColor(0, 0, 255, 255), 255, false, false, YColor(99, 99, 99, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YTexturedLookReader::RecolorTowardMain(c.color, c.main, c.amount, c.saturation, c.brightness),
                  c.expected);
}

TEST_F(TexturedLooks, InvertedColoursInvertEachReadingOfTheColours)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            p.Description().SetAttribute("InvertColors", "1");
            YXMLItem& image = ButtonImage(p);
            image.SetAttribute("color", "303030FF");                                    // inherited: twice
            image.GetOrCreateSubItem("hl")->SetAttribute("rectanglecolor", "303030FF"); // own: once
        });
    const auto& look = style->GetButtonLook(false).image;
    // Two inversions cancel out: 0x30 becomes 0xCF and then 0x30 again. The highlighted state's
    // own colour is read once and stays at 255 - 48 = 207, which is 0xCF.
    EXPECT_EQ(look.Normal().params.color, YColor(0x30, 0x30, 0x30, 255));
    EXPECT_EQ(look.states[YTexturedStyle::Highlighted].params.rectangleColor, YColor(0xCF, 0xCF, 0xCF, 255));
}

TEST_F(TexturedLooks, UnknownShapeNamesGiveTheFirstValueButUnknownOperationsFail)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            YXMLItem& normal = *ButtonImage(p).GetOrCreateSubItem("normal");
            normal.SetAttribute("gradienttype", "Diagonal");
            normal.SetAttribute("cornertype", "triangle EXTERIOR");
            normal.SetAttribute("inversion", "");
        });
    const auto& params = style->GetButtonLook(false).image.Normal().params;
    EXPECT_EQ(params.gradientType, YGradientType::Vertical);
    // This name is known in spite of its mixed letter case, so it gives its own value and not the
    // fallback.
    EXPECT_EQ(params.cornerType, YCornerType::TriangleExterior);
    EXPECT_EQ(params.inversion, YInversion::NotInverted);

    // The failing package is built by hand, because the error comes from Initialize and that call
    // has to run inside FailureOf.
    StylePackageBuilder package;
    FillMinimalStyle(package);
    ButtonImage(package).SetAttribute("op", "Blend");
    auto failing = StyleWith(package);
    EXPECT_EQ(FailureOf([&] { failing->Initialize(manager_); }), "Invalid YColorOp identifier to parse (Blend).");
}
} // namespace
