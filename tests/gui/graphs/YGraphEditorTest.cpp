#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/YXMLItem.h"
#include "gui/control/YWindowsCore.h"
#include "gui/graphs/YAxisRenderer.h"
#include "gui/graphs/YAxisRendererLevelGeneralized.h"
#include "gui/graphs/YGraph.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/YGraphSnapGrid.h"
#include "gui/graphs/YGraphXmlCreators.h"
#include "gui/widgets/YScrollBar.h"
#include "gui/widgets/YZoomer.h"
#include "tests/gui/control/xml/XmlTestSupport.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
// Scales X and Y differently, so the insets show which scale each edge takes.
class ScaledGraphStyle : public WidgetTestStyle
{
public:
    // Doubling here against one and a half below makes a mixed-up axis visible: a size of 36
    // becomes 72 through this one but 54 through ScaleY.
    int32_t ScaleX(int32_t size) override { return size * 2; }
    int32_t ScaleY(int32_t size) override { return size * 3 / 2; }
};

// A graph that records what the editor asks of it.
class RecordingGraph : public YGraph
{
public:
    // The log is borrowed, not owned, and must outlive the graph. The tests pass the fixture's
    // log_, which is destroyed after the graphs local to a test body.
    RecordingGraph(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}

    void Paint(YGraphHost&, YDrawer&) override { log_->push_back("paint " + name_); }
    // The kind is recorded before the answer is given, so a message shows up in the list whether
    // or not the graph claims it. Setting handles to true makes the graph claim every message it
    // receives.
    bool ProcessMessage(YGraphHost&, const YControlMessage& message) override
    {
        messages.push_back(message.kind);
        return handles;
    }
    bool SaveState(YXMLItem& element) override
    {
        // A graph with empty state reports that it has nothing to save and leaves the element
        // untouched. The saving test uses this to show that an element is still written for it.
        if (state.empty())
            return false;
        element.SetAttribute("v", YString::FromUTF8Text(state.c_str()));
        return true;
    }
    // A missing attribute reads as an empty string, so loading replaces the old state even when
    // nothing was stored.
    void LoadState(YXMLItem& element) override
    {
        state = element.GetAttributeWithDefault("v", YString()).ToStdString();
    }
    void UpdateRanges(YGraphHost&) override { ++rangeUpdates; }

    std::vector<YMessageKind> messages;
    bool handles = false;
    std::string state;
    int rangeUpdates = 0;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Labels at a quarter, a half and three quarters of the range; counts its renderings.
class QuarterRenderer final : public YAxisRenderer
{
public:
    // Turns each fixed position into a pixel by its share of the visible range, which must not be
    // empty because its length is the divisor. With 0 to 1 visible on a strip from 0 to 200,
    // position 0.25 lands on pixel 50. Positions outside the visible range are still reported,
    // with pixels beyond the strip.
    void Render(YStyledDrawer&, const YRect& strip, YAxisOrientation, AxisRenderResult& result, const AxisParams&,
                AxisVisibleRange& visible) override
    {
        ++renderings;
        for (double position : {0.25, 0.5, 0.75})
        {
            const double pixel =
                strip.left + (position - visible.start) / (visible.end - visible.start) * (strip.right - strip.left);
            result.Shown.push_back(AxisShownLabel{YContent::FromText("x"), strip, pixel, position});
        }
    }
    int renderings = 0;
};

// Keeps the outlines drawn; draws nothing.
class OutlineRecorder final : public YDrawer
{
public:
    // Stores the rectangles in drawing order, so a test can take the first one as the border of a
    // box.
    void Rectangle(YRect rect, YColor, YColorOp) override { outlines.push_back(rect); }
    void FillRectangle(YRect, YColor, YColorOp) override {}
    void AlignedTextOut(YFont&, YRect, const YString&, YAlignment, YColor, YColorOp) override {}
    std::vector<YRect> outlines;
};

// Keeps where each text lands along x, as the text layout places a single line.
class TextSpanRecorder final : public YDrawer
{
public:
    struct Drawn
    {
        std::string text;
        YRect box;
        int32_t from = 0;
        int32_t to = 0;
    };
    void FillRectangle(YRect, YColor, YColorOp) override {}
    // Works out the first and last pixel each text covers from its measured width and its
    // alignment, so that overlaps between labels can be found without rendering anything.
    void AlignedTextOut(YFont& font, YRect rect, const YString& text, YAlignment alignment, YColor, YColorOp) override
    {
        const int32_t width = font.GetTextWidth(text);
        // The right edge is inclusive, hence the plus one. A box from 0 to 99 with a text of 30
        // pixels leaves a slack of 70, and a text wider than its box gives a negative slack.
        const int32_t slack = rect.right + 1 - rect.left - width;
        int32_t from = rect.left;
        // Only the low two bits select the horizontal placement; a value matching neither case
        // stays at the left edge. With a slack of 70 in a box from 0 to 99, right alignment covers
        // 70 to 99 and centring covers 35 to 64. An odd slack of 71 rounds up, so a centred text
        // starts at 36.
        switch (uint8_t(alignment) & 3)
        {
        case uint8_t(YAlignment::Right):
            from += slack;
            break;
        case uint8_t(YAlignment::HCenter):
            from += (slack + 1) >> 1;
            break;
        }
        texts.push_back(Drawn{text.ToStdString(), rect, from, from + width - 1});
    }
    std::vector<Drawn> texts;
};

constexpr uint8_t kAlt = YModifier::Option;
constexpr uint8_t kCtrl = YModifier::Command;

// Fixture with an editor of 300 by 200 pixels inside a root of 400 by 300. Helpers that take
// window points, such as DragZoomRect, pair with At and AreaPoint, whereas Wheel takes a point
// local to the editor and converts it itself.
class GraphEditorTest : public ControlWindowTest
{
protected:
    GraphEditorTest()
    {
        // The style is set before the editor is made, so the editor is created under a root that
        // already has the test's scale factors.
        root_->SetStyle(&style_);
        root_->SetSizeValue(YSize{400, 300});
        editor_ = &root_->Make<YGraphEditor>("Graphs");
        Place(YRect{10, 10, 309, 209});
    }
    // The control tree has to go while style_ is still alive. Members of this class are destroyed
    // before those of the base class, so without the reset root_ would outlive the style it was
    // given.
    ~GraphEditorTest() override { root_.reset(); }

