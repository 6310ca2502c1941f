// The base style: scaling, geometry from borders and captions, standard
// colours in draw states, and the settings element in both directions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/platform/YMemoryStream.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControl.h"
#include "tests/gui/drawing/DrawingTestSupport.h"
#include "tests/gui/styles/StyleTestSupport.h"

namespace
{
// A control whose own colour (its extra information) the test sets.
class ColouredControl : public YControl
{
public:
    // The type is set after the base constructor has run, and automaticSize is switched off so
    // that a size given by a test is the one the style works with. No parent is passed, so each
    // control here is a root.
    explicit ColouredControl(YControlType type) : YControl(nullptr, "")
    {
        SetControlType(type);
        EditFlags().automaticSize = false;
    }
    // This is the channel through which the style learns a control's own colour. The shape colour
    // expectations depend on it: once ownColor is set, GetStdColor returns it for YStdColor::Shape
    // in place of the style's shape colour.
    uint32_t GetExtraInfo() override { return ownColor.Packed(); }
    YColor ownColor;
};

class BaseStyle : public StyleTest
{
};

// The factor is first brought into the range 0.8 to 2.5, then multiplied, and the fraction is
// dropped: 1.5 x 7 = 10.5 gives 10 and 1.5 x -3 = -4.5 gives -4, not -5. A factor close to one
// leaves the value alone, so 0.991 keeps 100 where the product would give 99. A product beyond
// int32_t is clamped: 2 x 1073741824 is one more than the largest value.
TEST_F(BaseStyle, ScalingTruncatesTowardZeroAndIgnoresFactorsNearOne)
{
    const struct
    {
        const char* resize;
        int32_t value;
        int32_t expected;
    } cases[] = {
        {"1.005", 7, 7},
        {"1.5", 7, 10},
        {"1.5", -3, -4},
        {"0.8", 13, 10},
        {"0.991", 100, 100},
        {"2", 1073741824, 2147483647},
        // Scales beyond the size steps (80 % to 250 %) take the nearest.
        {"300", 100, 250},
        {"0.1", 100, 80},
        {"-2", 1073741824, 858993459},
    };
    for (const auto& c : cases)
    {
        // Only ResizeX is set, so ScaleY must hand every value back unchanged; this catches a
        // mix-up of the two axes.
        auto style = MinimalStyle([&](StylePackageBuilder& p) { p.Description().SetAttribute("ResizeX", c.resize); });
        EXPECT_EQ(style->ScaleX(c.value), c.expected) << c.resize << " " << c.value;
        EXPECT_EQ(style->ScaleY(c.value), c.value);
    }
}

TEST_F(BaseStyle, ClientSizesNeverGoBelowZeroAndCaptionsReplaceTheTopBorder)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            YXMLItem& d = p.Description();
            // No default size is given for the panel here, so its default size comes from these
            // minimal sizes. The width 5 is smaller than the two side borders together, which
            // forces the clamp at zero, while the height leaves 40 - 2 x 4 = 32.
            d.GetRequiredSubItem("minimalcontrolsizes")->SetAttribute("panelx", "5");
            d.GetRequiredSubItem("minimalcontrolsizes")->SetAttribute("panely", "40");
            YXMLItem& image = *d.GetOrCreateSubItem("panel")->GetOrCreateSubItem("image");
            image.SetAttribute("borderx", "3");
            image.SetAttribute("bordery", "4");
            d.GetOrCreateSubItem("panel")->GetOrCreateSubItem("normalcaption")->SetAttribute("topborder", "2");
            d.SetAttribute("windowbordersizex", "6");
            d.SetAttribute("windowbordersizey", "7");
        });
    ColouredControl panel(YControlType::Panel);
    EXPECT_EQ(style->GetDefaultClientSize(panel), (YSize{0, 32})); // 5 - 2 x 3 < 1
    // Rectangles include their right and bottom edges: a width of 50 with borders of 3 ends at 50
    // - 3 - 1 = 46, and a height of 60 with borders of 4 ends at 60 - 4 - 1 = 55.
    panel.SetSizeValue(YSize{50, 60});
    YRect outer;
    YRect inner;
    style->GetClientRect(panel, outer, inner);
    EXPECT_EQ(outer, (YRect{3, 4, 46, 55}));

    // With a caption the upper 4 pixel border is no longer counted: caption height plus topborder
    // stand in its place, while the lower border remains. A client height of 10 therefore needs 10
    // + 4 + 18 = 32. The collapsed height leaves out the topborder of 2 and comes to 20.
    panel.SetCaption("Caption", YCaptionType::Normal);
    style->GetClientRect(panel, outer, inner);
    EXPECT_EQ(outer.top, 18); // caption 16 + top border 2
    EXPECT_EQ(style->ClientToControlSize(panel, YSize{10, 10}, YBorderKind::Outer), (YSize{16, 10 + 4 + 18}));
    EXPECT_EQ(style->GetCollapsedSize(panel), (YSize{0, 4 + 16}));
    // The caption area includes its top border, so rows 0 to 17 belong to it and row 18 is the
    // first one of the client area.
    EXPECT_TRUE(style->IsPointInCaption(panel, YPoint{0, 17}));
    EXPECT_FALSE(style->IsPointInCaption(panel, YPoint{0, 18}));

    // A window root takes the window border metrics; its caption has no top border.
    ColouredControl window(YControlType::Window);
    // The second argument of AddBorder and RemoveBorder picks the axis: false is horizontal, 10 +
    // 2 x 6 = 22, and true is vertical, 30 - 2 x 7 = 16.
    window.EditFlags().window = true;
    EXPECT_EQ(style->AddBorder(window, false, 10), 22);
    EXPECT_EQ(style->RemoveBorder(window, true, 30), 16);
    window.SetCaption("Window", YCaptionType::Normal);
    EXPECT_EQ(style->ClientToControlSize(window, YSize{10, 10}, YBorderKind::Outer), (YSize{22, 10 + 7 + 16}));
    // So does a root of the window type before its native window exists (a
    // plug-in editor's size is read before the host opens it).
    ColouredControl windowToBe(YControlType::Window);
    EXPECT_EQ(style->AddBorder(windowToBe, false, 10), 22);
    EXPECT_EQ(style->RemoveBorder(windowToBe, true, 30), 16);
    // A type made from the plain number 40 yields a zero size instead of an error.
    EXPECT_EQ(style->GetDefaultSize(ColouredControl(YControlType(40))), (YSize{0, 0}));
}

