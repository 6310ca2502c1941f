/*
 * Checks the graph on which equalizer bands are moved, widened and switched with the mouse. The
 * fixture attaches the graph to a fake host, sends it mouse messages, and reads the outcome from
 * the processor's bands and from a list of the bands announced as changed. Positions come from the
 * graph's own mapping between values and pixels, so the tests hold no fixed band coordinates. A
 * drag is state kept in the graph between messages: a press or a double-click begins it, moves
 * change the band, and the release ends it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/core/YEventTarget.h"
#include "framework/dsp/YEqualizerFilterTypes.h"
#include "framework/dsp/YEqualizerProcessor.h"
#include "framework/platform/YXMLItem.h"
#include "gui/control/YControlMessage.h"
#include "gui/equalizer/YEqualizerBandColors.h"
#include "gui/equalizer/YEqualizerBandGraph.h"
#include "tests/gui/graphs/GraphTestSupport.h"
#include "tests/gui/graphs/RecordingDrawer.h"

namespace
{
using Eq = YEqualizerBase;

YControlMessage BandGraphMessage(YMessageKind kind, YPoint at, uint8_t modifiers = 0, int32_t wheel = 0)
{
    YControlMessage message;
    message.kind = kind;
    message.x = at.x;
    message.y = at.y;
    message.modifiers = modifiers;
    message.wheel = wheel;
    return message;
}

class BandGraphTest : public ::testing::Test, public YEventTarget
{
protected:
    BandGraphTest()
    {
        host_.Attach(graph_);
        graph_.OnPointChange().AddHandler(this, &BandGraphTest::OnChange);
    }

    void OnChange(const YOnItemParams<int32_t>& params) { changes_.push_back(params.item); }

    // Truncated to whole pixels, so it can lie a fraction of a pixel off the band. It reads the
    // band's present values and must be taken again once the band has moved.
    YPoint PointOf(int32_t band) const
    {
        return YPoint{TruncatePixel(graph_.PixelX(eq_.GetBand(band).X)),
                      TruncatePixel(graph_.PixelY(eq_.GetBand(band).Y))};
    }
    // The result tells whether the graph used the message; false leaves it to the editor.
    bool Send(YMessageKind kind, YPoint at, uint8_t modifiers = 0, int32_t wheel = 0)
    {
        return graph_.ProcessMessage(host_, BandGraphMessage(kind, at, modifiers, wheel));
    }

    YEqualizerProcessor eq_;
    FakeGraphHost host_{YRect{0, 0, 600, 480}};
    // Declared after the processor it is built on, so it is also destroyed before it.
    YEqualizerBandGraph graph_{eq_};
    std::vector<int32_t> changes_;
};

TEST_F(BandGraphTest, WidthDragFollowsTheMouseFromEitherHandle)
{
    struct Case
    {
        int32_t grabOffset; // from the point; negative: the left handle
        int32_t move;
        uint8_t modifiers;
        double widened;
    };
    // 100 pixels away from the point widen by 0.5, or 0.005 a pixel, and Command makes that a
    // tenth. For the left handle, away means to the left, so a move of -100 widens too.
    const Case cases[] = {{20, 100, 0, 0.5}, {-20, -100, 0, 0.5}, {20, 100, YModifier::Command, 0.05}};
    for (const Case& c : cases)
    {
        Eq::BandPoint& band = eq_.GetBand(3);
        // Each case starts from the same width, since the band keeps what the case before left.
        band.width = 0.2;
        const YPoint p = PointOf(3);
        const YPoint grab{p.x + c.grabOffset, p.y};
        ASSERT_TRUE(Send(YMessageKind::LeftDown, grab));
        // A width drag also makes the band the listened one until the button is released; -1
        // stands for none.
        EXPECT_EQ(eq_.listen.listenedBand, 3);
        EXPECT_TRUE(Send(YMessageKind::MouseMove, YPoint{grab.x + c.move, grab.y}, c.modifiers));
        // Released back at the grab position: the width stays as the last move set it, so the
        // release does not count as another move.
        EXPECT_TRUE(Send(YMessageKind::LeftUp, grab));
        EXPECT_NEAR(band.width, 0.2 + c.widened, 1e-12) << c.grabOffset << " " << int(c.modifiers);
        EXPECT_EQ(eq_.listen.listenedBand, -1);
    }
}

TEST_F(BandGraphTest, WheelWidensInNotchesOrSingleSteps)
{
    Eq::BandPoint& band = eq_.GetBand(3);
    band.width = 0.5;
    // 360 is three notches of 120, each worth 0.025: 0.5 + 0.075.
    EXPECT_TRUE(Send(YMessageKind::Wheel, PointOf(3), 0, 360));
    EXPECT_NEAR(band.width, 0.575, 1e-12);
    // A delta smaller than a notch, as smooth scrolling sends, still counts as one full step of
    // 0.025.
    EXPECT_TRUE(Send(YMessageKind::Wheel, PointOf(3), 0, 40));
    EXPECT_NEAR(band.width, 0.6, 1e-12);
    // With Command a notch is 0.0005, and a negative delta narrows the band: 0.6 - 0.0005.
    EXPECT_TRUE(Send(YMessageKind::Wheel, PointOf(3), YModifier::Command, -120));
    EXPECT_NEAR(band.width, 0.5995, 1e-12);
    // Away from every band the editor zooms instead.
    EXPECT_FALSE(Send(YMessageKind::Wheel, YPoint{590, 10}, 0, 120));
}

TEST_F(BandGraphTest, DoubleClickOnEmptySpaceEnablesTheNearestDisabledBandAsAPeak)
{
    for (int32_t i = 0; i < Eq::kBandCount; ++i)
        eq_.GetBand(i).Enabled = i != 0 && i != 2;
    // Type, width and order are all set away from what a new peak has, so each check below proves
    // a reset.
    eq_.GetBand(2).type = YAudioFilters::LowPass;
    eq_.GetBand(2).width = 0.1;
    eq_.GetBand(2).Order = 3;
    // Left of band 2 but nearer to it than to band 0.
    const YPoint at{PointOf(2).x - 40, 100};
    ASSERT_TRUE(Send(YMessageKind::LeftDoubleClick, at));
    const Eq::BandPoint& band = eq_.GetBand(2);
    EXPECT_TRUE(band.Enabled);
    EXPECT_FALSE(eq_.GetBand(0).Enabled);
    EXPECT_EQ(band.type, YAudioFilters::Peak);
    EXPECT_EQ(band.Order, 0);
    // 0.7071 is 1 / sqrt(2), the Q of a band at its default width.
    EXPECT_NEAR(Eq::QFromWidth(band.width), 0.7071, 1e-4);
    EXPECT_NEAR(band.X, graph_.ValueX(at.x), 1e-12);
    EXPECT_NEAR(band.Y, graph_.ValueY(at.y), 1e-12);
    // The whole change is announced once, not once per field.
    EXPECT_EQ(changes_, std::vector<int32_t>{2});
    // It is being dragged now.
    EXPECT_TRUE(Send(YMessageKind::MouseMove, YPoint{at.x + 10, at.y}));
    EXPECT_NEAR(band.X, graph_.ValueX(at.x + 10), 1e-12);
}

TEST_F(BandGraphTest, DoubleClickWithEveryBandEnabledDoesNothing)
{
    for (int32_t i = 0; i < Eq::kBandCount; ++i)
        eq_.GetBand(i).Enabled = true;
    EXPECT_FALSE(Send(YMessageKind::LeftDoubleClick, YPoint{590, 10}));
    EXPECT_TRUE(changes_.empty());
}

TEST_F(BandGraphTest, DoubleClickOnABandTogglesIt)
{
    ASSERT_TRUE(Send(YMessageKind::LeftDoubleClick, PointOf(3)));
    EXPECT_FALSE(eq_.GetBand(3).Enabled);
    // A disabled band can still be hit at its point, which is what lets a second double-click
    // switch it on again.
    ASSERT_TRUE(Send(YMessageKind::LeftDoubleClick, PointOf(3)));
    EXPECT_TRUE(eq_.GetBand(3).Enabled);
}

TEST_F(BandGraphTest, PointDragKeepsAxesWithModifiersAndEndsInRange)
{
    Eq::BandPoint& band = eq_.GetBand(3);
    const double x0 = band.X;
    const YPoint p = PointOf(3);
    ASSERT_TRUE(Send(YMessageKind::LeftDown, p));
    // Shift holds the frequency: the mouse moves both ways but only the gain follows.
    Send(YMessageKind::MouseMove, YPoint{p.x + 50, p.y - 50}, YModifier::Shift);
    EXPECT_EQ(band.X, x0);
    EXPECT_NEAR(band.Y, graph_.ValueY(p.y - 50), 1e-12);
    const double y1 = band.Y;
    // Option holds the gain instead. The frequency is the value under the mouse, not the old one
    // plus the distance moved.
    Send(YMessageKind::MouseMove, YPoint{p.x + 50, p.y + 30}, YModifier::Option);
    EXPECT_EQ(band.Y, y1);
    EXPECT_NEAR(band.X, graph_.ValueX(p.x + 50), 1e-12);
    // Far outside: clamped after the change is announced.
    Send(YMessageKind::MouseMove, YPoint{5000, -5000});
    EXPECT_EQ(band.X, Eq::kMaxX);
    EXPECT_EQ(band.Y, Eq::kMaxGain);
    EXPECT_TRUE(Send(YMessageKind::LeftUp, YPoint{5000, -5000}));
    EXPECT_EQ(changes_.back(), 3);
}

TEST_F(BandGraphTest, ADragShowsItsLabelThroughTheHost)
{
    RecordingDrawer drawer;
    drawer.SetClipRect(host_.GetGraphArea());
    const YPoint p = PointOf(3);
    ASSERT_TRUE(Send(YMessageKind::LeftDown, p));
    Send(YMessageKind::MouseMove, YPoint{p.x + 40, p.y - 30});
    graph_.Paint(host_, drawer);
    // The host's axis texts of the band, beside the band's point.
    EXPECT_EQ(host_.hint.ToStdString(), "X\nY");
    const Eq::BandPoint& band = eq_.GetBand(3);
    // The label sits 20 pixels right of and below the point. The pixel is rounded here, whereas
    // PointOf truncates, so the two can differ by one.
    EXPECT_EQ(host_.hintPosition,
              (YPoint{RoundPixel(graph_.PixelX(band.X)) + 20, RoundPixel(graph_.PixelY(band.Y)) + 20}));
    Send(YMessageKind::LeftUp, YPoint{p.x + 40, p.y - 30});
}

TEST_F(BandGraphTest, HitTestsPreferEnabledAndEarlierBands)
{
    for (int32_t i = 0; i < 3; ++i)
    {
        eq_.GetBand(i).X = 2.0; // far from the other bands
        eq_.GetBand(i).Y = 0.0;
    }
    eq_.GetBand(0).Enabled = false;
    eq_.GetBand(1).Enabled = true;
    eq_.GetBand(2).Enabled = true;
    // All three bands share one point. The disabled band 0 loses to the enabled ones, and of those
    // the lower index wins.
    EXPECT_EQ(graph_.HitTestPoint(PointOf(0)), 1);
    eq_.GetBand(1).Enabled = false;
    eq_.GetBand(2).Enabled = false;
    // With all three disabled the answer is the last of them, band 2, so the order among disabled
    // bands is the reverse.
    EXPECT_EQ(graph_.HitTestPoint(PointOf(0)), 2);
}

TEST_F(BandGraphTest, RightClickOnAHandleResetsTheWidth)
{
    Eq::BandPoint& band = eq_.GetBand(3);
    band.width = 0.1;
    // 30 pixels beside the point is on the width handle and clear of the point itself.
    const YPoint handle{PointOf(3).x + 30, PointOf(3).y};
    ASSERT_TRUE(Send(YMessageKind::RightDown, handle));
    ASSERT_TRUE(Send(YMessageKind::RightUp, handle));
    // The reset comes from a press and a release on the same handle; the graph takes both
    // messages.
    EXPECT_EQ(band.width, Eq::kDefaultWidth);
    EXPECT_FALSE(Send(YMessageKind::RightDown, YPoint{590, 10}));
}

TEST_F(BandGraphTest, HelpHasFourItemsAndStateFillsTheSixBands)
{
    YXMLItem help("help");
    graph_.SaveHelpToXML(help);
    int32_t items = 0;
    for (YXMLItem* item : help.SubItems())
        items += item->GetName() == YString("controlitem") ? 1 : 0;
    EXPECT_EQ(items, 4);

    YXMLItem state("graph0");
    eq_.GetBand(1).Y = 7.5;
    graph_.SaveState(state);
    eq_.GetBand(1).Y = 0.0;
    // Comes after the points that SaveState wrote for the six bands, so loading must pass over it
    // and not put its 99 into a band.
    state.AddSubItem("point")->SetAttribute("Y", "99");
    graph_.LoadState(state);
    EXPECT_EQ(eq_.GetBand(1).Y, 7.5);
}

TEST(BandColorsTest, TableAndStyleBrightness)
{
    const YColor first = BandColors()[0];
    EXPECT_EQ(first.a, 255);
    EXPECT_EQ(std::max({first.r, first.g, first.b}), 120);
    const YColor raised = BandColorMatching(0, YColor(240, 10, 10, 255));
    // The table's brightest channel is 120. Matching scales the colour until that channel equals
    // the style colour's brightest, 240.
    EXPECT_EQ(std::max({raised.r, raised.g, raised.b}), 240);
    // Indices past the table wrap round, so band 8 has the colour of band 0.
    EXPECT_EQ(BandColorMatching(8, YColor(120, 0, 0, 255)), BandColorMatching(0, YColor(120, 0, 0, 255)));
}
} // namespace
