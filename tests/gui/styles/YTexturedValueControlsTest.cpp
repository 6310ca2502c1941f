// The textured style's value controls: the bar layout of trackers (value
// button, pointer, borders), the selector and image columns of the bar, a
// progress bar at 0, the dial's box, pointer and client rectangle, and the
// tracker geometry the widgets map the mouse with.
#include <gtest/gtest.h>

#include <functional>

#include "gui/raster/YDrawerToYBitmap.h"
#include "gui/styles/YStyledValueControls.h"
#include "tests/gui/styles/StyleSceneSupport.h"

namespace
{
// The four colours differ by 255 in at least one channel, so the tolerance in Columns can't take
// one for another, nor for the black, fully transparent ground that Paint starts from.
constexpr YColor kImage{255, 0, 0, 255};
constexpr YColor kSelector{0, 255, 0, 255};
constexpr YColor kPointer{0, 0, 255, 255};
constexpr YColor kButton{255, 255, 0, 255};
constexpr uint8_t kEnabled = YDrawState::Enabled;

// Stands in for a bar widget. The style reads the value positions and the button flag through the
// YStyledBar interface, so a test sets the public fields before it paints or asks for the layout.
class SceneBar : public SceneControl, public YStyledBar
{
public:
    using SceneControl::SceneControl;
    Positions GetBarPositions() override { return positions; }
    bool HasValueButtonFlag() const override { return valueButton; }

    Positions positions;
    // On by default, so a test that loads a style with a value button gets one when the width
    // allows it. The style's attribute alone is not enough, as this flag can still refuse the
    // button.
    bool valueButton = true;
};

// The dial's counterpart of SceneBar: one position, 0.5 being straight up and 0 the lower left.
class SceneDial : public SceneControl, public YStyledDial
{
public:
    using SceneControl::SceneControl;
    double GetDialPosition() override { return position; }
    double position = 0.0;
};

// A plain coloured state look with a natural size.
void AddLook(YXMLItem& element, const char* part, YColor color, int32_t width = 0, int32_t height = 0)
{
    // Parts are fetched or created, so an element can take several looks one after another.
    // Gradient and corner size are set to 0 to keep the area one flat colour up to its edges,
    // which the exact column checks rely on.
    YXMLItem& normal = *element.GetOrCreateSubItem(part)->GetOrCreateSubItem("normal");
    normal.SetAttribute("color", ColorToHexText(color));
    normal.SetAttribute("gradient", "0");
    normal.SetAttribute("cornersize", "0");
    // A size of 0 writes no attribute at all, which leaves the part without a natural size of its
    // own.
    if (width)
        SetAttributeInteger(normal, "width", width);
    if (height)
        SetAttributeInteger(normal, "height", height);
}

// A look with a solid image of the size (block id the part's name).
void AddImageLook(StylePackageBuilder& package, YXMLItem& element, const char* part, const char* id, YSize size,
                  YColor color)
{
    YXMLItem& normal = *element.GetOrCreateSubItem(part)->GetOrCreateSubItem("normal");
    // The image item refers to its block by id, so the same id has to go to AddBlock below. The
    // item is added, not fetched, so call this once for each part.
    normal.AddSubItem("image")->SetAttribute("id", id);
    package.AddBlock(id, SolidTGA(size.width, size.height, color));
}

class TexturedValueControls : public StyleTest
{
protected:
    // Builds a new minimal style in place of the last one, after the callback has changed its
    // description. Both the tracker and the knob element are created, even when a test touches
    // only one. Tests of other elements, such as the progress bar or the rotator, call
    // MinimalStyle themselves.
    void Load(const std::function<void(StylePackageBuilder&, YXMLItem& tracker, YXMLItem& knob)>& change)
    {
        style_ = MinimalStyle(
            [&](StylePackageBuilder& package)
            {
                YXMLItem& d = package.Description();
                change(package, *d.GetOrCreateSubItem("tracker"), *d.GetOrCreateSubItem("knob"));
            });
    }
    // Paints the control in the enabled state on a bitmap of its displayed size, so bitmap columns
    // equal control columns. A style has to be loaded first. The optional flag receives what
    // PaintControl returns.
    YBitmap Paint(YControl& control, bool* content = nullptr)
    {
        const YSize size = control.GetDisplayedSize();
        YBitmap target(size.width, size.height);
        // Clearing to transparent black makes sure that a column counted later was really painted
        // by the style.
        target.Fill(YColor(0, 0, 0, 0));
        YDrawerToYBitmap drawer(&target);
        drawer.SetPaintState(kEnabled);
        const bool answer = style_->PaintControl(control, drawer);
        if (content)
            *content = answer;
        return target;
    }
    // The columns of a row painted in the colour (images blend, and stretch,
    // to within a few steps of it).
    static std::pair<int32_t, int32_t> Columns(const YBitmap& bitmap, int32_t y, YColor color)
    {
        // The larger value comes first in the subtraction, so the difference is never negative.
        // Against 255, a channel of 247 still matches and 246 does not. Alpha is not compared.
        auto near = [](uint8_t a, uint8_t b) { return (a > b ? a - b : b - a) <= 8; };
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t x = 0; x < bitmap.GetWidth(); ++x)
            if (const YColor c = bitmap.GetPixel(x, y); near(c.r, color.r) && near(c.g, color.g) && near(c.b, color.b))
            {
                if (first < 0)
                    first = x;
                last = x;
            }
        // Both ends are inclusive, and {-1, -1} means that no pixel of the row matched. Only the
        // outermost matches are kept, so a gap between them does not show in the result.
        return {first, last};
    }