// A client size near the integer limit (a list's rows times its row height)
// saturates with the borders around it.
TEST_F(BaseStyle, ControlSizesOfHugeClientsSaturate)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            YXMLItem& image = *p.Description().GetOrCreateSubItem("panel")->GetOrCreateSubItem("image");
            image.SetAttribute("borderx", "3");
            image.SetAttribute("bordery", "4");
        });
    ColouredControl panel(YControlType::Panel);
    // One below the limit, so that adding even a single border would overflow a plain int32_t sum.
    // Both axes must stop at INT32_MAX, and the second check repeats this with the caption height
    // in the sum.
    constexpr YSize kHuge{INT32_MAX - 1, INT32_MAX - 1};
    EXPECT_EQ(style->ClientToControlSize(panel, kHuge, YBorderKind::Outer), (YSize{INT32_MAX, INT32_MAX}));
    panel.SetCaption("Caption", YCaptionType::Normal);
    EXPECT_EQ(style->ClientToControlSize(panel, kHuge, YBorderKind::Outer), (YSize{INT32_MAX, INT32_MAX}));
}

// The images of one package are bounded together: many run-length images,
// each small in bytes and within an image's own limits, are refused with the
// style's error; as many pixels fewer load.
TEST_F(BaseStyle, APackageWhoseImagesTogetherExceedTheBudgetIsRefused)
{
    // The image count follows from the budget, so the test still holds if the constant changes.
    // Each image has 250000 pixels; the rounded down quotient plus one is the smallest count that
    // exceeds the budget, and one image fewer fits, even if it fills the budget exactly.
    const int64_t budget = YStyleBlocks::PixelBudget::kPixels;
    const int32_t side = 500;
    const int32_t images = int32_t(budget / (int64_t(side) * side)) + 1; // each within the budget, not all
    // The count also indexes kStdBitmapNames below, so it must not pass the number of standard
    // bitmaps; the assertion stops the test before such a read.
    ASSERT_LE(images, YBaseStyle::kBitmaps);
    auto package = [&](int32_t count)
    {
        StylePackageBuilder builder;
        FillMinimalStyle(builder);
        for (int32_t i = 0; i < count; ++i)
            builder.AddBlock(std::string("bitmap") + kStdBitmapNames[i],
                             RunLengthTGA(side, side, YColor(9, 8, 7, 255)));
        return builder;
    };
    // StyleWith leaves the style uninitialised. The images are counted in Initialize, so that is
    // the call which has to fail, inside FailureOf.
    auto refused = StyleWith(package(images));
    EXPECT_EQ(FailureOf([&] { refused->Initialize(manager_); }), "The style's images are larger than a style may use.");
    auto loaded = StyleWith(package(images - 1));
    loaded->Initialize(manager_);
    // The full width shows that the picture was really loaded, since a missing bitmap would be one
    // pixel wide.
    EXPECT_EQ(loaded->GetStdBitmap(YStdBitmap::Yes, nullptr, 0)->GetWidth(), side);
    // One image within an image's own limits may be over the budget by itself.
    StylePackageBuilder huge;
    FillMinimalStyle(huge);
    huge.AddBlock("bitmapyes", RunLengthTGA(2048, 1024, YColor(1, 2, 3, 255)));
    auto hugeStyle = StyleWith(huge);
    EXPECT_EQ(FailureOf([&] { hugeStyle->Initialize(manager_); }),
              "The style's images are larger than a style may use.");
}