    // Sets an exact position and size from a rectangle with inclusive edges, so 10 to 309 gives a
    // width of 300. Both automatic flags are cleared first so that the size given here is the one
    // that counts.
    void Place(const YRect& rect)
    {
        editor_->EditFlags().automaticSize = false;
        editor_->EditFlags().autoDetectMinimalSize = false;
        editor_->SetPosition(YPoint{rect.left, rect.top});
        editor_->SetSizeValue(YSize{rect.right - rect.left + 1, rect.bottom - rect.top + 1});
    }
    // A window point of a pixel of the editor.
    YPoint At(YPoint local) const
    {
        const YPoint origin = editor_->GetWindowOrigin();
        return YPoint{origin.x + local.x, origin.y + local.y};
    }
    // Converts fractions of the graph area to a window point. The y fraction counts upwards from
    // the bottom edge, against the pixel direction, and the fraction 1 hits the last pixel inside
    // the area rather than the one after it.
    YPoint AreaPoint(double fx, double fy) const
    {
        const YRect a = editor_->GetGraphArea();
        return At(YPoint{a.left + int32_t(std::lround(fx * (a.right - a.left))),
                         a.bottom - int32_t(std::lround(fy * (a.bottom - a.top)))});
    }
    // Hands the message straight to the editor instead of sending it through the window, but the
    // coordinates still have to be window coordinates, as for a delivered message.
    void Wheel(YPoint local, int32_t delta)
    {
        YControlMessage message;
        message.kind = YMessageKind::Wheel;
        const YPoint p = At(local);
        message.x = p.x;
        message.y = p.y;
        message.wheel = delta;
        editor_->ProcessMessage(message);
    }
    // Plays a complete press, move and release with window points. The left button bit is set only
    // on the move, since that is the message during which the button is held. Alt is the default
    // modifier because it selects the zoom rectangle.
    void DragZoomRect(YPoint from, YPoint to, uint8_t modifiers = kAlt)
    {
        Mouse(YMessageKind::LeftDown, from, modifiers);
        Mouse(YMessageKind::MouseMove, to, modifiers | YModifier::LeftButton);
        Mouse(YMessageKind::LeftUp, to, modifiers);
    }
    struct Zoom
    {
        double x0, x1, y0, y1;
    };
    // Takes a copy of all four zoom limits, so that a test can compare the view before and after a
    // gesture.
    Zoom ZoomState() const
    {
        return Zoom{editor_->GetZoomX0(), editor_->GetZoomX1(), editor_->GetZoomY0(), editor_->GetZoomY1()};
    }