    std::unique_ptr<YTexturedStyle> style_;
};

// Three conditions decide on the button: the style enables it, the control's flag is on, and the
// control is at least 1.3 times as wide as the button. For a 60 wide button that limit is 78, so
// 100 passes and 70 fails.
TEST_F(TexturedValueControls, TheValueButtonTakesTheRightEndWhenThereIsRoom)
{
    Load(
        [](StylePackageBuilder&, YXMLItem& tracker, YXMLItem&)
        {
            tracker.SetAttribute("enablevaluebutton", "1");
            AddLook(tracker, "valuebutton", kButton, 60, 20);
        });
    const struct
    {
        int32_t width;
        bool flag;
        // Rectangles include their right and bottom edges. The button's left is 99 - 60 = 39, and
        // the track ends one column before it, at 38. Without a button the track runs to the last
        // column, and the expected rectangle is the empty one with right at -1.
        YRect button;
        int32_t end;
    } cases[] = {
        {100, true, YRect{39, 0, 99, 19}, 38}, // 100 >= 60 x 1.3
        {70, true, YRect{0, 0, -1, -1}, 69},   // too narrow
        {100, false, YRect{0, 0, -1, -1}, 99}, // the control's flag is off
    };
    for (const auto& c : cases)
    {
        SceneBar bar(nullptr, YControlType::Tracker, YRect{0, 0, c.width - 1, 19});
        bar.valueButton = c.flag;
        const auto layout = style_->LayoutBar(style_->GetBarLook(false), bar);
        EXPECT_EQ(layout.valueButton.IsEmpty(), c.button.IsEmpty()) << c.width;
        if (!c.button.IsEmpty())
        {
            EXPECT_EQ(layout.valueButton, c.button);
        }
        EXPECT_EQ(layout.end, c.end) << c.width;
        EXPECT_EQ(style_->TrackerValueButtonRect(bar).right, c.button.right);
        // The value button shows the value text.
        YRect content;
        YRect client;
        style_->GetClientRect(bar, content, client);
        if (!c.button.IsEmpty())
        {
            EXPECT_EQ(content, c.button);
        }
    }
}

// The pointer is scaled to the control's height and its width follows in proportion. As the
// pointer must stay inside the bar, its centre can't reach the ends.
TEST_F(TexturedValueControls, AResizedPointerNarrowsTheRangeOfItsCentre)
{
    Load(
        [](StylePackageBuilder&, YXMLItem& tracker, YXMLItem&)
        {
            tracker.SetAttribute("enablepointer", "1");
            tracker.SetAttribute("resizepointerx", "1");
            tracker.SetAttribute("resizepointery", "1");
            tracker.SetAttribute("valuebordersize", "2");
            AddLook(tracker, "pointer", kPointer, 10, 20);
        });
    SceneBar bar(nullptr, YControlType::Tracker, YRect{0, 0, 99, 29});
    const auto layout = style_->LayoutBar(style_->GetBarLook(false), bar);
    // The division rounds up before it truncates: 329 / 20 gives 16, where 300 / 20 would give 15.
    EXPECT_EQ(layout.pointerWidth, 16); // (10 x 30 + 29) / 20
    EXPECT_EQ(layout.pointerHeight, 30);
    // Half the pointer, 8, plus the value border of 2 is kept free at each end. The centre
    // therefore moves from 10 to 89, a range of 79.
    EXPECT_EQ(layout.start, 8 + 2);
    EXPECT_EQ(layout.end, 99 - 8 - 2);
    // The widgets map the mouse over that range.
    const YTrackerPosition at = style_->TrackerValueFromPosition(bar, 10 + 79 / 2);
    // The position asked for is 10 + 39 = 49, so the fraction is 39 / 79, measured from the start
    // of the centre's range and not from the control's edge.
    EXPECT_EQ(at.start, 10);
    EXPECT_DOUBLE_EQ(at.fraction, double(79 / 2) / 79.0);
}