TEST_F(BaseStyle, StandardColoursFollowTheControlAndItsDrawState)
{
    auto style = MinimalStyle(
        [](StylePackageBuilder& p)
        {
            p.Description().SetAttribute("MainColor2", "303030FF");
            YXMLItem& colors = *p.Description().GetOrCreateSubItem("colors");
            colors.SetAttribute("disabledalpha", "0.5");
            colors.SetAttribute("focusedalpha", "0.5");
        });
    ColouredControl control(YControlType::Control);
    // Without a control the draw state does not matter: state 0 would mean disabled, yet the
    // colour keeps its full alpha.
    EXPECT_EQ(style->GetStdColor(YStdColor::Text, nullptr, 0), YColor(255, 255, 255, 255));
    EXPECT_EQ(style->GetStdColor(YStdColor::Text, &control, YDrawState::Enabled), YColor(255, 255, 255, 255));
    // The alphas multiply and truncate. Disabled gives 255 x 0.5 = 127, and Focused without
    // Enabled applies both factors: 127 x 0.5 = 63.
    EXPECT_EQ(style->GetStdColor(YStdColor::Text, &control, 0).a, 127);
    EXPECT_EQ(style->GetStdColor(YStdColor::Text, &control, YDrawState::Focused).a, 63);
    control.EditFlags().textInverted = true; // the pressed (contrast) colour
    EXPECT_EQ(style->GetStdColor(YStdColor::Text, &control, YDrawState::Enabled), YColor(0x30, 0x30, 0x30, 255));
    control.EditFlags().colorInverted = true; // both inversions cancel
    EXPECT_EQ(style->GetStdColor(YStdColor::Text, &control, YDrawState::Enabled), YColor(255, 255, 255, 255));
    // The control's own colour is returned with its alpha of 200 untouched, as an enabled,
    // unfocused state applies neither factor.
    control.ownColor = YColor(10, 20, 30, 200);
    EXPECT_EQ(style->GetStdColor(YStdColor::Shape, &control, YDrawState::Enabled), YColor(10, 20, 30, 200));
}

// Brightness is the largest channel, and the others are scaled along with it. For a target of 192,
// (100, 50, 0) is multiplied by 1.92 and gives (192, 96, 0). Black has no hue to keep and becomes
// a grey of the target brightness. When pressed the target is 128, so (200, 100, 0) is multiplied
// by 0.64. Alpha passes through unchanged.
TEST_F(BaseStyle, BrightnessIsAdaptedToTheShapeColourOrToHalfWhenPressed)
{
    auto style = MinimalStyle([](StylePackageBuilder& p) { p.Description().SetAttribute("MainColor2", "C0C0C0FF"); });
    ColouredControl control(YControlType::Control);
    const uint8_t on = YDrawState::Enabled;
    EXPECT_EQ(style->AdaptColorBrightness(YColor(0, 0, 0, 7), &control, on), YColor(0xC0, 0xC0, 0xC0, 7));
    EXPECT_EQ(style->AdaptColorBrightness(YColor(100, 50, 0, 255), &control, on), YColor(192, 96, 0, 255));
    control.EditFlags().textInverted = true;
    EXPECT_EQ(style->AdaptColorBrightness(YColor(200, 100, 0, 255), &control, on), YColor(128, 64, 0, 255));
}