    ScaledGraphStyle style_;
    YGraphEditor* editor_ = nullptr;
    std::vector<std::string> log_;
};

// Checks the insets with both scale factors in play: 36 times one and a half is 54 at the left,
// and 12 times two is 24 at the bottom. The frame lies two pixels outside the graph area, and the
// overlay runs from the frame's left and bottom edges to the client's top and right edges. Moving
// the labels to the right side moves the 54 pixels with them.
TEST_F(GraphEditorTest, ANewEditorLeavesRoomForItsLabelsAndShowsBothZoomers)
{
    Show();
    const YGraphEditorOptions& o = editor_->GetOptions();
    EXPECT_TRUE(o.zoomX && o.zoomY && o.labelsBottom && o.labelsLeft && o.frameLines);
    EXPECT_FALSE(o.labelsRight || o.crosshair || o.showCoordinates);
    const YRect client = editor_->GetClientRect();
    const YRect area = editor_->GetGraphArea();
    // Left: the Y scale of 36, plus 5; bottom: the X scale of 12, plus 5.
    EXPECT_EQ(area.left, client.left + 54 + 5);
    EXPECT_EQ(area.top, client.top + 5);
    EXPECT_EQ(area.right, client.right - 5);
    EXPECT_EQ(area.bottom, client.bottom - 24 - 5);
    EXPECT_EQ(editor_->GetFrameRect(), (YRect{area.left - 2, area.top - 2, area.right + 2, area.bottom + 2}));
    EXPECT_EQ(editor_->GetOverlayRect(), (YRect{area.left - 2, client.top, client.right, area.bottom + 2}));
    EXPECT_TRUE(editor_->GetZoomerX().Flags().visible);
    EXPECT_TRUE(editor_->GetZoomerY().Flags().visible);

    // The options are changed in a copy and handed back as a whole; the layout is then updated
    // before any rectangle is read again.
    YGraphEditorOptions options = o;
    options.labelsLeft = false;
    options.labelsRight = true;
    options.zoomY = false;
    editor_->SetOptions(options);
    editor_->UpdatePosition();
    // Without the vertical zoomer the client area grows to the right.
    const YRect wider = editor_->GetClientRect();
    EXPECT_GT(wider.right, client.right);
    EXPECT_EQ(editor_->GetGraphArea().left, wider.left + 5);
    EXPECT_EQ(editor_->GetGraphArea().right, wider.right - 54 - 5);
    EXPECT_FALSE(editor_->GetZoomerY().Flags().visible);
}

// The 59 is the scaled left inset, 54 plus 5, and the 29 is the scaled bottom inset, 24 plus 5.
// The size for layouts is 96 pixels larger in both directions: 124 becomes 220 and 64 becomes 160.
TEST_F(GraphEditorTest, MinimalSizesFollowTheInsets)
{
    int32_t w = 0, h = 0;
    editor_->GetMinimalSize(w, h);
    EXPECT_EQ(w, 60 + 59 + 5);
    EXPECT_EQ(h, 5 + 29 + 30);
    editor_->GetMinimalSizeForLayout(w, h);
    EXPECT_EQ(w, 60 + 59 + 5 + 96);
    EXPECT_EQ(h, 5 + 29 + 126);
}

TEST(GraphSnapGrid, SnapsToTheNearerEndOfItsInterval)
{
    YGraphSnapGrid grid;
    EXPECT_EQ(grid.Snap(0.3), 0.3) << "no grid painted yet";
    // The lines are added out of order on purpose of the lookup: the results must be the same as
    // for a sorted grid with 0 and 1 as its implied outer ends.
    grid.Add(0.5);
    grid.Add(0.25);
    // The inputs 0.375 and 0.125 lie exactly halfway between two lines and go to the upper one.
    // These values have exact binary forms, so the ties are real and not a matter of rounding.
    // Inputs below 0 or above 1 end at the outer limits.
    const struct
    {
        double in, out;
    } cases[] = {{0.3, 0.25}, {0.375, 0.5}, {0.1, 0.0}, {0.125, 0.25}, {0.9, 1.0}, {-0.2, 0.0}, {1.5, 1.0}};
    for (const auto& c : cases)
        EXPECT_EQ(grid.Snap(c.in), c.out) << c.in;
    grid.Clear();
    EXPECT_EQ(grid.Snap(0.3), 0.3);
}

// Snap lines are a by-product of painting, so each zoom change is followed by a repaint before
// SnapX is asked again. Without the repaint the answers would still come from the previous grid.
TEST_F(GraphEditorTest, SnappingFollowsTheGridOfTheLastPaint)
{
    QuarterRenderer renderer;
    editor_->SetRenderers(&renderer, nullptr, nullptr);
    Show();
    editor_->GetZoomerX().SetPageSize(false, 1.0);
    editor_->OnZoomChanged();
    editor_->Invalidate();
    Repaint();
    ASSERT_GE(renderer.renderings, 1);
    // The inner label at 0.5 and four subdivisions between labels: 0.3125 is the nearest line.
    EXPECT_DOUBLE_EQ(editor_->SnapX(0.3), 0.3125);
    EXPECT_DOUBLE_EQ(editor_->SnapX(0.49), 0.5);
    EXPECT_DOUBLE_EQ(editor_->SnapY(0.3), 0.3) << "no left renderer: the built-in grid records nothing";

    // Zoomed to exactly a tenth, the built-in labels take over.
    editor_->GetZoomerX().SetPageSize(false, 0.1);
    // Starting at zero keeps the width exact: 0.1 minus 0.0 is 0.1 again, whereas a difference of
    // two other limits could be off in the last bit and fail the exact comparison below.
    editor_->GetZoomerX().SetPosition(false, 0.0);
    editor_->OnZoomChanged();
    ASSERT_EQ(editor_->GetZoomX1() - editor_->GetZoomX0(), 0.1);
    const int before = renderer.renderings;
    editor_->Invalidate();
    Repaint();
    // An unchanged count shows that the installed renderer was not called for this paint. The
    // value 0.3 then comes back unsnapped, as with an empty grid.
    EXPECT_EQ(renderer.renderings, before);
    EXPECT_DOUBLE_EQ(editor_->SnapX(0.3), 0.3);
}

// One step scales the page by 0.8, so two steps in give 0.64. The message of -240 carries twice
// the usual amount but goes back one step to 0.8; two steps would have reached 1.0.
TEST_F(GraphEditorTest, EachWheelMessageZoomsOneStepWhateverItsAmount)
{
    Show();
    const YPoint centre{150, 100};
    Wheel(centre, 120);
    Wheel(centre, 120);
    EXPECT_NEAR(editor_->GetZoomerX().GetPageSize(), 0.64, 1e-12);
    Wheel(centre, -240);
    EXPECT_NEAR(editor_->GetZoomerX().GetPageSize(), 0.8, 1e-12);
    EXPECT_NEAR(editor_->GetZoomY1() - editor_->GetZoomY0(), 0.8, 1e-12);
}

// The tolerance of 0.01 covers the rounding of fractions to whole pixels. The second drag swaps
// the same two corners, hits the same pixels and must therefore match the first result far more
// closely.
TEST_F(GraphEditorTest, AZoomRectangleZoomsTheSameInEveryDirection)
{
    Show();
    DragZoomRect(AreaPoint(0.25, 0.75), AreaPoint(0.5, 0.25));
    const Zoom forward = ZoomState();
    EXPECT_NEAR(forward.x0, 0.25, 0.01);
    EXPECT_NEAR(forward.x1, 0.5, 0.01);
    EXPECT_NEAR(forward.y0, 0.25, 0.01);
    EXPECT_NEAR(forward.y1, 0.75, 0.01);

    // The first zoom has to be undone before the second drag, because the corners are fractions of
    // the visible area and would otherwise select a part of the already zoomed view. OnZoomChanged
    // follows because the zoomers were changed directly.
    editor_->GetZoomerX().ZoomDefault(false);
    editor_->GetZoomerY().ZoomDefault(false);
    editor_->OnZoomChanged();
    DragZoomRect(AreaPoint(0.5, 0.25), AreaPoint(0.25, 0.75));
    const Zoom backward = ZoomState();
    EXPECT_DOUBLE_EQ(backward.x0, forward.x0);
    EXPECT_DOUBLE_EQ(backward.x1, forward.x1);
    EXPECT_DOUBLE_EQ(backward.y0, forward.y0);
    EXPECT_DOUBLE_EQ(backward.y1, forward.y1);
}

// The first drag is flat and the second has no width. Either would ask for an empty range on one
// axis, so the full view must remain on both axes, not just on the degenerate one.
TEST_F(GraphEditorTest, AZoomRectangleWithoutHeightOrWidthDoesNotZoom)
{
    Show();
    DragZoomRect(AreaPoint(0.2, 0.5), AreaPoint(0.7, 0.5));
    DragZoomRect(AreaPoint(0.4, 0.2), AreaPoint(0.4, 0.8));
    const Zoom z = ZoomState();
    EXPECT_EQ(z.x0, 0.0);
    EXPECT_EQ(z.x1, 1.0);
    EXPECT_EQ(z.y0, 0.0);
    EXPECT_EQ(z.y1, 1.0);
}

// Zooming to the middle half first leaves a quarter of the range free on each side; at full view
// there would be nothing to pan to. Adding Ctrl to Alt turns the drag from a zoom rectangle into a
// pan.
TEST_F(GraphEditorTest, PanningMovesTheZoomedView)
{
    Show();
    DragZoomRect(AreaPoint(0.25, 0.25), AreaPoint(0.75, 0.75));
    const Zoom before = ZoomState();
    Mouse(YMessageKind::LeftDown, AreaPoint(0.5, 0.5), kAlt | kCtrl);
    YCursor* cursor = nullptr;
    // The cursor is asked for between press and release because the move cursor is expected while
    // the pan is in progress.
    EXPECT_EQ(editor_->GetCursorAt(editor_->ToLocal(AreaPoint(0.5, 0.5)), cursor), YStdCursor::Move);
    Mouse(YMessageKind::MouseMove, AreaPoint(0.25, 0.5), kAlt | kCtrl | YModifier::LeftButton);
    Mouse(YMessageKind::LeftUp, AreaPoint(0.25, 0.5), kAlt | kCtrl);
    const Zoom after = ZoomState();
    // Dragging to the left shows what lies to the right.
    EXPECT_GT(after.x0, before.x0);
    EXPECT_NEAR(after.x1 - after.x0, before.x1 - before.x0, 1e-9);
    EXPECT_NEAR(after.y0, before.y0, 1e-9);
}

// With zooming switched off for one axis, the Alt drag is no longer taken for a zoom rectangle, so
// the x range stays full as well and the graph sees both the press and the release.
TEST_F(GraphEditorTest, WithoutYZoomAltDraggingGoesToTheGraphs)
{
    RecordingGraph graph(&log_, "a");
    editor_->AddGraph(graph, false);
    YGraphEditorOptions options = editor_->GetOptions();
    options.zoomY = false;
    editor_->SetOptions(options);
    Show();
    DragZoomRect(AreaPoint(0.2, 0.2), AreaPoint(0.6, 0.6));
    EXPECT_EQ(editor_->GetZoomX1(), 1.0);
    const auto& m = graph.messages;
    EXPECT_NE(std::find(m.begin(), m.end(), YMessageKind::LeftDown), m.end());
    EXPECT_NE(std::find(m.begin(), m.end(), YMessageKind::LeftUp), m.end());
}

TEST_F(GraphEditorTest, TheFirstGraphThatHandlesAMessageStopsTheRouting)
{
    RecordingGraph first(&log_, "first"), second(&log_, "second"), hidden(&log_, "hidden");
    hidden.SetVisible(false);
    // The hidden graph would claim the message if it were asked, and it was added first. An empty
    // message list together with a reached second graph in the order proves that it was skipped.
    hidden.handles = true;
    first.handles = true;
    editor_->AddGraph(hidden, false);
    editor_->AddGraph(first, false);
    editor_->AddGraph(second, false);
    Show();
    Wheel(YPoint{150, 100}, 120);
    EXPECT_TRUE(hidden.messages.empty());
    EXPECT_EQ(first.messages.size(), 1u);
    EXPECT_TRUE(second.messages.empty());
    EXPECT_EQ(editor_->GetZoomX1(), 1.0) << "a handled wheel does not zoom";
}

// The view is zoomed in first so that there is room to scroll. Each key press must be reported as
// handled, and Deliver runs before the zoom is read. Y grows upwards, so scrolling down lowers y0.
// The key release is claimed as well.
TEST_F(GraphEditorTest, ArrowKeysScrollTheZoomedView)
{
    Show();
    editor_->ZoomInAt(editor_->ToLocal(AreaPoint(0.5, 0.5)));
    const double x0 = editor_->GetZoomX0();
    const double y0 = editor_->GetZoomY0();
    YControlMessage key;
    key.kind = YMessageKind::KeyDown;
    key.key = YKeyCode::Right;
    EXPECT_EQ(editor_->ProcessMessage(key), 1);
    Deliver();
    EXPECT_GT(editor_->GetZoomX0(), x0);
    key.key = YKeyCode::Down;
    EXPECT_EQ(editor_->ProcessMessage(key), 1);
    Deliver();
    EXPECT_LT(editor_->GetZoomY0(), y0) << "down shows what lies below";
    key.kind = YMessageKind::KeyUp;
    EXPECT_EQ(editor_->ProcessMessage(key), 1);
}

// Both graphs have empty state in the first half and decline to save, yet each gets its element,
// numbered in the order of adding. This keeps the numbers tied to the graphs when only some have
// state, as in the second half where b alone is restored from graph1.
TEST_F(GraphEditorTest, SavingTwoGraphsWritesAnElementForEach)
{
    RecordingGraph a(&log_, "a"), b(&log_, "b");
    editor_->AddGraph(a, false);
    editor_->AddGraph(b, false);
    YXMLItem element("state");
    editor_->SaveState(element);
    EXPECT_NE(element.FindSubItem("graph0"), nullptr);
    EXPECT_NE(element.FindSubItem("graph1"), nullptr);
    EXPECT_EQ(element.FindSubItem("graph2"), nullptr);

    b.state = "kept";
    YXMLItem saved("state");
    EXPECT_TRUE(editor_->SaveState(saved));
    b.state.clear();
    // Reset just before loading, since adding graphs may already have counted; the check then
    // covers the load alone.
    a.rangeUpdates = 0;
    editor_->LoadState(saved);
    EXPECT_EQ(b.state, "kept");
    EXPECT_GE(a.rangeUpdates, 1) << "loading refreshes the graphs' mappings";
}

// The graphs are added as top, a, b and hidden. The expected log runs backwards through that order
// without the hidden graph and ends with the one flagged as on top.
TEST_F(GraphEditorTest, GraphsPaintLastFirstAndOnTopGraphsAfterTheRest)
{
    RecordingGraph a(&log_, "a"), b(&log_, "b"), top(&log_, "top"), hidden(&log_, "hidden");
    top.SetFlag(YGraphFlag::OnTop, true);
    hidden.SetVisible(false);
    for (RecordingGraph* g : {&top, &a, &b, &hidden})
        editor_->AddGraph(*g, false);
    Show();
    // Drops what the first display painted, so that the log holds just the repaint below.
    log_.clear();
    editor_->Invalidate();
    Repaint();
    EXPECT_EQ(log_, (std::vector<std::string>{"paint b", "paint a", "paint top"}));
}

TEST_F(GraphEditorTest, WithTheSoftwareDrawerAnOverlayGraphPaintsThroughItsOwnPainter)
{
    // The setting is global and matters while the graphs are added. It is put back before the
    // first assertion, because a failing ASSERT leaves the function at once and would carry the
    // changed mode into later tests.
    const YGPUMode gpu = GetWindowsSettings().gpuAcceleration;
    GetWindowsSettings().gpuAcceleration = YGPUMode::Disabled;
    RecordingGraph overlay(&log_, "overlay"), plain(&log_, "plain");
    overlay.SetFlag(YGraphFlag::Overlay, true);
    editor_->AddGraph(overlay, false);
    editor_->AddGraph(plain, false);
    GetWindowsSettings().gpuAcceleration = gpu;
    YControl* painter = overlay.GetOverlayPainter();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->GetParent(), editor_);
    EXPECT_EQ(plain.GetOverlayPainter(), nullptr);
    Show();
    const YRect o = editor_->GetOverlayRect();
    EXPECT_EQ(painter->GetPositionInParent(), (YPoint{o.left, o.top}));
    log_.clear();
    editor_->Invalidate();
    Repaint();
    // Once by its painter, never by the editor.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "paint overlay"), 1);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "paint plain"), 1);
    // The painter is a child control of the editor, so removing the graph must take exactly one
    // child away and clear the graph's pointer to it.
    const int32_t children = editor_->GetChildCount();
    editor_->RemoveGraph(overlay);
    EXPECT_EQ(overlay.GetOverlayPainter(), nullptr);
    EXPECT_EQ(editor_->GetChildCount(), children - 1);
}

