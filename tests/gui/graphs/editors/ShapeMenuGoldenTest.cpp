// The signal generator's shape menu under the shipped "Graphite" style: two
// columns of the sixteen shapes, each with its 54 x 25 picture beside its
// name, two separators and the commands, shown as a real menu by the
// headless window system and painted by the software drawer, compared byte
// for byte with tests/data/golden/shape-menu-graphite.png. The fonts are
// DejaVu Sans from fonts-dejavu-core. tools/regenerate_shape_menu_golden.sh
// rewrites the image (YGOLDEN_REGENERATE=1); a changed image is reviewed in
// the commit that changes it.
#include <gtest/gtest.h>

#include "gui/graphs/editors/YSignalGeneratorEditorControl.h"
#include "gui/lists/YMenuCore.h"
#include "gui/lists/YMenuPresenters.h"
#include "gui/widgets/YPopupMenuPresenter.h"
#include "tests/gui/drawing/GoldenImage.h"
#include "tests/gui/styles/StyleSceneSupport.h"
#include "tests/support/WidgetServicesTestSupport.h"

namespace
{
class ShapeMenuGolden : public StyleSceneTest
{
protected:
    void SetUp() override
    {
        StyleSceneTest::SetUp();
        previous_ = SwapPopupMenus(&GetListPopupMenuPresenter());
    }
    void TearDown() override
    {
        RestorePopupMenus(previous_);
        StyleSceneTest::TearDown();
    }

    // The menu window shown last, or null.
    YMenuCore* ShownMenu()
    {
        YArray<YControl*>& windows = manager_.GetWindows();
        for (int32_t i = windows.Count() - 1; i >= 0; --i)
            if (auto* menu = dynamic_cast<YMenuCore*>(windows[i]); menu && menu->IsWindowVisible())
                return menu;
        return nullptr;
    }

    YPopupMenuPresenter* previous_ = nullptr;
    YSignalGenerator generator_;
};

TEST_F(ShapeMenuGolden, TheShapesWithTheirPicturesMatchTheCommittedImage)
{
    // The menu takes the manager's style, as in the product's editor.
    LoadShippedStyle("Graphite");
    YStyle* style = style_.get();
    manager_.SetStyle(std::move(style_));
    MakeWindow(YSize{320, 200}, "Generator");
    window_->SetStyle(style);
    auto& editor = window_->Make<YSignalGeneratorEditorControl>(
        "Generator", YEditLink<YSignalGenerator>::InPlace(generator_), YValueControlKind::ValueButton, false);
    ShowAndPaint();

    system_->SetPointer(YPoint{150, 100});
    editor.ShowShapeMenu();
    YMenuCore* menu = ShownMenu();
    ASSERT_NE(menu, nullptr);
    system_->PumpMessagesFor(*menu, 0);
    YBitmap scene;
    ASSERT_TRUE(system_->GrabWindowImage(*menu, scene));
    EXPECT_MATCHES_GOLDEN_IMAGE(scene, "golden/shape-menu-graphite.png");
    window_.reset();
}
} // namespace