TEST_F(TexturedValueControls, TheSelectorRunsFromTheTrackStartToTheValue)
{
    Load(
        [](StylePackageBuilder&, YXMLItem& tracker, YXMLItem&)
        {
            tracker.SetAttribute("bordersize", "10");
            AddLook(tracker, "image", kImage);
            AddLook(tracker, "selector", kSelector);
        });
    // The track runs from 10 to 110: m = 99, the value 0.5 at 10 + 49.
    SceneBar bar(nullptr, YControlType::Tracker, YRect{0, 0, 120, 19});
    // 0.5 x 99 is 49.5, which truncates to 49, so the selector's last column is 59 and the image
    // takes over at 60.
    bar.positions.to = 0.5;
    bar.positions.pointerAtTo = true;
    bool content = false;
    const YBitmap painted = Paint(bar, &content);
    EXPECT_TRUE(content);
    EXPECT_EQ(Columns(painted, 10, kSelector), (std::pair<int32_t, int32_t>{10, 59}));
    EXPECT_EQ(Columns(painted, 10, kImage), (std::pair<int32_t, int32_t>{60, 110}));

    // An interval shows the selection between its ends.
    bar.positions.from = 0.25;
    const YBitmap interval = Paint(bar);
    // 0.25 x 99 is 24.75 and truncates to 24: the selection now begins at column 34, while its
    // other end stays at 59.
    EXPECT_EQ(Columns(interval, 10, kSelector), (std::pair<int32_t, int32_t>{10 + 24, 59}));
}