TEST_F(GraphEditorTest, AHintBoxFollowsTheMouseAndStaysInsideTheGraphArea)
{
    Show();
    const YRect a = editor_->GetGraphArea();
    // "hint": 4 characters of 6 pixels, one line of 10, plus 4 each way.
    const int32_t w = 28, h = 14;
    // Returns the first outline drawn for a given mouse and hint position. If nothing was drawn it
    // returns the empty rectangle, so the comparison fails cleanly instead of reading from an
    // empty list.
    auto boxAt = [&](YPoint mouse, YPoint position)
    {
        system_->SetMousePosition(*root_, At(mouse));
        OutlineRecorder drawer;
        YColor color(200, 10, 10, 255);
        editor_->DrawHint(drawer, "hint", color, position);
        return drawer.outlines.empty() ? kEmptyRect : drawer.outlines.front();
    };
    // The largest integer in both coordinates stands for no fixed position and makes the box
    // follow the mouse.
    const YPoint follow{INT_MAX, INT_MAX};
    const YPoint middle{(a.left + a.right) / 2, (a.top + a.bottom) / 2};
    EXPECT_EQ(boxAt(middle, follow),
              (YRect{middle.x + 20, middle.y - h / 2, middle.x + 20 + w - 1, middle.y - h / 2 + h - 1}));
    // Near the right edge the box jumps to the left of the mouse.
    const YPoint right{a.right - 10, middle.y};
    EXPECT_EQ(boxAt(right, follow),
              (YRect{right.x - 20 - w - 1, right.y - h / 2, right.x - 20, right.y - h / 2 + h - 1}));
    // A fixed point near the bottom: the box ends one pixel above the edge.
    EXPECT_EQ(boxAt(middle, YPoint{a.left, a.bottom - 5}),
              (YRect{a.left, a.bottom - h - 2, a.left + w - 1, a.bottom - 1}));
}

