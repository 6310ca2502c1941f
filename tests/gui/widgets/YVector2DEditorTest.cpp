// The vector editor: values from descriptions and states, normalised; the
// mouse points it; painting and help.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "gui/control/YDrawerUsingStyle.h"
#include "gui/widgets/YVector2DEditor.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace
{
// Checks that the vector editor holds a direction of length 1, or zero, whichever way the vector
// arrives: from a description, a saved state, a setter or the mouse. The recorder below stands in
// for a real drawer and keeps what Paint draws, so the circle and the line can be compared with
// the vector. Tests that click add the editor first, then show the window, because clicks are
// given relative to the editor's fixed position. Change notifications are counted along the way to
// tell user input from values set by code.
struct VectorDrawer : YDrawer
{
    void Circle(YPoint centre, int32_t radius, YColor color, YColorOp) override
    {
        circles.push_back({centre, radius, color});
    }
    void FillCircle(YPoint centre, int32_t radius, YColor color, YColorOp) override
    {
        filled.push_back({centre, radius, color});
    }
    // Holds one line only: a second call would overwrite the first, whereas circles are collected
    // and can be counted.
    void Line(const YPoint& from, const YPoint& to, const YPen& pen) override
    {
        lineFrom = from;
        lineTo = to;
        lineColor = pen.color;
    }
    struct Round
    {
        YPoint centre;
        int32_t radius;
        YColor color;
    };
    std::vector<Round> circles;
    std::vector<Round> filled;
    YPoint lineFrom;
    YPoint lineTo;
    YColor lineColor;
};

// Puts one editor at a known place and counts its change notifications. The root owns the editor;
// editor_ merely points to it and is null until AddEditor has run.
class VectorEditorTest : public WidgetWindowTest
{
protected:
    // A 64 x 64 editor at (20, 20).
    YVector2DEditor& AddEditor()
    {
        editor_ = &root_->Make<YVector2DEditor>("Direction", YVector2DLink::Own());
        // Both automatic size flags are cleared before the size is set, so the 64 x 64 area that
        // the click positions rely on stays fixed.
        editor_->EditFlags().automaticSize = false;
        editor_->EditFlags().autoDetectMinimalSize = false;
        editor_->SetPosition(YPoint{20, 20});
        editor_->SetSizeValue(YSize{64, 64});
        notes_.Watch(editor_->GetChangeEvent());
        return *editor_;
    }
    // Takes a point inside the editor and adds its position, so ClickAt(50, 31) presses at (70,
    // 51) in the window. Deliver runs last so that the notification has been counted when the
    // caller looks at notes_.
    void ClickAt(int32_t x, int32_t y)
    {
        Mouse(YMessageKind::LeftDown, YPoint{20 + x, 20 + y});
        Mouse(YMessageKind::LeftUp, YPoint{20 + x, 20 + y});
        Deliver();
    }

    YVector2DEditor* editor_ = nullptr;
    NotifyCounter notes_;
};

// Either a comma or a semicolon separates the coordinates. "3,4" has length 5 and becomes (0.6,
// 0.8); "7" lacks y, which counts as 0, and becomes (1, 0). Unreadable text counts as zero too,
// and a zero vector stays as it is, since dividing by its length is impossible.
TEST_F(VectorEditorTest, ValuesFromDescriptionsAreNormalised)
{
    struct Case
    {
        const char* text;
        double x;
        double y;
    } cases[] = {
        {"3,4", 0.6, 0.8}, {"3;4", 0.6, 0.8}, {"0,0", 0, 0}, {"-2,0", -1, 0},
        {"0;-5", 0, -1},   {"7", 1, 0},       {"x,y", 0, 0}, {"1.5;2", 0.6, 0.8},
    };
    for (const Case& c : cases)
    {
        // A new editor for each case keeps one result from passing for the next.
        YVector2DEditor editor(nullptr, "Direction", YVector2DLink::Own());
        YXMLItem element("vector2deditor");
        element.SetAttribute("value", c.text);
        editor.LoadFromXML(element);
        EXPECT_NEAR(editor.GetValue().x, c.x, 1e-12) << c.text;
        EXPECT_NEAR(editor.GetValue().y, c.y, 1e-12) << c.text;
    }
}

// The vector runs from the centre (31, 31) to the pointer, with y growing downwards. A click at
// (34, 35) is offset by (3, 4), which gives (0.6, 0.8); a click on the centre itself gives (0, 0).
TEST_F(VectorEditorTest, TheMousePointsTheVectorFromTheCentreAndNotifies)
{
    YVector2DEditor& editor = AddEditor();
    Show();
    struct Case
    {
        int32_t x;
        int32_t y;
        YVector2D value;
    } cases[] = {
        {50, 31, {1, 0}}, {31, 60, {0, 1}}, {31, 31, {0, 0}}, {0, 31, {-1, 0}}, {34, 35, {0.6, 0.8}},
    };
    int expected = 0;
    for (const Case& c : cases)
    {
        ClickAt(c.x, c.y);
        EXPECT_NEAR(editor.GetValue().x, c.value.x, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(editor.GetValue().y, c.value.y, 1e-12) << c.x << "," << c.y;
        // Counts exactly one notification per click.
        EXPECT_EQ(notes_.count, ++expected); // also at the centre
    }
    // A move without the button changes nothing.
    Mouse(YMessageKind::MouseMove, YPoint{20 + 50, 20 + 31});
    // The last click left x at 0.6. Had the move been followed, (50, 31) would have made it 1.
    EXPECT_NEAR(editor.GetValue().x, 0.6, 1e-12);
}

TEST_F(VectorEditorTest, SettersBindNormaliseAndIgnoreWhatDoesNotChange)
{
    YVector2DEditor& editor = AddEditor();
    Show();
    editor.SetValue(YVector2DLink::Value(YVector2D{0, 2}));
    EXPECT_EQ(editor.GetValue(), (YVector2D{0, 1}));
    // Paints first to clear the pending invalidation, so that any dirt found below would come from
    // the next setter.
    Repaint();
    editor.SetValue(YVector2DLink::Value(YVector2D{1e-21, 1}));
    EXPECT_EQ(editor.GetValue(), (YVector2D{0, 1})); // within 1e-20: nothing written
    EXPECT_FALSE(root_->Invalidation().windowDirty);

    // Declared outside the editor and bound by reference, so it must stay alive until the editor
    // is bound elsewhere.
    YVector2D outside{3, 4};
    editor.SetValue(YVector2DLink::To(outside));
    EXPECT_NEAR(outside.x, 0.6, 1e-15); // normalised in place
    EXPECT_NEAR(outside.y, 0.8, 1e-15);
    ClickAt(50, 31);
    EXPECT_EQ(outside, (YVector2D{1, 0})); // the mouse writes through the binding
    // Going back to its own vector brings out the (0, 1) stored before the binding; the (1, 0)
    // from the click went to the outside variable alone.
    editor.SetValue(YVector2DLink::Own());
    EXPECT_EQ(editor.GetValue(), (YVector2D{0, 1}));
    // The one notification belongs to the click. None of the setter calls raised one.
    EXPECT_EQ(notes_.count, 1);
}

// The coordinates are stored separately and normalised together after reading. That matters when
// one is absent: with x still 1 and y loaded as 1, both end at the square root of 0.5.
TEST_F(VectorEditorTest, TheStateKeepsTheVectorAndIsNormalisedOnLoad)
{
    YVector2DEditor& editor = AddEditor();
    editor.SetValue(YVector2DLink::Value(YVector2D{1, 1}));
    YXMLItem state("Direction");
    EXPECT_TRUE(editor.SaveState(state));
    YVector2DEditor restored(nullptr, "Restored", YVector2DLink::Own());
    restored.LoadState(state);
    EXPECT_NEAR(restored.GetValue().x, editor.GetValue().x, 1e-15);
    EXPECT_NEAR(restored.GetValue().y, editor.GetValue().y, 1e-15);
    YXMLItem edited("Direction");
    edited.SetAttribute("x", "2");
    edited.SetAttribute("y", "0");
    editor.LoadState(edited);
    EXPECT_EQ(editor.GetValue(), (YVector2D{1, 0}));
    YXMLItem onlyY("Direction");
    onlyY.SetAttribute("y", "1");
    editor.LoadState(onlyY); // x stays 1
    EXPECT_NEAR(editor.GetValue().x, std::sqrt(0.5), 1e-15);
}

// A new editor points to (1, 0), and each damaged state has to leave that untouched. One NaN or
// infinity let through would turn the whole vector into NaN on normalising.
TEST_F(VectorEditorTest, ADamagedStateKeepsTheCoordinatesItCannotRead)
{
    YVector2DEditor& editor = AddEditor();
    for (const char* damaged : {"nan", "inf", "-inf"})
    {
        SCOPED_TRACE(damaged);
        YXMLItem state("Direction");
        state.SetAttribute("x", damaged);
        state.SetAttribute("y", damaged);
        editor.LoadState(state);
        EXPECT_EQ(editor.GetValue(), (YVector2D{1, 0}));
    }
}

// The radius is 64 / 2 = 32 around (31, 31), and the line ends at the centre plus 32 times the
// vector, cut to whole pixels. For (0.6, 0.8) that is 31 + 19.2 and 31 + 25.6, so (50, 56). For
// (0, -1) it is y = -1, one pixel above the editor.
TEST_F(VectorEditorTest, ACircleOfHalfTheSizeWithTheLineEndingOnIt)
{
    YVector2DEditor& editor = AddEditor();
    Show();
    int32_t width = 0;
    int32_t height = 0;
    editor.GetMinimalSize(width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    struct Case
    {
        YVector2D value;
        YPoint end;
    } cases[] = {{{1, 0}, {63, 31}}, {{0, -1}, {31, -1}}, {{0, 0}, {31, 31}}, {{0.6, 0.8}, {50, 56}}};
    for (const Case& c : cases)
    {
        editor.SetValue(YVector2DLink::Value(c.value));
        // A new recorder per case, as the circles add up and exactly one is expected.
        VectorDrawer recorder;
        // The editor paints through the styled drawer, which passes the shapes on to the recorder.
        YDrawerUsingStyle<YDrawer> styled(editor, style_, &recorder);
        editor.Paint(styled);
        ASSERT_EQ(recorder.circles.size(), 1u);
        EXPECT_EQ(recorder.circles[0].radius, 32);
        EXPECT_EQ(recorder.circles[0].centre, (YPoint{31, 31}));
        EXPECT_EQ(recorder.circles[0].color.a, 120); // the opaque shape colour at 120
        ASSERT_EQ(recorder.filled.size(), 1u);
        EXPECT_EQ(recorder.filled[0].radius, 3);
        EXPECT_EQ(recorder.lineFrom, (YPoint{31, 31}));
        EXPECT_EQ(recorder.lineTo, c.end) << c.value.x << "," << c.value.y;
        // The line is fully opaque, unlike the circle around it.
        EXPECT_EQ(recorder.lineColor.a, 255);
    }
    YXMLItem help("help");
    editor.CollectHelpInfo(help);
    EXPECT_EQ(help.GetAttributeWithDefault("controlname", "").ToStdString(), "Vector editor");
    ASSERT_NE(help.FindSubItem("controlitem"), nullptr);
    EXPECT_TRUE(editor.HasCustomHelp());
}
} // namespace
