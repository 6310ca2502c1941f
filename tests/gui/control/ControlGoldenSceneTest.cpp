// The control core's golden scene: a small control tree (a panel with
// buttons in their draw states, an "empty" group whose children paint in the
// panel's layer, a translucent control over its parent's pixels, a control
// cut by its parent, a sibling painted over an earlier one) shown by the
// headless window system and painted by the software drawer, compared byte
// for byte with tests/data/golden/control-scene.png.
// tools/regenerate_control_golden.sh rewrites the image
// (YGOLDEN_REGENERATE=1); a changed image is reviewed in the commit that
// changes it.
#include <gtest/gtest.h>

#include "tests/gui/control/ControlTestSupport.h"
#include "tests/gui/control/ControlWindowTestSupport.h"
#include "tests/gui/drawing/GoldenImage.h"

namespace
{
const char* const kGolden = "golden/control-scene.png";

// Paints each element by its type: a fill and a one-pixel frame; a focused
// control gets a yellow frame, a clicked one a darker fill.
class SceneStyle final : public TestStyle
{
public:
    bool PaintControl(YControl& control, YDrawer& drawer) override
    {
        const YSize size = control.GetDisplayedSize();
        const YRect rect{0, 0, size.width - 1, size.height - 1};
        const uint8_t state = drawer.GetPaintState();
        YColor fill;
        switch (control.GetControlType())
        {
        case YControlType::Window:
            fill = YColor(48, 52, 60, 255);
            break;
        case YControlType::Panel:
            fill = YColor(78, 92, 120, 255);
            break;
        case YControlType::Button:
            fill = (state & YDrawState::Clicked) ? YColor(60, 110, 70, 255) : YColor(90, 170, 100, 255);
            break;
        default:
            return true; // no element of its own: the content paints on the layer below
        }
        drawer.FillRectangle(rect, fill, YColorOp::Copy);
        const YColor frame = (state & YDrawState::Focused) ? YColor(240, 220, 40, 255) : YColor(200, 200, 210, 255);
        drawer.Rectangle(rect, frame, YColorOp::Copy);
        return true;
    }
};

class ControlGoldenScene : public ControlWindowTest
{
protected:
    // The window goes before the style it uses.
    ~ControlGoldenScene() override { root_.reset(); }

    void Build()
    {
        root_->SetStyle(&style_);
        root_->SetControlType(YControlType::Window);
        root_->SetSizeValue(YSize{160, 120});
        root_->color = YColor(0, 0, 0, 0);
        auto* panel = &root_->Make<ProbeControl>("Panel", YRect{8, 8, 97, 75});
        panel->SetControlType(YControlType::Panel);
        focused_ = &panel->Make<ProbeControl>("Focused", YRect{6, 6, 41, 21});
        focused_->SetControlType(YControlType::Button);
        clicked_ = &panel->Make<ProbeControl>("Clicked", YRect{48, 6, 83, 21});
        clicked_->SetControlType(YControlType::Button);
        auto* group = &panel->Make<ProbeControl>("Group", YRect{6, 28, 85, 55});
        group->SetControlType(YControlType::Empty);
        auto* disc = &group->Make<ProbeControl>("Disc", YRect{2, 2, 23, 23});
        disc->onPaint = [](YDrawer& drawer) {
            drawer.FillCircle(YPoint{11, 11}, 9, YColor(230, 120, 40, 255), YColorOp::Alphablend);
        };
        group->Make<ProbeControl>("Glass", YRect{30, 4, 69, 23}, YColor(255, 255, 255, 96));
        auto* cut = &panel->Make<ProbeControl>("Cut", YRect{58, 36, 97, 75});
        cut->onPaint = [](YDrawer& drawer) {
            drawer.FillTriangle(YPoint{0, 39}, YPoint{20, 0}, YPoint{39, 39}, YColor(40, 200, 220, 255),
                                YColorOp::Alphablend);
        };
        root_->Make<ProbeControl>("Over", YRect{84, 60, 139, 99}, YColor(200, 50, 70, 200));
    }

    // Shows the tree with one button focused and the other held down.
    void ShowScene()
    {
        Build();
        Show();
        focused_->SetFocus();
        clicked_->EditFlags().leftPressed = true;
        clicked_->Invalidate();
        Repaint();
    }

    SceneStyle style_;
    ProbeControl* focused_ = nullptr;
    ProbeControl* clicked_ = nullptr;
};

TEST_F(ControlGoldenScene, MatchesTheCommittedImage)
{
    ShowScene();
    YBitmap scene;
    ASSERT_TRUE(system_->GrabWindowImage(*root_, scene));
    ASSERT_EQ(scene.GetWidth(), 160);
    ASSERT_EQ(scene.GetHeight(), 120);
    EXPECT_MATCHES_GOLDEN_IMAGE(scene, kGolden);
}

TEST_F(ControlGoldenScene, RepaintingOneControlGivesTheSameImage)
{
    ShowScene();
    YBitmap first;
    system_->GrabWindowImage(*root_, first);
    // A full repaint, then each control alone: the caches keep the layers.
    root_->Invalidate();
    Repaint();
    for (int32_t i = 0; i < root_->GetChildCount(); ++i)
    {
        root_->GetChild(i)->Invalidate();
        Repaint();
    }
    YBitmap again;
    system_->GrabWindowImage(*root_, again);
    int differing = 0;
    for (int32_t y = 0; y < first.GetHeight(); ++y)
        for (int32_t x = 0; x < first.GetWidth(); ++x)
            differing += first.GetPixel(x, y) != again.GetPixel(x, y);
    EXPECT_EQ(differing, 0);
}
} // namespace