// Covers both orders of destruction. The graph in the inner scope dies first and must remove
// itself from the editor; the kept graph outlives the editor and must end up with a null host
// rather than a dangling pointer. Removing a graph that was never added changes nothing.
TEST_F(GraphEditorTest, GraphsAndEditorDetachInEitherOrder)
{
    RecordingGraph kept(&log_, "kept");
    {
        RecordingGraph gone(&log_, "gone");
        editor_->AddGraph(gone, false);
        editor_->AddGraph(kept, false);
        EXPECT_EQ(gone.GetEditor(), static_cast<YGraphHost*>(editor_));
    }
    ASSERT_EQ(editor_->GetGraphCount(), 1);
    EXPECT_EQ(editor_->GetGraph(0), &kept);
    RecordingGraph stranger(&log_, "stranger");
    editor_->RemoveGraph(stranger);
    EXPECT_EQ(editor_->GetGraphCount(), 1);
    root_.reset();
    EXPECT_EQ(kept.GetEditor(), nullptr);
}

TEST_F(GraphEditorTest, TheFirstGraphsRangesBecomeTheEditorsWhenAsked)
{
    class Ranged : public YGraph
    {
    public:
        YGraphRanges GetRanges() const override { return YGraphRanges{-80, 0, 20, 20000}; }
    } ranged, second;
    editor_->AddGraph(ranged, true);
    editor_->AddGraph(second, true);
    EXPECT_EQ(editor_->GetMinX(), -80);
    EXPECT_EQ(editor_->GetMaxY(), 20000);
}

