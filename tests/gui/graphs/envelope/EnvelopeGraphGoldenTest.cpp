// An envelope graph being edited under the shipped "Graphite" style: a
// filled envelope with straight, curved and stair segments, smoothing bars,
// curvature handles, two selected points and a locked one, while a point
// is dragged (its label follows the mouse). Shown by the headless window
// system, painted by the software drawer and compared byte for byte with
// tests/data/golden/envelope-graph.png (fonts: DejaVu Sans from
// fonts-dejavu-core). tools/regenerate_envelope_graph_golden.sh rewrites
// the image (YGOLDEN_REGENERATE=1); a changed image is reviewed in the
// commit that changes it.
#include <gtest/gtest.h>

#include "framework/dsp/YEnvelope.h"
#include "gui/graphs/YGraphEditor.h"
#include "gui/graphs/envelope/YEnvelopeGraph.h"
#include "tests/gui/drawing/GoldenImage.h"
#include "tests/gui/styles/StyleSceneSupport.h"

namespace
{
namespace Flags = YEnvelopePointFlags;

class EnvelopeGraphGolden : public StyleSceneTest
{
protected:
    void TearDown() override
    {
        if (editor_)
            editor_->RemoveGraph(graph_);
        StyleSceneTest::TearDown();
    }

    void BuildEnvelope()
    {
        envelope_.AddPoint(0.0, 0.1, Flags::EndPoint);
        YEnvelopePoint& rise = envelope_.AddPoint(0.2, 0.8);
        rise.c = 0.6;
        rise.SmoothX1 = rise.SmoothX2 = 0.5;
        YEnvelopePoint& stairs = envelope_.AddPoint(0.45, 0.6, Flags::NewPoint | Flags::Selected);
        stairs.Type = YEnvelopePointType::Stairs;
        stairs.c = 0.4;
        envelope_.AddPoint(0.65, 0.2, Flags::NewPoint | Flags::Selected);
        envelope_.AddPoint(0.8, 0.45, Flags::NewPoint | Flags::Locked);
        envelope_.AddPoint(1.0, 0.3, Flags::EndPoint);
        graph_.SetData(envelope_);
        graph_.SetColorIndex(YStdColor::Blue);
    }

    YEnvelope envelope_;
    YEnvelopeGraph graph_;
    YGraphEditor* editor_ = nullptr;
};

TEST_F(EnvelopeGraphGolden, MatchesTheCommittedImage)
{
    LoadShippedStyle("Graphite");
    MakeWindow(YSize{420, 300}, "Envelope");
    editor_ = &window_->Make<YGraphEditor>("Envelope");
    editor_->EditFlags().automaticSize = false;
    editor_->EditFlags().autoDetectMinimalSize = false;
    editor_->SetPosition(YPoint{10, 10});
    editor_->SetSizeValue(YSize{400, 240});
    BuildEnvelope();
    editor_->AddGraph(graph_, true);
    ShowAndPaint();

    // The rising point is grabbed and dragged; the button stays down.
    const YPoint origin = editor_->GetWindowOrigin();
    const YPoint from{origin.x + TruncatePixel(graph_.PixelX(0.2)), origin.y + TruncatePixel(graph_.PixelY(0.8))};
    const YPoint to{from.x + 30, from.y + 20};
    system_->InjectMouse(*window_, YMessageKind::LeftDown, from, 0);
    system_->InjectMouse(*window_, YMessageKind::MouseMove, to, YModifier::LeftButton);
    system_->ProcessEvents();
    ASSERT_EQ(graph_.GetDragMode(), YEnvelopeDragMode::MovePoint);
    window_->Invalidate();
    system_->PumpMessagesFor(*window_, 0);

    YBitmap scene;
    ASSERT_TRUE(system_->GrabWindowImage(*window_, scene));
    EXPECT_MATCHES_GOLDEN_IMAGE(scene, "golden/envelope-graph.png");
    editor_->RemoveGraph(graph_);
    editor_ = nullptr;
    window_.reset();
}
} // namespace
