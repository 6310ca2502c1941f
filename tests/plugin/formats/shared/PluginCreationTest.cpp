// The one creation routine and the adapter count that keeps the module alive.
#include "framework/module/YModule.h"
#include "tests/plugin/formats/shared/FormatTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
using PluginCreation = FormatTest;

TEST_F(PluginCreation, ThePluginCarriesTheProductNamesAndVersion)
{
    ASSERT_TRUE(YAdapterInstances::Add());
    auto plugin = CreatePluginInstance();
    ASSERT_TRUE(plugin->IsInitialized());
    EXPECT_EQ(plugin->GetNames().plugin, YString("Solvimbra"));
    EXPECT_EQ(plugin->GetNames().maker, YString("TarovineStudios"));
    EXPECT_EQ(plugin->GetNames().versionText, YString("8.10"));
    EXPECT_FALSE(plugin->GetNames().productPage.IsEmpty());
    EXPECT_EQ(plugin->GetVersionNumber(), 0x80A00);
    EXPECT_GT(plugin->GetParameterCount(), 0);
}

// Each module the count makes is the product's (named for the product).
TEST_F(PluginCreation, TheLastAdapterTakesTheModuleAndTheNextMakesItAgain)
{
    ASSERT_TRUE(YAdapterInstances::Add());
    YModule* first = GetModuleInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "TarovineStudios Solvimbra");
    ASSERT_TRUE(YAdapterInstances::Add());
    EXPECT_EQ(YAdapterInstances::Count(), 2);
    EXPECT_EQ(GetModuleInstance(), first);

    YAdapterInstances::Remove();
    EXPECT_EQ(GetModuleInstance(), first);
    YAdapterInstances::Remove();
    EXPECT_EQ(YAdapterInstances::Count(), 0);
    EXPECT_EQ(GetModuleInstance(), nullptr);

    ASSERT_TRUE(YAdapterInstances::Add());
    EXPECT_EQ(YAdapterInstances::Count(), 1);
    ASSERT_NE(GetModuleInstance(), nullptr);
    EXPECT_EQ(GetModuleInstance()->GetName(), "TarovineStudios Solvimbra");
    // A removal too many never takes the count below zero.
    YAdapterInstances::Remove();
    YAdapterInstances::Remove();
    EXPECT_EQ(YAdapterInstances::Count(), 0);
}
} // namespace
