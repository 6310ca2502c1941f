// The textured style's golden scene: a window of the shipped "Graphite"
// style with its caption bar (buttons from the right: Close, Maximize,
// Minimize, Help) and resize grip, buttons in each draw state, panels with
// and without caption, check boxes and radio buttons, list check marks and
// scroll bars on a light and on a dark parent, shown by the headless window
// system and painted by the software drawer, compared byte for byte with
// tests/data/golden/textured-style-scene.png. The fonts are DejaVu Sans
// from fonts-dejavu-core. tools/regenerate_style_golden.sh rewrites the
// image (YGOLDEN_REGENERATE=1); a changed image is reviewed in the commit
// that changes it.
#include <gtest/gtest.h>

#include "framework/module/YGlobalEventProcessor.h"
#include "gui/styles/YStyledControls.h"
#include "tests/gui/drawing/GoldenImage.h"
#include "tests/gui/styles/StyleSceneSupport.h"

namespace
{
const char* const kGolden = "golden/textured-style-scene.png";

class TexturedGoldenScene : public StyleSceneTest
{
protected:
    void Build()
    {
        LoadShippedStyle("Graphite");
        MakeWindow(YSize{360, 260}, "Graphite");
        window_->SetHelp("The scene's help");

        const uint8_t enabled = YDrawState::Enabled;
        const uint8_t states[] = {enabled, enabled | YDrawState::Highlighted, enabled | YDrawState::Focused,
                                  enabled | YDrawState::Clicked | YDrawState::Highlighted, 0};
        for (int i = 0; i < 5; ++i)
            Place<SceneControl>(window_.get(), YControlType::Button, YRect{10 + 66 * i, 34, 67 + 66 * i, 55})
                .forcedState = states[i];

        auto& plain = Place<SceneControl>(window_.get(), YControlType::Panel, YRect{10, 64, 120, 150});
        auto& captioned = Place<SceneControl>(window_.get(), YControlType::Panel, YRect{130, 64, 260, 150});
        captioned.SetCaption("Panel", YCaptionType::Normal);
        captioned.EditFlags().collapsable = true;
        captioned.SetHelp("A panel's help");
        auto& dark = Place<SceneControl>(window_.get(), YControlType::Panel, YRect{270, 64, 349, 150});
        dark.EditFlags().textInverted = true;
        dark.EditFlags().inversionFixed = true;

        for (SceneControl* parent : {&plain, &dark})
        {
            const int32_t width = parent->GetSize().width;
            Place<SceneScrollBar>(parent, YControlType::HScrollBar, YRect{4, 66, width - 20, 79});
            Place<SceneScrollBar>(parent, YControlType::VScrollBar, YRect{width - 17, 4, width - 4, 79});
        }

        const int32_t checks[][2] = {{1, 0}, {0, 0}, {2, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 5; ++i)
        {
            auto& box =
                Place<SceneCheckBox>(window_.get(), YControlType::CheckBox, YRect{10 + 26 * i, 160, 31 + 26 * i, 181});
            box.checkState = YCheckBoxState(checks[i][0]);
            box.radio = checks[i][1] != 0;
        }
        auto& marks = Place<SceneControl>(window_.get(), YControlType::Static, YRect{150, 160, 209, 175});
        marks.onPaint = [this, &marks](YDrawer& drawer)
        {
            for (int32_t state = 0; state < 3; ++state)
                style_->PaintCheckMark(marks, drawer, YCheckBoxState(state), YRect{20 * state, 0, 20 * state + 15, 15});
        };
        auto& edit = Place<SceneControl>(window_.get(), YControlType::Edit, YRect{220, 160, 349, 181});
        edit.forcedState = enabled | YDrawState::Focused;
        Place<SceneControl>(window_.get(), YControlType::Control, YRect{10, 190, 170, 245});
    }
};

TEST_F(TexturedGoldenScene, MatchesTheCommittedImage)
{
    Build();
    ShowAndPaint();
    YBitmap scene;
    ASSERT_TRUE(system_->GrabWindowImage(*window_, scene));
    EXPECT_MATCHES_GOLDEN_IMAGE(scene, kGolden);
}
} // namespace