// With one pixel between the insets, right minus left is zero, and a plain division by it would
// give infinity or NaN. Mapping in both directions and zooming at that pixel must stay finite.
TEST_F(GraphEditorTest, ANarrowGraphAreaNeverDividesByZero)
{
    Show();
    // Exactly one pixel between the insets.
    const YRect client = editor_->GetClientRect();
    const YSize size = editor_->GetSize();
    // Subtracting the client size leaves what the editor uses around it, which stays the same.
    // Adding the insets and one pixel then makes the client area 65 by 35.
    editor_->SetSizeValue(YSize{size.width - (client.right - client.left + 1) + 59 + 5 + 1,
                                size.height - (client.bottom - client.top + 1) + 5 + 29 + 1});
    editor_->UpdatePosition();
    const YRect a = editor_->GetGraphArea();
    ASSERT_EQ(a.left, a.right);
    ASSERT_EQ(a.top, a.bottom);
    const YPointF f = editor_->FractionAt(YPoint{a.left, a.top});
    EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.y));
    Wheel(YPoint{a.left, a.top}, 120);
    EXPECT_TRUE(std::isfinite(editor_->GetZoomX0()));
    const YPointF p = editor_->MapToPixel(0.5, 0.5);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    // No value is compared after this; the paint only has to complete with an area this small.
    editor_->Invalidate();
    Repaint();
}

