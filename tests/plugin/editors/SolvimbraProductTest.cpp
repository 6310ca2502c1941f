/*
 * Checks the product's editor module and the phase scope it shows. The module tests build real
 * modules and read process-wide window state: two style switches, the tick instance and which
 * module runs the window system. Their fixture puts the two switches back after each test. The
 * scope test builds the control under a test window's root and reads its properties.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gui/meters/YAudioPhaseScope.h"
#include "gui/window/YWindows.h"
#include "gui/window/YWindowsTick.h"
#include "plugin/product/SolvimbraEditor.h"
#include "plugin/product/SolvimbraPhaseScope.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/gui/control/ControlWindowTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
class ProductModuleWithEditor : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Both switches start off, so reading true later shows that the module turned them on
        // rather than an earlier test.
        YWindows::SetPerProductStyleSettings(false);
        YWindows::SetWizardOffered(false);
    }
    void TearDown() override
    {
        YWindows::SetPerProductStyleSettings(perProduct_);
        YWindows::SetWizardOffered(wizardOffered_);
        TempFolderTest::TearDown();
    }

private:
    // Member initializers run when the fixture is constructed, before SetUp clears the switches,
    // so these hold the values TearDown must restore.
    const bool perProduct_ = YWindows::IsPerProductStyleSettings();
    const bool wizardOffered_ = YWindows::IsWizardOffered();
};

TEST_F(ProductModuleWithEditor, InitializeSwitchesOnTheProductDefaultsAndStartsTheWindowSystem)
{
    auto module = std::make_unique<SolvimbraEditorModule>();
    module->Initialize();
    EXPECT_EQ(module->GetName(), "TarovineStudios Solvimbra");
    EXPECT_TRUE(YWindows::IsPerProductStyleSettings());
    EXPECT_TRUE(YWindows::IsWizardOffered());
    EXPECT_NE(YWindowsTick::GetInstance(), nullptr) << "the GUI heartbeat runs";
    // Destroyed here rather than at scope end, so the next line can see the tick gone.
    module.reset();
    EXPECT_EQ(YWindowsTick::GetInstance(), nullptr) << "stopped with the module";
}

TEST_F(ProductModuleWithEditor, TheFirstProductModuleKeepsTheWindowSystem)
{
    auto first = std::make_unique<SolvimbraEditorModule>();
    auto second = std::make_unique<SolvimbraEditorModule>();
    EXPECT_TRUE(first->RunsWindowSystem());
    EXPECT_FALSE(second->RunsWindowSystem());
    first.reset();
    // Destroying the holder does not pass the role to a module that already exists.
    EXPECT_FALSE(second->RunsWindowSystem());
    auto third = std::make_unique<SolvimbraEditorModule>();
    EXPECT_TRUE(third->RunsWindowSystem()) << "the next module made takes it";
}

using SolvimbraPhaseScope = ControlWindowTest;

TEST_F(SolvimbraPhaseScope, TheScopeIsTheAreasClientWithItsSizeBorderAndHelp)
{
    YPhaseScopeFeed* feed = BuildSolvimbraPhaseScope(*root_);
    auto* scope = dynamic_cast<YAudioPhaseScope*>(feed);
    // Fatal, because the lines below dereference the cast's result.
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->GetParent(), root_.get());
    EXPECT_EQ(scope->GetIdentifier(), YString("scope"));
    EXPECT_EQ(scope->GetScopeSize(), 257);
    EXPECT_EQ(scope->GetLayoutBorder(), (YPoint{4, 4}));
    EXPECT_EQ(scope->GetHelp(), "<name>Phase scope</name> shows current phase distribution. Ideal recording is "
                                "represented by not too thick but not too thin vertical ellipse.");
}
} // namespace
