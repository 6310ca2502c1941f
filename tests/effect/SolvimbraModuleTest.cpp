/*
 * Checks the product's module: the names it sets in Initialize, and the way a help text travels
 * from a file in the documentation folder through the module into the effect's parameter record.
 * The tests run in a temporary folder, and the shared module instance must exist before the effect
 * is constructed.
 */
#include "effect/SolvimbraModule.h"

#include <gtest/gtest.h>

#include "effect/SolvimbraAudioEffectPlugin.h"
#include "framework/module/YModuleInstance.h"
#include "tests/framework/platform/FileTestSupport.h"
#include "tests/support/YStringPrinting.h"

using ProductModule = TempFolderTest;

TEST_F(ProductModule, InitializeNamesTheProduct)
{
    std::unique_ptr<YModule> module = CreateProductModule();
    module->Initialize();
    EXPECT_EQ(module->GetName(), "TarovineStudios Solvimbra");
    EXPECT_EQ(module->GetDocumentationFolder(), "DocEffects");
}

TEST_F(ProductModule, WideningHelpComesFromTheDocumentationFolder)
{
    std::unique_ptr<YModule> module = CreateProductModule();
    module->Initialize();
    // Has to come before the file is written. The same name is looked up again below, which also
    // shows that a miss is not remembered.
    EXPECT_EQ(module->LoadDocumentation("P_Widening"), "") << "missing file";

    MakeFolder("global/Data/DocEffects"); // the look-up made the data folder
    WriteFile("global/Data/DocEffects/P_Widening.txt", "<name>Widening</name> scales the side signal.");
    EXPECT_EQ(module->LoadDocumentation("P_Widening"), "<name>Widening</name> scales the side signal.");

    // The effect reads it from the library's module when it declares its records.
    ASSERT_NE(YModule::EnsureInstance(&CreateProductModule), nullptr);
    SolvimbraAudioEffectPlugin effect;
    EXPECT_EQ(effect.Parameter(SolvimbraParameter::Widening).help, "<name>Widening</name> scales the side signal.");
    YDestroyModuleInstance();
}