// The graph writes a name of its own, but the editor's name must survive at the top level. The
// graph's name, text and item are instead joined into the single info string.
TEST_F(GraphEditorTest, HelpListsTheGesturesAndTheGraphsHelp)
{
    class Helpful : public YGraph
    {
    public:
        void SaveHelpToXML(YXMLItem& item) override
        {
            item.SetAttribute("controlname", "Envelope");
            item.SetAttribute("control", "Shows the envelope.");
            item.AddSubItem("controlitem")->SetText("Drag a point.");
        }
    } graph;
    editor_->AddGraph(graph, false);
    YXMLItem element("help");
    editor_->CollectHelpInfo(element);
    EXPECT_EQ(element.GetAttributeWithDefault("controlname", "").ToStdString(), "Graph editor");
    int items = 0;
    for (const YXMLItem* item : element.SubItems())
        items += item->GetName() == YString("controlitem") ? 1 : 0;
    EXPECT_EQ(items, 4);
    EXPECT_EQ(element.GetAttributeWithDefault("info", "").ToStdString(),
              "<header1>Envelope</header1>Shows the envelope.<li>Drag a point.</li>");
}
} // namespace

namespace
{
TEST_F(GraphEditorTest, TheGraphEditorElementBuildsAnEditorWithItsZoomers)
{
    // The creators have to be registered before loading, as they are what turns the grapheditor
    // element into a control.
    AddXmlRows(&RegisterGraphXmlCreators);
    std::unique_ptr<YXMLItem> description = ParseXml(R"(<window><grapheditor id="Curve"/></window>)");
    root_->LoadFromXML(*description);
    // The fixture's own editor is already a child of the root, so the one built from the
    // description is looked up as the last child.
    auto* built = dynamic_cast<YGraphEditor*>(root_->GetChild(root_->GetChildCount() - 1));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetIdentifier().ToStdString(), "Curve");
    EXPECT_EQ(built->GetZoomerX().GetIdentifier().ToStdString(), "ZoomerX");
    EXPECT_EQ(built->GetZoomerY().GetIdentifier().ToStdString(), "ZoomerY");
}