TEST_F(BaseStyle, SettingsGoIntoTheDescriptionAndComeBackAsTheyWereGiven)
{
    auto style = MinimalStyle();
    YXMLItem settings("StyleConfiguration");
    settings.SetAttribute("MainColor0", "102030FF");
    settings.SetAttribute("MainColor2", "FFFFFF");
    settings.SetAttribute("InvertColors", "1");
    settings.SetAttribute("EnableUpperCase", "0");
    settings.SetAttribute("ResizeX", "1.25");
    // The qualified name calls the base class's version directly, past any override. Loading only
    // changes the description; the colours follow from it in the next Initialize.
    style->YBaseStyle::LoadSettings(settings);
    style->Initialize(manager_);
    EXPECT_EQ(style->GetEffectiveMainColor(2), YColor(0, 0, 0, 255));
    EXPECT_EQ(style->GetColor(int(YStdColor::Text)), YColor(255, 255, 255, 255));
    // The colour table has two halves of kColors entries each: normal colours first, then the
    // pressed ones at the same index plus kColors.
    EXPECT_EQ(style->GetColor(int(YStdColor::Text) + YBaseStyle::kColors), YColor(0, 0, 0, 255));

    YXMLItem saved("StyleConfiguration");
    style->SaveSettings(saved);
    EXPECT_EQ(saved.GetAttributeWithDefault("MainColor0", "").ToStdString(), "102030FF");
    // The colour is saved as it was given, with the absent alpha filled in as FF, and not as the
    // inverted black in use. Saving the inverted colour together with InvertColors would flip it
    // again at the next load.
    EXPECT_EQ(saved.GetAttributeWithDefault("MainColor2", "").ToStdString(), "FFFFFFFF");
    EXPECT_EQ(saved.GetAttributeWithDefault("InvertColors", "").ToStdString(), "1");
    EXPECT_EQ(saved.GetAttributeWithDefault("EnableUpperCase", "").ToStdString(), "0");
    EXPECT_FALSE(saved.HasAttribute("ColorScheme"));
    EXPECT_FALSE(saved.HasAttribute("SetDefaultColors"));
    EXPECT_DOUBLE_EQ(YString::ToDouble(saved.GetAttributeWithDefault("ResizeX", "")), 1.25);

    // Loading what was saved must lead to the same state, so the second colour is still inverted
    // exactly once.
    style->YBaseStyle::LoadSettings(saved);
    style->Initialize(manager_);
    EXPECT_EQ(style->GetMainColor(0), YColor(0x10, 0x20, 0x30, 255));
    EXPECT_EQ(style->GetEffectiveMainColor(2), YColor(0, 0, 0, 255));
    EXPECT_TRUE(style->IsInvertColors());
    EXPECT_FALSE(style->IsEnableUpperCase());
}

TEST_F(BaseStyle, DefaultColoursTakeOnlyTheScalesWithoutAScheme)
{
    auto style = MinimalStyle();
    // Both rounds share one style. The "1" round comes first, while no settings have changed the
    // colours yet, so its check that MainColor1 and InvertColors are ignored starts from the
    // package's own values. ResizeY is taken in both rounds.
    for (const char* flag : {"1", "0"})
    {
        YXMLItem settings;
        settings.SetAttribute("SetDefaultColors", flag);
        settings.SetAttribute("ResizeY", "2");
        settings.SetAttribute("MainColor1", "123456FF");
        settings.SetAttribute("InvertColors", "1");
        style->YBaseStyle::LoadSettings(settings);
        style->Initialize(manager_);
        EXPECT_EQ(style->GetResizeY(), 2.0);
        EXPECT_EQ(style->GetColorScheme(), 0);
        const bool applied = std::string(flag) == "0";
        EXPECT_EQ(style->IsInvertColors(), applied) << flag;
        EXPECT_EQ(style->GetMainColor(1) == YColor(0x12, 0x34, 0x56, 255), applied) << flag;
    }
}

TEST_F(BaseStyle, WithoutAPackageTheSettingsAndResourcesFail)
{
    // Nothing has been loaded into this style, so reading settings, saving them and saving the
    // package must each fail with the same message.
    YTexturedStyle style;
    YXMLItem settings;
    YMemoryStream stream;
    const std::string missing = "Style resources have not been loaded.";
    EXPECT_EQ(FailureOf([&] { style.YBaseStyle::LoadSettings(settings); }), missing);
    EXPECT_EQ(FailureOf([&] { style.SaveSettings(settings); }), missing);
    EXPECT_EQ(FailureOf([&] { style.SaveResources(stream); }), missing);
}

TEST_F(BaseStyle, AnUnreadablePackageKeepsThePreviousOne)
{
    auto style = MinimalStyle();
    const std::vector<uint8_t> bytes{0, 0, 0, 0, 100, 0, 0, 0, 5, 0, 0, 0, '<', 'a'};
    BytesStream stream(bytes);
    EXPECT_NE(FailureOf([&] { style->LoadResources(stream); }), "");
    // The earlier description is still in place, so a failed load must not clear or partly replace
    // it.
    EXPECT_TRUE(style->GetResources().FindSubItem("fonts"));
    // The package goes out and comes back the same.
    YMemoryStream saved;
    style->SaveResources(saved);
    // Saving leaves the position behind the last byte written, so the stream must be rewound
    // before another style can read it.
    saved.Seek(0, YStream::kSeekFromStart);
    YTexturedStyle again;
    again.LoadResources(saved);
    again.Initialize(manager_);
    EXPECT_TRUE(again.GetStdFont(YStdFont::Bold, nullptr, 0)->IsLoaded());
}
} // namespace
