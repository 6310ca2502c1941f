// The product's editor after a live switch of style in the style wizard has
// the size a fresh open in that style gives.
#include <gtest/gtest.h>

#include <memory>

#include "gui/styleconfig/YStyleSettingsApply.h"
#include "gui/styleconfig/YStyleWizard.h"
#include "gui/window/YWindows.h"
#include "plugin/editors/YAudioPluginEditor.h"
#include "tests/plugin/editors/ProductEditorHostTest.h"

namespace
{
constexpr uintptr_t kStyleSwitchHostWindow = 0x4c00003;

class StyleSwitch : public ProductEditorHostTest
{
protected:
    void SetUp() override
    {
        ProductEditorHostTest::SetUp();
        CreatePlugin(512, 48000.0);
    }
    static YStyleWizard* ShownStyleWizard()
    {
        for (YControl* window : YWindows::GetInstance()->GetWindows())
            if (auto* wizard = dynamic_cast<YStyleWizard*>(window))
                return wizard;
        return nullptr;
    }
    // Chooses the style at 100 % in the settings menu's wizard and finishes it.
    void SwitchTo(const char* style)
    {
        std::unique_ptr<YEventTarget> session = YWindows::GetInstance()->ShowStyleWizard(&Root(), 0);
        YStyleWizard* wizard = ShownStyleWizard();
        ASSERT_NE(wizard, nullptr);
        const int index = YStyleSettingsApply::FindName(wizard->GetStyleNames(), style);
        ASSERT_GE(index, 0) << style;
        wizard->GetStyleSelector().SetSelected(YIntLink::Value(index), true);
        wizard->GetSizeSelector().SetSelected(YIntLink::Value(2), true); // 100 %
        for (int page = 0; page < wizard->GetPageCount(); ++page)
            wizard->OnNext(YOnClickParams());
        Deliver();
        Pump(100);
    }
    // The host closes its view, the editor goes, and a new view opens it.
    YPluginEditorSize Reopen()
    {
        plugin_->SetEditorActive(false);
        Pump(50);
        plugin_->DestroyEditor();
        Deliver();
        YAudioPluginEditor& editor = OpenEditor(kStyleSwitchHostWindow);
        Pump(100);
        return editor.GetSize();
    }
};

// Away from the main style and back: each switch gives the size the next
// fresh open keeps, and back in the main style the first open's size.
TEST_F(StyleSwitch, AfterALiveSwitchTheEditorHasTheSizeAFreshOpenGives)
{
    YAudioPluginEditor& editor = OpenEditor(kStyleSwitchHostWindow);
    Pump(100);
    const YPluginEditorSize fresh = editor.GetSize();
    for (const char* style : {"Minimalistic", "Graphite"})
    {
        SCOPED_TRACE(style);
        SwitchTo(style);
        const YPluginEditorSize switched = Editor().GetSize();
        EXPECT_EQ(Reopen(), switched);
    }
    EXPECT_EQ(Editor().GetSize(), fresh);
}
} // namespace