TEST_F(TexturedValueControls, AProgressBarAtZeroSelectsOnlyTheStartColumn)
{
    style_ = MinimalStyle(
        [](StylePackageBuilder& package)
        {
            YXMLItem& bar = *package.Description().GetOrCreateSubItem("progressbar");
            AddLook(bar, "image", kImage);
            AddLook(bar, "selector", kSelector);
        });
    SceneBar bar(nullptr, YControlType::ProgressBar, YRect{0, 0, 49, 9});
    bar.positions.from = 0.0;
    bar.positions.to = 0.0;
    const YBitmap painted = Paint(bar);
    // The end column of a selection is included, so even an empty range from 0 to 0 paints one
    // column, and the image gets the other 49.
    EXPECT_EQ(Columns(painted, 5, kSelector), (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(Columns(painted, 5, kImage), (std::pair<int32_t, int32_t>{1, 49}));
}

TEST_F(TexturedValueControls, TheDialsPointerFollowsTheValue)
{
    Load(
        [](StylePackageBuilder& package, YXMLItem&, YXMLItem& knob)
        {
            knob.SetAttribute("enablepointer", "1");
            AddImageLook(package, knob, "image", "dial", YSize{64, 64}, kImage);
            AddImageLook(package, knob, "selector", "pointer", YSize{8, 8}, kPointer);
        });
    SceneDial dial(nullptr, YControlType::Knob, YRect{0, 0, 63, 63});
    dial.position = 0.5;
    bool content = false;
    const YBitmap painted = Paint(dial, &content);
    EXPECT_TRUE(content);
    // Straight up at 0.5: the centre (31, 15), drawn from (27, 11) to (34, 18).
    EXPECT_EQ(Columns(painted, 11, kPointer), (std::pair<int32_t, int32_t>{27, 34}));
    EXPECT_EQ(Columns(painted, 18, kPointer), (std::pair<int32_t, int32_t>{27, 34}));
    // Rows 10 and 19 lie just outside the pointer. Together with rows 11 and 18 they pin its
    // height to exactly 8.
    EXPECT_EQ(Columns(painted, 10, kPointer).first, -1);
    EXPECT_EQ(Columns(painted, 19, kPointer).first, -1);
    // At 0 the pointer sits lower left.
    dial.position = 0.0;
    const YBitmap low = Paint(dial);
    EXPECT_LT(Columns(low, 45, kPointer).first, 31);

    YRect content1;
    YRect client;
    style_->GetClientRect(dial, content1, client);
    EXPECT_EQ(content1, (YRect{0, 0, 63, 63}));
}

TEST_F(TexturedValueControls, TheDialsPointerGrowsWithTheDialAtTheStylesScale)
{
    // A dial and pointer drawn at half the size and scaled twice paint as
    // the full-size ones do at a scale of 1.
    const struct
    {
        const char* resize;
        int32_t dial;
        int32_t pointer;
    } cases[] = {{"1", 64, 8}, {"2", 32, 4}};
    // The control stays 64 x 64 in both rounds and only the package changes. At a scale of 2, the
    // 32 pixel dial becomes 64 and the 4 pixel pointer 8, so the same pixels are expected.
    for (const auto& c : cases)
    {
        Load(
            [&](StylePackageBuilder& package, YXMLItem&, YXMLItem& knob)
            {
                package.Description().SetAttribute("ResizeX", c.resize);
                package.Description().SetAttribute("ResizeY", c.resize);
                knob.SetAttribute("enablepointer", "1");
                AddImageLook(package, knob, "image", "dial", YSize{c.dial, c.dial}, kImage);
                AddImageLook(package, knob, "selector", "pointer", YSize{c.pointer, c.pointer}, kPointer);
            });
        SceneDial dial(nullptr, YControlType::Knob, YRect{0, 0, 63, 63});
        dial.position = 0.5;
        const YBitmap painted = Paint(dial);
        EXPECT_EQ(Columns(painted, 11, kPointer), (std::pair<int32_t, int32_t>{27, 34})) << c.resize;
        EXPECT_EQ(Columns(painted, 18, kPointer), (std::pair<int32_t, int32_t>{27, 34})) << c.resize;
        EXPECT_EQ(Columns(painted, 10, kPointer).first, -1) << c.resize;
        EXPECT_EQ(Columns(painted, 19, kPointer).first, -1) << c.resize;
    }
}

TEST_F(TexturedValueControls, ARotatorsValueButtonStandsRightOfTheDial)
{
    style_ = MinimalStyle(
        [](StylePackageBuilder& package)
        {
            YXMLItem& rotator = *package.Description().GetOrCreateSubItem("rotator");
            rotator.SetAttribute("enablevaluebutton", "1");
            rotator.SetAttribute("valuebuttonoffsetx", "3");
            AddImageLook(package, rotator, "image", "dial", YSize{40, 40}, kImage);
            AddImageLook(package, rotator, "valuebutton", "button", YSize{60, 20}, kButton);
        });
    SceneDial rotator(nullptr, YControlType::Rotator, YRect{0, 0, 199, 39});
    const YBitmap painted = Paint(rotator);
    // The dial keeps its natural 40 columns at the left of the 200 wide control. The button image
    // starts 3 columns, its x offset, after the dial's last column, 39.
    EXPECT_EQ(Columns(painted, 20, kImage), (std::pair<int32_t, int32_t>{0, 39}));
    EXPECT_EQ(Columns(painted, 20, kButton).first, 39 + 3);
    EXPECT_EQ(style_->DialRect(rotator), (YRect{0, 0, 39, 39}));
    YRect content;
    YRect client;
    style_->GetClientRect(rotator, content, client);
    // The content area begins at the dial's right edge, without the button's offset, and runs to
    // the control's end.
    EXPECT_EQ(content, (YRect{39, 0, 199, 39}));
    // The control size adds the dial to the client width.
    EXPECT_EQ(style_->ClientToControlSize(rotator, YSize{50, 10}, YBorderKind::Outer), (YSize{90, 40}));
}

// With no value button beside it the dial is centred: (100 - 40) / 2 leaves 30 columns on each
// side. The painted pixels and DialRect must agree on that box.
TEST_F(TexturedValueControls, ADialAloneIsPaintedInTheMiddleWhereItsRectangleSays)
{
    Load(
        [](StylePackageBuilder& package, YXMLItem&, YXMLItem& knob) {
            AddImageLook(package, knob, "image", "dial", YSize{40, 40}, kImage);
        });
    SceneDial knob(nullptr, YControlType::Knob, YRect{0, 0, 99, 39});
    const YBitmap painted = Paint(knob);
    EXPECT_EQ(Columns(painted, 20, kImage), (std::pair<int32_t, int32_t>{30, 69}));
    EXPECT_EQ(style_->DialRect(knob), (YRect{30, 0, 69, 39}));
}

// Without a dial image the position has no effect on the pointer. At 0.3 the 2 x 2 image still
// covers columns and rows 30 and 31, the middle of the 64 pixel control, and the content rectangle
// is empty.
TEST_F(TexturedValueControls, ADialWithoutAnImageCentresItsPointer)
{
    Load(
        [](StylePackageBuilder& package, YXMLItem&, YXMLItem& knob)
        {
            knob.SetAttribute("enablepointer", "1");
            AddImageLook(package, knob, "selector", "pointer", YSize{2, 2}, kPointer);
        });
    SceneDial dial(nullptr, YControlType::Knob, YRect{0, 0, 63, 63});
    dial.position = 0.3;
    const YBitmap painted = Paint(dial);
    EXPECT_EQ(Columns(painted, 30, kPointer), (std::pair<int32_t, int32_t>{30, 31}));
    EXPECT_EQ(Columns(painted, 31, kPointer), (std::pair<int32_t, int32_t>{30, 31}));
    YRect content;
    YRect client;
    style_->GetClientRect(dial, content, client);
    EXPECT_TRUE(content.IsEmpty());
}
} // namespace
