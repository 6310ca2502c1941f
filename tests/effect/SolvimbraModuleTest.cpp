#include "effect/SolvimbraModule.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "effect/YWindowSystemModuleHooks.h"
#include "framework/module/YModuleInstance.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/support/YStringPrinting.h"

namespace
{
std::vector<std::string> g_calls;

void SwitchOnDefaults()
{
    g_calls.push_back("defaults");
}

void StartWindows(YModule& module)
{
    g_calls.push_back("windows as " + module.GetName().ToStdString());
}

class ProductModule : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        g_calls.clear();
        InstallWindowSystemModuleHooks({&SwitchOnDefaults, &StartWindows});
    }
    void TearDown() override
    {
        InstallWindowSystemModuleHooks({});
        TempFolderTest::TearDown();
    }
};

TEST_F(ProductModule, InitializeNamesTheProductAndStartsTheWindowSystem)
{
    std::unique_ptr<YModule> module = CreateProductModule();
    module->Initialize();
    EXPECT_EQ(module->GetName(), "TarovineStudios Solvimbra");
    EXPECT_EQ(module->GetDocumentationFolder(), "DocEffects");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"defaults", "windows as TarovineStudios Solvimbra"}));
}

TEST_F(ProductModule, WideningHelpComesFromTheDocumentationFolder)
{
    std::unique_ptr<YModule> module = CreateProductModule();
    module->Initialize();
    EXPECT_EQ(module->LoadDocumentation("P_Widening"), "") << "missing file";

    MakeFolder("global/Data/DocEffects"); // the look-up made the data folder
    WriteFile("global/Data/DocEffects/P_Widening.txt", "<name>Widening</name> scales the side signal.");
    EXPECT_EQ(module->LoadDocumentation("P_Widening"), "<name>Widening</name> scales the side signal.");

    // The effect reads it from the library's module when it declares its records.
    const YModuleFactory previous = SetModuleFactory(&CreateProductModule);
    ASSERT_NE(YModule::EnsureInstance(), nullptr);
    SolvimbraAudioEffectPlugin effect;
    EXPECT_EQ(effect.Parameter(SolvimbraParameter::Widening).help, "<name>Widening</name> scales the side signal.");
    YDestroyModuleInstance();
    SetModuleFactory(previous);
}

TEST_F(ProductModule, TheFirstProductModuleKeepsTheWindowSystem)
{
    std::unique_ptr<YModule> first = CreateProductModule();
    std::unique_ptr<YModule> second = CreateProductModule();
    EXPECT_EQ(GetWindowSystemModule(), first.get());
    first.reset();
    EXPECT_EQ(GetWindowSystemModule(), nullptr);
    second.reset();
}
} // namespace