// The flag passed when attaching picks the side, false for left and true for right. Each side has
// its own range, so attaching at the right leaves -80 to 0 at the left, and the None type later
// hides the left labels without touching the right ones.
TEST_F(GraphEditorTest, ALevelAxisInstallsItsRangeAndLabelsOnItsSideAndNoneHidesThem)
{
    using Type = YAxisRendererLevelGeneralizedType;
    YAxisRendererLevelGeneralized left;
    left.SetType(Type::Minus80dB);
    left.AttachToGraphEditor(*editor_, false);
    EXPECT_TRUE(editor_->GetOptions().labelsLeft);
    EXPECT_EQ(editor_->GetMinY(), -80.0);
    EXPECT_EQ(editor_->GetMaxY(), 0.0);
    EXPECT_EQ(editor_->YLabelText(-6.0).ToStdString(), "-6.00 dB");

    YAxisRendererLevelGeneralized right;
    right.SetType(Type::EBU18);
    right.AttachToGraphEditor(*editor_, true);
    EXPECT_TRUE(editor_->GetOptions().labelsRight);
    EXPECT_EQ(editor_->GetRightMin(), -36.0);
    EXPECT_EQ(editor_->GetRightMax(), 18.0);
    EXPECT_EQ(editor_->GetMinY(), -80.0); // the left side keeps its own

    left.SetType(Type::None);
    left.AttachToGraphEditor(*editor_, false);
    EXPECT_FALSE(editor_->GetOptions().labelsLeft);
    EXPECT_TRUE(editor_->GetOptions().labelsRight);
}

// Paints several ranges and widths into a recorder and checks that no two bottom labels share a
// pixel. The start label is always expected; the end label is expected once where it fits. At a
// width of 130 the insets of 59 and 5 leave at most 66 pixels, too few for both ends.
TEST_F(GraphEditorTest, BottomLabelsThatWouldCrowdTheirNeighbourAreSkipped)
{
    struct Case
    {
        double seconds;  // the range of the axis
        int32_t width;   // of the editor
        int32_t spacing; // between label positions
        bool endShown;   // whether the range's end has room beside its start
    };
    // 5.094 s over 900 pixels put "4731 ms" over the end label "5094 ms".
    const Case cases[] = {
        {5.094, 900, 60, true}, {5.094, 700, 60, true},  {0.25, 400, 60, true},
        {100.0, 300, 30, true}, {5.094, 130, 60, false},
    };
    editor_->SetLabelTexts(FormatMillisecondsLabel, FormatPercentLabel, FormatPercentLabel);
    Show();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.seconds << " s over " << c.width << " px");
        Place(YRect{0, 0, c.width - 1, 199});
        editor_->UpdatePosition();
        editor_->SetRangeX(0.0, c.seconds);
        editor_->SetLabelSpacing(c.spacing, 30);
        TextSpanRecorder drawer;
        editor_->Paint(drawer);
        const YRect area = editor_->GetGraphArea();
        std::vector<TextSpanRecorder::Drawn> bottom;
        // The left labels arrive in the same list, so the ones below the graph area are picked by
        // the top of their box.
        for (const auto& text : drawer.texts)
            if (text.box.top > area.bottom)
                bottom.push_back(text);
        ASSERT_FALSE(bottom.empty());
        // Read before sorting, so this also checks that the start of the range is the first bottom
        // label drawn.
        EXPECT_EQ(bottom.front().text, FormatMillisecondsLabel(*editor_, 0.0).ToStdString());
        const std::string end = FormatMillisecondsLabel(*editor_, c.seconds).ToStdString();
        EXPECT_EQ(std::count_if(bottom.begin(), bottom.end(), [&](const auto& t) { return t.text == end; }),
                  c.endShown ? 1 : 0);
        std::sort(bottom.begin(), bottom.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
        // Both ends of a span are inclusive, so neighbours must differ strictly: after a label
        // ending at pixel 45 the next may start at 46 but not at 45.
        for (size_t i = 1; i < bottom.size(); ++i)
            EXPECT_LT(bottom[i - 1].to, bottom[i].from) << bottom[i - 1].text << " / " << bottom[i].text;
    }
}
} // namespace
