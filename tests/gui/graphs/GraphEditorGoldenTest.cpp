// A graph editor under the shipped styles: a window holding a graph editor
// with a function graph (a damped sine drawn per pixel column), an array
// graph (a filled level history), a decibel axis on the left, a frequency
// axis below, their grid and a zoom rectangle being dragged, shown by the
// headless window system and painted by the software drawer, compared byte
// for byte with tests/data/golden/graph-editor-graphite.png and
// graph-editor-minimalistic.png. The fonts are DejaVu Sans from
// fonts-dejavu-core. tools/regenerate_graph_editor_golden.sh rewrites the
// images (YGOLDEN_REGENERATE=1); a changed image is reviewed in the commit
// that changes it.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/graphs/YArrayGraphT.h"
#include "gui/graphs/YAxisRendererLabels.h"
#include "gui/graphs/YFunctionGraphBaseT.h"
#include "gui/graphs/YGraphEditor.h"
#include "tests/gui/drawing/GoldenImage.h"
#include "tests/gui/styles/StyleSceneSupport.h"

namespace
{
// A function of the fraction 0 ... 1, one point per pixel column.
class DampedSineGraph final : public YFunctionGraphBaseT<YGraphWithRangesBase<0, 1, 0, 1>>
{
public:
    void Paint(YGraphHost& editor, YDrawer& drawer) override
    {
        const YRect area = editor.GetGraphArea();
        YDrawer::ClipRectGuard clip(drawer);
        clip.IntersectClipRect(area);
        if (clip.IsEmpty())
            return;
        const YGraphMapping& mapping = GetMapping();
        points_.SetCount(area.right - area.left + 1);
        for (int32_t i = 0; i < points_.Count(); ++i)
        {
            const double x = mapping.ValueX(area.left + i);
            const double y = 0.5 + 0.4 * std::exp(-2.0 * x) * std::sin(x * 18.0);
            points_[i] = YPointF{double(area.left + i), mapping.PixelY(y)};
        }
        drawer.PaintHorizontalPolyLine(points_, YPen{GetColor(editor, drawer)}, YPoint{});
    }
};

class GraphEditorGolden : public StyleSceneTest
{
protected:
    void PaintScene(const char* style, const char* golden)
    {
        LoadShippedStyle(style);
        MakeWindow(YSize{420, 300}, "Graphs");
        auto& editor = window_->Make<YGraphEditor>("Graphs");
        editor.EditFlags().automaticSize = false;
        editor.EditFlags().autoDetectMinimalSize = false;
        editor.SetPosition(YPoint{10, 10});
        editor.SetSizeValue(YSize{400, 240});

        levels_.SetDataRanges(YGraphRanges{0, 511, 0, 1});
        levels_.Values().SetCount(512);
        for (int32_t i = 0; i < 512; ++i)
            levels_.Values()[i] = float(0.35 + 0.25 * std::sin(i * 0.05) * std::cos(i * 0.013));
        levels_.SetGraphStyle(YGraphStyle(YGraphStyleFlag::LineWidth1) | YGraphStyle(YGraphStyleFlag::FillLight));
        levels_.SetColorIndex(YStdColor::Green);
        sine_.SetColorIndex(YStdColor::Red);
        editor.AddGraph(sine_, false);
        editor.AddGraph(levels_, false);
        editor.SetRenderers(&frequencies_, &decibels_, nullptr);

        ShowAndPaint();
        // A zoom rectangle on its way: Alt and the left button, then a move.
        const YRect area = editor.GetGraphArea();
        const YPoint origin = editor.GetWindowOrigin();
        const YPoint from{origin.x + area.left + 60, origin.y + area.top + 30};
        const YPoint to{origin.x + area.left + 180, origin.y + area.top + 110};
        system_->InjectMouse(*window_, YMessageKind::LeftDown, from, YModifier::Option);
        system_->InjectMouse(*window_, YMessageKind::MouseMove, to, YModifier::Option | YModifier::LeftButton);
        system_->ProcessEvents();
        window_->Invalidate();
        system_->PumpMessagesFor(*window_, 0);

        YBitmap scene;
        ASSERT_TRUE(system_->GrabWindowImage(*window_, scene));
        EXPECT_MATCHES_GOLDEN_IMAGE(scene, golden);
        window_.reset();
    }

    DampedSineGraph sine_;
    YArrayGraph levels_;
    YAxisRendererFrequencyLog frequencies_{std::log10(20.0), std::log10(20000.0)};
    YAxisRendererVolumedBValues decibels_{12, "dB", -60, 0};
};

TEST_F(GraphEditorGolden, GraphiteMatchesTheCommittedImage)
{
    PaintScene("Graphite", "golden/graph-editor-graphite.png");
}

TEST_F(GraphEditorGolden, MinimalisticMatchesTheCommittedImage)
{
    PaintScene("Minimalistic", "golden/graph-editor-minimalistic.png");
}
} // namespace
